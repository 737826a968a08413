#pragma once

#include "liblogdb/liblogdb_export.h"

#include <QSqlDatabase>
#include <QString>

namespace Velk::LoggingDatabase {

// Describes how to reach one database; the connection manager asks it for a thread's connection.
class LIBLOGDB_EXPORT IDatabaseConnection
{
public:
    virtual ~IDatabaseConnection();
    virtual QString getDbName() const = 0;
    virtual QSqlDatabase initDatabase(const QString &connectionName) const = 0;
};

} // namespace Velk::LoggingDatabase
