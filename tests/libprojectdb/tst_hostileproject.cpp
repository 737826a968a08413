// Imported projects arrive from USB sticks and the cloud: their folders may hold
// links that lead elsewhere. Deleting and renaming media must never reach a file
// outside the project folder.
#include "objectcommandfixture.h"

#include "libprojectdb/aftersave/caftersectionnamechangedcommand.h"
#include "libprojectdb/commands/cdbexternalfilehelper.h"
#include "libprojectdb/commands/cpostrunfiledeletecommand.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/sql/databaseloader.h"

#include <QProcess>

using namespace Tavrin::Database;

// Each test, and each data row, starts with a new project that is already loaded and whose picture
// folder leads outside. Tests that change the files on disk unload the project first and load it
// again afterwards.
class TestHostileProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void linkedFolderIsNotDeletedThrough();
    void linkedFolderIsNotRenamedThrough();
    void hostileFilesLoadOrFailCleanly_data();
    void hostileFilesLoadOrFailCleanly();
    void lockedDatabaseFailsTheLoadInTime();

private:
    // Replaces the project's section picture folder by a link to a folder outside
    // the project that holds a canary under the name the rows use.
    bool linkPictureFolderOutside();

    TestSupport::ObjectCommandFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_outside;
};

void TestHostileProject::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The load under another program's lock fails after this wait instead of Qt's 5 s.
    DatabaseLoader::setBusyTimeoutMs(1000);
    CDatabaseLibrary::initialize();
}

void TestHostileProject::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

void TestHostileProject::init()
{
    // The counter gives every round its own folders, "Hostile1" with "outside1/", then "Hostile2"
    // with "outside2/", so nothing a test leaves behind reaches the next. It is raised in the next
    // line, before the outside path uses it.
    static int round = 0;
    QVERIFY(m_fixture.create(m_dir.path() + "/projects", QStringLiteral("Hostile%1").arg(++round)));
    m_outside = m_dir.path() + QStringLiteral("/outside%1/").arg(round);
    QVERIFY(QDir().mkpath(m_outside));
    // The link is in place before the load, so the program meets it as it would in an imported
    // project.
    QVERIFY(linkPictureFolderOutside());
    QVERIFY(m_fixture.load());
}

void TestHostileProject::cleanup()
{
    m_fixture.unload();
}

bool TestHostileProject::linkPictureFolderOutside()
{
    const QString folder = m_fixture.project.folder + "Picture/Sec";
    // The steps stop at the first failure. The real folder has to go first, because QFile::link
    // does not replace an existing name.
    return QDir(folder).removeRecursively()
           && TestSupport::writeTextFile(m_outside + "A1_001.jpg", "canary")
           && TestSupport::writeTextFile(m_outside + "A1_002.jpg", "canary")
           && QFile::link(m_outside, folder);
}

void TestHostileProject::linkedFolderIsNotDeletedThrough()
{
    QSqlDatabase database = m_fixture.database();
    ExternalFileEntryList files;
    // The query succeeds for the linked picture as well. What counts is the list that goes to the
    // delete command: it must hold the video clip and nothing else.
    QVERIFY(CDBExternalFileHelper::queryExternalFiles(database, DBTableTypeSecObsMm, "p1",
                                                      m_fixture.project.folder, files));
    // A file inside the project is still found.
    QVERIFY(CDBExternalFileHelper::queryExternalFiles(database, DBTableTypeSecObsMm, "v1",
                                                      m_fixture.project.folder, files));
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().filePath, m_fixture.project.folder + "Video/Sec/A1_clip.mp4");

    // Both row ids are passed although the list has one file. The command is not stored, because
    // its constructor enters it in the operation that then runs it.
    const int result = m_fixture.run([&](CDomainOperation &operation) {
        new CPostRunFileDeleteCommand(operation, CommandExecutionMain, files, {"p1", "v1"},
                                      m_fixture.database());
    });
    // A picture behind the link does not make the deletion fail: the result is 0, the canary stays
    // and the clip is gone.
    QCOMPARE(result, 0);
    QVERIFY(QFile::exists(m_outside + "A1_001.jpg"));
    QVERIFY(!QFile::exists(m_fixture.project.folder + "Video/Sec/A1_clip.mp4"));
}

void TestHostileProject::linkedFolderIsNotRenamedThrough()
{
    // The key is changed from outside, so the project is closed for it and loaded again. The
    // section object then carries "B2", while the command below is told the old name "A1".
    m_fixture.unload();
    bool ok = false;
    runSqlite3(m_fixture.project.database,
               QStringLiteral("UPDATE SECTION SET OBJ_Key = 'B2' WHERE OBJ_PK = 's1';"), &ok);
    QVERIFY(ok);
    QVERIFY(m_fixture.load());
    const auto section = m_fixture.object(ObjectTypeSection, QStringLiteral("s1"))
                                 .staticCast<CGenericPipeObject>();
    const int result = m_fixture.run([&](CDomainOperation &operation) {
        new CAfterSectionNameChangedCommand(operation, CommandExecutionMain, section,
                                            QStringLiteral("A1"));
    });
    // Unlike the deletion, the rename reports an error. Following the link would have turned
    // A1_001.jpg into B2_001.jpg in the outside folder.
    QVERIFY(result != 0);
    QVERIFY(QFile::exists(m_outside + "A1_001.jpg"));
    QVERIFY(QFile::exists(m_outside + "A1_002.jpg"));
    QVERIFY(!QFile::exists(m_outside + "B2_001.jpg"));
    // The row must keep the old file name too, or it would point to a file that does not exist.
    QCOMPARE(m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'p1';"),
             QStringLiteral("A1_001.jpg"));
}

void TestHostileProject::hostileFilesLoadOrFailCleanly_data()
{
    // The first column picks the branch that does the damage, the second says whether the project
    // must still load.
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<bool>("loads");
    QTest::newRow("truncated project file") << "truncated" << false;
    QTest::newRow("database that is no database") << "garbage" << false;
    QTest::newRow("section table without a column") << "dropcolumn" << true;
    QTest::newRow("section table with an extra column") << "extracolumn" << true;
    QTest::newRow("huge key") << "hugekey" << true;
    QTest::newRow("control characters in a key") << "controlkey" << true;
    QTest::newRow("database linked outside the project") << "linkeddatabase" << false;
    QTest::newRow("meta database linked outside the project") << "linkedmeta" << false;
}

void TestHostileProject::hostileFilesLoadOrFailCleanly()
{
    QFETCH(QString, breakage);
    QFETCH(bool, loads);
    // The files are damaged while the project is closed.
    m_fixture.unload();
    const QString projectFile = m_fixture.project.folder + QStringLiteral("project.zd");
    const QString database = m_fixture.project.database;
    // Stays true in the branches that don't run the sqlite3 tool.
    bool ok = true;
    if (breakage == QLatin1String("truncated")) {
        QFile file(projectFile);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
    } else if (breakage == QLatin1String("garbage")) {
        // The text lacks the header that every SQLite file begins with.
        QVERIFY(TestSupport::writeTextFile(database, QString(4096, QLatin1Char('x'))));
    } else if (breakage == QLatin1String("dropcolumn")) {
        runSqlite3(database, QStringLiteral("ALTER TABLE SECTION DROP COLUMN OBJ_Length;"), &ok);
    } else if (breakage == QLatin1String("extracolumn")) {
        runSqlite3(database, QStringLiteral("ALTER TABLE SECTION ADD COLUMN ZZ_Extra TEXT;"), &ok);
    } else if (breakage == QLatin1String("hugekey")) {
        // The precision repeats the character, so the key becomes eight million times "k".
        runSqlite3(database,
                   QStringLiteral("UPDATE SECTION SET OBJ_Key = printf('%.*c', 8000000, 'k') "
                                  "WHERE OBJ_PK = 's2';"),
                   &ok);
    } else if (breakage.startsWith(QLatin1String("linked"))) {
        // The file stays usable where it went, so only the link's target decides.
        const QString linked =
                breakage == QLatin1String("linkedmeta") ? m_fixture.project.meta : database;
        // The file moves out first, then a link takes over its old name, the one the project
        // opens.
        QVERIFY(QFile::rename(linked, m_outside + "moved.db3"));
        QVERIFY(QFile::link(m_outside + "moved.db3", linked));
    } else {
        // The key gets a zero character, a bell character and a piece of a relative path after its
        // "A".
        runSqlite3(database,
                   QStringLiteral("UPDATE SECTION SET OBJ_Key = 'A' || char(0) || char(7) || "
                                  "'../x' WHERE OBJ_PK = 's2';"),
                   &ok);
    }
    // If the tool failed, the project would be undamaged, and the rows that expect a load would
    // pass without testing anything.
    QVERIFY(ok);

    CProjectDBAccessManager manager;
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(m_fixture.project.folder);
    // The spy's wait counts signals that arrive after it has started, so the result has to come
    // through the event loop.
    QVERIFY(loaded.wait(30000));
    const Error error = loaded.first().at(1).value<Error>();
    const auto project = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    // Loading means no error and a project object; either one alone counts as a failed load.
    QCOMPARE(error == ErrorNone && project, loads);
    if (!loads)
        return;
    const CDomainObjectListPointer sections = project->requestObjectList(ObjectListTypeSections);
    QVERIFY(sections);
    QStringList keys;
    // Three characters are enough to recognise "A1", and they keep the huge key out of the list
    // and of any failure message.
    for (const CDomainObjectPointer &section : *sections)
        keys.append(section->readValue(QStringLiteral("OBJ_Key")).toString().left(3));
    // The damaged row is still listed beside the intact one.
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys.first(), QStringLiteral("A1"));
    // Loading must also leave the database file itself in order.
    QCOMPARE(runSqlite3(database, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

void TestHostileProject::lockedDatabaseFailsTheLoadInTime()
{
    m_fixture.unload();
    // Another program holds the project database's write lock and does not let go.
    QProcess holder;
    // The lock needs a second process that stays alive, so the tool is started by hand and fed
    // through its input.
    holder.start(QStringLiteral("sqlite3"), {m_fixture.project.database});
    QVERIFY(holder.waitForStarted());
    // The tool runs its input in order, so the text "locked" proves that the lock is already held
    // when the load starts.
    holder.write("BEGIN EXCLUSIVE; UPDATE SECTION SET OBJ_Key = 'held' WHERE OBJ_PK = 's2';\n"
                 "SELECT 'locked';\n");
    QVERIFY(holder.waitForReadyRead(30000));
    QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));

    CProjectDBAccessManager manager;
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(m_fixture.project.folder);
    // The load waits out the lock's time-out and then fails; it neither hangs nor succeeds.
    QVERIFY(loaded.wait(120000));
    // A failed load gives an error and also no project object.
    QVERIFY(loaded.first().at(1).value<Error>() != ErrorNone);
    QVERIFY(!loaded.first().at(2).value<QSharedPointer<CProjectObject>>());
    // The rollback drops the key 'held'. Reading "S2" at the end shows that neither the other
    // program nor the failed load changed the row.
    holder.write("ROLLBACK;\n.quit\n");
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(runSqlite3(m_fixture.project.database,
                        QStringLiteral("SELECT OBJ_Key FROM SECTION WHERE OBJ_PK = 's2';")),
             QStringLiteral("S2"));
}

QTEST_MAIN(TestHostileProject)
#include "tst_hostileproject.moc"
