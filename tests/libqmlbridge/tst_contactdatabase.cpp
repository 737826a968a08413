/*
 * Checks how the contact database Meta.db3 comes into the projects folder at start-up: copied from
 * a prototype when absent, kept when it is a usable database, and moved aside when it is something
 * else. Each test prepares its own folder below one temporary directory, calls the copy and
 * compares file contents, the folder's listing and the logged errors. Real databases are written
 * and read with the sqlite3 tool, and one test kills that tool in the middle of a transaction to
 * get a half-written file. The last test goes through the start-up entry point, with the paths the
 * application itself works out.
 */
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libprojectdb/sqlite3tool.h"
#include "libqmlbridge/contactmanagementcontroller.h"
#include "projectfolders.h"
#include "testsupport/logcapture.h"

#include <QTemporaryDir>
#include <QtTest>

using ProjectFolders::writeFile;

namespace {

// The log source whose messages the tests pick out; errors from other sources do not count.
const QString source = QStringLiteral("Tavrin::ContactManagementController");

// An unreadable file gives a marker text instead of an empty array, so a missing file cannot pass
// for an empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Qt Test runs the slots in the order they are declared, on one object, so files written below
// m_dir stay there for the tests and data rows that follow.
class TestContactDatabase : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCopiesThePrototype();
    void laterStartsKeepTheDatabase();
    void notAContactDatabase_data();
    void notAContactDatabase();
    void interruptedWriteKeepsTheContacts();
    void unwritableProjectsFolder();
    void missingPrototype();
    void startUpInTheProjectsFolder();

private:
    QTemporaryDir m_dir;
};

void TestContactDatabase::firstStartCopiesThePrototype()
{
    const QString root = m_dir.filePath("first/");
    // The explicit length of 16 keeps the zero byte that ends the SQLite header text: 15
    // characters and the zero. With the filler the file has 5016 bytes, and a copy that treated it
    // as text would stop at the zero.
    const QByteArray prototype = QByteArray("SQLite format 3\0", 16) + QByteArray(5000, '\x5a');
    QVERIFY(writeFile(m_dir.filePath("prototype/DB/ProjectPrototype_Meta.db3"), prototype));
    // Only the projects folder exists beforehand; the Logos folder inside it has to come from the
    // call.
    QVERIFY(QDir().mkpath(root));
    LogCapture log;
    QVERIFY(ContactManagementController::copyContactDatabase(
            root, root + "Logos/", m_dir.filePath("prototype/DB/ProjectPrototype_Meta.db3")));
    QVERIFY(QFileInfo(root + "Logos").isDir());
    QCOMPARE(contents(root + "Meta.db3"), prototype);
    // Nothing but the database may remain, so a temporary file left over from the copying would
    // fail here.
    QCOMPARE(QDir(root).entryList(QDir::Files), QStringList{"Meta.db3"});
    QVERIFY(log.texts("[Log][error  ]", source).isEmpty());
}

// A real meta database: the prototype's, with the operator's contacts in it.
bool writeMetaDatabase(const QString &path, const QString &rows)
{
    // The rows go to sqlite3 in the same script, after the tables they need. An empty string gives
    // the three tables without any rows.
    bool ok = false;
    runSqlite3(path,
               "CREATE TABLE PARTICIPANT (PAR_PK TEXT, PAR_Name1 TEXT);"
               "CREATE TABLE OPERATOR (OP_PK TEXT);CREATE TABLE EQUIPMENT (EQ_PK TEXT);"
                       + rows,
               &ok);
    return ok;
}

void TestContactDatabase::laterStartsKeepTheDatabase()
{
    const QString root = m_dir.filePath("second/");
    QVERIFY(QDir().mkpath(root));
    QVERIFY(writeMetaDatabase(root + "Meta.db3",
                              "INSERT INTO PARTICIPANT VALUES ('p1', 'the operator''s client');"));
    // The bytes are compared, not the rows, so any rewriting of the file that changes it shows up.
    // The offered prototype has other contents, so a copy would show as well.
    const QByteArray before = contents(root + "Meta.db3");
    QVERIFY(writeFile(m_dir.filePath("other.db3"), "a newer prototype"));
    for (int start = 0; start < 2; ++start)
        QVERIFY(ContactManagementController::copyContactDatabase(root, root + "Logos/",
                                                                 m_dir.filePath("other.db3")));
    QCOMPARE(contents(root + "Meta.db3"), before);
    QCOMPARE(QDir(root).entryList(QDir::Files), QStringList{"Meta.db3"});
}

void TestContactDatabase::notAContactDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("folder") << "folder";
    QTest::newRow("text file") << "text";
    QTest::newRow("SQLite without the contact tables") << "other sqlite";
}

// What stands under the name is kept beside it and the prototype copied in its place.
void TestContactDatabase::notAContactDatabase()
{
    QFETCH(QString, kind);
    // Each row gets a folder of its own, or the file moved aside by one row would be counted in
    // the next. "other sqlite" becomes "odd-other-sqlite/".
    const QString root = m_dir.filePath(QStringLiteral("odd-%1/").arg(kind).replace(' ', '-'));
    QVERIFY(QDir().mkpath(root));
    const QString database = root + "Meta.db3";
    if (kind == "empty")
        QVERIFY(writeFile(database, ""));
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(database + "/inside"));
    else if (kind == "text")
        QVERIFY(writeFile(database, "contacts, maybe"));
    else
        QCOMPARE(runSqlite3(database, "CREATE TABLE unrelated (x);"), QString());
    const QString prototype = m_dir.filePath("prototype/DB/Proto_Meta.db3");
    // The first data row creates the prototype and the later ones reuse it, since the temporary
    // directory outlives a row.
    if (!QFileInfo::exists(prototype)) {
        QVERIFY(QDir().mkpath(QFileInfo(prototype).path()));
        QVERIFY(writeMetaDatabase(prototype, QString()));
    }
    LogCapture log;
    QVERIFY(ContactManagementController::copyContactDatabase(root, root + "Logos/", prototype));
    QCOMPARE(contents(database), contents(prototype));
    // Folders are listed too, because a folder under the database's name is moved aside as a
    // folder.
    const QStringList aside =
            QDir(root).entryList({"Meta.db3.unreadable-*"}, QDir::Files | QDir::Dirs);
    QCOMPARE(aside.size(), 1);
    if (kind == "folder")
        QVERIFY(QFileInfo(root + aside.first() + "/inside").isDir());
    // One replaced item gives exactly one error message.
    QCOMPARE(log.texts("[Log][error  ]", source),
             QStringList{"Meta.db3 is no contact database; moved aside for a new one. "});
}

// The unit was cut off while it wrote a contact: the database and its hot journal are what
// SQLite rolls back at the next use, not a file to replace.
void TestContactDatabase::interruptedWriteKeepsTheContacts()
{
    const QString root = m_dir.filePath("interrupted/");
    QVERIFY(QDir().mkpath(root));
    const QString database = root + "Meta.db3";
    QString rows;
    // Rows "p0" to "p199", each with a name that can be worked out from its number, so that the
    // old values can be recognised after the rollback.
    for (int i = 0; i < 200; ++i)
        rows += QStringLiteral("INSERT INTO PARTICIPANT VALUES ('p%1', 'client %1');").arg(i);
    QVERIFY(writeMetaDatabase(database, rows));
    const QByteArray before = contents(database);

    // A writer whose changes spill into the file, killed in the middle of its transaction.
    QProcess writer;
    writer.start("sqlite3", {"-batch", database});
    QVERIFY(writer.waitForStarted());
    // With a cache of one page SQLite has to write changed pages to the file before any commit.
    // The update turns 200 short names into 800 hex digits each, about 160,000 characters, far
    // more than the cache holds. No COMMIT is sent and the input stays open, so the transaction is
    // still pending when the process is killed.
    writer.write("PRAGMA cache_size = 1;\nBEGIN;\n"
                 "UPDATE PARTICIPANT SET PAR_Name1 = hex(randomblob(400));\n");
    // A changed file proves that uncommitted pages have reached the disk. Killing the writer
    // earlier could leave nothing to roll back, and the test would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(contents(database) != before, 30000);
    writer.kill();
    QVERIFY(writer.waitForFinished());
    // The journal holds the old pages; without it the database could not be restored.
    QVERIFY(QFileInfo(database + "-journal").size() > 0);

    // This prototype has no participants, so a wrongly replaced database would show as a count of
    // 0 below.
    const QString prototype = m_dir.filePath("interrupted-prototype.db3");
    QVERIFY(writeMetaDatabase(prototype, QString()));
    LogCapture log;
    QVERIFY(ContactManagementController::copyContactDatabase(root, root + "Logos/", prototype));
    QCOMPARE(QDir(root).entryList({"Meta.db3.unreadable-*"}, QDir::Files), QStringList());
    QVERIFY(log.texts("[Log][error  ]", source).isEmpty());
    bool ok = false;
    // The update had changed every name, so the old name of "p7" can only come from the journal.
    QCOMPARE(runSqlite3(database, "SELECT PAR_Name1 FROM PARTICIPANT WHERE PAR_PK = 'p7';", &ok),
             QStringLiteral("client 7"));
    QVERIFY(ok);
    QCOMPARE(runSqlite3(database, "SELECT count(*) FROM PARTICIPANT;"), QStringLiteral("200"));
}

void TestContactDatabase::unwritableProjectsFolder()
{
    // Below a regular file nothing can be created, not even by root.
    QVERIFY(writeFile(m_dir.filePath("plainfile"), "x"));
    QVERIFY(writeFile(m_dir.filePath("proto.db3"), "prototype"));
    const QString root = m_dir.filePath("plainfile/projects/");
    LogCapture log;
    QVERIFY(!ContactManagementController::copyContactDatabase(root, root + "Logos/",
                                                              m_dir.filePath("proto.db3")));
    // The Logos folder is created first, and its failure ends the call: no message about the copy
    // follows.
    QCOMPARE(log.texts("[Log][error  ]", source),
             QStringList{"Could not create global [projects]/Logos directory. "});
    QVERIFY(!QFileInfo::exists(root + "Meta.db3"));
}

void TestContactDatabase::missingPrototype()
{
    const QString root = m_dir.filePath("third/");
    QVERIFY(QDir().mkpath(root));
    LogCapture log;
    QVERIFY(!ContactManagementController::copyContactDatabase(root, root + "Logos/",
                                                              m_dir.filePath("nothing.db3")));
    QCOMPARE(log.texts("[Log][error  ]", source),
             QStringList{"Could not copy metadatabase prototype file. "});
    // The Logos folder is made before the copy is tried, so it stays although the call fails.
    QVERIFY(QFileInfo(root + "Logos").isDir());
    // A failed copy must not leave an empty or partial Meta.db3, which the next start would find
    // in place of a missing file.
    QCOMPARE(QDir(root).entryList(QDir::Files), QStringList());
    // Once the prototype is there, the next start copies it.
    QVERIFY(writeFile(m_dir.filePath("nothing.db3"), "now present"));
    QVERIFY(ContactManagementController::copyContactDatabase(root, root + "Logos/",
                                                             m_dir.filePath("nothing.db3")));
    QCOMPARE(contents(root + "Meta.db3"), QByteArray("now present"));
}

void TestContactDatabase::startUpInTheProjectsFolder()
{
    // The project directory is set before the prototype is created and the controller initialized,
    // as neither call is given a path.
    CApplicationDirectories::setProjectDir(m_dir.filePath("home"));
    QVERIFY(Tavrin::Database::ProjectPrototypeCreator::create());
    QVERIFY(ContactManagementController::initialize());
    const QString database = CApplicationDirectories::projectDirectory() + "Meta.db3";
    QVERIFY(QFileInfo(CApplicationDirectories::globalLogosDirectory()).isDir());
    QCOMPARE(contents(database),
             contents(Tavrin::Database::ProjectPrototypeCreator::prototypePath() + "DB/"
                      + Tavrin::Database::ProjectPrototypeCreator::prototypeMetaDbName()));
    bool ok = false;
    // The answer "0" shows two things: the PARTICIPANT table exists in the copied prototype, and
    // it has no rows.
    QCOMPARE(runSqlite3(database, "SELECT count(*) FROM PARTICIPANT;", &ok), QStringLiteral("0"));
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(TestContactDatabase)
#include "tst_contactdatabase.moc"
