#pragma once

#include "libcatalog/catalog.h"
#include "libcatalog/libcatalog_export.h"

#include <QString>

namespace Tavrin::Catalogs {

class CatalogXMLParser;

// Reads one catalog file and turns its rows into a catalog. Made on the stack for one load, on
// the loading thread.
class LIBCATALOG_EXPORT CatalogLoader
{
public:
    // Never null: a catalog with StatusValid, or StatusFailed when the file could not be read
    // (logged here, with the reason).
    CatalogSptr loadCatalog(const QString &filePath, const QString &catalogId);

private:
    struct ValueList
    {
        QList<CatalogListItem> items;
        QList<Tavrin::Shared::ListItem> plainItems;
    };
    using ValueLists = QHash<QString, QHash<QString, ValueList>>;

    static ValueLists buildValueLists(const CatalogXMLParser &parser, Catalog &catalog);
    static void buildInputFields(const CatalogXMLParser &parser, const ValueLists &valueLists,
                                 Catalog &catalog);
    static QString chooseProfile(const CatalogXMLParser &parser);
};

} // namespace Tavrin::Catalogs
