#include "libcatalog/catalogitem.h"

#include "libcatalog/catalog.h"

#include <algorithm>

namespace Tavrin::Catalogs {

void CatalogItem::addChildItem(const QSharedPointer<CatalogItem> &child)
{
    m_childItems.append(child);
}

const QList<QSharedPointer<CatalogItem>> &CatalogItem::getChildItems()
{
    if (!m_childItemsOrdered) {
        std::stable_sort(
                m_childItems.begin(), m_childItems.end(),
                [](const QSharedPointer<CatalogItem> &a, const QSharedPointer<CatalogItem> &b) {
                    return a->sortOrder() < b->sortOrder();
                });
        m_childItemsOrdered = true;
    }
    return m_childItems;
}

void CatalogItem::addField(const QString &profileId, const CatalogInputField &field)
{
    m_fields[profileId].append(field);
}

QList<CatalogInputField> CatalogItem::getFields() const
{
    if (!m_catalog)
        return {};
    const QString profile = m_catalog->profile();
    QList<CatalogInputField> fields = m_fields.value(profile);
    if (!m_orderedFieldProfiles.contains(profile)) {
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
    getChildItems();
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        std::stable_sort(it->begin(), it->end(),
                         [](const CatalogInputField &a, const CatalogInputField &b) {
                             return a.sortOrder() < b.sortOrder();
                         });
        m_orderedFieldProfiles.insert(it.key());
    }
}

} // namespace Tavrin::Catalogs
