#include "libcatalog/catalogxmlparser.h"

#include "libcatalog/catalogtextscrambler.h"
#include "libcatalog/ccatalogtokenizer.h"
#include "libsharedbase/dataconverter.h"

#include <QFile>
#include <QXmlStreamReader>

namespace Tavrin::Catalogs {

using Tavrin::Shared::DataConverter;
using T = CCatalogTokenizer;

namespace {

QString text(const QStringRef &value)
{
    return value.toString();
}

int integer(const QStringRef &value)
{
    return value.toInt(nullptr, 10);
}

qint64 longInteger(const QStringRef &value)
{
    return value.toLongLong(nullptr, 10);
}

bool boolean(const QStringRef &value)
{
    return DataConverter::stringToBool(value);
}

} // namespace

CatalogXMLParser::CatalogXMLParser() : file(new QFile), reader(new QXmlStreamReader) { }

CatalogXMLParser::~CatalogXMLParser()
{
    delete reader;
    delete file;
}

template<typename Lookup, typename Store>
bool CatalogXMLParser::readRow(Lookup lookup, Store store)
{
    int depth = 0;
    int column = 0;
    // The reader stands on the row's start tag: examine it, then go on token by token.
    for (bool first = true;; first = false) {
        if (!first)
            reader->readNext();
        if (reader->atEnd())
            return false;
        switch (reader->tokenType()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            column = first ? 0 : lookup(reader->name());
            break;
        case QXmlStreamReader::Characters:
            if (column != 0) {
                store(column, reader->text());
                column = 0; // only the first piece of text counts
            }
            break;
        case QXmlStreamReader::EndElement:
            column = 0;
            if (--depth == 0)
                return true;
            break;
        default:
            break;
        }
    }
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
            complete = readParameterExtension();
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
            return reader->isCharacters() ? longInteger(reader->text()) : 0;
        }
        reader->skipCurrentElement();
    }
    return 0;
}

bool CatalogXMLParser::readProfile()
{
    CatalogParserProfile row;
    const bool read = readRow(T::stringToProfileToken, [&row](int column, const QStringRef &v) {
        switch (column) {
        case T::PRO_PK:
            row.pk = text(v);
            break;
        case T::PRO_Format:
            row.format = text(v);
            break;
        case T::PRO_ExportType:
            row.exportType = text(v);
            break;
        case T::PRO_Description:
            row.description = text(v);
            break;
        case T::PRO_SortOrder:
            row.sortOrder = integer(v);
            break;
        }
    });
    if (!read || row.pk.isEmpty())
        return false;
    profiles.append(row);
    return true;
}

bool CatalogXMLParser::readProfileExtension()
{
    CatalogParserProfileExtended row;
    const bool read =
            readRow(T::stringToProfileExtensionToken, [&row](int column, const QStringRef &v) {
                switch (column) {
                case T::CPX_PK:
                    row.pk = text(v);
                    break;
                case T::CPX_Profile_FK:
                    row.profileFk = text(v);
                    break;
                case T::CPX_IsStart:
                    row.isStart = boolean(v);
                    break;
                case T::CPX_IsTavrin:
                    row.isTavrin = boolean(v);
                    break;
                }
            });
    if (!read || row.pk.isEmpty() || row.profileFk.isEmpty())
        return false;
    profileExtensions.append(row);
    return true;
}

bool CatalogXMLParser::readColumn()
{
    CatalogParserColumn row;
    const bool read = readRow(T::stringToColumnToken, [&row](int column, const QStringRef &v) {
        switch (column) {
        case T::COL_Profile_FK:
            row.profileFk = text(v);
            break;
        case T::COL_ListClass_REF:
            row.listClassRef = text(v);
            break;
        case T::COL_Column_ID:
            row.columnId = unscrambleCatalogText(v).trimmed();
            break;
        case T::COL_Export_ID:
            row.exportId = text(v);
            break;
        case T::COL_Caption:
            row.caption = unscrambleCatalogText(v);
            break;
        case T::COL_Default:
            row.defaultValue = text(v);
            break;
        case T::COL_InputFmt:
            row.inputFormat = text(v);
            break;
        case T::COL_DisplayFmt:
            row.displayFormat = text(v);
            break;
        case T::COL_Unit:
            row.unit = text(v);
            break;
        case T::COL_ToolTip:
            row.toolTip = text(v);
            break;
        case T::COL_RangeFrom:
            row.rangeFrom = text(v);
            break;
        case T::COL_RangeTo:
            row.rangeTo = text(v);
            break;
        case T::COL_Steps:
            row.steps = text(v);
            break;
        case T::COL_Length:
            row.length = integer(v);
            break;
        case T::COL_Precision:
            row.precision = integer(v);
            break;
        case T::COL_SortOrder:
            row.sortOrder = integer(v);
            break;
        case T::COL_Transport:
            row.transport = boolean(v);
            break;
        case T::COL_Virtual:
            row.isVirtual = boolean(v);
            break;
        case T::COL_Visible:
            row.visible = boolean(v);
            break;
        case T::COL_ReadOnly:
            row.readOnly = boolean(v);
            break;
        case T::COL_Mandatory:
            row.mandatory = boolean(v);
            break;
        case T::COL_DataType:
            row.dataType = DataConverter::stringToDataType(v);
            break;
        }
    });
    if (!read || row.profileFk.isEmpty() || row.columnId.isEmpty())
        return false;
    // A column of unknown type is dropped; the file still reads.
    if (row.dataType != Tavrin::Shared::InputField::DataType::Unknown)
        columns[row.columnId].append(row);
    return true;
}

bool CatalogXMLParser::readListClass()
{
    CatalogParserListClass row;
    const bool read = readRow(T::stringToListClassToken, [&row](int column, const QStringRef &v) {
        switch (column) {
        case T::LC_PK:
            row.pk = text(v);
            break;
        case T::LC_Class_ID:
            row.classId = unscrambleCatalogText(v);
            break;
        case T::LC_Profile_FK:
            row.profileFk = text(v);
            break;
        case T::LC_Caption:
            row.caption = unscrambleCatalogText(v);
            break;
        case T::LC_TypeFlags:
            row.typeFlags = integer(v);
            break;
        }
    });
    if (!read || row.classId.isEmpty() || row.profileFk.isEmpty())
        return false;
    listClasses.append(row);
    return true;
}

bool CatalogXMLParser::readListItem()
{
    CatalogParserListItem row;
    const bool read = readRow(T::stringToListItemToken, [&row](int column, const QStringRef &v) {
        switch (column) {
        case T::LIST_Item:
            row.item = text(v);
            break;
        case T::LIST_Internal:
            row.internal = text(v);
            break;
        case T::LIST_Param_ID:
            row.paramId = text(v);
            break;
        case T::LIST_Class_FK:
            row.classFk = text(v);
            break;
        case T::LIST_SortOrder:
            row.sortOrder = integer(v);
            break;
        case T::LIST_Caption:
            row.caption = unscrambleCatalogText(v);
            break;
        }
    });
    if (!read || row.classFk.isEmpty())
        return false;
    listItems[row.classFk].append(row);
    return true;
}

bool CatalogXMLParser::readParameter()
{
    CatalogParserParameter row;
    const bool read = readRow(T::stringToParameterToken, [&row](int column, const QStringRef &v) {
        switch (column) {
        case T::PARAM_PK:
            row.pk = text(v);
            break;
        case T::PARAM_ID:
            row.id = text(v);
            break;
        case T::PARAM_Placeholder:
            row.placeholder = text(v);
            break;
        case T::PARAM_Caption:
            row.caption = unscrambleCatalogText(v);
            break;
        case T::PARAM_Prefix:
            row.prefix = unscrambleCatalogText(v);
            break;
        case T::PARAM_Suffix:
            row.suffix = unscrambleCatalogText(v);
            break;
        case T::PARAM_Unit:
            row.unit = text(v);
            break;
        case T::PARAM_SortOrder:
            row.sortOrder = integer(v);
            break;
        case T::PARAM_DataType:
            row.dataType = qint32(DataConverter::stringToDataType(v));
            break;
        case T::PARAM_TypeFlags:
            row.typeFlags = longInteger(v);
            break;
        }
    });
    if (!read || row.pk.isEmpty())
        return false;
    parameters.insert(row.pk, row);
    return true;
}

bool CatalogXMLParser::readParameterExtension()
{
    CatalogParserParamExtended row;
    QString key;
    const bool read = readRow(T::stringToParameterExtensionToken,
                              [&row, &key](int column, const QStringRef &v) {
                                  switch (column) {
                                  case T::PX_PK:
                                      key = text(v);
                                      break;
                                  case T::PX_BaseCode_FK:
                                      row.baseCodeFk = text(v);
                                      break;
                                  case T::PX_CharExt_FK:
                                      row.charExtFk = text(v);
                                      break;
                                  case T::PX_Param_FK:
                                      row.paramFk = text(v);
                                      break;
                                  case T::PX_Default:
                                      row.defaultValue = text(v);
                                      break;
                                  case T::PX_InputFmt:
                                      row.inputFormat = text(v);
                                      break;
                                  case T::PX_DisplayFmt:
                                      row.displayFormat = text(v);
                                      break;
                                  case T::PX_Column_ID:
                                      row.columnId = v.trimmed().toString();
                                      break;
                                  case T::PX_ListClass_ID:
                                      row.listClassId = text(v);
                                      break;
                                  case T::PX_RangeFrom:
                                      row.rangeFrom = text(v);
                                      break;
                                  case T::PX_RangeTo:
                                      row.rangeTo = text(v);
                                      break;
                                  case T::PX_Steps:
                                      row.steps = text(v);
                                      break;
                                  case T::PX_Length:
                                      row.length = integer(v);
                                      break;
                                  case T::PX_Precision:
                                      row.precision = integer(v);
                                      break;
                                  case T::PX_ClockType:
                                      row.clockType = integer(v);
                                      break;
                                  case T::PX_Mandatory:
                                      row.mandatory = boolean(v);
                                      break;
                                  }
                              });
    if (!read || key.isEmpty())
        return false;
    parameterExtensions.insert(key, row);
    return true;
}

bool CatalogXMLParser::readCodeClass(ItemTable &items)
{
    const QSharedPointer<CatalogItem> item(new CatalogItem);
    const bool read = readRow(T::stringToCodeClassToken, [&item](int column, const QStringRef &v) {
        switch (column) {
        case T::CLASS_PK:
            item->setId(text(v));
            break;
        case T::CLASS_Item:
            item->setCaption(unscrambleCatalogText(v));
            break;
        case T::CLASS_Remarks:
            item->setRemarks(text(v));
            break;
        case T::CLASS_SortOrder:
            item->setSortOrder(integer(v));
            break;
        case T::CLASS_IsVirtual:
            item->setIsVirtual(boolean(v));
            break;
        }
    });
    if (!read || item->id().isEmpty())
        return false;
    items.insert(item->id(), item);
    return true;
}

bool CatalogXMLParser::readBaseCode(ItemTable &items)
{
    const QSharedPointer<CatalogItem> item(new CatalogItem);
    const bool read = readRow(T::stringToBaseCodeToken, [&item](int column, const QStringRef &v) {
        switch (column) {
        case T::BC_PK:
            item->setId(text(v));
            break;
        case T::BC_Class_FK:
            item->setParentId(text(v));
            break;
        case T::BC_Item:
            item->setCaption(unscrambleCatalogText(v));
            break;
        case T::BC_Code:
            item->setCode(unscrambleCatalogText(v));
            break;
        case T::BC_Remarks:
            item->setRemarks(text(v));
            break;
        case T::BC_ObsText:
            item->setObservationText(unscrambleCatalogText(v));
            break;
        case T::BC_CloseCode:
            item->setCloseCode(text(v));
            break;
        case T::BC_SortOrder:
            item->setSortOrder(integer(v));
            break;
        case T::BC_TypeFlags:
            item->setTypeFlags(CatalogItem::TypeFlagSet(QFlag(integer(v))));
            break;
        case T::BC_Construction:
            item->setConstructionType(integer(v));
            break;
        case T::BC_AutoPicture:
            item->setAutoPicture(boolean(v));
            break;
        case T::BC_IsVirtual:
            item->setIsVirtual(boolean(v));
            break;
        }
    });
    if (!read || item->id().isEmpty())
        return false;
    items.insert(item->id(), item);
    return true;
}

bool CatalogXMLParser::readCharacterExtension(ItemTable &items)
{
    const QSharedPointer<CatalogItem> item(new CatalogItem);
    const bool read =
            readRow(T::stringToCharacterExtensionToken, [&item](int column, const QStringRef &v) {
                switch (column) {
                case T::CE_PK:
                    item->setId(text(v));
                    break;
                case T::CE_CharExt_REF:
                    item->setParentId(text(v));
                    break;
                case T::CE_BaseCode_FK:
                    // The characterisation it refines wins over its base code.
                    if (item->parentId().isEmpty())
                        item->setParentId(text(v));
                    break;
                case T::CE_Item:
                    item->setCaption(unscrambleCatalogText(v));
                    break;
                case T::CE_Code:
                    item->setCode(unscrambleCatalogText(v));
                    break;
                case T::CE_Remarks:
                    item->setRemarks(text(v));
                    break;
                case T::CE_ObsText:
                    item->setObservationText(unscrambleCatalogText(v));
                    break;
                case T::CE_CloseCode:
                    item->setCloseCode(text(v));
                    break;
                case T::CE_Follower:
                    item->setFollowers(text(v));
                    break;
                case T::CE_SortOrder:
                    item->setSortOrder(integer(v));
                    break;
                case T::CE_TypeFlags:
                    item->setTypeFlags(CatalogItem::TypeFlagSet(QFlag(integer(v))));
                    break;
                case T::CE_Construction:
                    item->setConstructionType(integer(v));
                    break;
                case T::CE_AutoPicture:
                    item->setAutoPicture(boolean(v));
                    break;
                }
            });
    if (!read || item->id().isEmpty())
        return false;
    items.insert(item->id(), item);
    return true;
}

} // namespace Tavrin::Catalogs
