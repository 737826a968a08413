#include "libtemplates/ctemplatexmlreader.h"
#include "libtemplates/ccolumndata.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libtemplates/ctemplatedataconverter.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/ctemplatetokenizer.h"

#include <QFile>
#include <QXmlStreamReader>

#include <functional>

namespace Tavrin::Templates {

namespace {

using T = CTemplateTokenizer;

int toInteger(const QStringRef &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

double toNumber(const QStringRef &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// Walks the row element the stream stands on. lookup names the field of a child element,
// store takes the first piece of text of that field. False when the stream ends first.
bool walkRow(QXmlStreamReader &reader, int (*lookup)(const QStringRef &),
             const std::function<void(int, const QStringRef &)> &store)
{
    int depth = 0;
    int field = 0;
    bool textTaken = false;
    for (;;) {
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            field = lookup(reader.name());
            textTaken = false;
            break;
        case QXmlStreamReader::Characters:
            if (field && !textTaken) {
                store(field, reader.text());
                textTaken = true;
            }
            break;
        case QXmlStreamReader::EndElement:
            field = 0;
            --depth;
            break;
        default:
            break;
        }
        if (depth == 0)
            return true;
        if (reader.atEnd())
            return false;
        reader.readNext();
        if (reader.tokenType() == QXmlStreamReader::Invalid)
            return false;
    }
}

} // namespace

CTemplateXMLReader::CTemplateXMLReader() : m_file(new QFile), m_reader(new QXmlStreamReader) { }

CTemplateXMLReader::~CTemplateXMLReader()
{
    delete m_reader;
    delete m_file;
}

bool CTemplateXMLReader::readFile(const QString &filePath, CTemplateRawData &rawData)
{
    m_file->setFileName(filePath);
    m_rawData = &rawData;
    rawData.clear();
    if (!m_file->open(QIODevice::ReadOnly))
        return false;

    m_reader->setDevice(m_file);
    while (!m_reader->atEnd()) {
        if (m_reader->readNext() != QXmlStreamReader::StartElement)
            continue;
        bool ok = true;
        switch (stringToTemplateToken(m_reader->name())) {
        case T::KTSYS:
        case T::TavrinTemplate:
            break;
        case T::SYSTPL:
            ok = readTemplate();
            break;
        case T::PROGVIEW:
            ok = readProgramView();
            break;
        case T::SYSCOL:
            ok = readColumn();
            break;
        case T::SYSLIST:
            ok = readListItem();
            break;
        case T::Legend:
            ok = readLegendItems();
            break;
        default:
            m_reader->skipCurrentElement();
            break;
        }
        if (!ok)
            return false;
    }
    return !m_reader->hasError();
}

bool CTemplateXMLReader::readTemplate()
{
    CTemplateBaseData &base = m_rawData->baseData;
    return walkRow(*m_reader, &stringToTemplateInfoToken,
                   [&base](int field, const QStringRef &text) {
                       switch (field) {
                       case T::TPL_PK:
                           base.uniqueId = text.toString();
                           break;
                       case T::TPL_Catalog_REF:
                           base.catalogRef = text.toString();
                           break;
                       case T::TPL_BasedOn_REF:
                           base.catalogProfileRef = text.toString();
                           break;
                       case T::TPL_Key:
                           base.key = text.toString();
                           break;
                       case T::TPL_Type:
                           base.type = text.toString();
                           break;
                       case T::TPL_Description:
                           base.description = text.toString();
                           break;
                       case T::TPL_Version:
                           base.version = text.toString();
                           break;
                       case T::TPL_Unit:
                           base.unit = text.toString();
                           break;
                       case T::TPL_IsSystem:
                           base.isSystem = CTemplateDataConverter::stringToBool(text);
                           break;
                       case T::TPL_Editable:
                           base.isEditable = CTemplateDataConverter::stringToBool(text);
                           break;
                       case T::TPL_Updatable:
                           base.isUpdatable = CTemplateDataConverter::stringToBool(text);
                           break;
                       case T::TPL_ListNamePrefix:
                           base.listNamePrefix = text.toString();
                           break;
                       case T::TPL_DefaultSecClassName:
                           base.defaultSecClassName = text.toString();
                           break;
                       case T::TPL_DefaultSecColorField:
                           base.defaultSecColorField = text.toString();
                           break;
                       case T::TPL_SortOrder:
                           base.sortOrder = toInteger(text);
                           break;
                       }
                   });
}

bool CTemplateXMLReader::readProgramView()
{
    auto *view = new CProgramView;
    const bool complete = walkRow(*m_reader, &stringToProgramViewToken,
                                  [view](int field, const QStringRef &text) {
                                      if (field == T::PV_PK)
                                          view->setUniqueId(text.toString());
                                      else if (field == T::PV_Key)
                                          view->setKey(text.toString());
                                      else if (field == T::PV_Description)
                                          view->setDescription(text.toString());
                                  });
    if (!complete) {
        delete view;
        return false;
    }
    CProgramView *&slot = m_rawData->programViews[view->uniqueId()];
    delete slot;
    slot = view;
    return true;
}

bool CTemplateXMLReader::readColumn()
{
    CColumnData d;
    const bool complete =
            walkRow(*m_reader, &stringToColumnToken, [&d](int field, const QStringRef &text) {
                switch (field) {
                case T::COL_PK:
                    d.uniqueId = text.toString();
                    break;
                case T::COL_Template_FK:
                case T::COL_Bound_TableDir_REF:
                case T::COL_ValueTransfer:
                    d.valueTransfer = CTemplateDataConverter::stringToBool(text);
                    break;
                case T::COL_ProgView_FK:
                    d.programViewRef = text.toString();
                    break;
                case T::COL_Bound_Column:
                    d.boundColumn = text.toString();
                    break;
                case T::COL_Caption:
                    d.caption = text.toString();
                    break;
                case T::COL_ToolTip:
                    d.toolTip = text.toString();
                    break;
                case T::COL_GroupLevel:
                    d.groupLevel = toInteger(text);
                    break;
                case T::COL_DataType:
                    d.dataTypeText = text.toString();
                    d.columnType = CTemplateDataConverter::stringToColumnType(text);
                    break;
                case T::COL_RangeFrom:
                    d.rangeFrom = toNumber(text);
                    break;
                case T::COL_RangeTo:
                    d.rangeTo = toNumber(text);
                    break;
                case T::COL_Steps:
                    d.steps = toNumber(text);
                    break;
                case T::COL_Unit:
                    d.unit = text.toString();
                    break;
                case T::COL_Visible:
                    d.visible = CTemplateDataConverter::stringToBool(text);
                    break;
                case T::COL_ReadOnly:
                    d.readOnly = CTemplateDataConverter::stringToBool(text);
                    break;
                case T::COL_Mandatory:
                    d.mandatory = CTemplateDataConverter::stringToBool(text);
                    break;
                case T::COL_Virtual:
                    d.isVirtual = CTemplateDataConverter::stringToBool(text);
                    break;
                case T::COL_DataSourceType:
                    d.dataSourceType = toInteger(text);
                    break;
                case T::COL_DataSource:
                    d.dataSource = text.toString();
                    break;
                case T::COL_ControlType:
                    d.controlType = toInteger(text);
                    break;
                case T::COL_Width:
                    d.width = toInteger(text);
                    break;
                case T::COL_SortOrder:
                    d.sortOrder = toInteger(text);
                    break;
                case T::COL_Length:
                    d.length = toInteger(text);
                    break;
                case T::TDIR_Key:
                    d.tableName = text.toString();
                    break;
                case T::COL_DisplayFmt:
                    d.displayFormat = text.toString();
                    break;
                case T::COL_Default:
                    d.defaultValue = text.toString();
                    break;
                case T::COL_Precision:
                    d.precision = toInteger(text);
                    break;
                default:
                    break;
                }
            });
    if (!complete)
        return false;
    if (d.columnType == CTemplateColumn::Invalid)
        return true;
    if (CTemplateColumn *column = CTemplateBuilder::buildColumn(d))
        m_rawData->columns.insert(d.programViewRef, column);
    return true;
}

bool CTemplateXMLReader::readListItem()
{
    auto *entry = new CListItem;
    QString listName;
    const bool complete = walkRow(*m_reader, &stringToListItemToken,
                                  [entry, &listName](int field, const QStringRef &text) {
                                      switch (field) {
                                      case T::LIST_PK:
                                          entry->setUniqueId(text.toString());
                                          break;
                                      case T::LIST_Name:
                                          listName = text.toString();
                                          break;
                                      case T::LIST_Item:
                                          entry->setItem(text.toString());
                                          break;
                                      case T::LIST_Caption:
                                          entry->setCaption(text.toString());
                                          break;
                                      case T::LIST_Comment:
                                          entry->setComment(text.toString());
                                          break;
                                      case T::LIST_Internal:
                                          entry->setInternalValue(text.toString());
                                          break;
                                      case T::LIST_SortOrder:
                                          entry->setSortOrder(toInteger(text));
                                          break;
                                      }
                                  });
    if (!complete || listName.isEmpty()) {
        delete entry;
        return false;
    }
    m_rawData->listItems.insert(listName, entry);
    return true;
}

bool CTemplateXMLReader::readLegendItems() const
{
    QList<CTemplateLegendDataItem> *current = &m_rawData->sectionLegend;
    int token = 0;
    int depth = 0;
    for (;;) {
        switch (m_reader->tokenType()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            token = stringToLegendToken(m_reader->name());
            if (token == T::LegendClass) {
                CTemplateLegendDataItem item;
                const QXmlStreamAttributes attributes = m_reader->attributes();
                for (const QXmlStreamAttribute &attribute : attributes) {
                    const QStringRef name = attribute.name();
                    if (name == QLatin1String("id"))
                        item.id = attribute.value().toString();
                    else if (name == QLatin1String("color"))
                        item.color = attribute.value().toString();
                    else if (name == QLatin1String("numberFrom"))
                        item.numberFrom = toNumber(attribute.value());
                    else if (name == QLatin1String("numberTo"))
                        item.numberTo = toNumber(attribute.value());
                }
                current->append(item);
            } else if (token == T::LegendSection) {
                current = &m_rawData->sectionLegend;
                current->clear();
            } else if (token == T::LegendLateral) {
                current = &m_rawData->lateralLegend;
                current->clear();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (!current->isEmpty()) {
                if (token == T::LegendA)
                    current->last().textA = m_reader->text().toString();
                else if (token == T::LegendB)
                    current->last().textB = m_reader->text().toString();
            }
            break;
        case QXmlStreamReader::EndElement:
            token = 0;
            --depth;
            break;
        default:
            break;
        }
        if (depth == 0)
            return true;
        if (m_reader->atEnd())
            return false;
        m_reader->readNext();
        if (m_reader->tokenType() == QXmlStreamReader::Invalid)
            return false;
    }
}

int CTemplateXMLReader::stringToTemplateToken(const QStringRef &name)
{
    return CTemplateTokenizer::m_tokenizer.templateTokens.value(name);
}

int CTemplateXMLReader::stringToTemplateInfoToken(const QStringRef &name)
{
    return CTemplateTokenizer::m_tokenizer.templateInfoTokens.value(name);
}

int CTemplateXMLReader::stringToProgramViewToken(const QStringRef &name)
{
    return CTemplateTokenizer::m_tokenizer.programViewTokens.value(name);
}

int CTemplateXMLReader::stringToColumnToken(const QStringRef &name)
{
    return CTemplateTokenizer::m_tokenizer.columnTokens.value(name);
}

int CTemplateXMLReader::stringToListItemToken(const QStringRef &name)
{
    return CTemplateTokenizer::m_tokenizer.listItemTokens.value(name);
}

int CTemplateXMLReader::stringToLegendToken(const QStringRef &name)
{
    return CTemplateTokenizer::m_tokenizer.legendTokens.value(name);
}

} // namespace Tavrin::Templates
