/*
 * Checks how the database manager hands out SQLite connections, and how error enums and version
 * numbers convert and compare. Qt keeps its connections in one list for the whole process, so the
 * connection tests read that list to see which ones exist. The name of a connection is built from
 * the thread id and the file name, which gives each thread its own and lets managers on one thread
 * share theirs. A connection goes away when its thread ends or when the last manager using it is
 * deleted. The version tests are driven by data rows and need no database.
 */
#include "logdbfixture.h"

#include "liblogdb/dbtypes.h"
#include "liblogdb/versiontype.h"

#include <QMetaEnum>
#include <QThread>
#include <QtTest>

using namespace Velk::LoggingDatabase;

class TestConnections : public QObject
{
    Q_OBJECT

private slots:
    void oneConnectionPerThreadName();
    void workerThreadsGetTheirOwnConnections();
    void reusedThreadIdsGetWorkingConnections();
    void managersShareAThreadsConnection();
    void unopenableFile();
    void dbErrorsByReflection();
    void versionFromText_data();
    void versionFromText();
    void versionFromNumbers();
    void versionOrder_data();
    void versionOrder();

private:
    static QStringList logConnections();
};

// Keeps just the names that contain the log's file name, so other connections in the process do
// not disturb the counts.
QStringList TestConnections::logConnections()
{
    return QSqlDatabase::connectionNames().filter(QLatin1String(LogDbFixture::DatabaseFileName));
}

// Rebuilds the name for the calling thread, with the id in hex: an id of 0x7f00 gives
// Connection_7f00_ followed by the file name. It must be called on the thread whose connection is
// meant.
static QString expectedName()
{
    return QStringLiteral("Connection_%1_%2")
            .arg(QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16),
                 QLatin1String(LogDbFixture::DatabaseFileName));
}

void TestConnections::oneConnectionPerThreadName()
{
    {
        // The inner scope ends the two handles first and then the fixture, as locals are destroyed
        // in reverse order. No handle is therefore left when the connection is removed, and the
        // list can be checked afterwards.
        LogDbFixture::Database database(false);
        QSqlDatabase first = database.db();
        QSqlDatabase second = database.db();
        QVERIFY(first.isOpen());
        QCOMPARE(first.connectionName(), expectedName());
        QCOMPARE(second.connectionName(), first.connectionName());
        QCOMPARE(logConnections(), QStringList{expectedName()});
        QVERIFY(database.manager->latestError().isEmpty());
    }
    QVERIFY(logConnections().isEmpty());
}

void TestConnections::workerThreadsGetTheirOwnConnections()
{
    LogDbFixture::Database database;
    QVERIFY(database.ready);
    const QString mainName = database.db().connectionName();

    // Filled in by a worker and read by the test only after wait() has returned, so it needs no
    // lock.
    struct Seen
    {
        QString name;
        bool open = false;
        bool queried = false;
    };
    Seen seen[2];
    QThread *threads[2];
    // Counts the workers that have their connection. The second semaphore holds them until the
    // test has looked at the list.
    QSemaphore bothOpen;
    QSemaphore release;
    for (int i = 0; i < 2; ++i) {
        Seen *s = &seen[i];
        threads[i] = QThread::create([&database, s, &bothOpen, &release]() {
            // Called inside the worker, since the manager picks the connection by the calling
            // thread.
            QSqlDatabase db = database.manager->getDatabase();
            s->name = db.connectionName();
            s->open = db.isOpen();
            QSqlQuery query(db);
            s->queried = query.exec(
                    QStringLiteral("INSERT INTO levels(type, name) VALUES (%1, 'x');")
                            .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()) % 100000));
            query.finish();
            bothOpen.release();
            // Both threads stay alive until each has its connection, so their ids differ.
            release.acquire();
        });
        threads[i]->start();
    }
    // The time limit makes a stuck worker fail the test instead of hanging it.
    QVERIFY(bothOpen.tryAcquire(2, 10000));
    // The main thread's connection, opened above for its name, and one for each worker.
    QCOMPARE(logConnections().size(), 3);
    release.release(2);
    for (QThread *thread : threads) {
        // Nothing runs the event loop between this wait and the checks below, so an ended thread's
        // connection has to be removed by the time wait() returns.
        QVERIFY(thread->wait(10000));
        delete thread;
    }

    for (const Seen &s : seen) {
        QVERIFY(s.open);
        QVERIFY(s.queried);
        QVERIFY(s.name.startsWith(QLatin1String("Connection_")));
        QVERIFY(s.name.endsWith(QLatin1String("_log_db1_1_0.db3")));
        QVERIFY(s.name != mainName);
    }
    QVERIFY(seen[0].name != seen[1].name);
    // The ended threads' connections are gone; the main thread's stays open.
    QCOMPARE(logConnections(), QStringList{mainName});
    // The false keeps database() from opening the connection itself, which would hide that it had
    // been closed.
    QVERIFY(QSqlDatabase::database(mainName, false).isOpen());
    // Both workers wrote to the same file, so the main thread sees one row from each.
    QCOMPARE(LogDbFixture::scalar(database.db(), "SELECT count(*) FROM levels;").toInt(), 2);
}

void TestConnections::reusedThreadIdsGetWorkingConnections()
{
    LogDbFixture::Database database;
    QVERIFY(database.ready);
    // The threads run one after another, so the system may give a new thread the id of an ended
    // one, and with it the same connection name. A connection left over from the old thread would
    // then be picked up by the wrong one.
    for (int round = 0; round < 4; ++round) {
        bool worked = false;
        QScopedPointer<QThread> thread(QThread::create([&database, &worked]() {
            QSqlDatabase db = database.manager->getDatabase();
            QSqlQuery query(db);
            worked = db.isOpen() && query.exec(QStringLiteral("SELECT count(*) FROM events;"));
        }));
        thread->start();
        QVERIFY(thread->wait(10000));
        QVERIFY2(worked, qPrintable(QString::number(round)));
        // A count that stays at 1 round after round shows that ended threads leave no connection
        // behind.
        QCOMPARE(logConnections().size(), 1);
    }
}

void TestConnections::managersShareAThreadsConnection()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(LogDbFixture::DatabaseFileName));
    QSharedPointer<IDatabaseConnection> connection(new SqlLiteDatabaseConnection(path));
    // Plain pointers, so that the test decides when each manager goes.
    auto *first = new SqlDatabaseManager(connection);
    auto *second = new SqlDatabaseManager(connection);
    // Just the name is kept. The handle is a temporary that ends with this statement, so it does
    // not hold on to the connection when the managers are deleted.
    const QString name = first->getDatabase().connectionName();
    QCOMPARE(second->getDatabase().connectionName(), name);
    QCOMPARE(logConnections().size(), 1);

    delete first;
    // The second manager still uses the connection, so deleting the first must neither remove nor
    // close it.
    QVERIFY(QSqlDatabase::contains(name));
    QVERIFY(QSqlDatabase::database(name, false).isOpen());
    delete second;
    QVERIFY(!QSqlDatabase::contains(name));
}

void TestConnections::unopenableFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/folder/log_db1_1_0.db3"));
    SqlDatabaseManager manager(
            QSharedPointer<IDatabaseConnection>(new SqlLiteDatabaseConnection(path)));
    // Besides keeping the output quiet, this demands the message: QTest fails the test if it does
    // not appear. The second message is matched by a pattern because its text comes from the
    // driver.
    QTest::ignoreMessage(QtCriticalMsg, "failed to open database.");
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Error: .+")));
    QSqlDatabase db = manager.getDatabase();
    QVERIFY(!db.isOpen());
    QVERIFY(!manager.latestError().isEmpty());

    // Once the folder is there the same connection opens, and the failure is no longer told.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("missing/folder"))));
    // Drops the test's handle on the failed connection before the manager is asked again, so that
    // none is in use while it is reopened.
    db = QSqlDatabase();
    QVERIFY(manager.getDatabase().isOpen());
    QCOMPARE(manager.latestError(), QString());
}

void TestConnections::dbErrorsByReflection()
{
    const QMetaEnum errors = QMetaEnum::fromType<DbErrors>();
    // Looks enum names up at run time, letter for letter, so renaming a value breaks these checks
    // even if its number stays. keyToValue() gives -1 for an unknown name, which differs from both
    // numbers expected below.
    QCOMPARE(QString::fromLatin1(errors.valueToKey(SCHEMATA_TO_NEW)),
             QStringLiteral("SCHEMATA_TO_NEW"));
    QCOMPARE(errors.keyToValue("DATABASE_NOT_CONNECTED"), -2);
    const QMetaEnum states = QMetaEnum::fromType<DbTypes::DbSchemaStates>();
    QCOMPARE(states.keyToValue("DbUnknownErrror"), 3);
}

// A text counts as a version only if each part is a number. Missing parts become 0, parts after
// the third are ignored and surrounding braces are dropped.
void TestConnections::versionFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "1.2.0"
                           << "1.2.0";
    QTest::newRow("braces") << "{1.2.0}"
                            << "1.2.0";
    QTest::newRow("two parts") << "1.2"
                               << "1.2.0";
    QTest::newRow("four parts") << "1.2.3.4"
                                << "1.2.3";
    // One bad part voids the whole text. The result is 0.0.0 and not 1.0.3.
    QTest::newRow("not a number") << "1.x.3"
                                  << "0.0.0";
    // The form that toJsonString() writes, with commas, is not read back from text.
    QTest::newRow("json form") << "{1,2,0}"
                               << "0.0.0";
    // The empty part is neither skipped, which would give 1.3.0, nor taken as 0.
    QTest::newRow("empty part") << "1..3"
                                << "0.0.0";
    QTest::newRow("empty") << ""
                           << "0.0.0";
    QTest::newRow("large") << "10.200.3000"
                           << "10.200.3000";
}

void TestConnections::versionFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(VersionType(text).toString(QLatin1Char('.')), expected);
}

void TestConnections::versionFromNumbers()
{
    QCOMPARE(VersionType().toString(QLatin1Char('.')), QStringLiteral("0.0.0"));
    // Number lists follow the same rule as text: they are filled up with 0 or cut after three
    // parts.
    QCOMPARE(VersionType(QVector<int>{4}).toString(QLatin1Char('.')), QStringLiteral("4.0.0"));
    QCOMPARE(VersionType(QList<int>{1, 2, 3, 4}).toString(QLatin1Char('-')),
             QStringLiteral("1-2-3"));
    QCOMPARE(VersionType(1, 2, 0).toJsonString(), QStringLiteral("{1,2,0}"));
    VersionType copy;
    copy = VersionType(7, 8, 9);
    QCOMPARE(copy, VersionType(QStringLiteral("7.8.9")));
}

void TestConnections::versionOrder_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order"); // -1 less, 0 equal, 1 greater
    // Compared as text, 1.10.0 would come first, since the character 1 sorts before 2. As numbers,
    // 2 is less than 10.
    QTest::newRow("minor by number") << "1.2.0"
                                     << "1.10.0" << -1;
    QTest::newRow("major decides") << "2.0.0"
                                   << "1.9.9" << 1;
    QTest::newRow("patch decides") << "1.2.1"
                                   << "1.2.0" << 1;
    QTest::newRow("short form equal") << "1.2"
                                      << "1.2.0" << 0;
}

void TestConnections::versionOrder()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    const VersionType a(left);
    const VersionType b(right);
    // A single sign drives all six operators, so they cannot disagree with each other. For 0, just
    // ==, <= and >= have to hold.
    QCOMPARE(a < b, order < 0);
    QCOMPARE(a > b, order > 0);
    QCOMPARE(a == b, order == 0);
    QCOMPARE(a != b, order != 0);
    QCOMPARE(a <= b, order <= 0);
    QCOMPARE(a >= b, order >= 0);
}

QTEST_GUILESS_MAIN(TestConnections)
#include "tst_connections.moc"
