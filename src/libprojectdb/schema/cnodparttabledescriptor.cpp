/*
 * Describes the NODPART table to the registry in ctabledescriptors.cpp, with NODE as its parent
 * and its column names taken from tablecolumns.h.
 */
#include "libprojectdb/schema/cnodparttabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodPartTableDescriptor::CNodPartTableDescriptor()
    : CAbstractTableDescriptor(DBTableTypeNodPart) { }

DBTableType CNodPartTableDescriptor::parentTableType() const
{
    // NODPART shares this parent with NODINSP and NODENTRY in the relation list, where the three
    // links are marked RelationCascadeDelete.
    return DBTableTypeNode;
}

QString CNodPartTableDescriptor::parentKeyField() const
{
    return NODPART_NODE_FK_COLUMN;
}

QString CNodPartTableDescriptor::tableName() const
{
    return QStringLiteral("NODPART");
}

QString CNodPartTableDescriptor::tableDirKey() const
{
    // Serves as a lookup key in tableTypeFromTableDirKey(), which returns the first descriptor
    // that matches, so the value must differ from the key of every other table.
    return QStringLiteral("6636CAED-99C2-4E4B-9234-CB59F19B0F9B");
}

QString CNodPartTableDescriptor::primaryKeyField() const
{
    return NODPART_PK_COLUMN;
}

QString CNodPartTableDescriptor::sortOrderField() const
{
    return NODPART_SORTORDER_COLUMN;
}

QString CNodPartTableDescriptor::timeStampField() const
{
    return NODPART_TIMESTAMP_COLUMN;
}

QString CNodPartTableDescriptor::typeField() const
{
    return NODPART_TYPE_COLUMN;
}

QString CNodPartTableDescriptor::keyField() const
{
    return NODPART_KEY_COLUMN;
}

QString CNodPartTableDescriptor::deletedField() const
{
    return NODPART_DELETED_COLUMN;
}

QStringList CNodPartTableDescriptor::columnNames() const
{
    return GetTableColumnList_NODPART();
}

} // namespace Tavrin::Database
