#pragma once

#include "liblogdb/liblogdb_export.h"

#include <QDateTime>
#include <QFuture>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QObject>
#include <QSharedPointer>

namespace Velk::LoggingDatabase {

class SqlDatabaseManager;

// Keeps the logging database bounded: one pass on a thread of the global pool trims messages
// and events to the newest rows, drops the rows that referred to trimmed ones and compacts the
// file. Started from its own (GUI) thread; deletes itself there once its pass has finished.
class LIBLOGDB_EXPORT DatabaseCleaner : public QObject
{
    Q_OBJECT

public:
    static constexpr int RowsToKeep = 10000;

    explicit DatabaseCleaner(const QSharedPointer<SqlDatabaseManager> &manager,
                             QObject *parent = nullptr);
    ~DatabaseCleaner() override;

    QFuture<bool> chechAndCleanDatabase();

    bool cleanTableByEntries(const QString &tableName, int maxEntries) const;
    bool cleanTableByDate(const QString &tableName, const QDateTime &limit) const;
    bool removeOrphans() const;
    bool vacuum();
    // Called with 0 as a pass starts, then on the pass's worker thread.
    virtual void setProgress(int progress);

private:
    void doAsyncWork();
    bool runStatement(const QString &statement) const;

    QSharedPointer<SqlDatabaseManager> m_manager;
    QFutureInterface<bool> m_futureInterface;
    QFutureWatcher<bool> m_watcher;
    int m_progress = 0;
    bool m_result = false;
};

} // namespace Velk::LoggingDatabase
