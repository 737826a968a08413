#pragma once

#include "liblogdb/dbtypes.h"
#include "liblogdb/liblogdb_export.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

namespace Velk::LoggingDatabase {

// Writes generic records into a table and removes rows by id. Field 0 of a record is the row
// id. Stateless; each call runs on the connection it is given, in that connection's thread.
class LIBLOGDB_EXPORT SqlComonTools
{
public:
    SqlComonTools() = default;

    static int insertRecordIntoTable(QSqlDatabase db, bool keepId, const QString &tableName,
                                     const QSqlRecord &record, DbErrors &error);
    static int updateRecordInTable(QSqlDatabase db, bool keepId, const QString &tableName,
                                   const QSqlRecord &record, DbErrors &error);
    static QString removeRecordWithId(QSqlDatabase db, const QString &tableName, int id,
                                      DbErrors &error);
};

} // namespace Velk::LoggingDatabase
