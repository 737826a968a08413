// The operator's way to the project's documents through the real program under an X server of
// the test's own, by mouse clicks on the items as they lie on the window: MENU, the report
// preview and its PDF, the plan preview and its PDF, then, with the project closed, the project
// management's export with the viewer program onto a folder that stands in for the USB drive.
// Every screen reached is saved as a picture (in CORVANE_SCREENSHOT_DIR, else the working
// folder), and a page of each PDF is rendered with pdftoppm beside them, for the developer to
// look at.

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"
#include "screenwalk/projectroutes.h"

#include "libapplogic/coreapplication.h"
#include "libapplogic/sildratopdir.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/appstate.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethod>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// A 3D project: section S1 from MH1 to MH2 with inspection I1, its inclination measured at three
// points, and two observations with a photo each, and one 3D photo of the plan; its contractor
// has a logo.
QString walkRows(const QString &name)
{
    return QStringLiteral(
                   "UPDATE PROJECT SET PRJ_Type = 'PRO3D', PRJ_DefTemplate_REF = '%2';"
                   "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, "
                   "JOB_DefSectionTpl_REF, JOB_DefLateralTpl_REF) VALUES "
                   "('j1','Job 1','TVI',1,'%2','%2');"
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                   "VALUES ('n1','prj-%1','NOD','MH1',1),('n2','prj-%1','NOD','MH2',2);"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                   "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_Size1, OBJ_Length, OBJ_FlowDir, "
                   "OBJ_Unit, OBJ_SortOrder) VALUES "
                   "('s1','prj-%1','SEC','S1','n1','n2',300,24.5,1,'mm',1);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                   "INS_InspectionDir, INS_Template_REF, INS_InspectedLength, INS_Control, "
                   "INS_SortOrder) VALUES ('i1','s1','SEC','I1',1,'%2',24.5,0,1);"
                   "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, "
                   "OBS_Distance, OBS_SortOrder) VALUES ('o1','i1','BAB','Crack',3.25,1),"
                   "('o2','i1','BDC','Roots',17.5,2);"
                   "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, "
                   "OMM_FileName, OMM_SortOrder) VALUES ('m1','o1','PI1','1','S1_1.jpg',1),"
                   "('m2','o2','PI1','2','S1_2.jpg',2);"
                   "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Participant_REF, JPX_Type) VALUES "
                   "('x1','j1','pc','CON');"
                   "INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_Control, "
                   "MES_Method, MES_SortOrder) VALUES ('mes1','i1','INC',0,NULL,1);"
                   "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, "
                   "MP_SortOrder, MP_State) VALUES ('p1','mes1',0,0.5,1,0),"
                   "('p2','mes1',12,0.75,2,0),('p3','mes1',24.5,1.0,3,0);"
                   "INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName, DOC_FilePath, "
                   "DOC_SortOrder, DOC_MetaData, DOC_TableDir_REF, DOC_Record_REF) VALUES "
                   "('d1','PIC','plan1.png','Picture/Project/',1,'City=Lindau\nPlanFileName=Net "
                   "plan/A\n','05c88654-22b8-49e1-a63a-6e52c5f2833e','prj-%1');")
            .arg(name, ProjectWalkFiles::reportTemplateId());
}

bool drawPicture(const QString &path, const QColor &colour, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(60);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    return image.save(path);
}

QString runTool(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        *exitCode = -1;
        return QString();
    }
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestReportWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestReportWalk(CorvaneApplication &application) : ProgramWalker(application, 150) { }

private slots:
    void initTestCase();
    void reportPreviewCreatesThePdf();
    void storedNoInclinationLeavesItsPartOut();
    void toleranceShowsWhatTheReportUses();
    void planPreviewShowsThePlanAndCreatesItsPdf();
    void legendProfileColoursThePlan();
    void viewerExportWritesItsTreeToTheDrive();
    void cleanupTestCase();

private:
    // The drive of a command of the current screen: a folder of the test's, as the drive list
    // and its lock would give it.
    bool useDriveStandIns(const QString &command);
    // A page of a PDF as a picture beside the screenshots; false when pdftoppm refused.
    bool renderPage(const QString &pdf, const QString &name, int page = 1);
    // The first page whose text holds the word; 0 when none does.
    int pageWith(const QString &pdf, const QString &word);
    // How many images of the inspection's photos' size, or of the given size, the PDF holds; -1
    // when pdfimages failed.
    int photoCount(const QString &pdf) { return imageCount(pdf, 640, 480); }
    int imageCount(const QString &pdf, int width, int height);
    // Typed on the keyboard into the field with the focus, once a field has it; true when the
    // field then holds the text.
    bool typeKeys(const QString &text);
    // The chosen entry of the list input screen, through its drop-down, and its OK.
    bool chooseFromList(const QString &entry);
    // "Create document" on the report preview, and the text of the PDF it wrote.
    QString createReport(const QString &pdf);

    QTemporaryDir m_usb;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
};

void TestReportWalk::initTestCase()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(m_application.mainWindow());
    QVERIFY(openShotFolder());
    QVERIFY(answerStartQuestions());

    // The project as the project management lists it, loaded as the project commands load it.
    const QString root = Tavrin::AppLogic::CoreApplication::instance()->projectsRootPath();
    QVERIFY(QDir().mkpath(root));
    QVERIFY(TestSupport::createFixtureProject(root, QStringLiteral("Walk report"),
                                              walkRows(QStringLiteral("Walk report")),
                                              QStringLiteral("INSERT INTO PARTICIPANT (P_PK, "
                                                             "P_Type, P_Name1, P_LogoFile) VALUES "
                                                             "('pc','CON','Bau Sued','firm.png');"),
                                              m_fixture));
    QDir().mkpath(m_fixture.folder + QStringLiteral("Misc/Logo"));
    QImage logo(160, 64, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    QVERIFY(logo.save(m_fixture.folder + QStringLiteral("Misc/Logo/firm.png")));
    QVERIFY(drawPicture(m_fixture.folder + QStringLiteral("Picture/Sec/S1_1.jpg"), Qt::darkRed,
                        QStringLiteral("crack")));
    QVERIFY(drawPicture(m_fixture.folder + QStringLiteral("Picture/Sec/S1_2.jpg"), Qt::darkGreen,
                        QStringLiteral("roots")));
    QVERIFY(drawPicture(m_fixture.folder + QStringLiteral("Picture/Project/plan1.png"),
                        Qt::darkBlue, QStringLiteral("MH1 - S1 - MH2")));
    QVERIFY(QDir().mkpath(m_fixture.folder + QStringLiteral("Misc/Docu")));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveProject(
            Tavrin::QmlWrapper::CQmlDomainObject(m_project));
    Tavrin::AppState::instance()->setActiveJob(
            m_project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("j1")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.showReportPreview.available")).toBool(), 10000);
}

int TestReportWalk::pageWith(const QString &pdf, const QString &word)
{
    for (int page = 1; page < 50; ++page) {
        int exitCode = 0;
        const QString text =
                runTool(QStringLiteral("pdftotext"),
                        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                         QString::number(page), pdf, QStringLiteral("-")},
                        &exitCode);
        if (exitCode != 0)
            return 0;
        if (text.contains(word))
            return page;
    }
    return 0;
}

int TestReportWalk::imageCount(const QString &pdf, int width, int height)
{
    int exitCode = 0;
    const QString list =
            runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &exitCode);
    if (exitCode != 0)
        return -1;
    int count = 0;
    // page num type width height ...
    for (const QString &line : list.split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() > 4 && fields.at(3) == QString::number(width)
            && fields.at(4) == QString::number(height))
            ++count;
    }
    return count;
}

QString TestReportWalk::createReport(const QString &pdf)
{
    if (!tapNamed(QStringLiteral("createDocumentButton"))
        || !waitForScreen(QStringLiteral("MessageBox"), 120000)
        || !messageText().endsWith(QFileInfo(pdf).fileName()))
        return QString();
    int exitCode = 0;
    const QString text =
            runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &exitCode);
    return exitCode == 0 ? text : QString();
}

bool TestReportWalk::renderPage(const QString &pdf, const QString &name, int page)
{
    int exitCode = 0;
    const QString prefix = shotFolder().filePath(name);
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), pdf, prefix},
            &exitCode);
    return exitCode == 0 && QImage(prefix + QStringLiteral(".png")).width() > 100;
}

// MENU, "Report Preview": the set-up frame; "Create document" writes the project's report.
void TestReportWalk::reportPreviewCreatesThePdf()
{
    QVERIFY(openMenuAtPage(0));
    shot(QStringLiteral("report-menu.png"));
    QVERIFY(tapNamed(QStringLiteral("showReportPreviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
    QVERIFY(findVisible(currentScreen(), QStringLiteral("reportSetupFrame")));
    shot(QStringLiteral("report-setup.png"));
    const QString pdf = m_fixture.folder + QStringLiteral("Misc/Docu/Walk report.pdf");
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(tapNamed(QStringLiteral("createDocumentButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 120000));
    QVERIFY2(messageText().endsWith(QStringLiteral("Walk report.pdf")), qPrintable(messageText()));
    shot(QStringLiteral("report-created.png"));
    QVERIFY(QFileInfo(pdf).size() > 0);

    int exitCode = 0;
    const QString text =
            runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(text.contains(QStringLiteral("Walk report")), qPrintable(text.left(2000)));
    // The observations in their order, with their distances.
    const int first = text.indexOf(QStringLiteral("BAB"));
    const int second = text.indexOf(QStringLiteral("BDC"));
    QVERIFY2(first >= 0 && second > first, qPrintable(text.left(4000)));
    // In the project's number form, as its forms write them.
    const QString near = QLocale().toString(3.25, 'f', 2);
    const QString far = QLocale().toString(17.5, 'f', 2);
    QVERIFY2(text.indexOf(near) >= 0 && text.indexOf(far) > text.indexOf(near),
             qPrintable(text.left(4000)));
    QVERIFY(renderPage(pdf, QStringLiteral("report-page1")));
    const int protocol = pageWith(pdf, QStringLiteral("BDC"));
    QVERIFY(protocol > 0);
    QVERIFY(renderPage(pdf, QStringLiteral("report-protocol"), protocol));
    // The set-up's stored defaults: three observation photos a page, the basic inclination part.
    QCOMPARE(photoCount(pdf), 2);
    QVERIFY2(text.contains(QStringLiteral("Inclination Report")), qPrintable(text));
    // The contractor's logo heads the pages.
    QVERIFY(imageCount(pdf, 160, 64) > 0);

    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeScreenKey()));
}

// "No Inclination Protocol" chosen in the set-up frame is stored: the next report preview
// starts from it, and its report has no inclination part.
void TestReportWalk::storedNoInclinationLeavesItsPartOut()
{
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("showReportPreviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
    QQuickItem *choice = findVisible(currentScreen(), QStringLiteral("inclinationChoice"));
    QVERIFY(choice);
    QVERIFY(tapNamed(QStringLiteral("arrowArea"), choice));
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("No Inclination Protocol")), 5000);
    // Once the list stands open.
    QTest::qWait(300);
    shot(QStringLiteral("report-setup-inclination.png"));
    QVERIFY(tapText(QStringLiteral("No Inclination Protocol")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appSettings.getCustomSetting('REPORTINGSETTINGS', '')"))
                    .toString(),
            QStringLiteral("111101112111"), 5000);
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeScreenKey()));

    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("showReportPreviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
    QCOMPARE(findVisible(currentScreen(), QStringLiteral("inclinationChoice"))
                     ->property("currentIndex")
                     .toInt(),
             0);
    shot(QStringLiteral("report-setup-noinclination.png"));
    const QString pdf = m_fixture.folder + QStringLiteral("Misc/Docu/Walk report.pdf");
    QVERIFY(QFile::remove(pdf));
    const QString text = createReport(pdf);
    QVERIFY2(text.contains(QStringLiteral("BDC")), qPrintable(text.left(2000)));
    QVERIFY2(!text.contains(QStringLiteral("Inclination Report")), qPrintable(text));
    QCOMPARE(photoCount(pdf), 2);
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeScreenKey()));
}

// A tolerance typed past 1000 or as 0 is not what the report uses: once the editing ends the
// field shows the stored tolerance again.
void TestReportWalk::toleranceShowsWhatTheReportUses()
{
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("showReportPreviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
    const auto chooseInclination = [this](const QString &row) {
        QQuickItem *choice = findVisible(currentScreen(), QStringLiteral("inclinationChoice"));
        if (!choice || !tapNamed(QStringLiteral("arrowArea"), choice))
            return false;
        if (!QTest::qWaitFor([&] { return findText(row) != nullptr; }, 5000))
            return false;
        // Once the list stands open.
        QTest::qWait(300);
        // The list folds back into the rows: they stand still once it has.
        return tapText(row)
               && QTest::qWaitFor(
                       [&] {
                           return !choice->property("isExpanded").toBool()
                                  && choice->height()
                                             <= choice->property("captionHeight").toReal() + 0.5;
                       },
                       5000);
    };
    QVERIFY(chooseInclination(QStringLiteral("Inclination P91 Manual")));
    QQuickItem *input = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (input = findVisible(currentScreen(), QStringLiteral("toleranceAInput"))) != nullptr,
            5000);
    QQuickItem *frame = findVisible(currentScreen(), QStringLiteral("reportSetupFrame"));
    QVERIFY(frame);
    // The rows shown anew are laid out below the choice before the next frame.
    QQuickItem *choice = findVisible(currentScreen(), QStringLiteral("inclinationChoice"));
    QTRY_VERIFY_WITH_TIMEOUT(input->mapToScene(QPointF(0, 0)).y()
                                     >= choice->mapToScene(QPointF(0, choice->height())).y(),
                             5000);
    const int windowHeight = int(windowItem()->height());
    QVERIFY(dragUntil(scenePoint(frame), -300, [&] {
        return input->mapToScene(QPointF(0, input->height())).y() < windowHeight - 40;
    }));
    const auto stored = [this] {
        return value(QStringLiteral("merivane.appSettings.getCustomSetting("
                                    "'REPORTINGSETTINGS_TOLERANCE_A', '')"))
                .toString();
    };
    // The on-screen keyboard opens over the lower part of the window; the field lies above it.
    const auto aboveTheKeyboard = [&] {
        const QInputMethod *keyboard = QGuiApplication::inputMethod();
        const qreal top = windowItem()->height()
                          - (keyboard->isVisible() ? keyboard->keyboardRectangle().height() : 0);
        return keyboard->isVisible() && input->mapToScene(QPointF(0, input->height())).y() <= top;
    };
    const auto typeOver = [&](const QString &digits) {
        tap(input);
        QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(aboveTheKeyboard(), 5000);
        QTest::keyClick(windowItem()->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(windowItem()->window(), Qt::Key_Backspace);
        for (const QChar digit : digits)
            QTest::keyClick(windowItem()->window(), digit.toLatin1());
    };
    struct Typed
    {
        const char *digits;
        const char *shown; // and stored, once the editing has ended
    };
    // "1500" passes 150 on its way; "0" and nothing are never taken.
    for (const Typed &typed :
         {Typed{"1500", "150"}, Typed{"0", "150"}, Typed{"", "150"}, Typed{"60", "60"}}) {
        typeOver(QLatin1String(typed.digits));
        QCOMPARE(input->property("text").toString(), QLatin1String(typed.digits));
        if (QLatin1String(typed.digits) == QLatin1String("1500"))
            shot(QStringLiteral("report-setup-tolerance-typed.png"));
        // A tap beside the field ends the editing.
        QVERIFY(tapText(QStringLiteral("Fix tolerance class A")));
        QTRY_VERIFY_WITH_TIMEOUT(!input->hasActiveFocus(), 5000);
        QCOMPARE(input->property("text").toString(), QLatin1String(typed.shown));
        QCOMPARE(stored(), QLatin1String(typed.shown));
    }
    shot(QStringLiteral("report-setup-tolerance.png"));

    // As the earlier walk left it.
    QVERIFY(chooseInclination(QStringLiteral("No Inclination Protocol")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appSettings.getCustomSetting('REPORTINGSETTINGS', '')"))
                    .toString(),
            QStringLiteral("111101112111"), 5000);
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeScreenKey()));
}

// MENU, "Plan preview": the page of the 3D photo; its options; "Create document" writes the
// plan under the plan file name made a plain name.
void TestReportWalk::planPreviewShowsThePlanAndCreatesItsPdf()
{
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("showPlanPreviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("PlanPreview::PlanPreviewScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("planPage")), 60000);
    QQuickItem *page = findVisible(currentScreen(), QStringLiteral("planPage"));
    QTRY_COMPARE_WITH_TIMEOUT(page->property("status").toInt(), 1, 10000); // Image.Ready
    shot(QStringLiteral("plan-preview.png"));
    QVERIFY(tapNamed(QStringLiteral("optionsButton")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("optionsBox")), 5000);
    shot(QStringLiteral("plan-options.png"));
    QVERIFY(tapNamed(QStringLiteral("legendProfilesButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::LegendProfilesSelectionScreen")));
    shot(QStringLiteral("legend-profiles.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(QStringLiteral("PlanPreview::PlanPreviewScreen")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!findVisible(currentScreen(), QStringLiteral("optionsBox")), 5000);

    const QString pdf = m_fixture.folder + QStringLiteral("Misc/Docu/Net plan_A.pdf");
    QVERIFY(tapNamed(QStringLiteral("createDocumentButton")));
    // The document made, the screen closes onto the menu it came from.
    QVERIFY(waitForScreen(menuScreenKey(), 120000));
    QVERIFY(QFileInfo::exists(pdf));
    int exitCode = 0;
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(info.contains(QStringLiteral("Pages:")), qPrintable(info));
    QVERIFY(renderPage(pdf, QStringLiteral("plan-page1")));

    // Again, onto the drive.
    QVERIFY(tapNamed(QStringLiteral("showPlanPreviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("PlanPreview::PlanPreviewScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("planPage")), 60000);
    QVERIFY(useDriveStandIns(QStringLiteral("exportPlan")));
    QVERIFY(tapNamed(QStringLiteral("printToUsbButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 120000));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::FileDialogScreen")));
    QVERIFY(tapNamed(QStringLiteral("selectButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 60000));
    QVERIFY2(messageText().startsWith(QStringLiteral("As built plan exported.")),
             qPrintable(messageText()));
    shot(QStringLiteral("plan-exported.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    const QString onDrive = m_usb.path() + QStringLiteral("/As_built_plan_Walk report.pdf");
    runTool(QStringLiteral("pdfinfo"), {onDrive}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY(waitForScreen(QStringLiteral("PlanPreview::PlanPreviewScreen")));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeScreenKey()));
}

bool TestReportWalk::typeKeys(const QString &text)
{
    auto *window = qobject_cast<QQuickWindow *>(m_application.mainWindow());
    const auto focusedText = [window]() -> QVariant {
        QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
        return focused ? focused->property("text") : QVariant();
    };
    if (!QTest::qWaitFor([&] { return focusedText().isValid(); }, 5000))
        return false;
    const QString before = focusedText().toString();
    for (const QChar c : text)
        QTest::keyClick(m_application.mainWindow(), c.toLatin1());
    return QTest::qWaitFor([&] { return focusedText().toString() == before + text; }, 5000);
}

bool TestReportWalk::chooseFromList(const QString &entry)
{
    if (!waitForScreen(QStringLiteral("Input::ListInputScreen"))
        || !tapNamed(QStringLiteral("arrowArea")))
        return false;
    if (!QTest::qWaitFor([&] { return findText(entry) != nullptr; }, 5000) || !tapText(entry))
        return false;
    return tapNamed(QStringLiteral("okButton"));
}

// From the plan's options, a legend profile for the sections' material, made by taps: a new
// item with one value, a second value linked in the item editor, stored, then chosen as the
// current profile; the plan's options show the item's colour and the photo tool's colours
// follow the two materials.
void TestReportWalk::legendProfileColoursThePlan()
{
    const QString legendFile = CApplicationDirectories::settingsDirectory()
                               + QStringLiteral("asBuiltPlanLegendProfiles/")
                               + ProjectWalkFiles::reportTemplateId() + QStringLiteral(".json");
    QFile::remove(legendFile);
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("showPlanPreviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("PlanPreview::PlanPreviewScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("planPage")), 60000);
    QVERIFY(tapNamed(QStringLiteral("optionsButton")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("optionsBox")), 5000);
    // The buttons of the shown options take their places once the column is laid out again;
    // until then they lie on top of each other and a tap lands on the last of them.
    const auto laidOut = [this] {
        QQuickItem *legend = findVisible(currentScreen(), QStringLiteral("legendProfilesButton"));
        QQuickItem *ok = findVisible(currentScreen(), QStringLiteral("okButton"));
        return legend && ok
               && !legend->mapRectToScene(legend->boundingRect())
                           .intersects(ok->mapRectToScene(ok->boundingRect()));
    };
    QTRY_VERIFY_WITH_TIMEOUT(laidOut(), 5000);
    QVERIFY(tapNamed(QStringLiteral("legendProfilesButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::LegendProfilesSelectionScreen")));

    // A new profile: the column first, then its first item and that item's value.
    QVERIFY(tapNamed(QStringLiteral("leftButton2")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ColumnsAutocompleteScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("Material")), 10000);
    QVERIFY(tapText(QStringLiteral("Material")));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::LegendProfileEditor")));
    QVERIFY(tapNamed(QStringLiteral("leftButton2")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QVERIFY(typeKeys(QStringLiteral("Pipes")));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(chooseFromList(QStringLiteral("Polyvinyl chloride")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::LegendProfileEditor")));
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("Pipes")), 5000);
    shot(QStringLiteral("legend-profile-editor.png"));

    // The same name again is refused before a value is offered.
    QVERIFY(tapNamed(QStringLiteral("leftButton2")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QVERIFY(typeKeys(QStringLiteral("Pipes")));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QCOMPARE(messageText(), QStringLiteral("Given Profiles Items name is alearedy used"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::LegendProfileEditor")));

    // The item editor links the second material; its OK hands both back.
    QVERIFY(tapNamed(QStringLiteral("editIcon")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::LegendProfileItemEditor")));
    QVERIFY(tapNamed(QStringLiteral("leftButton2")));
    QVERIFY(chooseFromList(QStringLiteral("Concrete")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::LegendProfileItemEditor")));
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("Concrete")), 5000);
    shot(QStringLiteral("legend-item-editor.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::LegendProfileEditor")));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::LegendProfilesSelectionScreen")));

    // Listed again on the selection screen; chosen and confirmed, it colours the plan.
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("Material")), 5000);
    QVERIFY(tapText(QStringLiteral("Material")));
    QQuickItem *profiles = findVisible(currentScreen(), QStringLiteral("selectionList"));
    QVERIFY(profiles);
    QTRY_COMPARE_WITH_TIMEOUT(profiles->property("currentIndex").toInt(), 0, 5000);
    // A tap on the row between its name and its edit icon keeps the choice; one below the
    // rows clears it, and one on the name makes it again.
    QQuickItem *editIcon = findVisible(currentScreen(), QStringLiteral("editIcon"));
    QVERIFY(editIcon);
    QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                      editIcon->mapToScene(QPointF(-16, editIcon->height() / 2)).toPoint());
    QCOMPARE(profiles->property("currentIndex").toInt(), 0);
    const QString manager =
            QStringLiteral("screenManager._stackView.currentItem.allLegendProfilesManager");
    QCOMPARE(value(manager + QStringLiteral(".getCurrentProfile()")).toString(),
             QStringLiteral("Material"));
    QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                      profiles->mapToScene(QPointF(profiles->width() / 2, 200)).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(profiles->property("currentIndex").toInt(), -1, 5000);
    QVERIFY(tapText(QStringLiteral("Material")));
    QTRY_COMPARE_WITH_TIMEOUT(profiles->property("currentIndex").toInt(), 0, 5000);
    shot(QStringLiteral("legend-profiles-chosen.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("PlanPreview::PlanPreviewScreen")));
    // The legend's rows stand near the end of the options.
    QQuickItem *options = findVisible(currentScreen(), QStringLiteral("optionsList"));
    QVERIFY(options);
    QVERIFY(QMetaObject::invokeMethod(options, "positionViewAtEnd"));
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("Plan file name")), 5000);
    QVERIFY(findText(QStringLiteral("Pipes")));
    shot(QStringLiteral("plan-options-legend.png"));
    const QVariantMap colours =
            value(QStringLiteral("screenManager._stackView.currentItem.planModel"
                                 ".getColorPaletteMap()"))
                    .toMap();
    QVERIFY2(colours.contains(QStringLiteral("PVC")) && colours.contains(QStringLiteral("CON")),
             qPrintable(QStringList(colours.keys()).join(QLatin1Char(','))));
    QCOMPARE(colours.value(QStringLiteral("CON")), colours.value(QStringLiteral("PVC")));
    QVERIFY(!colours.value(QStringLiteral("PVC")).toString().isEmpty());
    QCOMPARE(value(QStringLiteral("screenManager._stackView.currentItem.planModel"
                                  ".getColumnNameForPaletteMapping()"))
                     .toString(),
             QStringLiteral("OBJ_Material"));

    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!findVisible(currentScreen(), QStringLiteral("optionsBox")), 5000);
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeScreenKey()));
    QFile file(legendFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject legend = QJsonDocument::fromJson(file.readAll())
                                       .object()
                                       .value(QStringLiteral("LEGEND"))
                                       .toObject();
    QCOMPARE(legend.value(QStringLiteral("CURRENT_PROFILE")).toString(),
             QStringLiteral("Material"));
    const QJsonArray items = legend.value(QStringLiteral("PROFILES"))
                                     .toArray()
                                     .at(0)
                                     .toObject()
                                     .value(QStringLiteral("ITEMS"))
                                     .toArray();
    QCOMPARE(items.size(), 1);
    QStringList values;
    for (const QJsonValue &entry : items.at(0).toObject().value(QStringLiteral("VALUES")).toArray())
        values << entry.toObject().value(QStringLiteral("DATABASE_VALUE")).toString();
    QCOMPARE(values, QStringList({QStringLiteral("PVC"), QStringLiteral("CON")}));
}

bool TestReportWalk::useDriveStandIns(const QString &command)
{
    const QString standIns =
            QStringLiteral(
                    "var c = screenManager._stackView.currentItem.%2;"
                    "c.usbDevices = Qt.createQmlObject('import QtQuick 2.15; QtObject {"
                    " function getUSBMountPathRoot() { return [\"%1\", true] }"
                    " function isOnMountedDrive(p) { return String(p).indexOf(\"%1\") === 0 }"
                    " }', c);"
                    "c.driveAccess = Qt.createQmlObject('import QtQuick 2.15; QtObject {"
                    " function lock(p) { return true } function unlock() { } }', c); true")
                    .arg(m_usb.path(), command);
    return value(standIns).toBool();
}

// The project closed from the menu; the project management's viewer export onto the drive.
void TestReportWalk::viewerExportWritesItsTreeToTheDrive()
{
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("closeProjectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("merivane.appStateData.activeProject.valid")).toBool(), 10000);
    m_project.reset();
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("openProjectManagementButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.list.count")).toInt() >= 1,
            10000);
    QVERIFY(useDriveStandIns(QStringLiteral("commands.viewerExport")));
    // The first row, tapped on its name.
    QQuickItem *list = findVisible(currentScreen(), QStringLiteral("projectList"));
    QVERIFY(list);
    const QPoint firstRow = list->mapToScene(QPointF(list->width() / 3, 30)).toPoint();
    QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, firstRow);
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.selectedCount")).toInt(), 1,
            5000);
    QVERIFY(tapNamed(QStringLiteral("importExportButton")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("viewerExportButton")),
                             5000);
    shot(QStringLiteral("export-projects.png"));
    QVERIFY(tapNamed(QStringLiteral("viewerExportButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::FileDialogScreen")));
    shot(QStringLiteral("export-drive.png"));
    QVERIFY(tapNamed(QStringLiteral("selectButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ExportToSildraScreen")));
    // The copy's percentage is shown beside its bar, in a colour the dark screen shows.
    QQuickItem *percent = findVisible(currentScreen(), QStringLiteral("progressText"));
    QVERIFY(percent);
    QVERIFY(percent->property("text").toString().endsWith(QLatin1Char('%')));
    QCOMPARE(percent->property("color").value<QColor>(), QColor(Qt::white));
    shot(QStringLiteral("export-running.png"));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 120000));
    QVERIFY2(messageText().startsWith(QStringLiteral("Project exported to Sildra")),
             qPrintable(messageText()));
    shot(QStringLiteral("export-done.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));

    const QString top = m_usb.path() + QStringLiteral("/Sildra_Walk report");
    QVERIFY(Tavrin::Sildra::isSildraTopDir(top));
    QVERIFY(QFileInfo::exists(top + QStringLiteral("/Start.exe")));
    const QString copy = top + QStringLiteral("/Projects/Walk report/");
    QVERIFY(QFileInfo::exists(copy + QStringLiteral("project.zd")));
    QVERIFY(QFileInfo::exists(copy + QStringLiteral("Picture/Sec/S1_1.jpg")));
    const QString report = copy + QStringLiteral("Misc/Docu/S-S1-0-0.pdf");
    int exitCode = 0;
    runTool(QStringLiteral("pdfinfo"), {report}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY(renderPage(report, QStringLiteral("export-report-page1")));
}

void TestReportWalk::cleanupTestCase()
{
    if (m_project)
        TestSupport::unloadFixtureProject(m_project);
}

int main(int argc, char *argv[])
{
    ProgramEnvironment environment;
    if (!environment.start("tst_reportwalk"))
        return 1;
    if (!ProjectWalkFiles::prepareApplicationFolder(QString::fromLocal8Bit(argv[0]))) {
        fprintf(stderr, "tst_reportwalk: the application folder was not prepared\n");
        return 1;
    }
    // The viewer export checks the drive's file system first.
    return runProgramWalk<TestReportWalk>(argc, argv, [](Velk::Library::RecordingOsActions &os) {
        os.setOutput("Filesystem state:         clean\n");
    });
}

#include "tst_reportwalk.moc"
