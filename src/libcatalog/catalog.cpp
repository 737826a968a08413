/*
 * Holds one catalog's items by id and by code, and turns the flat set filled by the loader into a
 * tree. Setting the status to valid starts that step: parent rings are cut, items are linked to
 * their parents and indexed by code, and their lists are sorted. Until then a lookup by code finds
 * nothing. The mutex guards the active profile alone; the other members have to be complete before
 * the catalog is shared.
 */
#include "libcatalog/catalog.h"

#include "liblogging/clogger.h"

#include <QMutexLocker>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace Tavrin::Catalogs {

using Logging::CLogger;

Catalog::Catalog(QString catalogId) : m_catalogId(std::move(catalogId)) { }

Catalog::~Catalog() = default;

QString Catalog::profile() const
{
    QMutexLocker locker(&m_profileMutex);
    return m_profile;
}

void Catalog::setProfile(const QString &profile)
{
    QMutexLocker locker(&m_profileMutex);
    m_profile = profile;
}

QSharedPointer<CatalogItem> Catalog::getItemById(const QString &id) const
{
    return m_itemsById.value(id);
}

QSharedPointer<CatalogItem> Catalog::getItem(const QString &code) const
{
    return m_itemsByCode.value(code);
}

void Catalog::setContinousDefectCodes(const QString &profileId,
                                      const QHash<QString, QString> &codes)
{
    m_continuousDefectCodes.insert(profileId, codes);
}

QHash<QString, QString> Catalog::getContinousDefectCodes() const
{
    // profile() returns a copy and releases the mutex, so the lookup runs unlocked; a profile
    // without codes gives an empty hash.
    return m_continuousDefectCodes.value(profile());
}

void Catalog::setStatus(CatalogStatus status)
{
    // Relations come before the status, so a catalog that reports itself valid is already linked.
    // A second run would append the children again.
    if (status == StatusValid)
        buildRelations();
    m_status = status;
}

// Parent links that lead back to where they started would make every walk up the tree endless.
// Each such ring is cut at its member of the smallest id, which then hangs nowhere.
QSet<QString> Catalog::cutParentCycles()
{
    QStringList ids = m_itemsById.keys();
    std::sort(ids.begin(), ids.end());
    QHash<QString, bool> finished; // false: on the walk now, true: leads to the root or nowhere
    QSet<QString> cut;
    for (const QString &start : qAsConst(ids)) {
        QStringList path;
        QString id = start;
        while (!id.isEmpty() && !finished.value(id, false)) {
            const QSharedPointer<CatalogItem> item = m_itemsById.value(id);
            if (!item)
                break;
            // Still marked false means this same walk has passed the id before, so a ring is
            // closed. If 1 has parent 2, 2 has parent 3 and 3 has parent 2, the path is 1, 2, 3;
            // dropping the lead-in 1 leaves the ring 2, 3, and item 2 loses its parent.
            if (finished.contains(id)) {
                const QStringList ring = path.mid(path.indexOf(id));
                const QString at = *std::min_element(ring.cbegin(), ring.cend());
                const QSharedPointer<CatalogItem> member = m_itemsById.value(at);
                CLogger::logMessage(
                        CLogger::Error, QStringLiteral("Catalog"),
                        QStringLiteral("Catalog %1: item %2 (code \"%3\") is its own "
                                       "ancestor; its parent link %4 is cut")
                                .arg(m_catalogId, at, member->code(), member->parentId()));
                member->setParentId(QString());
                cut.insert(at);
                break;
            }
            finished.insert(id, false);
            path.append(id);
            id = item->parentId();
        }
        // The whole path is settled now, so later walks stop as soon as they reach it.
        for (const QString &visited : qAsConst(path))
            finished.insert(visited, true);
    }
    return cut;
}

void Catalog::buildRelations()
{
    const QSet<QString> cut = cutParentCycles();
    for (auto it = m_itemsById.cbegin(); it != m_itemsById.cend(); ++it) {
        const QSharedPointer<CatalogItem> &item = it.value();
        if (!item)
            continue;
        item->setCatalog(this);
        if (item->id().isEmpty()) {
            m_itemsByCode.insert(item->code(), item);
            continue;
        }
        const QSharedPointer<CatalogItem> parent = m_itemsById.value(item->parentId());
        // A cut item has an empty parent id, which would match the root; testing for the cut first
        // keeps it out of the tree.
        if (cut.contains(item->id())) {
            // Logged where the ring was found; the item stays reachable by id and code.
        } else if (parent) {
            parent->addChildItem(item);
        } else {
            QTextStream out(stdout);
            out << "Parent of item: " << item->caption() << " not found!\n"
                << "Item id: " << item->id() << "\n"
                << "Catalog id: " << m_catalogId << "\n";
        }
        const QString code = item->code();
        if (code.isEmpty())
            continue;
        // The first item with a code keeps it, unless that item is this one's parent: then the
        // child takes over. A parent and child sharing a code thus give the child in either hash
        // order.
        const auto existing = m_itemsByCode.constFind(code);
        if (existing == m_itemsByCode.constEnd()
            || (existing.value() && existing.value()->id() == item->parentId()))
            m_itemsByCode.insert(code, item);
    }
    // Everything is put in order now, while no other thread can see the catalog yet.
    for (const QSharedPointer<CatalogItem> &item : qAsConst(m_itemsById)) {
        if (item)
            item->orderLists();
    }
}

} // namespace Tavrin::Catalogs
