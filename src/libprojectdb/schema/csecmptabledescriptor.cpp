/*
 * Describes the SECMP table to the registry in ctabledescriptors.cpp; it is the lowest level of
 * the chain SECTION, SECINSP, SECMES, SECMP.
 */
#include "libprojectdb/schema/csecmptabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CSecMPTableDescriptor::CSecMPTableDescriptor() : CAbstractTableDescriptor(DBTableTypeSecMP) { }

DBTableType CSecMPTableDescriptor::parentTableType() const
{
    return DBTableTypeSecMes;
}

QString CSecMPTableDescriptor::parentKeyField() const
{
    // Holds the key of the SECMES row, one level up and not of the SECINSP row above that;
    // reaching SECINSP takes a second step through the descriptor of SECMES.
    return SECMP_MEASUREMENT_FK_COLUMN;
}

QString CSecMPTableDescriptor::tableName() const
{
    return QStringLiteral("SECMP");
}

QString CSecMPTableDescriptor::tableDirKey() const
{
    return QStringLiteral("E69496B7-D1AE-40AA-B2D6-E0B3549C60E4");
}

QString CSecMPTableDescriptor::primaryKeyField() const
{
    return SECMP_PK_COLUMN;
}

QString CSecMPTableDescriptor::sortOrderField() const
{
    return SECMP_SORTORDER_COLUMN;
}

QString CSecMPTableDescriptor::timeStampField() const
{
    return SECMP_TIMESTAMP_COLUMN;
}

QString CSecMPTableDescriptor::keyField() const
{
    return SECMP_KEY_COLUMN;
}

QString CSecMPTableDescriptor::deletedField() const
{
    return SECMP_DELETED_COLUMN;
}

QStringList CSecMPTableDescriptor::columnNames() const
{
    return GetTableColumnList_SECMP();
}

} // namespace Tavrin::Database
