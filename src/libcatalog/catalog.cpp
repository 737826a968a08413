#include "libcatalog/catalog.h"

#include <QAtomicInteger>
#include <QTextStream>
#include <QThreadStorage>

#include <cstdio>

namespace Tavrin::Catalogs {

namespace {

QAtomicInteger<quint64> nextSerial{1};

// Profiles chosen on this thread, by catalog serial.
QThreadStorage<QHash<quint64, QString>> &threadProfiles()
{
    static QThreadStorage<QHash<quint64, QString>> storage;
    return storage;
}

} // namespace

Catalog::Catalog(QString catalogId)
    : m_catalogId(std::move(catalogId)), m_serial(nextSerial.fetchAndAddRelaxed(1))
{ }

Catalog::~Catalog() = default;

QString Catalog::profile() const
{
    if (m_status != StatusNotLoaded && threadProfiles().hasLocalData()) {
        const QHash<quint64, QString> &chosen = threadProfiles().localData();
        const auto it = chosen.constFind(m_serial);
        if (it != chosen.constEnd())
            return *it;
    }
    return m_profile;
}

void Catalog::setProfile(const QString &profile)
{
    if (m_status == StatusNotLoaded)
        m_profile = profile;
    else
        threadProfiles().localData().insert(m_serial, profile);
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
    return m_continuousDefectCodes.value(profile());
}

void Catalog::setStatus(CatalogStatus status)
{
    if (status == StatusValid)
        buildRelations();
    m_status = status;
}

void Catalog::buildRelations()
{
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
        if (parent) {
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
