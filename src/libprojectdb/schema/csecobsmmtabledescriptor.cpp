/*
 * Describes the SECOBSMM table, a child of SECOBS, to the registry in ctabledescriptors.cpp, and
 * like NODOBSMM names the column that refers to an external file.
 */
#include "libprojectdb/schema/csecobsmmtabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CSecObsMmTableDescriptor::CSecObsMmTableDescriptor() : CAbstractTableDescriptor(DBTableTypeSecObsMm)
{ }

DBTableType CSecObsMmTableDescriptor::parentTableType() const
{
    return DBTableTypeSecObs;
}

QString CSecObsMmTableDescriptor::parentKeyField() const
{
    return SECOBSMM_OBSERVATION_FK_COLUMN;
}

QString CSecObsMmTableDescriptor::tableName() const
{
    return QStringLiteral("SECOBSMM");
}

QString CSecObsMmTableDescriptor::tableDirKey() const
{
    return QStringLiteral("254C3C87-6061-47BF-B8EF-D6BF9446998B");
}

QString CSecObsMmTableDescriptor::primaryKeyField() const
{
    return SECOBSMM_PK_COLUMN;
}

QString CSecObsMmTableDescriptor::sortOrderField() const
{
    return SECOBSMM_SORTORDER_COLUMN;
}

QString CSecObsMmTableDescriptor::timeStampField() const
{
    return SECOBSMM_TIMESTAMP_COLUMN;
}

QString CSecObsMmTableDescriptor::typeField() const
{
    return SECOBSMM_TYPE_COLUMN;
}

QString CSecObsMmTableDescriptor::keyField() const
{
    return SECOBSMM_KEY_COLUMN;
}

QString CSecObsMmTableDescriptor::deletedField() const
{
    return SECOBSMM_DELETED_COLUMN;
}

QStringList CSecObsMmTableDescriptor::columnNames() const
{
    return GetTableColumnList_SECOBSMM();
}

// A further file column needs its own static string and an entry before the nullptr; anything
// placed after the null entry is never reached by a reader that stops there.
const QString *const *CSecObsMmTableDescriptor::externalFileFields() const
{
    // Built on the first call and kept from then on, so each call returns the same pointers and
    // the address stored in the array stays valid.
    static const QString fileName = SECOBSMM_FILENAME_COLUMN;
    static const QString *const fields[] = {&fileName, nullptr};
    return fields;
}

} // namespace Tavrin::Database
