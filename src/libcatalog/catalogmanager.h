#pragma once

#include "libcatalog/catalog.h"
#include "libcatalog/libcatalog_export.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

namespace Tavrin::Catalogs {

// The process-wide cache of loaded catalogs. getCatalog may be called from any thread: a catalog
// is loaded once, on the thread that asks first, and then shared read-only. The signals are
// emitted on the loading thread after the cache's lock is released, so a directly connected slot
// may ask for catalogs again.
class LIBCATALOG_EXPORT CatalogManager : public QObject
{
    Q_OBJECT

public:
    static CatalogManager *instance();

    // Never null; a catalog that failed to load has StatusFailed, is not kept and is read again
    // on the next request.
    CatalogSptr getCatalog(QString catalogId);
    // Full path of the catalog's file, despite the name.
    QString findFileNameById(const QString &catalogId) const;
    // Whether bit 31 of the catalog's style value is set; each file is read once per run.
    bool is3DSupportedCatalog(QString catalogId);

signals:
    void catalogReady(Tavrin::Catalogs::CatalogSptr catalog);
    void failedToLoadCatalog(const QString &catalogId);

private:
    CatalogManager();
    ~CatalogManager() override;

    QHash<QString, CatalogSptr> m_catalogCache;
    QHash<QString, qint64> m_styleFlagCache;
    QMutex m_mutex;
    QMutex m_styleFlagMutex;
};

} // namespace Tavrin::Catalogs
