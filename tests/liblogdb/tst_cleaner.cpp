/*
 * Fills a log database with a known number of rows, runs a cleaning pass over it and counts what
 * is left. runPass() starts the pass and turns the event loop until the cleaner has deleted
 * itself, and the future it hands back still holds the outcome, because a QFuture shares its state
 * rather than belonging to the cleaner. init() and cleanup() give each test function, and each
 * data row, a database of its own. The expected numbers together fix the rule: a row stays when
 * its id is at least the highest id minus 10000, messages are trimmed before events, and the file
 * is compacted last.
 */
#include "logdbfixture.h"

#include "liblogdb/databasecleaner.h"

#include <QPointer>
#include <QtTest>

using namespace Velk::LoggingDatabase;

// QTest calls the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The helpers below them are not slots, so they
// are not run as tests.
class TestCleaner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void trimsToNewestRows_data();
    void trimsToNewestRows();
    void leavesNoOrphans();
    void smallDatabaseIsOnlyCompacted();
    void progressSteps();
    void secondPassWhileRunningIsRefused();
    void unopenableDatabase();
    void failedStatementEndsThePass_data();
    void failedStatementEndsThePass();
    void cleanByDateIsNotOffered();

private:
    // Runs one pass of a new cleaner and waits until it has deleted itself.
    QFuture<bool> runPass(const QSharedPointer<SqlDatabaseManager> &manager);
    // The value is read on the test thread's own connection. A result that does not convert to a
    // number comes out as 0.
    int count(const char *statement)
    {
        return LogDbFixture::scalar(m_database->db(), QLatin1String(statement)).toInt();
    }

    QScopedPointer<LogDbFixture::Database> m_database;
};

void TestCleaner::init()
{
    m_database.reset(new LogDbFixture::Database);
    QVERIFY(m_database->ready);
}

// Lets the database go before the next init(). The reset() there builds the new object before it
// drops the old one, so without this step two databases would exist side by side for a moment.
void TestCleaner::cleanup()
{
    m_database.reset();
}

QFuture<bool> TestCleaner::runPass(const QSharedPointer<SqlDatabaseManager> &manager)
{
    // The cleaner has to be on the heap because it deletes itself after the pass. QPointer turns
    // null at that moment, which is what the loop below watches for.
    QPointer<DatabaseCleaner> cleaner = new DatabaseCleaner(manager);
    const QFuture<bool> future = cleaner->chechAndCleanDatabase();
    QElapsedTimer timer;
    timer.start();
    // qWait() runs the event loop, so a deletion that was posted to this thread can take place. A
    // plain sleep would leave it pending until the 60 seconds are over.
    while (cleaner && timer.elapsed() < 60000)
        QTest::qWait(10);
    if (cleaner)
        qWarning("the cleaner did not delete itself");
    // After a timeout this future may still be running, so callers check isFinished() before they
    // ask for result(), which would block.
    return future;
}

// Fills a table with ids from..to through one statement.
static QString fill(const QString &table, const QString &columns, const QString &values, int from,
                    int to)
{
    // The recursive query yields from, from + 1 and so on up to and including to. The columns and
    // values are pasted in as SQL text, so values may be an expression over i, such as "i, 'now'".
    // The last arg() call fills its three places in one pass and does not search the inserted text
    // for further place markers.
    return QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                   "INSERT INTO %3(%4) SELECT %5 FROM n;")
            .arg(from)
            .arg(to)
            .arg(table, columns, values);
}

void TestCleaner::trimsToNewestRows_data()
{
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("gapAt"); // ids above it start 1000 higher; 0 for no gap
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("firstKept");
    // The highest id is 25000, so the limit is 25000 - 10000 = 15000. The row with that id stays
    // too, which makes 10001 rows and not 10000.
    QTest::newRow("25000 without gaps") << 25000 << 0 << 10001 << 15000;
    // The limit is 10001 - 10000 = 1, the lowest id there is, so nothing is deleted. With one row
    // more, as in the next case, just id 1 goes.
    QTest::newRow("exactly 10001") << 10001 << 0 << 10001 << 1;
    QTest::newRow("10002") << 10002 << 0 << 10001 << 2;
    // Ids run from 1 to 11000 and from 12001 to 13000. The limit is 13000 - 10000 = 3000, which
    // leaves 3000 to 11000 (8001 rows) and the 1000 rows above the gap. The trim goes by id
    // distance and does not count rows.
    QTest::newRow("gap leaves fewer") << 12000 << 11000 << 9001 << 3000;
}

void TestCleaner::trimsToNewestRows()
{
    QFETCH(int, messages);
    QFETCH(int, gapAt);
    QFETCH(int, kept);
    QFETCH(int, firstKept);
    QSqlDatabase db = m_database->db();
    // An SQL expression for the id column. With gapAt 11000, i = 11000 stays 11000 and i = 11001
    // becomes 12001.
    const QString id =
            gapAt ? QStringLiteral("CASE WHEN i > %1 THEN i + 1000 ELSE i END").arg(gapAt)
                  : QStringLiteral("i");
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("messages"),
                                        QStringLiteral("id, event_id, body"),
                                        id + QStringLiteral(", i, 'message'"), 1, messages)));
    // The events always number 25000, whatever the messages are, so each table has to be trimmed
    // by its own highest id.
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("events"), QStringLiteral("id, time_stamp"),
                                        QStringLiteral("i, 'now'"), 1, 25000)));

    const QFuture<bool> future = runPass(m_database->manager);
    // Comes before result(), which would block for good on a pass that never ends.
    QVERIFY(future.isFinished());
    QCOMPARE(future.resultCount(), 1);
    QVERIFY(future.result());
    QCOMPARE(future.progressValue(), 100);
    QCOMPARE(count("SELECT count(*) FROM messages;"), kept);
    QCOMPARE(count("SELECT min(id) FROM messages;"), firstKept);
    // The one extra row is the one whose id lies exactly on the limit, 25000 - 10000 = 15000.
    QCOMPARE(count("SELECT count(*) FROM events;"), DatabaseCleaner::RowsToKeep + 1);
    QCOMPARE(count("SELECT min(id) FROM events;"), 15000);
}

void TestCleaner::leavesNoOrphans()
{
    QSqlDatabase db = m_database->db();
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("events"), QStringLiteral("id, time_stamp"),
                                        QStringLiteral("i, 'now'"), 1, 12000)));
    // Integer division gives two values to each event: i = 1 and 2 belong to event 1, i = 3 and 4
    // to event 2, and i = 23999 and 24000 to event 12000.
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("event_values"),
                                        QStringLiteral("event_id, value"),
                                        QStringLiteral("(i + 1) / 2, 'v'"), 1, 24000)));
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("messages"),
                                        QStringLiteral("id, event_id, body"),
                                        QStringLiteral("i, i, 'm'"), 1, 12000)));
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("user_responses"),
                                        QStringLiteral("message_id, response"),
                                        QStringLiteral("i, 'Ok'"), 1, 12000)));
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO devices(id, serial_number) VALUES (1, 'SN');"));

    const QFuture<bool> future = runPass(m_database->manager);
    QVERIFY(future.result());
    // The limit is 12000 - 10000 = 2000, so ids 2000 to 12000 stay. The dependent rows must shrink
    // with them: two values for each kept event and one response for each kept message.
    QCOMPARE(count("SELECT count(*) FROM events;"), 10001);
    QCOMPARE(count("SELECT count(*) FROM messages;"), 10001);
    QCOMPARE(count("SELECT count(*) FROM event_values;"), 2 * 10001);
    QCOMPARE(count("SELECT count(*) FROM user_responses;"), 10001);
    QCOMPARE(count("SELECT count(*) FROM event_values WHERE event_id NOT IN (SELECT id FROM "
                   "events);"),
             0);
    QCOMPARE(count("SELECT count(*) FROM user_responses "
                   "WHERE message_id NOT IN (SELECT id FROM messages);"),
             0);
    // The device is referred to by no event here and still has to survive, since a pass removes
    // only what hangs on trimmed rows.
    QCOMPARE(count("SELECT count(*) FROM devices;"), 1);
}

void TestCleaner::smallDatabaseIsOnlyCompacted()
{
    QSqlDatabase db = m_database->db();
    // Free pages that only VACUUM gives back.
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("messages"), QStringLiteral("id, body"),
                                        QStringLiteral("i, printf('%.2000c', 'x')"), 1000, 3000)));
    // SQLite keeps the emptied pages in the file on its free list. The check that follows makes
    // sure there are some, as a free list of 0 at the end would otherwise prove nothing.
    QVERIFY(LogDbFixture::exec(db, "DELETE FROM messages;"));
    QVERIFY(count("PRAGMA freelist_count;") > 0);
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("messages"),
                                        QStringLiteral("id, event_id, body"),
                                        QStringLiteral("i, i, 'm'"), 1, 500)));
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("events"), QStringLiteral("id, time_stamp"),
                                        QStringLiteral("i, 'now'"), 1, 500)));
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("event_values"),
                                        QStringLiteral("event_id, value"), QStringLiteral("i, 'v'"),
                                        1, 500)));

    const QFuture<bool> future = runPass(m_database->manager);
    QVERIFY(future.result());
    // With a highest id of 500 the limit falls below zero, so no row qualifies for deletion and
    // the pass still succeeds.
    QCOMPARE(count("SELECT count(*) FROM messages;"), 500);
    QCOMPARE(count("SELECT count(*) FROM events;"), 500);
    QCOMPARE(count("SELECT count(*) FROM event_values;"), 500);
    QCOMPARE(count("PRAGMA freelist_count;"), 0);
}

namespace {

// Hands every progress value the pass sets to a list that outlives the cleaner.
class ProgressRecorder : public DatabaseCleaner
{
public:
    ProgressRecorder(const QSharedPointer<SqlDatabaseManager> &manager,
                     const QSharedPointer<QList<int>> &values, QMutex *mutex)
        : DatabaseCleaner(manager), m_values(values), m_mutex(mutex)
    { }

    // Overrides the step the pass uses to report progress, which may come from another thread than
    // the test's. The lock covers just the append and is released before the base class is called,
    // so no foreign code runs under it.
    void setProgress(int progress) override
    {
        {
            QMutexLocker locker(m_mutex);
            m_values->append(progress);
        }
        DatabaseCleaner::setProgress(progress);
    }

private:
    // Shared with the test, because the cleaner and this member with it are gone by the time the
    // values are read.
    QSharedPointer<QList<int>> m_values;
    // Not owned. It lives in the test function and has to outlast the cleaner.
    QMutex *m_mutex;
};

} // namespace

void TestCleaner::progressSteps()
{
    QVERIFY(LogDbFixture::exec(m_database->db(),
                               fill(QStringLiteral("messages"), QStringLiteral("id, body"),
                                    QStringLiteral("i, 'm'"), 1, 10)));
    QMutex mutex;
    QSharedPointer<QList<int>> values(new QList<int>);
    QPointer<DatabaseCleaner> cleaner = new ProgressRecorder(m_database->manager, values, &mutex);
    const QFuture<bool> future = cleaner->chechAndCleanDatabase();
    // The values are read only after the cleaner is gone, when no further one can be added.
    QTRY_VERIFY_WITH_TIMEOUT(cleaner.isNull(), 30000);
    QVERIFY(future.result());
    QMutexLocker locker(&mutex);
    // Ten messages are too few to trim, yet each of the three steps is reported. A step without
    // work is not skipped.
    QCOMPARE(*values, QList<int>({0, 33, 66, 100}));
}

void TestCleaner::secondPassWhileRunningIsRefused()
{
    QSqlDatabase db = m_database->db();
    // The limit is 10100 - 10000 = 100, so a completed pass leaves ids 100 to 10100, which are
    // 10001 rows.
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("messages"), QStringLiteral("id, body"),
                                        QStringLiteral("i, 'm'"), 1, 10100)));
    // The pass waits for this lock, so it is still running when asked again.
    QVERIFY(LogDbFixture::exec(db, "BEGIN EXCLUSIVE;"));
    QPointer<DatabaseCleaner> cleaner = new DatabaseCleaner(m_database->manager);
    const QFuture<bool> first = cleaner->chechAndCleanDatabase();
    QVERIFY(first.isRunning());
    const QFuture<bool> second = cleaner->chechAndCleanDatabase();
    // A refused call is recognised by a future that is cancelled and finished and carries no
    // result. Callers have to test for this before they read result().
    QVERIFY(second.isCanceled());
    QVERIFY(second.isFinished());
    QCOMPARE(second.resultCount(), 0);
    // The refusal must not delete the cleaner, since the first pass is still using it.
    QVERIFY(cleaner);
    // Gives up the exclusive lock, so the waiting pass can go on.
    QVERIFY(LogDbFixture::exec(db, "COMMIT;"));

    QTRY_VERIFY_WITH_TIMEOUT(cleaner.isNull(), 30000);
    QVERIFY(first.isFinished());
    QVERIFY(first.result());
    QCOMPARE(count("SELECT count(*) FROM messages;"), 10001);
}

void TestCleaner::unopenableDatabase()
{
    QTemporaryDir dir;
    // SQLite creates a missing file but not a missing folder, so opening this path fails. The pass
    // must still end in the normal way, with one false result, progress 100 and the cleaner
    // deleted.
    QSharedPointer<SqlDatabaseManager> manager(new SqlDatabaseManager(
            QSharedPointer<IDatabaseConnection>(new SqlLiteDatabaseConnection(
                    dir.filePath(QStringLiteral("missing/closed.db3"))))));
    const QFuture<bool> future = runPass(manager);
    QVERIFY(future.isFinished());
    QCOMPARE(future.resultCount(), 1);
    QVERIFY(!future.result());
    QCOMPARE(future.progressValue(), 100);
}

void TestCleaner::failedStatementEndsThePass_data()
{
    QTest::addColumn<QString>("missingTable");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("events");
    // The value -1 stands for the dropped table, which cannot be counted. Messages come first, so
    // when they fail the 12000 events are left untouched.
    QTest::newRow("messages") << "messages" << -1 << 12000;
    // Messages were already trimmed to 10001 when the events statement fails, and that work is
    // kept, not rolled back.
    QTest::newRow("events") << "events" << 10001 << -1;
}

void TestCleaner::failedStatementEndsThePass()
{
    QFETCH(QString, missingTable);
    QFETCH(int, messages);
    QFETCH(int, events);
    QSqlDatabase db = m_database->db();
    // Free pages that only VACUUM gives back.
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("user_responses"),
                                        QStringLiteral("message_id, response"),
                                        QStringLiteral("i, printf('%.2000c', 'x')"), 1, 500)));
    QVERIFY(LogDbFixture::exec(db, "DELETE FROM user_responses;"));
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("messages"), QStringLiteral("id, body"),
                                        QStringLiteral("i, 'm'"), 1, 12000)));
    QVERIFY(LogDbFixture::exec(db, fill(QStringLiteral("events"), QStringLiteral("id, time_stamp"),
                                        QStringLiteral("i, 'now'"), 1, 12000)));
    QVERIFY(LogDbFixture::exec(db, QStringLiteral("DROP TABLE %1;").arg(missingTable)));
    // Taken after the DROP, which itself frees pages. Trimming can only add to the list and VACUUM
    // would empty it, so a count that has not fallen shows that no VACUUM ran.
    const int freePages = count("PRAGMA freelist_count;");
    QVERIFY(freePages > 0);

    const QFuture<bool> future = runPass(m_database->manager);
    QVERIFY(future.isFinished());
    QCOMPARE(future.resultCount(), 1);
    QVERIFY(!future.result());
    QCOMPARE(future.progressValue(), 100);
    if (messages >= 0)
        QCOMPARE(count("SELECT count(*) FROM messages;"), messages);
    if (events >= 0)
        QCOMPARE(count("SELECT count(*) FROM events;"), events);
    // No VACUUM after a failed statement.
    QVERIFY(count("PRAGMA freelist_count;") >= freePages);
}

void TestCleaner::cleanByDateIsNotOffered()
{
    QVERIFY(LogDbFixture::exec(m_database->db(),
                               "INSERT INTO events(time_stamp) VALUES ('2000-01-01');"));
    // May live on the stack because no pass is started, and so it does not delete itself.
    DatabaseCleaner cleaner(m_database->manager);
    // The row from 2000 is far older than the given time. The call reports false and leaves it in
    // place.
    QVERIFY(!cleaner.cleanTableByDate(QStringLiteral("events"), QDateTime::currentDateTime()));
    QCOMPARE(count("SELECT count(*) FROM events;"), 1);
    // Trimming by count runs on the calling thread's connection.
    QVERIFY(cleaner.cleanTableByEntries(QStringLiteral("events"), 0));
    QVERIFY(!cleaner.cleanTableByEntries(QStringLiteral("no_such_table"), 10));
}

// Supplies a QCoreApplication, whose event loop qWait() needs, without any GUI. The moc file has
// to be included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCleaner)
#include "tst_cleaner.moc"
