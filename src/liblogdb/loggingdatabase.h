#pragma once

#include "liblogdb/liblogdb_export.h"

#include <QFuture>
#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QVector>

namespace Velk::LoggingDatabase {

class LoggingDatabasePrivate;
class LoggingTableModel;
class SqlDatabaseManager;

// Front of the logging database for the program: holds the connection manager, owns the message
// log model, sets its filter and starts exports. Lives on the GUI thread and is used only there.
class LIBLOGDB_EXPORT LoggingDatabase : public QObject
{
    Q_OBJECT

public:
    explicit LoggingDatabase(const QSharedPointer<SqlDatabaseManager> &manager,
                             QObject *parent = nullptr);
    ~LoggingDatabase() override;

    void initLoggingTableModel();
    QSharedPointer<SqlDatabaseManager> getDatabaseManager() const;
    QSharedPointer<LoggingTableModel> getAtexLogModel();
    QFuture<bool> exportLogFile(const QString &filePath);
    void setLogModelFilter(const QVector<int> &categories, const QVector<int> &levels,
                           const QString &body);

private:
    QScopedPointer<LoggingDatabasePrivate> d;
};

} // namespace Velk::LoggingDatabase
