#pragma once

#include "liblogdb/idatabaseconnection.h"

namespace Velk::LoggingDatabase {

// An SQLite database file. Holds only the path; opens nothing itself.
class LIBLOGDB_EXPORT SqlLiteDatabaseConnection : public IDatabaseConnection
{
public:
    explicit SqlLiteDatabaseConnection(const QString &fileName);
    ~SqlLiteDatabaseConnection() override;

    QString getFileName() const;
    void setFileName(const QString &fileName);

    QString getDbName() const override;
    QSqlDatabase initDatabase(const QString &connectionName) const override;

private:
    QString m_fileName;
};

} // namespace Velk::LoggingDatabase
