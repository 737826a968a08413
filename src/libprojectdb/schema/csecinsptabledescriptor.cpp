/*
 * Describes the SECINSP table to the registry in ctabledescriptors.cpp, placing it below SECTION
 * and above SECMES and SECOBS.
 */
#include "libprojectdb/schema/csecinsptabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CSecInspTableDescriptor::CSecInspTableDescriptor()
    : CAbstractTableDescriptor(DBTableTypeSecInsp) { }

DBTableType CSecInspTableDescriptor::parentTableType() const
{
    return DBTableTypeSection;
}

QString CSecInspTableDescriptor::parentKeyField() const
{
    // SECINSP has many foreign keys in the relation list, among them links to JOB, NODE, EQUIPMENT
    // and OPERATOR. Only the one to SECTION defines the parent, so this must stay the column that
    // matches parentTableType().
    return SECINSP_SECTION_FK_COLUMN;
}

QString CSecInspTableDescriptor::tableName() const
{
    return QStringLiteral("SECINSP");
}

QString CSecInspTableDescriptor::tableDirKey() const
{
    return QStringLiteral("9A02C9D3-D23D-4335-B0C9-745115B73D09");
}

QString CSecInspTableDescriptor::primaryKeyField() const
{
    return SECINSP_PK_COLUMN;
}

QString CSecInspTableDescriptor::sortOrderField() const
{
    return SECINSP_SORTORDER_COLUMN;
}

QString CSecInspTableDescriptor::timeStampField() const
{
    return SECINSP_TIMESTAMP_COLUMN;
}

QString CSecInspTableDescriptor::typeField() const
{
    return SECINSP_TYPE_COLUMN;
}

QString CSecInspTableDescriptor::keyField() const
{
    return SECINSP_KEY_COLUMN;
}

QString CSecInspTableDescriptor::deletedField() const
{
    return SECINSP_DELETED_COLUMN;
}

QStringList CSecInspTableDescriptor::columnNames() const
{
    return GetTableColumnList_SECINSP();
}

} // namespace Tavrin::Database
