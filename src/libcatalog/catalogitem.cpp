/*
 * Stores a node's children and its input fields per profile, both read in ascending sort order.
 * Children and fields are added while the catalog loads; orderLists() then sorts what is not yet
 * marked as ordered. After that, getChildItems() and getFields() no longer change the item, which
 * lets several threads read it. The fields returned depend on the owning catalog's active profile
 * at the time of the call.
 */
#include "libcatalog/catalogitem.h"

#include "libcatalog/catalog.h"

#include <algorithm>

namespace Tavrin::Catalogs {

void CatalogItem::addChildItem(const QSharedPointer<CatalogItem> &child)
{
    // The ordered flag is not touched, so children have to be added before getChildItems() first
    // runs.
    m_childItems.append(child);
}

const QList<QSharedPointer<CatalogItem>> &CatalogItem::getChildItems()
{
    if (!m_childItemsOrdered) {
        // Stable, so children of equal sort order stay in the order they were added.
        std::stable_sort(
                m_childItems.begin(), m_childItems.end(),
                [](const QSharedPointer<CatalogItem> &a, const QSharedPointer<CatalogItem> &b) {
                    return a->sortOrder() < b->sortOrder();
                });
        m_childItemsOrdered = true;
    }
    return m_childItems;
}

CatalogItem::ProfileFields *CatalogItem::profileFields(const QString &profileId)
{
    for (ProfileFields &entry : m_fields) {
        if (entry.profileId == profileId)
            return &entry;
    }
    return nullptr;
}

const CatalogItem::ProfileFields *CatalogItem::profileFields(const QString &profileId) const
{
    for (const ProfileFields &entry : m_fields) {
        if (entry.profileId == profileId)
            return &entry;
    }
    return nullptr;
}

void CatalogItem::addField(const QString &profileId, const CatalogInputField &field)
{
    ProfileFields *entry = profileFields(profileId);
    if (!entry) {
        m_fields.reserve(m_fields.size() + 1);
        m_fields.append({profileId, {}, false});
        entry = &m_fields.last();
    }
    entry->fields.append(field);
    // The new field may belong further up, so orderLists() has to sort this profile again.
    entry->ordered = false;
}

void CatalogItem::setFields(const QString &profileId, const QList<CatalogInputField> &fields)
{
    if (ProfileFields *entry = profileFields(profileId)) {
        // Marked as ordered without a check: the list must arrive sorted, or it stays unsorted.
        entry->fields = fields;
        entry->ordered = true;
        return;
    }
    // Grown one at a time: an item has a few profiles, and spare room in tens of thousands of
    // items adds up.
    m_fields.reserve(m_fields.size() + 1);
    m_fields.append({profileId, fields, true});
}

QList<CatalogInputField> CatalogItem::getFields() const
{
    if (!m_catalog)
        return {};
    const ProfileFields *entry = profileFields(m_catalog->profile());
    if (!entry)
        return {};
    QList<CatalogInputField> fields = entry->fields;
    if (!entry->ordered) {
        // Only an item whose catalog was never built gets here; sort the copy, not the item.
        std::stable_sort(fields.begin(), fields.end(),
                         [](const CatalogInputField &a, const CatalogInputField &b) {
                             return a.sortOrder() < b.sortOrder();
                         });
    }
    return fields;
}

void CatalogItem::orderLists()
{
    // Called for its sort: with the flag set here, later calls from several threads only read.
    getChildItems();
    for (ProfileFields &entry : m_fields) {
        if (entry.ordered)
            continue;
        std::stable_sort(entry.fields.begin(), entry.fields.end(),
                         [](const CatalogInputField &a, const CatalogInputField &b) {
                             return a.sortOrder() < b.sortOrder();
                         });
        entry.ordered = true;
    }
}

} // namespace Tavrin::Catalogs
