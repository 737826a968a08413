#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QString>
#include <QVariantList>

class QSqlQuery;

namespace Tavrin::Database {

// Prepares a statement forward-only, binds the values in order and runs it; a failing step is
// logged through the database logger once. Stateless; runs on the query's connection.
class LIBPROJECTDB_EXPORT CDBQuery
{
public:
    CDBQuery() = delete;

    static bool run(QSqlQuery &query, const QString &statement, const QVariantList &values);
    // The first value of the first row; false, with the value untouched, when the statement
    // fails or gives no row.
    static bool firstValue(QSqlQuery &query, const QString &statement, const QVariantList &values,
                           QVariant &value);
    // The soft-delete column of a table: the column prefix followed by "_Deleted", also for the
    // meta tables and LOCATION, whose descriptors name none; empty for a table without one.
    static QString deletionColumn(DBTableType tableType);
};

} // namespace Tavrin::Database
