/*
 * Describes the NODOBS table, the level between NODINSP and NODOBSMM, to the registry in
 * ctabledescriptors.cpp through fixed names and column constants.
 */
#include "libprojectdb/schema/cnodobstabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodObsTableDescriptor::CNodObsTableDescriptor() : CAbstractTableDescriptor(DBTableTypeNodObs) { }

DBTableType CNodObsTableDescriptor::parentTableType() const
{
    return DBTableTypeNodInsp;
}

QString CNodObsTableDescriptor::parentKeyField() const
{
    // In the relation list both NODOBS and SECOBS point to their parents through a column called
    // OBS_Inspection_FK, so the column name alone does not tell which parent is meant; the table
    // type is needed too.
    return NODOBS_INSPECTION_FK_COLUMN;
}

QString CNodObsTableDescriptor::tableName() const
{
    return QStringLiteral("NODOBS");
}

QString CNodObsTableDescriptor::tableDirKey() const
{
    return QStringLiteral("A1C3E5F7-2B4D-4E6F-8A0B-1C2D3E4F5A6B");
}

QString CNodObsTableDescriptor::primaryKeyField() const
{
    return NODOBS_PK_COLUMN;
}

QString CNodObsTableDescriptor::sortOrderField() const
{
    return NODOBS_SORTORDER_COLUMN;
}

QString CNodObsTableDescriptor::timeStampField() const
{
    return NODOBS_TIMESTAMP_COLUMN;
}

QString CNodObsTableDescriptor::deletedField() const
{
    return NODOBS_DELETED_COLUMN;
}

QStringList CNodObsTableDescriptor::columnNames() const
{
    return GetTableColumnList_NODOBS();
}

} // namespace Tavrin::Database
