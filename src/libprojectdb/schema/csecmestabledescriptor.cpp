/*
 * Describes the SECMES table to the registry in ctabledescriptors.cpp, with SECINSP as its parent
 * and SECMP as its child.
 */
#include "libprojectdb/schema/csecmestabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CSecMesTableDescriptor::CSecMesTableDescriptor() : CAbstractTableDescriptor(DBTableTypeSecMes) { }

DBTableType CSecMesTableDescriptor::parentTableType() const
{
    // The relation list links these two tables both ways: SECMES belongs to SECINSP, and SECINSP
    // refers back through INS_Measurement_REF. Code that follows all relations can therefore run
    // in a circle, while following parents cannot.
    return DBTableTypeSecInsp;
}

QString CSecMesTableDescriptor::parentKeyField() const
{
    return SECMES_INSPECTION_FK_COLUMN;
}

QString CSecMesTableDescriptor::tableName() const
{
    return QStringLiteral("SECMES");
}

QString CSecMesTableDescriptor::tableDirKey() const
{
    return QStringLiteral("1B4699E6-B98E-4089-9BDE-219616C9942D");
}

QString CSecMesTableDescriptor::primaryKeyField() const
{
    return SECMES_PK_COLUMN;
}

QString CSecMesTableDescriptor::sortOrderField() const
{
    return SECMES_SORTORDER_COLUMN;
}

QString CSecMesTableDescriptor::timeStampField() const
{
    return SECMES_TIMESTAMP_COLUMN;
}

QString CSecMesTableDescriptor::typeField() const
{
    return SECMES_TYPE_COLUMN;
}

QString CSecMesTableDescriptor::deletedField() const
{
    return SECMES_DELETED_COLUMN;
}

QStringList CSecMesTableDescriptor::columnNames() const
{
    return GetTableColumnList_SECMES();
}

} // namespace Tavrin::Database
