/*
 * Reads a template XML file element by element and fills a CTemplateRawData. readFile() opens the
 * file and passes known elements to the reader methods, which go on from the start tag where
 * m_reader stands. Rows are read through static field tables that pair a token with a conversion;
 * the legend is nested and has a loop of its own. The methods share m_reader and m_rawData, so
 * they depend on readFile() having set both. A method that returns false ends the read.
 */
#include "libtemplates/ctemplatexmlreader.h"
#include "libtemplates/ccolumndata.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libtemplates/ctemplatedataconverter.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/ctemplatetokenizer.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"
#include "libmisc/xmlrowtable.h"

#include <QFile>

namespace Tavrin::Templates {

namespace {

using T = CTemplateTokenizer;
using Misc::XmlRowTable;

// The conversions of the old form's fields.
QString templateText(const QStringRef &text)
{
    return text.toString();
}

bool templateFlag(const QStringRef &text)
{
    return CTemplateDataConverter::stringToBool(text);
}

// Text that is no whole decimal number, or one outside the range of int, counts as 0: "12" gives
// 12, while "1.5", "3000000000" and an empty text give 0. A malformed number therefore does not
// stop the read, and cannot be told from a real 0.
int templateInteger(const QStringRef &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// Uses the C locale whatever the user's settings: "2.5" gives 2.5, while "2,5" gives 0.0, as does
// other text that is not a number.
double templateNumber(const QStringRef &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// One element fills two fields: the text as written is kept beside the type derived from it.
// readColumn() tests the type to decide whether a column is built.
void templateColumnDataType(CColumnData &column, const QStringRef &text)
{
    column.dataTypeText = text.toString();
    column.columnType = CTemplateDataConverter::stringToColumnType(text);
}

// A value-list row names its list apart from the entry.
struct TemplateListRow
{
    CListItem *entry;
    QString listName;
};

// The setter is a template argument, so that an instance is a plain function of row and text that
// can stand in a field table. Fields::field is used for members of the row itself, whereas these
// setters belong to the entry the row points to.
template<void (CListItem::*Setter)(const QString &)>
void templateListText(TemplateListRow &row, const QStringRef &text)
{
    (row.entry->*Setter)(text.toString());
}

} // namespace

CTemplateXMLReader::CTemplateXMLReader() : m_file(new QFile), m_reader(new Misc::BoundedXmlReader)
{ }

CTemplateXMLReader::~CTemplateXMLReader()
{
    // The reader goes first, since it may still hold the file as its device.
    delete m_reader;
    delete m_file;
}

bool CTemplateXMLReader::readFile(const QString &filePath, CTemplateRawData &rawData)
{
    m_file->setFileName(filePath);
    m_rawData = &rawData;
    // Cleared before the file is opened, so a file that cannot be opened leaves no data of an
    // earlier read behind. A read that fails later can leave the rows read so far.
    rawData.clear();
    if (!m_file->open(QIODevice::ReadOnly))
        return false;

    m_reader->setDevice(m_file);
    while (!m_reader->atEnd()) {
        if (m_reader->readNext() != QXmlStreamReader::StartElement)
            continue;
        bool ok = true;
        switch (stringToTemplateToken(m_reader->name())) {
        // These two elements are entered, not read: the next turn of the loop finds their
        // children. An unknown element is skipped with its whole content instead, so a SYSCOL
        // inside one is not seen.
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
            break;
    }
    if (m_reader->hasError()) {
        // A refused or broken file is worth a line: the caller only sees the failure.
        const QVariant values[] = {filePath, m_reader->errorString(), m_reader->lineNumber(),
                                   m_reader->columnNumber()};
        Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("CTemplateXMLReader"),
                                     QStringLiteral("Template file could not be read:"), values, 4);
        return false;
    }
    // A row method can refuse a row without an XML error, for example a list entry without a list
    // name. The loop has then stopped before the end of the document, and this gives false.
    return m_reader->atEnd();
}

bool CTemplateXMLReader::readTemplate()
{
    using Row = CTemplateBaseData;
    using Fields = XmlRowTable<Row>;
    // Built on the first call and shared by later ones, also on other threads, since C++ makes the
    // initialization of a local static thread-safe. The row is passed to read() and is not part of
    // the table.
    static const Fields fields(
            &stringToTemplateInfoToken,
            {{T::TPL_PK, Fields::field<&Row::uniqueId, templateText>},
             {T::TPL_Catalog_REF, Fields::field<&Row::catalogRef, templateText>},
             {T::TPL_BasedOn_REF, Fields::field<&Row::catalogProfileRef, templateText>},
             {T::TPL_Key, Fields::field<&Row::key, templateText>},
             {T::TPL_Type, Fields::field<&Row::type, templateText>},
             {T::TPL_Description, Fields::field<&Row::description, templateText>},
             {T::TPL_Version, Fields::field<&Row::version, templateText>},
             {T::TPL_Unit, Fields::field<&Row::unit, templateText>},
             {T::TPL_IsSystem, Fields::field<&Row::isSystem, templateFlag>},
             {T::TPL_Editable, Fields::field<&Row::isEditable, templateFlag>},
             {T::TPL_Updatable, Fields::field<&Row::isUpdatable, templateFlag>},
             {T::TPL_ListNamePrefix, Fields::field<&Row::listNamePrefix, templateText>},
             {T::TPL_DefaultSecClassName, Fields::field<&Row::defaultSecClassName, templateText>},
             {T::TPL_DefaultSecColorField, Fields::field<&Row::defaultSecColorField, templateText>},
             {T::TPL_SortOrder, Fields::field<&Row::sortOrder, templateInteger>}});
    return fields.read(*m_reader, m_rawData->baseData);
}

bool CTemplateXMLReader::readProgramView()
{
    using Fields = XmlRowTable<CProgramView>;
    static const Fields fields(
            &stringToProgramViewToken,
            {{T::PV_PK, Fields::field<&CProgramView::setUniqueId, templateText>},
             {T::PV_Key, Fields::field<&CProgramView::setKey, templateText>},
             {T::PV_Description, Fields::field<&CProgramView::setDescription, templateText>}});
    auto *view = new CProgramView;
    if (!fields.read(*m_reader, *view)) {
        delete view;
        return false;
    }
    // A later row with the same id replaces the earlier one. For a new id the subscript adds a
    // null entry, on which delete does nothing; for a known id the old view must be deleted before
    // the pointer is overwritten, or it would leak.
    CProgramView *&slot = m_rawData->programViews[view->uniqueId()];
    delete slot;
    slot = view;
    return true;
}

bool CTemplateXMLReader::readColumn()
{
    using Row = CColumnData;
    using Fields = XmlRowTable<Row>;
    static const Fields fields(
            &stringToColumnToken,
            {{T::COL_PK, Fields::field<&Row::uniqueId, templateText>},
             // Three columns of the export all land in the value transfer flag.
             {T::COL_Template_FK, Fields::field<&Row::valueTransfer, templateFlag>},
             {T::COL_Bound_TableDir_REF, Fields::field<&Row::valueTransfer, templateFlag>},
             {T::COL_ValueTransfer, Fields::field<&Row::valueTransfer, templateFlag>},
             {T::COL_ProgView_FK, Fields::field<&Row::programViewRef, templateText>},
             {T::COL_Bound_Column, Fields::field<&Row::boundColumn, templateText>},
             {T::COL_Caption, Fields::field<&Row::caption, templateText>},
             {T::COL_ToolTip, Fields::field<&Row::toolTip, templateText>},
             {T::COL_GroupLevel, Fields::field<&Row::groupLevel, templateInteger>},
             {T::COL_DataType, templateColumnDataType},
             {T::COL_RangeFrom, Fields::field<&Row::rangeFrom, templateNumber>},
             {T::COL_RangeTo, Fields::field<&Row::rangeTo, templateNumber>},
             {T::COL_Steps, Fields::field<&Row::steps, templateNumber>},
             {T::COL_Unit, Fields::field<&Row::unit, templateText>},
             {T::COL_Visible, Fields::field<&Row::visible, templateFlag>},
             {T::COL_ReadOnly, Fields::field<&Row::readOnly, templateFlag>},
             {T::COL_Mandatory, Fields::field<&Row::mandatory, templateFlag>},
             {T::COL_Virtual, Fields::field<&Row::isVirtual, templateFlag>},
             {T::COL_DataSourceType, Fields::field<&Row::dataSourceType, templateInteger>},
             {T::COL_DataSource, Fields::field<&Row::dataSource, templateText>},
             {T::COL_ControlType, Fields::field<&Row::controlType, templateInteger>},
             {T::COL_Width, Fields::field<&Row::width, templateInteger>},
             {T::COL_SortOrder, Fields::field<&Row::sortOrder, templateInteger>},
             {T::COL_Length, Fields::field<&Row::length, templateInteger>},
             {T::TDIR_Key, Fields::field<&Row::tableName, templateText>},
             {T::COL_DisplayFmt, Fields::field<&Row::displayFormat, templateText>},
             {T::COL_Default, Fields::field<&Row::defaultValue, templateText>},
             {T::COL_Precision, Fields::field<&Row::precision, templateInteger>}});
    CColumnData d;
    if (!fields.read(*m_reader, d))
        return false;
    // A column whose type came out as Invalid is left out and the read goes on, as it does when
    // buildColumn() returns null. Returning false here would end the read of the whole file.
    if (d.columnType == CTemplateColumn::Invalid)
        return true;
    // Stored under the program view's id as the row gives it. Whether such a view has been read is
    // not checked here, so a column may come before its view in the file.
    if (CTemplateColumn *column = CTemplateBuilder::buildColumn(d))
        m_rawData->columns.insert(d.programViewRef, column);
    return true;
}

bool CTemplateXMLReader::readListItem()
{
    using Row = TemplateListRow;
    using Fields = XmlRowTable<Row>;
    static const Fields fields(&stringToListItemToken,
                               {{T::LIST_PK, templateListText<&CListItem::setUniqueId>},
                                {T::LIST_Name, Fields::field<&Row::listName, templateText>},
                                {T::LIST_Item, templateListText<&CListItem::setItem>},
                                {T::LIST_Caption, templateListText<&CListItem::setCaption>},
                                {T::LIST_Comment, templateListText<&CListItem::setComment>},
                                {T::LIST_Internal, templateListText<&CListItem::setInternalValue>},
                                {T::LIST_SortOrder, [](Row &row, const QStringRef &text) {
                                     row.entry->setSortOrder(templateInteger(text));
                                 }}});
    Row row{new CListItem, QString()};
    // A row without a list name has no key in the raw data and makes the whole read fail, unlike a
    // column of Invalid type. The entry has not been handed over yet, so it is freed here.
    if (!fields.read(*m_reader, row) || row.listName.isEmpty()) {
        delete row.entry;
        return false;
    }
    m_rawData->listItems.insert(row.listName, row.entry);
    return true;
}

// Expects the reader on the start tag of the legend and stops at the matching end tag, found by
// counting: the legend element makes depth 1, a Section in it 2, a class in that 3, and the end
// tags bring it back to 0. The current token is handled before the next is read, because the start
// tag must be counted too. False means that the document ended or broke before depth 0.
bool CTemplateXMLReader::readLegendItems() const
{
    // Classes outside Section and Lateral go to the section legend.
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
                        item.numberFrom = templateNumber(attribute.value());
                    else if (name == QLatin1String("numberTo"))
                        item.numberTo = templateNumber(attribute.value());
                }
                current->append(item);
            } else if (token == T::LegendSection) {
                // The list starts afresh: of two Section elements, the classes of the second
                // remain.
                current = &m_rawData->sectionLegend;
                current->clear();
            } else if (token == T::LegendLateral) {
                current = &m_rawData->lateralLegend;
                current->clear();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // A text belongs to the class appended last, whether its element is nested in the
            // class or follows it. Before the first class there is nothing to fill, and last()
            // must not be called on an empty list.
            if (!current->isEmpty()) {
                if (token == T::LegendA)
                    current->last().textA = m_reader->text().toString();
                else if (token == T::LegendB)
                    current->last().textB = m_reader->text().toString();
            }
            break;
        case QXmlStreamReader::EndElement:
            // Without this reset, the whitespace after the end tag of legendA would still count as
            // its text and overwrite textA.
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
        if (m_reader->readNext() == QXmlStreamReader::Invalid)
            return false;
    }
}

int CTemplateXMLReader::stringToTemplateToken(const QStringRef &name)
{
    return CTemplateTokenizer::m_tokenizer.templateTokens.value(name);
}

// Static, so that its address can be given to a field table as the lookup for element names; the
// lookups for program views, columns and list items are used the same way.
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
