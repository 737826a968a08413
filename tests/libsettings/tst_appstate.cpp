/*
 * Exercises the process-wide state object, the feature flag that follows it and the participant
 * models it hands out, against small project databases built at start-up. Three fixture projects
 * are loaded once and kept alive in a hash; the tests activate them, play the template loader by
 * emitting its signal themselves, and check what is announced. As the state object is a shared
 * instance, a reset before every test and data row brings it back to an empty project. The
 * participant tests work on a separate meta database file and wait for the models to catch up,
 * since loading finishes later through the event loop.
 */
#include "../libprojectdb/domaintestsupport.h"
#include "../libprojectdb/projectfixture.h"

#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/models/metaparticipantmodel.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libsettings/appstate.h"
#include "libsettings/featureflags.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::AppState;
using Tavrin::FeatureFlags;
using Tavrin::Database::MetaEnums;
using Tavrin::Database::MetaParticipantModel;

namespace {

// Jobs of P1 and P3 carry this catalogue reference and P2's job does not, which is what the
// manhole inspection test relies on to see the flag go on and off.
const char glenmarCatalog[] = "4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e";

// Builds the SQL that turns a fresh fixture database into one of the test projects. The UPDATE has
// no WHERE clause, so it relies on the project row already being there, while the job is inserted.
// The four values are filled in by a single arg() call, so a percent sign inside one value is not
// taken for a placeholder of the next.
QString projectRows(const QString &templateId, const QString &type, const QString &standard,
                    const QString &catalog)
{
    return QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = '%1', PRJ_Type = '%2';"
                          "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, "
                          "JOB_DefStandard, JOB_DefSectionCat_REF) VALUES "
                          "('job', 'Job', 'TVI', 1, '%3', '%4');")
            .arg(templateId, type, standard, catalog);
}

} // namespace

class TestAppState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each test function and again before each data row, so rows cannot
    // inherit an active object from one another.
    void init();

    void activation_data();
    void activation();
    void sameObjectTwice();
    void releasedObjectReadsEmpty();
    void projectQuestions_data();
    void projectQuestions();
    void lastProjectPath();
    void manholeInspectionFollowsTheProject();
    void globalParticipantModels();
    void typeChangeReloadsTheModelOfTheNewType_data();
    void typeChangeReloadsTheModelOfTheNewType();

private:
    CDomainObjectPointer project(const QString &name) const;
    CDomainObjectPointer job(const QString &name) const;
    void resetState();

    // Holds the fixture project folders; the directory is deleted with the test object, so it has
    // to outlive the loaded projects.
    QTemporaryDir m_dir;
    // Keeps the loaded projects alive for the whole run, keyed "P1" to "P3". The tests pass around
    // pointers from here and compare against them, so an entry must not be reloaded or replaced
    // midway.
    QHash<QString, QSharedPointer<CProjectObject>> m_projects;
};

void TestAppState::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    // Template ids differ so that a load reported for one project cannot complete another. The
    // types and standards cover the cases of projectQuestions: P1 has a DWA standard, P2 is 3D
    // with "dwa" in lower case, P3 is simple with no standard.
    const QList<QPair<QString, QString>> projects{
            {"P1", projectRows("tpl-1", "STD", "DWA-M 149-2", glenmarCatalog)},
            {"P2", projectRows("tpl-2", "PRO3D", "EN 13508-2 dwa", "ordinary")},
            {"P3", projectRows("tpl-3", "PRO", "", glenmarCatalog)},
    };
    for (const auto &entry : projects) {
        TestSupport::FixtureProject fixture;
        QVERIFY(TestSupport::createFixtureProject(m_dir.path(), entry.first, entry.second,
                                                  QString(), fixture));
        const QSharedPointer<CProjectObject> loadedProject =
                TestSupport::loadFixtureProject(fixture.folder);
        QVERIFY(loadedProject);
        // job() later dereferences the project and takes its first job without checking, so a
        // missing one has to stop the run here.
        QVERIFY(loadedProject->job(0));
        m_projects.insert(entry.first, loadedProject);
    }
}

void TestAppState::cleanupTestCase()
{
    // The reset looks up P3 and its job in the hash, so it must run before the hash is cleared.
    // The projects are then released while the database library is still initialised.
    resetState();
    m_projects.clear();
    CDatabaseLibrary::finalize();
}

void TestAppState::init()
{
    resetState();
}

CDomainObjectPointer TestAppState::project(const QString &name) const
{
    return m_projects.value(name);
}

// Takes only names that are in the hash: an unknown name yields a null project, which is
// dereferenced here. project() merely returns null in that case.
CDomainObjectPointer TestAppState::job(const QString &name) const
{
    return m_projects.value(name)->job(0);
}

// Ends with an announced empty project, so nothing is pending.
void TestAppState::resetState()
{
    AppState *state = AppState::instance();
    // A row such as "no template load" stops while P1 still waits for its template. Taking P3
    // through project, job and template replaces that half-finished activation with a complete one
    // before everything is emptied.
    state->setActiveProject(project(QStringLiteral("P3")));
    state->setActiveJob(job(QStringLiteral("P3")));
    emit state->templateLoadCompleted(m_projects.value(QStringLiteral("P3"))->templateID());
    state->setActiveProject({});
    state->setActiveJob({});
    state->setActiveStructure({});
    state->setActiveInspection({});
}

// Each row lists steps and the projects expected to be announced, in order. An announcement needs
// the project, its own job and its own template load, with job and project in either order. In
// "late template, then the new project's own", tpl-1 arrives while P2 is active and is ignored; P2
// is announced once its job and tpl-2 are both in. Closing needs no template: the empty project is
// expected after "P -" and "J -".
void TestAppState::activation_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("announced");
    // P: set project, J: set its first job, T: template load of that project, "-": empty.
    QTest::newRow("project, template, job")
            << QStringList{"P P1", "T P1", "J P1"} << QStringList{"P1"};
    QTest::newRow("project, job, template")
            << QStringList{"P P1", "J P1", "T P1"} << QStringList{"P1"};
    QTest::newRow("no template load") << QStringList{"P P1", "J P1"} << QStringList();
    QTest::newRow("job before project") << QStringList{"J P1", "P P1", "T P1"} << QStringList{"P1"};
    QTest::newRow("closing") << QStringList{"P P1", "J P1", "T P1", "P -", "J -"}
                             << QStringList{"P1", "-"};
    QTest::newRow("two projects in a row")
            << QStringList{"P P1", "J P1", "T P1", "P P2", "J P2", "T P2"}
            << QStringList{"P1", "P2"};
    QTest::newRow("late template of the previous project")
            << QStringList{"P P1", "J P1", "P P2", "T P1"} << QStringList();
    QTest::newRow("late template, then the new project's own")
            << QStringList{"P P1", "J P1", "P P2", "T P1", "J P2", "T P2"} << QStringList{"P2"};
    QTest::newRow("job of the replaced project does not count")
            << QStringList{"P P1", "J P1", "P P2", "T P2"} << QStringList();
    QTest::newRow("template of another project")
            << QStringList{"P P1", "J P1", "T P3"} << QStringList();
}

void TestAppState::activation()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, announced);
    AppState *state = AppState::instance();
    QStringList seen;
    bool jobMissing = false;
    // Finds the name by comparing objects; an empty project matches no entry and comes out as "-",
    // the same sign the step lists use.
    const auto nameOf = [this](const CDomainObjectPointer &object) {
        for (auto it = m_projects.constBegin(); it != m_projects.constEnd(); ++it) {
            if (it.value() == object)
                return it.key();
        }
        return QStringLiteral("-");
    };
    // The lambda writes to local variables by reference, while its context object outlives this
    // function, so the connection is kept in order to be cut by hand. A wrong job is noted in a
    // flag because a failing QVERIFY inside the lambda would return only from the lambda.
    QMetaObject::Connection announcement = connect(
            state, &AppState::activeProjectChanged, this, [&](const CDomainObjectPointer &project) {
                seen.append(nameOf(project));
                // Listeners find the project's own job already set.
                if (project && state->getActiveJob() != m_projects.value(nameOf(project))->job(0))
                    jobMissing = true;
            });
    for (const QString &step : steps) {
        // "P P1" splits into the action "P" and the name "P1".
        const QString what = step.section(QLatin1Char(' '), 0, 0);
        const QString name = step.section(QLatin1Char(' '), 1, 1);
        const bool empty = name == QLatin1String("-");
        if (what == QLatin1String("P")) {
            state->setActiveProject(empty ? CDomainObjectPointer() : project(name));
        } else if (what == QLatin1String("J")) {
            state->setActiveJob(empty ? CDomainObjectPointer() : job(name));
        } else {
            // Emitting the signal stands in for the template loader. The name must be a real
            // project here, as "-" would give a null pointer to dereference; no row combines T
            // with "-".
            emit state->templateLoadCompleted(m_projects.value(name)->templateID());
        }
    }
    // Must come before the checks: a failing QCOMPARE returns at once and would leave the lambda
    // connected with references to dead locals. Nothing waits for events either, so announcements
    // have to happen within the setter or emit that triggers them.
    disconnect(announcement);
    QCOMPARE(seen, announced);
    QVERIFY(!jobMissing);
}

void TestAppState::sameObjectTwice()
{
    AppState *state = AppState::instance();
    QSignalSpy internal(state, &AppState::internalActiveProjectChanged);
    // The reset left the project empty, so setting empty again is no change. The setters return
    // true only when the active object really changes, and the signal count has to agree with
    // that.
    QVERIFY(!state->setActiveProject({}));
    QVERIFY(state->setActiveProject(project(QStringLiteral("P1"))));
    QVERIFY(!state->setActiveProject(project(QStringLiteral("P1"))));
    QCOMPARE(internal.size(), 1);
    QSignalSpy structure(state, &AppState::activeStructureChanged);
    // A job serves as the structure, since only the change detection and the object carried by the
    // signal matter here.
    QVERIFY(state->setActiveStructure(job(QStringLiteral("P1"))));
    QVERIFY(!state->setActiveStructure(job(QStringLiteral("P1"))));
    QCOMPARE(structure.size(), 1);
    QCOMPARE(structure.first().first().value<CDomainObjectPointer>(), job(QStringLiteral("P1")));
}

void TestAppState::releasedObjectReadsEmpty()
{
    TestSupport::FakeDataProvider provider;
    TestSupport::RecordingProcessor processor;
    AppState *state = AppState::instance();
    CDomainObjectPointer inspection = TestSupport::makeObject(
            provider, processor, ObjectTypePipeInspection, QStringLiteral("i"));
    QVERIFY(state->setActiveInspection(inspection));
    QCOMPARE(state->getActiveInspection(), inspection);
    // Both the provider's list and the local pointer are let go. The getter must then return null,
    // which shows that the state object does not keep the inspection alive itself.
    provider.objects.clear();
    inspection.reset();
    QVERIFY(state->getActiveInspection().isNull());
}

void TestAppState::projectQuestions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("photoSlots");
    QTest::addColumn<bool>("simple");
    QTest::addColumn<bool>("threeD");
    QTest::newRow("DWA standard") << "P1" << 1 << false << false;
    QTest::newRow("lower-case dwa, 3D") << "P2" << 2 << false << true;
    QTest::newRow("no standard, simple") << "P3" << 2 << true << false;
    QTest::newRow("nothing active") << "" << 2 << false << false;
}

void TestAppState::projectQuestions()
{
    QFETCH(QString, name);
    QFETCH(int, photoSlots);
    QFETCH(bool, simple);
    QFETCH(bool, threeD);
    AppState *state = AppState::instance();
    // The row with an empty name leaves the state as the reset made it, which checks the answers
    // given when no project is active. The job is set too because the standard is stored on the
    // job, not on the project.
    if (!name.isEmpty()) {
        state->setActiveProject(project(name));
        state->setActiveJob(job(name));
    }
    QCOMPARE(state->photoSlots(), photoSlots);
    QCOMPARE(state->isSimpleProjectActive(), simple);
    QCOMPARE(state->is3dProjectActive(), threeD);
}

void TestAppState::lastProjectPath()
{
    AppState *state = AppState::instance();
    QSignalSpy changed(state, &AppState::lastProjectPathChanged);
    QVERIFY(state->setLastProjectPath(QStringLiteral("/media/sdcard/Tavrin-Projects/A/")));
    QVERIFY(!state->setLastProjectPath(QStringLiteral("/media/sdcard/Tavrin-Projects/A/")));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(state->getLastProjectPath(), QStringLiteral("/media/sdcard/Tavrin-Projects/A/"));
    // Reads the value back through a separate QSettings object, so the check covers the stored
    // setting and not just the getter.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "Tavrin Merivane");
    QCOMPARE(settings.value("ApplicationState/LastProjectPath").toString(),
             QStringLiteral("/media/sdcard/Tavrin-Projects/A/"));
}

void TestAppState::manholeInspectionFollowsTheProject()
{
    FeatureFlags *flags = FeatureFlags::instance();
    QVERIFY(!flags->manholeInspection());
    QSignalSpy changed(flags, &FeatureFlags::manholeInspectionChanged);
    AppState *state = AppState::instance();
    const auto open = [&](const QString &name) {
        state->setActiveProject(project(name));
        state->setActiveJob(job(name));
        emit state->templateLoadCompleted(m_projects.value(name)->templateID());
    };
    // P2 has another catalogue, so going from no project to P2 leaves the flag off and sends no
    // signal. P1 switches it on (count 1), P3 keeps it on (still 1), and the reset to an empty
    // project switches it off (count 2).
    open(QStringLiteral("P2"));
    QVERIFY(!flags->manholeInspection());
    QCOMPARE(changed.size(), 0);
    open(QStringLiteral("P1"));
    QVERIFY(flags->manholeInspection());
    QCOMPARE(changed.size(), 1);
    // Between two projects of the customer variant the switch stays where it is.
    open(QStringLiteral("P3"));
    QCOMPARE(changed.size(), 1);
    resetState();
    QVERIFY(!flags->manholeInspection());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toBool(), false);
}

void TestAppState::globalParticipantModels()
{
    const QString meta = CApplicationDirectories::projectDirectory() + QStringLiteral("Meta.db3");
    QVERIFY(QDir().mkpath(CApplicationDirectories::projectDirectory()));
    QVERIFY(CDatabaseFileCreator::createMetaDatabase(meta));
    bool ok = false;
    runSqlite3(meta,
               QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_SortOrder) VALUES "
                              "('c1','CLI','Client B',2),('c2','CLI','Client A',1),"
                              "('k1','CON','Contractor',3),('x1','XYZ','Other',4);"),
               &ok);
    QVERIFY(ok);
    AppState *state = AppState::instance();
    MetaParticipantModel *clients = state->getGlobalClientsModel();
    MetaParticipantModel *contractors = state->getGlobalContractorsModel();
    MetaParticipantModel *managers = state->getGlobalManagersModel();
    // The models start empty and fill only on request. They are shared with the type change test,
    // which loads them; Qt Test runs slots in declaration order, so this test has to stay ahead of
    // that one.
    QCOMPARE(clients->rowCount(), 0);
    QCOMPARE(clients->metaStorageLocation(), MetaEnums::GLOBAL);
    clients->load();
    contractors->load();
    // QTRY keeps processing events for up to ten seconds, which the load needs in order to deliver
    // its rows. "Client A" comes first although it was inserted second, because its sort order is
    // 1 against 2 for c1. The XYZ row must show up in neither count.
    QTRY_COMPARE_WITH_TIMEOUT(clients->rowCount(), 2, 10000);
    QCOMPARE(clients->index(0).data().toString(), QStringLiteral("Client A"));
    QCOMPARE(clients->index(1).data(MetaParticipantModel::IdRole).toString(), QStringLiteral("c1"));
    QTRY_COMPARE_WITH_TIMEOUT(contractors->rowCount(), 1, 10000);
    QCOMPARE(managers->rowCount(), 0);
    // A client that became a manager shows up in the managers model.
    runSqlite3(meta, QStringLiteral("UPDATE PARTICIPANT SET P_Type = 'MAN' WHERE P_PK = 'c1';"),
               &ok);
    QVERIFY(ok);
    emit clients->participantTypeChangedToManager();
    QTRY_COMPARE_WITH_TIMEOUT(managers->rowCount(), 1, 10000);
    QCOMPARE(managers->index(0).data().toString(), QStringLiteral("Client B"));
}

// Covers all six moves between the three models. The type code must fit the target index (0 CLI, 1
// CON, 2 MAN), because it selects both the stored row and the signal to emit.
void TestAppState::typeChangeReloadsTheModelOfTheNewType_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("type");
    // Models by index: 0 clients, 1 contractors, 2 managers.
    QTest::newRow("client became manager") << 0 << 2 << "MAN";
    QTest::newRow("client became contractor") << 0 << 1 << "CON";
    QTest::newRow("manager became client") << 2 << 0 << "CLI";
    QTest::newRow("manager became contractor") << 2 << 1 << "CON";
    QTest::newRow("contractor became client") << 1 << 0 << "CLI";
    QTest::newRow("contractor became manager") << 1 << 2 << "MAN";
}

void TestAppState::typeChangeReloadsTheModelOfTheNewType()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(QString, type);
    const QString meta = CApplicationDirectories::projectDirectory() + QStringLiteral("Meta.db3");
    QVERIFY(QDir().mkpath(CApplicationDirectories::projectDirectory()));
    if (!QFileInfo::exists(meta))
        QVERIFY(CDatabaseFileCreator::createMetaDatabase(meta));
    AppState *state = AppState::instance();
    MetaParticipantModel *const models[] = {state->getGlobalClientsModel(),
                                            state->getGlobalContractorsModel(),
                                            state->getGlobalManagersModel()};
    MetaParticipantModel *to = models[target];
    bool ok = false;
    // The file keeps the participants of earlier tests and rows, so the starting count is read
    // from the database instead of being fixed. Run in order after the previous test, "client
    // became manager" starts with one manager, c1, and expects two at the end.
    const QString count = runSqlite3(
            meta, QStringLiteral("SELECT count(*) FROM PARTICIPANT WHERE P_Type = '%1';").arg(type),
            &ok);
    QVERIFY(ok);
    to->load();
    QTRY_COMPARE_WITH_TIMEOUT(to->rowCount(), count.trimmed().toInt(), 10000);
    const int before = to->rowCount();
    // The participant as its old model stored it, now of the new type.
    const QString key = QStringLiteral("changed-%1-%2").arg(source).arg(target);
    runSqlite3(meta,
               QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_SortOrder) "
                              "VALUES ('%1', '%2', '%1', 9);")
                       .arg(key, type),
               &ok);
    QVERIFY(ok);
    MetaParticipantModel *from = models[source];
    // The signal comes from the source model, yet the target has to grow by one. The test does not
    // call load() on the target again, so the new row can appear only if the signal leads to a
    // reload.
    if (type == QLatin1String("CLI"))
        emit from->participantTypeChangedToClient();
    else if (type == QLatin1String("CON"))
        emit from->participantTypeChangedToContractor();
    else
        emit from->participantTypeChangedToManager();
    QTRY_COMPARE_WITH_TIMEOUT(to->rowCount(), before + 1, 10000);
}

// Supplies main() with an application object, whose event handling the waiting checks depend on.
// The moc include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAppState)
#include "tst_appstate.moc"
