#pragma once

#include "libcatalog/catalogitem.h"
#include "libcatalog/libcatalog_export.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSharedPointer>
#include <QString>

namespace Tavrin::Catalogs {

// One loaded observation-code catalog. Built by the catalog loader on one thread; once its status
// is set it is shared read-only by every holder on every thread. The active profile is the one
// thing a holder may change afterwards, from any thread, and the change applies to every holder.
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

    QString profile() const;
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
    QSet<QString> cutParentCycles();

    QHash<QString, QSharedPointer<CatalogItem>> m_itemsById;
    QHash<QString, QSharedPointer<CatalogItem>> m_itemsByCode;
    QString m_catalogId;
    CatalogStatus m_status = StatusNotLoaded;
    mutable QMutex m_profileMutex;
    QString m_profile;
    QSet<QString> m_profileIds;
    QHash<QString, QHash<QString, QString>> m_continuousDefectCodes;
};

using CatalogSptr = QSharedPointer<Catalog>;

} // namespace Tavrin::Catalogs

Q_DECLARE_METATYPE(Tavrin::Catalogs::CatalogSptr)
