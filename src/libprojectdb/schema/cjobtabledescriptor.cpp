#include "libprojectdb/schema/cjobtabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CJobTableDescriptor::CJobTableDescriptor() : CAbstractTableDescriptor(DBTableTypeJob) { }

QString CJobTableDescriptor::tableName() const
{
    return QStringLiteral("JOB");
}

QString CJobTableDescriptor::tableDirKey() const
{
    return QStringLiteral("5CB09269-319C-4FD9-B225-B8749F0541E2");
}

QString CJobTableDescriptor::primaryKeyField() const
{
    return JOB_PK_COLUMN;
}

QString CJobTableDescriptor::sortOrderField() const
{
    return JOB_SORTORDER_COLUMN;
}

QString CJobTableDescriptor::timeStampField() const
{
    return JOB_TIMESTAMP_COLUMN;
}

QString CJobTableDescriptor::typeField() const
{
    return JOB_TYPE_COLUMN;
}

QString CJobTableDescriptor::keyField() const
{
    return JOB_KEY_COLUMN;
}

QString CJobTableDescriptor::deletedField() const
{
    return JOB_DELETED_COLUMN;
}

QStringList CJobTableDescriptor::columnNames() const
{
    return GetTableColumnList_JOB();
}

} // namespace Tavrin::Database
