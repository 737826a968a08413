/*
 * Fills a fresh log database with six known messages before a test runs, then reads them back
 * through LoggingTableModel, StubTableModel and the LoggingDatabase facade. The id lists and row
 * counts expected below follow from the rows written in init(), so a change there must be carried
 * into the tests. Models are compared by the ids they show, in row order. Roles count from 257 for
 * column 0, which is Qt::UserRole + 1. The facade tests also check when a model is replaced and
 * when the database manager is let go.
 */
#include "logdbfixture.h"

#include "liblogdb/loggingdatabase.h"
#include "liblogdb/loggingtablemodel.h"
#include "liblogdb/stubtablemodel.h"

#include <QAbstractItemModelTester>
#include <QSqlRelation>
#include <QtTest>

using namespace Velk::LoggingDatabase;

class TestLoggingDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void allMessagesNewestFirst();
    void filters_data();
    void filters();
    void filterClause();
    void roles();
    void refreshShowsNewMessages();
    void modelHoldsNoReadOpen();
    void closedDatabase();
    void stubModelByRoles();
    void facadeFilterNeedsModel();
    void facadeExportsAndReleasesExporters();

private:
    // Holds the fixture for one test run: Qt Test calls init() and cleanup() around each test
    // function and each data row, so no row or filter carries over.
    QScopedPointer<LogDbFixture::Database> m_database;
};

// Messages 1 to 6; message 5 refers to an event that does not exist.
void TestLoggingDatabase::init()
{
    // A failed check in init() makes Qt Test skip the test function, so the tests can use the
    // fixture without asking again whether it is ready.
    m_database.reset(new LogDbFixture::Database);
    QVERIFY(m_database->ready);
    QSqlDatabase db = m_database->db();
    // Id 5 is left out on purpose of the list, which gives message 5 no partner in the join and so
    // no time stamp.
    QVERIFY(LogDbFixture::exec(db,
                               "INSERT INTO events(id, time_stamp) VALUES "
                               "(1, '2026-12-01T10:00:00.000'), (2, '2026-12-02T11:00:00.000'), "
                               "(3, '2026-12-03T12:00:00.000'), (4, '2026-12-04T13:00:00.000'), "
                               "(6, '2026-12-06T15:00:00.000');"));
    QSqlQuery insert(db);
    // No id is given, so the database numbers the rows 1 to 6 in the order of the list below.
    // Reordering that list would change the ids the tests expect.
    QVERIFY(insert.prepare(QStringLiteral(
            "INSERT INTO messages(event_id, category, level, code, exported, title, body) "
            "VALUES (?, ?, ?, 7, 0, 'T', ?);")));
    // The values are event_id, category, level and body. Messages 1 and 3 share a body, and the
    // body of message 6 is only the start of theirs, so a filter that matched parts of a text
    // would be noticed.
    const QVector<std::tuple<int, int, int, QString>> rows = {
            {1, 1, 0, QStringLiteral("Cable isn't connected")},
            {2, 3, 0, QStringLiteral("a;b")},
            {3, 3, 2, QStringLiteral("Cable isn't connected")},
            {4, 2, 0, QStringLiteral("plain")},
            {5, 1, 1, QStringLiteral("x' OR '1'='1")},
            {6, 2, 2, QStringLiteral("Cable isn't")},
    };
    for (const auto &row : rows) {
        // Values are bound by position, so the four calls must keep the order of the placeholders.
        // After exec() the position starts again at the first one, which lets one prepared query
        // serve all rows.
        insert.addBindValue(std::get<0>(row));
        insert.addBindValue(std::get<1>(row));
        insert.addBindValue(std::get<2>(row));
        insert.addBindValue(std::get<3>(row));
        QVERIFY(insert.exec());
    }
}

void TestLoggingDatabase::cleanup()
{
    // Models and facades are locals of the tests, so they are already destroyed when the database
    // goes.
    m_database.reset();
}

// Reads column 0 with the default role, row by row, so a comparison checks the order as well as
// the set of ids. A value that is no number would show up as 0.
static QList<int> ids(const QAbstractItemModel &model)
{
    QList<int> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row, 0)).toInt());
    return result;
}

void TestLoggingDatabase::allMessagesNewestFirst()
{
    // The model is read straight after construction, without refresh() or setFilter(): it has to
    // load its rows by itself.
    LoggingTableModel model(m_database->manager);
    // The tester checks the model's structure now and again on its change signals, and reports a
    // breach as a failure of the running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(!model.statement().contains(QLatin1String("WHERE")));
    QCOMPARE(ids(model), QList<int>({6, 5, 4, 3, 2, 1}));
    // Eight columns come from messages, the ninth is time_stamp from the joined event.
    QCOMPARE(model.columnCount(), 9);
    // Qt::UserRole + 9 is 265, the role of column 8, time_stamp. Row 1 shows message 5, which has
    // no event: the left join keeps the row and leaves the time empty.
    QCOMPARE(model.data(model.index(1, 0), Qt::UserRole + 9).toString(), QString());
    QCOMPARE(model.data(model.index(0, 0), Qt::UserRole + 9).toString(),
             QStringLiteral("2026-12-06T15:00:00.000"));
}

// An empty list or an empty text means that this criterion does not restrict the result; those
// that are given must all hold.
void TestLoggingDatabase::filters_data()
{
    QTest::addColumn<QVector<int>>("categories");
    QTest::addColumn<QVector<int>>("levels");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("category 2") << QVector<int>{2} << QVector<int>() << "" << QList<int>{6, 4};
    // Categories 1 and 3 leave messages 1, 2, 3 and 5; level 0 then drops 3 (level 2) and 5 (level
    // 1), so 2 and 1 remain.
    QTest::newRow("categories 1 and 3, level 0")
            << QVector<int>{1, 3} << QVector<int>{0} << "" << QList<int>{2, 1};
    QTest::newRow("levels") << QVector<int>() << QVector<int>{1, 2} << "" << QList<int>{6, 5, 3};
    QTest::newRow("body with apostrophe")
            << QVector<int>() << QVector<int>() << "Cable isn't connected" << QList<int>{3, 1};
    QTest::newRow("body with semicolon")
            << QVector<int>() << QVector<int>() << "a;b" << QList<int>{2};
    // Three bodies start with this word, yet none equals it, so the result is empty.
    QTest::newRow("body is matched whole")
            << QVector<int>() << QVector<int>() << "Cable" << QList<int>();
    // Pasted into the statement unquoted, this text would end the literal and make the condition
    // true for all rows. Treated as a value it finds message 5, whose body is the same text.
    QTest::newRow("body that looks like SQL")
            << QVector<int>() << QVector<int>() << "x' OR '1'='1" << QList<int>{5};
    QTest::newRow("all three") << QVector<int>{3} << QVector<int>{2} << "Cable isn't connected"
                               << QList<int>{3};
    QTest::newRow("category and body")
            << QVector<int>{1} << QVector<int>() << "Cable isn't connected" << QList<int>{1};
    QTest::newRow("cleared") << QVector<int>() << QVector<int>() << ""
                             << QList<int>{6, 5, 4, 3, 2, 1};
}

void TestLoggingDatabase::filters()
{
    QFETCH(QVector<int>, categories);
    QFETCH(QVector<int>, levels);
    QFETCH(QString, body);
    QFETCH(QList<int>, expected);
    LoggingTableModel model(m_database->manager);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Category 4 matches no message, so if this filter stayed in force beside the new one, the
    // expected ids would be missing.
    model.setFilter({4}, {}, QString()); // a filter before, which the new one replaces
    model.setFilter(categories, levels, body);
    QCOMPARE(ids(model), expected);
    // Filtering must leave the schema alone, so the tables are counted after the filter has run.
    QCOMPARE(m_database->db().tables().size(), 13);
}

void TestLoggingDatabase::filterClause()
{
    LoggingTableModel model(m_database->manager);
    model.setFilter({1, 3}, {0}, QString());
    // The text is compared exactly, including the runs of blanks between the parts, so a change of
    // spacing alone fails here. The empty body adds no condition.
    QCOMPARE(model.statement(),
             QStringLiteral(
                     "SELECT me.*, ev.time_stamp FROM messages AS me   LEFT JOIN events AS ev "
                     "ON ev.id = me.event_id     WHERE  me.category IN (1,3)  AND  me.level "
                     "IN (0)      ORDER BY me.id DESC"));
}

void TestLoggingDatabase::roles()
{
    LoggingTableModel model(m_database->manager);
    const QHash<int, QByteArray> roles = model.roleNames();
    const QByteArrayList names = {"id",       "event_id", "category", "level",     "code",
                                  "exported", "title",    "body",     "time_stamp"};
    QCOMPARE(roles.size(), names.size());
    // A role is 257 plus the column number: 257 is id, 264 (257 + 7) is body and 265 is
    // time_stamp.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(roles.value(257 + i), names.at(i));

    const QModelIndex first = model.index(0, 0);
    QCOMPARE(model.data(first, 257).toInt(), 6);
    QCOMPARE(model.data(first, 259).toInt(), 2);
    QCOMPARE(model.data(first, 264).toString(), QStringLiteral("Cable isn't"));
    // 256 lies just below the first role and 266 just above the last; both must give an invalid
    // QVariant, not a neighbouring column.
    QVERIFY(!model.data(first, 256).isValid());
    QVERIFY(!model.data(first, 266).isValid());
    QCOMPARE(model.data(first, Qt::DisplayRole).toInt(), 6);

    // An index kept from before a filter that left fewer rows answers with an empty text.
    const QModelIndex old = model.index(5, 0);
    model.setFilter({2}, {}, QString());
    QCOMPARE(model.rowCount(), 2);
    const QVariant past = model.data(old, 258);
    // The answer for a vanished row is a valid variant holding an empty text, unlike the invalid
    // one for an unknown role.
    QVERIFY(past.isValid());
    QCOMPARE(past.toString(), QString());
}

void TestLoggingDatabase::refreshShowsNewMessages()
{
    LoggingTableModel model(m_database->manager);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFilter({2}, {}, QString());
    // The new rows get the ids 7 and 8. Message 8 has category 1, so it must stay hidden after the
    // refresh, which shows that refresh() keeps the filter.
    QVERIFY(LogDbFixture::exec(
            m_database->db(),
            "INSERT INTO messages(category, body) VALUES (2, 'new'), (1, 'no');"));
    // The model goes on showing the rows it read before until it is told to read again.
    QCOMPARE(ids(model), QList<int>({6, 4}));
    model.refresh();
    QCOMPARE(ids(model), QList<int>({7, 6, 4}));
}

// A log longer than one batch of rows: once read, another connection (the cleaning pass, an
// export's thread) can still write the file at once.
void TestLoggingDatabase::modelHoldsNoReadOpen()
{
    // The recursive query yields 1 to 600, one message for each, which makes 606 with those from
    // init().
    QVERIFY(LogDbFixture::exec(m_database->db(),
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 600) INSERT INTO messages(body) SELECT 'more' FROM n;"));
    LoggingTableModel model(m_database->manager);
    QCOMPARE(model.rowCount(), 606);
    // Row 605 is the last one, so the newest-first order puts message 1 there.
    QCOMPARE(model.data(model.index(605, 0), 257).toInt(), 1);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QStringLiteral("other writer"));
        other.setDatabaseName(m_database->path);
        // With a timeout of 0 a locked database fails at once. Otherwise the write could wait for
        // the lock and hide a read that is still open.
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(other.open());
        QVERIFY(LogDbFixture::exec(other, "INSERT INTO messages(body) VALUES ('elsewhere');"));
        // The filter makes the model read again, so the delete that follows checks the same
        // promise after a second read.
        model.setFilter({}, {}, QStringLiteral("elsewhere"));
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(LogDbFixture::exec(other, "DELETE FROM messages WHERE body = 'elsewhere';"));
        other.close();
    }
    // The inner block ends the life of the connection object first; Qt warns that a connection is
    // still in use if it is removed while a copy exists.
    QSqlDatabase::removeDatabase(QStringLiteral("other writer"));
}

void TestLoggingDatabase::closedDatabase()
{
    QTemporaryDir dir;
    // SQLite can create a file but not its folder, and "no" does not exist in the new temporary
    // folder, so the connection cannot be opened.
    QSharedPointer<SqlDatabaseManager> manager(
            new SqlDatabaseManager(QSharedPointer<IDatabaseConnection>(
                    new SqlLiteDatabaseConnection(dir.filePath(QStringLiteral("no/closed.db3"))))));
    LoggingTableModel model(manager);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.roleNames().isEmpty());
    QVERIFY(model.lastError().isValid());
    // With no rows, index(0, 0) is an invalid index, and data() still has to answer with an empty
    // text.
    QCOMPARE(model.data(model.index(0, 0), 257).toString(), QString());
}

void TestLoggingDatabase::stubModelByRoles()
{
    QSqlDatabase db = m_database->db();
    // The types 1 to 3 cover all categories used in init(), so each message finds a name once the
    // relation is set.
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO categorys(type, name) VALUES (1, 'Errors'), "
                                   "(2, 'Warnings'), (3, 'Infos');"));
    StubTableModel model(nullptr, db);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setTable(QStringLiteral("messages"));
    // Ascending by id, so row 1 is message 2 here, the reverse of the order in LoggingTableModel.
    model.setSort(0, Qt::AscendingOrder);
    QVERIFY(model.select());
    model.generateRoleNames();
    QCOMPARE(model.roleNames().value(257 + 7), QByteArray("body"));
    QCOMPARE(model.data(model.index(1, 0), 257 + 7).toString(), QStringLiteral("a;b"));
    QCOMPARE(model.data(model.index(1, 0), 257 + 2).toInt(), 3);
    QVERIFY(!model.data(model.index(1, 0), 256).isValid());

    // The relation shows the name in place of the number in column 2. The column name changes with
    // it, so the rows are selected and the role names built again.
    model.setRelation(2, QSqlRelation(QStringLiteral("categorys"), QStringLiteral("type"),
                                      QStringLiteral("name")));
    QVERIFY(model.select());
    model.generateRoleNames();
    QCOMPARE(model.roleNames().value(257 + 2), QByteArray("name"));
    QCOMPARE(model.data(model.index(0, 0), 257 + 2).toString(), QStringLiteral("Errors"));
    QCOMPARE(model.data(model.index(1, 0), 257 + 2).toString(), QStringLiteral("Infos"));
    // The name replaces column 2 in place, so body keeps column 7 and its role.
    QCOMPARE(model.data(model.index(1, 0), 257 + 7).toString(), QStringLiteral("a;b"));
}

void TestLoggingDatabase::facadeFilterNeedsModel()
{
    LoggingDatabase facade(m_database->manager);
    QCOMPARE(facade.getDatabaseManager(), m_database->manager);
    QVERIFY(facade.getAtexLogModel().isNull());
    // Without a model the call has no effect and is not remembered: the model created next shows
    // all 6 messages, not the 2 of category 2.
    facade.setLogModelFilter({2}, {}, QString());
    facade.initLoggingTableModel();
    QSharedPointer<LoggingTableModel> model = facade.getAtexLogModel();
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 6);
    facade.setLogModelFilter({}, {}, QStringLiteral("a;b"));
    QCOMPARE(ids(*model), QList<int>{2});

    facade.initLoggingTableModel();
    // The local pointer keeps the first model alive, so the second cannot get the same address and
    // the comparison is meaningful. The new model starts without the "a;b" filter.
    QVERIFY(facade.getAtexLogModel() != model);
    QCOMPARE(facade.getAtexLogModel()->rowCount(), 6);
}

void TestLoggingDatabase::facadeExportsAndReleasesExporters()
{
    // A weak pointer watches the manager without keeping it alive.
    QWeakPointer<SqlDatabaseManager> manager = m_database->manager;
    QTemporaryDir out;
    {
        LoggingDatabase facade(m_database->manager);
        // The second export starts without waiting for the first, so the facade has to cope with
        // both at a time.
        const QFuture<bool> first = facade.exportLogFile(out.filePath(QStringLiteral("a.csv")));
        const QFuture<bool> second = facade.exportLogFile(out.filePath(QStringLiteral("b.csv")));
        // Waiting this way keeps the event loop running, so queued calls are still delivered;
        // calling result() at once would block this thread.
        QTRY_VERIFY_WITH_TIMEOUT(first.isFinished() && second.isFinished(), 30000);
        QVERIFY(first.result());
        QVERIFY(second.result());
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("a.csv"))));
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("b.csv"))));
    }
    // The facade is gone after the block, so this drops the last share held by the test itself.
    m_database->manager.reset();
    // Only the exporters could still hold the manager; their deletions are queued.
    QTRY_VERIFY(manager.isNull());
}

QTEST_GUILESS_MAIN(TestLoggingDatabase)
#include "tst_loggingdatabase.moc"
