// The operator's inspection day in the real program under an X server of the test's own, with
// the desktop's live test picture as the camera: from the menu into the project overview, a new
// section with two new nodes and its inspection in two OK presses, into the inspection, then
// start, pause, resume and stop of the recording on the dashboard's button. The MP4 is checked
// with gst-discoverer-1.0, the rows with the sqlite3 tool. Every step is saved as a picture (in
// the folder of CORVANE_SCREENSHOT_DIR, else the test's working folder).

#include "../libqmlbridge/observationfixture.h"
#include "bootsplash.h"
#include "catalogprojectfixture.h"
#include "corvaneapplication.h"
#include "programenvironment.h"

#include "libapplogic/crecordingjournal.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libmisc/capplicationdirectories.h"
#include "libmultimedia/cvideorecorder.h"
#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/appstate.h"
#include "libsettings/featureflags.h"

#include "../libdbmodels/objectlistfixture.h"
#include "../libprojectdb/sqlite3tool.h"
#include "testsupport/logcapture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString menuKey = QStringLiteral("Velk::DashboardMenuScreen");
const QString overviewKey = QStringLiteral("ProjectOverview::ProjectOverviewScreen");
const QString creationKey = QStringLiteral("ProjectOverview::CreateObjectScreen");

bool writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The node's part views (one per part type, with the type list) and its entry view.
QString partViews()
{
    QString text;
    const QStringList views = {"detail_n_part", "detail_n_part_cover", "detail_n_part_shaft"};
    for (int i = 0; i < views.size(); ++i) {
        const QString key = QStringLiteral("P%1").arg(i);
        text += QStringLiteral("<PROGVIEW><PV_PK>%1</PV_PK><PV_Key>%2</PV_Key></PROGVIEW>")
                        .arg(key, views.at(i))
                + QStringLiteral("<SYSCOL><COL_ProgView_FK>%1</COL_ProgView_FK><COL_Bound_Column>"
                                 "NOP_Type</COL_Bound_Column><TDIR_Key>NODPART</TDIR_Key>"
                                 "<COL_Caption>Type</COL_Caption><COL_DataType>TXT</COL_DataType>"
                                 "<COL_Visible>true</COL_Visible><COL_DataSource>PartTypes"
                                 "</COL_DataSource><COL_DataSourceType>0</COL_DataSourceType>"
                                 "<COL_SortOrder>1</COL_SortOrder></SYSCOL>")
                          .arg(key)
                + CatalogProjectFixture::templateColumn(key, "NOP_SortOrder", "NODPART", 2, false);
    }
    text += QStringLiteral("<PROGVIEW><PV_PK>E</PV_PK><PV_Key>detail_n_entry</PV_Key></PROGVIEW>")
            + CatalogProjectFixture::templateColumn("E", "NOE_Type", "NODENTRY", 1, false)
            + CatalogProjectFixture::templateColumn("E", "NOE_SortOrder", "NODENTRY", 2, false);
    for (const QString &type : {QStringLiteral("COVER"), QStringLiteral("SHAFT")})
        text += QStringLiteral("<SYSLIST><LIST_Name>PartTypes</LIST_Name><LIST_Item>%1</LIST_Item>"
                               "<LIST_Caption>%1</LIST_Caption></SYSLIST>")
                        .arg(type);
    return text;
}

// A section template with the pipe's key and node references and the inspection's key, and a
// node template with the node's and its inspection's keys, in the program's template folders;
// written before the application object reads its registry.
bool installTemplates(const QString &applicationFolder)
{
    const QString section =
            QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>T-S</TPL_PK><TPL_Unit>m</TPL_Unit>"
                           "</SYSTPL><PROGVIEW><PV_PK>S</PV_PK><PV_Key>detail_s</PV_Key></PROGVIEW>"
                           "<PROGVIEW><PV_PK>I</PV_PK><PV_Key>detail_s_inspection</PV_Key>"
                           "</PROGVIEW>")
            + CatalogProjectFixture::templateColumn("S", "OBJ_Key", "SECTION", 1, true)
            + CatalogProjectFixture::templateColumn("S", "OBJ_FromNode_REF", "SECTION", 2, false)
            + CatalogProjectFixture::templateColumn("S", "OBJ_ToNode_REF", "SECTION", 3, false)
            + CatalogProjectFixture::templateColumn("I", "INS_Key", "SECINSP", 1, false)
            // The inspection's date, chosen on the calendar.
            + QStringLiteral("<SYSCOL><COL_ProgView_FK>I</COL_ProgView_FK><COL_Bound_Column>"
                             "INS_StartDate</COL_Bound_Column><TDIR_Key>SECINSP</TDIR_Key>"
                             "<COL_Caption>INS_StartDate</COL_Caption><COL_DataType>DAT"
                             "</COL_DataType><COL_ControlType>5</COL_ControlType><COL_Visible>"
                             "true</COL_Visible><COL_Mandatory>false</COL_Mandatory>"
                             "<COL_DisplayFmt>dd.MM.yyyy</COL_DisplayFmt><COL_SortOrder>2"
                             "</COL_SortOrder></SYSCOL>")
            + QStringLiteral("</TavrinTemplate>");
    const QString node =
            QStringLiteral(
                    "<TavrinTemplate><SYSTPL><TPL_PK>T-N</TPL_PK><TPL_Unit>m</TPL_Unit>"
                    "</SYSTPL><PROGVIEW><PV_PK>N</PV_PK><PV_Key>detail_n</PV_Key></PROGVIEW>")
            + CatalogProjectFixture::templateColumn("N", "OBJ_Key", "NODE", 1, false)
            + QStringLiteral("<PROGVIEW><PV_PK>NI</PV_PK><PV_Key>detail_n_inspection</PV_Key>"
                             "</PROGVIEW>")
            + CatalogProjectFixture::templateColumn("NI", "INS_Key", "NODINSP", 1, false)
            + partViews() + QStringLiteral("</TavrinTemplate>");
    const QString registry = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<NewDataSet>\n"
            "  <SYSTPL><TPL_PK>T-S</TPL_PK><TPL_Key>walk_s</TPL_Key><TPL_Type>SEC</TPL_Type>"
            "</SYSTPL>\n  <SYSTPL><TPL_PK>T-N</TPL_PK><TPL_Key>walk_n</TPL_Key><TPL_Type>NOD"
            "</TPL_Type></SYSTPL>\n</NewDataSet>\n");
    const QString templates = applicationFolder + QStringLiteral("templates/");
    return writeFile(templates + QStringLiteral("walk_s.xml"), section)
           && writeFile(templates + QStringLiteral("walk_n.xml"), node)
           && writeFile(applicationFolder + QStringLiteral("config/CatalogTemplateRegistry.xml"),
                        registry);
}

// The duration gst-discoverer-1.0 reports, in seconds, and whether it names H.264; -1 when the
// file does not play.
double discoveredDuration(const QString &path, QString *report)
{
    QProcess discoverer;
    discoverer.start(QStringLiteral("gst-discoverer-1.0"), {path});
    discoverer.waitForFinished(60000);
    *report = QString::fromUtf8(discoverer.readAllStandardOutput());
    const QRegularExpression duration(QStringLiteral("Duration: (\\d+):(\\d+):(\\d+\\.\\d+)"));
    const QRegularExpressionMatch match = duration.match(*report);
    if (!match.hasMatch())
        return -1;
    return match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60
           + match.captured(3).toDouble();
}

// The duration ffprobe reads from the file, in seconds; -1 when it reads none.
double probedDuration(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("format=duration"), QStringLiteral("-of"),
                 QStringLiteral("csv=p=0"), path});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

// The project folder and the inspection a recording child records, one per line.
const char recordChildVariable[] = "CORVANE_RECORD_CHILD";

} // namespace

// The program the walk kills: it opens the walk's project and inspection, continues the
// inspection's video by a tap on the dashboard's button and prints the recorder's time until it
// is killed.
class RecordingChild : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit RecordingChild(CorvaneApplication &application) : ProgramWalker(application, 300) { }

private slots:
    void recordUntilKilled();
    void endOverTheLowStorageWarning();

private:
    void continueTheInspectionVideo();
    static Tavrin::Multimedia::CVideoRecorder *recorder()
    {
        return Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->videoRecorder();
    }

    ObservationProject m_catalog;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
};

void RecordingChild::continueTheInspectionVideo()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(answerStartQuestions());
    QVERIFY(m_catalog.installCatalog());
    const QStringList lines = QString::fromLocal8Bit(qgetenv(recordChildVariable)).split('\n');
    QCOMPARE(lines.size(), 2);
    m_project = TestSupport::loadFixtureProject(lines.at(0));
    const auto &project = m_project;
    QVERIFY(project);
    auto *state = Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
    state->setActiveProject(Tavrin::QmlWrapper::CQmlDomainObject(project));
    Tavrin::AppState::instance()->setActiveJob(
            project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("j1")));
    state->setActiveInspection(Tavrin::QmlWrapper::CQmlDomainObject(
            project->lookupObject(Tavrin::Database::DBTableTypeSecInsp, lines.at(1))));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.startVideoRecording.executionEnabled")).toBool(),
            20000);
    {
        // The inspection's video, not read yet in this program, is looked for off the screens'
        // thread.
        LogCapture log;
        QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
        // The inspection has its video: continued.
        QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 20000));
        const QStringList queries = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(queries.isEmpty(), qPrintable(queries.join(QLatin1Char('\n'))));
    }
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QTRY_COMPARE_WITH_TIMEOUT(int(recorder()->state()), 2, 20000);
}

void RecordingChild::recordUntilKilled()
{
    continueTheInspectionVideo();
    if (QTest::currentTestFailed())
        return;
    for (;;) {
        std::printf("recorded %lld\n", static_cast<long long>(recorder()->duration()));
        std::fflush(stdout);
        QTest::qWait(100);
    }
}

// The low storage warning over the observation entry of a continued recording, two seconds
// after a tap opened the entry's category list, and the program ends there: the recording is
// paused by the entry and still handed the live frames when the program goes.
void RecordingChild::endOverTheLowStorageWarning()
{
    continueTheInspectionVideo();
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(3000);
    QVERIFY(tapNamed(QStringLiteral("dashboardNewObservation")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationScreen")));
    // The rows stand once the entry's open continuous defects are read.
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("screenManager._stackView.currentItem.editModel"
                                                   ".openDefectsLoading"))
                                      .toBool(),
                             5000);
    QQuickItem *menu = findVisible(currentScreen(), QStringLiteral("observationRow0"));
    QVERIFY(menu);
    QVERIFY(tapNamed(QStringLiteral("captionArea"), menu));
    QTest::qWait(2000);
    emit m_application.videoRecorderBackend().secondsAvailableChanged(1000);
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().contains(QLatin1String("Low storage on sdcard")),
             qPrintable(messageText()));
    QCOMPARE(int(recorder()->state()), 3);
    QTest::qWait(500);
    std::printf("paused at %lld\n", static_cast<long long>(recorder()->duration()));
    std::fflush(stdout);
}

// A child program run on the walk's inspection: the length of the inspection's video before
// it, and its home.
struct ChildRun
{
    double before = -1;
    QString inspection;
    QTemporaryDir home;
    QProcess process;
};

class TestRecordingWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestRecordingWalk(CorvaneApplication &application)
        : ProgramWalker(application, 300) { }

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Every step's screens log no QML warnings.
    void cleanup();
    void overviewOpensFromTheMenu();
    void abandonedInspectionsCombine();
    void searchFiltersTheListAndATapClearsIt();
    void photoNumbersFromTheOverview();
    void sectionWithInspectionInTwoOkPresses();
    void enterTheInspection();
    void recordPauseResumeStop();
    void playbackAddsObservationAtClipDistance();
    void observationListOpensFromTheMenu();
    void killedRecordingIsRecoveredAtStart();
    void programEndedOverTheLowStorageWarningKeepsTheRecording();
    void lowStorageWarningOverTheObservationEntry();
    void nodeWithPartsAndConnection();
    void rememberedValuesEndWithTheirProject();

private:
    void startChildOnTheInspection(ChildRun &run, const QString &step);
    void reopenAndCheckRecovered(const ChildRun &run, qint64 recorded);
    bool holdNamed(const QString &name, int milliseconds)
    {
        QQuickItem *item = findVisibleItem(currentScreen(), name);
        if (!item)
            return false;
        const QPoint point = scenePoint(item);
        QTest::mousePress(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::qWait(milliseconds);
        QTest::mouseRelease(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, point);
        return true;
    }
    // The record button's icon source or its face's hold text, by the item's name; "" when
    // not shown.
    QString faceOf(const QString &part) const
    {
        QQuickItem *button =
                findVisibleItem(currentScreen(), QStringLiteral("dashboardVideoRecording"));
        QQuickItem *item = button ? findVisibleItem(button, part) : nullptr;
        if (!item)
            return QString();
        return item->property(part == QLatin1String("buttonIcon") ? "source" : "text").toString();
    }
    void answerPendingMessages()
    {
        for (int i = 0; i < 3 && currentKey() == QLatin1String("MessageBox"); ++i) {
            if (!tapNamed(QStringLiteral("okButton")))
                tapNamed(QStringLiteral("yesButton"));
            QTest::qWait(200);
        }
    }
    QString sql(const QString &statement)
    {
        bool ok = false;
        const QString out = runSqlite3(m_fixture.database, statement, &ok);
        if (!ok)
            qWarning("sqlite3 failed on %s", qPrintable(statement));
        return out;
    }
    // The visible form row of that column under an item.
    static QQuickItem *fieldRow(QQuickItem *root, const QString &bound)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->property("_boundColumn").toString() == bound)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = fieldRow(child, bound))
                return found;
        }
        return nullptr;
    }
    void typeKeys(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_application.mainWindow(), c.toLatin1());
    }
    // Taps the text field of that column's row and types the text over what it held; a node key
    // that is renamed on the value input screen is typed there.
    bool typeIntoField(QQuickItem *under, const QString &bound, const QString &text)
    {
        QQuickItem *row = fieldRow(under, bound);
        if (QQuickItem *label = findVisible(row, QStringLiteral("renameEditor"))) {
            const QString form = currentKey();
            tap(label);
            if (!waitForScreen(QStringLiteral("Input::ValueInputScreen"))
                || !tapNamed(QStringLiteral("valueInput")))
                return false;
            QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
            typeKeys(text);
            return tapNamed(QStringLiteral("okButton")) && waitForScreen(form)
                   && label->property("text").toString() == text;
        }
        QQuickItem *field = findVisible(row, QStringLiteral("textEditor"));
        if (!field) {
            qWarning("no text field of %s", qPrintable(bound));
            return false;
        }
        tap(field);
        QTest::qWait(50);
        QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(text);
        QTest::keyClick(m_application.mainWindow(), Qt::Key_Return);
        QTest::qWait(50);
        return field->property("text").toString() == text;
    }
    // Taps a reference field, types the key on the input screen it opens and confirms it.
    bool typeIntoReference(QQuickItem *under, const QString &bound, const QString &text)
    {
        const QString form = currentKey();
        QQuickItem *field =
                findVisible(fieldRow(under, bound), QStringLiteral("autocompleteEditor"));
        if (!field) {
            qWarning("no reference field of %s", qPrintable(bound));
            return false;
        }
        tap(field);
        if (!waitForScreen(QStringLiteral("Input::AutoCompleteScreen")))
            return false;
        QTest::qWait(100);
        typeKeys(text);
        shot(QStringLiteral("recording-03-%1-input.png").arg(bound));
        return tapNamed(QStringLiteral("okButton")) && waitForScreen(form);
    }

    // The section counter's value typed on the value input the status bar's counters open.
    bool setSectionCounter(const QString &text)
    {
        QQuickItem *distances = findVisible(windowItem(), QStringLiteral("distanceTouchArea"));
        if (!distances)
            return false;
        tap(distances);
        QTest::qWait(500);
        if (!tapNamed(QStringLiteral("setSecDistCount"))
            || !waitForScreen(QStringLiteral("Input::ValueInputScreen"))
            || !tapNamed(QStringLiteral("valueInput")))
            return false;
        QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(text);
        if (!tapNamed(QStringLiteral("okButton")) || !waitForScreen(homeKey))
            return false;
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()
               && value(QStringLiteral("merivane.sectionDistanceCounter.localizedDistanceValue"))
                                  .toDouble()
                          != text.toDouble())
            QTest::qWait(50);
        // The counters panel folds again.
        tap(distances);
        QTest::qWait(300);
        return !deadline.hasExpired();
    }

    // From home through the dashboard menu's button to its screen.
    bool openFromHomeMenu(const QString &button, const QString &key)
    {
        if (!waitForScreen(homeKey) || !tapNamed(QStringLiteral("menuButton"))
            || !waitForScreen(menuKey))
            return false;
        // The menu's pages still slide in.
        QTest::qWait(400);
        return tapNamed(button) && waitForScreen(key);
    }

    QTemporaryDir m_projects;
    // Only its catalogue: the inspections created here are coded with it.
    ObservationProject m_catalog;
    TestSupport::FixtureProject m_fixture;
    QString m_videoPath;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    QSharedPointer<Tavrin::Database::CProjectObject> m_otherProject;
};

void TestRecordingWalk::initTestCase()
{
    QmlProblemLog::install();
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(openShotFolder());
    // Without a device bus the operator learns it in a message box once the screens stand.
    QTRY_COMPARE_WITH_TIMEOUT(currentKey(), QStringLiteral("MessageBox"), 10000);
    shot(QStringLiteral("recording-00-start-message.png"));
    QStringList shown;
    for (int i = 0; i < 4 && currentKey() == QLatin1String("MessageBox"); ++i) {
        shown << messageText();
        if (!tapNamed(QStringLiteral("okButton")))
            tapNamed(QStringLiteral("yesButton"));
        QTest::qWait(300);
    }
    QVERIFY2(shown.join(QLatin1Char('\n')).contains(QLatin1String("No connection to the devices")),
             qPrintable(shown.join(QLatin1Char('\n'))));
    QVERIFY(waitForScreen(homeKey));

    // A new project whose job names the walk's templates, opened as the project commands do.
    QVERIFY(m_projects.isValid());
    QVERIFY(m_catalog.installCatalog());
    // The player's GL sink finds no window system under the test's X server: its pictures go
    // to a sink of no window, the rest of the pipeline decodes as on the unit.
    QVERIFY(m_application.videoPlayerBackend().pipeline());
    m_application.videoPlayerBackend().pipeline()->setHeadless(true);
    QVERIFY(TestSupport::createFixtureProject(
            m_projects.path(), QStringLiteral("Walk"),
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_DefSectionTpl_REF, "
                           "JOB_DefLateralTpl_REF, JOB_DefNodeTpl_REF, JOB_DefSectionCat_REF, "
                           "JOB_SortOrder) VALUES "
                           "('j1', 'Job', 'TVI', 'T-S', 'T-S', 'T-N', 'cat-obs', 1);"
                           // A section inspected from both ends, each run abandoned.
                           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('s0', 'prj-Walk', 'SEC', 'S-Both', 1);"
                           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                           "INS_InspectionDir, INS_Control, INS_StartDate, INS_SortOrder) VALUES "
                           "('down', 's0', 'SEC', 'Down', 1, 1, '2026-12-01 09:00:00', 1), "
                           "('up', 's0', 'SEC', 'Up', 2, 1, '2026-12-02 10:30:00', 2);"),
            QString(), m_fixture));
    // The media folders a project created from the prototype has.
    for (const char *media :
         {"Video/Sec", "Video/Nod", "Pictures/Sec", "Pictures/Nod", "Documents"})
        QVERIFY(QDir().mkpath(m_fixture.folder + QString::fromLatin1(media)));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveProject(
            Tavrin::QmlWrapper::CQmlDomainObject(m_project));
    Tavrin::AppState::instance()->setActiveJob(
            m_project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("j1")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.openProjectOverview.executionEnabled")).toBool(),
            10000);
}

void TestRecordingWalk::cleanup()
{
    const QStringList problems = QmlProblemLog::take();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestRecordingWalk::cleanupTestCase()
{
    if (m_project || m_otherProject) {
        Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveProject(
                Tavrin::QmlWrapper::CQmlDomainObject());
    }
}

void TestRecordingWalk::overviewOpensFromTheMenu()
{
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(menuKey));
    QTest::qWait(400);
    shot(QStringLiteral("recording-01-menu.png"));
    QVERIFY(tapNamed(QStringLiteral("openProjectOverviewButton")));
    QVERIFY(waitForScreen(overviewKey));
    shot(QStringLiteral("recording-02-overview.png"));
    // The label waits until the list is known to be empty; the list is read off the screens'
    // thread.
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("noObservations")),
                             10000);
}

// The section's two abandoned runs, one downstream and one upstream, become one inspection.
void TestRecordingWalk::abandonedInspectionsCombine()
{
    QVERIFY(tapNamed(QStringLiteral("structureRow0")));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "selectedDBObject.objectType").toInt(), 3, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "combineCommand.executionEnabled").toBool(), 5000);
    QVERIFY(tapNamed(QStringLiteral("combineButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectOverview::InspectionCombinationScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "inspectionModel.rowCount()").toInt(), 2, 5000);
    QVERIFY(!value(screen + "combineCommand.executionEnabled").toBool());
    QQuickItem *rows = findVisibleItem(currentScreen(), QStringLiteral("abandonedInspections"));
    QVERIFY(rows);
    for (int row = 0; row < 2; ++row) {
        QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                          rows->mapToScene(QPointF(100, 30 + 60 * row)).toPoint());
        QTest::qWait(100);
    }
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "combineCommand.executionEnabled").toBool(), 5000);
    shot(QStringLiteral("recording-02a-combination.png"));
    QVERIFY(tapNamed(QStringLiteral("combineButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 15000));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(overviewKey));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "selectedDBObject.objectType").toInt(), 5, 10000);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECINSP WHERE INS_Section_FK = 's0'")),
             QStringLiteral("3"));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECINSP WHERE INS_Section_FK = 's0' AND "
                                "INS_PK NOT IN ('down', 'up')")),
             QStringLiteral("1"));
    // The selection is the new inspection, not merely the list's last one.
    QCOMPARE(value(screen + "selectedDBObject.id()").toString(),
             sql(QStringLiteral("SELECT INS_PK FROM SECINSP WHERE INS_Section_FK = 's0' AND "
                                "INS_PK NOT IN ('down', 'up')"))
                     .trimmed());
    shot(QStringLiteral("recording-02b-combined.png"));
}

// A search field in focus drops the selection; its text filters the names (an inspection is
// named by its date). A tap on a row of the filtered list clears the field and selects that row
// in the whole list, where it stands lower.
void TestRecordingWalk::searchFiltersTheListAndATapClearsIt()
{
    QVERIFY(waitForScreen(overviewKey));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "selectedDBObject.valid").toBool(), 5000);
    const int all = value(screen + "form.sectionsList.count").toInt();
    QCOMPARE(all, 4);
    // The section of three inspections is entered through one of them only.
    QVERIFY(tapNamed(QStringLiteral("structureRow0"),
                     findVisibleItem(currentScreen(), QStringLiteral("sectionsList"))));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "selectedDBObject.id()").toString(),
                              QStringLiteral("s0"), 5000);
    QVERIFY(!value(screen + "enterInspectionCommand.executionEnabled").toBool());
    QQuickItem *search = findVisibleItem(currentScreen(), QStringLiteral("sectionsSearch"));
    QVERIFY(search);
    QVERIFY(tapNamed(QStringLiteral("searchInput"), search));
    QTRY_VERIFY_WITH_TIMEOUT(!value(screen + "selectedDBObject.valid").toBool(), 5000);
    typeKeys(QStringLiteral("01.12"));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "form.sectionsList.count").toInt(), 1, 5000);
    // Typing selects nothing by itself.
    QTest::qWait(200);
    QVERIFY(!value(screen + "selectedDBObject.valid").toBool());
    shot(QStringLiteral("recording-02b-search.png"));
    QQuickItem *list = findVisibleItem(currentScreen(), QStringLiteral("sectionsList"));
    QVERIFY(list);
    QVERIFY(tapNamed(QStringLiteral("structureRow0"), list));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "form.sectionsList.count").toInt(), all, 5000);
    QCOMPARE(value(screen + "form.sectionsSearch.text").toString(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "selectedDBObject.id()").toString(),
                              QStringLiteral("down"), 5000);
    // Its row in the whole list: under the section.
    QCOMPARE(value(screen + "form.sectionsList.currentIndex").toInt(), 1);
    QVERIFY(value(screen + "enterInspectionCommand.executionEnabled").toBool());
}

// The overview's command renames the project's observation photos after their order.
void TestRecordingWalk::photoNumbersFromTheOverview()
{
    QVERIFY(sql(QStringLiteral(
                        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, "
                        "OBS_SortOrder) VALUES ('wo', 'up', 'BAB', 2, 1);"
                        "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, "
                        "OMM_FileName, OMM_SortOrder) VALUES ('wp1', 'wo', 'PI1', 'x', "
                        "'S-Both_x.jpg', 1), ('wp2', 'wo', 'PI2', 'y', 'S-Both_y.jpg', 2);"
                        "SELECT COUNT(*) FROM SECOBSMM WHERE OMM_Observation_FK = 'wo';"))
                    .trimmed()
            == QLatin1String("2"));
    QVERIFY(waitForScreen(overviewKey));
    QQuickItem *button = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (button = findVisibleItem(currentScreen(), QStringLiteral("regenerateButton")))
                    && button->isEnabled(),
            5000);
    shot(QStringLiteral("recording-02c-photo-numbers.png"));
    QVERIFY(tapNamed(QStringLiteral("regenerateButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 15000));
    QVERIFY2(messageText().contains(QLatin1String("regenerated")), qPrintable(messageText()));
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(OMM_Key, ' ') FROM (SELECT OMM_Key FROM "
                                "SECOBSMM WHERE OMM_Observation_FK = 'wo' ORDER BY OMM_PK);"))
                     .trimmed(),
             QStringLiteral("1 1b"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(overviewKey));
}

void TestRecordingWalk::sectionWithInspectionInTwoOkPresses()
{
    QVERIFY(tapNamed(QStringLiteral("createStructureButton0")));
    // With an object chosen before, the values entered then are offered: not taken.
    if (waitForScreen(QStringLiteral("MessageBox"), 2000))
        QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(creationKey));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.structureModel.rowCount()"))
                            .toInt()
                    == 3,
            10000);
    // The key typed into its field; two nodes that do not exist yet typed on the reference
    // input screen, which makes them new references.
    QQuickItem *fields = findVisible(currentScreen(), QStringLiteral("primaryList"));
    QVERIFY(fields);
    QVERIFY(typeIntoField(fields, QStringLiteral("OBJ_Key"), QStringLiteral("S-Walk")));
    QVERIFY(typeIntoReference(fields, QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("M1")));
    QVERIFY(typeIntoReference(fields, QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("M2")));
    const QString structure =
            QStringLiteral("screenManager._stackView.currentItem.structureModel.");
    QCOMPARE(value(structure + "getValueByRoleValue(268, 'OBJ_Key')").toString(),
             QStringLiteral("S-Walk"));
    shot(QStringLiteral("recording-03-new-section.png"));

    // The first OK shows the inspection's form, the second creates both.
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.currentKind")).toString(),
            QStringLiteral("secondary"), 5000);
    answerPendingMessages();
    shot(QStringLiteral("recording-04-new-inspection.png"));
    // The date field's calendar opens over the whole window, above the 60-high form row, and
    // its OK takes the day it shows.
    QQuickItem *dateField = findVisible(fieldRow(currentScreen(), QStringLiteral("INS_StartDate")),
                                        QStringLiteral("dateEditor"));
    QVERIFY(dateField);
    tap(dateField);
    QQuickItem *calendarOk = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (calendarOk = findVisible(windowItem(), QStringLiteral("calendarOkButton")))
                    && calendarOk->x() > 0,
            10000);
    QQuickItem *overlay = findVisible(windowItem(), QStringLiteral("dateOverlay"));
    QVERIFY(overlay);
    QCOMPARE(overlay->parentItem(), windowItem());
    QCOMPARE(overlay->width(), windowItem()->width());
    shot(QStringLiteral("recording-04-inspection-date.png"));
    tap(calendarOk);
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), 5000);
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    // Empty optional fields may be asked about: accepted.
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && currentKey() != overviewKey) {
        if (currentKey() == QLatin1String("MessageBox"))
            tapNamed(QStringLiteral("yesButton")) || tapNamed(QStringLiteral("okButton"));
        QTest::qWait(100);
    }
    QVERIFY(waitForScreen(overviewKey));
    // The created section is selected, listed with its inspection.
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "selectedDBObject.readValue('OBJ_Key')").toString(),
                              QStringLiteral("S-Walk"), 10000);
    QCOMPARE(value(screen + "selectedDBObject.objectType").toInt(), 3);
    QVERIFY(value(screen + "enterInspectionCommand.executionEnabled").toBool());
    shot(QStringLiteral("recording-05-overview-with-inspection.png"));

    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECTION WHERE OBJ_Key = 'S-Walk'")),
             QStringLiteral("1"));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECINSP i JOIN SECTION s ON "
                                "i.INS_Section_FK = s.OBJ_PK WHERE s.OBJ_Key = 'S-Walk'")),
             QStringLiteral("1"));
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(OBJ_Key, ',') FROM (SELECT OBJ_Key FROM "
                                "NODE ORDER BY OBJ_Key)")),
             QStringLiteral("M1,M2"));
    QCOMPARE(sql(QStringLiteral("SELECT f.OBJ_Key || '>' || t.OBJ_Key FROM SECTION s JOIN NODE f "
                                "ON s.OBJ_FromNode_REF = f.OBJ_PK JOIN NODE t ON "
                                "s.OBJ_ToNode_REF = t.OBJ_PK")),
             QStringLiteral("M1>M2"));

    // Its editing screen shows the stored values and, untouched, holds no change: Cancel
    // leaves without a question.
    QVERIFY(tapNamed(QStringLiteral("editButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectOverview::EditObjectScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "structureModel.rowCount()").toInt(), 3, 10000);
    QTest::qWait(300);
    QCOMPARE(value(screen + "structureModel.getValueByRoleValue(268, 'OBJ_Key')").toString(),
             QStringLiteral("S-Walk"));
    QVERIFY(!value(screen + "structureModel.dataModified").toBool());
    shot(QStringLiteral("recording-05a-edit-section.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(overviewKey, 5000));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "selectedDBObject.readValue('OBJ_Key')").toString(),
                              QStringLiteral("S-Walk"), 5000);
}

void TestRecordingWalk::enterTheInspection()
{
    QVERIFY(tapNamed(QStringLiteral("enterInspectionButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.startVideoRecording.executionEnabled")).toBool(),
            5000);
    shot(QStringLiteral("recording-06-inspection-entered.png"));
}

void TestRecordingWalk::recordPauseResumeStop()
{
    const QString recorderState = QStringLiteral("merivane.videoRecorder.state");
    QElapsedTimer recording;
    // From the first press to the recorder's stop, less the pause: what the file may hold at most.
    QElapsedTimer wall;
    wall.start();
    const QString idleIcon = faceOf(QStringLiteral("buttonIcon"));
    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    QTRY_COMPARE_WITH_TIMEOUT(value(recorderState).toInt(), 2, 15000);
    // The second tap of a double tap, landing just after the recording stands, keeps it going.
    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    recording.start();
    QTest::qWait(2500);
    QCOMPARE(value(recorderState).toInt(), 2);
    QCOMPARE(faceOf(QStringLiteral("buttonSecondText")), QStringLiteral("HOLD: STOP"));
    shot(QStringLiteral("recording-07-recording.png"));
    qint64 recorded = recording.elapsed();

    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    QTRY_COMPARE_WITH_TIMEOUT(value(recorderState).toInt(), 3, 5000);
    recorded += recording.restart() - recording.elapsed();
    QVERIFY(value(QStringLiteral("globalCommands.pauseVideoRecording.running")).toBool());
    // While paused the crawler stands at a new place: the section counter set by hand through
    // the status bar's counters.
    QVERIFY(setSectionCounter(QStringLiteral("12.5")));
    // Paused looks other than stopped on the button itself.
    QVERIFY2(faceOf(QStringLiteral("buttonIcon")) != idleIcon, qPrintable(idleIcon));
    QCOMPARE(faceOf(QStringLiteral("buttonSecondText")), QStringLiteral("HOLD: STOP"));
    shot(QStringLiteral("recording-08-paused.png"));
    const qint64 paused = recording.elapsed();
    // The recording quality cannot change under a recording that has not ended: its list in the
    // advanced settings stays shut while the recorder is not idle.
    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("advancedSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    QVERIFY(tapText(QStringLiteral("Video")));
    QQuickItem *quality = findVisible(currentScreen(), QStringLiteral("recordingQualityList"));
    QVERIFY(quality);
    QVERIFY(!quality->isEnabled());
    QCOMPARE(value(recorderState).toInt(), 3);
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeScreenKey()));
    QCOMPARE(value(recorderState).toInt(), 3);

    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    QTRY_COMPARE_WITH_TIMEOUT(value(recorderState).toInt(), 2, 5000);
    recording.restart();
    QTest::qWait(2500);
    recorded += recording.elapsed();

    // Held, the button stops.
    const int trimsBefore = m_application.heapTrimmer().trims();
    QVERIFY(holdNamed(QStringLiteral("dashboardVideoRecording"), 2500));
    QTRY_VERIFY_WITH_TIMEOUT(value(recorderState).toInt() != 2, 90000);
    const double atMost = (wall.elapsed() - paused) / 1000.0;
    // The recording's end and its database row wait for the encoder, which a loaded machine slows.
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("merivane.videoCreationHandler.state")).toInt(),
                              0, 90000);
    // What the encoder freed goes back to the system once the recorder is idle.
    QTRY_VERIFY_WITH_TIMEOUT(m_application.heapTrimmer().trims() > trimsBefore, 10000);
    shot(QStringLiteral("recording-09-stopped.png"));

    const QString path = recordedClip(m_fixture.database, m_fixture.folder);
    QVERIFY2(!path.isEmpty(),
             qPrintable(sql(QStringLiteral("SELECT OMM_Type, OMM_FilePath, OMM_FileName FROM "
                                           "SECOBSMM; SELECT OBS_PK, OBS_OpCode FROM SECOBS;"))));
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    m_videoPath = path;
    QString report;
    const double duration = discoveredDuration(path, &report);
    QVERIFY2(duration > 0, qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("H.264")), qPrintable(report));
    // The video holds at least most of the waits in the recording state (a loaded machine drops
    // some of the live picture's time) and at most the time from the first press to the stop
    // without the pause: the press and the hold to stop record as well, longer on a slow machine.
    const double expected = recorded / 1000.0;
    QVERIFY2(duration <= atMost + 1.0 && duration >= 0.6 * expected,
             qPrintable(QStringLiteral("%1 s recorded, at most %2 s, %3 s in the file")
                                .arg(expected)
                                .arg(atMost)
                                .arg(duration)));
}

// The recorded clip played back from the video gallery, paused past the pause of the recording:
// "Add Observation at" shows the distance the clip information gives for that picture, the
// observation entry opens with it, and the observation stored from there has it.
void TestRecordingWalk::playbackAddsObservationAtClipDistance()
{
    QVERIFY(!m_videoPath.isEmpty());
    QVERIFY(openFromHomeMenu(QStringLiteral("openVideoGalleryButton"),
                             QStringLiteral("Gallery::VideoGalleryScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("thumbnail0")), 5000);
    QVERIFY(tapNamed(QStringLiteral("thumbnail0")));
    shot(QStringLiteral("recording-10-video-gallery.png"));
    QVERIFY(tapNamed(QStringLiteral("viewVideoButton")));
    const QString playerKey = QStringLiteral("Gallery::VideoViewScreen");
    QVERIFY(waitForScreen(playerKey));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    QCOMPARE(value(screen + "currentVideoFilePath").toString(), m_videoPath);
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "playerState").toInt(), 2, 15000);
    // Played on into its last second, which was recorded after the pause, then paused.
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "player.duration").toInt() > 2000, 10000);
    const int end = value(screen + "player.duration").toInt();
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "currentVideoTime").toInt() > end - 1300, 20000);
    QVERIFY(tapNamed(QStringLiteral("playPauseButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "playerState").toInt(), 3, 5000);
    const qlonglong at = value(screen + "currentVideoTime").toLongLong();
    const double clip = value(QStringLiteral("merivane.distanceValueForVideoTime('%1', %2)")
                                      .arg(m_videoPath)
                                      .arg(at))
                                .toDouble();
    QCOMPARE(clip, 12.5);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(screen + "addObservationCommand.text").toString().contains(QStringLiteral("12")),
            5000);
    shot(QStringLiteral("recording-11-player-paused.png"));

    QVERIFY(tapNamed(QStringLiteral("addObservationButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationScreen")));
    // The rows stand once the entry's open continuous defects are read.
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("screenManager._stackView.currentItem.editModel"
                                                   ".openDefectsLoading"))
                                      .toBool(),
                             5000);
    QCOMPARE(value(screen + "getCreateObservationDistance()").toDouble(), clip);
    // Class, then code, the first of the catalogue's menus each time; then stored.
    for (int step = 0; step < 2; ++step) {
        QQuickItem *menu = findVisible(currentScreen(), QStringLiteral("observationRow0"));
        QVERIFY(menu);
        // The codes stand open once their category is chosen.
        QQuickItem *combo = findVisible(menu, QStringLiteral("menuCombo"));
        if (!combo || !combo->property("isExpanded").toBool())
            QVERIFY(tapNamed(QStringLiteral("captionArea"), menu));
        QTest::qWait(400);
        QVERIFY(tapNamed(QStringLiteral("comboItem0"), menu));
        QTest::qWait(300);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!value(screen + "editModel.observationCode").toString().isEmpty(),
                             5000);
    // The clock position the code asks for, typed into its row.
    QQuickItem *clock = nullptr;
    for (int row = 0; row < 20 && !clock; ++row) {
        QQuickItem *item =
                findVisible(currentScreen(), QStringLiteral("observationRow%1").arg(row));
        QObject *input = item ? item->property("inputType").value<QObject *>() : nullptr;
        if (input && input->property("boundColumn").toString() == QLatin1String("OBS_ClockPos1"))
            clock = item;
    }
    QVERIFY(clock);
    QVERIFY(tapNamed(QStringLiteral("textControl"), clock));
    QTest::keyClick(m_application.mainWindow(), Qt::Key_4);
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "editModel.inputComplete").toBool(), 5000);
    shot(QStringLiteral("recording-12-observation-at-clip.png"));
    const QString observations = QStringLiteral(
            "FROM SECOBS o JOIN SECINSP i ON o.OBS_Inspection_FK = i.INS_PK JOIN SECTION s ON "
            "i.INS_Section_FK = s.OBJ_PK WHERE s.OBJ_Key = 'S-Walk'");
    const int before = sql(QStringLiteral("SELECT COUNT(*) ") + observations).toInt();
    QVERIFY(tapNamed(QStringLiteral("createButton")));
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()
           && sql(QStringLiteral("SELECT COUNT(*) ") + observations).toInt() == before) {
        if (currentKey() == QLatin1String("MessageBox"))
            tapNamed(QStringLiteral("yesButton")) || tapNamed(QStringLiteral("okButton"));
        QTest::qWait(100);
    }
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) ") + observations).toInt(), before + 1);
    // The newest observation lies at the clip's distance, not at the counter's start.
    QCOMPARE(sql(QStringLiteral("SELECT o.OBS_Distance ") + observations
                 + QStringLiteral(" ORDER BY o.rowid DESC LIMIT 1"))
                     .toDouble(),
             clip);
    QVERIFY(waitForScreen(playerKey));
    // Back closes the player; the gallery selects the video it showed.
    QVERIFY(tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(QStringLiteral("Gallery::VideoGalleryScreen")));
    QCOMPARE(value(screen + "videoGridView.currentIndex").toInt(), 0);
    QVERIFY(goHome());
}

// The menu's observations of the entered inspection: the one added at the clip. A tap selects a row
// for delete and edit; edit opens it in the observation entry.
void TestRecordingWalk::observationListOpensFromTheMenu()
{
    QVERIFY(openFromHomeMenu(QStringLiteral("openObservationListScreenButton"),
                             QStringLiteral("Observation::ObservationListScreen")));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    // The recording's empty observation gave its video to the first coded one and went.
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "list.count").toInt(), 1, 5000);
    QVERIFY(!value(screen + "editCommand.executionEnabled").toBool());
    QQuickItem *rows = findVisible(currentScreen(), QStringLiteral("observationList"));
    QVERIFY(rows);
    tap(rows, QPointF(rows->width() / 2, 55));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "list.currentIndex").toInt(), 0, 5000);
    QCOMPARE(value(screen + "selectedObservation.readValue('OBS_Distance')").toDouble(), 12.5);
    QVERIFY(value(screen + "deleteCommand.executionEnabled").toBool());
    QVERIFY(value(screen + "editCommand.executionEnabled").toBool());
    shot(QStringLiteral("recording-14-observation-list.png"));
    QVERIFY(tapNamed(QStringLiteral("editButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationScreen")));
    QVERIFY(!value(screen + "newObservation").toBool());
    QCOMPARE(value(screen + "observationObject.readValue('OBS_Distance')").toDouble(), 12.5);
    shot(QStringLiteral("recording-15-observation-edit.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    answerPendingMessages();
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationListScreen")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(menuKey));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
}

// The walk's inspection handed to a child program: its project closed here so that the child can
// open it. The child has a home, an X server and a broker of its own, and runs the one step of
// RecordingChild named.
void TestRecordingWalk::startChildOnTheInspection(ChildRun &run, const QString &step)
{
    QVERIFY(!m_videoPath.isEmpty());
    run.before = probedDuration(m_videoPath);
    QVERIFY(run.before > 0);
    QVERIFY(run.home.isValid());
    QVERIFY(goHome());
    run.inspection = sql(QStringLiteral("SELECT i.INS_PK FROM SECINSP i JOIN SECTION s ON "
                                        "i.INS_Section_FK = s.OBJ_PK WHERE s.OBJ_Key = 'S-Walk'"));
    QVERIFY(!run.inspection.isEmpty());
    auto *state = Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
    state->setActiveInspection(Tavrin::QmlWrapper::CQmlDomainObject());
    Tavrin::AppState::instance()->setActiveJob({});
    state->setActiveProject(Tavrin::QmlWrapper::CQmlDomainObject());
    const QString home = run.home.path();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + "/.config");
    environment.insert(QString::fromLatin1(recordChildVariable),
                       m_fixture.folder + QLatin1Char('\n') + run.inspection);
    run.process.setProcessEnvironment(environment);
    run.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.process.start(QCoreApplication::applicationFilePath(), {step});
}

// The project opened again after a child program left a clip of the inspection with its note:
// the clip is joined to the inspection's video, which then holds what was recorded once more.
void TestRecordingWalk::reopenAndCheckRecovered(const ChildRun &run, qint64 recorded)
{
    const QString &inspection = run.inspection;
    const double before = run.before;
    const auto notes = Tavrin::AppLogic::CRecordingJournal::find(m_fixture.folder);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.at(0).inspectionId, inspection);
    const QString clip = notes.at(0).clipPath;
    QVERIFY(QFileInfo(clip).size() > 0);
    auto *state = Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
    // Started again: the project opens.
    state->setActiveProject(Tavrin::QmlWrapper::CQmlDomainObject(m_project));
    Tavrin::AppState::instance()->setActiveJob(
            m_project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("j1")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 60000));
    QVERIFY2(messageText().contains(QLatin1String("was recovered")), qPrintable(messageText()));
    shot(QStringLiteral("recording-16-recovered.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("merivane.videoCreationHandler.state")).toInt(),
                              0, 60000);
    QVERIFY(Tavrin::AppLogic::CRecordingJournal::find(m_fixture.folder).isEmpty());
    QVERIFY(!QFileInfo::exists(clip));
    const double after = probedDuration(m_videoPath);
    QVERIFY2(qAbs(after - before - recorded / 1000.0) <= 2.0,
             qPrintable(QStringLiteral("%1 s before, %2 s recorded, %3 s after")
                                .arg(before)
                                .arg(recorded / 1000.0)
                                .arg(after)));
    // Still the one video of the inspection, under its name.
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(m.OMM_FileName) FROM SECOBSMM m JOIN SECOBS o "
                                "ON m.OMM_Observation_FK = o.OBS_PK WHERE m.OMM_Type = 'CLI' AND "
                                "o.OBS_Inspection_FK = '%1'")
                         .arg(inspection)),
             QFileInfo(m_videoPath).fileName());
    QCOMPARE(QDir(m_fixture.folder + "Video/Sec").entryList({"*.mp4"}, QDir::Files | QDir::Hidden),
             QStringList(QFileInfo(m_videoPath).fileName()));
}

// The program killed during a continued recording of the inspection and started again: its
// clip is made whole, merged into the inspection's video as a stopped recording would have been,
// and the operator is told; the gallery shows the longer video.
void TestRecordingWalk::killedRecordingIsRecoveredAtStart()
{
    ChildRun run;
    startChildOnTheInspection(run, QStringLiteral("recordUntilKilled"));
    if (QTest::currentTestFailed())
        return;
    QProcess &child = run.process;
    // The recorder's time of a continued recording starts at the length of the video it
    // continues.
    const qint64 offset = qint64(run.before * 1000);
    qint64 recorded = -1;
    QElapsedTimer waited;
    waited.start();
    while (recorded < 8000 && waited.elapsed() < 150000 && child.state() != QProcess::NotRunning) {
        if (!child.canReadLine()) {
            child.waitForReadyRead(500);
            continue;
        }
        const QByteArray line = child.readLine().trimmed();
        if (line.startsWith("recorded "))
            recorded = line.mid(9).toLongLong() - offset;
    }
    QVERIFY2(recorded >= 8000, qPrintable(QString::number(recorded)));
    child.kill(); // SIGKILL
    QVERIFY(child.waitForFinished(10000));
    reopenAndCheckRecovered(run, recorded);
    if (QTest::currentTestFailed())
        return;

    // The gallery of the inspection shows it, the merged length.
    const double after = probedDuration(m_videoPath);
    auto *state = Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
    state->setActiveInspection(Tavrin::QmlWrapper::CQmlDomainObject(
            m_project->lookupObject(Tavrin::Database::DBTableTypeSecInsp, run.inspection)));
    QVERIFY(openFromHomeMenu(QStringLiteral("openVideoGalleryButton"),
                             QStringLiteral("Gallery::VideoGalleryScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("thumbnail0")), 5000);
    QVERIFY(!findVisible(currentScreen(), QStringLiteral("thumbnail1")));
    QVERIFY(tapNamed(QStringLiteral("thumbnail0")));
    shot(QStringLiteral("recording-17-gallery-recovered.png"));
    QVERIFY(tapNamed(QStringLiteral("viewVideoButton")));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    QVERIFY(waitForScreen(QStringLiteral("Gallery::VideoViewScreen")));
    QCOMPARE(value(screen + "currentVideoFilePath").toString(), m_videoPath);
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "player.duration").toInt() > 0, 15000);
    QVERIFY(qAbs(value(screen + "player.duration").toInt() / 1000.0 - after) < 1.0);
    shot(QStringLiteral("recording-18-recovered-playing.png"));
    QVERIFY(goHome());
}

// The program ends over the low storage warning that came up over the observation entry of a
// recording: it ends whole, and the part recorded until the entry paused it is joined to the
// inspection's video at the next opening.
void TestRecordingWalk::programEndedOverTheLowStorageWarningKeepsTheRecording()
{
    ChildRun run;
    startChildOnTheInspection(run, QStringLiteral("endOverTheLowStorageWarning"));
    if (QTest::currentTestFailed())
        return;
    QProcess &child = run.process;
    QVERIFY(child.waitForFinished(150000));
    const QByteArray output = child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        std::fprintf(stderr, "the child's output:\n%s\n", output.constData());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QStringLiteral("exit %1, status %2")
                                .arg(child.exitCode())
                                .arg(int(child.exitStatus()))));
    const QRegularExpressionMatch paused = QRegularExpression(QStringLiteral("paused at (\\d+)"))
                                                   .match(QString::fromLocal8Bit(output));
    QVERIFY2(paused.hasMatch(), output.constData());
    const qint64 recorded = paused.captured(1).toLongLong() - qint64(run.before * 1000);
    QVERIFY2(recorded >= 2000, qPrintable(QString::number(recorded)));
    reopenAndCheckRecovered(run, recorded);
    if (QTest::currentTestFailed())
        return;
    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveInspection(
            Tavrin::QmlWrapper::CQmlDomainObject(
                    m_project->lookupObject(Tavrin::Database::DBTableTypeSecInsp, run.inspection)));
    QVERIFY(goHome());
}

// The low storage warning coming up over the observation entry of a recording, two seconds
// after a tap opened the entry's category list: the program goes on, the entry stands as it was
// once the warning is answered, and the recording ends and is joined as always. The collector
// runs while the warning stands, as the warning's own allocations may make it run.
void TestRecordingWalk::lowStorageWarningOverTheObservationEntry()
{
    const QString recorderState = QStringLiteral("merivane.videoRecorder.state");
    const QString entryKey = QStringLiteral("Observation::ObservationScreen");
    auto &recorder = m_application.videoRecorderBackend();
    QVERIFY(!m_videoPath.isEmpty());
    const double before = probedDuration(m_videoPath);
    QVERIFY(goHome());
    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    // The inspection has its video: continued.
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(recorderState).toInt(), 2, 15000);
    QTest::qWait(1000);
    QVERIFY(tapNamed(QStringLiteral("dashboardNewObservation")));
    QVERIFY(waitForScreen(entryKey));
    // The rows stand once the entry's open continuous defects are read.
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("screenManager._stackView.currentItem.editModel"
                                                   ".openDefectsLoading"))
                                      .toBool(),
                             5000);
    QQuickItem *menu = findVisible(currentScreen(), QStringLiteral("observationRow0"));
    QVERIFY(menu);
    QVERIFY(tapNamed(QStringLiteral("captionArea"), menu));
    QTest::qWait(2000);
    emit recorder.secondsAvailableChanged(1000);
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().contains(QLatin1String("Low storage on sdcard")),
             qPrintable(messageText()));
    value(QStringLiteral("gc()"));
    QTest::qWait(500);
    shot(QStringLiteral("recording-19-low-storage-over-the-entry.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(entryKey));
    // The list opened before the warning still offers its choices.
    menu = findVisible(currentScreen(), QStringLiteral("observationRow0"));
    QVERIFY(menu && findVisible(menu, QStringLiteral("comboItem0")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    answerPendingMessages();
    QVERIFY(waitForScreen(homeKey));
    QTRY_COMPARE_WITH_TIMEOUT(value(recorderState).toInt(), 2, 5000);
    QTest::qWait(1000);
    QVERIFY(holdNamed(QStringLiteral("dashboardVideoRecording"), 2500));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("merivane.videoCreationHandler.state")).toInt(),
                              0, 90000);
    answerPendingMessages();
    QVERIFY(probedDuration(m_videoPath) > before + 1.0);
    // Plenty of room again: the warning is armed for the next time.
    emit recorder.secondsAvailableChanged(100000);
    QVERIFY(goHome());
}

// A node with two parts and a connection, its tabs tapped and its fields typed: its part and
// entry rows, numbered in list order.
void TestRecordingWalk::nodeWithPartsAndConnection()
{
    QVERIFY(goHome());
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(menuKey));
    QTest::qWait(400);
    // The overview is for a project without an entered inspection: the inspection is closed
    // first, which asks nothing while nothing records.
    if (value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool()) {
        QVERIFY(tapNamed(QStringLiteral("closeInspectionButton")));
        QTRY_VERIFY_WITH_TIMEOUT(
                !value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool(),
                5000);
        QVERIFY(currentKey() != QLatin1String("MessageBox"));
        if (currentKey() != menuKey) {
            QVERIFY(tapNamed(QStringLiteral("menuButton")));
            QVERIFY(waitForScreen(menuKey));
        }
        QTest::qWait(400);
    }
    QVERIFY(tapNamed(QStringLiteral("openProjectOverviewButton")));
    QVERIFY(waitForScreen(overviewKey));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    // The manholes tab shows once manhole inspections are switched on, without reopening.
    QVERIFY(!findVisible(currentScreen(), QStringLiteral("tab2")));
    // A manhole catalogue for the job turns manhole inspections on; the flag follows it.
    QVERIFY(TestSupport::writeThrough(
            m_project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("j1")),
            {{QStringLiteral("JOB_DefNodeCat_REF"),
              QStringLiteral("4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e")}}));
    Tavrin::FeatureFlags::instance()->onActiveProjectChanged();
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("tab2")), 5000);
    QVERIFY(tapNamed(QStringLiteral("tab2")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "shownTab").toInt(), 2, 5000);
    // The manholes the project holds, the last one selected.
    const int nodes = sql(QStringLiteral("SELECT COUNT(*) FROM NODE")).toInt();
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "form.nodesList.count").toInt(), nodes, 5000);
    if (nodes > 0) {
        QCOMPARE(value(screen + "selectedDBObject.objectType").toInt(), 7);
        QCOMPARE(value(screen + "form.nodesList.currentIndex").toInt(), nodes - 1);
    }
    shot(QStringLiteral("recording-20-overview-manholes.png"));
    if (nodes > 0) {
        // A manhole without an inspection: entering it asks for its first inspection, whose
        // form OK opens under that manhole.
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM NODINSP")).toInt(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(value(screen + "enterInspectionCommand.executionEnabled").toBool(),
                                 5000);
        const QString node = value(screen + "selectedDBObject.id()").toString();
        QVERIFY(tapNamed(QStringLiteral("enterInspectionButton")));
        QQuickItem *prompt = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
                (prompt = findVisible(currentScreen(), QStringLiteral("noInspectionPrompt"))),
                5000);
        QQuickItem *text = findVisible(prompt, QStringLiteral("noInspectionText"));
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(),
                 QStringLiteral("There is no inspection data for the selected Manhole.\n"
                                "Please enter it now."));
        QVERIFY(!value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool());
        shot(QStringLiteral("recording-20a-no-inspection-prompt.png"));
        QVERIFY(tapNamed(QStringLiteral("noInspectionOkButton"), prompt));
        if (waitForScreen(QStringLiteral("MessageBox"), 2000))
            QVERIFY(tapNamed(QStringLiteral("noButton")));
        QVERIFY(waitForScreen(creationKey));
        QCOMPARE(value(screen + "newObjectType").toInt(), 8);
        QCOMPARE(value(screen + "parentObject.id()").toString(), node);
        QVERIFY(tapNamed(QStringLiteral("cancelButton")));
        if (waitForScreen(QStringLiteral("MessageBox"), 2000))
            QVERIFY(tapNamed(QStringLiteral("yesButton")));
        QVERIFY(waitForScreen(overviewKey));
        QVERIFY(!findVisible(currentScreen(), QStringLiteral("noInspectionPrompt")));
    }
    QVERIFY(tapNamed(QStringLiteral("createStructureButton2")));
    if (waitForScreen(QStringLiteral("MessageBox"), 2000))
        QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(creationKey));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "structureModel.rowCount()").toInt(), 1, 10000);
    QVERIFY(typeIntoField(findVisible(currentScreen(), QStringLiteral("primaryList")),
                          QStringLiteral("OBJ_Key"), QStringLiteral("M9")));

    // The tabs as tapped: structure, inspection, parts, connections.
    QCOMPARE(value(screen + "tabKinds").toStringList(),
             QStringList({"primary", "secondary", "parts", "connections"}));
    QVERIFY(tapText(QStringLiteral("Inspection Data")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "currentKind").toString(), QStringLiteral("secondary"),
                              5000);
    shot(QStringLiteral("recording-23-node-inspection.png"));
    QVERIFY(tapText(QStringLiteral("Parts")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "currentKind").toString(), QStringLiteral("parts"),
                              5000);
    int parts = 0;
    for (const char *type : {"partType_COVER", "partType_SHAFT"}) {
        QVERIFY(tapNamed(QStringLiteral("createPartButton")));
        // The type list slides in before it takes a tap.
        QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QString::fromLatin1(type)), 5000);
        QTest::qWait(300);
        QVERIFY(tapNamed(QString::fromLatin1(type)));
        ++parts;
        QTRY_COMPARE_WITH_TIMEOUT(value(screen + "partsTab.visiblePartEditors.length").toInt(),
                                  parts, 5000);
    }
    shot(QStringLiteral("recording-21-node-parts.png"));
    QVERIFY(tapText(QStringLiteral("Connections")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "currentKind").toString(),
                              QStringLiteral("connections"), 5000);
    QVERIFY(tapNamed(QStringLiteral("createPartButton")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(screen + "connectionsTab.selectedConnectionItem.sortOrder").toInt(), 1, 5000);
    QQuickItem *connections = value(screen + "connectionsTab").value<QQuickItem *>();
    QVERIFY(connections);
    QVERIFY(typeIntoField(connections, QStringLiteral("NOE_Type"), QStringLiteral("INL")));
    QCOMPARE(value(screen + "connectionsTab.selectedConnectionItem.listCaption").toString(),
             QStringLiteral("INL"));
    shot(QStringLiteral("recording-22-node-connection.png"));
    // The manhole inspection's form was seen on its tab: one OK creates them all.
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && currentKey() != overviewKey) {
        if (currentKey() == QLatin1String("MessageBox"))
            tapNamed(QStringLiteral("yesButton")) || tapNamed(QStringLiteral("okButton"));
        QTest::qWait(100);
    }
    QVERIFY(waitForScreen(overviewKey));
    // The new manhole is listed and selected.
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "selectedDBObject.readValue('OBJ_Key')").toString(),
                              QStringLiteral("M9"), 10000);
    // Listed at once with its inspection, without listing the manholes anew.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM NODINSP i JOIN NODE n ON "
                                "i.INS_Node_FK = n.OBJ_PK WHERE n.OBJ_Key = 'M9'")),
             QStringLiteral("1"));
    QCOMPARE(value(screen + "form.nodesList.count").toInt(), nodes + 2);

    // A search typed on the sections tab lists the matching names only and clears the
    // selection; a tap on a row clears the search again.
    QVERIFY(tapText(QStringLiteral("Sections")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "shownTab").toInt(), 0, 5000);
    const int sections = value(screen + "form.sectionsList.count").toInt();
    QVERIFY(tapNamed(QStringLiteral("searchInput"),
                     findVisible(currentScreen(), QStringLiteral("sectionsSearch"))));
    QTRY_VERIFY_WITH_TIMEOUT(!value(screen + "selectedDBObject.valid").toBool(), 5000);
    typeKeys(QStringLiteral("both"));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "form.sectionsList.count").toInt(), 1, 5000);
    QVERIFY(!value(screen + "selectedDBObject.valid").toBool());
    shot(QStringLiteral("recording-24-overview-search.png"));
    const QString found =
            value(screen + "rowObject(" + screen + "form.sectionsList, 0).id()").toString();
    QVERIFY(!found.isEmpty());
    QVERIFY(tapNamed(QStringLiteral("structureRow0")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "form.sectionsList.count").toInt(), sections, 5000);
    QCOMPARE(value(screen + "form.sectionsSearch.text").toString(), QString());
    // The tapped row is the selection, not the default row the full list would get.
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "selectedDBObject.id()").toString(), found, 5000);
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(NOP_Type || ':' || NOP_SortOrder, ',') FROM "
                                "(SELECT p.NOP_Type, p.NOP_SortOrder FROM NODPART p JOIN NODE n ON "
                                "p.NOP_Node_FK = n.OBJ_PK WHERE n.OBJ_Key = 'M9' ORDER BY "
                                "p.NOP_SortOrder)")),
             QStringLiteral("COVER:1,SHAFT:2"));
    QCOMPARE(sql(QStringLiteral("SELECT e.NOE_Type || ':' || e.NOE_SortOrder FROM NODENTRY e JOIN "
                                "NODE n ON e.NOE_Node_FK = n.OBJ_PK WHERE n.OBJ_Key = 'M9' AND "
                                "e.NOE_Deleted IS NULL")),
             QStringLiteral("INL:1"));

    // With manhole inspections on, a new pipe's form has the node data tabs: a manhole typed as
    // a new reference shows its fields there at once, with the key typed.
    QVERIFY(tapNamed(QStringLiteral("createStructureButton0")));
    if (waitForScreen(QStringLiteral("MessageBox"), 2000))
        QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(creationKey));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "structureModel.rowCount()").toInt(), 3, 10000);
    QVERIFY(typeIntoReference(findVisible(currentScreen(), QStringLiteral("primaryList")),
                              QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("M20")));
    QVERIFY(tapText(QStringLiteral("Upstream Node Data")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "currentKind").toString(), QStringLiteral("upstream"),
                              5000);
    QQuickItem *nodeFields = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (nodeFields = findVisible(currentScreen(), QStringLiteral("nodeDetailsList")))
                    && nodeFields->property("count").toInt() > 0,
            5000);
    QCOMPARE(value(screen + "upstreamDetails.model.getValueByRoleValue(268, 'OBJ_Key')").toString(),
             QStringLiteral("M20"));
    QTRY_VERIFY_WITH_TIMEOUT(fieldRow(nodeFields, QStringLiteral("OBJ_Key")), 5000);
    shot(QStringLiteral("recording-25-new-pipe-upstream-node.png"));
    // The downstream end, still empty, says where its node is entered.
    QVERIFY(tapText(QStringLiteral("Downstream Node Data")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("emptyNodeBox")), 5000);
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    if (waitForScreen(QStringLiteral("MessageBox"), 2000))
        QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(overviewKey));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM NODE WHERE OBJ_Key = 'M20'")),
             QStringLiteral("0"));
    QVERIFY(goHome());
}

// The values of a section chosen in one project are not offered for the first section of the
// next one: the question of copying them does not come.
void TestRecordingWalk::rememberedValuesEndWithTheirProject()
{
    const QString remembered = QStringLiteral("domainObjectValuesContainer.contextDomainObject");
    const QString rememberedValid = QStringLiteral("!!%1 && %1.valid === true").arg(remembered);
    QVERIFY(goHome());
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(menuKey));
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("openProjectOverviewButton")));
    QVERIFY(waitForScreen(overviewKey));
    QVERIFY(tapNamed(QStringLiteral("structureRow0")));
    QTRY_VERIFY_WITH_TIMEOUT(value(rememberedValid).toBool(), 5000);
    QVERIFY(goHome());

    TestSupport::FixtureProject other;
    QVERIFY(TestSupport::createFixtureProject(
            m_projects.path(), QStringLiteral("Other"),
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_DefSectionTpl_REF, "
                           "JOB_DefLateralTpl_REF, JOB_DefNodeTpl_REF, JOB_DefSectionCat_REF, "
                           "JOB_SortOrder) VALUES "
                           "('j2', 'Job', 'TVI', 'T-S', 'T-S', 'T-N', 'cat-obs', 1);"),
            QString(), other));
    m_otherProject = TestSupport::loadFixtureProject(other.folder);
    QVERIFY(m_otherProject);
    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveProject(
            Tavrin::QmlWrapper::CQmlDomainObject(m_otherProject));
    Tavrin::AppState::instance()->setActiveJob(
            m_otherProject->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("j2")));
    QVERIFY(!value(rememberedValid).toBool());

    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(menuKey));
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("openProjectOverviewButton")));
    QVERIFY(waitForScreen(overviewKey));
    QVERIFY(tapNamed(QStringLiteral("createStructureButton0")));
    QVERIFY2(!waitForScreen(QStringLiteral("MessageBox"), 2000), qPrintable(messageText()));
    QVERIFY(waitForScreen(creationKey));
    shot(QStringLiteral("recording-25-first-section-of-another-project.png"));
    QVERIFY(goHome());
}

int main(int argc, char *argv[])
{
    // Its clips record the fallback picture where no camera frame comes: at 5 frames a second.
    ProgramEnvironment environment;
    if (!environment.start("tst_recordingwalk", 5))
        return 1;
    BootSplash::setLauncher([](const QString &, const QStringList &) { return true; });
    CorvaneApplication::setStartupTimings(1500, 50);
    Velk::Library::RecordingOsActions actions(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")));
    Velk::Library::CVelkOsDefinitions::setOsActions(&actions);
    if (!installTemplates(CApplicationDirectories::applicationDirectoryFor(
                QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath()))) {
        fprintf(stderr, "tst_recordingwalk: the templates were not written\n");
        return 1;
    }
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        if (!qEnvironmentVariableIsEmpty(recordChildVariable)) {
            RecordingChild child(application);
            status = QTest::qExec(&child, argc, argv);
        } else {
            TestRecordingWalk test(application);
            status = QTest::qExec(&test, argc, argv);
        }
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    BootSplash::setLauncher({});
    Velk::Library::CVelkOsDefinitions::setOsActions(nullptr);
    return status;
}

#include "tst_recordingwalk.moc"
