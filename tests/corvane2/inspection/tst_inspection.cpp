// An inspection as the operator does it, on the real program under an X server of the test's
// own: a camera streaming H.264 over RTP on the loopback address, camera, crawler and reel on the
// device bus behind a simulated serial gateway (the reel's counter runs while the crawler
// drives), a FAT32 stick, the fake cloud service on a loopback HTTPS port with a CA of its own,
// and the catalogs, templates and validator rules a catalog project needs. Every step is
// taps and keys on the items the operator sees, in order, with a picture after each (in the
// folder of CORVANE_SCREENSHOT_DIR, else inspection-screenshots of the build folder, emptied of
// an earlier run's pictures); the project's databases are read with the sqlite3 tool.

#include "bootsplash.h"
#include "catalogprojectfixture.h"
#include "corvaneapplication.h"
#include "programenvironment.h"
#include "simunit/headcamera.h"
#include "simunit/inspectionsteps.h"
#include "simunit/reelwheel.h"

#include "libcloudclient/fakecloudservice.h"
#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/camerasender.h"
#include "libdevicebackend/measurement/lasermeasurementframe.h"
#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebus/gatewaybox.h"
#include "libdevicesystem/atexbus.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libmisc/capplicationdirectories.h"
#include "libmultimedia/cvideorecorder.h"
#include "libprojectdb/sqlite3tool.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <cstring>

#include <gst/gst.h>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString firstStartKey = QStringLiteral("Settings::FirstStartupSettingsScreen");
const QString projectName = QStringLiteral("Walk 7");

GatewayBox *gateway = nullptr;
ReelWheel *wheel = nullptr;
HeadCamera *headCamera = nullptr;
FakeCloudService *cloud = nullptr;
QString projectsRoot;
QString usbDrive;
ProgramEnvironment *programEnvironment = nullptr;

// The account the operator types in at the cloud's login.
const QString cloudUser = QStringLiteral("inspector");
const QString cloudPassword = QStringLiteral("walk7pass");

// The program's cloud client reads where its cloud is once, when the program starts: pointed at
// the loopback service before.
void useCloudService(const FakeCloudService &service)
{
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    settings.setValue(QStringLiteral("TavrinWebUrl"), service.webBaseUrl());
    settings.setValue(QStringLiteral("TavrinCloudCaCertificates"), service.caFile());
}

// The files under the folder by their paths inside it, each with its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        files.insert(root.relativeFilePath(file.fileName()),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return files;
}

// The first path that only one of the two holds, or whose bytes differ; "" when they agree.
QString firstDifference(const QMap<QString, QByteArray> &one,
                        const QMap<QString, QByteArray> &other)
{
    QStringList paths = one.keys() + other.keys();
    paths.removeDuplicates();
    paths.sort();
    for (const QString &path : paths) {
        if (!one.contains(path) || !other.contains(path) || one.value(path) != other.value(path))
            return path;
    }
    return QString();
}

} // namespace

class TestInspection : public QObject, private InspectionSteps
{
    Q_OBJECT

public:
    explicit TestInspection(CorvaneApplication &application)
        : InspectionSteps(application, projectsRoot, projectName, 150)
    { }

private slots:
    void initTestCase();
    // After each step: the program logged no QML problem on its way.
    void cleanup()
    {
        // A failed step leaves its screen in a picture, and the next one starts at home.
        if (QTest::currentTestFailed()) {
            qInfo("failed on %s: %s", qPrintable(currentKey()), qPrintable(messageText()));
            shotStep(QStringLiteral("failed"));
            // The cloud's screen is left by logging out.
            if (currentKey() == QLatin1String("Web::TavrinWebScreen"))
                tapNamed(QStringLiteral("logoutButton"));
            goHome();
        }
        const QStringList problems = QmlProblemLog::take();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    void firstStartAsksLanguageAndUnits();
    void homeShowsLiveVideoWithTheOverlay();
    void projectIsCreatedWithTheCatalog();
    void catalogIsNamedFromTheRegistry();
    void sectionAndInspectionAreCreatedAndEntered();
    void crawlerDrivesAndTheReelCounts();
    void observationWithPhotoIsCoded();
    void livePhotoIsTaken();
    void continuousDefectStartsAndCloses();
    void observationWithListParameterIsCoded();
    void observationIsEditedAfterwards();
    void laserMeasurementGoesIntoAnObservation();
    void recordingStopsIntoAWholeVideo();
    void playbackTakesAnObservationAtAPausedTime();
    void projectIsValidatedAndReported();
    void projectCloses();
    void projectIsExportedToTheStick();
    void projectIsUploadedToTheCloud();
    void exportedProjectIsImportedAndLoaded();
    void outsideToolsFindTheWholeInspection();

private:
    QRect videoArea() const
    {
        QQuickItem *video = findNamed(QStringLiteral("videoPlaceholder"));
        if (!video)
            return QRect();
        return QRectF(video->mapToScene(QPointF(0, 0)), QSizeF(video->width(), video->height()))
                .toRect()
                .adjusted(8, 8, -8, -8);
    }
    // The crawler panel's forward button held until the reel counted that far on, released.
    bool driveOn(float metres)
    {
        QQuickItem *popup = findNamed(QStringLiteral("dashboardCrawlerPopup"));
        if (!popup)
            return false;
        const QString panelPath = QStringLiteral("screenManager._stackView.currentItem"
                                                 ".dashboardContentItem.dashboardCenterPage"
                                                 ".crawlerPanel");
        const QString expanded = panelPath + QStringLiteral(".expanded");
        QObject *panel = value(panelPath).value<QObject *>();
        if (!panel)
            return false;
        // A screen that has just come back may still be moving in.
        (void)QTest::qWaitFor(
                [this] { return !value(QStringLiteral("screenManager._stackView.busy")).toBool(); },
                5000);
        if (!value(expanded).toBool())
            tap(popup);
        // The panel slides open: a press while it still moves lands on what lies under the
        // button's place.
        const auto open = [this, &expanded] {
            return panelStandsOpen(expanded);
        };
        // Seen at a load of 45 only, right after an observation was stored: the tap was taken and
        // the panel stayed shut. The operator taps again.
        if (!QTest::qWaitFor(open, 5000) && !value(expanded).toBool()) {
            qWarning("the crawler panel stayed shut after a tap: tapping again");
            tap(popup);
        }
        if (!QTest::qWaitFor(open, 15000)) {
            qWarning("the crawler panel did not open: expanded %d, height %f of %f",
                     panel->property("expanded").toBool(), panel->property("height").toDouble(),
                     panel->property("fullHeight").toDouble());
            return false;
        }
        QTest::qWait(100);
        QQuickItem *forward = findNamed(QStringLiteral("crawler17"));
        if (!forward) {
            qWarning("no forward button on the crawler panel");
            return false;
        }
        const float target = wheel->distance() + metres;
        QWindow *window = m_application.mainWindow();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QDeadlineTimer deadline(10000);
        while (wheel->distance() < target && !deadline.hasExpired())
            QTest::qWait(20);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
        QDeadlineTimer stop(5000);
        while (wheel->driving() && !stop.hasExpired())
            QTest::qWait(20);
        // The last counter reaches the program.
        QTest::qWait(300);
        tap(popup);
        QDeadlineTimer closed(5000);
        while (value(expanded).toBool() && !closed.hasExpired())
            QTest::qWait(20);
        QTest::qWait(200);
        if (wheel->distance() < target || wheel->driving())
            qWarning("the reel at %f of %f, driving %d", double(wheel->distance()), double(target),
                     wheel->driving());
        return wheel->distance() >= target && !wheel->driving();
    }
    QString projectFolder() const
    {
        return QFileInfo(projectDatabase()).dir().absolutePath() + QStringLiteral("/../");
    }
    // The photo of that slot of the newest observation decodes; its file name.
    QString newestPhoto(const QString &slot) const
    {
        const QString query = QStringLiteral("SELECT M.OMM_FileName FROM SECOBSMM M JOIN SECOBS O "
                                             "ON M.OMM_Observation_FK = "
                                             "O.OBS_PK WHERE M.OMM_Type = '%1' AND M.OMM_Deleted "
                                             "IS NULL AND O.OBS_SortOrder = "
                                             "(SELECT MAX(OBS_SortOrder) FROM SECOBS)")
                                      .arg(slot);
        QString name;
        QDeadlineTimer deadline(20000);
        while ((name = sql(query)).isEmpty() && !deadline.hasExpired())
            QTest::qWait(100);
        return name;
    }
    QByteArray photoBytes(const QString &name) const
    {
        QFile file(projectFolder() + QStringLiteral("Picture/Sec/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool photoDecodes(const QString &name) const
    {
        const QString path = projectFolder() + QStringLiteral("Picture/Sec/") + name;
        QProcess identify;
        identify.start(QStringLiteral("identify"), {path});
        if (!identify.waitForFinished(20000) || identify.exitCode() != 0) {
            qWarning("identify %s: %s", qPrintable(path),
                     identify.readAllStandardError().constData());
            return false;
        }
        return identify.readAllStandardOutput().contains("JPEG");
    }
    // The menu's observation list once it lists that many observations; null otherwise.
    QQuickItem *openObservationList(int count)
    {
        if (!openMenuAtPage(0) || !tapNamed(QStringLiteral("openObservationListScreenButton"))
            || !waitForScreen(QStringLiteral("Observation::ObservationListScreen")))
            return nullptr;
        QQuickItem *list = findNamed(QStringLiteral("observationList"));
        QDeadlineTimer deadline(10000);
        while (list && list->property("count").toInt() != count && !deadline.hasExpired())
            QTest::qWait(20);
        if (!list || list->property("count").toInt() != count) {
            qWarning("the observation list does not show %d observations", count);
            return nullptr;
        }
        return list;
    }
    // The list's row under that point of the item selected, and opened by the edit button.
    bool editListedObservation(QQuickItem *item, const QPointF &at)
    {
        tap(item, at);
        QDeadlineTimer deadline(5000);
        while (!value(QStringLiteral("screenManager._stackView.currentItem.editCommand"
                                     ".executionEnabled"))
                        .toBool()
               && !deadline.hasExpired())
            QTest::qWait(20);
        return tapNamed(QStringLiteral("editButton"))
               && waitForScreen(QStringLiteral("Observation::ObservationScreen"));
    }
    void closeProject();
    // The tick of the project's row on the cloud screen's list of the unit's projects.
    QQuickItem *projectTick() const
    {
        const QList<QQuickItem *> names =
                shownWithText(findNamed(QStringLiteral("list0")), projectName);
        QQuickItem *tick = nullptr;
        for (QQuickItem *row = names.value(0); row && !tick; row = row->parentItem())
            tick = findVisible(row, QStringLiteral("tick"));
        return tick;
    }
    QImage shotStep(const QString &name) override
    {
        return shot(QStringLiteral("%1-%2.png").arg(++m_step, 2, 10, QLatin1Char('0')).arg(name));
    }

    int m_step = 0;
    QElapsedTimer m_recording;
    QMetaObject::Connection m_recordingClock;
    bool m_recordingRuns = false;
    qint64 m_recordedMs = 0;
    QString m_video;
    // The diameter the laser measured into the roots, as the row showed it.
    double m_laserDiameter = 0;
};

void TestInspection::initTestCase()
{
    // Over the test log's own handler, which the test run installs.
    QmlProblemLog::install();
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(openShotFolder());
    const QDir shots(QString::fromLocal8Bit(qgetenv("CORVANE_SCREENSHOT_DIR")));
    for (const QString &old : shots.entryList({QStringLiteral("[0-9][0-9]-*.png")}, QDir::Files))
        QVERIFY(QFile::remove(shots.filePath(old)));
    QVERIFY2(waitForScreen(firstStartKey, 20000), qPrintable(currentKey()));
    // The bus's identification cycle finds camera, crawler and reel.
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("!!Velk.crawler && !!Velk.reel")).toBool(),
                             20000);
    // What the start left on top is read and answered as the operator would.
    QTest::qWait(1500);
    for (int i = 0; i < 4 && currentKey() == QLatin1String("MessageBox"); ++i) {
        qWarning("message at the start: %s", qPrintable(messageText()));
        answerMessageBoxes();
    }
    QVERIFY(waitForScreen(firstStartKey));
    const QStringList atStart = QmlProblemLog::take();
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart.join(QLatin1Char('\n'))));
}

// The language stays English, the units become imperial; afterwards home, never asked again.
void TestInspection::firstStartAsksLanguageAndUnits()
{
    shotStep(QStringLiteral("first-start"));
    QQuickItem *units = findNamed(QStringLiteral("localeList"));
    QVERIFY(units);
    tap(units);
    QTest::qWait(400);
    shotStep(QStringLiteral("first-start-units"));
    // The opened list's entry, on the window's overlay.
    QQuickItem *imperial = nullptr;
    for (QQuickItem *item : shownWithText(windowItem(), QStringLiteral("Imperial"))) {
        if (!imperial
            || item->mapToScene(QPointF(0, 0)).y() > imperial->mapToScene(QPointF(0, 0)).y())
            imperial = item;
    }
    QVERIFY(imperial);
    tap(imperial);
    QTRY_COMPARE_WITH_TIMEOUT(units->property("currentIndex").toInt(), 0, 3000);
    shotStep(QStringLiteral("first-start-imperial"));
    QQuickItem *language = findNamed(QStringLiteral("languageList"));
    QVERIFY(language);
    QVERIFY(!shownWithText(language, QStringLiteral("English (Great Britain)")).isEmpty());
    QVERIFY(tapNamed(QStringLiteral("confirmButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(value(QStringLiteral("merivane.appSettings.localeCode")).toString(),
             QStringLiteral("en_US"));
    QCOMPARE(value(QStringLiteral("merivane.appSettings.languageCode")).toString(),
             QStringLiteral("en_GB"));
    QCOMPARE(value(QStringLiteral("merivane.appSettings.getCustomSetting(\"FIRST_START\", "
                                  "\"TRUE\")"))
                     .toString(),
             QStringLiteral("FALSE"));
    shotStep(QStringLiteral("home-after-first-start"));
}

// The camera's moving picture reaches the video area; the overlay lies over it.
void TestInspection::homeShowsLiveVideoWithTheOverlay()
{
    const QRect area = videoArea();
    QVERIFY(area.isValid());
    // The test picture is white on black: blue comes from the overlay's text boxes only. The
    // overlay's first drawing can come after the first frames.
    const auto overlayPixels = [&area](const QImage &picture) {
        int overlay = 0;
        for (int y = area.top(); y <= area.bottom(); y += 2) {
            for (int x = area.left(); x <= area.right(); x += 2) {
                const QRgb pixel = picture.pixel(x, y);
                if (qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80)
                    ++overlay;
            }
        }
        return overlay;
    };
    QImage first;
    QImage second;
    QDeadlineTimer deadline(20000);
    int changed = 0;
    int overlay = 0;
    while (!deadline.hasExpired() && (changed < 20 || overlay <= 50)) {
        first = m_application.mainWindow()->grabWindow();
        QTest::qWait(400);
        second = m_application.mainWindow()->grabWindow();
        changed = changedPixels(first, second, area);
        overlay = overlayPixels(second);
    }
    shotStep(QStringLiteral("home-live-video"));
    QVERIFY2(changed >= 20, qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
    QVERIFY2(overlay > 50, qPrintable(QStringLiteral("%1 overlay pixels").arg(overlay)));
}

void TestInspection::projectIsCreatedWithTheCatalog()
{
    createCatalogProject();
}

// A catalog's name is the description the unit's registry holds under its exact id.
void TestInspection::catalogIsNamedFromTheRegistry()
{
    const auto name = [this](const char *id) {
        return value(QStringLiteral("Velk.uiHelper.queryCatalogNameFromId(\"%1\")")
                             .arg(QLatin1String(id)))
                .toString();
    };
    QCOMPARE(name("cat-d-sec"), QStringLiteral("DWA-M 149"));
    QCOMPARE(name("cat-a-sec"), QStringLiteral("EN 13508"));
    QCOMPARE(name("CAT-D-SEC"), QString());
    QCOMPARE(name("no-such-catalog"), QString());
}

// From the menu's project overview: a new section between two new nodes, typed into its form,
// its inspection's form after the first OK, both stored by the second; entered from the
// overview, the inspection becomes the active one.
void TestInspection::sectionAndInspectionAreCreatedAndEntered()
{
    createSectionAndInspection();
}

// Held, the crawler panel's forward button drives the crawler; the reel's counter runs and the
// status bar shows it growing; released, the drive stops.
void TestInspection::crawlerDrivesAndTheReelCounts()
{
    QVERIFY(waitForScreen(homeKey));
    // The dashboard's record button starts the inspection's video.
    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("merivane.videoRecorder.state")).toInt(), 2,
                              15000);
    // The time the recorder records, which the entry's screens pause.
    m_recordedMs = 0;
    m_recording.start();
    auto *recorder = qobject_cast<Tavrin::Multimedia::CVideoRecorder *>(
            value(QStringLiteral("merivane.videoRecorder")).value<QObject *>());
    QVERIFY(recorder);
    m_recordingClock =
            QObject::connect(recorder, &Tavrin::Multimedia::CVideoRecorder::stateChanged, this,
                             [this](Tavrin::Multimedia::CVideoRecorder::State state) {
                                 const qint64 since = m_recording.restart();
                                 if (m_recordingRuns)
                                     m_recordedMs += since;
                                 m_recordingRuns = int(state) == 2;
                                 qInfo("recorder state %d after %lld ms", int(state), since);
                             });
    m_recordingRuns = true;
    const QImage overlayBefore = m_application.mainWindow()->grabWindow();
    QVERIFY(value(QStringLiteral("Velk.capability.crawlerSpeedControlAvailable")).toBool());
    QQuickItem *popup = findNamed(QStringLiteral("dashboardCrawlerPopup"));
    QVERIFY(popup);
    QVERIFY(popup->isEnabled());
    tap(popup);
    const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                            ".dashboardContentItem.dashboardCenterPage"
                                            ".crawlerPanel.expanded");
    QTRY_VERIFY_WITH_TIMEOUT(value(expanded).toBool(), 5000);
    QTest::qWait(500);
    shotStep(QStringLiteral("crawler-panel"));
    // The panel's forward button, below the cruise control commands.
    QQuickItem *forward = findNamed(QStringLiteral("crawler17"));
    QVERIFY(forward);
    QObject *command = forward->property("commandObject").value<QObject *>();
    QVERIFY(command);
    QCOMPARE(command->property("text").toString(), QStringLiteral("Crawler\nForward"));
    QVERIFY(forward->isEnabled());
    QQuickItem *section = findNamed(QStringLiteral("overallDistanceText"));
    QVERIFY(section);
    const QString before = section->property("text").toString();
    const float reelBefore = wheel->distance();
    QWindow *window = m_application.mainWindow();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
    QTRY_VERIFY_WITH_TIMEOUT(wheel->driving(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(wheel->distance() > reelBefore + 0.4f, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(section->property("text").toString() != before, 5000);
    const QString during = section->property("text").toString();
    const QImage overlayDuring = shotStep(QStringLiteral("crawler-driving"));
    // The overlay's counter, at the top right of the picture, changed with the reel.
    const QRect area = videoArea();
    const QRect counter(area.right() - area.width() / 3, area.top(), area.width() / 3,
                        area.height() / 8);
    const int changed = changedPixels(overlayBefore, overlayDuring, counter);
    QVERIFY2(changed > 3, qPrintable(QStringLiteral("%1 pixels of the counter").arg(changed)));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(forward));
    QTRY_VERIFY_WITH_TIMEOUT(!wheel->driving(), 5000);
    qInfo("overall distance %s -> %s", qPrintable(before), qPrintable(during));
    const QRegularExpression number(QStringLiteral("([0-9]+)[.,]([0-9]+)"));
    const auto parse = [&number](const QString &text) {
        const QRegularExpressionMatch match = number.match(text);
        return match.hasMatch()
                       ? (match.captured(1) + QLatin1Char('.') + match.captured(2)).toDouble()
                       : -1.0;
    };
    QVERIFY2(parse(during) > parse(before) && parse(before) >= 0,
             qPrintable(before + QStringLiteral(" -> ") + during));
    tap(popup);
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 5000);
    shotStep(QStringLiteral("crawler-stopped"));
}

// A little further on, the bend of the catalog's third class, stored with the live picture as
// its first photo.
void TestInspection::observationWithPhotoIsCoded()
{
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(driveOn(0.3f));
    QVERIFY(openEntryWithCode(2, 0, QStringLiteral("bend")));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("screenManager._stackView.currentItem"
                                                  ".editModel.inputComplete"))
                                     .toBool(),
                             5000);
    shotStep(QStringLiteral("bend-coded"));
    QVERIFY(storeEntry(QStringLiteral("createWithPhotoButton"), 0));
    const QString photo = newestPhoto(QStringLiteral("PI1"));
    QVERIFY2(!photo.isEmpty(), "no photo row for the bend");
    QVERIFY(photoDecodes(photo));
    QVERIFY(waitForScreen(homeKey));
    shotStep(QStringLiteral("bend-stored"));
}

// Home's photo button opens the photo management of the last observation; its slot (one in a
// project of this standard) takes the live picture over the bend's photo, once the operator
// agreed.
void TestInspection::livePhotoIsTaken()
{
    QVERIFY(waitForScreen(homeKey));
    const QString before = newestPhoto(QStringLiteral("PI1"));
    const QByteArray beforeBytes = photoBytes(before);
    QVERIFY(!beforeBytes.isEmpty());
    QVERIFY(tapNamed(QStringLiteral("dashboardPhoto")));
    QVERIFY2(waitForScreen(QStringLiteral("Observation::PhotoManagementScreen")),
             qPrintable(currentKey() + QLatin1Char(' ') + messageText()));
    QTest::qWait(300);
    shotStep(QStringLiteral("photo-management"));
    QCOMPARE(value(QStringLiteral("merivane.appStateData.photoSlots")).toInt(), 1);
    QVERIFY(tapNamed(QStringLiteral("createPhoto1Button")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    shotStep(QStringLiteral("photo-overwrite-question"));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QString photo;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        photo = newestPhoto(QStringLiteral("PI1"));
        if (!photo.isEmpty() && (photo != before || photoBytes(photo) != beforeBytes))
            break;
        QTest::qWait(100);
    }
    QVERIFY2(photo != before || photoBytes(photo) != beforeBytes, qPrintable(photo));
    QVERIFY(photoDecodes(photo));
    QVERIFY(waitForScreen(homeKey));
    shotStep(QStringLiteral("photo-taken"));
}

// The crack of the first class with its mark "start" opens a continuous defect; further on, the
// crack marked "end" closes it.
void TestInspection::continuousDefectStartsAndCloses()
{
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(driveOn(0.3f));
    int before = sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS")).toInt();
    QVERIFY(openEntryWithCode(0, 0, QStringLiteral("crack-start")));
    QVERIFY(choose(entryRow(QStringLiteral("OBS_CD_Code2")), -1,
                   QStringLiteral("crack-start-marks"), QStringLiteral("Start")));
    QVERIFY(typeIntoEntry(QStringLiteral("OBS_ClockPos1"), QStringLiteral("4")));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("screenManager._stackView.currentItem"
                                                  ".editModel.inputComplete"))
                                     .toBool(),
                             5000);
    shotStep(QStringLiteral("crack-start-coded"));
    QVERIFY(storeEntry(QStringLiteral("createButton"), before));
    QVERIFY(waitForScreen(homeKey));
    const QString start = sql(QStringLiteral("SELECT max(rowid) FROM SECOBS"));

    // Further on, the entry first asks which open defect the observation closes: the crack.
    QVERIFY(driveOn(0.3f));
    before = sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS")).toInt();
    QVERIFY(tapNamed(QStringLiteral("dashboardNewObservation")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationScreen")));
    QVERIFY(waitForEntryRows());
    QTest::qWait(300);
    shotStep(QStringLiteral("crack-end-entry"));
    QQuickItem *toClose = menuRow();
    QVERIFY(toClose);
    QVERIFY(!shownWithText(toClose, QStringLiteral("Continuous defect to close *")).isEmpty());
    QVERIFY(choose(toClose, 1, QStringLiteral("crack-end-open-defects")));
    QTRY_VERIFY_WITH_TIMEOUT(!editValue("observationCode").isEmpty(), 5000);
    QTest::qWait(300);
    qInfo("closing: code %s, rows %s", qPrintable(editValue("observationCode")),
          qPrintable(entryColumns().join(QLatin1Char(' '))));
    shotStep(QStringLiteral("crack-end-chosen"));
    if (!value(QStringLiteral("screenManager._stackView.currentItem.editModel.inputComplete"))
                 .toBool())
        QVERIFY(typeIntoEntry(QStringLiteral("OBS_ClockPos1"), QStringLiteral("4")));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("screenManager._stackView.currentItem"
                                                  ".editModel.inputComplete"))
                                     .toBool(),
                             5000);
    shotStep(QStringLiteral("crack-end-coded"));
    QVERIFY(storeEntry(QStringLiteral("createButton"), before));
    QVERIFY(waitForScreen(homeKey));
    shotStep(QStringLiteral("crack-closed"));
    // The closing observation carries the crack's number, the end mark and the length.
    QCOMPARE(sql(QStringLiteral("SELECT e.OBS_CD_Code2 || ' ' || (substr(e.OBS_CD_Code1, 2) = "
                                "substr(s.OBS_CD_Code1, 2)) || ' ' || (e.OBS_ContDefectLength > 0) "
                                "FROM SECOBS e, SECOBS s WHERE s.rowid = %1 AND e.rowid = "
                                "(SELECT max(rowid) FROM SECOBS)")
                         .arg(start)),
             QStringLiteral("9 1 1"));
}

// The roots of the first class need their material, chosen from its list.
void TestInspection::observationWithListParameterIsCoded()
{
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(driveOn(0.3f));
    const int before = sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS")).toInt();
    QVERIFY(openEntryWithCode(0, 1, QStringLiteral("roots")));
    QVERIFY(choose(entryRow(QStringLiteral("OBS_Char1")), 1, QStringLiteral("roots-materials")));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("screenManager._stackView.currentItem"
                                                  ".editModel.inputComplete"))
                                     .toBool(),
                             5000);
    shotStep(QStringLiteral("roots-coded"));
    QVERIFY(storeEntry(QStringLiteral("createButton"), before));
    QVERIFY(waitForScreen(homeKey));
}

// The menu's observation list opens the bend again; its clock is typed and saved.
void TestInspection::observationIsEditedAfterwards()
{
    QQuickItem *list =
            openObservationList(sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS")).toInt());
    QVERIFY(list);
    shotStep(QStringLiteral("observation-list"));
    // The first row is the bend, the first observation.
    QVERIFY(editListedObservation(list, QPointF(list->width() / 2, 30)));
    QTRY_VERIFY_WITH_TIMEOUT(entryRow(QStringLiteral("OBS_BendClkH")), 5000);
    QCOMPARE(editValue("observationCode"), QStringLiteral("BDA"));
    QVERIFY(typeIntoEntry(QStringLiteral("OBS_BendClkH"), QStringLiteral("3")));
    shotStep(QStringLiteral("bend-edited"));
    QVERIFY(tapNamed(QStringLiteral("saveButton")));
    QTRY_COMPARE_WITH_TIMEOUT(sql(QStringLiteral("SELECT OBS_BendClkH FROM SECOBS WHERE "
                                                 "OBS_OpCode = 'BDA'")),
                              QStringLiteral("3"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != QLatin1String("Observation::ObservationScreen"), 5000);
    shotStep(QStringLiteral("bend-saved"));
    QVERIFY(goHome());
}

// Held, the record button stops; the clip is the inspection's video row, an H.264 file as long
// as the recording ran, every frame of which decodes.
void TestInspection::recordingStopsIntoAWholeVideo()
{
    QVERIFY(waitForScreen(homeKey));
    const QString state = QStringLiteral("merivane.videoRecorder.state");
    qInfo("recorder state before the stop: %d", value(state).toInt());
    QQuickItem *button = findNamed(QStringLiteral("dashboardVideoRecording"));
    QVERIFY(button);
    QTest::mousePress(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                      scenePoint(button));
    QTest::qWait(2500);
    QTest::mouseRelease(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                        scenePoint(button));
    QTRY_VERIFY_WITH_TIMEOUT(value(state).toInt() != 2, 10000);
    QObject::disconnect(m_recordingClock);
    const double recorded = m_recordedMs / 1000.0;
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("merivane.videoCreationHandler.state")).toInt(),
                              0, 90000);
    shotStep(QStringLiteral("recording-stopped"));
    const QString path = recordedClip(projectDatabase(), projectFolder());
    QVERIFY2(!path.isEmpty(), "no video row");
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    m_video = path;
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                 QStringLiteral("v:0"), QStringLiteral("-count_frames"),
                 QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_name,nb_read_frames:format=duration"),
                 QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), path});
    QVERIFY(probe.waitForFinished(60000));
    const QString report = QString::fromUtf8(probe.readAllStandardOutput());
    const QString errors = QString::fromUtf8(probe.readAllStandardError());
    qInfo("ffprobe: %s", qPrintable(report.simplified()));
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY2(errors.trimmed().isEmpty(), qPrintable(errors));
    QVERIFY2(report.contains(QLatin1String("codec_name=h264")), qPrintable(report));
    const QRegularExpression duration(QStringLiteral("duration=([0-9.]+)"));
    const double seconds = duration.match(report).captured(1).toDouble();
    QVERIFY2(qAbs(seconds - recorded) <= 2.0,
             qPrintable(
                     QStringLiteral("%1 s recorded, %2 s in the file").arg(recorded).arg(seconds)));
    // Counting them, ffprobe decoded every frame, and told no error.
    const QRegularExpression frames(QStringLiteral("nb_read_frames=([0-9]+)"));
    QVERIFY2(frames.match(report).captured(1).toInt() > 0, qPrintable(report));
}

// The head's lasers on the wall: the roots' pipe diameter row opens the three-point laser
// measurement, which turns the head to three sides and finds the spots in each picture; its OK
// writes the diameter into the row, and saving stores it. The spots lie as far apart as they do
// on a wall 15 cm from a KLT44 head (class 154: slope 1668.13, spacing 2.8 cm, intercept
// 1.717 cm, no radius offset), the same on every side: a round pipe of about 300 mm.
void TestInspection::laserMeasurementGoesIntoAnObservation()
{
    QVERIFY(waitForScreen(homeKey));
    // The stream's rows become the picture's 1080; the spots' centres lie as far apart as their
    // tops.
    const double spacing = double(HeadCamera::LowerSpotRow - HeadCamera::UpperSpotRow) * 1080.0
                           / HeadCamera::StreamHeight;
    const double wall = 1668.13 * 2.8 / spacing + 1.717;
    const double expected = wall * 2.0 * 10.0;
    headCamera->showLaserSpots(true);
    const auto movingPictureAgain = qScopeGuard([] { headCamera->showLaserSpots(false); });
    // Its steps tick every 200 ms and count their waits in ticks: faster here.
    auto *laser = qobject_cast<Velk::Measurement::LaserMeasurementFrame *>(
            value(QStringLiteral("Velk.measurement3PointsLaser")).value<QObject *>());
    QVERIFY(laser);
    laser->setTickInterval(20);

    QQuickItem *list = openObservationList(4);
    QVERIFY(list);
    // The rows come once read; their delegates with the next layout of the list.
    QList<QQuickItem *> roots;
    QTRY_VERIFY_WITH_TIMEOUT(!(roots = shownWithText(list, QStringLiteral("BBA"))).isEmpty(), 5000);
    QQuickItem *code = roots.constFirst();
    QVERIFY(editListedObservation(code, QPointF(code->width() / 2, code->height() / 2)));
    QQuickItem *row = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((row = entryRow(QStringLiteral("OBS_Q1_Value"))), 5000);
    QCOMPARE(editValue("observationCode"), QStringLiteral("BBA"));
    QQuickItem *measure = findVisible(row->parentItem(), QStringLiteral("measurementButton"));
    QVERIFY(measure);
    shotStep(QStringLiteral("roots-diameter-row"));
    const int linesBefore = gateway->lines.size();
    tap(measure);
    QVERIFY2(waitForScreen(QStringLiteral("Measurement::Diameter3PointsLaserScreen")),
             qPrintable(currentKey() + QLatin1Char(' ') + messageText()));
    // The operator lets the measurement find the spots itself.
    QVERIFY(tapNamed(QStringLiteral("autoLaserRecognition")));
    QVERIFY(value(QStringLiteral("Velk.measurement3PointsLaser.autoLaserRecognition")).toBool());
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    const QString measurement = QStringLiteral("Velk.measurement3PointsLaser.");
    // A measurement that did not find the spots leaves its pictures beside the walk's.
    bool finished = false;
    const auto keepPictures = qScopeGuard([this, &finished] {
        if (finished)
            return;
        const QDir pictures(Velk::Measurement::CPhotoProcessor::pictureFolder());
        for (const QString &name : pictures.entryList({QStringLiteral("Laser_*")}, QDir::Files))
            QFile::copy(pictures.filePath(name), shotFolder().filePath(name));
    });
    QTRY_VERIFY2_WITH_TIMEOUT(
            value(screen + "measurementState").toInt() == 4,
            qPrintable(QStringLiteral("state %1 at %2 %: %3 | %4")
                               .arg(value(screen + "measurementState").toInt())
                               .arg(value(measurement + "measurementProgressBar").toInt())
                               .arg(value(measurement + "headerMeasurementText").toString(),
                                    value(measurement + "bodyMeasurementText").toString())),
            30000);
    finished = true;
    QTest::qWait(300);
    const QImage measured = shotStep(QStringLiteral("laser-measured"));
    const QString body =
            value(QStringLiteral("Velk.measurement3PointsLaser.bodyMeasurementText")).toString();
    qInfo("laser: %s", qPrintable(body));
    QVERIFY2(value(screen + "okEnabled").toBool(), qPrintable(body));
    const double diameter = value(screen + "diameter").toDouble();
    QVERIFY2(qAbs(diameter - expected) <= expected * 0.02,
             qPrintable(
                     QStringLiteral("%1 mm measured, %2 mm expected").arg(diameter).arg(expected)));
    QVERIFY2(body.contains(QStringLiteral("Diameter: %1 mm").arg(qRound(diameter))),
             qPrintable(body));
    // The crosses stand on the spots in the picture: a spot's light under each cross's centre.
    for (const char *name : {"cross1", "cross2"}) {
        QQuickItem *cross = findNamed(QLatin1String(name));
        QVERIFY(cross);
        const QPoint centre =
                cross->mapToScene(QPointF(cross->width() / 2, cross->height() / 2)).toPoint();
        int light = 0;
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -6; dx <= 6; ++dx)
                light += qGray(measured.pixel(centre + QPoint(dx, dy))) > 200 ? 1 : 0;
        }
        QVERIFY2(light > 20, qPrintable(QStringLiteral("%1 light pixels at %2 %3,%4")
                                                .arg(light)
                                                .arg(QLatin1String(name))
                                                .arg(centre.x())
                                                .arg(centre.y())));
    }
    // The head was tilted to 90 and panned to the three sides, then back where it was.
    QList<int> pans;
    QList<int> tilts;
    for (int i = linesBefore; i < gateway->lines.size(); ++i) {
        const QStringList fields = gateway->lines.at(i).mid(4).split(QLatin1Char(';'));
        if (fields.size() < 4
            || (fields.at(0) != QLatin1String("516") && fields.at(0) != QLatin1String("532")))
            continue;
        const int position = qint16(fields.at(2).toInt() | (fields.at(3).toInt() << 8));
        (fields.at(0) == QLatin1String("516") ? pans : tilts) << position;
    }
    QCOMPARE(pans, QList<int>({0, 90, -90, 0}));
    QCOMPARE(tilts, QList<int>({90, 0}));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationScreen")));
    QTRY_VERIFY_WITH_TIMEOUT((row = entryRow(QStringLiteral("OBS_Q1_Value"))), 5000);
    QQuickItem *field = findVisible(row, QStringLiteral("textControl"));
    QVERIFY(field);
    const QString shown = QString::number(qRound(diameter));
    QTRY_COMPARE_WITH_TIMEOUT(field->property("text").toString(), shown, 5000);
    shotStep(QStringLiteral("roots-diameter-measured"));
    QVERIFY(tapNamed(QStringLiteral("saveButton")));
    QTRY_COMPARE_WITH_TIMEOUT(
            sql(QStringLiteral("SELECT OBS_Q1_Value FROM SECOBS WHERE OBS_OpCode = 'BBA'"))
                    .toDouble(),
            double(qRound(diameter)), 10000);
    m_laserDiameter = qRound(diameter);
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != QLatin1String("Observation::ObservationScreen"), 5000);
    laser->setTickInterval(Velk::Measurement::LaserMeasurementFrame::TickMs);
    QVERIFY(goHome());
}

// The menu's video gallery plays the recording; paused, the player's observation button opens
// the entry at that time, and a bend is coded there.
void TestInspection::playbackTakesAnObservationAtAPausedTime()
{
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("openVideoGalleryButton")));
    QVERIFY(waitForScreen(QStringLiteral("Gallery::VideoGalleryScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findNamed(QStringLiteral("thumbnail0")), 10000);
    QTest::qWait(300);
    shotStep(QStringLiteral("video-gallery"));
    QVERIFY(tapNamed(QStringLiteral("thumbnail0")));
    QTest::qWait(200);
    QVERIFY(tapNamed(QStringLiteral("viewVideoButton")));
    QVERIFY(waitForScreen(QStringLiteral("Gallery::VideoViewScreen")));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    if (value(screen + "playerState").toInt() != 2)
        QVERIFY(tapNamed(QStringLiteral("playPauseButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "playerState").toInt(), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "currentVideoTime").toInt() > 2000, 15000);
    QVERIFY(tapNamed(QStringLiteral("playPauseButton")));
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "playerState").toInt() != 2, 5000);
    const int paused = value(screen + "currentVideoTime").toInt();
    QTest::qWait(300);
    shotStep(QStringLiteral("video-paused"));
    QVERIFY(paused > 0);
    const int before = sql(QStringLiteral("SELECT COUNT(*) FROM SECOBS")).toInt();
    QVERIFY(tapNamed(QStringLiteral("addObservationButton")));
    QVERIFY(waitForScreen(QStringLiteral("Observation::ObservationScreen")));
    QTest::qWait(300);
    shotStep(QStringLiteral("playback-entry"));
    QVERIFY(choose(menuRow(), 2, QStringLiteral("playback-classes")));
    QVERIFY(choose(menuRow(), 0, QStringLiteral("playback-codes")));
    QTRY_COMPARE_WITH_TIMEOUT(editValue("observationCode"), QStringLiteral("BDA"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("screenManager._stackView.currentItem"
                                                  ".editModel.inputComplete"))
                                     .toBool(),
                             5000);
    shotStep(QStringLiteral("playback-coded"));
    QVERIFY(storeEntry(QStringLiteral("createButton"), before));
    // At the distance the reel had at that time of the video: before the first bend.
    const QString stored = sql(QStringLiteral(
            "SELECT OBS_Distance || ' ' || coalesce(OBS_TimeCtr, '') FROM SECOBS WHERE "
            "OBS_OpCode = 'BDA' AND OBS_BendClkH IS NULL"));
    qInfo("paused at %d ms: %s", paused, qPrintable(stored));
    const double distance = stored.section(QLatin1Char(' '), 0, 0).toDouble();
    QVERIFY2(distance >= 0 && distance < 0.85, qPrintable(stored));
    QTest::qWait(300);
    shotStep(QStringLiteral("playback-stored"));
    QVERIFY(goHome());
}

// The validation log names each rule's failures in what the walk coded; then the menu's report
// preview creates the project's PDF: a whole file whose text holds the project's name and the
// observations' codes with their distances in order.
void TestInspection::projectIsValidatedAndReported()
{
    // The project's data screen validates it against the rule file of its section catalog.
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("editProjectDataButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
    QTest::qWait(300);
    QVERIFY(tapNamed(QStringLiteral("validateButton")));
    QVERIFY(waitForScreen(QStringLiteral("Validator::ValidateProject")));
    QQuickItem *log = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((log = findNamed(QStringLiteral("validationLog")))
                                     && log->property("text").toString().contains(
                                             QLatin1String("VALIDATION LOG FOR")),
                             20000);
    QTest::qWait(300);
    shotStep(QStringLiteral("validation"));
    const QString validation = log->property("text").toString();
    qInfo("validation log:\n%s", qPrintable(validation));
    for (const QString &expected :
         {QStringLiteral("VALIDATION LOG FOR '%1'").arg(projectName),
          QStringLiteral("Settings: Company_") + CatalogProjectFixture::sectionCatalogFile(),
          QStringLiteral("Total No. of Inspections 1"),
          QStringLiteral("Section S1, inspection I1 (5 failures):")})
        QVERIFY2(validation.contains(expected), qPrintable(expected));
    // Each rule's failures in the check list: the crack coded on the way is there and closed,
    // the bends and the roots carry no clock position.
    const QList<QPair<QString, int>> failed{{QStringLiteral("Camera must be Cam 1"), 1},
                                            {QStringLiteral("Operator is missing"), 1},
                                            {QStringLiteral("No BAB observation"), 0},
                                            {QStringLiteral("Key is missing"), 0},
                                            {QStringLiteral("Continuous defect without end"), 0},
                                            {QStringLiteral("Clock position out of range"), 3}};
    for (const auto &rule : failed) {
        const QRegularExpression line(QStringLiteral("\\d+ : %1 +(\\d+) failed")
                                              .arg(QRegularExpression::escape(rule.first)));
        const QRegularExpressionMatch match = line.match(validation);
        QVERIFY2(match.hasMatch() && match.captured(1).toInt() == rule.second,
                 qPrintable(rule.first));
    }
    QVERIFY(goHome());

    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("showReportPreviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("Reports::ReportPreviewScreen")));
    QTest::qWait(300);
    shotStep(QStringLiteral("report-preview"));
    QVERIFY(tapNamed(QStringLiteral("createDocumentButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() == QLatin1String("MessageBox"), 60000);
    shotStep(QStringLiteral("report-created"));
    const QString message = messageText();
    qInfo("report: %s", qPrintable(message));
    QDirIterator it(projectFolder(), {QStringLiteral("*.pdf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QString pdf;
    while (it.hasNext() && pdf.isEmpty())
        pdf = it.next();
    QVERIFY2(!pdf.isEmpty(), qPrintable(message));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    QVERIFY(check.waitForFinished(30000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(content.contains(projectName), qPrintable(content.left(2000)));
    // Each code at its distance, in the order of the distances.
    const QStringList distances =
            sql(QStringLiteral("SELECT group_concat(printf('%.2f', OBS_Distance), ';') FROM "
                               "(SELECT OBS_Distance FROM SECOBS ORDER BY OBS_Distance)"))
                    .split(QLatin1Char(';'));
    int at = 0;
    for (QString distance : distances) {
        // In the project's number form, as its forms write them.
        distance.replace(QLatin1Char('.'), QLocale().decimalPoint());
        const int found = content.indexOf(distance, at);
        QVERIFY2(found >= 0, qPrintable(distance + QLatin1Char('\n') + content.left(4000)));
        at = found + 1;
    }
    const int bend = content.indexOf(QStringLiteral("BDA"));
    const int crack = content.indexOf(QStringLiteral("BAB"), bend);
    const int roots = content.indexOf(QStringLiteral("BBA"), crack);
    QVERIFY2(bend >= 0 && crack > bend && roots > crack, qPrintable(content.left(4000)));
    QVERIFY(goHome());
}

// From project management, the cloud's screen: the operator logs in, ticks the project on the
// unit's list and uploads it. The service's bucket then holds every file of the project folder,
// byte for byte.
void TestInspection::projectIsUploadedToTheCloud()
{
    QJsonObject config = FakeCloudService::defaultConfig();
    QJsonObject users = config.value(QStringLiteral("users")).toObject();
    users.insert(cloudUser, QJsonObject{{"password", cloudPassword},
                                        {"firstName", "Ines"},
                                        {"lastName", "Pector"},
                                        {"companyId", "c-42"},
                                        {"role", "COMPANY_OPERATOR"},
                                        {"expiresIn", 3600}});
    config.insert(QStringLiteral("users"), users);
    // A company without logos: the service's own are on no server of this machine.
    config.insert(QStringLiteral("logos"), QJsonObject{{"user", ""}, {"company", ""}});
    cloud->setConfig(config);
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("openProjectManagementButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    QVERIFY(tapNamed(QStringLiteral("importExportButton")));
    QTest::qWait(300);
    QVERIFY(tapNamed(QStringLiteral("cloudButton")));
    QVERIFY(waitForScreen(QStringLiteral("Web::TavrinWebScreen")));
    QTest::qWait(300);
    shotStep(QStringLiteral("cloud-login"));
    for (const auto &field : {qMakePair(QStringLiteral("userInput"), cloudUser),
                              qMakePair(QStringLiteral("passwordInput"), cloudPassword)}) {
        QVERIFY(tapNamed(field.first));
        QTest::qWait(200);
        QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
        type(field.second);
    }
    QVERIFY(tapNamed(QStringLiteral("logInButton")));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "loggedIn").toBool()
                                     || currentKey() == QLatin1String("MessageBox"),
                             15000);
    QVERIFY2(value(screen + "loggedIn").toBool(), qPrintable(messageText()));
    // The unit's list shows the project. The lists are built anew when the cloud's answers to
    // the login come in: its row is ticked once the cloud's list is in and the row stays.
    QTRY_VERIFY_WITH_TIMEOUT(!cloud->requestsTo(QStringLiteral("api/Projects")).isEmpty(), 15000);
    QPointer<QQuickItem> tick;
    for (QDeadlineTimer listed(15000); !tick && !listed.hasExpired();) {
        const QPointer<QQuickItem> found = projectTick();
        QTest::qWait(300);
        if (found && found == projectTick())
            tick = found;
    }
    QVERIFY2(tick, "the project's row on the unit's list does not stay");
    shotStep(QStringLiteral("cloud-logged-in"));
    tick = projectTick();
    QVERIFY(tick);
    tap(tick);
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "localUploadSelections").toInt(), 1, 3000);
    QQuickItem *upload = findNamed(QStringLiteral("uploadButton"));
    QVERIFY(upload);
    QTRY_VERIFY_WITH_TIMEOUT(upload->isEnabled(), 3000);
    tap(upload);
    const QString running = QStringLiteral("tavrinWebApiController.uploadInProgress");
    QTRY_VERIFY_WITH_TIMEOUT(value(running).toBool() || currentKey() == QLatin1String("MessageBox"),
                             15000);
    QVERIFY2(value(running).toBool(), qPrintable(messageText()));
    shotStep(QStringLiteral("cloud-uploading"));
    QTRY_VERIFY_WITH_TIMEOUT(!value(running).toBool(), 60000);
    // The row tells the operator that it is done, readable on its dark row.
    QList<QQuickItem *> done;
    QDeadlineTimer told(5000);
    while (done.isEmpty() && !told.hasExpired()) {
        QTest::qWait(50);
        done = shownWithText(findNamed(QStringLiteral("list0")), QStringLiteral("Done"));
    }
    QVERIFY(!done.isEmpty());
    const QImage uploaded = shotStep(QStringLiteral("cloud-uploaded"));
    // Where it is now: the picture's wait may have built the row anew.
    done = shownWithText(findNamed(QStringLiteral("list0")), QStringLiteral("Done"));
    QVERIFY(!done.isEmpty());
    const QRect doneArea = QRectF(done.constFirst()->mapToScene(QPointF(0, 0)),
                                  QSizeF(done.constFirst()->width(), done.constFirst()->height()))
                                   .toRect();
    int light = 0;
    for (int y = doneArea.top(); y <= doneArea.bottom(); ++y) {
        for (int x = doneArea.left(); x <= doneArea.right(); ++x)
            light += qGray(uploaded.pixel(x, y)) > 160 ? 1 : 0;
    }
    QVERIFY2(light > 10, qPrintable(QStringLiteral("%1 light pixels").arg(light)));
    // An upload that fails tells the operator in a message box; this one ended well.
    QVERIFY2(currentKey() == QLatin1String("Web::TavrinWebScreen"), qPrintable(messageText()));
    QStringList steps;
    for (const QJsonObject &request : cloud->requests()) {
        const QString path = request.value(QStringLiteral("path")).toString();
        if (path.startsWith(QLatin1String("api/UploadProject/")))
            steps << path.mid(18);
    }
    QCOMPARE(steps, QStringList({QStringLiteral("Init"), QStringLiteral("Uploaded")}));
    const QDir buckets(cloud->path(QStringLiteral("buckets")));
    const QStringList bucket = buckets.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(bucket.size(), 1);
    const QMap<QString, QByteArray> sent = filesUnder(buckets.filePath(bucket.constFirst()));
    const QMap<QString, QByteArray> onCard =
            filesUnder(QFileInfo(projectFolder()).canonicalFilePath());
    const QString differs = firstDifference(sent, onCard);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    // The databases, the video and the photo went up with the rest.
    QVERIFY2(!sent.keys().filter(QStringLiteral(".db3")).isEmpty()
                     && !sent.keys().filter(QStringLiteral("Picture/")).isEmpty()
                     && !sent.keys().filter(QStringLiteral("Video/")).isEmpty(),
             qPrintable(sent.keys().join(QLatin1Char(' '))));
    qInfo("uploaded %d files", int(sent.size()));
    QVERIFY(tapNamed(QStringLiteral("logoutButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    QVERIFY(goHome());
}

// From project management (offered while no project is loaded), the project goes to the stick's
// folder that the file dialog shows; the copy there is a whole project database.
void TestInspection::projectIsExportedToTheStick()
{
    openExportFileDialog(QString());
    if (QTest::currentTestFailed())
        return;
    // The stick pulled while the dialog stands open: the drive is gone, not full.
    programEnvironment->setUsbDrivePlugged(false);
    QVERIFY(tapNamed(QStringLiteral("selectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() == QLatin1String("MessageBox"), 10000);
    shotStep(QStringLiteral("export-drive-gone"));
    QVERIFY2(messageText().contains(QLatin1String("The USB drive is gone")),
             qPrintable(messageText()));
    QVERIFY(!QFileInfo::exists(usbDrive + QLatin1Char('/') + projectName));
    answerMessageBoxes();
    programEnvironment->setUsbDrivePlugged(true);
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    QTest::qWait(300);
    if (!findVisible(currentScreen(), QStringLiteral("exportButton")))
        QVERIFY(tapNamed(QStringLiteral("importExportButton")));
    QTest::qWait(500);
    QVERIFY(tapNamed(QStringLiteral("exportButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() == QLatin1String("MessageBox"), 5000);
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::FileDialogScreen")));
    QTest::qWait(800);
    shotStep(QStringLiteral("export-file-dialog"));
    QVERIFY(tapNamed(QStringLiteral("selectButton")));
    // The export screen shows its progress, then the message that the stick may be removed.
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() == QLatin1String("MessageBox"), 30000);
    shotStep(QStringLiteral("exported"));
    QCOMPARE(messageText(),
             QStringLiteral("Project exported. Close this dialog and then you can safely remove "
                            "USB stick: \"%1\"")
                     .arg(projectName));
    answerMessageBoxes();
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    const QString copy = usbDrive + QLatin1Char('/') + projectName + QStringLiteral("/DB/")
                         + projectName + QStringLiteral(".db3");
    QVERIFY2(QFileInfo::exists(copy), qPrintable(copy));
    QCOMPARE(runSqlite3(copy, QStringLiteral("PRAGMA integrity_check;")).trimmed(),
             QStringLiteral("ok"));
    QCOMPARE(runSqlite3(copy, QStringLiteral("SELECT PRJ_Key FROM PROJECT;")).trimmed(),
             projectName);
    QVERIFY(goHome());
    shotStep(QStringLiteral("home-at-the-end"));
}

// The menu's close command closes the project; the program's shut-down follows the test
// functions (main checks that it ran to its end).
void TestInspection::projectCloses()
{
    closeProject();
}

// The inspection first, then the project, from the menu's first page; the database left behind
// is whole.
void TestInspection::closeProject()
{
    // The inspection first, then the project, from the menu's first page.
    QVERIFY(openMenuAtPage(0));
    if (findNamed(QStringLiteral("closeInspectionButton"))) {
        QVERIFY(tapNamed(QStringLiteral("closeInspectionButton")));
        QTest::qWait(500);
        shotStep(QStringLiteral("close-inspection"));
        if (currentKey() == QLatin1String("MessageBox")) {
            qInfo("closing the inspection asks: %s", qPrintable(messageText()));
            if (!tapNamed(QStringLiteral("yesButton")))
                answerMessageBoxes();
        }
        QTRY_VERIFY_WITH_TIMEOUT(
                !value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool(),
                10000);
        QVERIFY(openMenuAtPage(0));
    }
    QVERIFY(tapNamed(QStringLiteral("closeProjectButton")));
    QTest::qWait(500);
    shotStep(QStringLiteral("close-project"));
    if (currentKey() == QLatin1String("MessageBox")) {
        qInfo("closing asks: %s", qPrintable(messageText()));
        QQuickItem *yes = findNamed(QStringLiteral("yesButton"));
        if (yes)
            tap(yes);
        else
            answerMessageBoxes();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("merivane.appStateData.activeProject"
                                                   " && merivane.appStateData.activeProject"
                                                   ".valid"))
                                      .toBool(),
                             10000);
    QTest::qWait(300);
    shotStep(QStringLiteral("project-closed"));
    QQuickItem *project = findNamed(QStringLiteral("projectText"));
    QVERIFY(project);
    QCOMPARE(project->property("text").toString(), QStringLiteral("No project loaded"));
    QCOMPARE(runSqlite3(projectDatabase(), QStringLiteral("PRAGMA integrity_check;")).trimmed(),
             QStringLiteral("ok"));
}

// The exported folder on the stick becomes the unit's project again: the original deleted from
// project management, the folder imported and loaded. Both databases come back row for row, the
// files of the project byte for byte.
void TestInspection::exportedProjectIsImportedAndLoaded()
{
    const QString database = projectDatabase();
    QString meta = database;
    meta.replace(QStringLiteral(".db3"), QStringLiteral("_Meta.db3"));
    const QString rows = runSqlite3(database, QStringLiteral(".dump"));
    const QString metaRows = runSqlite3(meta, QStringLiteral(".dump"));
    QVERIFY(rows.contains(QLatin1String("INSERT INTO SECOBS")));
    const QString folder = QFileInfo(projectFolder()).canonicalFilePath();
    const QMap<QString, QByteArray> files = filesUnder(folder);
    const QString management = QStringLiteral("ProjectManagment::ProjectManagmentScreen");
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("openProjectManagementButton")));
    QVERIFY(waitForScreen(management));
    QTest::qWait(500);
    QVERIFY(tapText(projectName));
    QVERIFY(tapNamed(QStringLiteral("deleteButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    shotStep(QStringLiteral("delete-question"));
    QVERIFY2(messageText().contains(projectName), qPrintable(messageText()));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder), 10000);
    QVERIFY(waitForScreen(management));
    QTRY_VERIFY_WITH_TIMEOUT(!findText(projectName), 5000);
    shotStep(QStringLiteral("deleted"));

    QVERIFY(tapNamed(QStringLiteral("importExportButton")));
    QTest::qWait(500);
    QVERIFY(tapNamed(QStringLiteral("importButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    shotStep(QStringLiteral("import-question"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::FileDialogScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findText(projectName), 10000);
    QVERIFY(tapText(projectName));
    QTest::qWait(300);
    shotStep(QStringLiteral("import-file-dialog"));
    QVERIFY(tapNamed(QStringLiteral("selectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() == QLatin1String("MessageBox"), 30000);
    shotStep(QStringLiteral("imported"));
    QCOMPARE(messageText(),
             QStringLiteral("Project imported. Close this dialog and then you can safely remove "
                            "USB stick: \"%1\"")
                     .arg(projectName));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(management));
    QCOMPARE(projectDatabase(), database);
    QCOMPARE(runSqlite3(database, QStringLiteral(".dump")), rows);
    QCOMPARE(runSqlite3(meta, QStringLiteral(".dump")), metaRows);
    const QString differs = firstDifference(filesUnder(folder), files);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    // Loaded, it is the open project again, with its inspection's observations.
    QTRY_VERIFY_WITH_TIMEOUT(findText(projectName), 5000);
    QVERIFY(tapText(projectName));
    QTest::qWait(300);
    QVERIFY(tapNamed(QStringLiteral("loadButton")));
    // The project's data shown first, accepted.
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen")));
    QTest::qWait(300);
    shotStep(QStringLiteral("imported-data"));
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("merivane.appStateData.activeProject"
                                                   " && merivane.appStateData.activeProject.valid"
                                                   " ? merivane.appStateData.activeProject"
                                                   ".queryName() : ''"))
                                      .toString(),
                              projectName, 20000);
    QTest::qWait(300);
    shotStep(QStringLiteral("imported-loaded"));
    QVERIFY(goHome());
    QQuickItem *project = findNamed(QStringLiteral("projectText"));
    QVERIFY(project);
    QCOMPARE(project->property("text").toString(), projectName);
    // Its section in the overview, the inspection entered, its observations listed.
    const QString overviewKey = QStringLiteral("ProjectOverview::ProjectOverviewScreen");
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("openProjectOverviewButton")));
    QVERIFY(waitForScreen(overviewKey));
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("S1")), 10000);
    QVERIFY(tapText(QStringLiteral("S1")));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem.");
    QTRY_VERIFY_WITH_TIMEOUT(value(screen + "enterInspectionCommand.executionEnabled").toBool(),
                             5000);
    shotStep(QStringLiteral("imported-overview"));
    QVERIFY(tapNamed(QStringLiteral("enterInspectionButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.activeInspection.valid"
                                 " ? merivane.appStateData.activeInspection.readValue('INS_Key')"
                                 " : ''"))
                    .toString(),
            QStringLiteral("I1"), 5000);
    QVERIFY(openObservationList(5));
    QTest::qWait(300);
    shotStep(QStringLiteral("imported-observations"));
    QVERIFY(goHome());
    closeProject();
}

// After the day, read with the sqlite3 tool: both databases whole, here and on the stick, the
// section between its nodes with its inspection, the observations in the order of their
// distances with their codes and parameters, the bend's photo.
void TestInspection::outsideToolsFindTheWholeInspection()
{
    const QString database = projectDatabase();
    QString meta = database;
    meta.replace(QStringLiteral(".db3"), QStringLiteral("_Meta.db3"));
    const QString stick =
            usbDrive + QLatin1Char('/') + projectName + QStringLiteral("/DB/") + projectName;
    for (const QString &file :
         {database, meta, stick + QStringLiteral(".db3"), stick + QStringLiteral("_Meta.db3")}) {
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(runSqlite3(file, QStringLiteral("PRAGMA integrity_check;")).trimmed(),
                 QStringLiteral("ok"));
    }
    QCOMPARE(sql(QStringLiteral("SELECT group_concat(OBJ_Key, ',') FROM (SELECT OBJ_Key FROM "
                                "NODE ORDER BY OBJ_Key)")),
             QStringLiteral("M1,M2"));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECINSP")), QStringLiteral("1"));
    const QString observations = sql(QStringLiteral(
            "SELECT group_concat(row, ';') FROM (SELECT OBS_OpCode || '|' || "
            "coalesce(OBS_CD_Code2, '') || '|' || coalesce(OBS_ClockPos1, '') || '|' || "
            "coalesce(OBS_Char1, '') || '|' || coalesce(OBS_BendClkH, '') || '|' || "
            "CASE WHEN OBS_Q1_Value IS NULL THEN '' ELSE printf('%.1f', OBS_Q1_Value) END AS row "
            "FROM SECOBS "
            "ORDER BY OBS_Distance, OBS_SortOrder)"));
    const QString distances = sql(QStringLiteral(
            "SELECT group_concat(OBS_Distance, ';') FROM (SELECT OBS_Distance FROM SECOBS ORDER BY "
            "OBS_SortOrder)"));
    qInfo("observations %s at %s", qPrintable(observations), qPrintable(distances));
    // The crack's marks as the catalog's internal values of "start" and "end", its width the
    // catalog's default; the roots with the laser's diameter.
    // The bend coded in the playback lies where the video was paused, before the first one.
    QVERIFY(m_laserDiameter > 0);
    QCOMPARE(observations,
             QStringLiteral("BDA|||||;BDA||||3|;BAB|1|4|||5.0;BAB|9|4|||5.0;BBA|||CO||%1")
                     .arg(m_laserDiameter, 0, 'f', 1));
    // Numbered in the order of their distances.
    double last = -1; // the playback bend may lie at 0 m, paused before the crawler moved
    for (const QString &distance : distances.split(QLatin1Char(';'))) {
        QVERIFY2(distance.toDouble() > last, qPrintable(distances));
        last = distance.toDouble();
    }
    // No farther than the wheel turned (the unit sets its counter to each section's zero).
    QVERIFY2(last <= double(wheel->travelled()) + 0.01, qPrintable(distances));
    // The bend's photo and the video, each a row, the same on the stick.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM SECOBSMM M JOIN SECOBS O ON "
                                "M.OMM_Observation_FK = O.OBS_PK WHERE O.OBS_OpCode = 'BDA' AND "
                                "M.OMM_Type = 'PI1' AND M.OMM_Deleted IS NULL")),
             QStringLiteral("1"));
    QCOMPARE(runSqlite3(stick + QStringLiteral(".db3"),
                        QStringLiteral("SELECT COUNT(*) FROM SECOBS;"))
                     .trimmed(),
             QStringLiteral("5"));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("CORVANE_SCREENSHOT_DIR"))
        qputenv("CORVANE_SCREENSHOT_DIR", CORVANE_INSPECTION_SHOTS);
    if (!runUnderUdevTestbed(argc, argv))
        return 1;
    // Its clips record the fallback picture where no camera frame comes: at 5 frames a second.
    ProgramEnvironment environment;
    if (!environment.start("tst_inspection", 5))
        return 1;
    usbDrive = environment.addUsbDrive();
    if (usbDrive.isEmpty())
        return 1;
    programEnvironment = &environment;
    askFirstStartQuestions();
    useLoopbackCamera();
    const QString applicationFolder = CApplicationDirectories::applicationDirectoryFor(
            QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    if (!CatalogProjectFixture::install(applicationFolder,
                                        environment.rootPath() + QStringLiteral("/media/userdata"),
                                        CatalogProjectFixture::rootsPipeDiameterRows())
        || !CatalogProjectFixture::showDistanceOnTheOverlay(applicationFolder)) {
        fprintf(stderr, "tst_inspection: the catalog fixture was not installed\n");
        return 1;
    }
    projectsRoot = environment.rootPath() + QStringLiteral("/media/sdcard");
    FakeCloudService service{FakeCloudService::NotStarted{}};
    const QString cloudError = service.start();
    if (!cloudError.isEmpty()) {
        fprintf(stderr, "tst_inspection: the cloud service did not start: %s\n",
                qPrintable(cloudError));
        return 1;
    }
    useCloudService(service);
    cloud = &service;
    // A camera port of its own: the other program walks listen on the default one, and of two
    // programs bound to one port only one gets the pictures.
    Velk::Backend::ElementProfile profile = Velk::Backend::ElementProfile::current();
    profile.setCameraPort(CameraSender::freePort());
    Velk::Backend::ElementProfile::setCurrent(profile);
    HeadCamera camera;
    if (!camera.start(profile.cameraPort())) {
        fprintf(stderr, "tst_inspection: the camera stream did not start\n");
        return 1;
    }
    headCamera = &camera;
    BootSplash::setLauncher([](const QString &, const QStringList &) { return true; });
    CorvaneApplication::setStartupTimings(1500, 50);
    Velk::Library::RecordingOsActions actions(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")));
    Velk::Library::CVelkOsDefinitions::setOsActions(&actions);
    // The crawler of the ATEX bus as its HD model (class 122), which the HD unit takes.
    QList<SimNode> nodes = atexNodes();
    nodes[0].deviceId = 0x0200007Au;
    NodeSimulator simulator(nodes);
    simulator.answerHeadMoves = true;
    PseudoTerminal pty;
    if (!pty.isValid())
        return 1;
    useSerialGateway(pty.slaveName());
    int status = 0;
    const QString shutDownMarker = CorvaneApplication::shutDownMarkerPath();
    {
        CorvaneApplication application(argc, argv);
        GatewayBox box(pty, simulator);
        ReelWheel reel(box, simulator);
        gateway = &box;
        wheel = &reel;
        TestInspection test(application);
        status = QTest::qExec(&test, argc, argv);
        gateway = nullptr;
        wheel = nullptr;
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    BootSplash::setLauncher({});
    Velk::Library::CVelkOsDefinitions::setOsActions(nullptr);
    if (status == 0 && !QFileInfo(shutDownMarker).isDir()) {
        fprintf(stderr, "tst_inspection: the program's shut-down did not run to its end\n");
        return 1;
    }
    return status;
}

#include "tst_inspection.moc"
