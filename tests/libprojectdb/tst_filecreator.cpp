/*
 * Runs CDatabaseFileCreator on real files and checks with runSqlite3() what ends up in them. The
 * tests follow the creation path from the bottom up: reading a script, running its statements,
 * creating the database files, then writing the first rows of a project. Much of the weight is on
 * failure: what is logged, which file stays or goes, and where the work stops. Connections are
 * registered under the path of their file, so a test that holds one lets its handles go out of
 * scope before it removes that name. CTableDescriptors is initialized once for the whole run.
 */
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/schema/ctabledescriptors.h"

#include "sqlite3tool.h"
#include "testsupport/logcapture.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

class TestFileCreator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void processScript_data();
    void processScript();
    void readScript_data();
    void readScript();
    void createBoth();
    void failedCreationLeavesNoFile_data();
    void failedCreationLeavesNoFile();
    void existingFileIsNeverRemoved();
    void metaIsNotAttemptedAfterProjectFails();
    void firstRowsOfTheProjectDatabase();
    void firstRowsStopAtTheFirstFailure_data();
    void firstRowsStopAtTheFirstFailure();

private:
    // Shared by the tests, so file names include the test's purpose or the data tag to keep one
    // case from finding another's database.
    QTemporaryDir m_dir;
};

void TestFileCreator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSqlDatabase memory =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("memory"));
    memory.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(memory.open());
    // Set up before the first test and paired with finalize() in cleanupTestCase().
    CTableDescriptors::initialize();
}

void TestFileCreator::cleanupTestCase()
{
    CTableDescriptors::finalize();
}

// Each row runs against its own file, named after the tag. The column tables lists the tables
// expected afterwards in name order, joined by commas.
void TestFileCreator::processScript_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("tables");

    // The blanks after the last semicolon must not be run as a statement of their own.
    QTest::newRow("trailing semicolon") << "CREATE TABLE A (x INT);\n  " << true << "A";
    // An empty statement between two semicolons is passed over and does not end the script.
    QTest::newRow("two in a row") << "CREATE TABLE B (x INT);;CREATE TABLE C (x INT);" << true
                                  << "B,C";
    // The last statement counts even without a closing semicolon.
    QTest::newRow("text after last")
            << "CREATE TABLE D (x INT);\nCREATE TABLE E (x INT)" << true << "D,E";
    QTest::newRow("comments travel along")
            << "-- a comment\nCREATE TABLE F (x INT);\n-- another\nCREATE TABLE G (x INT);" << true
            << "F,G";
    QTest::newRow("empty script") << "   \n" << true << "";
    QTest::newRow("stops at the failure")
            << "CREATE TABLE H (x INT);CREATE TABLE H (x INT);CREATE TABLE I (x INT);" << false
            << "H";
}

void TestFileCreator::processScript()
{
    QFETCH(QString, script);
    QFETCH(bool, succeeds);
    QFETCH(QString, tables);

    const QString path =
            m_dir.filePath(QStringLiteral("process-%1.db3").arg(QTest::currentDataTag()));
    {
        // The inner scope destroys the query and the database handle before removeDatabase() is
        // called. Qt warns that the connection is still in use if either of them outlives it.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        // The capture has to be in place before the script runs, or the error would be missed.
        LogCapture log;
        QCOMPARE(CDatabaseFileCreator::processSQLString(script, query), succeeds);
        // A failing script logs exactly one error, and a successful one logs none.
        QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("DatabaseLibrary")).size(),
                 succeeds ? 0 : 1);
        database.close();
    }
    QSqlDatabase::removeDatabase(path);
    // The inner query sorts the names so that the joined text is predictable. Without tables
    // group_concat() gives NULL, which is printed as nothing and matches the empty text expected
    // for the empty script.
    QCOMPARE(runSqlite3(path, "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                              "ORDER BY name);"),
             tables);
}

void TestFileCreator::readScript_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // The literal is split after \xA4 because the following "c" is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    QTest::newRow("utf-8") << QByteArray("-- Fl\xC3\xA4"
                                         "che\nSELECT 1;")
                           << QString::fromUtf8("-- Fl\xC3\xA4"
                                                "che\nSELECT 1;");
    // The length is given because the constructor would otherwise stop at the NUL itself: 9
    // characters, the NUL and 9 more make 19. The second statement is thus really in the file and
    // is dropped by the reader.
    QTest::newRow("stops at NUL") << QByteArray("SELECT 1;\0SELECT 2;", 19) << "SELECT 1;";
    QTest::newRow("CR LF kept") << QByteArray("A;\r\nB;\r\n") << "A;\r\nB;\r\n";
}

void TestFileCreator::readScript()
{
    QFETCH(QByteArray, bytes);
    const QString path =
            m_dir.filePath(QStringLiteral("script-%1.sql").arg(QTest::currentDataTag()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before the file is read back by its path.
    file.close();
    QTEST(CDatabaseFileCreator::readSqlCommandsFromFile(path), "text");
    // A file that can't be read gives a null string, which a caller can tell from an empty script
    // by isNull().
    QVERIFY(CDatabaseFileCreator::readSqlCommandsFromFile(
                    m_dir.filePath(QStringLiteral("missing.sql")))
                    .isNull());
}

void TestFileCreator::createBoth()
{
    const QString project = m_dir.filePath(QStringLiteral("both-project.db3"));
    const QString meta = m_dir.filePath(QStringLiteral("both-meta.db3"));
    QVERIFY(CDatabaseFileCreator::createDatabases(project, meta));
    // The numbers are the table counts of the two schemas, so adding or dropping a table means
    // changing them here. The filter on type leaves out indices.
    QCOMPARE(runSqlite3(project, "SELECT count(*) FROM sqlite_master WHERE type = 'table';"),
             QStringLiteral("71"));
    QCOMPARE(runSqlite3(meta, "SELECT count(*) FROM sqlite_master WHERE type = 'table';"),
             QStringLiteral("39"));
    // The creation connections are gone; a second creation of other files works.
    QVERIFY(!QSqlDatabase::contains(project));
    QVERIFY(!QSqlDatabase::contains(meta));
}

// The rows fail at three different stages: in the index script after the table exists, in the
// table script with a valid index script behind it, and at the final commit when every statement
// has succeeded.
void TestFileCreator::failedCreationLeavesNoFile_data()
{
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QString>("indices");

    QTest::newRow("index script fails") << "CREATE TABLE T (x INT);"
                                        << "CREATE INDEX IX_T ON NOPE (x);";
    QTest::newRow("table script fails") << "CREATE TABLE T (x INT);CREATE TABLE T (x INT);"
                                        << "SELECT 1;";
    // A deferred foreign key is checked at COMMIT, which then fails.
    QTest::newRow("commit fails")
            << "CREATE TABLE P (id INT PRIMARY KEY);"
               "CREATE TABLE C (p INT REFERENCES P(id) DEFERRABLE INITIALLY DEFERRED);"
               "INSERT INTO C VALUES (5);"
            << "SELECT 1;";
}

// A half-made database is of no use to anyone: the file goes away again.
void TestFileCreator::failedCreationLeavesNoFile()
{
    QFETCH(QString, tables);
    QFETCH(QString, indices);
    const QString path =
            m_dir.filePath(QStringLiteral("failed-%1.db3").arg(QTest::currentDataTag()));
    LogCapture log;
    {
        // Failure shows as a handle that is not open. It lives in its own scope so that the
        // connection can be removed by its name afterwards.
        const QSqlDatabase database = CDatabaseFileCreator::createDatabase(path, tables, indices);
        QVERIFY(!database.isOpen());
    }
    QSqlDatabase::removeDatabase(path);
    QVERIFY(!QFile::exists(path));
    // Reported: the failing statement, or the commit, and the removal.
    QVERIFY(!log.texts("[Log][error  ]", QStringLiteral("DatabaseFileCreator")).isEmpty());

    // SQLite creates a missing file but not missing folders, so here the database can't even be
    // opened.
    const QString missingFolder = m_dir.filePath(QStringLiteral("no/such/folder/p.db3"));
    QVERIFY(!CDatabaseFileCreator::createProjectDatabase(missingFolder));
    QVERIFY(!QFile::exists(missingFolder));
}

// The counterpart of the test above: creation fails here too, but the file was there before the
// call and must survive with its contents. The inserted row shows that it is the same database and
// not a new one under the old name.
void TestFileCreator::existingFileIsNeverRemoved()
{
    const QString path = m_dir.filePath(QStringLiteral("existing.db3"));
    QVERIFY(CDatabaseFileCreator::createProjectDatabase(path));
    bool ok = false;
    runSqlite3(path, "INSERT INTO LOCATION(LOC_PK, LOC_Type) VALUES ('keep', 'X');", &ok);
    QVERIFY(ok);
    LogCapture log;
    QVERIFY(!CDatabaseFileCreator::createProjectDatabase(path)); // its tables exist already
    QVERIFY(QFile::exists(path));
    QCOMPARE(runSqlite3(path, "SELECT LOC_PK FROM LOCATION;"), QStringLiteral("keep"));
}

// The folder of the project file is missing, while the meta path lies in a folder that exists. The
// meta file could have been created, so its absence shows that the work stopped after the first
// failure.
void TestFileCreator::metaIsNotAttemptedAfterProjectFails()
{
    const QString project = m_dir.filePath(QStringLiteral("missing/p.db3"));
    const QString meta = m_dir.filePath(QStringLiteral("not-attempted-meta.db3"));
    LogCapture log;
    QVERIFY(!CDatabaseFileCreator::createDatabases(project, meta));
    QVERIFY(!QFile::exists(meta));
}

namespace {

// A fresh project database and a connection to it, as the project create command holds one.
QSqlDatabase freshProjectDatabase(const QString &path)
{
    // The default handle is invalid and reports that it is not open, so the callers' isOpen()
    // check covers a failed creation as well as a failed open. A caller has to remove the
    // connection named by the path once its handles are gone.
    if (!CDatabaseFileCreator::createProjectDatabase(path))
        return QSqlDatabase();
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    database.setDatabaseName(path);
    database.open();
    return database;
}

} // namespace

// What the creation form held for generated or fixed columns is replaced; an entered date stays
// only where there is one; the caller reads the new keys from its change set.
void TestFileCreator::firstRowsOfTheProjectDatabase()
{
    const QString path = m_dir.filePath(QStringLiteral("first-rows.db3"));
    {
        QSqlDatabase database = freshProjectDatabase(path);
        QVERIFY(database.isOpen());
        CDomainObjectChangeSetPrivate values;
        values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Key"), QStringLiteral("P 1"));
        values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Type"), QStringLiteral("STD"));
        // This value and the next three must not survive. The key becomes a GUID, version "9"
        // becomes 14, the job is named Default, and the type KTMETA becomes KTUSER.
        values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_PK"), QStringLiteral("from-form"));
        values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Version"), QStringLiteral("9"));
        values.writeValue(ObjectTypeJob, QStringLiteral("JOB_Key"), QStringLiteral("from-form"));
        values.writeValue(DBTableTypeUsrVer, QStringLiteral("VER_Type"), QStringLiteral("KTMETA"));
        // The two times bracket the call, so the generated date can be checked without knowing it
        // exactly.
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(CDatabaseFileCreator::writeProjectDatabaseData(database, values));
        const QDateTime after = QDateTime::currentDateTime();

        // The key is read from the change set that was passed in, and is later compared with the
        // one in the file.
        const QString projectKey = values.readValue(ObjectTypeProject, "PRJ_PK").toString();
        const QRegularExpression guid(
                QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"));
        QVERIFY2(guid.match(projectKey).hasMatch(), qPrintable(projectKey));
        QVERIFY(guid.match(values.readValue(ObjectTypeJob, "JOB_PK").toString()).hasMatch());
        QVERIFY(guid.match(values.readValue(DBTableTypeUsrVer, "VER_PK").toString()).hasMatch());
        // No date entered: the day of the creation, to the second.
        const QDateTime date =
                QDateTime::fromString(values.readValue(ObjectTypeProject, "PRJ_Date").toString(),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(date.isValid());
        // The stored date has no milliseconds, so the lower bound drops them too. With a start at
        // 10:00:00.700 and a stored 10:00:00, the date would otherwise seem to lie before the
        // call.
        QVERIFY(date >= before.addMSecs(-before.time().msec()) && date <= after);
        database.close();

        // The date must match the one in the change set. The time stamp differs from run to run
        // and is not read back, so its length alone is compared.
        QCOMPARE(runSqlite3(path, "SELECT PRJ_PK, PRJ_Key, PRJ_Version, PRJ_Date, "
                                  "length(PRJ_TimeStamp) FROM PROJECT;"),
                 projectKey + "|P 1|14|"
                         + values.readValue(ObjectTypeProject, "PRJ_Date").toString() + "|23");
        QCOMPARE(runSqlite3(path, "SELECT JOB_Key, JOB_Type, JOB_PK = '"
                                          + values.readValue(ObjectTypeJob, "JOB_PK").toString()
                                          + "' FROM JOB;"),
                 QStringLiteral("Default|TVI|1"));
        // The 1 before the length says that the row's key and its VER_GUID are two different
        // values.
        QCOMPARE(runSqlite3(path, "SELECT VER_Type, VER_Creator, VER_Update, VER_Version, "
                                  "VER_PK <> VER_GUID, length(VER_Date) FROM USRVER;"),
                 QStringLiteral("KTUSER|Ostrel|0|1.0.0.70|1|19"));
    }
    QSqlDatabase::removeDatabase(path);
}

// The expected counts show the order of writing: USRVER, then PROJECT, then JOB. Without PROJECT
// the version row is already in place and the job row is never tried, which gives "1|-|0".
void TestFileCreator::firstRowsStopAtTheFirstFailure_data()
{
    QTest::addColumn<QString>("missingTable");
    QTest::addColumn<QString>("rows");

    // Rows of USRVER, PROJECT and JOB afterwards; the missing table has none to count.
    QTest::newRow("version row fails") << "USRVER"
                                       << "-|0|0";
    QTest::newRow("project row fails") << "PROJECT"
                                       << "1|-|0";
    QTest::newRow("job row fails") << "JOB"
                                   << "1|1|-";
}

// The rows before the failing one stay; the ones after it are not written.
void TestFileCreator::firstRowsStopAtTheFirstFailure()
{
    QFETCH(QString, missingTable);
    QFETCH(QString, rows);
    const QString path =
            m_dir.filePath(QStringLiteral("first-rows-%1.db3").arg(QTest::currentDataTag()));
    {
        QSqlDatabase database = freshProjectDatabase(path);
        QVERIFY(database.isOpen());
        QSqlQuery drop(database);
        // Dropping the table from a complete database makes just the insert into it fail.
        QVERIFY(drop.exec(QStringLiteral("DROP TABLE %1;").arg(missingTable)));
        CDomainObjectChangeSetPrivate values;
        values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Key"), QStringLiteral("P 1"));
        values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Type"), QStringLiteral("STD"));
        LogCapture log;
        QVERIFY(!CDatabaseFileCreator::writeProjectDatabaseData(database, values));
        database.close();
    }
    QSqlDatabase::removeDatabase(path);
    QStringList counts;
    for (const QString table : {"USRVER", "PROJECT", "JOB"}) {
        // Counting rows of the dropped table would be an SQL error, so a dash takes its place.
        counts << (table == missingTable
                           ? QStringLiteral("-")
                           : runSqlite3(path,
                                        QStringLiteral("SELECT count(*) FROM %1;").arg(table)));
    }
    QCOMPARE(counts.join('|'), rows);
}

// No test needs a window, so a core application is enough. The moc output follows because the
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestFileCreator)
#include "tst_filecreator.moc"
