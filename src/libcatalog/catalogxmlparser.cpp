#include "libcatalog/catalogxmlparser.h"

#include "libcatalog/catalogtextscrambler.h"
#include "libcatalog/ccatalogtokenizer.h"
#include "libmisc/boundedxmlreader.h"
#include "libmisc/xmlrowtable.h"
#include "libsharedbase/validators/dataconverter.h"

#include <QFile>

namespace Tavrin::Catalogs {

using Tavrin::Misc::XmlRowTable;
using Tavrin::Shared::DataConverter;
using T = CCatalogTokenizer;

namespace {

// A copy of the value's characters alone. The reader's text is a view of a buffer with room
// for hundreds of characters, which toString() shares whole when the view covers it: a catalog
// keeps a hundred thousand such values, so each must be copied to its own size.
QString ownText(const QStringRef &value)
{
    return QString(value.unicode(), value.size());
}

// The conversions of the catalog's columns.
QString catalogText(const QStringRef &value)
{
    return ownText(value);
}

QString catalogTrimmedText(const QStringRef &value)
{
    return ownText(value.trimmed());
}

QString catalogTrimmedScrambled(const QStringRef &value)
{
    return unscrambleCatalogText(value).trimmed();
}

int catalogInteger(const QStringRef &value)
{
    return value.toInt(nullptr, 10);
}

qint64 catalogLongInteger(const QStringRef &value)
{
    return value.toLongLong(nullptr, 10);
}

bool catalogBoolean(const QStringRef &value)
{
    return DataConverter::stringToBool(value);
}

CatalogItem::TypeFlagSet catalogTypeFlags(const QStringRef &value)
{
    return CatalogItem::TypeFlagSet(QFlag(catalogInteger(value)));
}

// A parameter extension row is keyed by its "PX_PK", which the record does not hold.
struct ParamExtensionRow : CatalogParserParamExtended
{
    QString key;
};

qint32 catalogDataTypeNumber(const QStringRef &value)
{
    return qint32(DataConverter::stringToDataType(value));
}

using ItemFields = XmlRowTable<CatalogItem>;

void catalogItemBaseCodeParent(CatalogItem &item, const QStringRef &value)
{
    // The characterisation it refines wins over its base code.
    if (item.parentId().isEmpty())
        item.setParentId(ownText(value));
}

// A tree row: a new item, kept under its id when the row is complete.
bool readCatalogItem(Misc::BoundedXmlReader &reader, const ItemFields &fields,
                     CatalogXMLParser::ItemTable &items)
{
    const QSharedPointer<CatalogItem> item = QSharedPointer<CatalogItem>::create();
    if (!fields.read(reader, *item) || item->id().isEmpty())
        return false;
    // A parent read before shares its id with the child's reference to it.
    const auto parent = items.constFind(item->parentId());
    if (parent != items.constEnd())
        item->setParentId(parent.key());
    items.insert(item->id(), item);
    return true;
}

} // namespace

CatalogXMLParser::CatalogXMLParser() : file(new QFile), reader(new Misc::BoundedXmlReader) { }

CatalogXMLParser::~CatalogXMLParser()
{
    delete reader;
    delete file;
}

bool CatalogXMLParser::readFile(const QString &path, ItemTable &items)
{
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    reader->setDevice(file);

    while (!reader->atEnd()) {
        reader->readNext();
        if (!reader->isStartElement())
            continue;
        bool complete = true;
        switch (T::stringToCatalogToken(reader->name())) {
        case T::CatalogRoot:
            break;
        case T::CatalogProfile:
            complete = readProfile();
            break;
        case T::CatalogProfileExtension:
            complete = readProfileExtension();
            break;
        case T::CatalogColumn:
            complete = readColumn();
            break;
        case T::CatalogListClass:
            complete = readListClass();
            break;
        case T::CatalogListItem:
            complete = readListItem();
            break;
        case T::CatalogCodeClass:
            complete = readCodeClass(items);
            break;
        case T::CatalogBaseCode:
            complete = readBaseCode(items);
            break;
        case T::CatalogCharacterExtension:
            complete = readCharacterExtension(items);
            break;
        case T::CatalogParameter:
            complete = readParameter();
            break;
        case T::CatalogParameterExtension:
            complete = readParameterExtension(items);
            break;
        default:
            reader->skipCurrentElement();
            break;
        }
        if (!complete)
            return false;
    }
    return !reader->hasError();
}

qint64 CatalogXMLParser::readCatalogStyleFlag(const QString &path)
{
    qint64 style = 0;
    file->setFileName(path);
    if (file->open(QIODevice::ReadOnly)) {
        reader->setDevice(file);
        while (!reader->atEnd()) {
            reader->readNext();
            if (!reader->isStartElement())
                continue;
            const int token = T::stringToCatalogToken(reader->name());
            if (token == T::CatalogInfo) {
                style = readCatalogStyleFlagFromCatalogInfo();
                break;
            }
            if (token != T::CatalogRoot)
                reader->skipCurrentElement();
        }
    }
    reader->clear();
    file->close();
    return style;
}

qint64 CatalogXMLParser::readCatalogStyleFlagFromCatalogInfo()
{
    // Not bounded by the end of the info element: a later style element is found as well.
    while (!reader->atEnd()) {
        reader->readNext();
        if (!reader->isStartElement())
            continue;
        if (T::stringToCatalogInfoToken(reader->name()) == T::CAT_Style) {
            reader->readNext();
            return reader->isCharacters() ? catalogLongInteger(reader->text()) : 0;
        }
        reader->skipCurrentElement();
    }
    return 0;
}

bool CatalogXMLParser::readProfile()
{
    using Row = CatalogParserProfile;
    using Fields = XmlRowTable<Row>;
    static const Fields fields(
            T::stringToProfileToken,
            {{T::PRO_PK, Fields::field<&Row::pk, catalogText>},
             {T::PRO_Format, Fields::field<&Row::format, catalogText>},
             {T::PRO_ExportType, Fields::field<&Row::exportType, catalogText>},
             {T::PRO_Description, Fields::field<&Row::description, catalogText>},
             {T::PRO_SortOrder, Fields::field<&Row::sortOrder, catalogInteger>}});
    Row row;
    if (!fields.read(*reader, row) || row.pk.isEmpty())
        return false;
    profiles.append(row);
    return true;
}

bool CatalogXMLParser::readProfileExtension()
{
    using Row = CatalogParserProfileExtended;
    using Fields = XmlRowTable<Row>;
    static const Fields fields(T::stringToProfileExtensionToken,
                               {{T::CPX_PK, Fields::field<&Row::pk, catalogText>},
                                {T::CPX_Profile_FK, Fields::field<&Row::profileFk, catalogText>},
                                {T::CPX_IsStart, Fields::field<&Row::isStart, catalogBoolean>},
                                {T::CPX_IsTavrin, Fields::field<&Row::isTavrin, catalogBoolean>}});
    Row row;
    if (!fields.read(*reader, row) || row.pk.isEmpty() || row.profileFk.isEmpty())
        return false;
    profileExtensions.append(row);
    return true;
}

bool CatalogXMLParser::readColumn()
{
    using Row = CatalogParserColumn;
    using Fields = XmlRowTable<Row>;
    static const Fields fields(
            T::stringToColumnToken,
            {{T::COL_Profile_FK, Fields::field<&Row::profileFk, catalogText>},
             {T::COL_ListClass_REF, Fields::field<&Row::listClassRef, catalogText>},
             {T::COL_Column_ID, Fields::field<&Row::columnId, catalogTrimmedScrambled>},
             {T::COL_Export_ID, Fields::field<&Row::exportId, catalogText>},
             {T::COL_Caption, Fields::field<&Row::caption, unscrambleCatalogText>},
             {T::COL_Default, Fields::field<&Row::defaultValue, catalogText>},
             {T::COL_InputFmt, Fields::field<&Row::inputFormat, catalogText>},
             {T::COL_DisplayFmt, Fields::field<&Row::displayFormat, catalogText>},
             {T::COL_Unit, Fields::field<&Row::unit, catalogText>},
             {T::COL_ToolTip, Fields::field<&Row::toolTip, catalogText>},
             {T::COL_RangeFrom, Fields::field<&Row::rangeFrom, catalogText>},
             {T::COL_RangeTo, Fields::field<&Row::rangeTo, catalogText>},
             {T::COL_Steps, Fields::field<&Row::steps, catalogText>},
             {T::COL_Length, Fields::field<&Row::length, catalogInteger>},
             {T::COL_Precision, Fields::field<&Row::precision, catalogInteger>},
             {T::COL_SortOrder, Fields::field<&Row::sortOrder, catalogInteger>},
             {T::COL_Transport, Fields::field<&Row::transport, catalogBoolean>},
             {T::COL_Virtual, Fields::field<&Row::isVirtual, catalogBoolean>},
             {T::COL_Visible, Fields::field<&Row::visible, catalogBoolean>},
             {T::COL_ReadOnly, Fields::field<&Row::readOnly, catalogBoolean>},
             {T::COL_Mandatory, Fields::field<&Row::mandatory, catalogBoolean>},
             {T::COL_DataType, Fields::field<&Row::dataType, DataConverter::stringToDataType>}});
    Row row;
    if (!fields.read(*reader, row) || row.profileFk.isEmpty() || row.columnId.isEmpty())
        return false;
    // A column of unknown type is dropped; the file still reads.
    if (row.dataType != Tavrin::Shared::InputField::DataType::Unknown)
        columns[row.columnId].append(row);
    return true;
}

bool CatalogXMLParser::readListClass()
{
    using Row = CatalogParserListClass;
    using Fields = XmlRowTable<Row>;
    static const Fields fields(
            T::stringToListClassToken,
            {{T::LC_PK, Fields::field<&Row::pk, catalogText>},
             {T::LC_Class_ID, Fields::field<&Row::classId, unscrambleCatalogText>},
             {T::LC_Profile_FK, Fields::field<&Row::profileFk, catalogText>},
             {T::LC_Caption, Fields::field<&Row::caption, unscrambleCatalogText>},
             {T::LC_TypeFlags, Fields::field<&Row::typeFlags, catalogInteger>}});
    Row row;
    if (!fields.read(*reader, row) || row.classId.isEmpty() || row.profileFk.isEmpty())
        return false;
    listClasses.append(row);
    return true;
}

bool CatalogXMLParser::readListItem()
{
    using Row = CatalogParserListItem;
    using Fields = XmlRowTable<Row>;
    static const Fields fields(
            T::stringToListItemToken,
            {{T::LIST_Item, Fields::field<&Row::item, catalogText>},
             {T::LIST_Internal, Fields::field<&Row::internal, catalogText>},
             {T::LIST_Param_ID, Fields::field<&Row::paramId, catalogText>},
             {T::LIST_Class_FK, Fields::field<&Row::classFk, catalogText>},
             {T::LIST_SortOrder, Fields::field<&Row::sortOrder, catalogInteger>},
             {T::LIST_Caption, Fields::field<&Row::caption, unscrambleCatalogText>}});
    Row row;
    if (!fields.read(*reader, row) || row.classFk.isEmpty())
        return false;
    listItems[row.classFk].append(row);
    return true;
}

bool CatalogXMLParser::readParameter()
{
    using Row = CatalogParserParameter;
    using Fields = XmlRowTable<Row>;
    static const Fields fields(
            T::stringToParameterToken,
            {{T::PARAM_PK, Fields::field<&Row::pk, catalogText>},
             {T::PARAM_ID, Fields::field<&Row::id, catalogText>},
             {T::PARAM_Placeholder, Fields::field<&Row::placeholder, catalogText>},
             {T::PARAM_Caption, Fields::field<&Row::caption, unscrambleCatalogText>},
             {T::PARAM_Prefix, Fields::field<&Row::prefix, unscrambleCatalogText>},
             {T::PARAM_Suffix, Fields::field<&Row::suffix, unscrambleCatalogText>},
             {T::PARAM_Unit, Fields::field<&Row::unit, catalogText>},
             {T::PARAM_SortOrder, Fields::field<&Row::sortOrder, catalogInteger>},
             {T::PARAM_DataType, Fields::field<&Row::dataType, catalogDataTypeNumber>},
             {T::PARAM_TypeFlags, Fields::field<&Row::typeFlags, catalogLongInteger>}});
    Row row;
    if (!fields.read(*reader, row) || row.pk.isEmpty())
        return false;
    parameters.insert(row.pk, row);
    return true;
}

bool CatalogXMLParser::readParameterExtension(const ItemTable &items)
{
    using Row = ParamExtensionRow;
    using Fields = XmlRowTable<Row>;
    static const Fields fields(
            T::stringToParameterExtensionToken,
            {{T::PX_PK, Fields::field<&Row::key, catalogText>},
             {T::PX_BaseCode_FK, Fields::field<&Row::baseCodeFk, catalogText>},
             {T::PX_CharExt_FK, Fields::field<&Row::charExtFk, catalogText>},
             {T::PX_Param_FK, Fields::field<&Row::paramFk, catalogText>},
             {T::PX_Default, Fields::field<&Row::defaultValue, catalogText>},
             {T::PX_InputFmt, Fields::field<&Row::inputFormat, catalogText>},
             {T::PX_DisplayFmt, Fields::field<&Row::displayFormat, catalogText>},
             {T::PX_Column_ID, Fields::field<&Row::columnId, catalogTrimmedText>},
             {T::PX_ListClass_ID, Fields::field<&Row::listClassId, catalogText>},
             {T::PX_RangeFrom, Fields::field<&Row::rangeFrom, catalogText>},
             {T::PX_RangeTo, Fields::field<&Row::rangeTo, catalogText>},
             {T::PX_Steps, Fields::field<&Row::steps, catalogText>},
             {T::PX_Length, Fields::field<&Row::length, catalogInteger>},
             {T::PX_Precision, Fields::field<&Row::precision, catalogInteger>},
             {T::PX_ClockType, Fields::field<&Row::clockType, catalogInteger>},
             {T::PX_Mandatory, Fields::field<&Row::mandatory, catalogBoolean>}});
    Row row;
    if (!fields.read(*reader, row) || row.key.isEmpty())
        return false;
    // Tens of thousands of rows repeat a few parameters, columns, formats and ranges; the code
    // they extend is in the item table when it came first.
    for (QString *text :
         {&row.paramFk, &row.defaultValue, &row.inputFormat, &row.displayFormat, &row.columnId,
          &row.listClassId, &row.rangeFrom, &row.rangeTo, &row.steps})
        shareText(*text);
    for (QString *code : {&row.baseCodeFk, &row.charExtFk}) {
        const auto item = items.constFind(*code);
        if (item != items.constEnd())
            *code = item.key();
    }
    parameterExtensions.insert(row.key, row);
    return true;
}

void CatalogXMLParser::shareText(QString &text)
{
    if (text.isEmpty())
        return;
    const auto known = m_texts.constFind(text);
    if (known != m_texts.constEnd())
        text = *known;
    else
        m_texts.insert(text);
}

bool CatalogXMLParser::readCodeClass(ItemTable &items)
{
    static const ItemFields fields(
            T::stringToCodeClassToken,
            {{T::CLASS_PK, ItemFields::field<&CatalogItem::setId, catalogText>},
             {T::CLASS_Item, ItemFields::field<&CatalogItem::setCaption, unscrambleCatalogText>},
             {T::CLASS_Remarks, ItemFields::field<&CatalogItem::setRemarks, catalogText>},
             {T::CLASS_SortOrder, ItemFields::field<&CatalogItem::setSortOrder, catalogInteger>},
             {T::CLASS_IsVirtual, ItemFields::field<&CatalogItem::setIsVirtual, catalogBoolean>}});
    return readCatalogItem(*reader, fields, items);
}

bool CatalogXMLParser::readBaseCode(ItemTable &items)
{
    using F = ItemFields;
    static const ItemFields fields(
            T::stringToBaseCodeToken,
            {{T::BC_PK, F::field<&CatalogItem::setId, catalogText>},
             {T::BC_Class_FK, F::field<&CatalogItem::setParentId, catalogText>},
             {T::BC_Item, F::field<&CatalogItem::setCaption, unscrambleCatalogText>},
             {T::BC_Code, F::field<&CatalogItem::setCode, unscrambleCatalogText>},
             {T::BC_Remarks, F::field<&CatalogItem::setRemarks, catalogText>},
             {T::BC_ObsText, F::field<&CatalogItem::setObservationText, unscrambleCatalogText>},
             {T::BC_CloseCode, F::field<&CatalogItem::setCloseCode, catalogText>},
             {T::BC_SortOrder, F::field<&CatalogItem::setSortOrder, catalogInteger>},
             {T::BC_TypeFlags, F::field<&CatalogItem::setTypeFlags, catalogTypeFlags>},
             {T::BC_Construction, F::field<&CatalogItem::setConstructionType, catalogInteger>},
             {T::BC_AutoPicture, F::field<&CatalogItem::setAutoPicture, catalogBoolean>},
             {T::BC_IsVirtual, F::field<&CatalogItem::setIsVirtual, catalogBoolean>}});
    return readCatalogItem(*reader, fields, items);
}

bool CatalogXMLParser::readCharacterExtension(ItemTable &items)
{
    using F = ItemFields;
    static const ItemFields fields(
            T::stringToCharacterExtensionToken,
            {{T::CE_PK, F::field<&CatalogItem::setId, catalogText>},
             {T::CE_CharExt_REF, F::field<&CatalogItem::setParentId, catalogText>},
             {T::CE_BaseCode_FK, catalogItemBaseCodeParent},
             {T::CE_Item, F::field<&CatalogItem::setCaption, unscrambleCatalogText>},
             {T::CE_Code, F::field<&CatalogItem::setCode, unscrambleCatalogText>},
             {T::CE_Remarks, F::field<&CatalogItem::setRemarks, catalogText>},
             {T::CE_ObsText, F::field<&CatalogItem::setObservationText, unscrambleCatalogText>},
             {T::CE_CloseCode, F::field<&CatalogItem::setCloseCode, catalogText>},
             {T::CE_Follower, F::field<&CatalogItem::setFollowers, catalogText>},
             {T::CE_SortOrder, F::field<&CatalogItem::setSortOrder, catalogInteger>},
             {T::CE_TypeFlags, F::field<&CatalogItem::setTypeFlags, catalogTypeFlags>},
             {T::CE_Construction, F::field<&CatalogItem::setConstructionType, catalogInteger>},
             {T::CE_AutoPicture, F::field<&CatalogItem::setAutoPicture, catalogBoolean>}});
    return readCatalogItem(*reader, fields, items);
}

} // namespace Tavrin::Catalogs
