// The program on the simulated unit, set up as scripts/run starts it (simulatedunit.h), driven by
// taps: the live picture moves, the crawler panel's forward button drives the crawler and the
// reel's distance grows, an inspection with a coded observation is made from the installed
// catalogs, and what the program asked of the machine went to the stand-ins' log.

#include "inspectionsteps.h"
#include "recordedpicture.h"
#include "reportpages.h"
#include "screenchecks.h"
#include "simulatedunit.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/system/usbdrives.h"
#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "testsupport/logcapture.h"
#include "testsupport/xvfbdisplay.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QtTest>

#include <cstdio>
#include <optional>

// Last: Xlib's macros.
#include "nextday.h"

namespace {

SimulatedUnit *unit = nullptr;
QString unitFolder;
LogCapture *programLog = nullptr;

// The program's warnings and errors through Qt's messages (the device system's among them),
// passed on to the handler before.
QStringList &qtProblems()
{
    static QStringList problems;
    return problems;
}
QtMessageHandler previousHandler = nullptr;
void recordQtProblem(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        qtProblems() << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// The number in a distance text ("12.35 m" or "12,35 m"), or -1.
double distanceIn(const QString &text)
{
    const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("([0-9]+)[.,]([0-9]+)")).match(text);
    return match.hasMatch() ? (match.captured(1) + QLatin1Char('.') + match.captured(2)).toDouble()
                            : -1.0;
}

// What a tool printed, or "" when it did not end well.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of a text that are column names of the project database ("OBJ_Key", "INS_Key").
QStringList columnNamesIn(const QString &text)
{
    QStringList names;
    auto it = QRegularExpression(QStringLiteral("\\b(OBJ|INS|OBS|PRJ|JOB|OP|EQ|P)_[A-Za-z0-9_]+"))
                      .globalMatch(text);
    while (it.hasNext())
        names << it.next().captured();
    return names;
}

// Date and time texts that are not the locale's: a date's ISO form ("2026-12-30T21:34:49") and
// a script or Qt date's default text ("Wed Dec 30 21:34:49 2026 GMT", "Wed Dec 30 2026").
QStringList foreignDatesIn(const QString &text)
{
    QStringList found;
    auto it = QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}|"
                                                "\\b(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} "
                                                "+\\d{1,2} (\\d{2}:\\d{2}:\\d{2}|\\d{4})"))
                      .globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    return found;
}

// The texts of the visible items under the root.
void collectTexts(QQuickItem *root, QStringList &texts)
{
    if (!root || !root->isVisible())
        return;
    const QVariant text = root->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        texts << text.toString();
    for (QQuickItem *child : root->childItems())
        collectTexts(child, texts);
}

QStringList logLines()
{
    QFile file(unit->logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestSimUnitWalk : public QObject, private InspectionSteps
{
    Q_OBJECT

public:
    explicit TestSimUnitWalk(CorvaneApplication &application)
        : InspectionSteps(application, unit->rootPath() + QStringLiteral("/media/sdcard"),
                          QStringLiteral("Sim 1"), 300)
    {
        // A project in the screens' language, coded with the English catalogs.
        m_projectLanguage = QStringLiteral("English");
        m_jobCatalogAndTemplate = QStringLiteral("cat-en-sec T-en-sec");
        m_captions = {
                {QStringLiteral("OBJ_Key"), QStringLiteral("Section")},
                {QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("Start manhole")},
                {QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("End manhole")},
                {QStringLiteral("INS_Key"), QStringLiteral("Inspection")},
                {QStringLiteral("INS_InspectionDir"), QStringLiteral("Inspection direction")}};
        m_inspectionDirection = QStringLiteral("Downstream (with the flow)");
        // The inspection keeps the key its form gives it, as a newcomer leaves it.
        m_inspectionKey.clear();
    }

private:
    // The texts a row's list offers, opened by a tap and closed by a second one.
    QStringList offeredChoices(QQuickItem *row, const QString &shotName)
    {
        QQuickItem *opener = row ? findVisible(row, QStringLiteral("listCombo")) : nullptr;
        if (!opener && row)
            opener = findVisible(row, QStringLiteral("captionArea"));
        if (!opener)
            return {};
        if (!listStandsOpen(row))
            tap(opener);
        QTest::qWait(400);
        shotStep(shotName);
        QStringList offered;
        for (int i = 0; i < 30; ++i) {
            QQuickItem *item = findVisible(row, QStringLiteral("comboItem%1").arg(i));
            if (!item)
                break;
            offered << item->property("text").toString();
        }
        tap(opener);
        QTest::qWait(400);
        return offered;
    }

    QStringList m_screenProblems;

    // The overlay's distance texts ("1,05 m"), as the painter draws them into the picture.
    QStringList overlayDistances()
    {
        QStringList found;
        Tavrin::VideoOverlay::CVideoOverlayManager &manager = m_application.overlayManager();
        for (Tavrin::VideoOverlay::CVideoOverlayElement *element : *manager.getElementList()) {
            const QString text = element && element->enabled()
                                         ? element->property("text").toString()
                                         : QString();
            if (QRegularExpression(QStringLiteral("^-?[0-9]+[.,][0-9]+ (m|ft)$"))
                        .match(text)
                        .hasMatch())
                found << text;
        }
        return found;
    }

    // The menu's CLOSE INSPECTION, when one is active.
    void closeTheInspection()
    {
        QVERIFY(goHome());
        const QString active = QStringLiteral("merivane.appStateData.activeInspection.valid");
        if (!value(active).toBool())
            return;
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("closeInspectionButton")));
        QTest::qWait(500);
        if (currentKey() == QLatin1String("MessageBox") && !tapNamed(QStringLiteral("yesButton")))
            answerMessageBoxes();
        QTRY_VERIFY_WITH_TIMEOUT(!value(active).toBool(), 10000);
        QVERIFY(goHome());
    }

    // Held that long, CRAWLER FORWARD drives the crawler; the panel is closed again.
    void driveFor(int milliseconds)
    {
        QVERIFY(goHome());
        QQuickItem *popup = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((popup = findNamed(QStringLiteral("dashboardCrawlerPopup")))
                                         && popup->isEnabled(),
                                 15000);
        tap(popup);
        const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                                ".dashboardContentItem.dashboardCenterPage"
                                                ".crawlerPanel.expanded");
        QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 5000);
        QQuickItem *forward = findNamed(QStringLiteral("crawler17"));
        QVERIFY(forward);
        QTRY_VERIFY_WITH_TIMEOUT(forward->isEnabled(), 10000);
        QWindow *window = m_application.mainWindow();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QTRY_VERIFY_WITH_TIMEOUT(unit->reel()->driving(), 5000);
        QTest::qWait(milliseconds);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QTRY_VERIFY_WITH_TIMEOUT(!unit->reel()->driving(), 5000);
        // The reel's last counts are in.
        const int frames = unit->reel()->framesSent();
        QTRY_VERIFY_WITH_TIMEOUT(unit->reel()->framesSent() > frames + 3, 5000);
        tap(popup);
        QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 5000);
    }

    // From the menu's project overview to a new section's form; a question the overview asks
    // first is answered No.
    bool openSectionCreation()
    {
        if (!openMenuAtPage(0) || !tapNamed(QStringLiteral("openProjectOverviewButton"))
            || !waitForScreen(QStringLiteral("ProjectOverview::ProjectOverviewScreen")))
            return false;
        QTest::qWait(300);
        if (!tapNamed(QStringLiteral("createStructureButton0")))
            return false;
        if (waitForScreen(QStringLiteral("MessageBox"), 1500)
            && !tapNamed(QStringLiteral("noButton")))
            return false;
        return waitForScreen(QStringLiteral("ProjectOverview::CreateObjectScreen"));
    }

    // From the menu's project overview: S001 between MH001 and MH002, 42.50 m of vitrified
    // clay 300 mm high (round, as a new pipe starts, so 300 mm wide as well), its inspection
    // cleaned by high-pressure flushing, downstream.
    void createFilledSection()
    {
        const QString overviewKey = QStringLiteral("ProjectOverview::ProjectOverviewScreen");
        const QString creation = QStringLiteral("ProjectOverview::CreateObjectScreen");
        QVERIFY(openSectionCreation());
        QTRY_VERIFY_WITH_TIMEOUT(formRow(QStringLiteral("End manhole")), 10000);
        QVERIFY(typeIntoRow(QStringLiteral("Section"), QStringLiteral("S001")));
        QVERIFY(typeNewReference(QStringLiteral("Start manhole"), QStringLiteral("MH001")));
        QVERIFY(waitForScreen(creation));
        QVERIFY(typeNewReference(QStringLiteral("End manhole"), QStringLiteral("MH002")));
        QVERIFY(waitForScreen(creation));
        QVERIFY(choose(formRow(QStringLiteral("Material")), -1,
                       QStringLiteral("filled-section-materials"),
                       QStringLiteral("Vitrified clay")));
        QVERIFY(typeIntoNumber(QStringLiteral("Height/diameter"), QStringLiteral("integerEditor"),
                               QStringLiteral("300")));
        // In the project's own number form, as its keyboard offers it.
        QVERIFY(typeIntoNumber(QStringLiteral("Length"), QStringLiteral("decimalEditor"),
                               QStringLiteral("42") + QLocale().decimalPoint()
                                       + QStringLiteral("50")));
        QVERIFY2(ScreenChecks::textsUnder(formRow(QStringLiteral("Shape")))
                         .contains(QStringLiteral("Circular")),
                 qPrintable(ScreenChecks::textsUnder(formRow(QStringLiteral("Shape")))
                                    .join(QStringLiteral(" | "))));
        QTRY_VERIFY2_WITH_TIMEOUT(
                ScreenChecks::textsUnder(formRow(QStringLiteral("Width")))
                        .contains(QStringLiteral("300")),
                qPrintable(ScreenChecks::textsUnder(formRow(QStringLiteral("Width")))
                                   .join(QStringLiteral(" | "))),
                5000);
        shotStep(QStringLiteral("filled-section"));
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QTRY_COMPARE_WITH_TIMEOUT(
                value(QStringLiteral("screenManager._stackView.currentItem.currentKind"))
                        .toString(),
                QStringLiteral("secondary"), 5000);
        QTest::qWait(300);
        QVERIFY(choose(formRow(QStringLiteral("Inspection direction")), -1,
                       QStringLiteral("filled-inspection-directions"),
                       QStringLiteral("Downstream (with the flow)")));
        QVERIFY(choose(formRow(QStringLiteral("Cleaned")), -1,
                       QStringLiteral("filled-inspection-cleaned"), QStringLiteral("Yes")));
        QVERIFY(choose(formRow(QStringLiteral("Cleaning method")), -1,
                       QStringLiteral("filled-inspection-methods"),
                       QStringLiteral("High-pressure flushing")));
        shotStep(QStringLiteral("filled-inspection"));
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && currentKey() != overviewKey) {
            if (currentKey() == QLatin1String("MessageBox")) {
                qInfo("creation asks: %s", qPrintable(messageText()));
                if (!tapNamed(QStringLiteral("yesButton")))
                    tapNamed(QStringLiteral("okButton"));
            }
            QTest::qWait(100);
        }
        QVERIFY(waitForScreen(overviewKey));
        // The section's row names its manholes under its name.
        QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("MH001 -> MH002")), 5000);
        shotStep(QStringLiteral("overview-section-manholes"));
        QCOMPARE(sql(QStringLiteral("SELECT OBJ_Material || ' ' || OBJ_Shape || ' ' || OBJ_Size1 "
                                    "|| '/' || OBJ_Size2 || ' ' || OBJ_Length FROM SECTION "
                                    "WHERE OBJ_Key = 'S001'")),
                 QStringLiteral("VC KREIS 300/300 42.5"));
        QCOMPARE(sql(QStringLiteral("SELECT INS_Cleaned || ' ' || INS_CleanedMethod FROM SECINSP")),
                 QStringLiteral("1 HP"));
        QVERIFY(goHome());
    }

    // Tapped, typed into over what it held, closed by the keyboard's enter: a number field.
    bool typeIntoNumber(const QString &caption, const QString &editor, const QString &text)
    {
        if (!tapRowField(caption, editor))
            return false;
        QTest::qWait(300);
        QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
        type(text);
        QTest::keyClick(m_application.mainWindow(), Qt::Key_Return);
        QTest::qWait(300);
        return true;
    }

    // From the menu's project overview, S001 selected: its inspection entered.
    bool enterTheSection()
    {
        if (!openMenuAtPage(0) || !tapNamed(QStringLiteral("openProjectOverviewButton"))
            || !waitForScreen(QStringLiteral("ProjectOverview::ProjectOverviewScreen")))
            return false;
        QTest::qWait(500);
        const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
        if (value(screen + "selectedDBObject.readValue('OBJ_Key')").toString()
            != QLatin1String("S001"))
            tapText(QStringLiteral("S001"));
        QDeadlineTimer deadline(5000);
        while (!value(screen + "enterInspectionCommand.executionEnabled").toBool()
               && !deadline.hasExpired())
            QTest::qWait(50);
        shotStep(QStringLiteral("overview-before-entering"));
        if (!tapNamed(QStringLiteral("enterInspectionButton")) || !waitForScreen(homeScreenKey()))
            return false;
        QDeadlineTimer entered(5000);
        while (!value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool()
               && !entered.hasExpired())
            QTest::qWait(50);
        QTest::qWait(300);
        return value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool();
    }

    // Structural defects > crack > longitudinal, 2 mm at 3 o'clock, stored with a photo; the
    // overlay's distance at that moment is the stored distance.
    void codeACrackWithAPhoto(int before)
    {
        const QStringList shown = overlayDistances();
        // Coded without a running video, as the unit asks to be confirmed.
        QVERIFY(tapNamed(QStringLiteral("dashboardNewObservation")));
        if (waitForScreen(QStringLiteral("MessageBox"), 3000)) {
            qInfo("coding asks: %s", qPrintable(messageText()));
            QVERIFY(tapNamed(QStringLiteral("yesButton")));
        }
        QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationScreen")));
        QVERIFY(waitForEntryRows());
        QTest::qWait(300);
        QVERIFY(choose(menuRow(), 0, QStringLiteral("continued-crack-classes")));
        QVERIFY(choose(menuRow(), 1, QStringLiteral("continued-crack-codes")));
        QTRY_VERIFY_WITH_TIMEOUT(!editValue("observationCode").isEmpty(), 5000);
        QTest::qWait(300);
        QVERIFY(choose(findVisible(currentScreen(), QStringLiteral("observationRow1")), 1,
                       QStringLiteral("continued-crack-kinds")));
        QVERIFY(choose(findVisible(currentScreen(), QStringLiteral("observationRow2")), 0,
                       QStringLiteral("continued-crack-directions")));
        for (const auto &[column, text] :
             {std::pair{"OBS_Q1_Value", "2"}, std::pair{"OBS_ClockPos1", "3"}}) {
            QVERIFY(typeIntoEntry(QLatin1String(column), QLatin1String(text)));
            QTest::keyClick(m_application.mainWindow(), Qt::Key_Return);
            QTest::qWait(300);
        }
        QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("screenManager._stackView.currentItem"
                                                      ".editModel.inputComplete"))
                                         .toBool(),
                                 5000);
        QVERIFY(storeEntry(QStringLiteral("createWithPhotoButton"), before));
        QTRY_COMPARE_WITH_TIMEOUT(sql(QStringLiteral("SELECT COUNT(*) FROM SECOBSMM WHERE "
                                                     "OMM_Type = 'PI1' AND OMM_Deleted IS NULL")),
                                  QString::number(before + 1), 20000);
        QVERIFY(waitForScreen(homeScreenKey()));
        shotStep(QStringLiteral("simunit-continued-observation-%1").arg(before));
        const QString stored = sql(QStringLiteral("SELECT OBS_Distance FROM SECOBS ORDER BY "
                                                  "OBS_Distance DESC LIMIT 1"));
        QVERIFY2(shown.size() == 1, qPrintable(shown.join(QLatin1Char(' '))));
        QVERIFY2(qAbs(distanceIn(shown.first()) - stored.toDouble()) < 0.011,
                 qPrintable(shown.first() + QStringLiteral(" on the overlay, ") + stored
                            + QStringLiteral(" stored")));
        QVERIFY2(qAbs(distanceIn(overlayDistances().value(0)) - stored.toDouble()) < 0.011,
                 qPrintable(overlayDistances().join(QLatin1Char(' '))));
    }

private slots:
    void initTestCase()
    {
        QmlProblemLog::install();
        QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
        QVERIFY(openShotFolder());
        QVERIFY(answerStartQuestions());
        shotStep(QStringLiteral("simunit-start"));
    }
    // What an operator reads on a screen of the day: no column name where a caption belongs,
    // no date in a form other than the locale's. Checked on every screen pictured.
    QImage shotStep(const QString &name) override
    {
        QStringList texts;
        collectTexts(windowItem(), texts);
        for (const QString &text : qAsConst(texts)) {
            const QStringList problems = columnNamesIn(text) + foreignDatesIn(text);
            if (!problems.isEmpty())
                m_screenProblems << name + QStringLiteral(": ") + problems.join(QLatin1Char(' '));
        }
        return InspectionSteps::shotStep(name);
    }

    // Each step ends without a warning of the QML engine.
    void cleanup()
    {

        // A failed step leaves its screen in a picture, and the next one starts at home.
        if (QTest::currentTestFailed()) {
            qInfo("failed on %s: %s", qPrintable(currentKey()), qPrintable(messageText()));
            shotStep(QStringLiteral("simunit-failed"));
            goHome();
        }
        const QStringList problems = QmlProblemLog::take();
        const QStringList screens = m_screenProblems;
        m_screenProblems.clear();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY2(screens.isEmpty(), qPrintable(screens.join(QLatin1Char('\n'))));
    }

    // The head camera's ball moves across the live picture at home.
    void livePictureMoves()
    {
        QQuickItem *video = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((video = findNamed(QStringLiteral("videoPlaceholder"))), 10000);
        const QRect area =
                QRectF(video->mapToScene(QPointF(0, 0)), QSizeF(video->width(), video->height()))
                        .toRect()
                        .adjusted(8, 8, -8, -8);
        QVERIFY(area.isValid());
        int changed = 0;
        for (QDeadlineTimer deadline(20000); !deadline.hasExpired() && changed < 20;) {
            const QImage first = windowPicture();
            QTest::qWait(400);
            changed = changedPixels(first, windowPicture(), area);
        }
        shotStep(QStringLiteral("simunit-home"));
        QVERIFY2(changed >= 20, qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
    }

    // Held, CRAWLER FORWARD drives: the reel counts and the status bar's distance grows;
    // released, the crawler stops.
    void crawlerForwardDrivesAndTheReelCounts()
    {
        QVERIFY(goHome());
        // The crawler's panel is offered once the bus's identification cycle found it.
        QQuickItem *popup = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((popup = findNamed(QStringLiteral("dashboardCrawlerPopup")))
                                         && popup->isEnabled(),
                                 15000);
        tap(popup);
        const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                                ".dashboardContentItem.dashboardCenterPage"
                                                ".crawlerPanel.expanded");
        QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 5000);
        QQuickItem *forward = findNamed(QStringLiteral("crawler17"));
        QVERIFY(forward);
        QObject *command = forward->property("commandObject").value<QObject *>();
        QVERIFY(command);
        QCOMPARE(command->property("text").toString(), QStringLiteral("Crawler\nForward"));
        QTRY_VERIFY_WITH_TIMEOUT(forward->isEnabled(), 10000);
        QQuickItem *distance = findNamed(QStringLiteral("overallDistanceText"));
        QVERIFY(distance);
        const QString before = distance->property("text").toString();
        const float reelBefore = unit->reel()->distance();
        QWindow *window = m_application.mainWindow();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QTRY_VERIFY_WITH_TIMEOUT(unit->reel()->driving(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(unit->reel()->distance() > reelBefore + 0.4f, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
                distanceIn(distance->property("text").toString()) > distanceIn(before), 5000);
        shotStep(QStringLiteral("simunit-crawler-driving"));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QTRY_VERIFY_WITH_TIMEOUT(!unit->reel()->driving(), 5000);
        QVERIFY2(distanceIn(before) >= 0, qPrintable(before));
        // No project is loaded: the unit's own locale, en_GB, writes the distance.
        const QString driven = distance->property("text").toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d m$")).match(driven).hasMatch(),
                 qPrintable(driven));
        tap(popup);
        QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 5000);
    }

    // The macro panel's MACRO 90 RIGHT and MACRO 90 UP turn the head, which reports where it
    // went: the dashboard's head shows the pan and the tilt. The light panel's lights come back
    // from the head.
    void headAnswersTheDashboard()
    {
        QVERIFY(goHome());
        QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("Velk.camera")).isValid(), 10000);
        const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                                ".dashboardContentItem.dashboardCenterPage"
                                                ".macroPanel.expanded");

        const struct
        {
            const char *button;
            const char *text;
            const char *property;
            int position;
        } macros[] = {{"macro3", "Macro\n90 Right", "Velk.camera.pan360Position", 90},
                      {"macro1", "Macro\n90 Up", "Velk.camera.tiltPosition", 90}};
        for (const auto &macro : macros) {
            // A tap on a macro closes the panel.
            QVERIFY(tapNamed(QStringLiteral("dashboardMacroPopup")));
            QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 10000);
            shotStep(QStringLiteral("simunit-macros"));
            QQuickItem *button = findNamed(QLatin1String(macro.button));
            QVERIFY(button);
            QObject *command = button->property("commandObject").value<QObject *>();
            QVERIFY(command);
            QCOMPARE(command->property("text").toString(), QLatin1String(macro.text));
            QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 5000);
            tap(button);
            QTRY_COMPARE_WITH_TIMEOUT(value(QLatin1String(macro.property)).toInt(), macro.position,
                                      10000);
        }
        QCOMPARE(unit->head()->pan(), -90);
        QCOMPARE(unit->head()->tilt(), 90);
        QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);
        shotStep(QStringLiteral("simunit-head-turned"));
    }

    // A catalog project from the installed catalogs and templates, in the unit's root where the
    // next start finds it; a section with its inspection; an observation coded through the
    // catalog's menus, stored with the live picture as its photo.
    void inspectionWithACodedObservationIsMade()
    {
        QVERIFY(goHome());
        createCatalogProject();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(projectDatabase().startsWith(unit->rootPath()));
        QVERIFY(goHome());
        createSectionAndInspection();
        if (QTest::currentTestFailed())
            return;
        // The inspection's video runs while it is coded, as the entry asks for.
        const QString recorderState = QStringLiteral("merivane.videoRecorder.state");
        const QString created = sql(QStringLiteral("SELECT INS_StartTime FROM SECINSP"));
        const QDateTime recording = QDateTime::currentDateTime();
        QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
        QTRY_COMPARE_WITH_TIMEOUT(value(recorderState).toInt(), 2, 15000);
        // The inspection starts with its first recording, not with its form, and its key,
        // the form's own, names that start.
        const auto start = [this] {
            return QDateTime::fromString(sql(QStringLiteral("SELECT INS_StartTime FROM SECINSP")),
                                         Qt::ISODateWithMs);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(
                start() >= recording.addMSecs(-1),
                qPrintable(created + QStringLiteral(" / ") + recording.toString(Qt::ISODateWithMs)),
                10000);
        QCOMPARE(sql(QStringLiteral("SELECT INS_StartDate FROM SECINSP")),
                 sql(QStringLiteral("SELECT INS_StartTime FROM SECINSP")));
        QCOMPARE(sql(QStringLiteral("SELECT INS_Key FROM SECINSP")),
                 Tavrin::Shared::CLocaleSupport::variantToLocalizedString(start(), QString()));
        // The entry offers the catalog's categories; a category leads to its codes, each named
        // by its code. Once one is chosen the entry keeps to it (its list is not among the
        // menus), so the walk looks at the first one it takes.
        QVERIFY(tapNamed(QStringLiteral("dashboardNewObservation")));
        QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationScreen")));
        QVERIFY(waitForEntryRows());
        QTest::qWait(300);
        const QStringList categories = {
                QStringLiteral("Structural defects"), QStringLiteral("Operational defects"),
                QStringLiteral("Connections and repairs"), QStringLiteral("Remarks and photos"),
                QStringLiteral("Start and end")};
        QCOMPARE(offeredChoices(menuRow(), QStringLiteral("categories")), categories);
        QVERIFY(goHome());
        // Structural defects > BAB Crack > B crack > A longitudinal, 2 mm wide at 3 o'clock.
        QVERIFY(openEntryWithCode(0, 1, QStringLiteral("crack")));
        const QStringList codes = offeredChoices(menuRow(), QStringLiteral("structural-codes"));
        QVERIFY(codes.size() >= 5);
        for (const QString &code : codes)
            QVERIFY2(QRegularExpression(QStringLiteral("^BA[A-Z] \\S")).match(code).hasMatch(),
                     qPrintable(code));
        // Each characterisation has its menu on a row of its own below the code's.
        QVERIFY(choose(findVisible(currentScreen(), QStringLiteral("observationRow1")), 1,
                       QStringLiteral("crack-kinds")));
        QVERIFY(choose(findVisible(currentScreen(), QStringLiteral("observationRow2")), 0,
                       QStringLiteral("crack-directions")));
        QTRY_COMPARE_WITH_TIMEOUT(editValue("observationCode"), QStringLiteral("BABBA"), 5000);
        for (const auto &[column, text] :
             {std::pair{"OBS_Q1_Value", "2"}, std::pair{"OBS_ClockPos1", "3"}}) {
            QVERIFY(typeIntoEntry(QLatin1String(column), QLatin1String(text)));
            QTest::keyClick(m_application.mainWindow(), Qt::Key_Return);
            QTest::qWait(300);
        }
        QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("screenManager._stackView.currentItem"
                                                      ".editModel.inputComplete"))
                                         .toBool(),
                                 5000);
        shotStep(QStringLiteral("crack-filled"));
        QVERIFY(storeEntry(QStringLiteral("createWithPhotoButton"), 0));
        QCOMPARE(sql(QStringLiteral("SELECT OBS_OpCode || ' / ' || OBS_Observation FROM SECOBS")),
                 QStringLiteral("BABBA / Crack, longitudinal, width 2 mm, at 3 o'clock"));
        QTRY_COMPARE_WITH_TIMEOUT(sql(QStringLiteral("SELECT COUNT(*) FROM SECOBSMM WHERE "
                                                     "OMM_Type = 'PI1' AND OMM_Deleted IS NULL")),
                                  QStringLiteral("1"), 20000);
        QVERIFY(waitForScreen(homeScreenKey()));
        shotStep(QStringLiteral("simunit-observation-stored"));
        // Held, the record button stops the video, which goes into the inspection whole.
        QQuickItem *record = findNamed(QStringLiteral("dashboardVideoRecording"));
        QVERIFY(record);
        QTest::mousePress(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                          scenePoint(record));
        QTest::qWait(2500);
        QTest::mouseRelease(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                            scenePoint(record));
        QTRY_VERIFY_WITH_TIMEOUT(value(recorderState).toInt() != 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
                value(QStringLiteral("merivane.videoCreationHandler.state")).toInt(), 0, 90000);
        const QString clip =
                recordedClip(projectDatabase(), QFileInfo(projectDatabase()).dir().absolutePath()
                                                        + QStringLiteral("/../"));
        QVERIFY2(QFileInfo(clip).size() > 0, qPrintable(clip));
    }

    // The unit's default overlay shows the day and the inspection: date, time, distance, the
    // section with its manholes and the inspection's direction.
    void overlayShowsTheDayAndTheInspection()
    {
        QVERIFY(goHome());
        // The inspection's texts show while its video is recorded: continued for the check.
        const QString recorderState = QStringLiteral("merivane.videoRecorder.state");
        QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
        if (waitForScreen(QStringLiteral("MessageBox"), 5000))
            QVERIFY(tapNamed(QStringLiteral("yesButton")));
        QTRY_COMPARE_WITH_TIMEOUT(value(recorderState).toInt(), 2, 15000);
        const QString section = sql(QStringLiteral("SELECT OBJ_Key FROM SECTION"));
        const struct
        {
            const char *bound;
            QString shows;
        } expected[] = {
                // The project's short date form (en_DE: "31/12/2026"), not the ISO one.
                {"DATE", QStringLiteral("/")},
                {"TIME", QString()},
                {"SECTION_DISTANCE_COUNTER", QStringLiteral(" m")},
                {"VIDEO_TIME_COUNTER", QStringLiteral(":")},
                {"OBJ_Key", section},
                {"OBJ_FromNode_REF", QStringLiteral("M1")},
                {"OBJ_ToNode_REF", QStringLiteral("M2")},
                {"INS_InspectionDir", QStringLiteral("Downstream")},
        };
        QObject *elements =
                value(QStringLiteral("VideoOverlayElementListModel")).value<QObject *>();
        QVERIFY(elements);
        QStringList missing;
        QDeadlineTimer deadline(10000);
        do {
            missing.clear();
            const QList<ScreenChecks::OverlayText> texts = ScreenChecks::overlayTexts(elements);
            for (const auto &wanted : expected) {
                const ScreenChecks::OverlayText *text =
                        ScreenChecks::shownText(texts, QLatin1String(wanted.bound));
                if (!text || !text->text.contains(wanted.shows))
                    missing << QLatin1String(wanted.bound)
                                       + (text ? QStringLiteral(" shows ") + text->text
                                               : QStringLiteral(" not shown"));
            }
            if (!missing.isEmpty())
                QTest::qWait(200);
        } while (!missing.isEmpty() && !deadline.hasExpired());
        // The picture's next frames carry them.
        QTest::qWait(1500);
        shotStep(QStringLiteral("simunit-overlay"));
        QQuickItem *record = findNamed(QStringLiteral("dashboardVideoRecording"));
        QVERIFY(record);
        QTest::mousePress(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                          scenePoint(record));
        QTest::qWait(2500);
        QTest::mouseRelease(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                            scenePoint(record));
        QTRY_VERIFY_WITH_TIMEOUT(value(recorderState).toInt() != 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
                value(QStringLiteral("merivane.videoCreationHandler.state")).toInt(), 0, 90000);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // Held, CRAWLER FORWARD drives; the crawler panel's speed slider reads the speed it drives
    // at, and the open panel leaves the overlay's distance in sight.
    void crawlerPanelShowsTheSpeedAndLeavesTheDistance()
    {
        QVERIFY(goHome());
        QQuickItem *popup = findNamed(QStringLiteral("dashboardCrawlerPopup"));
        QVERIFY(popup && popup->isEnabled());
        tap(popup);
        const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                                ".dashboardContentItem.dashboardCenterPage"
                                                ".crawlerPanel.expanded");
        QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 5000);
        QQuickItem *forward = findNamed(QStringLiteral("crawler17"));
        QQuickItem *slider = findNamed(QStringLiteral("cruiseSpeedSlider"));
        QVERIFY(forward && slider);
        QTRY_VERIFY_WITH_TIMEOUT(forward->isEnabled(), 10000);
        QWindow *window = m_application.mainWindow();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QTRY_VERIFY_WITH_TIMEOUT(unit->reel()->driving(), 5000);
        const int speed = value(QStringLiteral("Velk.crawler.crawlerSpeed")).toInt();
        const double shown = slider->property("value").toDouble();
        shotStep(QStringLiteral("simunit-crawler-panel-driving"));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QTRY_VERIFY_WITH_TIMEOUT(!unit->reel()->driving(), 5000);
        QVERIFY(speed != 0);
        QCOMPARE(shown, double(speed));
        // The distance in the overlay's left half, which the open panel leaves in sight (it
        // covers the picture from about its middle column on).
        const ScreenChecks::OverlayText *distance = nullptr;
        const QList<ScreenChecks::OverlayText> texts = ScreenChecks::overlayTexts(
                value(QStringLiteral("VideoOverlayElementListModel")).value<QObject *>());
        distance = ScreenChecks::shownText(texts, QStringLiteral("SECTION_DISTANCE_COUNTER"));
        QVERIFY(distance);
        QVERIFY2(distance->column + distance->text.size() <= 24,
                 qPrintable(QStringLiteral("from column %1: %2")
                                    .arg(distance->column)
                                    .arg(distance->text)));
        tap(popup);
        QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 5000);
    }

    // The entry after a category: its menu stands open with the category's codes; the rows
    // under the code's are never captioned by a mark alone; the footer shows the distance the
    // observation is stored at. CANCEL leaves it unstored.
    void entryLeadsFromACategoryToItsCodes()
    {
        QVERIFY(goHome());
        const int stored = sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS")).toInt();
        QVERIFY(tapNamed(QStringLiteral("dashboardNewObservation")));
        if (waitForScreen(QStringLiteral("MessageBox"), 3000))
            QVERIFY(tapNamed(QStringLiteral("yesButton")));
        QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationScreen")));
        QVERIFY(waitForEntryRows());
        QTest::qWait(300);
        QVERIFY(choose(menuRow(), 0, QStringLiteral("entry-categories")));
        // No further tap: the codes are offered.
        const auto firstOffered = [this] {
            QQuickItem *item = listStandsOpen(menuRow())
                                       ? findVisible(menuRow(), QStringLiteral("comboItem0"))
                                       : nullptr;
            return item ? item->property("text").toString() : QString();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(
                QRegularExpression(QStringLiteral("^BA[A-Z] \\S")).match(firstOffered()).hasMatch(),
                qPrintable(firstOffered()), 5000);
        shotStep(QStringLiteral("entry-category-picked"));
        QVERIFY(choose(menuRow(), 1, QStringLiteral("entry-code")));
        QTRY_COMPARE_WITH_TIMEOUT(editValue("observationCode"), QStringLiteral("BAB"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("observationRow1")),
                                 5000);
        shotStep(QStringLiteral("entry-code-chosen"));
        QStringList captions;
        for (int row = 0; row < 40; ++row) {
            QQuickItem *item =
                    findVisible(currentScreen(), QStringLiteral("observationRow%1").arg(row));
            QQuickItem *caption = item ? findVisible(item, QStringLiteral("rowCaption")) : nullptr;
            if (caption)
                captions << caption->property("text").toString();
        }
        QVERIFY(captions.size() > 1);
        QVERIFY2(!captions.contains(QStringLiteral(" *"))
                         && !captions.contains(QStringLiteral("*")),
                 qPrintable(captions.join(QStringLiteral(" | "))));
        QQuickItem *label =
                findVisible(currentScreen(), QStringLiteral("observationDistanceLabel"));
        QVERIFY(label);
        const double stores = value(QStringLiteral("screenManager._stackView.currentItem"
                                                   ".getCreateObservationDistance()"))
                                      .toDouble();
        QVERIFY2(qAbs(distanceIn(label->property("text").toString()) - stores) < 0.006,
                 qPrintable(label->property("text").toString() + QLatin1Char(' ')
                            + QString::number(stores)));
        QVERIFY(tapNamed(QStringLiteral("cancelButton")));
        if (waitForScreen(QStringLiteral("MessageBox"), 3000))
            QVERIFY(tapNamed(QStringLiteral("yesButton")));
        QVERIFY(waitForScreen(homeScreenKey()));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS")).toInt(), stored);
    }

    // The day's clip is the camera's picture as it came: square pixels, the test ball round as
    // on the screen and in the photo, and the camera's 10 frames a second.
    void recordingKeepsTheCamerasShapeAndRate()
    {
        const QString clip =
                recordedClip(projectDatabase(), QFileInfo(projectDatabase()).dir().absolutePath()
                                                        + QStringLiteral("/../"));
        QVERIFY2(QFileInfo(clip).size() > 0, qPrintable(clip));
        RecordedPicture picture;
        // A frame whose ball lies whole inside the picture and clear of the overlay's boxes.
        for (int frame = 2; frame < 20; ++frame) {
            picture = RecordedPicture::of(clip, frame);
            QVERIFY2(picture.error.isEmpty(), qPrintable(picture.error));
            const QRect inside = QRect(QPoint(0, 0), picture.size).adjusted(2, 2, -2, -2);
            if (picture.ball.height() > 40 && inside.contains(picture.ball))
                break;
        }
        const QString seen = QStringLiteral("%1x%2, pixels %3, %4 frames/s, ball %5x%6")
                                     .arg(picture.size.width())
                                     .arg(picture.size.height())
                                     .arg(picture.pixelAspect)
                                     .arg(picture.frameRate)
                                     .arg(picture.ball.width())
                                     .arg(picture.ball.height());
        QVERIFY2(picture.ball.height() > 40, qPrintable(seen));
        QVERIFY2(picture.pixelAspect.isEmpty() || picture.pixelAspect == QLatin1String("1:1"),
                 qPrintable(seen));
        const double roundness = double(picture.ball.width()) / picture.ball.height();
        QVERIFY2(roundness > 0.9 && roundness < 1.1, qPrintable(seen));
        QCOMPARE(picture.frameRate, QStringLiteral("10/1"));
    }

    // The menu's CLOSE INSPECTION while the crawler stands: the overall distance stays as it
    // was (the reel counts on from the section's zero the unit sets, and the unit adds only
    // what it counted since).
    void closingTheInspectionKeepsTheOverallDistance()
    {
        QVERIFY(goHome());
        QQuickItem *distance = findNamed(QStringLiteral("overallDistanceText"));
        QVERIFY(distance);
        const double before = distanceIn(distance->property("text").toString());
        QVERIFY(before > 0);
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("closeInspectionButton")));
        QTest::qWait(500);
        shotStep(QStringLiteral("simunit-close-inspection"));
        if (currentKey() == QLatin1String("MessageBox")) {
            qInfo("closing the inspection asks: %s", qPrintable(messageText()));
            if (!tapNamed(QStringLiteral("yesButton")))
                answerMessageBoxes();
        }
        QTRY_VERIFY_WITH_TIMEOUT(
                !value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool(),
                10000);
        QVERIFY(goHome());
        // The reel's next frames have come in.
        const int frames = unit->reel()->framesSent();
        QTRY_VERIFY_WITH_TIMEOUT(unit->reel()->framesSent() > frames + 5, 5000);
        shotStep(QStringLiteral("simunit-inspection-closed"));
        QCOMPARE(distanceIn(distance->property("text").toString()), before);
    }

    // A new section given the name of the one stored before: the name is marked as it is typed,
    // and OK asks about the duplicate before anything is stored; No keeps the form.
    void duplicateSectionNameIsAskedAbout()
    {
        const QString creation = QStringLiteral("ProjectOverview::CreateObjectScreen");
        QVERIFY(goHome());
        QVERIFY(openSectionCreation());
        const QString name = caption(QStringLiteral("OBJ_Key"));
        QTRY_VERIFY_WITH_TIMEOUT(formRow(name), 10000);
        // The empty name is marked as well: a free one first clears the mark.
        QVERIFY(typeIntoRow(name, QStringLiteral("S7")));
        QTRY_VERIFY_WITH_TIMEOUT(formRow(name)->property("_valid").toBool(), 5000);
        QVERIFY(typeIntoRow(name, QStringLiteral("S1")));
        QTRY_VERIFY_WITH_TIMEOUT(!formRow(name)->property("_valid").toBool(), 5000);
        shotStep(QStringLiteral("new-section-duplicate-name"));
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
        QVERIFY2(messageText().contains(QStringLiteral("same name")), qPrintable(messageText()));
        shotStep(QStringLiteral("new-section-duplicate-question"));
        QVERIFY(tapNamed(QStringLiteral("noButton")));
        QVERIFY(waitForScreen(creation));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECTION WHERE OBJ_Key = 'S1'")),
                 QStringLiteral("1"));
        QVERIFY(goHome());
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECTION WHERE OBJ_Key = 'S1'")),
                 QStringLiteral("1"));
    }

    // MENU, the project's data, VALIDATE PROJECT: the validator's rules for the section catalog
    // check the day's inspection; what they find goes into the report's validator pages.
    void projectIsValidated()
    {
        QVERIFY(goHome());
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("editProjectDataButton")));
        QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
        QTest::qWait(500);
        shotStep(QStringLiteral("simunit-project-data"));
        QVERIFY(tapNamed(QStringLiteral("validateButton")));
        QVERIFY(waitForScreen(QStringLiteral("Validator::ValidateProject")));
        QQuickItem *log = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
                (log = findNamed(QStringLiteral("validationLog")))
                        && log->property("text").toString().contains(QLatin1String("no operator")),
                20000);
        shotStep(QStringLiteral("simunit-validation"));
        const QString text = log->property("text").toString();
        // Only the rules that fail are findings: the section has its manholes and its
        // direction; its operator, material and size were left out.
        QVERIFY2(text.contains(QLatin1String("(3 failures)"))
                         && !text.contains(QLatin1String("no start manhole (2)"))
                         && !text.contains(QLatin1String("direction is not set (4)")),
                 qPrintable(text));
        QVERIFY(goHome());
    }

    // MENU, "Report Preview", "Create document": the project's report as a PDF, read by
    // pdftotext and looked at page by page: captions, not column names, beside the values; the
    // observation with its code text; the legend's classes and the validator's findings.
    void reportReadsAsAReport()
    {
        QVERIFY(goHome());
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("showReportPreviewButton")));
        QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
        QTest::qWait(500);
        shotStep(QStringLiteral("simunit-report-setup"));
        const QString pdf = QFileInfo(projectDatabase())
                                    .dir()
                                    .absoluteFilePath(QStringLiteral("../Misc/Docu/Sim 1.pdf"));
        QFile::remove(pdf);
        QVERIFY(tapNamed(QStringLiteral("createDocumentButton")));
        QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 120000));
        shotStep(QStringLiteral("simunit-report-created"));
        // The operator is told where the report lies, as the unit names the place.
        QCOMPARE(messageText(), QStringLiteral("Report document created: ")
                                        + Tavrin::Shared::MountedUSBDeviceList::unitPath(pdf));
        QVERIFY(messageText().contains(QLatin1String(": /media/sdcard/")));
        QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(pdf));
        const QString text = toolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(!text.isEmpty());
        for (int page = 1; page <= 12; ++page) {
            const QString prefix =
                    QDir(QString::fromLocal8Bit(qgetenv("CORVANE_SCREENSHOT_DIR")))
                            .filePath(QStringLiteral("simunit-report-page%1").arg(page));
            QFile::remove(prefix + QStringLiteral(".png"));
            toolOutput(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                        QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                        QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
            if (!QFileInfo::exists(prefix + QStringLiteral(".png")))
                break;
        }
        QVERIFY2(columnNamesIn(text).isEmpty(),
                 qPrintable(columnNamesIn(text).join(QLatin1Char(' '))));
        QVERIFY2(foreignDatesIn(text).isEmpty(),
                 qPrintable(foreignDatesIn(text).join(QLatin1Char(' '))));
        QVERIFY2(text.contains(QStringLiteral("Crack, longitudinal")), qPrintable(text));
        // The legend's classes and the validator's findings have their pages.
        QVERIFY2(text.contains(QStringLiteral("moderate defect")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("The inspection names no operator")),
                 qPrintable(text));
        // The direction chosen in the inspection's form, from the start manhole.
        QVERIFY2(text.contains(QStringLiteral("M1->M2"))
                         && !text.contains(QStringLiteral("M2->M1")),
                 qPrintable(text));
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
        QVERIFY(goHome());
    }

    // The day's end: MENU, CLOSE PROJECT; project management, EXPORT to the stick's folder the
    // file dialog shows. Every file of the project folder is on the stick as it is on the card
    // (md5sum on both), and the copy's database is whole.
    void projectIsExportedToTheStick()
    {
        QVERIFY(goHome());
        const QString database = projectDatabase();
        QVERIFY(!database.isEmpty());
        const QDir project = QFileInfo(database).dir().absoluteFilePath(QStringLiteral(".."));
        // The stick is the program's mounted USB drive.
        QVERIFY(Tavrin::Shared::MountedUSBDeviceList::isUSBMounted());
        QVERIFY(!Tavrin::Shared::MountedUSBDeviceList::getUSBMountInfo().isEmpty());
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("closeProjectButton")));
        QTest::qWait(500);
        shotStep(QStringLiteral("simunit-close-project"));
        if (currentKey() == QLatin1String("MessageBox")) {
            qInfo("closing asks: %s", qPrintable(messageText()));
            if (!tapNamed(QStringLiteral("yesButton")))
                answerMessageBoxes();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("merivane.appStateData.activeProject"
                                                       " && merivane.appStateData.activeProject"
                                                       ".valid"))
                                          .toBool(),
                                 10000);
        QVERIFY(goHome());
        shotStep(QStringLiteral("simunit-project-closed"));
        openExportFileDialog(QStringLiteral("simunit-"));
        if (QTest::currentTestFailed())
            return;
        shotStep(QStringLiteral("simunit-export-file-dialog"));
        QVERIFY(tapNamed(QStringLiteral("selectButton")));
        QTRY_VERIFY_WITH_TIMEOUT(currentKey() == QLatin1String("MessageBox"), 60000);
        shotStep(QStringLiteral("simunit-exported"));
        QCOMPARE(messageText(),
                 QStringLiteral("Project exported. Close this dialog and then you can safely "
                                "remove USB stick: \"%1\"")
                         .arg(m_projectName));
        answerMessageBoxes();
        QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
        // With no project loaded the list's creation dates are in the unit's form, en_GB's.
        QStringList shown;
        collectTexts(windowItem(), shown);
        const QRegularExpression british(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
        const QRegularExpression other(QStringLiteral("\\b\\d{1,2}\\.\\d{1,2}\\.\\d{2,4}\\b"));
        QVERIFY2(!shown.filter(british).isEmpty() && shown.filter(other).isEmpty(),
                 qPrintable(shown.join(QStringLiteral(" | "))));
        QVERIFY(!Tavrin::Shared::MountedUSBDeviceList::isUSBMounted());
        // Each file's md5 on the card and on the stick, by its path in the project folder.
        const QDir copy(unit->rootPath() + QStringLiteral("/media/usbdrive/") + m_projectName);
        QVERIFY2(copy.exists(), qPrintable(copy.path()));
        const auto sums = [](const QDir &folder) {
            QStringList lines;
            QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString sum = toolOutput(QStringLiteral("md5sum"), {path}).section(' ', 0, 0);
                lines << folder.relativeFilePath(path) + QLatin1Char(' ') + sum;
            }
            lines.sort();
            return lines;
        };
        const QStringList onCard = sums(project);
        QVERIFY(onCard.size() > 3);
        QCOMPARE(sums(copy), onCard);
        const QString copiedDatabase = copy.filePath(project.relativeFilePath(database));
        QCOMPARE(toolOutput(QStringLiteral("sqlite3"),
                            {copiedDatabase, QStringLiteral("PRAGMA integrity_check;")})
                         .trimmed(),
                 QStringLiteral("ok"));
        QCOMPARE(toolOutput(QStringLiteral("sqlite3"),
                            {copiedDatabase, QStringLiteral("SELECT OBS_OpCode FROM SECOBS;")})
                         .trimmed(),
                 QStringLiteral("BABBA"));
        QVERIFY(goHome());
        shotStep(QStringLiteral("simunit-day-ended"));
    }

    // A second project, in German: its job codes with the German catalog and template, whose
    // captions the section's and the inspection's forms show (the walk finds their rows by
    // them), and so does its report's section page.
    void germanProjectShowsGermanCaptions()
    {
        QVERIFY(goHome());
        m_projectName = QStringLiteral("Sim 2");
        m_projectLanguage = QStringLiteral("German");
        m_jobCatalogAndTemplate = QStringLiteral("cat-d-sec T-d-sec");
        m_captions = {{QStringLiteral("OBJ_Key"), QStringLiteral("Haltung")},
                      {QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("Anfangsschacht")},
                      {QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("Endschacht")},
                      {QStringLiteral("INS_Key"), QStringLiteral("Inspektion")}};
        m_inspectionDirection.clear();
        createCatalogProject();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(goHome());
        createSectionAndInspection();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(goHome());
        // The German project's own locale writes its distances, whatever the unit's.
        QQuickItem *distance = findNamed(QStringLiteral("overallDistanceText"));
        QVERIFY(distance);
        const QString german = distance->property("text").toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+,\\d\\d m$")).match(german).hasMatch(),
                 qPrintable(german));
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("showReportPreviewButton")));
        QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
        QTest::qWait(500);
        shotStep(QStringLiteral("simunit-german-report-setup"));
        const QString pdf = QFileInfo(projectDatabase())
                                    .dir()
                                    .absoluteFilePath(QStringLiteral("../Misc/Docu/Sim 2.pdf"));
        QFile::remove(pdf);
        QVERIFY(tapNamed(QStringLiteral("createDocumentButton")));
        QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 120000));
        shotStep(QStringLiteral("simunit-german-report-created"));
        const QString text = toolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(!text.isEmpty(), qPrintable(pdf));
        toolOutput(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                    QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                    QStringLiteral("2"), pdf,
                    QDir(QString::fromLocal8Bit(qgetenv("CORVANE_SCREENSHOT_DIR")))
                            .filePath(QStringLiteral("simunit-german-report-page"))});
        QVERIFY2(columnNamesIn(text).isEmpty(),
                 qPrintable(columnNamesIn(text).join(QLatin1Char(' '))));
        // The section's page names its values by the German template's captions.
        for (const char *caption : {"Haltung", "Inspektion", "Untersuchte Länge", "Material"})
            QVERIFY2(text.contains(QString::fromUtf8(caption)), qPrintable(caption + text));
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
        QVERIFY(goHome());
    }

    // The project form's "Standard" names the standard its catalogs code by, in the forms of
    // the new English and German projects and in the stored German one; never a catalog.
    void standardIsTheStandardOfTheProjectsCatalogs()
    {
        const QStringList catalogs = {
                QStringLiteral("Sewer EN 13508"), QStringLiteral("Lateral EN 13508"),
                QStringLiteral("Kanal EN 13508"), QStringLiteral("Anschlussleitung EN 13508")};
        const auto namesTheStandard = [&catalogs](const QStringList &texts) {
            for (const QString &text : texts) {
                if (catalogs.contains(text))
                    return false;
            }
            return texts.contains(QStringLiteral("EN 13508-2"));
        };
        for (const QString &project : {QStringLiteral("Sim 1"), QStringLiteral("Sim 2")}) {
            const QStringList shown = m_standardShown.value(project);
            QVERIFY2(namesTheStandard(shown), qPrintable(project + QStringLiteral(": ")
                                                         + shown.join(QStringLiteral(" | "))));
        }
        QVERIFY(goHome());
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("editProjectDataButton")));
        QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
        QTest::qWait(500);
        const QStringList stored =
                rowTexts(QStringLiteral("Standard"), findNamed(QStringLiteral("propertyList")));
        shotStep(QStringLiteral("simunit-stored-project-standard"));
        QVERIFY(goHome());
        QVERIFY2(namesTheStandard(stored), qPrintable(stored.join(QStringLiteral(" | "))));
    }

    // A third project, English in the United Kingdom, whose section S001 has its length,
    // material and size and whose inspection was cleaned: driven, coded with a photo, closed,
    // entered again and continued (the counter goes on from the last observation), coded with a
    // photo once more. Each time the overlay's distance, which the photo carries, is the one the
    // observation stores.
    void continuedInspectionShowsOneDistance()
    {
        QVERIFY(goHome());
        // The German project is closed first, its inspection before it: a new one is made
        // without one open.
        closeTheInspection();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(openMenuAtPage(0));
        QVERIFY(tapNamed(QStringLiteral("closeProjectButton")));
        QTest::qWait(500);
        if (currentKey() == QLatin1String("MessageBox") && !tapNamed(QStringLiteral("yesButton")))
            answerMessageBoxes();
        QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("merivane.appStateData.activeProject"
                                                       " && merivane.appStateData.activeProject"
                                                       ".valid"))
                                          .toBool(),
                                 10000);
        QVERIFY(goHome());
        m_projectName = QStringLiteral("Sim 3");
        m_projectLanguage = QStringLiteral("English");
        m_projectCountry = QStringLiteral("United Kingdom");
        m_jobCatalogAndTemplate = QStringLiteral("cat-uk-sec T-uk-sec");
        m_captions = {
                {QStringLiteral("OBJ_Key"), QStringLiteral("Section")},
                {QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("Start manhole")},
                {QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("End manhole")},
                {QStringLiteral("INS_Key"), QStringLiteral("Inspection")},
                {QStringLiteral("INS_InspectionDir"), QStringLiteral("Inspection direction")}};
        m_inspectionDirection = QStringLiteral("Downstream (with the flow)");
        m_inspectionKey.clear();
        createCatalogProject();
        if (QTest::currentTestFailed())
            return;
        // Offered beside Germany, the United Kingdom codes by the English catalogs.
        QCOMPARE(m_countriesOffered,
                 QStringList({QStringLiteral("Germany"), QStringLiteral("United Kingdom")}));
        QCOMPARE(sql(QStringLiteral("SELECT PRJ_Country || ' ' || PRJ_Language FROM PROJECT")),
                 QStringLiteral("UK ENG"));
        QVERIFY(goHome());
        createFilledSection();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(enterTheSection());
        driveFor(2000);
        if (QTest::currentTestFailed())
            return;
        codeACrackWithAPhoto(0);
        if (QTest::currentTestFailed())
            return;
        const double first = sql(QStringLiteral("SELECT MAX(OBS_Distance) FROM SECOBS")).toDouble();
        QVERIFY2(first > 0.3, qPrintable(QString::number(first)));

        // Closed, the crawler moved on, entered again: the inspection continues.
        closeTheInspection();
        if (QTest::currentTestFailed())
            return;
        driveFor(1000);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(enterTheSection());
        shotStep(QStringLiteral("simunit-continued-inspection"));
        driveFor(4000);
        if (QTest::currentTestFailed())
            return;
        codeACrackWithAPhoto(1);
        if (QTest::currentTestFailed())
            return;
        const double second =
                sql(QStringLiteral("SELECT MAX(OBS_Distance) FROM SECOBS")).toDouble();
        QVERIFY2(second > first + 1.0,
                 qPrintable(QStringLiteral("%1 after %2").arg(second).arg(first)));
    }

    // The third project's report, made twice from REPORT PREVIEW: its pages print what the
    // forms showed (list values as their texts, lengths with their unit, the direction under
    // its own caption, the photo page under its section), its pipe graph marks each observation
    // at its share of the section's 42.50 m, its validator page holds this project's log, and
    // the second document is named apart from the first, which stays as it was.
    void continuedReportReadsAsTheFormsShowed()
    {
        QVERIFY(goHome());
        QCOMPARE(m_projectName, QStringLiteral("Sim 3"));
        const QString folder = QFileInfo(projectDatabase())
                                       .dir()
                                       .absoluteFilePath(QStringLiteral("../Misc/Docu/"));
        const QString pdf = folder + QStringLiteral("Sim 3.pdf");
        const QString second = folder + QStringLiteral("Sim 3 (2).pdf");
        QFile::remove(pdf);
        QFile::remove(second);
        const auto createDocument = [this](const QString &shotName) {
            if (!openMenuAtPage(0) || !tapNamed(QStringLiteral("showReportPreviewButton"))
                || !waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")))
                return QString();
            QTest::qWait(500);
            if (!tapNamed(QStringLiteral("createDocumentButton"))
                || !waitForScreen(QStringLiteral("MessageBox"), 120000))
                return QString();
            shotStep(shotName);
            const QString message = messageText();
            tapNamed(QStringLiteral("okButton"));
            waitForScreen(QStringLiteral("Reports::ReportPreviewScreen"));
            goHome();
            return message;
        };
        const QString firstMessage = createDocument(QStringLiteral("simunit-continued-report"));
        QCOMPARE(firstMessage, QStringLiteral("Report document created: ")
                                       + Tavrin::Shared::MountedUSBDeviceList::unitPath(pdf));
        const QStringList pages = ReportPages::texts(pdf);
        QVERIFY2(pages.size() > 3, qPrintable(pdf));
        for (int page = 0; page < pages.size(); ++page) {
            const QImage picture = ReportPages::picture(pdf, page + 1, 50);
            picture.save(QDir(QString::fromLocal8Bit(qgetenv("CORVANE_SCREENSHOT_DIR")))
                                 .filePath(QStringLiteral("simunit-continued-report-page%1.png")
                                                   .arg(page + 1)));
        }
        const QString text = pages.join(QLatin1Char('\f'));

        // Each line as the forms showed it, and none as stored.
        const struct
        {
            const char *pattern;
            bool present;
        } lines[] = {
                {"\\bCleaned +Yes\\b", true},
                {"\\bCleaning method +High-pressure flushing\\b", true},
                {"\\bMaterial +Vitrified clay\\b", true},
                {"\\bMaterial +VC\\b", false},
                {"\\bCleaned +1\\b", false},
                {"\\bLength +42[.,]50 m\\b", true},
                {"\\bInspection direction +MH001->MH002\\b", true},
                {"\\bInspection +MH001->MH002\\b", false},
                {"\\bHeight/diameter +300 mm\\b", true},
                {"\\bWidth +300 mm\\b", true},
                {"Observation Pictures\\s+Section +S001\\b", true},
                {"\\bDistance +\\d+[.,]\\d\\d m\\b", true},
                {"\\bTotal length of sewer network +42[.,]50 m\\b", true},
                {"\\bNot inspected length of sewer network +\\d+[.,]\\d\\d m\\b", true},
                {"o.cloc\\x{2026}", false},
        };
        for (const auto &line : lines) {
            const bool found =
                    QRegularExpression(QLatin1String(line.pattern)).match(text).hasMatch();
            QVERIFY2(found == line.present,
                     qPrintable(QLatin1String(line.pattern)
                                + (line.present ? QStringLiteral(" missing in\n")
                                                : QStringLiteral(" printed in\n"))
                                + text));
        }

        // Numbers in the project's own form, as its status bar and forms write them.
        const QString length =
                QStringLiteral("42") + QLocale().decimalPoint() + QStringLiteral("50 m");
        QVERIFY2(QRegularExpression(QStringLiteral("\\bLength +")
                                    + QRegularExpression::escape(length))
                         .match(text)
                         .hasMatch(),
                 qPrintable(length + QStringLiteral(" missing in\n") + text));

        // The pipe graph: each mark at its distance's share of the band, within 2 %.
        int graphPage = -1;
        for (int page = 0; page < pages.size() && graphPage < 0; ++page) {
            if (pages.at(page).contains(QLatin1String("POSITION")))
                graphPage = page + 1;
        }
        QVERIFY2(graphPage > 0, qPrintable(text));
        const ReportPages::PipeBand band =
                ReportPages::pipeBand(ReportPages::picture(pdf, graphPage, 300));
        QStringList distances =
                sql(QStringLiteral("SELECT OBS_Distance FROM SECOBS ORDER BY OBS_Distance"))
                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString seen = QStringLiteral("band %1 to %2, marks at %3; distances %4")
                                     .arg(band.top)
                                     .arg(band.bottom)
                                     .arg([&band] {
                                         QStringList rows;
                                         for (int mark : band.marks)
                                             rows << QString::number(mark);
                                         return rows.join(QLatin1Char(' '));
                                     }())
                                     .arg(distances.join(QLatin1Char(' ')));
        QVERIFY2(band.bottom - band.top > 200, qPrintable(seen));
        QCOMPARE(band.marks.size(), distances.size());
        for (int i = 0; i < distances.size(); ++i) {
            const double share = double(band.marks.at(i) - band.top) / (band.bottom - band.top);
            QVERIFY2(qAbs(share - distances.at(i).toDouble() / 42.5) <= 0.02, qPrintable(seen));
        }

        // The validator's page: never validated, the project says so, and prints no other
        // project's log (the first project's is the validator's last).
        const int validator = text.lastIndexOf(QLatin1String("Validator Report"));
        QVERIFY(validator >= 0);
        const QString validation = text.mid(validator);
        QVERIFY2(validation.contains(QLatin1String("The project has not been validated"))
                         && !validation.contains(QLatin1String("VALIDATION LOG FOR")),
                 qPrintable(validation));

        // Made again: a second document beside the first, which keeps its bytes.
        const QString firstSum = toolOutput(QStringLiteral("md5sum"), {pdf}).section(' ', 0, 0);
        const QString secondMessage =
                createDocument(QStringLiteral("simunit-continued-report-again"));
        QCOMPARE(secondMessage, QStringLiteral("Report document created: ")
                                        + Tavrin::Shared::MountedUSBDeviceList::unitPath(second));
        QVERIFY2(QFileInfo(second).size() > 0, qPrintable(second));
        QCOMPARE(toolOutput(QStringLiteral("md5sum"), {pdf}).section(' ', 0, 0), firstSum);
    }

    // Nothing the day needed was missing: no settings file that could not be opened, no column
    // or program view a report asked the template for in vain. (Observations have no program
    // view of their own: the report reads their columns as they are, and says so once.)
    void logTellsOfNothingMissing()
    {
        QVERIFY(programLog);
        QStringList missing;
        for (const QString &line : programLog->lines() + qtProblems()) {
            const bool resolver = line.contains(QLatin1String("[ColumnNameResolver]"))
                                  && line.contains(QLatin1String("not found"))
                                  && !line.contains(QLatin1String("program view key not found"));
            if (resolver || line.contains(QLatin1String("Cannot open"), Qt::CaseInsensitive)
                || line.contains(QLatin1String("cannot open port")))
                missing << line;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The start logs no device as missing: the simulated crawler's camera head carries no
    // position sensor, which is no error.
    void startLogsNoDeviceError()
    {
        QVERIFY(programLog);
        const QStringList errors =
                programLog->texts("[Log][error  ]", QStringLiteral("Start-up CAN nodeID"));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    // Lines of faults mended before do not come back in the day: the camera's missing position
    // sensor as an error, a display format asked of a column that has none, a close of a screen
    // that cannot close, the keyboard's missing word list.
    void logHasNoLineOfAMendedFault()
    {
        QVERIFY(programLog);
        const QStringList texts = {
                QStringLiteral("Camera Position Sensor not present"),
                QStringLiteral("Tried to GET display format from non-display-formattable"),
                QStringLiteral("ScreenManager - cannot close current screen"),
                QStringLiteral("Hunspell dictionary is missing")};
        const QStringList lines = programLog->lines() + qtProblems();
        QStringList found;
        for (const QString &text : texts) {
            const QStringList with = lines.filter(text, Qt::CaseInsensitive);
            if (!with.isEmpty())
                found << QStringLiteral("%1 lines, the first: %2")
                                 .arg(with.size())
                                 .arg(with.first());
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The unit's settings and root lie in its folder, and its commands reach the stand-ins'
    // log, never the machine.
    void theMachineIsLeftAlone()
    {
        const QStringList lines = logLines();
        QVERIFY2(!lines.isEmpty(), qPrintable(unit->logPath()));
        QVERIFY(lines.first().contains(QStringLiteral(" start ") + unit->rootPath()));
        // The settings and the unit's root lie in the unit's folder.
        QVERIFY(QFileInfo::exists(unitFolder
                                  + QStringLiteral("/home/.config/Ostrel/Tavrin Merivane.conf")));
        QVERIFY(unit->rootPath().startsWith(unitFolder));
        QCOMPARE(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")), unit->rootPath());
        QVERIFY(Tavrin::Shared::ICommandRunner::current() != nullptr);
        // A command of the unit run now goes to the log, not to the machine.
        const Tavrin::Shared::CommandResult result = Tavrin::Shared::ICommandRunner::current()->run(
                QStringLiteral("hwclock"), {QStringLiteral("--systohc")}, 1000);
        QVERIFY(result.succeeded());
        QVERIFY(logLines().last().endsWith(QStringLiteral(" command hwclock --systohc")));
        // The export mounted the stick, flushed it and unmounted it for its removal, all by
        // the stand-ins.
        const QString commands = lines.filter(QStringLiteral(" command ")).join(QLatin1Char('\n'));
        QVERIFY2(QRegularExpression(QStringLiteral("command mount /dev/\\w+\n(.*\n)*.*command sync"
                                                   " \n(.*\n)*.*command umount /dev/\\w+"))
                         .match(commands)
                         .hasMatch(),
                 qPrintable(commands));
        // The link diagnosis reads the unit's PHY in memory, not the machine's interface.
        QVERIFY(SimulatedPhy::reads().load() > 0);
    }
};

int main(int argc, char *argv[])
{
    if (!runUnderUdevTestbed(argc, argv))
        return 1;
    XvfbDisplay xvfb;
    const QString display = xvfb.start(1280, 800);
    if (display.isEmpty()) {
        fprintf(stderr, "tst_simunitwalk: Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    if (qEnvironmentVariableIsEmpty("CORVANE_SCREENSHOT_DIR"))
        qputenv("CORVANE_SCREENSHOT_DIR", CORVANE_SIMUNIT_SHOTS);
    unitFolder = QDir::home().absoluteFilePath(QStringLiteral("simunit"));
    QDir(unitFolder).removeRecursively();
    std::optional<SimulatedUnit> simulated(std::in_place);
    QString error;
    if (!simulated->start(unitFolder, &error)) {
        fprintf(stderr, "tst_simunitwalk: %s\n", qPrintable(error));
        return 1;
    }
    unit = &*simulated;
    if (simulated->addUsbStick(&error).isEmpty()) {
        fprintf(stderr, "tst_simunitwalk: %s\n", qPrintable(error));
        return 1;
    }
    {
        QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
        settings.setValue(QStringLiteral("FIRST_START"), QStringLiteral("FALSE"));
        // The map's servers on a loopback port nothing listens on: no request leaves the machine.
        settings.setValue(QStringLiteral("OSM_TILE_HOST"), QStringLiteral("http://127.0.0.1:9/"));
        settings.setValue(QStringLiteral("OSM_GEOCODING_HOST"),
                          QStringLiteral("http://127.0.0.1:9"));
    }
    CorvaneApplication::setStartupTimings(1500, 50);
    // The program's log lines, read by the walk's last steps.
    LogCapture log;
    programLog = &log;
    previousHandler = qInstallMessageHandler(&recordQtProblem);
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        simulated->connectDevices();
        TestSupport::StallWatch watch(120);
        TestSimUnitWalk test(application);
        status = QTest::qExec(&test, argc, argv);
        waitForPoolTasks(10000);
    }
    unit = nullptr;
    programLog = nullptr;
    simulated.reset();
    if (status != 0)
        return status;
    // The next day on the same folder, in a program of its own as scripts/run starts it.
    QCoreApplication nextApplication(argc, argv);
    TestSupport::StallWatch watch(120);
    TestSimUnitNextDay nextDay(display, unitFolder,
                               QString::fromLocal8Bit(qgetenv("CORVANE_SCREENSHOT_DIR")));
    return QTest::qExec(&nextDay, argc, argv);
}

#include "tst_simunitwalk.moc"
