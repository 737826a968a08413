/*
 * Parses the catalog joining XML and fills the joining table that the registry consults. readXml
 * opens the file, lets the bounded reader build the document, then passes each item element to
 * parseItem, which yields the key, default template and catalog id of one table entry. A failed
 * open or parse is logged and ends the read before the table is touched.
 */
#include "libcatmanager/catalogjoiningreader.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"

#include <QDomDocument>
#include <QFile>

namespace Tavrin::CATManagement {

using Tavrin::Logging::CLogger;

bool CatalogJoiningReader::readXml(QString path, CCatalogTemplateRegistry::JoiningTable &joining)
{
    const QString source = QStringLiteral("CatalogJoiningReader");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        CLogger::logMessage(CLogger::Error, source,
                            QStringLiteral("Cannot open catalogs joining xml settings file: ")
                                    + path);
        return false;
    }
    QDomDocument document;
    Misc::BoundedXmlReader reader;
    reader.setDevice(&file);
    const bool parsed = reader.readDocument(document);
    file.close();
    if (!parsed) {
        // Line and column follow the message, so that the fault can be found in the file.
        const QVariant where[] = {QStringLiteral("line"), reader.lineNumber(),
                                  QStringLiteral("column"), reader.columnNumber()};
        CLogger::logMessage(CLogger::Error, source, reader.errorString(), where, 4);
        return false;
    }

    const QDomNodeList roots = document.elementsByTagName(QStringLiteral("CatalogJoining"));
    // The search covers the whole tree, so a second CatalogJoining nested at any depth also fails
    // this test, and the table is left as it was.
    if (roots.size() != 1)
        return false;
    for (QDomNode node = roots.at(0).firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() != QLatin1String("item"))
            continue;
        QString key;
        QString defaultTpl;
        QString catalogId;
        if (parseItem(node, key, defaultTpl, catalogId))
            joining.insert(key, CCatalogTemplateRegistry::JoiningCatTpl{catalogId, defaultTpl});
    }
    return true;
}

bool CatalogJoiningReader::parseItem(QDomNode &node, QString &key, QString &defaultTpl,
                                     QString &catalogId)
{
    const QDomElement element = node.toElement();
    if (!element.hasAttribute(QStringLiteral("key")))
        return false;
    // Whatever follows the first dot is cut off: "DEU_ENG.2" gives "DEU_ENG", so several items can
    // add entries under one key.
    key = element.attribute(QStringLiteral("key")).section(QLatin1Char('.'), 0, 0);
    if (element.hasAttribute(QStringLiteral("defaultTpl")))
        defaultTpl = element.attribute(QStringLiteral("defaultTpl"));
    catalogId = element.text();
    // An item without text names no catalog and is dropped, while the remaining items are still
    // read.
    return !catalogId.isEmpty();
}

} // namespace Tavrin::CATManagement
