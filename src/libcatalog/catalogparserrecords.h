#pragma once

#include "libcatalog/cataloglistitem.h"
#include "libsharedbase/validators/inputfield.h"

#include <QList>
#include <QString>

// The rows of a catalog file that are not tree nodes, as the catalog reader hands them to the
// loader: plain copyable values, one type per row kind, fields in file-format order.
namespace Tavrin::Catalogs {

struct CatalogParserProfile
{
    QString pk;
    QString format;
    QString exportType;
    QString description;
    qint32 sortOrder = 0;
};

struct CatalogParserProfileExtended
{
    QString pk;
    QString profileFk;
    bool isStart = false;
    bool isTavrin = false;
};

struct CatalogParserColumn
{
    QString profileFk;
    QString listClassRef;
    QString columnId;
    QString exportId;
    QString caption;
    QString defaultValue;
    QString inputFormat;
    QString displayFormat;
    QString unit;
    QString toolTip;
    QString rangeFrom;
    QString rangeTo;
    QString steps;
    qint32 length = 0;
    qint32 precision = 0;
    qint32 sortOrder = 0;
    bool transport = false;
    bool isVirtual = false;
    bool visible = false;
    bool readOnly = false;
    bool mandatory = false;
    Tavrin::Shared::InputField::DataType dataType = Tavrin::Shared::InputField::DataType::Unknown;
};

struct CatalogParserListClass
{
    QString pk;
    QString classId;
    QString profileFk;
    QString caption;
    qint32 typeFlags = 0;
    QList<CatalogListItem> items;
};

struct CatalogParserListItem
{
    QString item;
    QString internal;
    QString paramId;
    QString classFk;
    qint32 sortOrder = 0;
    QString caption;
};

struct CatalogParserParameter
{
    QString pk;
    QString id;
    QString placeholder;
    QString caption;
    QString prefix;
    QString suffix;
    QString unit;
    qint32 sortOrder = 0;
    qint32 dataType = 0;
    qint64 typeFlags = 0;
};

struct CatalogParserParamExtended
{
    QString baseCodeFk;
    QString charExtFk;
    QString paramFk;
    QString defaultValue;
    QString inputFormat;
    QString displayFormat;
    QString columnId;
    QString listClassId;
    QString rangeFrom;
    QString rangeTo;
    QString steps;
    qint32 length = 0;
    qint32 precision = 0;
    qint32 clockType = 0;
    bool mandatory = false;
};

} // namespace Tavrin::Catalogs
