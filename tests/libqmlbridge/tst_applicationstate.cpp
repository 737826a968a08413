/*
 * Drives the application state data and the QML context object against small fixture projects and
 * checks what they announce, look up and store. Settings tests write the settings group, run
 * load(), save() or update(), and read the file back through Python's parser, so Qt does not
 * verify its own output. Project tests build a database from SQL rows, load it, make it active and
 * wait for the signals that follow. AppState, ProjectTypeGlobal, CProjectLocaleData and the
 * distance counter are shared by the whole process, so tests set their starting values themselves
 * and cleanup() empties the active objects. The first test needs a missing settings file and
 * depends on its place in the order.
 */
#include "libapplogic/cdistancecounter.h"
#include "libapplogic/coreapplication.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/appstate.h"
#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libsharedbase/types/projecttypeglobal.h"
#include "libtranslation/ctranslator.h"
#include "testsupport/logcapture.h"
#include "testsupport/queuedsignalcounter.h"

#include "testapplication.h"
#include <QProcess>
#include <QSettings>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::AppState;
using Tavrin::AppLogic::CoreApplication;
using Tavrin::Base::CErrorCode;
using Tavrin::QmlWrapper::CApplicationStateData;
using Tavrin::QmlWrapper::CDatabaseManager;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Tavrin::QmlWrapper::MerivaneQmlNamespace;
using Tavrin::Shared::CProjectLocaleData;

namespace {

// QSettings is asked for the path instead of composing it here. The organisation and application
// names must stay equal to those in writeSettings(), or the tests would write one file and read
// another.
QString settingsFile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrel"),
                     QStringLiteral("Tavrin Merivane"))
            .fileName();
}

// The group as Python's configparser reads each file: "key=value" pairs, or "<none>". One
// interpreter for all files: it is slow to start.
QStringList readWithConfigParser(const QStringList &files = {settingsFile()})
{
    QProcess python;
    python.start("python3",
                 QStringList{"-c", "import configparser, sys\n"
                                   "for f in sys.argv[1:]:\n"
                                   "    p = configparser.ConfigParser(interpolation=None)\n"
                                   "    p.optionxform = str\n"
                                   "    p.read(f)\n"
                                   "    print(';'.join(k + '=' + v for k, v in "
                                   "sorted(p['ApplicationState'].items())) "
                                   "if p.has_section('ApplicationState') else '<none>')\n"}
                         + files);
    // An interpreter that cannot start, takes over 30 seconds or exits with an error gives a text
    // that no expected value equals, so the comparison in the caller fails and shows it.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {QStringLiteral("<python failed>")};
    // trimmed() takes off the newline after the last print; without that, split() would add an
    // empty entry and the list would be one longer than the files given.
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split('\n');
}

// Replaces the whole group, so keys left by an earlier test do not survive. An empty hash
// therefore leaves no group at all. Other groups in the file are not touched.
void writeSettings(const QHash<QString, QString> &values)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrel"),
                       QStringLiteral("Tavrin Merivane"));
    settings.remove(QStringLiteral("ApplicationState"));
    settings.beginGroup(QStringLiteral("ApplicationState"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.endGroup();
    // Puts the values on disk now, for readers that open the file through another QSettings or
    // through Python.
    settings.sync();
}

} // namespace

// The application state data and the context object inside one core application, with a
// template registry in the test's own application folder.
class TestApplicationState : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of declaration, with initTestCase() first,
    // cleanupTestCase() last and cleanup() after each test function or data row. The _data slots
    // feed the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    // Must stay ahead of the tests that write settings: it requires that no settings file exists,
    // which holds only straight after initTestCase().
    void firstStartStoresVersionZero();
    void storedLastProjectPath_data();
    void storedLastProjectPath();
    void saveWritesVersionAndPath();
    void projectAnnouncedAfterTemplate_data();
    void projectAnnouncedAfterTemplate();
    void plumberCatalogFlag();
    void projectTypeFollowsTheOpenedProject();
    void sectionCounterFromLastObservation_data();
    void sectionCounterFromLastObservation();
    void observationCreated_data();
    void observationCreated();
    void photoSlotsFollowTheJob();
    void lookupsInTheActiveProject();
    void contextConstantProperties();
    void contextTranslationChanged();
    void finalizeSavesTheState();
    void contextDistanceForVideoTime();
    void contextForwardsCreatedObservations();

private:
    // Returns null if the fixture cannot be created or loaded. Rows that refer to the project use
    // the key "prj-" plus the name, such as 'prj-Counter' for "Counter". The metaRows go in
    // separately, as for the participant in lookupsInTheActiveProject().
    QSharedPointer<CProjectObject> loadProject(const QString &name, const QString &rows,
                                               const QString &metaRows = QString());
    void activate(CApplicationStateData &state, const QSharedPointer<CProjectObject> &project);

    // Both folders are deleted with the test object, which is after cleanupTestCase() has unloaded
    // the projects stored in them.
    QTemporaryDir m_userDir;
    QTemporaryDir m_projectDir;
    // Holds a reference to each project loaded, so that a project outlives the test function that
    // asked for it and can be unloaded at the end.
    QList<QSharedPointer<CProjectObject>> m_loaded;
};

void TestApplicationState::initTestCase()
{
    // A check that fails in initTestCase() stops the run before the test functions, so the later
    // tests can rely on the folders and templates.
    QVERIFY(m_userDir.isValid() && m_projectDir.isValid());
    CApplicationDirectories::setUserDir(m_userDir.path());
    CApplicationDirectories::setProjectDir(m_projectDir.path());
    // The third value is what makes the templates differ: projectAnnouncedAfterTemplate() expects
    // metres from "T-M", feet from "T-FT" and a load failure from "T-MISSING", which has a null
    // string here.
    QVERIFY(installTemplatesAndInit({{"T-M", "tpl_m", "m"},
                                     {"T-FT", "tpl_ft", "ft"},
                                     {"T-MISSING", "tpl_missing", QString()}}));
    // Done after the initialisation, so that a file written during it is gone too.
    QFile::remove(settingsFile());
}

void TestApplicationState::cleanupTestCase()
{
    // The loop takes a reference, so the helper gets the pointer in the list and not a temporary
    // copy. Projects go before the templates they name.
    for (QSharedPointer<CProjectObject> &project : m_loaded)
        TestSupport::unloadFixtureProject(project);
    removeInstalledTemplates();
}

void TestApplicationState::cleanup()
{
    // Works from the innermost object outwards: inspection, structure, job, project. Goes to
    // AppState directly, because the CApplicationStateData of a test is a local that no longer
    // exists here. It also runs when a check has failed and left the test function early, so one
    // failure does not hand its active project to the next test.
    AppState::instance()->setActiveInspection({});
    AppState::instance()->setActiveStructure({});
    AppState::instance()->setActiveJob({});
    AppState::instance()->setActiveProject({});
}

QSharedPointer<CProjectObject> TestApplicationState::loadProject(const QString &name,
                                                                 const QString &rows,
                                                                 const QString &metaRows)
{
    TestSupport::FixtureProject fixture;
    // The name becomes part of the fixture, so tests that load several projects give each a name
    // of its own.
    if (!TestSupport::createFixtureProject(m_projectDir.path(), name, rows, metaRows, fixture))
        return {};
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    // A project that failed to load is not listed, which spares cleanupTestCase() a null check;
    // the caller gets the null and has to test it.
    if (project)
        m_loaded.append(project);
    return project;
}

// Sets project and job as the project screens do.
void TestApplicationState::activate(CApplicationStateData &state,
                                    const QSharedPointer<CProjectObject> &project)
{
    // The project is set before its job. A null project or one without jobs gives a null job, and
    // the test for null comes first so that jobCount() is not called on nothing.
    state.setActiveProject(CQmlDomainObject(project));
    state.setActiveJob(
            CQmlDomainObject(project && project->jobCount() > 0 ? project->job(0) : nullptr));
}

void TestApplicationState::firstStartStoresVersionZero()
{
    // Guards the precondition: with a file left over, load() would take the path of a later start
    // and the test would prove nothing.
    QVERIFY(!QFileInfo::exists(settingsFile()));
    CApplicationStateData state;
    state.load();
    // load() alone has written the file; save() is not called. The exact match also shows that no
    // LastProjectPath key is stored at this point.
    QCOMPARE(readWithConfigParser(), QStringList{"Version=0"});
    QVERIFY(state.lastProjectPath().isEmpty());
}

void TestApplicationState::storedLastProjectPath_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("kept");
    // A stored path is kept when two conditions hold: the version is "1" and the folder still
    // exists. The other two rows break one condition each. With version "0" the path is dropped
    // even though its folder is there.
    QTest::newRow("saved state, folder there") << "1" << true << true;
    QTest::newRow("saved state, folder deleted") << "1" << false << false;
    QTest::newRow("never saved") << "0" << true << false;
}

void TestApplicationState::storedLastProjectPath()
{
    QFETCH(QString, version);
    QFETCH(bool, folderExists);
    QFETCH(bool, kept);
    CApplicationStateData state;
    // Comes before writeSettings(), so that the values written below are the ones load() finds.
    state.reset();
    QTemporaryDir folder;
    const QString path = folder.path();
    // The path was copied above, so it can still be stored after the folder is gone.
    if (!folderExists)
        QVERIFY(folder.remove());
    writeSettings({{"Version", version}, {"LastProjectPath", path}});
    QSignalSpy changed(&state, &CApplicationStateData::lastProjectPathChanged);
    state.load();
    QCOMPARE(state.lastProjectPath(), kept ? path : QString());
    // The spy starts after reset() and sees load() alone. A rejected path leaves the property
    // empty as it was, so no signal is expected then.
    QCOMPARE(changed.count(), kept ? 1 : 0);
}

void TestApplicationState::saveWritesVersionAndPath()
{
    CApplicationStateData state;
    QTemporaryDir folder;
    // Starts from an empty group, so that the "Version=1" found later can come from save() alone.
    writeSettings({});
    state.setLastProjectPath(folder.path());
    state.save();
    // A copy of the first result lets one Python start read both states below. It lies beside the
    // temporary folder, not in it, because that folder is removed before the copy is read.
    const QString saved = folder.path() + "-settings.conf";
    QVERIFY(QFile::copy(settingsFile(), saved));

    // update() drops a path whose folder went away, and that is written at once.
    state.update();
    // With the folder still there update() must leave the path alone; otherwise the empty path
    // below would prove nothing about the removal.
    QCOMPARE(state.lastProjectPath(), folder.path());
    QVERIFY(folder.remove());
    state.update();
    QVERIFY(state.lastProjectPath().isEmpty());
    // The second entry comes from update(), since save() is not called again. The key stays in the
    // file with an empty value and the version stays at 1.
    QCOMPARE(readWithConfigParser({saved, settingsFile()}),
             QStringList({QStringLiteral("LastProjectPath=%1;Version=1").arg(folder.path()),
                          "LastProjectPath=;Version=1"}));
    QFile::remove(saved);
}

void TestApplicationState::projectAnnouncedAfterTemplate_data()
{
    // "unit" is the unit expected after the announcement. "logged" is a text that must turn up in
    // the log; when it is empty, the log and the count of unit signals are not checked.
    QTest::addColumn<QString>("templateId");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("logged");
    QTest::newRow("template in metres") << "T-M" << int(Tavrin::Base::Meter) << "";
    QTest::newRow("template in feet") << "T-FT" << int(Tavrin::Base::Feet) << "";
    QTest::newRow("template that fails to load")
            << "T-MISSING" << int(Tavrin::Base::Unknown) << "Failed to load template.";
    QTest::newRow("project without template")
            << "" << int(Tavrin::Base::Unknown) << "The active project names no template.";
}

void TestApplicationState::projectAnnouncedAfterTemplate()
{
    QFETCH(QString, templateId);
    QFETCH(int, unit);
    QFETCH(QString, logged);
    // Counts across the data rows, giving the projects the names Announce1 to Announce4, so no row
    // reuses the fixture of another.
    static int count = 0;
    const QString name = QStringLiteral("Announce%1").arg(++count);
    // A row without a template must store a bare NULL. Quoting is therefore done in arg(), so that
    // 'T-M' gets its quotes and NULL does not.
    const auto project = loadProject(
            name,
            QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = %1;"
                           "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                           "('j1','Job 1','TVI',1);")
                    .arg(templateId.isEmpty() ? "NULL" : "'" + templateId + "'"));
    QVERIFY(project);
    CApplicationStateData state;
    // A unit different from the expected one, so that a change shows.
    state.setUnitType(unit == Tavrin::Base::Meter ? Tavrin::Base::Inch : Tavrin::Base::Meter);
    QSignalSpy announced(AppState::instance(), &AppState::activeProjectChanged);
    QSignalSpy announcedHere(&state, &CApplicationStateData::activeProjectChanged);
    QSignalSpy loadEnded(AppState::instance(), &AppState::templateLoadCompleted);
    // Created after setUnitType() above, so that the test's own change of unit is not counted.
    QSignalSpy unitChanged(&state, &CApplicationStateData::projectDistanceUnitChanged);
    // Must exist before activate(), or a message logged during the activation would be missed.
    LogCapture capture;
    activate(state, project);
    // A named template is loaded in the background, so nothing may be announced when activate()
    // returns. Without a template there is no load to wait for, and the count at this point is
    // left open.
    if (!templateId.isEmpty())
        QCOMPARE(announced.count(), 0);
    // Runs the event loop until the signal arrives, for at most 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 1, 10000);
    QCOMPARE(announcedHere.count(), 1);
    QCOMPARE(announcedHere.first().at(0).value<CQmlDomainObject>().object(),
             CDomainObjectPointer(project));
    // The end of the load is reported once in each of the four rows, also for the template that
    // fails and for the empty id, and it carries the id the project names.
    QCOMPARE(loadEnded.count(), 1);
    QCOMPARE(loadEnded.first().at(0).toString(), templateId);
    // The unit is held in two places, the state and the shared locale data, and both must agree
    // once the project is announced.
    QCOMPARE(int(state.projectUnit()), unit);
    QCOMPARE(int(CProjectLocaleData::instance()->distanceUnitType()), unit);
    // A failed or missing template resets the unit through the state, which tells the screens.
    if (!logged.isEmpty()) {
        // For these rows the starting unit was metres and the expected one is Unknown, so exactly
        // one change is due.
        QCOMPARE(unitChanged.count(), 1);
        QVERIFY(!capture.lines().filter(logged).isEmpty());
    }
    QCOMPARE(state.currentProjectPath(), project->projectPath());
    QCOMPARE(state.projectName(), name);
    QVERIFY(CoreApplication::instance());
}

void TestApplicationState::plumberCatalogFlag()
{
    // The flag is shared by the process, so it is set to a known value before the spy starts to
    // count.
    Tavrin::ProjectTypeGlobal::instance()->setIsPlumberCatalog(false);
    QSignalSpy flag(Tavrin::ProjectTypeGlobal::instance(),
                    &Tavrin::ProjectTypeGlobal::isPlumberCatalogChanged);
    // The section catalog sits on the job, not on the project, so the flag depends on activate()
    // setting the first job too.
    const QString rows = QStringLiteral(
            "UPDATE PROJECT SET PRJ_DefTemplate_REF = 'T-M';"
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_DefSectionCat_REF, JOB_SortOrder) "
            "VALUES ('j1','Job 1','TVI','%1',1);");
    CApplicationStateData state;
    QSignalSpy announced(AppState::instance(), &AppState::activeProjectChanged);
    activate(state, loadProject("Plumber1", rows.arg("3cf37363-ee60-4cb4-98e3-0438879fd7b5")));
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 1, 10000);
    QVERIFY(Tavrin::ProjectTypeGlobal::instance()->isPlumberCatalog());
    QCOMPARE(flag.count(), 1);
    // A second id that also counts as a plumber catalog: the flag stays on, and the signal count
    // stays at 1 because the value did not change.
    activate(state, loadProject("Plumber2", rows.arg("c401b0a9-b664-45d6-8612-69d536a157ce")));
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 2, 10000);
    QCOMPARE(flag.count(), 1);
    // Case counts: an upper-case id is no plumber catalog.
    activate(state, loadProject("Plumber3", rows.arg("3CF37363-EE60-4CB4-98E3-0438879FD7B5")));
    // The spy is not cleared between projects, so the third one is awaited as a total of 3. The
    // flag count goes to 2 with the change back to false.
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 3, 10000);
    QVERIFY(!Tavrin::ProjectTypeGlobal::instance()->isPlumberCatalog());
    QCOMPARE(flag.count(), 2);
}

// A project opened from the list, not through its property screens, sets the type the forms'
// 3D mandatory columns read; the next project opened replaces it.
void TestApplicationState::projectTypeFollowsTheOpenedProject()
{
    // Clears what an earlier test left, so that "PRO3D" below must come from opening the project.
    Tavrin::ProjectTypeGlobal::instance()->setProjectType(QString());
    const QString rows =
            QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = 'T-M', PRJ_Type = '%1';"
                           "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) "
                           "VALUES ('j1','Job 1','TVI',1);");
    CApplicationStateData state;
    QSignalSpy announced(AppState::instance(), &AppState::activeProjectChanged);
    activate(state, loadProject("Type3d", rows.arg("PRO3D")));
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 1, 10000);
    // Read after the announcement, as the type is expected to be in place by then.
    QCOMPARE(Tavrin::ProjectTypeGlobal::instance()->projectType(), QStringLiteral("PRO3D"));
    QVERIFY(Tavrin::ProjectTypeGlobal::instance()->is3d());
    activate(state, loadProject("TypePlain", rows.arg("PRO")));
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 2, 10000);
    QCOMPARE(Tavrin::ProjectTypeGlobal::instance()->projectType(), QStringLiteral("PRO"));
    // Opening a second project must replace the type: with a value that is merely set once, is3d()
    // would stay true here.
    QVERIFY(!Tavrin::ProjectTypeGlobal::instance()->is3d());
}

void TestApplicationState::sectionCounterFromLastObservation_data()
{
    // "metres" is the expected counter value, which stays in metres whatever the project unit is.
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<double>("metres");
    QTest::newRow("last observation, metres")
            << int(Tavrin::Base::Meter) << int(ObjectTypePipeInspection) << "i1" << 12.5;
    // The stored distance 12.5 is taken as feet: 12.5 * 0.3048 = 3.81 metres.
    QTest::newRow("last observation, feet kept in metres")
            << int(Tavrin::Base::Feet) << int(ObjectTypePipeInspection) << "i1" << 3.81;
    QTest::newRow("no observations")
            << int(Tavrin::Base::Meter) << int(ObjectTypePipeInspection) << "i2" << 0.0;
    // Node observations carry a depth instead of a distance. The last one, 'no2', has 2.25.
    QTest::newRow("node inspection's depth")
            << int(Tavrin::Base::Meter) << int(ObjectTypeNodeInspection) << "ni1" << 2.25;
    // A section is a valid object but has no observations of its own, so the counter must go to 0
    // and not keep its old value.
    QTest::newRow("not an inspection")
            << int(Tavrin::Base::Meter) << int(ObjectTypeSection) << "s1" << 0.0;
}

void TestApplicationState::sectionCounterFromLastObservation()
{
    QFETCH(int, unit);
    QFETCH(int, type);
    QFETCH(QString, inspection);
    QFETCH(double, metres);
    // Loaded by the first row and shared by the others; the fixture is not created again under the
    // same name.
    static QSharedPointer<CProjectObject> project;
    if (!project) {
        // 'o2' has the largest distance, 20, but 'o3' has the higher sort order, 4 against 3. The
        // expected 12.5 thus shows that the last observation counts and not the farthest one.
        project = loadProject(
                "Counter",
                "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                "VALUES ('n1','prj-Counter','NOD','N1',1);"
                "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                "VALUES ('s1','prj-Counter','SEC','S1',1);"
                "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_Control, "
                "INS_SortOrder) VALUES ('i1','s1','SEC','I1',0,1),('i2','s1','SEC','I2',0,2);"
                "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, "
                "OBS_Control, OBS_SortOrder) VALUES ('o1','i1','BCD',0,0,1),"
                "('o2','i1','BAB',20,0,3),('o3','i1','BCE',12.5,0,4);"
                "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Key, INS_Control, "
                "INS_SortOrder) VALUES ('ni1','n1','NOD','NI1',0,1);"
                "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Depth, "
                "OBS_Control, OBS_SortOrder) VALUES ('no1','ni1','DAA',1,0,1),"
                "('no2','ni1','DAB',2.25,0,2);");
        QVERIFY(project);
    }
    CApplicationStateData state;
    // Set before the inspection becomes active, because the conversion to metres takes place at
    // that moment.
    state.setUnitType(Tavrin::Base::DistanceUnit(unit));
    auto *counter = CoreApplication::instance()->sectionDistanceCounter();
    // 99 is a value no row expects, so a counter that was not written cannot pass.
    counter->setDistanceValue(99.0);
    const CQmlDomainObject object(project->lookupObject(ObjectType(type), inspection));
    QVERIFY(object.isValid());
    state.setActiveInspection(object);
    QCOMPARE(state.activeInspection().object(), object.object());
    // The feet row goes through a multiplication, so a tiny rounding difference is allowed.
    QVERIFY(qAbs(counter->distanceValue() - metres) < 1e-9);
    // The same inspection again changes nothing.
    counter->setDistanceValue(99.0);
    state.setActiveInspection(object);
    QCOMPARE(counter->distanceValue(), 99.0);
    // No inspection resets the counter.
    state.setActiveInspection(CQmlDomainObject());
    QCOMPARE(counter->distanceValue(), 0.0);
}

void TestApplicationState::observationCreated_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<uint>("code");
    // "raised" tells whether AppState must pass the observation on. That takes both an observation
    // and a code that lets it through: 'o1' is raised with 0x50100 and held back with 0x5012D.
    QTest::addColumn<bool>("raised");
    QTest::newRow("pipe observation") << int(ObjectTypePipeObservation) << "o1" << 0x50100u << true;
    QTest::newRow("node observation")
            << int(ObjectTypeNodeObservation) << "no1" << 0x50100u << true;
    QTest::newRow("a failed creation")
            << int(ObjectTypePipeObservation) << "o1" << 0x5012Du << false;
    QTest::newRow("an inspection") << int(ObjectTypePipeInspection) << "i1" << 0u << false;
    QTest::newRow("a photo") << int(ObjectTypePipeObservationPhoto) << "p1" << 0u << false;
    // Type 0 makes the test skip the lookup and pass a null object.
    QTest::newRow("no object") << 0 << "" << 0u << false;
}

void TestApplicationState::observationCreated()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(uint, code);
    QFETCH(bool, raised);
    // Shared by the rows, as the slot under test does not change the project.
    static QSharedPointer<CProjectObject> project;
    if (!project) {
        project = loadProject(
                "Created",
                "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                "VALUES ('n1','prj-Created','NOD','N1',1);"
                "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                "VALUES ('s1','prj-Created','SEC','S1',1);"
                "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_Control, "
                "INS_SortOrder) VALUES ('i1','s1','SEC','I1',0,1);"
                "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, "
                "OBS_Control, OBS_SortOrder) VALUES ('o1','i1','BCD',0,0,1);"
                "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                "OMM_SortOrder) VALUES ('p1','o1','PI1','S1_001.jpg',1);"
                "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Key, INS_Control, "
                "INS_SortOrder) VALUES ('ni1','n1','NOD','NI1',0,1);"
                "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Depth, "
                "OBS_Control, OBS_SortOrder) VALUES ('no1','ni1','DAA',1,0,1);");
        QVERIFY(project);
    }
    const CQmlDomainObject object(type ? project->lookupObject(ObjectType(type), id) : nullptr);
    // Proves that the lookup found its object. Otherwise a mistake in the SQL would give a null
    // object, and the rows that expect no signal would pass for the wrong reason.
    QCOMPARE(object.isValid(), type != 0);
    CApplicationStateData state;
    QSignalSpy created(AppState::instance(), &AppState::observationCreated);
    // The slot is called directly, so the result depends on the object and the code, with no
    // database write and no active project involved.
    state.onObservationCreated(7, object, CErrorCode(code));
    QCOMPARE(created.count(), raised ? 1 : 0);
    if (raised)
        QCOMPARE(created.first().at(0).value<CDomainObjectPointer>(), object.object());
}

void TestApplicationState::photoSlotsFollowTheJob()
{
    const auto project = loadProject(
            "Slots",
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_DefStandard, JOB_SortOrder) "
            "VALUES ('j1','Job 1','TVI','DWA-M 149-2',1),('j2','Job 2','TVI','EN 13508',2);");
    // The test takes job(0) and job(1), so both must exist before it goes on.
    QVERIFY(project && project->jobCount() == 2);
    CApplicationStateData state;
    QSignalSpy slotsChanged(&state, &CApplicationStateData::photoSlotsChanged);
    // The value without a job is 2. The job with "DWA-M 149-2" brings it to 1 and the one with "EN
    // 13508" back to 2, so each switch is a real change and adds one signal.
    QCOMPARE(state.photoSlots(), 2);
    state.setActiveJob(CQmlDomainObject(project->job(0)));
    QCOMPARE(state.photoSlots(), 1);
    QCOMPARE(slotsChanged.count(), 1);
    state.setActiveJob(CQmlDomainObject(project->job(1)));
    QCOMPARE(state.photoSlots(), 2);
    QCOMPARE(slotsChanged.count(), 2);
    // QML learns of it through the property's change signal.
    const QMetaProperty property =
            state.metaObject()->property(state.metaObject()->indexOfProperty("photoSlots"));
    // The C++ signal alone is not enough for QML: a binding follows a property through the NOTIFY
    // signal named in its declaration, and that is what the meta object shows.
    QVERIFY(property.hasNotifySignal());
    QCOMPARE(property.notifySignal().name(), QByteArray("photoSlotsChanged"));
}

void TestApplicationState::lookupsInTheActiveProject()
{
    CApplicationStateData state;
    // Without an active project both lookups must return an invalid object instead of failing.
    QVERIFY(!state.participantById("pa").isValid());
    QVERIFY(!state.lookupObject("s1").isValid());
    const auto project = loadProject(
            "Lookups",
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
            "VALUES ('s1','prj-Lookups','SEC','S1',1);",
            "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES ('pa','CLI','Client');");
    QVERIFY(project);
    // The lookups below follow at once, without waiting for activeProjectChanged.
    state.setActiveProject(CQmlDomainObject(project));
    QCOMPARE(state.participantById("pa").queryName(), QStringLiteral("Client"));
    // 's1' exists, but as a section. The participant lookup must not return an object of another
    // kind.
    QVERIFY(!state.participantById("s1").isValid());
    // A lookup by id alone finds the objects the project has loaded.
    QCOMPARE(project->sectionCount(), 1);
    QCOMPARE(state.lookupObject("s1").objectType(), int(ObjectTypeSection));
    QVERIFY(!state.lookupObject("nothing").isValid());
    QCOMPARE(state.projectsDirectory(), CoreApplication::instance()->projectsRootPath());
    QCOMPARE(state.globalLogosDirectory(), CApplicationDirectories::globalLogosDirectory());
}

void TestApplicationState::contextConstantProperties()
{
    MerivaneQmlNamespace context;
    const QMetaObject *meta = context.metaObject();
    // propertyOffset() leaves out what QObject itself declares. The lower bound keeps the loop
    // from passing on a class whose properties have vanished.
    QVERIFY(meta->propertyCount() - meta->propertyOffset() >= 25);
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Each property must hold a QObject that exists already on the first read.
        QObject *first = property.read(&context).value<QObject *>();
        QVERIFY2(first, property.name());
        // A second read must return the same object: a getter that creates a new one per call
        // would leave QML bindings with different instances.
        QCOMPARE(property.read(&context).value<QObject *>(), first);
        // A property that is neither constant nor has a notify signal makes the QML engine warn
        // that bindings on it cannot update.
        QVERIFY2(property.isConstant()
                         || QByteArray(property.notifySignal().name()) == "translationChanged",
                 property.name());
    }
    QCOMPARE(context.appStateData(),
             context.property("appStateData").value<CApplicationStateData *>());
    QCOMPARE(context.videoPlayer(), &CoreApplication::instance()->videoPlayer());
    QCOMPARE(context.sectionDistanceCounter(),
             CoreApplication::instance()->sectionDistanceCounter());
    // The photo flow handler must work on the same thumbnail manager that QML sees, not on one of
    // its own.
    QCOMPARE(context.observationPhotoFlowHandler()->photoThumbnailManager(),
             context.photoThumbnailManager());
    // As a child of the context, the screen shooter is deleted with it.
    QCOMPARE(context.screenShooter()->parent(), &context);
}

void TestApplicationState::contextTranslationChanged()
{
    MerivaneQmlNamespace context;
    Tavrin::Translation::CTranslator *translator = Tavrin::Translation::CTranslator::instance();
    QSignalSpy changed(&context, &MerivaneQmlNamespace::translationChanged);
    // Set up before the locale is changed, so that the signal cannot slip past.
    QueuedSignalCounter switched(translator,
                                 &Tavrin::Translation::CTranslator::currentLocaleChanged);
    translator->setCurrentLocale(QLocale(QLocale::French, QLocale::France));
    QVERIFY(switched.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 5000);
    QueuedSignalCounter back(translator, &Tavrin::Translation::CTranslator::currentLocaleChanged);
    // Puts English back, as the translator is shared with the tests that follow, and at the same
    // time gives the second change to count.
    translator->setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(back.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 5000);
    // QTRY_COMPARE stops as soon as the count is 2. The short wait gives a surplus signal time to
    // arrive before the count is checked again.
    QTest::qWait(50);
    QCOMPARE(changed.count(), 2);
}

// The shell's shut-down: the context object goes with the library and saves the state first.
void TestApplicationState::finalizeSavesTheState()
{
    QTemporaryDir folder;
    // Clears the stored path before initialize(), so that the path saved later is the one set
    // below.
    writeSettings({});
    Tavrin::QmlWrapper::QmlWrapperLibrary::initialize();
    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setLastProjectPath(
            folder.path());
    // Overwrites the file behind the running context. The path and "Version=1" expected below can
    // then come only from the save in finalize(), not from something written earlier.
    writeSettings({{"Version", "0"}});
    Tavrin::QmlWrapper::QmlWrapperLibrary::finalize();
    QCOMPARE(Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace(), nullptr);
    QCOMPARE(readWithConfigParser(),
             QStringList{QStringLiteral("LastProjectPath=%1;Version=1").arg(folder.path())});
    // The next context object finds it again.
    MerivaneQmlNamespace context;
    // Nothing calls load() here, so creating the context has to be enough. The path is accepted
    // because the version is now 1 and the temporary folder still exists.
    QCOMPARE(context.appStateData()->lastProjectPath(), folder.path());
}

void TestApplicationState::contextDistanceForVideoTime()
{
    MerivaneQmlNamespace context;
    QTemporaryDir dir;
    const QString video = dir.filePath("clip.mp4");
    // The content does not matter: the distances come from "clip.txt", the file with the same base
    // name beside the video.
    QVERIFY(writeTestFile(video, "video"));
    QVERIFY(writeTestFile(dir.filePath("clip.txt"),
                          "[IndexInfo]\nDistanceUnit=\"m\"\n[Indexing]\nVal00001=0;0.0;0\n"
                          "Val00002=10;5.0;0\nVal00003=20;8.0;0\n"));
    // Equal to the unit named in the file, so the distances come back unconverted.
    CProjectLocaleData::instance()->setUnitType(Tavrin::Base::Meter);
    // No path, a negative time and a video without an index file give an invalid QVariant, which
    // QML can tell apart from a distance of 0.
    QVERIFY(!context.distanceValueForVideoTime(QString(), 1000).isValid());
    QVERIFY(!context.distanceValueForVideoTime(video, -1).isValid());
    QVERIFY(!context.distanceValueForVideoTime(dir.filePath("other.mp4"), 1000).isValid());
    // The nearest recorded sample, the earlier one of two as near.
    QCOMPARE(context.distanceValueForVideoTime(video, 15000).toDouble(), 5.0);
    QCOMPARE(context.distanceValueForVideoTime(video, 16000).toDouble(), 8.0);
}

void TestApplicationState::contextForwardsCreatedObservations()
{
    const auto project = loadProject(
            "Forward",
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
            "VALUES ('s1','prj-Forward','SEC','S1',1);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_Control, "
            "INS_SortOrder) VALUES ('i1','s1','SEC','I1',0,1);");
    QVERIFY(project);
    MerivaneQmlNamespace context;
    // Both spies are in place before createObject(), so neither signal can be missed.
    QSignalSpy created(AppState::instance(), &AppState::observationCreated);
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypePipeObservation, QStringLiteral("OBS_OpCode"),
                      QStringLiteral("BCD"));
    QSignalSpy finished(context.databaseManager(), &CDatabaseManager::objectCreationFinished);
    const uint id = context.databaseManager()->createObject(
            CDatabaseManager::ObjectTypePipeObservation,
            CQmlDomainObject(project->lookupObject(ObjectTypePipeInspection, "i1")), values);
    // An id of 0 would mean that the request was not taken, and the wait below would run to its
    // limit for nothing.
    QVERIFY(id != 0);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QVERIFY(finished.first().at(2).value<CErrorCode>().isNoError());
    // Checked without a further wait: the announcement through AppState must be there once the end
    // of the creation has been seen, and it must carry the very object the manager reports.
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().at(0).value<CDomainObjectPointer>(),
             finished.first().at(1).value<CQmlDomainObject>().object());
}

// Written out instead of using QTEST_MAIN because the tests need TestApplication. The application
// is created first and so destroyed last, after the test object with its projects and folders.
int main(int argc, char *argv[])
{
    TestApplication application(argc, argv);
    TestApplicationState test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationstate.moc"
