#pragma once

#include "liblogdb/liblogdb_export.h"

#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QUuid>

namespace Velk::LoggingDatabase {

class IDatabaseConnection;
class SqlDatabaseManagerPrivate;

// Hands every thread its own connection to one database, opened on the thread's first request
// and closed when the thread ends. Any thread may call getDatabase(); the connection it returns
// belongs to the calling thread only.
class LIBLOGDB_EXPORT SqlDatabaseManager : public QObject
{
    Q_OBJECT

public:
    explicit SqlDatabaseManager(const QSharedPointer<IDatabaseConnection> &connection,
                                QObject *parent = nullptr);
    ~SqlDatabaseManager() override;

    QSqlDatabase getDatabase();
    QString latestError() const;
    void closeAllConnections();

    static void registerAtPool(const QString &connectionName, const QUuid &identity);
    static void unregisterFromPool(const QString &connectionName, const QUuid &identity,
                                   bool removeAll);

private:
    QScopedPointer<SqlDatabaseManagerPrivate> d;
};

} // namespace Velk::LoggingDatabase
