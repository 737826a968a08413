#pragma once

#include "libtemplates/abstracttemplatexmlreader.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>

namespace Tavrin::Templates {

class CTemplateColumn;

// Reads a template file of the new form (views, columns and restrictions) through a DOM tree
// into the raw data; the columns come out built and filed into their views.
// One object serves one read at a time, on one thread.
class LIBTEMPLATES_EXPORT NewTemplateXMLReader : public AbstractTemplateXmlReader
{
public:
    NewTemplateXMLReader();
    ~NewTemplateXMLReader() override;

    // False when the file cannot be opened, is too large or is not well-formed XML, or when the
    // bounded reader refuses it (logged with the reader's message, line and column).
    bool readFile(const QString &filePath, CTemplateRawData &rawData) override;

    QDomElement uniqueTemplateElementByTagName(const QString &tagName) const;
    static QDomElement uniqueChildFromElementByTagName(const QDomElement &element,
                                                       const QString &tagName);
    static int countGroupLevel(const QDomElement &visibilityRestriction);

private:
    void readTemplateData();
    void readValueLists();
    void readValueListItems(const QDomElement &valueList);
    void readDefaultValues();
    void readProgramView();
    void readColumns(const QDomElement &view, QList<CTemplateColumn *> &columns);
    void readLegendLists();
    void readLegendListItem(const QDomElement &scope, const QString &scopeName);

    QDomDocument m_document;
    CTemplateRawData *m_rawData = nullptr;
    const QHash<QString, int> m_controlTypes;
    const QHash<QString, QString> m_units;
    const QHash<QString, QString> m_dataTypes;
    QHash<QString, int> m_listClassTypes;
    QMap<QPair<QString, QString>, QString> m_defaultValues;
};

} // namespace Tavrin::Templates
