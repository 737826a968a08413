/*
 * Describes the SECOBS table, the level between SECINSP and SECOBSMM, to the registry in
 * ctabledescriptors.cpp.
 */
#include "libprojectdb/schema/csecobstabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CSecObsTableDescriptor::CSecObsTableDescriptor() : CAbstractTableDescriptor(DBTableTypeSecObs) { }

DBTableType CSecObsTableDescriptor::parentTableType() const
{
    return DBTableTypeSecInsp;
}

QString CSecObsTableDescriptor::parentKeyField() const
{
    // SECOBS also points to SECTION and NODE in the relation list, but those links are not its
    // place in the tree: the parent is the SECINSP row, so this column goes with that type.
    return SECOBS_INSPECTION_FK_COLUMN;
}

QString CSecObsTableDescriptor::tableName() const
{
    return QStringLiteral("SECOBS");
}

QString CSecObsTableDescriptor::tableDirKey() const
{
    return QStringLiteral("ECC78DFF-9638-49F1-8793-6E3C9308082B");
}

QString CSecObsTableDescriptor::primaryKeyField() const
{
    return SECOBS_PK_COLUMN;
}

QString CSecObsTableDescriptor::sortOrderField() const
{
    return SECOBS_SORTORDER_COLUMN;
}

QString CSecObsTableDescriptor::timeStampField() const
{
    return SECOBS_TIMESTAMP_COLUMN;
}

QString CSecObsTableDescriptor::deletedField() const
{
    return SECOBS_DELETED_COLUMN;
}

QStringList CSecObsTableDescriptor::columnNames() const
{
    return GetTableColumnList_SECOBS();
}

} // namespace Tavrin::Database
