/*
 * Checks how SQL tasks run against SQLite files: how values and lists are bound, what a failed
 * statement leaves behind, and which database each kind of task works on. initTestCase creates
 * data.db3 with items a to d and makes it the data role's file. A typical test builds a task, runs
 * it on another thread and compares the result it holds, while cleanup removes added items so the
 * next test finds the same four rows. The role tests change file names in the process-wide
 * ConnectionManager, and the last ones cover delivery of results to other objects.
 */
#include "domaintestsupport.h"

#include "libprojectdb/operations/cdbmetatyperegistration.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libprojectdb/sql/functiontask.h"
#include "libprojectdb/sql/sqlglobalmetatask.h"
#include "libprojectdb/sql/sqlimportedmetatask.h"
#include "libprojectdb/sql/sqlmetatask.h"
#include "libprojectdb/sql/sqlusertask.h"

#include "libmisc/capplicationdirectories.h"
#include "libsharedbase/tasks/async.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

using namespace Tavrin::Database;
using TestSupport::LogCapture;
using TestSupport::runOnThread;

namespace {

QString createDatabase(const QString &path, const QString &label)
{
    {
        // The inner block ends the life of the database handle and the query before
        // removeDatabase, which Qt requires of a connection that is no longer in use. The name
        // "fixture" must be free again because further files are created under it.
        QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        database.open();
        database.transaction();
        QSqlQuery query(database);
        query.exec(QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT, "
                                  "data BLOB, stamp TEXT, amount NUMERIC);"));
        query.exec(QStringLiteral("CREATE TABLE label (text TEXT);"));
        // The label tells the files apart: one SELECT gives a different text depending on which
        // database answered.
        query.exec(QStringLiteral("INSERT INTO label VALUES ('%1');").arg(label));
        query.exec(QStringLiteral("CREATE TABLE USRVER (VER_Version TEXT);"));
        // The ids are assigned by SQLite and count from 1, so a, b, c and d become 1 to 4. cleanup
        // and several expected values rely on this.
        for (const char *name : {"a", "b", "c", "d"})
            query.exec(QStringLiteral("INSERT INTO item (name) VALUES ('%1');")
                               .arg(QLatin1String(name)));
        database.commit();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

} // namespace

// Keeps each result beside the thread that delivered it; equal positions in the two lists belong
// together.
class SqlResultReceiver : public QObject
{
    Q_OBJECT

public:
    void onResult(const SqlResult &result)
    {
        results.append(result);
        threads.append(QThread::currentThread());
    }
    QList<SqlResult> results;
    QList<QThread *> threads;
};

// Results handed on by name-based connections, as script and other threads' objects connect.
class SqlResultRelay : public QObject
{
    Q_OBJECT

signals:
    // The type is written with its full namespace because SIGNAL and SLOT compare signatures as
    // text, and a queued connection looks the argument type up by that same text.
    void relayed(const Tavrin::Database::SqlResult &result);

public slots:
    void receive(const Tavrin::Database::SqlResult &result) { results.append(result); }

public:
    QList<SqlResult> results;
};

class TestSqlTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void valuesBindAsText_data();
    void valuesBindAsText();
    void entriesAndPlaceholdersNeedNotMatch();
    void listsMatchEveryItem_data();
    void listsMatchEveryItem();
    void emptyListIsAnError();
    void insertAndSelect();
    void failedStatement_data();
    void failedStatement();
    void stringResults_data();
    void stringResults();
    void roleTasksUseTheirDatabases();
    void globalMetaTaskNamesItsFile();
    void importedTasksKeepTheirFiles();
    void importedTaskOfAnotherFileThrowsWhileOneIsOpen();
    void asynchronousRun();
    void resultCrossesQueuedConnections();
    void functionTaskDoesNothing();

private:
    QTemporaryDir m_dir;
    QString m_data;
};

void TestSqlTask::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_data = createDatabase(m_dir.filePath(QStringLiteral("data.db3")), QStringLiteral("data"));
    // Tasks built without a file name run on the data role's file, so the role is set before the
    // first test.
    ConnectionManager::instance()->setDbName(m_data);
}

void TestSqlTask::cleanup()
{
    // Runs after each test and each data row. Since id has no AUTOINCREMENT, SQLite hands out the
    // largest id plus one, so the next insert gets 5 again whatever ran before.
    runOnThread([] { SqlUserTask(QStringLiteral("DELETE FROM item WHERE id > 4;")).executeNow(); });
}

void TestSqlTask::valuesBindAsText_data()
{
    // The column "data" keeps what it is given; "amount" is numeric, as most number columns of
    // the project databases are.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<QString>("amountType");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("integer") << QVariant(5) << "text"
                             << "integer" << QVariant("5");
    QTest::newRow("text of an integer") << QVariant(QStringLiteral("5")) << "text"
                                        << "integer" << QVariant("5");
    QTest::newRow("real") << QVariant(2.5) << "text"
                          << "real" << QVariant("2.5");
    QTest::newRow("text") << QVariant(QStringLiteral("x5")) << "text"
                          << "text" << QVariant("x5");
    // A boolean is bound as "1", not "true", so a numeric column can hold it as an integer.
    QTest::newRow("boolean") << QVariant(true) << "text"
                             << "integer" << QVariant("1");
    // The length is given because the bytes include zeros; without it the array would end at the
    // first one.
    const QByteArray binary("\x00\x01\xff\x00z", 5);
    QTest::newRow("binary stays a blob") << QVariant(binary) << "blob"
                                         << "blob" << QVariant(binary);
    // Milliseconds are padded to three digits: 12 becomes .012.
    QTest::newRow("date-time in the databases' form")
            << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 12))) << "text"
            << "text" << QVariant(QStringLiteral("2024-03-05 14:07:09.012"));
    QTest::newRow("null") << QVariant() << "null"
                          << "null" << QVariant();
    // A typed null is still a null and must not be stored as 0.
    QTest::newRow("null integer") << QVariant(QVariant::Int) << "null"
                                  << "null" << QVariant();
}

void TestSqlTask::valuesBindAsText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, dataType);
    QFETCH(QString, amountType);
    QFETCH(QVariant, stored);
    // A failed check inside the lambda leaves just the lambda; the failure is still recorded for
    // the test.
    runOnThread([&] {
        SqlUserTask insert(
                QStringLiteral("INSERT INTO item (name, data, amount) VALUES ('x', :v, :w);"));
        // One value goes into both columns, so a single insert shows what either affinity makes of
        // it.
        insert.boundValue(QStringLiteral(":v"), value);
        insert.boundValue(QStringLiteral(":w"), value);
        insert.executeNow();
        QVERIFY(insert.result().isValid());
        SqlUserTask read(QStringLiteral("SELECT typeof(data) AS t, typeof(amount) AS a, data FROM "
                                        "item WHERE id = :id;"),
                         {{QStringLiteral(":id"), insert.result().lastInsertedId()}});
        read.executeNow();
        QCOMPARE(read.result().data().size(), 1);
        QCOMPARE(read.getStringResult(QStringLiteral("t"), 0), dataType);
        QCOMPARE(read.getStringResult(QStringLiteral("a"), 0), amountType);
        const QVariant data = read.result().data().first().value(QStringLiteral("data"));
        // Null is compared first because a null variant also converts to an empty string and would
        // pass for empty text.
        QCOMPARE(data.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(data.toString(), stored.toString());
        // Blobs are compared again as bytes, since converting bytes that are not valid text to a
        // string loses information.
        if (stored.userType() == QMetaType::QByteArray)
            QCOMPARE(data.toByteArray(), stored.toByteArray());
    });
}

// A meta row binds every column of its table, while each statement names only some of them;
// a placeholder that no entry fills is written as NULL.
void TestSqlTask::entriesAndPlaceholdersNeedNotMatch()
{
    runOnThread([] {
        // Both kinds of mismatch in one statement: :d has no entry, and :unused has no
        // placeholder.
        SqlUserTask insert(
                QStringLiteral("INSERT INTO item (name, data, amount) VALUES (:n, :d, :a);"),
                {{QStringLiteral(":n"), QStringLiteral("extra")},
                 {QStringLiteral(":a"), 7},
                 {QStringLiteral(":unused"), QStringLiteral("x")}});
        insert.executeNow();
        QVERIFY2(insert.result().isValid(), qPrintable(insert.result().error().text()));
        SqlUserTask read(QStringLiteral("SELECT name, typeof(data) AS t, amount FROM item "
                                        "WHERE id = :id;"),
                         {{QStringLiteral(":id"), insert.result().lastInsertedId()}});
        read.executeNow();
        QCOMPARE(read.result().data().size(), 1);
        QCOMPARE(read.getStringResult(QStringLiteral("name"), 0), QStringLiteral("extra"));
        QCOMPARE(read.getStringResult(QStringLiteral("t"), 0), QStringLiteral("null"));
        // The 7 is bound as text, stored as an integer by the NUMERIC column and read back as "7".
        QCOMPARE(read.getStringResult(QStringLiteral("amount"), 0), QStringLiteral("7"));
    });
}

void TestSqlTask::listsMatchEveryItem_data()
{
    QTest::addColumn<QStringList>("names");
    // The joined text kept in place of the list: items separated by quote, comma, blank, quote,
    // without the outermost quotes. The items a, c and zz give a', 'c', 'zz.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("one") << QStringList({"b"}) << "b" << QStringList({"b"});
    // Item zz matches no row, which must not disturb the other two.
    QTest::newRow("three") << QStringList({"a", "c", "zz"}) << "a', 'c', 'zz"
                           << QStringList({"a", "c"});
    // The second item contains quotes and brackets of its own. If it were read as SQL, its OR
    // would match all four rows; it has to be compared as a plain name, so d alone is found.
    QTest::newRow("quote inside") << QStringList({"d", "x') OR ('1'='1"}) << "d', 'x') OR ('1'='1"
                                  << QStringList({"d"});
}

void TestSqlTask::listsMatchEveryItem()
{
    QFETCH(QStringList, names);
    QFETCH(QString, stored);
    QFETCH(QStringList, found);
    runOnThread([&] {
        SqlUserTask task(QStringLiteral("SELECT name FROM item WHERE name IN (:names) AND id < "
                                        ":limit ORDER BY name;"));
        task.boundValue(QStringLiteral(":names"), names);
        // An ordinary value beside the list shows that expanding :names leaves other placeholders
        // working. It is bound as the text '100', and SQLite compares it as a number because id is
        // an integer column.
        task.boundValue(QStringLiteral(":limit"), 100);
        // The list is already joined when it is bound, before the task runs.
        QCOMPARE(task.values().value(QStringLiteral(":names")).toString(), stored);
        task.executeNow();
        QVERIFY2(task.result().isValid(), qPrintable(task.result().error().text()));
        QStringList result;
        for (int row = 0; row < task.result().data().size(); ++row)
            result << task.getStringResult(0, row);
        QCOMPARE(result, found);
        QCOMPARE(task.result().queryValues().value(QStringLiteral(":names")).toString(), stored);
        // The task's own query keeps its single :names placeholder after the run; the expansion
        // does not write back into it.
        QCOMPARE(task.query(),
                 QStringLiteral("SELECT name FROM item WHERE name IN (:names) AND id < :limit "
                                "ORDER BY name;"));
    });
}

void TestSqlTask::emptyListIsAnError()
{
    // Capturing starts before the task runs, so the one expected log line cannot be missed.
    LogCapture log;
    runOnThread([&] {
        SqlUserTask task(QStringLiteral("SELECT name FROM item WHERE name IN (:names);"));
        task.boundValue(QStringLiteral(":names"), QStringList());
        QCOMPARE(task.values().value(QStringLiteral(":names")).toString(), QString());
        task.executeNow();
        // An empty list makes the result invalid instead of matching no rows. A caller that may
        // have nothing to look for has to test for that before running the task.
        QVERIFY(!task.result().isValid());
        QVERIFY(task.result().data().isEmpty());
        // The entry itself stays among the reported values although its text is empty.
        QVERIFY(task.result().queryValues().contains(QStringLiteral(":names")));
    });
    QCOMPARE(log.linesContaining(QStringLiteral("Database query execution failed")).size(), 1);
}

void TestSqlTask::insertAndSelect()
{
    runOnThread([&] {
        SqlUserTask insert(QStringLiteral("INSERT INTO item (name) VALUES (:name);"),
                           {{QStringLiteral(":name"), QStringLiteral("e")}});
        QVERIFY(insert.result().isValid()); // not run yet
        QVERIFY(insert.result().data().isEmpty());
        insert.executeNow();
        QVERIFY(insert.result().isValid());
        // An insert yields no rows, so empty data does not mean failure; isValid() tells the two
        // apart.
        QVERIFY(insert.result().data().isEmpty());
        // The new item follows the four of the fixture.
        QCOMPARE(insert.result().lastInsertedId().toInt(), 5);

        SqlUserTask select(QStringLiteral("SELECT id, name FROM item ORDER BY id"));
        select.executeNow();
        QCOMPARE(select.result().data().size(), 5);
        // Rows and columns count from 0: row 4 is the fifth item, field 1 the second column.
        QCOMPARE(select.result().data().at(4).fieldName(1), QStringLiteral("name"));
        QCOMPARE(select.getStringResult(QStringLiteral("name"), 4), QStringLiteral("e"));
        QVERIFY(select.result().queryValues().isEmpty());

        // A second run replaces the result.
        select.setQuery(QStringLiteral("SELECT id FROM item WHERE id = :id"));
        select.setValues({{QStringLiteral(":id"), 2}});
        select.executeNow();
        // One row is left of the former five; adding to the old result would have given six.
        QCOMPARE(select.result().data().size(), 1);
        QCOMPARE(select.getStringResult(QStringLiteral("id"), 0), QStringLiteral("2"));
    });
}

void TestSqlTask::failedStatement_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("withValues");
    // How many log lines the failure must leave, not merely that it leaves one.
    QTest::addColumn<int>("logLines");
    QTest::newRow("direct") << "SELECT * FROM missing" << false << 1;
    // The table is missing, so the statement already fails while being prepared, and two log lines
    // are expected instead of one.
    QTest::newRow("prepared") << "SELECT * FROM missing WHERE id = :id" << true << 2;
    // The bound id is 1, which item a already has, so preparing succeeds and the primary key makes
    // execution fail.
    QTest::newRow("execution") << "INSERT INTO item (id, name) VALUES (:id, 'dup')" << true << 1;
    // Rows 1 and 2 are read before the third row's step overflows.
    QTest::newRow("reading direct")
            << "SELECT abs(id - 9223372036854775807 - 4) FROM item ORDER BY id" << false << 1;
    // For id 3 the sum is exactly -9223372036854775808, whose absolute value does not fit in 64
    // bits, and abs() raises an error. For ids 1 and 2 the subtraction itself leaves the integer
    // range, SQLite goes on with a real number, and abs() works. The bound id 1 keeps all rows in
    // this variant.
    QTest::newRow("reading prepared")
            << "SELECT abs(id - 9223372036854775807 - 4) FROM item WHERE id >= :id ORDER BY id"
            << true << 1;
}

void TestSqlTask::failedStatement()
{
    QFETCH(QString, query);
    QFETCH(bool, withValues);
    QFETCH(int, logLines);
    LogCapture log;
    runOnThread([&] {
        SqlUserTask task(query);
        if (withValues)
            task.boundValue(QStringLiteral(":id"), 1);
        task.executeNow();
        QVERIFY(!task.result().isValid());
        // Rows read before the error are dropped as well: in the two reading cases the first two
        // rows had already arrived.
        QVERIFY(task.result().data().isEmpty());
        // The bound values stay available after a failure, one with :id and none without.
        QCOMPARE(task.result().queryValues().size(), withValues ? 1 : 0);
        QCOMPARE(task.getStringResult(0, 0), QString());
    });
    const QStringList lines =
            log.linesContaining(QStringLiteral("Database query execution failed"));
    QCOMPARE(lines.size(), logLines);
    // first() is reached only after the line count matched, and each data row expects at least one
    // line.
    QVERIFY(lines.first().contains(QStringLiteral("[DatabaseLibrary]")));
}

void TestSqlTask::stringResults_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("value") << "SELECT name FROM item ORDER BY id"
                           << "name" << 1 << "b";
    // The order of rows does not matter here, since no row may be found.
    QTest::newRow("negative row") << "SELECT name FROM item"
                                  << "name" << -1 << QString();
    // Four items have rows 0 to 3, so 4 is the first position past the end.
    QTest::newRow("row past end") << "SELECT name FROM item"
                                  << "name" << 4 << QString();
    QTest::newRow("unknown column") << "SELECT name FROM item"
                                    << "other" << 0 << QString();
    // A valid result without rows; the next case has no valid result. Both must answer with a null
    // string.
    QTest::newRow("empty result") << "SELECT name FROM item WHERE 0"
                                  << "name" << 0 << QString();
    QTest::newRow("invalid result") << "SELECT name FROM nothing"
                                    << "name" << 0 << QString();
}

void TestSqlTask::stringResults()
{
    QFETCH(QString, query);
    QFETCH(QString, column);
    QFETCH(int, row);
    QFETCH(QString, expected);
    runOnThread([&] {
        SqlUserTask task(query);
        task.executeNow();
        QCOMPARE(task.getStringResult(column, row), expected);
        // Null is checked separately because QString compares null and empty as equal.
        QCOMPARE(task.getStringResult(column, row).isNull(), expected.isNull());
    });
}

void TestSqlTask::roleTasksUseTheirDatabases()
{
    const QString meta =
            createDatabase(m_dir.filePath(QStringLiteral("meta.db3")), QStringLiteral("meta"));
    // The role stays on this file for the tests that follow.
    ConnectionManager::instance()->setMetaDbName(meta);
    runOnThread([&] {
        SqlMetaTask metaTask(QStringLiteral("SELECT text FROM label"));
        metaTask.executeNow();
        QCOMPARE(metaTask.getStringResult(0, 0), QStringLiteral("meta"));
        // The same SELECT on the data role must still give "data", so setting the meta role has
        // not moved it.
        SqlUserTask dataTask(QStringLiteral("SELECT text FROM label"));
        dataTask.executeNow();
        QCOMPARE(dataTask.getStringResult(0, 0), QStringLiteral("data"));
    });
}

void TestSqlTask::globalMetaTaskNamesItsFile()
{
    QTemporaryDir projects;
    CApplicationDirectories::setProjectDir(projects.path());
    // The file name is appended without a separator, so projectDirectory() has to end in one; the
    // check below confirms it.
    const QString expected =
            CApplicationDirectories::projectDirectory() + QStringLiteral("Meta.db3");
    QVERIFY(expected.endsWith(QStringLiteral("/Meta.db3")));
    // Building the task is enough to set the role's file name. It is not run, and no such file was
    // created.
    SqlGlobalMetaTask task(QStringLiteral("SELECT 1"));
    QCOMPARE(ConnectionManager::instance()->globalMetaDbName(), expected);
    // The setting is process-wide and the temporary folder goes away at the end of the test, so it
    // is emptied again.
    CApplicationDirectories::setProjectDir(QString());
}

// Tasks made for different files before either runs still run on their own files.
void TestSqlTask::importedTasksKeepTheirFiles()
{
    const QString first =
            createDatabase(m_dir.filePath(QStringLiteral("import1.db3")), QStringLiteral("one"));
    const QString second =
            createDatabase(m_dir.filePath(QStringLiteral("import2.db3")), QStringLiteral("two"));
    QString firstLabel;
    QString secondLabel;
    runOnThread([&] {
        // Both tasks exist before either runs. Building the second moves the role to import2.db3,
        // yet the first must still read "one".
        SqlImportedMetaTask one(QStringLiteral("SELECT text FROM label"), first);
        SqlImportedMetaTask two(QStringLiteral("SELECT text FROM label"), second);
        one.executeNow();
        two.executeNow();
        firstLabel = one.getStringResult(0, 0);
        secondLabel = two.getStringResult(0, 0);
    });
    QCOMPARE(firstLabel, QStringLiteral("one"));
    QCOMPARE(secondLabel, QStringLiteral("two"));
    QCOMPARE(ConnectionManager::instance()->importedMetaDB(), second);
}

// The constructing thread holds a connection to the imported file: a task for another one is
// refused at construction, and the role keeps its file.
void TestSqlTask::importedTaskOfAnotherFileThrowsWhileOneIsOpen()
{
    const QString first =
            createDatabase(m_dir.filePath(QStringLiteral("held1.db3")), QStringLiteral("one"));
    const QString second =
            createDatabase(m_dir.filePath(QStringLiteral("held2.db3")), QStringLiteral("two"));
    QString message;
    QString label;
    runOnThread([&] {
        SqlImportedMetaTask one(QStringLiteral("SELECT text FROM label"), first);
        // The run opens the connection that the refusal depends on. In the test above nothing had
        // run when the second task was built, and both were accepted.
        one.executeNow();
        label = one.getStringResult(0, 0);
        try {
            SqlImportedMetaTask two(QStringLiteral("SELECT text FROM label"), second);
        } catch (const ConnectionManager::ConnectionManagerException &exception) {
            message = exception.getMessage();
        }
        // Closed on the thread that holds it, after the refusal has been seen, so that later
        // imported tasks are not refused.
        ConnectionManager::instance()->closeImportedMetaDB();
    });
    QCOMPARE(label, QStringLiteral("one"));
    // If nothing was thrown, message is still empty and the comparison fails.
    QCOMPARE(message, QStringLiteral("Database has already opened different connection for "
                                     "imported meta db. Close this before changing to new one!"));
    QCOMPARE(ConnectionManager::instance()->importedMetaDB(), first);
}

void TestSqlTask::asynchronousRun()
{
    SqlResultReceiver receiver;
    // The task is created on the heap, filled and then handed to runOnce; it is not touched again
    // here afterwards.
    SqlUserTask *task = SqlUserTask::createAsyncTask(
            QStringLiteral("SELECT name FROM item WHERE name IN (:names) ORDER BY name"));
    QVERIFY(task->values().isEmpty());
    task->boundValue(QStringLiteral(":names"), QStringList({"a", "d"}));
    Tavrin::Shared::Async::runOnce<SqlResult>(task, &receiver, &SqlResultReceiver::onResult);
    // Waiting with a running event loop lets the finished result reach the receiver.
    QTRY_COMPARE(receiver.results.size(), 1);
    const SqlResult &result = receiver.results.first();
    QVERIFY(result.isValid());
    QCOMPARE(result.data().size(), 2);
    QCOMPARE(result.data().at(1).value(0).toString(), QStringLiteral("d"));
    // The handler has to run on the test's own thread, where the receiver lives, not on the one
    // that ran the query.
    QCOMPARE(receiver.threads.first(), QThread::currentThread());
}

void TestSqlTask::resultCrossesQueuedConnections()
{
    // A queued connection copies its argument through the meta type system, so the type must be
    // registered before connecting.
    CDBMetaTypeRegistration::initialize();
    SqlResultRelay relay;
    // The connection is checked because Qt refuses a queued one by name, returning false, when it
    // does not know an argument type.
    QVERIFY(QObject::connect(&relay, SIGNAL(relayed(Tavrin::Database::SqlResult)), &relay,
                             SLOT(receive(Tavrin::Database::SqlResult)), Qt::QueuedConnection));
    SqlUserTask task(QStringLiteral("SELECT name FROM item WHERE id = :id"));
    task.boundValue(QStringLiteral(":id"), 2);
    runOnThread([&task] { task.executeNow(); });
    // The emit stores a copy in the event queue; nothing is received until the wait below runs the
    // loop.
    emit relay.relayed(task.result());
    QTRY_COMPARE(relay.results.size(), 1);
    QCOMPARE(relay.results.first().data().first().value(0).toString(), QStringLiteral("b"));
}

void TestSqlTask::functionTaskDoesNothing()
{
    FunctionTask task;
    task.executeNow();
    // After a run the plain FunctionTask still answers false.
    QCOMPARE(task.result(), false);
}

// Starts a QCoreApplication without a GUI, whose event loop the queued deliveries above need.
QTEST_GUILESS_MAIN(TestSqlTask)
#include "tst_sqltask.moc"
