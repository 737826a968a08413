/*
 * Checks how a project is recognised as a Glenmar one, from its catalog ids, from its folder on
 * disk and from the loaded object, and how compound node keys are told apart and looked up. The
 * tests share one temporary directory, in which each folder row builds a project of its own, so
 * folder names must not repeat. Detection is run on plain folders without loading a project; only
 * the last test goes through the access manager and waits for its signal. The library is therefore
 * initialised before the first test and finalised after the last.
 */
#include "projectfixture.h"

#include "libprojectdb/accessors/stranghelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/projecttypedetection.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

namespace {

// Matches as the bare id only: the same text in braces is expected to be refused, so a caller has
// to strip braces first.
const char glenmarSection[] = "4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e";
// Held in upper case, and expected to match like that, both when passed directly and when read
// from a JOB row.
const char glenmarManholeUpper[] = "BD309BF0-650C-4649-8561-C5BE5F4650A9";

} // namespace

class TestProjectType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void catalogIds_data();
    void catalogIds();
    void foldersByName_data();
    void foldersByName();
    void connectionInUseStaysOpen();
    void compoundKeys_data();
    void compoundKeys();
    void loadedProject();

private:
    // Returns the folder of the new project, or an empty string when the fixture could not be
    // made; callers check for that before they use the path.
    QString folderWithJobs(const QString &name, const QString &jobRows);

    // Lives as long as the test object, so the projects made by earlier rows are still there when
    // later ones run.
    QTemporaryDir m_dir;
};

void TestProjectType::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestProjectType::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

QString TestProjectType::folderWithJobs(const QString &name, const QString &jobRows)
{
    TestSupport::FixtureProject project;
    if (!TestSupport::createFixtureProject(m_dir.path(), name, jobRows, QString(), project))
        return QString();
    return project.folder;
}

void TestProjectType::catalogIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("glenmar");
    QTest::newRow("section catalog") << glenmarSection << true;
    QTest::newRow("upper case") << glenmarManholeUpper << true;
    // The braces are the only difference from the first row, so this pins that the comparison is
    // with the bare text.
    QTest::newRow("in braces") << QStringLiteral("{%1}").arg(QLatin1String(glenmarSection))
                               << false;
    QTest::newRow("ordinary") << "0c3e5b7a-0000-4000-8000-000000000001" << false;
    QTest::newRow("empty") << "" << false;
}

void TestProjectType::catalogIds()
{
    QFETCH(QString, id);
    QFETCH(bool, glenmar);
    QCOMPARE(isGlenmarCatalogId(id), glenmar);
    // With the first two arguments empty, the id in the third decides alone, so both functions
    // must give the same answer for each row.
    QCOMPARE(isGlenmarProject(QString(), QString(), id), glenmar);
}

// The name decides first: only the rows with three parts between underscores depend on a database.
// Besides "none", the jobs column knows "broken", a database without a JOB table; other text,
// empty included, is SQL for a complete fixture project.
void TestProjectType::foldersByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("jobs"); // SQL for the JOB table; "none" for no database
    QTest::addColumn<bool>("trailingSlash");
    QTest::addColumn<int>("type");
    const QString ordinary = QStringLiteral(
            "INSERT INTO JOB (JOB_PK, JOB_Type, JOB_SortOrder, JOB_DefSectionCat_REF) VALUES "
            "('j1','TVI',1,'0c3e5b7a-0000-4000-8000-000000000001');");
    // Only the node catalog is set and the section catalog stays null, so one matching catalog of
    // the job has to be enough.
    const QString glenmarManhole =
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Type, JOB_DefNodeCat_REF) VALUES "
                           "('j1','TVI','%1');")
                    .arg(QLatin1String(glenmarManholeUpper));
    QTest::newRow("plain name") << "Main"
                                << "none" << false << int(Normal);
    QTest::newRow("two parts") << "A_B"
                               << "none" << false << int(Normal);
    QTest::newRow("four parts") << "A_B_C_D"
                                << "none" << false << int(Normal);
    // The empty middle counts as a part: "A__B" splits at the underscores into "A", "" and "B".
    // Three parts call for a look into the database, and as there is none the answer is a failure,
    // not Normal.
    QTest::newRow("three parts, no database") << "A__B"
                                              << "none" << false << int(DetectionFailed);
    QTest::newRow("ordinary catalogs") << "X_Y_1" << ordinary << false << int(Normal);
    QTest::newRow("Glenmar manhole catalog") << "X_Y_2" << glenmarManhole << false << int(Glenmar);
    QTest::newRow("with a trailing /") << "X_Y_3" << glenmarManhole << true << int(Glenmar);
    // A null string is neither "none" nor "broken", so a whole project is made whose JOB table
    // stays empty; that is an answer (Normal), unlike the missing table below.
    QTest::newRow("no job") << "X_Y_4" << QString() << false << int(Normal);
    QTest::newRow("no JOB table") << "X_Y_5"
                                  << "broken" << false << int(DetectionFailed);
}

void TestProjectType::foldersByName()
{
    QFETCH(QString, name);
    QFETCH(QString, jobs);
    QFETCH(bool, trailingSlash);
    QFETCH(int, type);
    QString folder = m_dir.filePath(name);
    if (jobs == QLatin1String("none")) {
        QVERIFY(QDir().mkpath(folder));
    } else if (jobs == QLatin1String("broken")) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/DB")));
        bool ok = false;
        // The file sits where detection looks for it, <folder>/DB/<name>.db3; elsewhere the row
        // would test a missing database instead of one without the table.
        runSqlite3(folder + QStringLiteral("/DB/") + name + QStringLiteral(".db3"),
                   QStringLiteral("CREATE TABLE other (x);"), &ok);
        QVERIFY(ok);
    } else {
        QVERIFY(!folderWithJobs(name, jobs).isEmpty());
    }
    // Added only now, after the folder was made, so the slash reaches detection alone.
    if (trailingSlash)
        folder.append(QLatin1Char('/'));
    TestSupport::LogCapture log;
    QCOMPARE(int(detectProjectType(folder)), type);
    // Nothing is created in a folder without a database.
    if (jobs == QLatin1String("none"))
        QVERIFY(QDir(m_dir.filePath(name))
                        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                        .isEmpty());
}

// The thread's connection to a loaded project's database serves its reads; a look at the project
// type must not close it under them.
void TestProjectType::connectionInUseStaysOpen()
{
    // Three parts again: with a name like "Main" detection can answer without opening the
    // database, and the test would show nothing about connections.
    const QString name = QStringLiteral("X_Y_6");
    const QString folder = folderWithJobs(
            name, QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Type, JOB_SortOrder) VALUES "
                                 "('j1','TVI',1),('j2','TVI',2);"));
    QVERIFY(!folder.isEmpty());
    // The fixture's folder ends in a slash; cleanPath drops it, so that the path has a single one
    // before DB. A path spelt otherwise could make the isOpen checks below ask about a connection
    // that nobody uses.
    const QString database =
            QDir::cleanPath(folder) + QStringLiteral("/DB/") + name + QStringLiteral(".db3");
    ConnectionManager &connections = *ConnectionManager::instance();
    TestSupport::LogCapture log; // connections on the main thread are warned about
    QVERIFY(!connections.isOpen(database));
    QCOMPARE(int(detectProjectType(folder)), int(Normal));
    QVERIFY(!connections.isOpen(database)); // what it opened it closes again

    {
        // The query lives in a block of its own, because it must be gone before its connection is
        // closed below.
        QSqlQuery reading(connections.connection(database));
        // Forward-only keeps no rows back, so the second next() has to step the live statement.
        // Had detection closed the connection, that step would fail.
        reading.setForwardOnly(true);
        QVERIFY(reading.exec(QStringLiteral("SELECT JOB_PK FROM JOB ORDER BY JOB_SortOrder;")));
        QVERIFY(reading.next());
        QCOMPARE(int(detectProjectType(folder)), int(Normal));
        QVERIFY(connections.isOpen(database));
        QVERIFY(reading.next());
        QCOMPARE(reading.value(0).toString(), QStringLiteral("j2"));
    }
    // This connection was opened by the test, so detection leaves it and the test closes it.
    connections.close(database);
}

// Two separate questions: strang is true for the four dotted node columns alone, key for those and
// for a plain reference. The names are compared with their case, and a name ending in _FK is no
// key column.
void TestProjectType::compoundKeys_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("strang");
    QTest::addColumn<bool>("key");
    QTest::newRow("from group") << "OBJ_FromNode_REF.OBJ_Group" << true << true;
    QTest::newRow("from asset") << "OBJ_FromNode_REF.OBJ_AssetNumber" << true << true;
    QTest::newRow("to group") << "OBJ_ToNode_REF.OBJ_Group" << true << true;
    QTest::newRow("to asset") << "OBJ_ToNode_REF.OBJ_AssetNumber" << true << true;
    QTest::newRow("lower case") << "obj_fromnode_ref.obj_group" << false << false;
    QTest::newRow("other dotted column") << "OBJ_FromNode_REF.OBJ_Key" << false << false;
    QTest::newRow("reference") << "OBJ_FromNode_REF" << false << true;
    QTest::newRow("foreign key") << "INS_Job_FK" << false << false;
}

void TestProjectType::compoundKeys()
{
    QFETCH(QString, column);
    QFETCH(bool, strang);
    QFETCH(bool, key);
    QCOMPARE(StrangHelper::isStrangKey(column), strang);
    QCOMPARE(StrangHelper::isKeyColumn(column), key);
}

// The first job has no catalog and the second has the Glenmar one, and n2 and n3 share asset
// number and group, so the data shows which of several candidates wins.
void TestProjectType::loadedProject()
{
    const QString folder = folderWithJobs(
            QStringLiteral("Loaded"),
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Type, JOB_SortOrder, "
                           "JOB_DefSectionCat_REF) VALUES ('j1','TVI',1,NULL),"
                           "('j2','TVI',2,'%1');"
                           "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_SortOrder, "
                           "OBJ_AssetNumber, OBJ_Group) VALUES ('n1','prj-Loaded','NOD',1,'7','G'),"
                           "('n2','prj-Loaded','NOD',2,'8','G'),('n3','prj-Loaded','NOD',3,'8',"
                           "'G');")
                    .arg(QLatin1String(glenmarSection)));
    QVERIFY(!folder.isEmpty());
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    // Created before loadProject() so that the signal cannot slip by unrecorded.
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(folder);
    QVERIFY(loaded.wait(10000));
    const auto project = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(project);
    // Only the first job counts.
    QVERIFY(!isGlenmarProject(project));
    QVERIFY(!isGlenmarProject(QSharedPointer<CProjectObject>()));
    // A marker value, to tell a key that was left alone from one that was written.
    QString key = QStringLiteral("unchanged");
    // The parts go in as asset number, then group. Both n2 and n3 fit "8" and "G"; the one that
    // comes first, n2, is the answer.
    QVERIFY(StrangHelper::findComplexKey({QStringLiteral("8"), QStringLiteral("G")}, key, project));
    QCOMPARE(key, QStringLiteral("n2"));
    key = QStringLiteral("unchanged");
    // No node has asset number 9: the call returns false and must leave the marker as it is.
    QVERIFY(!StrangHelper::findComplexKey({QStringLiteral("9"), QStringLiteral("G")}, key,
                                          project));
    QCOMPARE(key, QStringLiteral("unchanged"));
}

QTEST_GUILESS_MAIN(TestProjectType)
#include "tst_projecttype.moc"
