/*
 * Runs CDatabaseManager against real project folders under one temporary root and checks its
 * signals, its in-memory objects and the SQLite files. The manager's operations return an id and
 * report through a signal, so a test sets up a QSignalSpy, starts the operation, passes the id to
 * answerFor and unpacks the arguments with handleOf and codeOf. One application, one manager and
 * one root serve the whole run: initTestCase builds them, and the test functions use different
 * project names so their folders do not collide. Projects come from createProject or from a
 * fixture filled with SQL, and the tests that load one unload it at the end.
 */
#include "libapplogic/coreapplication.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/coperatorobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/projectfixture.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libsettings/appstate.h"

#include "testapplication.h"
#include "testsupport/logcapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tavrin::Database;
using Tavrin::AppLogic::CoreApplication;
using Tavrin::Base::CErrorCode;
using Tavrin::QmlWrapper::CDatabaseManager;
using Tavrin::QmlWrapper::CQmlDomainObject;

namespace {

// The smallest set of values these tests create a project from. The key also names the folder and
// the database file: "Made" ends up as root/Made/DB/Made.db3. The type STD is read back later from
// a project made this way, so a change here has to be followed there.
CDomainObjectChangeSet projectValues(const QString &name)
{
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Key"), name);
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Type"), QStringLiteral("STD"));
    return values;
}

// A node is created from its key alone. What it belongs to is not among the values; the caller
// passes the parent object to createObject separately.
CDomainObjectChangeSet nodeValues(const QString &key)
{
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Key"), key);
    return values;
}

// The arguments of the one signal that carries the operation id.
QList<QVariant> answerFor(QSignalSpy &spy, uint id)
{
    // qWaitFor checks the condition before it waits, so an answer that is already in the spy is
    // found at once; otherwise it runs the event loop for up to ten seconds. The whole spy is
    // searched, not its last entry, since answers of several operations may lie in it in whatever
    // order they came in. After a timeout the result is an empty list.
    if (!QTest::qWaitFor(
                [&] {
                    for (const QList<QVariant> &args : qAsConst(spy)) {
                        if (args.value(0).toUInt() == id)
                            return true;
                    }
                    return false;
                },
                10000))
        return {};
    // The wait reports just true or false, so the matching entry is looked up a second time to
    // hand out its arguments.
    for (const QList<QVariant> &args : qAsConst(spy)) {
        if (args.value(0).toUInt() == id)
            return args;
    }
    return {};
}

// QList::value() gives an invalid QVariant past the end, and that converts to a default handle. A
// missing answer therefore shows up as an invalid handle, which is why callers can write
// handleOf(answerFor(...)) in one go and check isValid() afterwards.
CQmlDomainObject handleOf(const QList<QVariant> &args)
{
    return args.value(1).value<CQmlDomainObject>();
}

// The error code is the third argument of signals that carry id, handle and code, hence index 2.
// The renaming signal has no handle, so its test passes 1. An empty list yields a default
// CErrorCode, which says nothing about the operation; test for an empty list first where a missing
// answer must be told from a result.
CErrorCode codeOf(const QList<QVariant> &args, int index = 2)
{
    return args.value(index).value<CErrorCode>();
}

} // namespace

// The database manager for QML inside a core application, on a temporary projects root; the
// sqlite3 tool is the witness of what reached the files.
class TestDatabaseManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void createWriteDeleteUnload();
    void resultsStartedElsewhere();
    void invalidObjectTypes_data();
    void invalidObjectTypes();
    void dependencies();
    void renameGlenmarProject();
    void regenerateNeedsAProject();
    void participantDuties();
    void loadedProjectIsReadAheadOffTheScreensThread();
    void childObjectsAreReadOffTheScreensThread();

private:
    // Creates a node and waits for it, so the caller gets a handle it can use at once, or an
    // invalid one if the creation failed.
    CQmlDomainObject createNode(const CQmlDomainObject &project, const QString &key);

    // Members are destroyed in reverse order: the manager first, then the application, and the
    // temporary directory with the project files last. Keep this order when adding members that
    // use one of the others.
    QTemporaryDir m_dir;
    std::unique_ptr<TestApplication> m_application;
    std::unique_ptr<CDatabaseManager> m_manager;
};

void TestDatabaseManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A Qt application object keeps a reference to argc and the argv pointer for as long as it
    // lives. It outlives this function here, so the three variables are static; plain locals would
    // dangle once the function returns.
    static int argc = 1;
    static char name[] = "tst_databasemanager";
    static char *argv[] = {name, nullptr};
    m_application = std::make_unique<TestApplication>(argc, argv);
    // Both paths are redirected into the temporary directory before the manager exists and before
    // a project is made, so that the run works on its own folders. The root is then created on
    // disk, because the fixtures and createProject put their project folders below it.
    CApplicationDirectories::setProjectDir(m_dir.path() + "/home");
    m_application->setProjectsRootPath(m_dir.path() + "/root");
    QVERIFY(QDir().mkpath(m_dir.path() + "/root"));
    // The manager is given the library's shared access manager by reference, the same object that
    // other tests address directly through dbAccessManager(). The pointer is dereferenced here, so
    // it has to be set by this line, after the application has been built.
    m_manager = std::make_unique<CDatabaseManager>(*CDatabaseLibrary::dbAccessManager());
}

void TestDatabaseManager::cleanupTestCase()
{
    // A failed QVERIFY leaves its test function at once, so participantDuties may end before it
    // clears the active project. Clearing it here keeps AppState from holding a project while the
    // manager and then the application are torn down, in the reverse of their construction order.
    Tavrin::AppState::instance()->setActiveProject({});
    m_manager.reset();
    m_application.reset();
}

CQmlDomainObject TestDatabaseManager::createNode(const CQmlDomainObject &project,
                                                 const QString &key)
{
    // The spy is set up before the operation starts; an answer emitted earlier than the spy would
    // be lost and answerFor would run into its timeout.
    QSignalSpy created(m_manager.get(), &CDatabaseManager::objectCreationFinished);
    const uint id =
            m_manager->createObject(CDatabaseManager::ObjectTypeNode, project, nodeValues(key));
    const QList<QVariant> args = answerFor(created, id);
    // QVERIFY contains a plain return and cannot be used in a function with a result. A timeout
    // and an error code are both turned into an invalid handle instead, and the caller checks
    // that.
    if (args.isEmpty() || !codeOf(args).isNoError())
        return {};
    return handleOf(args);
}

// Follows one project through its life: create it, add a node, change the node, delete two nodes,
// unload. After the creating, writing and deleting steps the database file is read with sqlite3,
// which shows that the data is in the file by the time the signal arrives, not just in memory.
void TestDatabaseManager::createWriteDeleteUnload()
{
    QSignalSpy createdProject(m_manager.get(), &CDatabaseManager::projectCreationFinished);
    const uint createId = m_manager->createProject(projectValues("Made"));
    // An id of 0 stands for an operation that was not started, so it is ruled out before waiting
    // for an answer that could not come.
    QVERIFY(createId != 0);
    const QList<QVariant> created = answerFor(createdProject, createId);
    QVERIFY(!created.isEmpty());
    QVERIFY(codeOf(created).isNoError());
    const CQmlDomainObject project = handleOf(created);
    QVERIFY(project.isValid());
    QCOMPARE(project.objectType(), int(CDatabaseManager::ObjectTypeProject));
    const QString database = m_dir.path() + "/root/Made/DB/Made.db3";
    QCOMPARE(runSqlite3(database, "SELECT PRJ_Key FROM PROJECT;"), QStringLiteral("Made"));

    const CQmlDomainObject node = createNode(project, "N9");
    QVERIFY(node.isValid());
    QCOMPARE(node.objectType(), int(CDatabaseManager::ObjectTypeNode));

    QSignalSpy written(m_manager.get(), &CDatabaseManager::objectChangeSetWritingFinished);
    CDomainObjectChangeSet street;
    street.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Street"), QStringLiteral("Dock Lane"));
    const uint writeId = m_manager->writeChangeSetToObject(node, street);
    const QList<QVariant> write = answerFor(written, writeId);
    QVERIFY(!write.isEmpty());
    QVERIFY(codeOf(write).isNoError());
    // Compares the object pointers, not the ids: the answer must carry the very object the caller
    // passed in, so that handles held elsewhere see the same data.
    QCOMPARE(handleOf(write).object(), node.object());
    QCOMPARE(runSqlite3(database,
                        QString("SELECT OBJ_Street FROM NODE WHERE OBJ_PK = '%1';").arg(node.id())),
             QStringLiteral("Dock Lane"));

    // Two deletions in a row: each answer carries the handle of its own call.
    const CQmlDomainObject second = createNode(project, "N10");
    QVERIFY(second.isValid());
    // A single spy collects both deletions. The two ids must differ, as they are the means by
    // which answerFor tells the answers apart.
    QSignalSpy deleted(m_manager.get(), &CDatabaseManager::objectDeletionFinished);
    const uint firstDelete = m_manager->deleteObject(node);
    const uint secondDelete = m_manager->deleteObject(second);
    QVERIFY(firstDelete != secondDelete);
    const QList<QVariant> firstAnswer = answerFor(deleted, firstDelete);
    const QList<QVariant> secondAnswer = answerFor(deleted, secondDelete);
    QCOMPARE(handleOf(firstAnswer).object(), node.object());
    QCOMPARE(handleOf(secondAnswer).object(), second.object());
    QVERIFY(codeOf(firstAnswer).isNoError() && codeOf(secondAnswer).isNoError());
    // Counts rows without a deletion mark. The result is 0 whether a deletion sets OBJ_Deleted or
    // removes the row, so this check does not depend on which of the two happens.
    QCOMPARE(runSqlite3(database, "SELECT COUNT(*) FROM NODE WHERE OBJ_Deleted IS NULL;"),
             QStringLiteral("0"));

    // The unloading is announced on both objects before the call returns.
    QSignalSpy unloading(m_manager.get(), &CDatabaseManager::projectUnloading);
    QSignalSpy accessUnloading(CDatabaseLibrary::dbAccessManager(),
                               &CProjectDBAccessManager::projectUnloading);
    QSignalSpy unloaded(m_manager.get(), &CDatabaseManager::projectUnloadingFinished);
    const uint unloadId = m_manager->unloadProject(project);
    // No event loop runs between the call and these counts, so a queued delivery would still show
    // 0 here. The signal's argument is a shared pointer to the project itself, unlike the
    // finishing signal below, which carries a handle.
    QCOMPARE(unloading.count(), 1);
    QCOMPARE(accessUnloading.count(), 1);
    QCOMPARE(unloading.first().at(0).value<QSharedPointer<CProjectObject>>().data(),
             project.object().data());
    const QList<QVariant> unload = answerFor(unloaded, unloadId);
    QVERIFY(!unload.isEmpty());
    QVERIFY(codeOf(unload).isNoError());
    QCOMPARE(handleOf(unload).object(), project.object());
    // The unloading is reported exactly once, although it was announced by two objects.
    QCOMPARE(unloaded.count(), 1);
}

// Starts operations on the access manager directly, bypassing the QML manager, and checks what the
// latter reports about them.
void TestDatabaseManager::resultsStartedElsewhere()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path() + "/root", "Elsewhere", "", "",
                                              fixture));
    QSignalSpy loaded(m_manager.get(), &CDatabaseManager::projectLoadingFinished);
    const uint loadId = m_manager->loadProject(fixture.folder);
    const QList<QVariant> load = answerFor(loaded, loadId);
    QVERIFY(codeOf(load).isNoError());
    const CQmlDomainObject project = handleOf(load);
    QVERIFY(project.isValid());

    // A creation started on the access manager is passed on; a deletion is not.
    CProjectDBAccessManager &access = *CDatabaseLibrary::dbAccessManager();
    QSignalSpy created(m_manager.get(), &CDatabaseManager::objectCreationFinished);
    // The id comes from the access manager, yet it is looked up in the spy on the QML manager. The
    // forwarded signal must therefore keep the original id, or answerFor would not find it.
    const uint createId = access.createObject(ObjectTypeNode, project.object(), nodeValues("E1"));
    const QList<QVariant> create = answerFor(created, createId);
    QVERIFY(!create.isEmpty());
    const CQmlDomainObject node = handleOf(create);
    QCOMPARE(node.readValue("OBJ_Key").toString(), QStringLiteral("E1"));

    QSignalSpy deletedHere(m_manager.get(), &CDatabaseManager::objectDeletionFinished);
    QSignalSpy deletedThere(&access, &CProjectDBAccessManager::objectDeleted);
    access.deleteObject(node.object());
    // A signal that must not come can be checked only after it has had its chance. The test first
    // waits until the access manager reports the deletion, then processes events once more so that
    // queued deliveries get through, and only then expects a count of 0.
    QVERIFY(deletedThere.wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(deletedHere.count(), 0);

    QSignalSpy unloaded(m_manager.get(), &CDatabaseManager::projectUnloadingFinished);
    QVERIFY(!answerFor(unloaded, m_manager->unloadProject(project)).isEmpty());
}

void TestDatabaseManager::invalidObjectTypes_data()
{
    // The valid types run from 1 to 27, so the rows cover the value just below that range, the
    // value just above it, and a negative one.
    QTest::addColumn<int>("type");
    QTest::newRow("invalid") << 0;
    QTest::newRow("above the model") << 28;
    QTest::newRow("negative") << -3;
}

void TestDatabaseManager::invalidObjectTypes()
{
    QFETCH(int, type);
    TestSupport::FixtureProject fixture;
    // Each row needs a project folder of its own under the shared root. Adding 10 keeps a minus
    // sign out of the name: 0 gives Types10, 28 gives Types38 and -3 gives Types7.
    const QString name = QStringLiteral("Types%1").arg(type + 10);
    QVERIFY(TestSupport::createFixtureProject(m_dir.path() + "/root", name, "", "", fixture));
    QSignalSpy loaded(m_manager.get(), &CDatabaseManager::projectLoadingFinished);
    const CQmlDomainObject project =
            handleOf(answerFor(loaded, m_manager->loadProject(fixture.folder)));
    QVERIFY(project.isValid());
    // What reaches the access manager is type 0, which it refuses.
    QSignalSpy accessCreated(CDatabaseLibrary::dbAccessManager(),
                             &CProjectDBAccessManager::objectCreated);
    QSignalSpy created(m_manager.get(), &CDatabaseManager::objectCreationFinished);
    const uint id =
            m_manager->createObject(CDatabaseManager::ObjectType(type), project, nodeValues("X"));
    // The refusal arrives by the same route as a success, as a signal with the id of the call. QML
    // code can thus handle both in one place: the error code is set, the handle is invalid and the
    // NODE table stays empty.
    const QList<QVariant> answer = answerFor(created, id);
    QVERIFY(!answer.isEmpty());
    QVERIFY(!codeOf(answer).isNoError());
    QCOMPARE(codeOf(answer).moduleId(), 5);
    QVERIFY(!handleOf(answer).isValid());
    QCOMPARE(runSqlite3(fixture.database, "SELECT COUNT(*) FROM NODE;"), QStringLiteral("0"));
    QSignalSpy unloaded(m_manager.get(), &CDatabaseManager::projectUnloadingFinished);
    QVERIFY(!answerFor(unloaded, m_manager->unloadProject(project)).isEmpty());
}

// The fixture has three nodes. Section s1 names n1 as its from node, lateral l1 names n2 as its to
// node, and nothing refers to n3. Laterals are rows of the SECTION table too, told apart by the
// type LAT, so a reference from either end and from either kind has to count.
void TestDatabaseManager::dependencies()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path() + "/root", "Deps",
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
            "('n1','prj-Deps','NOD','N1',1),('n2','prj-Deps','NOD','N2',2),"
            "('n3','prj-Deps','NOD','N3',3);"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
            "OBJ_ToNode_REF, OBJ_SortOrder) VALUES ('s1','prj-Deps','SEC','S1','n1',NULL,1),"
            "('l1','prj-Deps','LAT','L1',NULL,'n2',2);",
            "", fixture));
    QSignalSpy loaded(m_manager.get(), &CDatabaseManager::projectLoadingFinished);
    const CQmlDomainObject project =
            handleOf(answerFor(loaded, m_manager->loadProject(fixture.folder)));
    QVERIFY(project.isValid());
    const auto node = [&project](const QString &id) {
        return project.getChildObjectById(ObjectTypeNode, id);
    };
    // An invalid handle counts as having dependencies, as the last comparison shows. A failed
    // lookup would thus look like a wrong answer for n3, so the lookup is checked on its own
    // first.
    QVERIFY(node("n3").isValid());
    QCOMPARE(m_manager->hasDependencies(node("n1")), true);
    QCOMPARE(m_manager->hasDependencies(node("n2")), true);
    QCOMPARE(m_manager->hasDependencies(node("n3")), false);
    QCOMPARE(m_manager->hasDependencies(CQmlDomainObject()), true);
    QSignalSpy unloaded(m_manager.get(), &CDatabaseManager::projectUnloadingFinished);
    QVERIFY(!answerFor(unloaded, m_manager->unloadProject(project)).isEmpty());
}

void TestDatabaseManager::renameGlenmarProject()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path() + "/root", "A_B_C", "", "", fixture));
    QSignalSpy renamed(m_manager.get(), &CDatabaseManager::projectRenamingFinished);
    // The first three texts are the parts of the present name and the last three those of the new
    // one, joined by underscores: A, B, C stand for the folder A_B_C, which becomes D_E_F. The
    // project is not loaded in this test; the method takes the folder path instead of a handle.
    const uint id = m_manager->renameGlenmarProject(fixture.folder, "A", "B", "C", "D", "E", "F");
    const QList<QVariant> answer = answerFor(renamed, id);
    QVERIFY(!answer.isEmpty());
    QVERIFY(codeOf(answer, 1).isNoError());
    QVERIFY(QFileInfo(m_dir.path() + "/root/D_E_F").isDir());
    QVERIFY(!QFileInfo::exists(fixture.folder));
}

void TestDatabaseManager::regenerateNeedsAProject()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path() + "/root", "Numbering",
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
            "VALUES ('s1','prj-Numbering','SEC','S1',1);",
            "", fixture));
    QSignalSpy loaded(m_manager.get(), &CDatabaseManager::projectLoadingFinished);
    const CQmlDomainObject project =
            handleOf(answerFor(loaded, m_manager->loadProject(fixture.folder)));
    QVERIFY(project.isValid());
    QSignalSpy finished(m_manager.get(),
                        &CDatabaseManager::observationPictureNumberingGenerationFinished);
    // A section handle, though valid, is refused like an invalid one: the method returns 0 and
    // starts nothing. The project handle gets a real id, and the count of 1 further down shows
    // that the two refused calls had sent no signal by then.
    QCOMPARE(m_manager->regenerateObservationPictureNumbering(
                     project.getChildObjectById(ObjectTypeSection, "s1")),
             0u);
    QCOMPARE(m_manager->regenerateObservationPictureNumbering(CQmlDomainObject()), 0u);
    const uint id = m_manager->regenerateObservationPictureNumbering(project);
    QVERIFY(id != 0);
    QVERIFY(!answerFor(finished, id).isEmpty());
    QCOMPARE(finished.count(), 1);
    QSignalSpy unloaded(m_manager.get(), &CDatabaseManager::projectUnloadingFinished);
    QVERIFY(!answerFor(unloaded, m_manager->unloadProject(project)).isEmpty());
}

// Checks what a participant's change means for the rest of the application: the logo file in the
// project folder, and the company header and logo. Job 1 has a contractor pk and a client pc,
// linked through JOBPX rows in the project database, while the participants themselves are stored
// in the meta database.
void TestDatabaseManager::participantDuties()
{
    const QString logos = CApplicationDirectories::globalLogosDirectory();
    QVERIFY(QDir().mkpath(logos));
    // The directory path is expected to end in a slash, as the file name is appended directly. The
    // nine bytes written here are compared with the copy later on.
    QFile logo(logos + "acme.png");
    QVERIFY(logo.open(QIODevice::WriteOnly) && logo.write("acme logo") == 9);
    logo.close();
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path() + "/root", "Duties",
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
            "('j1','Job 1','TVI',1);"
            "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) VALUES "
            "('x1','j1','CON','pk'),('x2','j1','CLI','pc');",
            "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Display, P_LogoFile) VALUES "
            "('pk','CON','Acme Pipes','Acme',NULL),('pc','CLI','City Works',NULL,NULL);",
            fixture));
    QVERIFY(QDir().mkpath(fixture.folder + "Misc/Logo"));
    QSignalSpy loaded(m_manager.get(), &CDatabaseManager::projectLoadingFinished);
    const CQmlDomainObject project =
            handleOf(answerFor(loaded, m_manager->loadProject(fixture.folder)));
    QVERIFY(project.isValid());
    // The project is made active before the logo is written, because the header and logo checks
    // below look at application-wide state, not at the project.
    Tavrin::AppState::instance()->setActiveProject(project.object());
    const auto projectObject = project.object().staticCast<CProjectObject>();
    // The participants are reached through the job, so the handles stand for its contractor and
    // client: CON leads to pk, CLI to pc.
    const CQmlDomainObject contractor(projectObject->job(0)->contractor());
    const CQmlDomainObject client(projectObject->job(0)->client());
    QVERIFY(contractor.isValid() && client.isValid());

    // The contractor of the first job gets a logo: it is copied and becomes the header's.
    QSignalSpy written(m_manager.get(), &CDatabaseManager::objectChangeSetWritingFinished);
    CDomainObjectChangeSet logoValue;
    logoValue.writeValue(ObjectTypeParticipant, QStringLiteral("P_LogoFile"),
                         QStringLiteral("acme.png"));
    const QList<QVariant> write =
            answerFor(written, m_manager->writeChangeSetToObject(contractor, logoValue));
    QVERIFY(!write.isEmpty());
    QVERIFY(codeOf(write).isNoError());
    const QString copied = fixture.folder + "Misc/Logo/acme.png";
    QFile copy(copied);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("acme logo"));
    // The header shows P_Display, here "Acme", and not P_Name1, "Acme Pipes". The logo path is
    // that of the copy in the project folder, not that of the global logo the copy was made from.
    QCOMPARE(m_application->companyHeaderText(), QStringLiteral("Acme"));
    QCOMPARE(m_application->companyLogoFilePath(), copied);

    // Deleting the client leaves the contractor: nothing is reset.
    QSignalSpy deleted(m_manager.get(), &CDatabaseManager::objectDeletionFinished);
    // The counter is read just before the deletions and later checks compare with it, so resets
    // that happened earlier in the run do not matter.
    const int resets = m_application->resets;
    QVERIFY(codeOf(answerFor(deleted, m_manager->deleteObject(client))).isNoError());
    QCOMPARE(m_application->resets, resets);
    QCOMPARE(m_application->companyHeaderText(), QStringLiteral("Acme"));

    // Deleting the only contractor restores the default header and logo.
    QVERIFY(codeOf(answerFor(deleted, m_manager->deleteObject(contractor))).isNoError());
    QVERIFY(!projectObject->hasContractor());
    QCOMPARE(m_application->resets, resets + 1);
    QCOMPARE(m_application->companyHeaderText(), QStringLiteral("Default header"));
    QVERIFY(m_application->companyLogoFilePath().isEmpty());

    // The active project is cleared before unloading, so AppState no longer refers to the project
    // when it goes away.
    Tavrin::AppState::instance()->setActiveProject({});
    QSignalSpy unloaded(m_manager.get(), &CDatabaseManager::projectUnloadingFinished);
    QVERIFY(!answerFor(unloaded, m_manager->unloadProject(project)).isEmpty());
}

// A project is announced as loaded once what the screens ask of it first is read on a pool
// thread: its header contractor, catalog, type, first job's defaults and the meta lists come from
// memory afterwards, with the values the database holds, and this thread asks the database
// nothing.
void TestDatabaseManager::loadedProjectIsReadAheadOffTheScreensThread()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path() + "/root", "Ahead",
            "UPDATE PROJECT SET PRJ_Type = 'STD';"
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_DefNodeCat_REF, "
            "JOB_DefSectionCat_REF) VALUES ('j1','Job 1','TVI',1,'cat-m','cat-j');"
            "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) VALUES "
            "('x1','j1','CON','pk');"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
            "VALUES ('s1','prj-Ahead','SEC','S1',1);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_Catalog_REF, "
            "INS_SortOrder) VALUES ('i1','s1','SEC','I1','cat-i',1);",
            "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Display) VALUES "
            "('pk','CON','Acme Pipes','Acme');"
            "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Key, OP_Name1) VALUES "
            "('op1','OP','OP-7','Alice');",
            fixture));
    QSignalSpy loaded(m_manager.get(), &CDatabaseManager::projectLoadingFinished);
    const CQmlDomainObject project =
            handleOf(answerFor(loaded, m_manager->loadProject(fixture.folder)));
    QVERIFY(project.isValid());
    const auto projectObject = project.object().staticCast<CProjectObject>();
    {
        // The capture lives in a block of its own. It starts after loading has finished and ends
        // before the project is unloaded, so the log lines of those two steps are not counted as
        // queries of the checks.
        LogCapture log;
        QVERIFY(projectObject->hasContractor());
        QCOMPARE(projectObject->job(0)->contractor()->readValue("P_Display").toString(),
                 QStringLiteral("Acme"));
        QCOMPARE(projectObject->readValue("PRJ_Type").toString(), QStringLiteral("STD"));
        // Three different catalog ids are in the database: cat-m and cat-j as the job's defaults
        // and cat-i on the inspection. Getting cat-i shows that the inspection's entry is taken
        // and not a job default.
        QCOMPARE(CDomainObjectHelper::catalogIdFromProject(*projectObject),
                 QStringLiteral("cat-i"));
        QCOMPARE(projectObject->job(0)->defaultManholeCatalogId(), QStringLiteral("cat-m"));
        const auto inspector =
                projectObject->metaDatabaseObject()->getOperatorFromOperatorKey("OP-7");
        QVERIFY(inspector);
        QCOMPARE(inspector->readValue("OP_Name1").toString(), QStringLiteral("Alice"));
        // The check relies on this phrase being part of the log line for a query made on the main
        // thread; it has to follow if that message is reworded. The lines found are joined into
        // the failure text, so a failing run names the queries.
        const QStringList queries = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(queries.isEmpty(), qPrintable(queries.join(QLatin1Char('\n'))));
    }
    QSignalSpy unloaded(m_manager.get(), &CDatabaseManager::projectUnloadingFinished);
    QVERIFY(!answerFor(unloaded, m_manager->unloadProject(project)).isEmpty());

    // So is a project just created, which the creation screen makes active at once.
    QSignalSpy created(m_manager.get(), &CDatabaseManager::projectCreationFinished);
    const CQmlDomainObject made =
            handleOf(answerFor(created, m_manager->createProject(projectValues("AheadMade"))));
    QVERIFY(made.isValid());
    const auto madeObject = made.object().staticCast<CProjectObject>();
    {
        LogCapture log;
        // A fresh project has no contractor, no catalog and no operator OP-7, which was added to
        // the other project's meta database. These empty results must come from memory as well: a
        // lookup that finds nothing may not fall back to a query.
        QVERIFY(!madeObject->hasContractor());
        QCOMPARE(CDomainObjectHelper::catalogIdFromProject(*madeObject), QString());
        QCOMPARE(madeObject->readValue("PRJ_Type").toString(), QStringLiteral("STD"));
        QVERIFY(!madeObject->metaDatabaseObject()->getOperatorFromOperatorKey("OP-7"));
        const QStringList queries = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(queries.isEmpty(), qPrintable(queries.join(QLatin1Char('\n'))));
    }
    QVERIFY(!answerFor(unloaded, m_manager->unloadProject(made)).isEmpty());
}

// The videos of an inspection, asked for on a pool thread: once the answer is in, they and their
// rows are in memory and this thread asks the database nothing for them. A list that cannot be
// read is answered with an error, not as an empty one.
void TestDatabaseManager::childObjectsAreReadOffTheScreensThread()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path() + "/root", "Kids",
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
            "VALUES ('s1','prj-Kids','SEC','S1',1);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) "
            "VALUES ('i1','s1','SEC','I1',1),('i2','s1','SEC','I2',2);"
            "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, "
            "OBS_SortOrder) VALUES ('o1','i1','BAB',1,1),('o2','i2','BAB',1,1);"
            "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
            "OMM_SortOrder) VALUES ('v1','o1','CLI','walk.mp4',1),('v2','o2','CLI','two.mp4',1);",
            QString(), fixture));
    QSignalSpy loaded(m_manager.get(), &CDatabaseManager::projectLoadingFinished);
    const CQmlDomainObject project =
            handleOf(answerFor(loaded, m_manager->loadProject(fixture.folder)));
    QVERIFY(project.isValid());
    const auto projectObject = project.object().staticCast<CProjectObject>();
    // Looking up the two inspections may itself query the database on this thread, so it happens
    // before the log capture begins. Both are children of section s1, and each has one observation
    // with one video.
    const CQmlDomainObject inspection(projectObject->lookupObject(ObjectTypePipeInspection, "i1"));
    const CQmlDomainObject other(projectObject->lookupObject(ObjectTypePipeInspection, "i2"));
    QVERIFY(inspection.isValid() && other.isValid());
    const int videos = CDatabaseManager::ObjectTypePipeObservationVideo;

    QSignalSpy read(m_manager.get(), &CDatabaseManager::childObjectsReadingFinished);
    {
        LogCapture log;
        // Makes sure the videos are not in memory yet; otherwise the checks after the answer would
        // prove nothing about readChildObjects.
        QVERIFY(!inspection.childObjectsInMemory(videos));
        const uint id = m_manager->readChildObjects(inspection, videos);
        QVERIFY(id != 0);
        const QList<QVariant> answer = answerFor(read, id);
        QVERIFY(!answer.isEmpty());
        QVERIFY(codeOf(answer).isNoError());
        QCOMPARE(handleOf(answer).id(), QStringLiteral("i1"));
        QVERIFY(inspection.childObjectsInMemory(videos));
        QCOMPARE(inspection.getChildObjectCount(videos), 1);
        QCOMPARE(inspection.getChildObject(videos, 0).readValue("OMM_FileName").toString(),
                 QStringLiteral("walk.mp4"));
        const QStringList queries = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(queries.isEmpty(), qPrintable(queries.join(QLatin1Char('\n'))));
    }

    // The media table gone from the file: the other inspection's videos cannot be read.
    runSqlite3(fixture.database, "DROP TABLE SECOBSMM;");
    const uint failed = m_manager->readChildObjects(other, videos);
    const QList<QVariant> answer = answerFor(read, failed);
    QVERIFY(!answer.isEmpty());
    QVERIFY(!codeOf(answer).isNoError());
    QVERIFY(!other.childObjectsInMemory(videos));

    // Nothing to read for an invalid handle or type.
    QCOMPARE(m_manager->readChildObjects(CQmlDomainObject(), videos), 0u);
    // The types 0 and 99 lie outside 1 to 27. The handle is valid here, so it is the type alone
    // that makes the call return 0.
    QCOMPARE(m_manager->readChildObjects(inspection, 0), 0u);
    QCOMPARE(m_manager->readChildObjects(inspection, 99), 0u);

    QSignalSpy unloaded(m_manager.get(), &CDatabaseManager::projectUnloadingFinished);
    QVERIFY(!answerFor(unloaded, m_manager->unloadProject(project)).isEmpty());
}

// Provides a main() without an application object, because initTestCase builds its own and Qt
// allows one at a time. The moc file is included below since the class with Q_OBJECT is defined in
// this source file.
QTEST_APPLESS_MAIN(TestDatabaseManager)
#include "tst_databasemanager.moc"
