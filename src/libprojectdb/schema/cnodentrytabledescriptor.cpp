#include "libprojectdb/schema/cnodentrytabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodEntryTableDescriptor::CNodEntryTableDescriptor() : CAbstractTableDescriptor(DBTableTypeNodEntry)
{ }

DBTableType CNodEntryTableDescriptor::parentTableType() const
{
    return DBTableTypeNode;
}

QString CNodEntryTableDescriptor::parentKeyField() const
{
    return NODENTRY_NODE_FK_COLUMN;
}

QString CNodEntryTableDescriptor::tableName() const
{
    return QStringLiteral("NODENTRY");
}

QString CNodEntryTableDescriptor::tableDirKey() const
{
    return QStringLiteral("5D18FC0B-7B86-43AB-9384-D6D1C794EB4E");
}

QString CNodEntryTableDescriptor::primaryKeyField() const
{
    return NODENTRY_PK_COLUMN;
}

QString CNodEntryTableDescriptor::sortOrderField() const
{
    return NODENTRY_SORTORDER_COLUMN;
}

QString CNodEntryTableDescriptor::timeStampField() const
{
    return NODENTRY_TIMESTAMP_COLUMN;
}

QString CNodEntryTableDescriptor::typeField() const
{
    return NODENTRY_TYPE_COLUMN;
}

QString CNodEntryTableDescriptor::keyField() const
{
    return NODENTRY_KEY_COLUMN;
}

QString CNodEntryTableDescriptor::deletedField() const
{
    return NODENTRY_DELETED_COLUMN;
}

QStringList CNodEntryTableDescriptor::columnNames() const
{
    return GetTableColumnList_NODENTRY();
}

} // namespace Tavrin::Database
