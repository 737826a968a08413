/*
 * Ties the connection manager, the message log model and the exports together. The model exists
 * only after initLoggingTableModel(); before that getAtexLogModel() returns null and a filter is
 * dropped, not kept for later. Exports do not need the model: each call makes its own exporter on
 * the same manager.
 */
#include "liblogdb/loggingdatabase.h"

#include "liblogdb/dbresources.h"
#include "liblogdb/logfileexporter.h"
#include "liblogdb/loggingtablemodel.h"
#include "liblogdb/sqldatabasemanager.h"

#include <QFutureWatcher>

namespace Velk::LoggingDatabase {

class LoggingDatabasePrivate
{
public:
    QSharedPointer<SqlDatabaseManager> m_manager;
    QSharedPointer<LoggingTableModel> m_logModel;
    QFutureWatcher<bool> m_exportWatcher;
};

LoggingDatabase::LoggingDatabase(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : QObject(parent), d(new LoggingDatabasePrivate)
{
    d->m_manager = manager;
    initResources();
}

LoggingDatabase::~LoggingDatabase() = default;

void LoggingDatabase::initLoggingTableModel()
{
    // A second call makes a new, unfiltered model. Whoever holds the earlier pointer keeps the old
    // model, which setLogModelFilter() no longer reaches.
    d->m_logModel = QSharedPointer<LoggingTableModel>(new LoggingTableModel(d->m_manager));
}

QSharedPointer<SqlDatabaseManager> LoggingDatabase::getDatabaseManager() const
{
    return d->m_manager;
}

QSharedPointer<LoggingTableModel> LoggingDatabase::getAtexLogModel()
{
    return d->m_logModel;
}

QFuture<bool> LoggingDatabase::exportLogFile(const QString &filePath)
{
    // Without a parent, and with its own reference to the manager, the exporter outlives this
    // object if that goes during an export.
    auto *exporter = new LogFileExporter(d->m_manager);
    const QFuture<bool> future = exporter->exportLogFile(filePath);
    // Each exporter goes once its own export has finished, never while it runs.
    auto *watcher = new QFutureWatcher<bool>(exporter);
    // Connected before the future is set, so that the end of a short export cannot be missed.
    connect(watcher, &QFutureWatcherBase::finished, exporter, &QObject::deleteLater);
    watcher->setFuture(future);
    d->m_exportWatcher.setFuture(future);
    return future;
}

void LoggingDatabase::setLogModelFilter(const QVector<int> &categories, const QVector<int> &levels,
                                        const QString &body)
{
    if (d->m_logModel)
        d->m_logModel->setFilter(categories, levels, body);
}

} // namespace Velk::LoggingDatabase
