#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

class QSqlQuery;

namespace Tavrin::Database {

// Writes one log line for a statement that failed to prepare or execute.
// Stateless; may run on any thread.
class LIBPROJECTDB_EXPORT CDatabaseLogger
{
public:
    CDatabaseLogger() = delete;

    static void logQueryPreparationFailure(const QSqlQuery &query);
    static void logQueryExecutionFailure(const QSqlQuery &query);
};

} // namespace Tavrin::Database

// The statement with its bound values filled in, for the log. Values bound to
// password and social security columns are masked.
LIBPROJECTDB_EXPORT QString getLastExecutedQuery(const QSqlQuery &query);
