#include "libcatalog/catalogmanager.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/catalogloader.h"
#include "libcatalog/catalogxmlparser.h"

#include <QMutexLocker>

namespace Tavrin::Catalogs {

CatalogManager::CatalogManager()
{
    qRegisterMetaType<CatalogSptr>();
}

CatalogManager::~CatalogManager() = default;

CatalogManager *CatalogManager::instance()
{
    static CatalogManager manager;
    return &manager;
}

CatalogSptr CatalogManager::getCatalog(QString catalogId)
{
    CatalogSptr catalog;
    {
        // Held across the load, so concurrent requests for one id read its file once.
        QMutexLocker locker(&m_mutex);
        const auto cached = m_catalogCache.constFind(catalogId);
        if (cached != m_catalogCache.constEnd())
            return cached.value();
        catalog = CatalogLoader().loadCatalog(findFileNameById(catalogId), catalogId);
        if (catalog->status() != Catalog::StatusFailed)
            m_catalogCache.insert(catalogId, catalog);
    }
    if (catalog->status() != Catalog::StatusFailed)
        emit catalogReady(catalog);
    else
        emit failedToLoadCatalog(catalogId);
    return catalog;
}

QString CatalogManager::findFileNameById(const QString &catalogId) const
{
    return CatalogConfigData::findCatalogPath(catalogId);
}

bool CatalogManager::is3DSupportedCatalog(QString catalogId)
{
    QMutexLocker locker(&m_styleFlagMutex);
    auto it = m_styleFlagCache.find(catalogId);
    if (it == m_styleFlagCache.end()) {
        CatalogXMLParser parser;
        it = m_styleFlagCache.insert(catalogId,
                                     parser.readCatalogStyleFlag(findFileNameById(catalogId)));
    }
    return (quint32(it.value()) & 0x80000000u) != 0;
}

} // namespace Tavrin::Catalogs
