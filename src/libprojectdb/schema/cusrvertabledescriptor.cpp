/*
 * Answers questions about the USRVER table with fixed names and column constants, one per
 * override; the class adds no data of its own to the base, which receives the table type.
 */
#include "libprojectdb/schema/cusrvertabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CUsrVerTableDescriptor::CUsrVerTableDescriptor() : CAbstractTableDescriptor(DBTableTypeUsrVer) { }

QString CUsrVerTableDescriptor::tableName() const
{
    return QStringLiteral("USRVER");
}

QString CUsrVerTableDescriptor::tableDirKey() const
{
    return QStringLiteral("8530CDBE-312C-42EB-B569-B3394676C1B2");
}

QString CUsrVerTableDescriptor::primaryKeyField() const
{
    return USRVER_PK_COLUMN;
}

QString CUsrVerTableDescriptor::timeStampField() const
{
    return USRVER_TIMESTAMP_COLUMN;
}

QString CUsrVerTableDescriptor::typeField() const
{
    return USRVER_TYPE_COLUMN;
}

QStringList CUsrVerTableDescriptor::columnNames() const
{
    // The list is put together elsewhere, so a column added to USRVER needs no change here.
    return GetTableColumnList_USRVER();
}

} // namespace Tavrin::Database
