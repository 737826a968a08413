/*
 * Describes the PROJECT table, the top of the parent chains of NODE and SECTION, to the registry
 * in ctabledescriptors.cpp.
 */
#include "libprojectdb/schema/cprojecttabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CProjectTableDescriptor::CProjectTableDescriptor()
    : CAbstractTableDescriptor(DBTableTypeProject) { }

QString CProjectTableDescriptor::tableName() const
{
    // Lookups by name compare this text exactly, so "project" in lower case finds nothing. No
    // parent is given here because PROJECT is where the climb ends.
    return QStringLiteral("PROJECT");
}

QString CProjectTableDescriptor::tableDirKey() const
{
    return QStringLiteral("05C88654-22B8-49E1-A63A-6E52C5F2833E");
}

QString CProjectTableDescriptor::primaryKeyField() const
{
    return PROJECT_PK_COLUMN;
}

QString CProjectTableDescriptor::timeStampField() const
{
    return PROJECT_TIMESTAMP_COLUMN;
}

QString CProjectTableDescriptor::typeField() const
{
    return PROJECT_TYPE_COLUMN;
}

QString CProjectTableDescriptor::keyField() const
{
    return PROJECT_KEY_COLUMN;
}

QStringList CProjectTableDescriptor::columnNames() const
{
    return GetTableColumnList_PROJECT();
}

} // namespace Tavrin::Database
