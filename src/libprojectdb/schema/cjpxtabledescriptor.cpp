#include "libprojectdb/schema/cjpxtabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CJPXTableDescriptor::CJPXTableDescriptor() : CAbstractTableDescriptor(DBTableTypeJobPx) { }

DBTableType CJPXTableDescriptor::parentTableType() const
{
    return DBTableTypeJob;
}

QString CJPXTableDescriptor::parentKeyField() const
{
    return JOBPX_JOB_FK_COLUMN;
}

QString CJPXTableDescriptor::tableName() const
{
    return QStringLiteral("JOBPX");
}

QString CJPXTableDescriptor::tableDirKey() const
{
    return QStringLiteral("1F7F1B75-C749-4F0C-A792-0361413EE643");
}

QString CJPXTableDescriptor::primaryKeyField() const
{
    return JOBPX_PK_COLUMN;
}

QString CJPXTableDescriptor::timeStampField() const
{
    return JOBPX_TIMESTAMP_COLUMN;
}

QString CJPXTableDescriptor::typeField() const
{
    return JOBPX_TYPE_COLUMN;
}

QStringList CJPXTableDescriptor::columnNames() const
{
    return GetTableColumnList_JOBPX();
}

} // namespace Tavrin::Database
