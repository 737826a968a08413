#pragma once

#include "libcatalog/catalogitem.h"
#include "libcatalog/libcatalog_export.h"

#include <QHash>
#include <QSet>
#include <QSharedPointer>
#include <QString>

namespace Tavrin::Catalogs {

// One loaded observation-code catalog. Built by the catalog loader on one thread; once its status
// is set it is shared read-only by every holder on every thread. The active profile is the one
// thing a holder may change afterwards, and that change applies to the calling thread only, so a
// profile chosen on one thread never changes the fields another thread reads.
class LIBCATALOG_EXPORT Catalog
{
public:
    enum CatalogStatus : qint32 { StatusNotLoaded = 0, StatusValid = 1, StatusFailed = 2 };

    explicit Catalog(QString catalogId);
    ~Catalog();
    Catalog(const Catalog &) = delete;
    Catalog &operator=(const Catalog &) = delete;

    QString catalogId() const { return m_catalogId; }
    CatalogStatus status() const { return m_status; }
    bool IsValid() const { return m_status == StatusValid; }

    // The active profile: the calling thread's choice, else the one chosen while loading.
    QString profile() const;
    // Before the status is set this chooses the profile for everyone; afterwards it chooses it
    // for the calling thread only.
    void setProfile(const QString &profile);
    // Whether the catalog file has a profile of this id.
    bool hasProfile(const QString &profileId) const { return m_profileIds.contains(profileId); }
    // The ids of the catalog's profiles; set by the loader before the status.
    void setProfileIds(const QSet<QString> &profileIds) { m_profileIds = profileIds; }

    QHash<QString, QSharedPointer<CatalogItem>> &getCatalogItems() { return m_itemsById; }
    const QHash<QString, QSharedPointer<CatalogItem>> &getCatalogItems() const
    {
        return m_itemsById;
    }
    QSharedPointer<CatalogItem> getItemById(const QString &id) const;
    QSharedPointer<CatalogItem> getItem(const QString &code) const;

    void setContinousDefectCodes(const QString &profileId, const QHash<QString, QString> &codes);
    QHash<QString, QString> getContinousDefectCodes() const;

    // Called once by the loader; StatusValid links the items into their tree.
    void setStatus(CatalogStatus status);

private:
    void buildRelations();

    QHash<QString, QSharedPointer<CatalogItem>> m_itemsById;
    QHash<QString, QSharedPointer<CatalogItem>> m_itemsByCode;
    QString m_catalogId;
    CatalogStatus m_status = StatusNotLoaded;
    QString m_profile;
    QSet<QString> m_profileIds;
    QHash<QString, QHash<QString, QString>> m_continuousDefectCodes;
    // Tells this catalog's per-thread profiles apart from those of a catalog that once lived at
    // the same address.
    const quint64 m_serial;
};

using CatalogSptr = QSharedPointer<Catalog>;

} // namespace Tavrin::Catalogs

Q_DECLARE_METATYPE(Tavrin::Catalogs::CatalogSptr)
