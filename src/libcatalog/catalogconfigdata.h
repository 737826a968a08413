#pragma once

#include "libcatalog/libcatalog_export.h"

#include <QString>

class ICatalogFileNameProvider;

namespace Tavrin::Catalogs {

// Where catalog files are found. Set once at start-up, before the first catalog loads; only read
// afterwards, from any thread.
class LIBCATALOG_EXPORT CatalogConfigData
{
public:
    CatalogConfigData() = delete;

    static void setCatalogFileNameProvider(ICatalogFileNameProvider *provider);
    static void setCatalogFolderPath(const QString &path);
    // Folder + file name of the catalog; empty when no provider is set or the id is unknown.
    static QString findCatalogPath(const QString &catalogId);

private:
    static ICatalogFileNameProvider *m_fileNameProvider;
    static QString &catalogFolderPath();
};

} // namespace Tavrin::Catalogs
