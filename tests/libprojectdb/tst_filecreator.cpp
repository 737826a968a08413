#include "libprojectdb/io/cdatabasefilecreator.h"

#include "sqlite3tool.h"
#include "testsupport/logcapture.h"

#include <QFile>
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
    void processScript_data();
    void processScript();
    void readScript_data();
    void readScript();
    void createBoth();
    void failedCreationLeavesNoFile_data();
    void failedCreationLeavesNoFile();
    void existingFileIsNeverRemoved();
    void metaIsNotAttemptedAfterProjectFails();

private:
    QTemporaryDir m_dir;
};

void TestFileCreator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSqlDatabase memory =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("memory"));
    memory.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(memory.open());
}

void TestFileCreator::processScript_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("tables");

    QTest::newRow("trailing semicolon") << "CREATE TABLE A (x INT);\n  " << true << "A";
    QTest::newRow("two in a row") << "CREATE TABLE B (x INT);;CREATE TABLE C (x INT);" << true
                                  << "B,C";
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
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        LogCapture log;
        QCOMPARE(CDatabaseFileCreator::processSQLString(script, query), succeeds);
        QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("DatabaseLibrary")).size(),
                 succeeds ? 0 : 1);
        database.close();
    }
    QSqlDatabase::removeDatabase(path);
    QCOMPARE(runSqlite3(path, "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                              "ORDER BY name);"),
             tables);
}

void TestFileCreator::readScript_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("utf-8") << QByteArray("-- Fl\xC3\xA4"
                                         "che\nSELECT 1;")
                           << QString::fromUtf8("-- Fl\xC3\xA4"
                                                "che\nSELECT 1;");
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
    file.close();
    QTEST(CDatabaseFileCreator::readSqlCommandsFromFile(path), "text");
    QVERIFY(CDatabaseFileCreator::readSqlCommandsFromFile(
                    m_dir.filePath(QStringLiteral("missing.sql")))
                    .isNull());
}

void TestFileCreator::createBoth()
{
    const QString project = m_dir.filePath(QStringLiteral("both-project.db3"));
    const QString meta = m_dir.filePath(QStringLiteral("both-meta.db3"));
    QVERIFY(CDatabaseFileCreator::createDatabases(project, meta));
    QCOMPARE(runSqlite3(project, "SELECT count(*) FROM sqlite_master WHERE type = 'table';"),
             QStringLiteral("71"));
    QCOMPARE(runSqlite3(meta, "SELECT count(*) FROM sqlite_master WHERE type = 'table';"),
             QStringLiteral("39"));
    // The creation connections are gone; a second creation of other files works.
    QVERIFY(!QSqlDatabase::contains(project));
    QVERIFY(!QSqlDatabase::contains(meta));
}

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
        const QSqlDatabase database = CDatabaseFileCreator::createDatabase(path, tables, indices);
        QVERIFY(!database.isOpen());
    }
    QSqlDatabase::removeDatabase(path);
    QVERIFY(!QFile::exists(path));
    // Reported: the failing statement, or the commit, and the removal.
    QVERIFY(!log.texts("[Log][error  ]", QStringLiteral("DatabaseFileCreator")).isEmpty());

    const QString missingFolder = m_dir.filePath(QStringLiteral("no/such/folder/p.db3"));
    QVERIFY(!CDatabaseFileCreator::createProjectDatabase(missingFolder));
    QVERIFY(!QFile::exists(missingFolder));
}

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

void TestFileCreator::metaIsNotAttemptedAfterProjectFails()
{
    const QString project = m_dir.filePath(QStringLiteral("missing/p.db3"));
    const QString meta = m_dir.filePath(QStringLiteral("not-attempted-meta.db3"));
    LogCapture log;
    QVERIFY(!CDatabaseFileCreator::createDatabases(project, meta));
    QVERIFY(!QFile::exists(meta));
}

QTEST_GUILESS_MAIN(TestFileCreator)
#include "tst_filecreator.moc"
