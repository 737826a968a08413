#pragma once

#include "libcatalog/catalogitem.h"
#include "libcatalog/catalogparserrecords.h"
#include "libcatalog/libcatalog_export.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QString>

class QFile;

namespace Tavrin::Misc {
class BoundedXmlReader;
}

namespace Tavrin::Catalogs {

// Reads one catalog file in a single streaming pass, through the bounded XML reader. Tree rows
// become CatalogItems in the caller's table; every other row stays here as a record for the loader.
// One parser serves one read on one thread; parsers on different threads share nothing but the
// tokenizer.
class LIBCATALOG_EXPORT CatalogXMLParser
{
public:
    using ItemTable = QHash<QString, QSharedPointer<CatalogItem>>;

    CatalogXMLParser();
    ~CatalogXMLParser();
    CatalogXMLParser(const CatalogXMLParser &) = delete;
    CatalogXMLParser &operator=(const CatalogXMLParser &) = delete;

    // True when the whole file was read; after a failure the rows read so far stay.
    bool readFile(const QString &path, ItemTable &items);
    // The catalog's style value; 0 when the file cannot be read or has none.
    qint64 readCatalogStyleFlag(const QString &path);

    QList<CatalogParserProfile> profiles;
    QList<CatalogParserProfileExtended> profileExtensions;
    QHash<QString, CatalogParserParameter> parameters;
    QHash<QString, CatalogParserParamExtended> parameterExtensions;
    QHash<QString, QList<CatalogParserColumn>> columns;
    QList<CatalogParserListClass> listClasses;
    QHash<QString, QList<CatalogParserListItem>> listItems;
    QFile *file;
    Tavrin::Misc::BoundedXmlReader *reader;

private:
    qint64 readCatalogStyleFlagFromCatalogInfo();
    bool readProfile();
    bool readProfileExtension();
    bool readColumn();
    bool readListClass();
    bool readListItem();
    bool readParameter();
    bool readParameterExtension(const ItemTable &items);
    // Replaces the text by an equal one read before, so repeated values share one copy.
    void shareText(QString &text);
    bool readCodeClass(ItemTable &items);
    bool readBaseCode(ItemTable &items);
    bool readCharacterExtension(ItemTable &items);

    QSet<QString> m_texts;
};

} // namespace Tavrin::Catalogs
