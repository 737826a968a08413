#include "liblogdb/sqldatabasemanager.h"

#include "liblogdb/idatabaseconnection.h"

#include <QMultiMap>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QStringList>
#include <QThread>
#include <QtDebug>

namespace Velk::LoggingDatabase {

namespace {

// Connection names and the managers using them, shared by every manager of the process.
struct ConnectionPool
{
    QMutex m_mutex;
    QMultiMap<QString, QUuid> m_dbPool;
    // Set while the process exits: nothing is unregistered after, Qt's connections are going.
    bool m_closed = false;
};

// Closes the pool at exit. Qt's list of connections is made while this is made, so it is
// destroyed after this, and an unregistering thread that holds the lock keeps it alive.
class PoolCloser
{
public:
    explicit PoolCloser(ConnectionPool *pool) : m_pool(pool) { QSqlDatabase::contains(QString()); }
    ~PoolCloser()
    {
        QMutexLocker locker(&m_pool->m_mutex);
        m_pool->m_closed = true;
    }

private:
    ConnectionPool *m_pool;
};

ConnectionPool *connectionPool()
{
    // Never freed: a thread may end, and unregister, while the process exits.
    static ConnectionPool *const pool = new ConnectionPool;
    static const PoolCloser closer(pool);
    return pool;
}

QString threadPrefix()
{
    const auto threadId = reinterpret_cast<quintptr>(QThread::currentThreadId());
    return QStringLiteral("Connection_") + QString::number(threadId, 16) + QLatin1Char('_');
}

QString threadConnectionName(const QString &dbName)
{
    return threadPrefix() + dbName;
}

// Called with the pool's mutex held.
void registerLocked(ConnectionPool *pool, const QString &connectionName, const QUuid &identity)
{
    if (pool->m_dbPool.contains(connectionName, identity))
        return;
    pool->m_dbPool.insert(connectionName, identity);
    QThread *thread = QThread::currentThread();
    // Runs in the ending thread; holds no reference to the manager, which may be gone by then.
    QObject::connect(
            thread, &QThread::finished, thread,
            [connectionName, identity]() {
                SqlDatabaseManager::unregisterFromPool(connectionName, identity, true);
            },
            Qt::DirectConnection);
}

// Called with the pool's mutex held.
void unregisterLocked(ConnectionPool *pool, const QString &connectionName, const QUuid &identity,
                      bool removeAll)
{
    if (pool->m_closed)
        return;
    if (removeAll)
        pool->m_dbPool.remove(connectionName);
    else
        pool->m_dbPool.remove(connectionName, identity);
    if (pool->m_dbPool.contains(connectionName))
        return;
    if (!QSqlDatabase::contains(connectionName))
        return;
    // Only the owning thread may touch a connection; another thread's closes with its removal.
    if (connectionName.startsWith(threadPrefix())) {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace

class SqlDatabaseManagerPrivate
{
public:
    QSharedPointer<IDatabaseConnection> m_connection;
    QStringList m_connectionNames;
    QString m_latestError;
    QUuid m_identity;
};

SqlDatabaseManager::SqlDatabaseManager(const QSharedPointer<IDatabaseConnection> &connection,
                                       QObject *parent)
    : QObject(parent), d(new SqlDatabaseManagerPrivate)
{
    d->m_connection = connection;
    d->m_identity = QUuid::createUuid();
}

SqlDatabaseManager::~SqlDatabaseManager()
{
    closeAllConnections();
}

QSqlDatabase SqlDatabaseManager::getDatabase()
{
    ConnectionPool *pool = connectionPool();
    QMutexLocker locker(&pool->m_mutex);
    const QString name = threadConnectionName(d->m_connection->getDbName());
    if (!d->m_connectionNames.contains(name))
        d->m_connectionNames.append(name);
    // Registered on every call, not only the first: a new thread may reuse an ended thread's id,
    // and its connection must again be dropped when it ends.
    registerLocked(pool, name, d->m_identity);

    QSqlDatabase db = d->m_connection->initDatabase(name);
    d->m_latestError = db.lastError().text();
    if (!db.isOpen()) {
        if (db.open()) {
            d->m_latestError.clear();
        } else {
            d->m_latestError = db.lastError().text();
            qCritical().noquote() << "failed to open database.";
            qCritical().noquote().nospace() << "Error: " << d->m_latestError;
        }
    } else {
        // Opened by the lookup itself after an earlier failure: the driver still holds that
        // failure's text, which is no longer the state of the connection.
        d->m_latestError.clear();
    }
    return db;
}

QString SqlDatabaseManager::latestError() const
{
    QMutexLocker locker(&connectionPool()->m_mutex);
    return d->m_latestError;
}

void SqlDatabaseManager::closeAllConnections()
{
    for (const QString &name : qAsConst(d->m_connectionNames))
        unregisterFromPool(name, d->m_identity, false);
}

void SqlDatabaseManager::registerAtPool(const QString &connectionName, const QUuid &identity)
{
    ConnectionPool *pool = connectionPool();
    QMutexLocker locker(&pool->m_mutex);
    registerLocked(pool, connectionName, identity);
}

void SqlDatabaseManager::unregisterFromPool(const QString &connectionName, const QUuid &identity,
                                            bool removeAll)
{
    ConnectionPool *pool = connectionPool();
    QMutexLocker locker(&pool->m_mutex);
    unregisterLocked(pool, connectionName, identity, removeAll);
}

} // namespace Velk::LoggingDatabase
