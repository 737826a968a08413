/*
 * Runs one cleaning pass over the logging database on a pool thread and reports it through a
 * future. chechAndCleanDatabase() sets up the future and starts doAsyncWork(), which trims
 * messages and events, removes orphaned rows and vacuums, each step only if the one before
 * succeeded. Progress and result travel through m_futureInterface, and the watcher on its future
 * triggers the object's deletion.
 */
#include "liblogdb/databasecleaner.h"

#include "liblogdb/eventmodel.h"
#include "liblogdb/eventvaluemodel.h"
#include "liblogdb/messagemodel.h"
#include "liblogdb/sqldatabasemanager.h"
#include "liblogdb/userresponsemodel.h"

#include <QSqlQuery>
#include <QtConcurrent>

namespace Velk::LoggingDatabase {

namespace {

// With a highest id of 25000 and a limit of 10000, ids below 15000 go. Gaps in the ids count as if
// they were rows. On an empty table MAX(id) is null, the comparison is never true and nothing is
// deleted.
const char TrimStatement[] = "DELETE FROM %1  WHERE id < (select MAX(id) from %1) - %2 ";
const char VacuumStatement[] = "VACUUM;";
// Rows whose parent row is gone would otherwise stay for ever, since only messages and events
// are trimmed.
const char OrphanStatement[] =
        "DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE %2.id = %1.%3);";

} // namespace

DatabaseCleaner::DatabaseCleaner(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{ }

DatabaseCleaner::~DatabaseCleaner() = default;

QFuture<bool> DatabaseCleaner::chechAndCleanDatabase()
{
    if (m_futureInterface.isRunning())
        return QFuture<bool>(); // canceled and finished, without result
    // A finished interface cannot be started again, so each pass gets a new one.
    m_futureInterface = QFutureInterface<bool>();
    m_futureInterface.setProgressRange(0, 100);
    setProgress(0);
    m_futureInterface.reportStarted();
    // Connected before the watcher gets its future, so the end of even a very short pass is
    // noticed.
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &QObject::deleteLater,
            Qt::UniqueConnection);
    QtConcurrent::run(this, &DatabaseCleaner::doAsyncWork);
    m_watcher.setFuture(m_futureInterface.future());
    return m_futureInterface.future();
}

// The first arg() replaces both places of %1 with the table name, the second puts the limit in %2.
// The name goes into the SQL unquoted, so it has to be a plain table name.
bool DatabaseCleaner::cleanTableByEntries(const QString &tableName, int maxEntries) const
{
    return runStatement(QString::fromLatin1(TrimStatement).arg(tableName).arg(maxEntries));
}

bool DatabaseCleaner::cleanTableByDate(const QString &, const QDateTime &) const
{
    return false;
}

// Has to run after the trimming, which creates the orphans. A row whose reference is null matches
// no parent and is deleted too. If the first statement fails, the second is not run.
bool DatabaseCleaner::removeOrphans() const
{
    const QString values = QString::fromLatin1(OrphanStatement)
                                   .arg(QLatin1String(EventValueModel::TableName),
                                        QLatin1String(EventModel::TableName),
                                        QLatin1String(EventValueModel::ColEventId));
    const QString responses = QString::fromLatin1(OrphanStatement)
                                      .arg(QLatin1String(UserResponseModel::TableName),
                                           QLatin1String(MessageModel::TableName),
                                           QLatin1String(UserResponseModel::ColMessageId));
    return runStatement(values) && runStatement(responses);
}

// VACUUM cannot run inside a transaction, so none may be open on this connection.
bool DatabaseCleaner::vacuum()
{
    return runStatement(QLatin1String(VacuumStatement));
}

void DatabaseCleaner::setProgress(int progress)
{
    m_progress = progress;
    m_futureInterface.setProgressValue(progress);
}

bool DatabaseCleaner::runStatement(const QString &statement) const
{
    QSqlDatabase db = m_manager->getDatabase();
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    return query.exec(statement);
}

void DatabaseCleaner::doAsyncWork()
{
    m_result = false;
    {
        // The models open this thread's connection; they go before the pass reports its end.
        MessageModel messages(m_manager);
        setProgress(33);
        m_result = cleanTableByEntries(messages.getTableName(), RowsToKeep);
        EventModel events(m_manager);
        if (m_result)
            m_result = cleanTableByEntries(events.getTableName(), RowsToKeep);
        if (m_result)
            m_result = removeOrphans();
        setProgress(66);
        if (m_result)
            m_result = vacuum();
        setProgress(100);
    }
    // The result has to be reported first, because a finished future takes no more results.
    // reportFinished() stays last: after it the owning thread may delete this object.
    m_futureInterface.reportResult(m_result);
    m_futureInterface.reportFinished();
}

} // namespace Velk::LoggingDatabase
