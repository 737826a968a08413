/*
 * Keeps the catalog folder and the file name provider for the whole process and joins them into a
 * catalog's path.
 */
#include "libcatalog/catalogconfigdata.h"

#include "libcatalog/icatalogfilenameprovider.h"

namespace Tavrin::Catalogs {

ICatalogFileNameProvider *CatalogConfigData::m_fileNameProvider = nullptr;

QString &CatalogConfigData::catalogFolderPath()
{
    // Built on first use, so it is ready even during static initialisation.
    static QString path;
    return path;
}

void CatalogConfigData::setCatalogFileNameProvider(ICatalogFileNameProvider *provider)
{
    m_fileNameProvider = provider;
}

void CatalogConfigData::setCatalogFolderPath(const QString &path)
{
    catalogFolderPath() = path;
}

QString CatalogConfigData::findCatalogPath(const QString &catalogId)
{
    if (!m_fileNameProvider)
        return QString();
    const QString fileName = m_fileNameProvider->findCatalogFileName(catalogId);
    if (fileName.isEmpty())
        return QString();
    // No separator is added: the folder path must end with its own.
    return catalogFolderPath() + fileName;
}

} // namespace Tavrin::Catalogs
