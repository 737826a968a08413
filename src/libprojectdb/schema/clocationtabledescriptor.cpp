#include "libprojectdb/schema/clocationtabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CLocationTableDescriptor::CLocationTableDescriptor() : CAbstractTableDescriptor(DBTableTypeLocation)
{ }

QString CLocationTableDescriptor::tableName() const
{
    return QStringLiteral("LOCATION");
}

QString CLocationTableDescriptor::tableDirKey() const
{
    return QStringLiteral("0DDC09CD-1012-472C-ABA9-BDF444B04914");
}

QString CLocationTableDescriptor::primaryKeyField() const
{
    return LOCATION_PK_COLUMN;
}

QString CLocationTableDescriptor::sortOrderField() const
{
    return LOCATION_SORTORDER_COLUMN;
}

QString CLocationTableDescriptor::timeStampField() const
{
    return LOCATION_TIMESTAMP_COLUMN;
}

QString CLocationTableDescriptor::typeField() const
{
    return LOCATION_TYPE_COLUMN;
}

QString CLocationTableDescriptor::keyField() const
{
    return LOCATION_KEY_COLUMN;
}

QStringList CLocationTableDescriptor::columnNames() const
{
    return GetTableColumnList_LOCATION();
}

} // namespace Tavrin::Database
