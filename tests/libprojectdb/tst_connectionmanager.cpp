/*
 * Checks how ConnectionManager and DatabaseLoader open, name, register and close SQLite
 * connections, using real files in a temporary directory. init() replaces that directory before a
 * test or data row, createDatabase() fills it, and the tests of manager behaviour then drive a
 * manager of their own, largely inside runOnThread because a connection belongs to the thread that
 * opened it. Outcomes are read from the handles, from registeredConnectionNames(), from Qt's
 * global connection list and from the captured log. registeredConnectionNames() is a list of sets:
 * index 0 holds the data role, 3 imported meta and 4 the connections requested by path.
 */
#include "domaintestsupport.h"

#include "libprojectdb/sql/connectionmanager.h"
#include "libprojectdb/sql/databaseloader.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

using namespace Tavrin::Database;
using TestSupport::LogCapture;
using TestSupport::runOnThread;

namespace {

// A loader that remembers on which thread each connection was closed.
class RecordingLoader : public DatabaseLoader
{
public:
    // Notes the calling thread first, then lets the base class do the real close, so the manager
    // under test behaves as with a plain loader.
    void unloadDatabase(const QString &connectionName) const override
    {
        // The lock lasts until the function returns, so whoever takes the mutex afterwards sees a
        // close that is both recorded and carried out.
        QMutexLocker lock(&mutex);
        closedOn.insert(connectionName, QThread::currentThread());
        DatabaseLoader::unloadDatabase(connectionName);
    }
    // Mutable, like the hash below, because the overridden method is const. Tests must hold it
    // while they read closedOn.
    mutable QMutex mutex;
    // Keyed by connection name; closing the same name again replaces the earlier thread.
    mutable QHash<QString, QThread *> closedOn;
};

// Reads the setting back from SQLite, which keeps it per connection and not in the file. Gives 1
// for on, 0 for off and -1 if the query fails or has no row, so a broken connection is not
// mistaken for one with the setting off.
int foreignKeys(QSqlDatabase database)
{
    // The by-value QSqlDatabase is only a handle, so the query runs on the caller's connection and
    // must stay on the caller's thread.
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys;")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

// Qt Test runs the private slots as tests, calls init() before them and before each data row, and
// takes the rows of a test from the slot of the same name ending in _data. A QVERIFY or QCOMPARE
// that fails inside a lambda leaves just the lambda; the test body around it goes on.
class TestConnectionManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void connectionNameForm();
    void threadsGetOwnConnections();
    void finishedThreadLeavesNothing();
    void connectionsEnforceForeignKeys();
    void failedSetUpIsNotReusedWithoutPragmas();
    void missingFile();
    void rolesShareOneConnectionPerFile();
    void roleNameChange_data();
    void roleNameChange();
    void eachRoleRefusesItsOwnChange_data();
    void eachRoleRefusesItsOwnChange();
    void mainThreadWarning();
    void closeAllLogsEveryRole();
    void deferredCloseRunsOnOwningThread();
    void closeAllByName();
    void closeOfUnknownConnection();
    void loaderChecksItsArguments();
    void namesAreOpenedAsPlainFiles();
    void importedDatabaseIsChecked();
    void instanceIsOne();

private:
    // Returns the full path of a new file in m_dir; the name must not have been used before in the
    // same test.
    QString createDatabase(const QString &name);

    // Owns the directory of the current test; destroying the QTemporaryDir deletes the directory
    // with its files.
    QSharedPointer<QTemporaryDir> m_dir;
};

void TestConnectionManager::init()
{
    // Dropping the previous directory here lets data rows create first.db3 and second.db3 again
    // without meeting the tables of the row before.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Builds the file through a connection of its own named "fixture", outside the manager, so it
// shows up neither in the manager's names nor in its log lines.
QString TestConnectionManager::createDatabase(const QString &name)
{
    const QString path = m_dir->filePath(name);
    {
        // The handle and the query live in this inner block because removeDatabase() below must
        // find no handle still using the connection.
        QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        if (database.open()) {
            // One transaction around the set-up makes SQLite commit once instead of after every
            // insert.
            database.transaction();
            QSqlQuery query(database);
            query.exec(QStringLiteral("CREATE TABLE parent (id TEXT PRIMARY KEY);"));
            query.exec(QStringLiteral("CREATE TABLE child (id TEXT, parent_id TEXT REFERENCES "
                                      "parent(id) ON DELETE CASCADE);"));
            query.exec(QStringLiteral("CREATE INDEX child_parent ON child(parent_id);"));
            // Forty keys of 300 letters plus a number are more than 12000 bytes, so the file runs
            // over several 4096-byte pages. importedDatabaseIsChecked() needs pages after the
            // first to damage. The number at the end keeps the primary keys distinct.
            for (int i = 0; i < 40; ++i) {
                query.exec(QStringLiteral("INSERT INTO parent VALUES ('%1%2');")
                                   .arg(QString(300, QLatin1Char('p')))
                                   .arg(i));
            }
            database.commit();
        }
        database.close();
    }
    // Frees the name "fixture" for the next call; several tests create more than one file.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

void TestConnectionManager::connectionNameForm()
{
    // The id is written in lower-case hex without padding.
    QCOMPARE(ConnectionManager::getConnectionName(QStringLiteral("/p/DB/a.db3"), 0x1a2b),
             QStringLiteral("/p/DB/a.db3_conid_0x1a2b"));
    // A path may itself contain %1. Filling the id into a string that already holds the path would
    // put it inside the file name; the path has to come out unchanged. An id of zero still gives
    // one digit.
    QCOMPARE(ConnectionManager::getConnectionName(QStringLiteral("/p/%1.db3"), 0),
             QStringLiteral("/p/%1.db3_conid_0x0"));
    QCOMPARE(ConnectionManager::getCurrentThreadHandle(),
             quint64(reinterpret_cast<quintptr>(QThread::currentThreadId())));
}

// Eight threads ask for the same role and file at once, and each must get a separate connection
// with foreign keys on.
void TestConnectionManager::threadsGetOwnConnections()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString path = createDatabase(QStringLiteral("threads.db3"));
    manager.setDbName(path);

    // Guards names and keys, which the eight threads append to.
    QMutex mutex;
    QStringList names;
    QList<int> keys;
    QList<QThread *> threads;
    // All eight hold their connections at once: a finished thread's id may be given again.
    QSemaphore ready;
    // ready counts the threads that hold a connection; go keeps them alive until the registered
    // names have been counted.
    QSemaphore go;
    for (int i = 0; i < 8; ++i) {
        threads << QThread::create([&] {
            QSqlDatabase database = manager.connectionData();
            const int fk = foreignKeys(database);
            {
                QMutexLocker lock(&mutex);
                names << database.connectionName();
                keys << fk;
            }
            // Released only after the results are stored, so eight permits mean eight names and
            // eight settings are in the lists.
            ready.release();
            go.acquire();
        });
    }
    for (QThread *thread : qAsConst(threads))
        thread->start();
    // Waits up to 30 seconds for all eight permits together, so a stuck thread fails the test
    // instead of hanging it.
    QVERIFY(ready.tryAcquire(8, 30000));
    // Counted before go is released: afterwards threads may end and take their names out of the
    // set.
    QCOMPARE(manager.registeredConnectionNames().at(0).size(), 8);
    go.release(8);
    for (QThread *thread : qAsConst(threads)) {
        QVERIFY(thread->wait(30000));
        delete thread;
    }
    // The names must be gone once wait() has returned, without any call to close.
    QVERIFY(manager.registeredConnectionNames().at(0).isEmpty());
    QCOMPARE(names.size(), 8);
    // Turning the list into a set drops duplicates, so a size of eight proves that no two threads
    // shared a name.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 8);
    // The path is escaped because characters such as the dot have a meaning of their own in a
    // pattern.
    const QRegularExpression form(QRegularExpression::escape(path)
                                  + QStringLiteral("_conid_0x[0-9a-f]+$"));
    for (const QString &name : qAsConst(names))
        QVERIFY2(form.match(name).hasMatch(), qPrintable(name));
    QCOMPARE(keys, QVector<int>(8, 1).toList());
}

void TestConnectionManager::finishedThreadLeavesNothing()
{
    // Opens connections through three roles and by path on one thread, then checks that the end of
    // the thread clears both the manager's sets and Qt's list.
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString data = createDatabase(QStringLiteral("data.db3"));
    const QString meta = createDatabase(QStringLiteral("meta.db3"));
    const QString other = createDatabase(QStringLiteral("other.db3"));
    manager.setDbName(data);
    manager.setMetaDbName(meta);
    // Meta and global meta point at the same file, so on one thread both resolve to one connection
    // name, registered under two roles. The four requests therefore concern three files.
    manager.setGlobalMetaDbName(meta);
    QStringList opened;
    runOnThread([&] {
        opened << manager.connectionData().connectionName()
               << manager.connectionMeta().connectionName()
               << manager.connectionGlobalMeta().connectionName()
               << manager.connection(other).connectionName();
        // One thread asks once per role, so a set can hold one name at most; roles that were not
        // used stay empty.
        for (const QSet<QString> &names : manager.registeredConnectionNames())
            QVERIFY(names.size() <= 1);
    });
    // Shows that the lambda got through its four requests; without it the checks for emptiness
    // below could pass with nothing ever opened.
    QCOMPARE(opened.size(), 4);
    for (const QSet<QString> &names : manager.registeredConnectionNames())
        QVERIFY(names.isEmpty());
    // Qt's list is separate from the manager's sets: a name could leave the sets while the
    // connection stayed registered with Qt.
    const QStringList registry = QSqlDatabase::connectionNames();
    for (const QString &name : qAsConst(opened))
        QVERIFY2(!registry.contains(name), qPrintable(name));
}

void TestConnectionManager::connectionsEnforceForeignKeys()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString path = createDatabase(QStringLiteral("fk.db3"));
    // SQLite leaves foreign keys off on a new connection by default, so the setting has to be made
    // at every opening, also after a close.
    runOnThread([&] {
        QSqlDatabase database = manager.connection(path);
        QCOMPARE(foreignKeys(database), 1);
        QSqlQuery query(database);
        QVERIFY(!query.exec(QStringLiteral("INSERT INTO child VALUES ('c', 'no parent');")));
        manager.close(path);
        // Reopened after a close, the connection is set up again.
        QCOMPARE(foreignKeys(manager.connection(path)), 1);
    });
}

// A failed opening leaves the name registered with the manager though Qt has no such connection.
// The next request must therefore not take a known name as proof that the connection was set up.
void TestConnectionManager::failedSetUpIsNotReusedWithoutPragmas()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString good = createDatabase(QStringLiteral("good.db3"));
    const QString path = m_dir->filePath(QStringLiteral("late.db3"));
    QVERIFY(QDir().mkpath(path)); // cannot be opened: the set-up fails
    manager.setDbName(path);
    runOnThread([&] {
        QSqlDatabase first = manager.connectionData();
        // Failure is reported by an invalid handle, not by an exception.
        QVERIFY(!first.isValid());
        const QString name = ConnectionManager::getConnectionName(
                path, ConnectionManager::getCurrentThreadHandle());
        QVERIFY(!QSqlDatabase::connectionNames().contains(name));
        QVERIFY(manager.registeredConnectionNames().at(0).contains(name));

        // The file becomes a database; the next request must set the connection up again.
        QVERIFY(QDir().rmdir(path));
        // QFile::copy() does not overwrite, so the directory at this path had to be removed first.
        QVERIFY(QFile::copy(good, path));
        QSqlDatabase second = manager.connectionData();
        QVERIFY(second.isValid());
        QVERIFY(second.isOpen());
        // A connection that merely opened would report 0 here; 1 shows that the whole set-up ran
        // on the second attempt.
        QCOMPARE(foreignKeys(second), 1);
    });
}

// SQLite normally creates a missing file when it opens it. Here the request must give an invalid
// handle, log nothing and leave no file behind, while the name is still registered for the thread.
void TestConnectionManager::missingFile()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString path = m_dir->filePath(QStringLiteral("absent.db3"));
    LogCapture log;
    runOnThread([&] {
        QSqlDatabase database = manager.connection(path);
        QVERIFY(!database.isValid());
        QVERIFY(manager.registeredConnectionNames().at(4).contains(
                ConnectionManager::getConnectionName(path,
                                                     ConnectionManager::getCurrentThreadHandle())));
        QVERIFY(log.lines().isEmpty());
    });
    QVERIFY(!QFile::exists(path));
}

void TestConnectionManager::rolesShareOneConnectionPerFile()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString path = createDatabase(QStringLiteral("shared.db3"));
    manager.setDbName(path);
    runOnThread([&] {
        // The name depends on path and thread alone, so a request by path and one through the data
        // role meet in the same connection.
        const QString name = manager.connection(path).connectionName();
        QCOMPARE(manager.connectionData().connectionName(), name);
        QVERIFY(manager.isOpen(path));
        // Closing by path also takes the connection away from the data role, since there is just
        // one.
        manager.close(path);
        QVERIFY(!manager.isOpen(path));
        QVERIFY(!QSqlDatabase::connectionNames().contains(name));
        // The data role still knows the name and opens the file again.
        QSqlDatabase again = manager.connectionData();
        QVERIFY(again.isOpen());
        QCOMPARE(again.connectionName(), name);
        QCOMPARE(foreignKeys(again), 1);
    });
}

// The change is refused in one case: the name differs and the calling thread itself has the role
// open. Setting the same name again is accepted, and a connection on another thread does not block
// the change.
void TestConnectionManager::roleNameChange_data()
{
    QTest::addColumn<bool>("sameName");
    QTest::addColumn<bool>("openHere");
    QTest::addColumn<bool>("openElsewhere");
    QTest::addColumn<bool>("throws");
    QTest::newRow("same name, open here") << true << true << false << false;
    QTest::newRow("other name, open here") << false << true << false << true;
    QTest::newRow("other name, open on another thread") << false << false << true << false;
    QTest::newRow("other name, nothing open") << false << false << false << false;
}

void TestConnectionManager::roleNameChange()
{
    QFETCH(bool, sameName);
    QFETCH(bool, openHere);
    QFETCH(bool, openElsewhere);
    QFETCH(bool, throws);
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString first = createDatabase(QStringLiteral("first.db3"));
    const QString second = createDatabase(QStringLiteral("second.db3"));
    manager.setMetaDbName(first);
    // Opens the role on a thread that has finished before the change, in addition to the live
    // thread below.
    if (openElsewhere)
        runOnThread([&] { manager.connectionMeta(); });

    QThread *holder = nullptr;
    QObject context;
    if (openElsewhere) {
        // Keep the other thread alive with its connection while this one changes the name.
        holder = new QThread;
        // The object is moved so that lambdas invoked on it run in holder's event loop.
        context.moveToThread(holder);
        holder->start();
        // Blocks until the lambda has run, so the other thread's connection is certainly open
        // before the name changes.
        QMetaObject::invokeMethod(
                &context, [&] { QVERIFY(manager.connectionMeta().isOpen()); },
                Qt::BlockingQueuedConnection);
    }

    LogCapture log;
    bool thrown = false;
    QString message;
    // Opening and changing share one thread, because a connection opened elsewhere would not cause
    // the refusal.
    runOnThread([&] {
        if (openHere)
            QVERIFY(manager.connectionMeta().isOpen());
        try {
            manager.setMetaDbName(sameName ? first : second);
        } catch (const ConnectionManager::ConnectionManagerException &exception) {
            thrown = true;
            message = exception.getMessage();
        }
    });
    QCOMPARE(thrown, throws);
    // After a refusal the role keeps its old name. The expected value is first if throws or
    // sameName is true, and second otherwise.
    QCOMPARE(manager.metaDbName(), throws || sameName ? first : second);
    if (throws) {
        QCOMPARE(message, QStringLiteral("Database has already opened different connection for "
                                         "meta db. Close this before changing to new one!"));
        const QStringList errors = log.linesContaining(QStringLiteral("[ConnectionManager]"));
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().startsWith(QStringLiteral("[Log][error  ]")));
        QVERIFY(errors.first().endsWith(
                QStringLiteral("VELKPRO-2324 setMetaDbName from %1 to %2").arg(first, second)));
    }
    // The thread must have finished before its QThread is deleted.
    if (holder) {
        holder->quit();
        holder->wait();
        delete holder;
    }

    // The exception survives a re-raise with its message.
    ConnectionManager::ConnectionManagerException exception(QStringLiteral("text"));
    // clone() hands over a new object that the scoped pointer deletes.
    QScopedPointer<ConnectionManager::ConnectionManagerException> copy(exception.clone());
    QCOMPARE(copy->getMessage(), QStringLiteral("text"));
    bool reraised = false;
    try {
        // raise() has to throw the derived type; thrown as a base class, the exception would pass
        // the handler below by.
        copy->raise();
    } catch (const ConnectionManager::ConnectionManagerException &raised) {
        reraised = true;
        QCOMPARE(raised.getMessage(), QStringLiteral("text"));
    }
    QVERIFY(reraised);
}

// The role number picks the entry in the three arrays of the test, so the rows and those arrays
// must keep the same order: 0 data, 1 meta, 2 global meta, 3 imported meta.
void TestConnectionManager::eachRoleRefusesItsOwnChange_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("roleText");
    QTest::newRow("data") << 0 << "setDbName"
                          << "data db";
    QTest::newRow("meta") << 1 << "setMetaDbName"
                          << "meta db";
    QTest::newRow("global meta") << 2 << "setGlobalMetaDbName"
                                 << "global meta db";
    QTest::newRow("imported meta") << 3 << "setImportedMetaDB"
                                   << "imported meta db";
}

// Each role names itself in its log line and its exception, and keeps its current name.
void TestConnectionManager::eachRoleRefusesItsOwnChange()
{
    QFETCH(int, role);
    QFETCH(QString, operation);
    QFETCH(QString, roleText);
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString first = createDatabase(QStringLiteral("first.db3"));
    const QString second = createDatabase(QStringLiteral("second.db3"));
    // Wrapping the calls gives the four roles one signature, so a single body can test them by
    // index.
    const std::function<void(const QString &)> setters[] = {
            [&](const QString &name) { manager.setDbName(name); },
            [&](const QString &name) { manager.setMetaDbName(name); },
            [&](const QString &name) { manager.setGlobalMetaDbName(name); },
            [&](const QString &name) {
                manager.setImportedMetaDB(name);
            }};
    const std::function<QSqlDatabase()> connections[] = {
            [&] { return manager.connectionData(); }, [&] { return manager.connectionMeta(); },
            [&] { return manager.connectionGlobalMeta(); },
            [&] {
                return manager.connectionImportedMeta();
            }};
    const std::function<QString()> names[] = {[&] { return manager.dbName(); },
                                              [&] { return manager.metaDbName(); },
                                              [&] { return manager.globalMetaDbName(); },
                                              [&] {
                                                  return manager.importedMetaDB();
                                              }};
    // Nothing is open yet, so this first name is accepted; the refusal needs the connection opened
    // in the lambda below.
    setters[role](first);
    LogCapture log;
    QString message;
    runOnThread([&] {
        QVERIFY(connections[role]().isOpen());
        try {
            setters[role](second);
        } catch (const ConnectionManager::ConnectionManagerException &exception) {
            message = exception.getMessage();
        }
    });
    QCOMPARE(message,
             QStringLiteral("Database has already opened different connection for %1. Close this "
                            "before changing to new one!")
                     .arg(roleText));
    QCOMPARE(names[role](), first);
    const QStringList errors = log.linesContaining(QStringLiteral("[ConnectionManager]"));
    // Exactly one line: a refusal is logged once, under the name of the setter that was called.
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().endsWith(
            QStringLiteral("VELKPRO-2324 %1 from %2 to %3").arg(operation, first, second)));
}

void TestConnectionManager::mainThreadWarning()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString path = createDatabase(QStringLiteral("main.db3"));
    LogCapture log;
    // Called directly from the test function and so on the main thread. The manager warns but
    // still returns a working connection with foreign keys on.
    QSqlDatabase database = manager.connection(path);
    QVERIFY(database.isOpen());
    QCOMPARE(foreignKeys(database), 1);
    const QStringList warnings = log.linesContaining(
            QStringLiteral("Strongly recommended to not use database connection on main thread!"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().startsWith(QStringLiteral("[Log][warning]")));
    QVERIFY(warnings.first().contains(QStringLiteral("[ConnectionManager]")));
    // No thread ends here, so the connection is closed by hand.
    manager.close(path);
}

void TestConnectionManager::closeAllLogsEveryRole()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString path = createDatabase(QStringLiteral("all.db3"));
    manager.setDbName(path);
    manager.connectionData();
    manager.connection(path);
    // Capturing starts after the two requests, because their main-thread warnings carry the same
    // [ConnectionManager] tag and would be counted below.
    LogCapture log;
    manager.closeAll();
    const QStringList lines = log.linesContaining(QStringLiteral("[ConnectionManager]"));
    QStringList counts;
    // Keeps the text after "Closing ", for example "1 connections".
    for (const QString &line : lines)
        counts << line.section(QStringLiteral("Closing "), 1);
    // The data role and the requests by path each hold the one shared name, hence two ones. The
    // lines do not follow the index order of registeredConnectionNames(), where the names
    // requested by path are in the last set and would give the last count.
    QCOMPARE(counts, QStringList({"1 connections", "0 connections", "1 connections",
                                  "0 connections", "0 connections"}));
    for (const QSet<QString> &names : manager.registeredConnectionNames())
        QVERIFY(names.isEmpty());
}

// Closing a role from the main thread must not touch a connection of the worker directly; the
// close has to be carried out by the worker, whose event loop must be running for that.
void TestConnectionManager::deferredCloseRunsOnOwningThread()
{
    auto loader = QSharedPointer<RecordingLoader>::create();
    ConnectionManager manager(loader);
    const QString path = createDatabase(QStringLiteral("deferred.db3"));
    manager.setDbName(path);

    QThread worker;
    QObject context;
    context.moveToThread(&worker);
    worker.start();
    QString name;
    // The blocking call makes it certain that name is filled and the connection open before the
    // next line.
    QMetaObject::invokeMethod(
            &context, [&] { name = manager.connectionData().connectionName(); },
            Qt::BlockingQueuedConnection);
    QVERIFY(QSqlDatabase::connectionNames().contains(name));

    manager.closeData();
    // closeData() may return before the worker has acted, so the check is repeated, with events
    // processed in between, until the set is empty or the time runs out.
    QTRY_VERIFY(manager.registeredConnectionNames().at(0).isEmpty());
    {
        // Taking the mutex also waits for an unload that is still in progress.
        QMutexLocker lock(&loader->mutex);
        QCOMPARE(loader->closedOn.value(name), &worker);
    }
    QVERIFY(!QSqlDatabase::connectionNames().contains(name));
    // The loop is stopped only now; ended earlier, the thread's own clean-up could close the
    // connection and hide whether closeData() did.
    worker.quit();
    worker.wait();
}

void TestConnectionManager::closeAllByName()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString keep = createDatabase(QStringLiteral("keep.db3"));
    const QString drop = createDatabase(QStringLiteral("drop.db3"));
    manager.setDbName(drop);
    runOnThread([&] {
        // drop is registered twice, under the data role and by path. One call must clear both
        // entries and leave keep open.
        manager.connectionData();
        manager.connection(drop);
        manager.connection(keep);
        manager.closeAllByName(drop);
        QVERIFY(!manager.isOpen(drop));
        QVERIFY(manager.isOpen(keep));
        QVERIFY(manager.registeredConnectionNames().at(0).isEmpty());
        // The one name left among the connections by path is that of keep.
        QCOMPARE(manager.registeredConnectionNames().at(4).size(), 1);
    });
}

void TestConnectionManager::closeOfUnknownConnection()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    LogCapture log;
    // The path was never opened. The manager logs the attempt and returns without throwing.
    runOnThread([&] { manager.close(QStringLiteral("/nowhere.db3")); });
    const QStringList lines = log.linesContaining(QStringLiteral("[ConnectionManager]"));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().endsWith(
            QStringLiteral("Attempt to close non existant connection: /nowhere.db3")));
}

void TestConnectionManager::loaderChecksItsArguments()
{
    // The file name itself contains "_conid_", the text that separates path and thread id in a
    // connection name.
    const QString path = createDatabase(QStringLiteral("odd_conid_name.db3"));
    DatabaseLoader loader;
    LogCapture log;
    runOnThread([&] {
        // The loader logs the path as invalid and still opens it, which gives the first two log
        // lines.
        QSqlDatabase database = loader.loadDatabase(path, path + QStringLiteral("_conid_0x1"));
        QVERIFY(database.isOpen());
        // Gives up the handle, so that nothing here still refers to the connection when it is
        // unloaded.
        database = QSqlDatabase();
        // A name without "_conid_" is refused and logged, and the open connection is left alone.
        loader.unloadDatabase(QStringLiteral("no connection id"));
        QVERIFY(loader.isOpen(path + QStringLiteral("_conid_0x1")));
        loader.unloadDatabase(path + QStringLiteral("_conid_0x1"));
        QVERIFY(!loader.isOpen(path + QStringLiteral("_conid_0x1")));
        // This name has the right form, but no connection belongs to it, which produces a
        // different message.
        loader.unloadDatabase(QStringLiteral("gone_conid_0x2"));
    });
    const QStringList lines = log.linesContaining(QStringLiteral("[DatabaseLoader]"));
    // Two lines come from the load and one from each of the two failing unloads; the successful
    // unload adds none.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).endsWith(QStringLiteral("Invalid dbFilePath")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("New database connection opened (") + path
                                 + QStringLiteral("_conid_0x1)")));
    QVERIFY(lines.at(2).endsWith(QStringLiteral("Invalid connectionName")));
    QVERIFY(lines.at(3).endsWith(
            QStringLiteral("Attempt to close on invalid database handler gone_conid_0x2")));
    QCOMPARE(loader.sqLiteConnectionOptions(), QStringLiteral("QSQLITE_OPEN_URI=1;"));
}

// With URI names enabled, "file:" names must not turn into options or other files.
void TestConnectionManager::namesAreOpenedAsPlainFiles()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    // The file is really called "file:plain.db3". It is created through its full path, which does
    // not begin with "file:" and so is not read as a URI.
    const QString real = createDatabase(QStringLiteral("file:plain.db3"));
    QVERIFY(QFile::exists(real));
    const QString previous = QDir::currentPath();
    // Makes the relative name below resolve inside the temporary directory. The current directory
    // is shared by the whole process, so it is put back afterwards.
    QDir::setCurrent(m_dir->path());
    runOnThread([&] {
        QSqlDatabase database = manager.connection(QStringLiteral("file:plain.db3"));
        QVERIFY(database.isOpen());
        // The manager has turned the relative name into the full path, and that keeps SQLite from
        // seeing a URI.
        QCOMPARE(database.databaseName(), real);
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM parent;")));
        QVERIFY(query.next());
        // Forty rows prove that the fixture file was opened; a newly created one would have no
        // parent table.
        QCOMPARE(query.value(0).toInt(), 40);
    });
    QDir::setCurrent(previous);
    // Read as a URI, the name would have meant this file.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("plain.db3"))));
}

void TestConnectionManager::importedDatabaseIsChecked()
{
    ConnectionManager manager(QSharedPointer<DatabaseLoader>::create());
    const QString good = createDatabase(QStringLiteral("imported.db3"));
    const QString bad = createDatabase(QStringLiteral("damaged.db3"));
    {
        QFile file(bad);
        // ReadWrite keeps the existing content, which the loop then damages in place.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Starts at the second page, so the header and the schema on the first stay readable and
        // the damage lies further in. For page 1 the write covers bytes 4104 to 4167.
        for (qint64 page = 1; page * 4096 < file.size(); ++page) {
            file.seek(page * 4096 + 8);
            file.write(QByteArray(64, '\xff'));
        }
    }
    LogCapture log;
    runOnThread([&] {
        QVERIFY(manager.connectionImportedMeta(good).isOpen());
        QVERIFY(!manager.connectionImportedMeta(bad).isValid());
        // Accepted although good is open in this role on this thread: it was requested by path,
        // and the role had no name of its own until now.
        manager.setImportedMetaDB(bad);
        QVERIFY(!manager.connectionImportedMeta().isValid());
        // A file that fails the check leaves no name behind, unlike the failed opening in
        // missingFile(), so only good is registered.
        const QSet<QString> names = manager.registeredConnectionNames().at(3);
        QCOMPARE(names.size(), 1);
        QVERIFY(names.values().first().startsWith(good));
    });
    const QStringList errors =
            log.linesContaining(QStringLiteral("Imported database failed its check: ") + bad);
    // The file was requested twice, once by path and once through the role's name, and the failure
    // is reported both times.
    QCOMPARE(errors.size(), 2);
}

void TestConnectionManager::instanceIsOne()
{
    ConnectionManager *first = nullptr;
    ConnectionManager *second = nullptr;
    // Two threads race for the first call, since the other tests here construct their own
    // managers. Both must receive the same object.
    QThread *a = QThread::create([&] { first = ConnectionManager::instance(); });
    QThread *b = QThread::create([&] { second = ConnectionManager::instance(); });
    a->start();
    b->start();
    // Waiting for both threads makes it valid to read first and second without a lock.
    a->wait();
    b->wait();
    delete a;
    delete b;
    QVERIFY(first);
    QCOMPARE(first, second);
    QCOMPARE(ConnectionManager::instance(), first);
    // The class name comes from the meta-object, so it includes the namespaces.
    QCOMPARE(first->metaObject()->className(), "Tavrin::Database::ConnectionManager");
}

// Provides a main() with a QCoreApplication but no GUI. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConnectionManager)
#include "tst_connectionmanager.moc"
