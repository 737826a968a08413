/*
 * Describes the NODE table to the registry in ctabledescriptors.cpp: the methods return fixed
 * answers, with the column names taken from the constants in tablecolumns.h.
 */
#include "libprojectdb/schema/cnodetabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

// The type given to the base class decides which registry slot install() fills, so DBTableTypeNode
// must belong to this descriptor alone.
CNodeTableDescriptor::CNodeTableDescriptor() : CAbstractTableDescriptor(DBTableTypeNode) { }

DBTableType CNodeTableDescriptor::parentTableType() const
{
    // The relation list in tableRelations() also records the link from NODE to PROJECT, so a new
    // parent has to be entered in both places.
    return DBTableTypeProject;
}

QString CNodeTableDescriptor::parentKeyField() const
{
    return NODE_PROJECT_FK_COLUMN;
}

QString CNodeTableDescriptor::tableName() const
{
    return QStringLiteral("NODE");
}

QString CNodeTableDescriptor::tableDirKey() const
{
    return QStringLiteral("DCD22357-6358-4024-96B0-2CED3ED790DB");
}

QString CNodeTableDescriptor::primaryKeyField() const
{
    return NODE_PK_COLUMN;
}

QString CNodeTableDescriptor::sortOrderField() const
{
    return NODE_SORTORDER_COLUMN;
}

QString CNodeTableDescriptor::timeStampField() const
{
    return NODE_TIMESTAMP_COLUMN;
}

QString CNodeTableDescriptor::typeField() const
{
    return NODE_TYPE_COLUMN;
}

QString CNodeTableDescriptor::keyField() const
{
    return NODE_KEY_COLUMN;
}

QString CNodeTableDescriptor::deletedField() const
{
    return NODE_DELETED_COLUMN;
}

QStringList CNodeTableDescriptor::columnNames() const
{
    return GetTableColumnList_NODE();
}

} // namespace Tavrin::Database
