#include "libprojectdb/schema/cmetavertabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CMetaVerTableDescriptor::CMetaVerTableDescriptor()
    : CAbstractTableDescriptor(DBTableTypeMetaVer) { }

QString CMetaVerTableDescriptor::tableName() const
{
    return QStringLiteral("METAVER");
}

QString CMetaVerTableDescriptor::tableDirKey() const
{
    return QStringLiteral("AA9FC392-D580-4DA9-8319-0FA0AC1538B8");
}

QString CMetaVerTableDescriptor::primaryKeyField() const
{
    return METAVER_PK_COLUMN;
}

QString CMetaVerTableDescriptor::timeStampField() const
{
    return METAVER_TIMESTAMP_COLUMN;
}

QString CMetaVerTableDescriptor::typeField() const
{
    return METAVER_TYPE_COLUMN;
}

QStringList CMetaVerTableDescriptor::columnNames() const
{
    return GetTableColumnList_METAVER();
}

} // namespace Tavrin::Database
