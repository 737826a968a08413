/*
 * Describes the NODINSP table to the registry in ctabledescriptors.cpp, placing it below NODE and
 * naming its columns through the constants in tablecolumns.h.
 */
#include "libprojectdb/schema/cnodinsptabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodInspTableDescriptor::CNodInspTableDescriptor()
    : CAbstractTableDescriptor(DBTableTypeNodInsp) { }

DBTableType CNodInspTableDescriptor::parentTableType() const
{
    return DBTableTypeNode;
}

QString CNodInspTableDescriptor::parentKeyField() const
{
    // Must name a column of NODINSP itself, the one that holds the key of the NODE row, and not a
    // column of NODE.
    return NODINSP_NODE_FK_COLUMN;
}

QString CNodInspTableDescriptor::tableName() const
{
    return QStringLiteral("NODINSP");
}

QString CNodInspTableDescriptor::tableDirKey() const
{
    // tableTypeFromTableDirKey() compares case-sensitively, so this key is found only when its
    // letters are passed in lower case, as written here.
    return QStringLiteral("484d74ef-8253-441b-986d-482d227dc080");
}

QString CNodInspTableDescriptor::primaryKeyField() const
{
    return NODINSP_PK_COLUMN;
}

QString CNodInspTableDescriptor::sortOrderField() const
{
    return NODINSP_SORTORDER_COLUMN;
}

QString CNodInspTableDescriptor::timeStampField() const
{
    return NODINSP_TIMESTAMP_COLUMN;
}

QString CNodInspTableDescriptor::typeField() const
{
    return NODINSP_TYPE_COLUMN;
}

QString CNodInspTableDescriptor::keyField() const
{
    return NODINSP_KEY_COLUMN;
}

QString CNodInspTableDescriptor::deletedField() const
{
    return NODINSP_DELETED_COLUMN;
}

QStringList CNodInspTableDescriptor::columnNames() const
{
    return GetTableColumnList_NODINSP();
}

} // namespace Tavrin::Database
