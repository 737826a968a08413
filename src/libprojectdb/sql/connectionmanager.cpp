/*
 * Keeps the connections of five roles (data, meta, global meta, imported meta and named) in one
 * set of names each, next to a map from connection name to owning thread. A request builds the
 * name from the file and the calling thread, lets the loader open it and registers it. Closing
 * works from the registered names: the owner's connections are unloaded at once, those of other
 * threads through a timer parked in the owner's event loop. A hook on QThread::finished closes
 * what a thread still holds. The recursive mutex lets locked methods call each other.
 */
#include "libprojectdb/sql/connectionmanager.h"

#include "libprojectdb/sql/databaseloader.h"

#include "liblogging/clogger.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSqlQuery>
#include <QTimer>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

// Separates the file from the thread id in a connection name. getConnectionName() and closeDB()
// must use the same marker, or closing by thread finds nothing.
const char connectionIdMarker[] = "_conid_0x";

QString source()
{
    return QStringLiteral("ConnectionManager");
}

} // namespace

ConnectionManager::ConnectionManagerException::ConnectionManagerException(const QString &message)
    : m_message(message)
{ }

ConnectionManager::ConnectionManagerException::~ConnectionManagerException() = default;

// QException needs raise() and clone() overridden in each subclass, so that Qt can carry the
// exception to another thread without losing its type.
void ConnectionManager::ConnectionManagerException::raise() const
{
    throw ConnectionManagerException(m_message);
}

ConnectionManager::ConnectionManagerException *ConnectionManager::ConnectionManagerException::
        clone() const
{
    return new ConnectionManagerException(m_message);
}

QString ConnectionManager::ConnectionManagerException::getMessage() const
{
    return m_message;
}

ConnectionManager *ConnectionManager::instance()
{
    static ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    return &manager;
}

ConnectionManager::ConnectionManager(const QSharedPointer<DatabaseLoader> &loader)
    : m_loader(loader), m_alive(QSharedPointer<std::atomic<bool>>::create(true))
{ }

ConnectionManager::~ConnectionManager()
{
    // Both flags are set before closeAll() parks its timers. A parked close that tests them from
    // here on still unloads its connection but leaves the role sets alone, which are about to be
    // destroyed.
    m_destroying = true;
    m_alive->store(false);
    closeAll();
    Locker lock(m_mutex);
    for (const QMetaObject::Connection &connection : qAsConst(m_watchedThreads))
        QObject::disconnect(connection);
}

QString ConnectionManager::dbName() const
{
    Locker lock(m_mutex);
    return m_dbName;
}

QString ConnectionManager::metaDbName() const
{
    Locker lock(m_mutex);
    return m_metaDbName;
}

QString ConnectionManager::globalMetaDbName() const
{
    Locker lock(m_mutex);
    return m_globalMetaDbName;
}

QString ConnectionManager::importedMetaDB() const
{
    Locker lock(m_mutex);
    return m_importedMetaDbName;
}

void ConnectionManager::changeRoleName(QString &current, const QString &requested,
                                       const char *operation, const char *role)
{
    // Held from the test to the assignment, so no other thread can change the role's name in
    // between.
    Locker lock(m_mutex);
    if (isOpenedOnThread(current, requested)) {
        CLogger::logMessage(CLogger::Error, source(),
                            QStringLiteral("VELKPRO-2324 %1 from %2 to %3")
                                    .arg(QLatin1String(operation), current, requested));
        throw ConnectionManagerException(
                QStringLiteral(
                        "Database has already opened different connection for %1. Close this "
                        "before changing to new one!")
                        .arg(QLatin1String(role)));
    }
    // Only the name changes. Connections that other threads opened under the old name stay
    // registered until they are closed.
    current = requested;
}

void ConnectionManager::setDbName(const QString &name)
{
    changeRoleName(m_dbName, name, "setDbName", "data db");
}

void ConnectionManager::setMetaDbName(const QString &name)
{
    changeRoleName(m_metaDbName, name, "setMetaDbName", "meta db");
}

void ConnectionManager::setGlobalMetaDbName(const QString &name)
{
    changeRoleName(m_globalMetaDbName, name, "setGlobalMetaDbName", "global meta db");
}

void ConnectionManager::setImportedMetaDB(const QString &name)
{
    changeRoleName(m_importedMetaDbName, name, "setImportedMetaDB", "imported meta db");
}

QSqlDatabase ConnectionManager::connectionData()
{
    Locker lock(m_mutex);
    return getConnection(m_dataConnections, m_dbName);
}

QSqlDatabase ConnectionManager::connectionMeta()
{
    Locker lock(m_mutex);
    return getConnection(m_metaConnections, m_metaDbName);
}

QSqlDatabase ConnectionManager::connectionGlobalMeta()
{
    Locker lock(m_mutex);
    return getConnection(m_globalMetaConnections, m_globalMetaDbName);
}

QSqlDatabase ConnectionManager::connectionImportedMeta()
{
    Locker lock(m_mutex);
    return connectionImportedMeta(m_importedMetaDbName);
}

QSqlDatabase ConnectionManager::connectionImportedMeta(const QString &dbName)
{
    Locker lock(m_mutex);
    const QString connName = getConnectionName(dbName, getCurrentThreadHandle());
    // Has to be read before getConnection(), which registers the name and would make every use
    // look like a later one.
    const bool firstUse = !m_importedMetaConnections.contains(connName);
    QSqlDatabase database = getConnection(m_importedMetaConnections, dbName);
    if (firstUse && database.isValid() && !passesQuickCheck(database)) {
        CLogger::logMessage(CLogger::Error, source(),
                            QStringLiteral("Imported database failed its check: ") + dbName);
        // The handle is dropped before the unload because Qt expects no QSqlDatabase copy to be in
        // use when a connection is removed. The caller then receives this invalid handle.
        database = QSqlDatabase();
        m_loader->unloadDatabase(connName);
        // With the name gone from the set, the next request counts as a first use again and
        // repeats the check.
        unregisterConnName(m_importedMetaConnections, connName);
    }
    return database;
}

bool ConnectionManager::passesQuickCheck(QSqlDatabase &database)
{
    // SQLite answers quick_check with the single row "ok" or with rows that describe problems, so
    // a second row means failure just as another text does.
    QSqlQuery query(database);
    return query.exec(QStringLiteral("PRAGMA quick_check;")) && query.next()
           && query.value(0).toString() == QLatin1String("ok") && !query.next();
}

QSqlDatabase ConnectionManager::connection(const QString &dbName)
{
    Locker lock(m_mutex);
    return getConnection(m_namedConnections, dbName);
}

QSqlDatabase ConnectionManager::getConnection(QSet<QString> &names, const QString &dbName)
{
    Locker lock(m_mutex);
    const QString connName = getConnectionName(dbName, getCurrentThreadHandle());
    // A registered name still goes through open(), so the loader supplies the handle each time;
    // only the registration is skipped.
    if (names.contains(connName))
        return open(dbName);
    QSqlDatabase database = open(dbName);
    names.insert(connName);
    // Stored as a QPointer, which turns null when the thread object is destroyed;
    // unloadDatabaseByConnName() relies on that.
    m_connectionThreads.insert(connName, QThread::currentThread());
    return database;
}

QSqlDatabase ConnectionManager::open(const QString &dbName)
{
    // Comes before the load, so the hook is in place by the time the thread has a connection to
    // close.
    watchThreadEnd();
    QCoreApplication *application = QCoreApplication::instance();
    // Use on the main thread is only warned about and the connection is opened all the same.
    // Without an application object there is no main thread to compare with.
    if (application && QThread::currentThread() == application->thread()) {
        CLogger::logMessage(
                CLogger::Warning, source(),
                QStringLiteral(
                        "Strongly recommended to not use database connection on main thread!"));
    }
    return m_loader->loadDatabase(dbName, getConnectionName(dbName, getCurrentThreadHandle()));
}

// The thread closes its own connections when it ends; hooked once per thread.
void ConnectionManager::watchThreadEnd()
{
    Locker lock(m_mutex);
    QThread *thread = QThread::currentThread();
    if (m_watchedThreads.contains(thread))
        return;
    // The direct connection makes the handler run in the ending thread, which emits finished
    // itself. Queued to the manager's thread, it would read the wrong thread id and could not
    // close the connections directly.
    const QMetaObject::Connection connection = QObject::connect(
            thread, &QThread::finished, this,
            [this, thread] {
                {
                    // Taking the entry out lets a thread object that is started again be hooked
                    // anew.
                    Locker lock(m_mutex);
                    QObject::disconnect(m_watchedThreads.take(thread));
                }
                closeByThread(getCurrentThreadHandle());
            },
            Qt::DirectConnection);
    m_watchedThreads.insert(thread, connection);
    // A thread object that goes without finishing must not shadow a later one at its address.
    QObject::connect(
            thread, &QObject::destroyed, this,
            [this, thread] {
                Locker lock(m_mutex);
                m_watchedThreads.remove(thread);
            },
            Qt::DirectConnection);
}

void ConnectionManager::close(const QString &dbName)
{
    Locker lock(m_mutex);
    const QString connName = getConnectionName(dbName, getCurrentThreadHandle());
    // Looks only at the named role and the calling thread: a file opened through connectionData(),
    // or by another thread, ends in the warning.
    if (!m_namedConnections.contains(connName)) {
        CLogger::logMessage(CLogger::Warning, source(),
                            QStringLiteral("Attempt to close non existant connection: ") + dbName);
        return;
    }
    m_loader->unloadDatabase(connName);
    unregisterConnName(m_namedConnections, connName);
}

void ConnectionManager::closeData()
{
    Locker lock(m_mutex);
    closeDBConnections(m_dataConnections);
}

void ConnectionManager::closeMeta()
{
    Locker lock(m_mutex);
    closeDBConnections(m_metaConnections);
}

void ConnectionManager::closeImportedMetaDB()
{
    Locker lock(m_mutex);
    closeDBConnections(m_importedMetaConnections);
}

// On return, connections of other threads may still be open, since their closes are only parked.
void ConnectionManager::closeAll()
{
    Locker lock(m_mutex);
    closeDBConnections(m_dataConnections);
    closeDBConnections(m_metaConnections);
    closeDBConnections(m_namedConnections);
    closeDBConnections(m_globalMetaConnections);
    closeDBConnections(m_importedMetaConnections);
}

void ConnectionManager::closeAllByName(const QString &prefix)
{
    Locker lock(m_mutex);
    for (QSet<QString> *names : {&m_dataConnections, &m_metaConnections, &m_globalMetaConnections,
                                 &m_importedMetaConnections, &m_namedConnections}) {
        // Unloading removes names from the set, which would upset a loop running over it directly.
        // The copy shares its data until the first removal.
        const QSet<QString> snapshot = *names;
        for (const QString &connName : snapshot) {
            // A connection name begins with the file, so one prefix reaches every thread: "p1"
            // takes p1.db_conid_0x1a as well as p1.db_conid_0x2b.
            if (connName.startsWith(prefix))
                unloadDatabaseByConnName(*names, connName);
        }
    }
}

void ConnectionManager::closeByThread(quint64 threadId)
{
    Locker lock(m_mutex);
    closeDB(m_dataConnections, threadId);
    closeDB(m_metaConnections, threadId);
    closeDB(m_globalMetaConnections, threadId);
    closeDB(m_importedMetaConnections, threadId);
    closeDB(m_namedConnections, threadId);
}

bool ConnectionManager::isOpen(const QString &dbName) const
{
    Locker lock(m_mutex);
    // Asks about the calling thread's connection only; a file that is open just on another thread
    // gives false.
    return m_loader->isOpen(getConnectionName(dbName, getCurrentThreadHandle()));
}

bool ConnectionManager::isOpenedOnThread(const QString &currentName,
                                         const QString &requestedName) const
{
    // A role without a name yet accepts any name, and setting the same name again is no conflict.
    if (currentName.isEmpty() || currentName == requestedName)
        return false;
    return isOpen(currentName);
}

QString ConnectionManager::getConnectionName(const QString &dbName, quint64 threadId)
{
    // The id is written in hexadecimal: a.db on thread 26 becomes a.db_conid_0x1a.
    return dbName + QLatin1String(connectionIdMarker) + QString::number(threadId, 16);
}

quint64 ConnectionManager::getCurrentThreadHandle()
{
    const Qt::HANDLE handle = QThread::currentThreadId();
    if (!handle) {
        CLogger::logMessage(CLogger::Warning, source(),
                            QStringLiteral("Failed to get current thread id"));
        return 0;
    }
    // Qt::HANDLE is a pointer type, so it is first converted to an integer of pointer size and
    // then widened to 64 bits.
    return static_cast<quint64>(reinterpret_cast<quintptr>(handle));
}

void ConnectionManager::unregisterConnName(QSet<QString> &names, const QString &connName)
{
    Locker lock(m_mutex);
    names.remove(connName);
    // Two roles that use the same file on one thread share a connection name, so the thread entry
    // stays until the last role has let go of it.
    const bool elsewhere = m_dataConnections.contains(connName)
                           || m_metaConnections.contains(connName)
                           || m_globalMetaConnections.contains(connName)
                           || m_importedMetaConnections.contains(connName)
                           || m_namedConnections.contains(connName);
    if (!elsewhere)
        m_connectionThreads.remove(connName);
}

bool ConnectionManager::unloadDatabaseByConnName(QSet<QString> &names, const QString &connName)
{
    Locker lock(m_mutex);
    const QPointer<QThread> owner = m_connectionThreads.value(connName);
    // Null for a name that was never registered and for an owner already destroyed; false tells
    // the caller that nothing was closed or parked.
    if (!owner)
        return false;
    if (owner == QThread::currentThread()) {
        m_loader->unloadDatabase(connName);
        unregisterConnName(names, connName);
        return true;
    }

    // Only the owning thread may close its connection: park a timer in its event loop.
    auto *timer = new QTimer;
    // Has to happen here, because an object can only be pushed from the thread it currently lives
    // in.
    timer->moveToThread(owner);
    timer->setSingleShot(true);
    // The timer holds its own references to the loader and the flag, so both outlive the manager
    // if the close runs late.
    const QSharedPointer<DatabaseLoader> loader = m_loader;
    const QSharedPointer<std::atomic<bool>> alive = m_alive;
    QSet<QString> *namesOfRole = &names;
    QObject::connect(
            timer, &QTimer::timeout, timer,
            [this, timer, loader, alive, namesOfRole, connName] {
                loader->unloadDatabase(connName);
                if (alive->load() && !m_destroying)
                    unregisterConnName(*namesOfRole, connName);
                timer->deleteLater();
            },
            Qt::DirectConnection);
    // A thread that ends without running its loop again takes the parked timer with it.
    QObject::connect(
            owner, &QThread::finished, timer, [timer] { delete timer; }, Qt::DirectConnection);
    // A timer must be started in the thread it lives in, so the call is queued to the owner. With
    // an interval of 0 it fires as soon as that event loop gets to it.
    QMetaObject::invokeMethod(timer, "start", Qt::QueuedConnection, Q_ARG(int, 0));
    // True covers a parked close too, so it does not mean that the connection is already gone.
    return true;
}

void ConnectionManager::closeDB(QSet<QString> &names, quint64 threadId)
{
    Locker lock(m_mutex);
    // Including the marker makes the whole id count: a bare 1a would also match the name of thread
    // 21a.
    const QString suffix = QLatin1String(connectionIdMarker) + QString::number(threadId, 16);
    const QSet<QString> snapshot = names;
    for (const QString &connName : snapshot) {
        if (connName.endsWith(suffix))
            unloadDatabaseByConnName(names, connName);
    }
}

void ConnectionManager::closeDBConnections(QSet<QString> &names)
{
    Locker lock(m_mutex);
    CLogger::logMessage(CLogger::Info, source(),
                        QStringLiteral("Closing %1 connections").arg(names.size()));
    const QSet<QString> snapshot = names;
    for (const QString &connName : snapshot)
        unloadDatabaseByConnName(names, connName);
}

QList<QSet<QString>> ConnectionManager::registeredConnectionNames() const
{
    // Copies that share nothing with the sets: a shared copy would let this thread's reads and
    // the owner's later in-place writes meet on one buffer, ordered only by Qt's relaxed
    // sharing check.
    const auto copy = [](const QSet<QString> &names) {
        return QSet<QString>(names.cbegin(), names.cend());
    };
    Locker lock(m_mutex);
    return {copy(m_dataConnections), copy(m_metaConnections), copy(m_globalMetaConnections),
            copy(m_importedMetaConnections), copy(m_namedConnections)};
}

} // namespace Tavrin::Database
