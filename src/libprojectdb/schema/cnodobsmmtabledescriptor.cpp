/*
 * Describes the NODOBSMM table, a child of NODOBS, to the registry in ctabledescriptors.cpp;
 * beyond the usual names it also reports which column refers to an external file.
 */
#include "libprojectdb/schema/cnodobsmmtabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodObsMmTableDescriptor::CNodObsMmTableDescriptor() : CAbstractTableDescriptor(DBTableTypeNodObsMm)
{ }

DBTableType CNodObsMmTableDescriptor::parentTableType() const
{
    return DBTableTypeNodObs;
}

QString CNodObsMmTableDescriptor::parentKeyField() const
{
    return NODOBSMM_OBSERVATION_FK_COLUMN;
}

QString CNodObsMmTableDescriptor::tableName() const
{
    return QStringLiteral("NODOBSMM");
}

QString CNodObsMmTableDescriptor::tableDirKey() const
{
    return QStringLiteral("5E5A2604-6637-4D38-8F1C-C1B16BF31A53");
}

QString CNodObsMmTableDescriptor::primaryKeyField() const
{
    return NODOBSMM_PK_COLUMN;
}

QString CNodObsMmTableDescriptor::sortOrderField() const
{
    return NODOBSMM_SORTORDER_COLUMN;
}

QString CNodObsMmTableDescriptor::timeStampField() const
{
    return NODOBSMM_TIMESTAMP_COLUMN;
}

QString CNodObsMmTableDescriptor::typeField() const
{
    return NODOBSMM_TYPE_COLUMN;
}

QString CNodObsMmTableDescriptor::keyField() const
{
    return NODOBSMM_KEY_COLUMN;
}

QString CNodObsMmTableDescriptor::deletedField() const
{
    return NODOBSMM_DELETED_COLUMN;
}

QStringList CNodObsMmTableDescriptor::columnNames() const
{
    return GetTableColumnList_NODOBSMM();
}

// The array ends with nullptr, so a reader walks it until the null entry and needs no count; here
// that is one field and then the end. Array and string live until the program exits, so the caller
// must not free them.
const QString *const *CNodObsMmTableDescriptor::externalFileFields() const
{
    // Has to be static like the array, which stores its address: a plain local would be gone once
    // the method returns.
    static const QString fileName = NODOBSMM_FILENAME_COLUMN;
    static const QString *const fields[] = {&fileName, nullptr};
    return fields;
}

} // namespace Tavrin::Database
