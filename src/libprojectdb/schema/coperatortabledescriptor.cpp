/*
 * Describes the OPERATOR table to the registry in ctabledescriptors.cpp; it has no parent of its
 * own and is a target for references from other tables.
 */
#include "libprojectdb/schema/coperatortabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

COperatorTableDescriptor::COperatorTableDescriptor() : CAbstractTableDescriptor(DBTableTypeOperator)
{ }

QString COperatorTableDescriptor::tableName() const
{
    // The relation list repeats this name as a literal in the rows for JOB, SECINSP and NODINSP,
    // so renaming the table means editing those rows too.
    return QStringLiteral("OPERATOR");
}

QString COperatorTableDescriptor::tableDirKey() const
{
    return QStringLiteral("F6E5EA71-B73C-4B04-9617-17D625A556E0");
}

QString COperatorTableDescriptor::primaryKeyField() const
{
    return OPERATOR_PK_COLUMN;
}

QString COperatorTableDescriptor::sortOrderField() const
{
    return OPERATOR_SORTORDER_COLUMN;
}

QString COperatorTableDescriptor::timeStampField() const
{
    return OPERATOR_TIMESTAMP_COLUMN;
}

QString COperatorTableDescriptor::typeField() const
{
    return OPERATOR_TYPE_COLUMN;
}

QString COperatorTableDescriptor::keyField() const
{
    return OPERATOR_KEY_COLUMN;
}

QStringList COperatorTableDescriptor::columnNames() const
{
    return GetTableColumnList_OPERATOR();
}

} // namespace Tavrin::Database
