/*
 * Runs CracksCalibration on a fake camera, with pictures drawn by SpotStreamer, and checks its
 * states, the texts for the operator, the scale it finds and the changes it makes to the camera.
 * init() makes new fakes with fixed readings; a test then calls placeDevices() to select the
 * camera class and make() to build the calibration. The calibration moves on by its own tick, so a
 * test waits for a state, acts as the operator, and waits for the next one. m_spotDistance decides
 * what the next picture shows, and with it the scale. cleanup() takes the devices away before the
 * next init() destroys the fakes behind them.
 */
#include "measurementfakes.h"

#include "libdevicebackend/measurement/crackscalibration.h"
#include "libdevicebackend/measurement/photoprocessor.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>

using Velk::Library::IVelkCamera;
using Velk::Measurement::CameraHead;
using Velk::Measurement::CPhotoProcessor;
using Velk::Measurement::CracksCalibration;
using Velk::Measurement::MeasurementDevices;

class TestCracksCalibration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void spotsGiveTheScale_data();
    void spotsGiveTheScale();
    void missingSpotEscalatesThenReports();
    void savesAndRestoresInOrder();
    void handPlacement();
    void calibratingAgainRestoresTheHead_data();
    void calibratingAgainRestoresTheHead();
    void crossesOnOnePointFailTheRun();
    void unknownCameraFailsAndTouchesNothing();
    void storedCalibration_data();
    void storedCalibration();
    void serviceNearText();
    void serviceCalibration_data();
    void serviceCalibration();
    void serviceFailureKeepsTheAutoFlip();
    void picturePaths_data();
    void picturePaths();

private:
    // A slope and intercept of -1 stand for a head on which no calibration is stored.
    void placeDevices(int classId, double slope = -1, double intercept = -1);
    std::unique_ptr<CracksCalibration> make();

    std::unique_ptr<MeasurementCamera> m_camera;
    std::unique_ptr<FakeIVelkCapability> m_capability;
    std::unique_ptr<FakeIVelkSetting> m_setting;
    std::unique_ptr<SpotStreamer> m_streamer;
    std::unique_ptr<OverlaySwitch> m_overlay;
    // Handed over by address in placeDevices(), so these must stay in place while the devices are
    // registered. A test can change the head in the middle of its run by writing here.
    CameraHead m_head;
    double m_slope = -1;
    double m_intercept = -1;
    // The spot distance in pixels the next captured picture shows; 0 hides the second spot.
    int m_spotDistance = 100;
    // Every text and progress value is recorded as its signal arrives. Some last a single tick,
    // and a test that merely polled the current value could miss them.
    QStringList m_bodies;
    QList<int> m_progress;
};

void TestCracksCalibration::initTestCase()
{
    // Runs once before the first test, because make() dereferences the shared processor that
    // getInstance() returns.
    CPhotoProcessor::getInitialize();
}

void TestCracksCalibration::init()
{
    m_camera = std::make_unique<MeasurementCamera>();
    m_capability = std::make_unique<FakeIVelkCapability>();
    m_setting = std::make_unique<FakeIVelkSetting>();
    m_streamer = std::make_unique<SpotStreamer>();
    m_overlay = std::make_unique<OverlaySwitch>();
    m_streamer->camera = m_camera.get();
    // The function looks at m_spotDistance when a picture is taken, not when it is installed. That
    // lets the service test show one distance for the near picture and another for the far one.
    m_streamer->pictureFor = [this](short, int) {
        return m_spotDistance > 0 ? SpotStreamer::twoSpots(m_spotDistance)
                                  : SpotStreamer::twoSpots(100, true, false);
    };
    m_setting->values.insert("getPictureFormat", QStringLiteral("image/png"));
    // With these functions reported as available the calibration makes the matching writes, such
    // as the focus, LED and laser measurement mode calls in the list of savesAndRestoresInOrder().
    m_capability->values.insert("isCameraFocusAutoManualAvailable", true);
    m_capability->values.insert("isCameraLedsAvailable", true);
    m_capability->values.insert("isCameraLightLateralAvailable", true);
    m_capability->values.insert("isCameraLaserMeasurementModeAvailable", true);
    // These are the readings the tests expect to find again after a restore: light 40, laser
    // intensity 2 and laser off.
    m_camera->values.insert("getLightIntensity", QVariant::fromValue(uchar(40)));
    m_camera->values.insert("getLaserIntensity", QVariant::fromValue(2));
    m_camera->values.insert("getLaserState", false);
    m_spotDistance = 100;
    m_bodies.clear();
    m_progress.clear();
}

void TestCracksCalibration::cleanup()
{
    // The registered devices point into the fakes, which the next init() replaces, so they are
    // cleared first.
    MeasurementDevices::clear();
}

// Can be called again within a test to exchange the head or the stored calibration under an
// existing CracksCalibration.
void TestCracksCalibration::placeDevices(int classId, double slope, double intercept)
{
    m_head = CameraHead{true, classId};
    m_slope = slope;
    m_intercept = intercept;
    placeMeasurementDevices(m_camera.get(), m_capability.get(), nullptr, m_setting.get(), &m_head,
                            &m_slope, &m_intercept);
}

std::unique_ptr<CracksCalibration> TestCracksCalibration::make()
{
    auto c = std::make_unique<CracksCalibration>(*m_streamer, *m_overlay,
                                                 *CPhotoProcessor::getInstance());
    // A short tick keeps runs of many steps fast. The time allowed for a picture does not shrink
    // with it, which the "late picture" row relies on.
    c->setTickInterval(1);
    // The handlers need a plain pointer, since ownership moves to the caller on return. They
    // cannot run after the calibration is gone, because it is also the sender of the signals.
    CracksCalibration *raw = c.get();
    connect(raw, &CracksCalibration::bodyMeasurementTextChanged, this,
            [this, raw]() { m_bodies << raw->bodyMeasurementText(); });
    connect(raw, &CracksCalibration::measurementProgressBarChanged, this,
            [this, raw]() { m_progress << raw->measurementProgressBar(); });
    return c;
}

void TestCracksCalibration::spotsGiveTheScale_data()
{
    QTest::addColumn<QString>("writtenSuffix");
    QTest::addColumn<int>("answerDelayMs");
    QTest::newRow("as asked") << QString() << 0;
    // Asked for "Laser_1.png", the streamer writes JPEG: the written picture is measured.
    QTest::newRow("streamer's own suffix") << QStringLiteral("jpg") << 0;
    // The tests' short tick does not shorten the 3 s the picture may take.
    QTest::newRow("late picture") << QString() << 600;
}

void TestCracksCalibration::spotsGiveTheScale()
{
    QFETCH(QString, writtenSuffix);
    QFETCH(int, answerDelayMs);
    // An empty suffix leaves the picture name as it was asked for.
    m_streamer->writtenSuffix = writtenSuffix;
    m_streamer->answerDelayMs = answerDelayMs;
    placeDevices(123);
    auto c = make();
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    // Spots 100 pixels apart at a spacing of 5.0: 0.5 mm per pixel, found and shown.
    QCOMPARE(c->mmxPixel(), 0.5f);
    QCOMPARE(c->laserPoint2() - c->laserPoint1(), QPoint(0, 100));
    // With 100 pixels between them the spots lie at about 490 and 590, either side of 540. The
    // detected centre may be one pixel off.
    QVERIFY(std::abs(c->laserPoint1().y() - 490) <= 1);
    // Both spots were found at the first laser intensity, so no stronger try was made.
    QCOMPARE(m_streamer->captures, 1);
    // The picture went to the private folder, not to a shared fixed name.
    const QString picture = c->picturePath(0);
    QCOMPARE(QFileInfo(picture).absolutePath(), CPhotoProcessor::pictureFolder());
    QVERIFY(QFile::exists(picture));
    // Finding the spots is not the end of the run: the operator has to confirm the positions
    // before the state becomes calibrated.
    c->laserPositionReady();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateCalibrated), 20000);
    QVERIFY(!c->isRunning());
    QCOMPARE(c->mmxPixel(), 0.5f);
    QCOMPARE(c->bodyMeasurementText(),
             QString("System calibrated, please define the crack position"));
    QCOMPARE(m_progress, (QList<int>{0, 10, 30, 90, 100}));
    QVERIFY(m_overlay->enabled);
    // The camera was restored after the picture: light and laser as they were.
    QCOMPARE(m_camera->argsOf("setLightIntensity").last().first().toInt(), 40);
    QVERIFY(!m_camera->argsOf("recallOpticalParameters").isEmpty());
}

void TestCracksCalibration::missingSpotEscalatesThenReports()
{
    placeDevices(123);
    // Hides the second spot in every picture, so no laser intensity helps and all the tries are
    // used up.
    m_spotDistance = 0;
    auto c = make();
    QList<int> states;
    // The error state lasts one tick, too short to poll for reliably, so every change of state is
    // collected.
    connect(c.get(), &CracksCalibration::cracksCalibrationStateChanged, this,
            [&states, &c]() { states << int(c->cracksCalibrationState()); });
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    // One picture for each laser intensity: 50, 75 and 100 %.
    QCOMPARE(m_streamer->captures, 3);
    QStringList laser = m_bodies.filter("Laser intensity");
    QCOMPARE(laser, (QStringList{"Laser intensity 50 %", "Laser intensity 75 %",
                                 "Laser intensity 100 %"}));
    QVERIFY(m_bodies.contains("error: Unable to detect Laser Point 2"));
    QCOMPARE(c->bodyMeasurementText(),
             QString("Please confirm the laser positions by pressing play calibration"));
    // Error for one tick, then the crosses wait for the operator; nothing published.
    QCOMPARE(states.mid(states.size() - 2),
             (QList<int>{CracksCalibration::EStateError,
                         CracksCalibration::EStateWaitLaserPositionConfermation}));
    QCOMPARE(c->mmxPixel(), 0.0f);
    // The first three writes belong to the tries, 1 for 50 % up to 3 for 100 %. The restore may
    // add more, so the size is checked as a lower bound only.
    const auto laserLevels = m_camera->argsOf("setLaserIntensity");
    QVERIFY(laserLevels.size() >= 3);
    QCOMPARE(laserLevels[0].first().toInt(), 1);
    QCOMPARE(laserLevels[2].first().toInt(), 3);
    // The operator places the crosses 50 pixels apart: 1 mm per pixel.
    c->setLaserPoint1(QPoint(900, 500));
    c->setLaserPoint2(QPoint(900, 550));
    c->laserPositionReady();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateCalibrated), 20000);
    QCOMPARE(c->mmxPixel(), 1.0f);
}

// Every change the calibration makes to the head, in order: the save, the picture, the restore
// after the picture, and what closing the screen puts back.
void TestCracksCalibration::savesAndRestoresInOrder()
{
    placeDevices(123);
    // The far, near, lateral, light and extra light values all differ, so a value written back to
    // the wrong lamp shows up in the list.
    m_camera->values.insert("getExtraLightIntensity", QVariant::fromValue(uchar(20)));
    m_camera->values.insert("getLedsIntensityFar", 11);
    m_camera->values.insert("getLedsIntensityNear", 12);
    m_camera->values.insert("getLedsIntensityLateral", 13);
    // The focus is manual and the automatic flip on, while the calibration switches to automatic
    // focus and turns the flip off. Both have to come back.
    m_camera->values.insert("getFocusMode", int(IVelkCamera::FocusMode_Manual));
    m_camera->values.insert("getAutoFlipRotationActivated", true);
    m_camera->values.insert("getGainValue", 7);
    auto c = make();
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    c->laserPositionReady();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateCalibrated), 20000);
    c->stopCalibration();
    QStringList changes;
    for (const FakeCall &call : m_camera->calls) {
        // Reading changes nothing on the head, and the number of reads is left open, so the
        // getters are not part of the list.
        if (call.name.startsWith("get"))
            continue;
        QStringList args;
        // A uchar argument goes through toUInt() so that it is written as a number, as in
        // setLightIntensity(40); enum arguments appear by name.
        for (const QVariant &arg : call.args)
            args << (arg.userType() == QMetaType::UChar ? QString::number(arg.toUInt())
                                                        : arg.toString());
        changes << call.name + "(" + args.join(',') + ")";
    }
    // The restore after the picture and the closing of the screen are not the same sequence. The
    // first recalls the optics before it writes the lights, the second recalls them as its very
    // last step and also ends the laser measurement mode.
    const QStringList expected = {
            // Save optics and lights.
            "saveCurrentOpticalParameters()", "setExtraLightIntensity(0)",
            "setFocusMode(FocusMode_Auto)", "setLaserMeasurementMode(true)",
            // Detection set-up, light up, focus, freeze, lights off, gain.
            "setAutoFlipRotationActivated(false)", "setLaserIntensity(LaserIntensity1)",
            "setAutoExposureMode(AE_FullAuto)", "setWhiteBalanceMode(WhiteBalanceMode_Auto)",
            "setLightIntensity(40)", "setLedsIntensityLateral(13)", "setLedsIntensityFar(11)",
            "setLedsIntensityNear(12)", "setFocusMode(FocusMode_Auto)",
            "setFocusMode(FocusMode_Manual)", "setAutoExposureMode(AE_Manual)",
            "setWhiteBalanceMode(WhiteBalanceMode_Manual)", "setLightIntensity(0)",
            "setLedsIntensityLateral(0)", "setLedsIntensityFar(0)", "setLedsIntensityNear(0)",
            "setGainValue(7)",
            // The restore after the picture.
            "setAutoFlipRotationActivated(true)", "recallOpticalParameters()",
            "setLedsAutomaticMode(false)", "setLedsIntensityFar(11)", "setLedsIntensityNear(12)",
            "setLedsIntensityLateral(13)", "setLightIntensity(40)", "setExtraLightIntensity(20)",
            "setFocusMode(FocusMode_Manual)", "setLaserIntensity(LaserIntensity2)",
            "setLaserState(false)",
            // The crosses are shown with the laser on.
            "setLaserState(true)",
            // Closing the screen.
            "setLaserIntensity(LaserIntensity2)", "setLaserState(false)",
            "setLedsAutomaticMode(false)", "setLedsIntensityFar(11)", "setLedsIntensityNear(12)",
            "setLedsIntensityLateral(13)", "setLightIntensity(40)", "setExtraLightIntensity(20)",
            "setLaserMeasurementMode(false)", "recallOpticalParameters()"};
    // The whole list is compared, so a write that is added, dropped or moved fails the test. A
    // wanted change in the order of the camera writes has to be made here too.
    QCOMPARE(changes, expected);
}

void TestCracksCalibration::handPlacement()
{
    placeDevices(131);
    auto c = make();
    c->setAutoCalibrationState(false);
    // A stray point from before the start. The check for (760, 540) below shows that starting the
    // hand placement puts the crosses back to their default positions.
    c->setLaserPoint1(QPoint(1, 1));
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    // Without detection no picture is needed, and the crosses wait for the operator at once.
    QCOMPARE(m_streamer->captures, 0);
    QCOMPARE(c->laserPoint1(), QPoint(760, 540));
    QCOMPARE(c->laserPoint2(), QPoint(1160, 540));
    c->laserPositionReady(); // 400 pixels at 5.0
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateCalibrated), 20000);
    // The scale follows from 50 divided by the distance in pixels: 50 / 400 = 0.125 here, as 50 /
    // 100 = 0.5 for the detected spots.
    QCOMPARE(c->mmxPixel(), 0.125f);
    // The 30 seen in the run with detection is absent, as the run goes straight from 10 to the
    // confirmation.
    QCOMPARE(m_progress, (QList<int>{0, 10, 90, 100}));
}

// Play after a run, or the automatic detection switched, starts the calibration again while the
// head still has the last run's changes: closing the screen puts back the head as it was before
// the first run, not as the first run left it.
void TestCracksCalibration::calibratingAgainRestoresTheHead_data()
{
    QTest::addColumn<bool>("detection");
    QTest::addColumn<bool>("confirmFirst");
    QTest::newRow("hand placement, again after the result") << false << true;
    QTest::newRow("detection, again after the result") << true << true;
    QTest::newRow("hand placement, switched while waiting") << false << false;
}

void TestCracksCalibration::calibratingAgainRestoresTheHead()
{
    QFETCH(bool, detection);
    QFETCH(bool, confirmFirst);
    placeDevices(123);
    // Makes the fake's readings follow the writes. With fixed readings the second run would read
    // the original values whatever the first had left behind, and a wrong restore could not show.
    m_camera->remembers = true;
    m_camera->values.insert("getExtraLightIntensity", QVariant::fromValue(uchar(20)));
    m_camera->values.insert("getFocusMode", int(IVelkCamera::FocusMode_Manual));
    auto c = make();
    c->setAutoCalibrationState(detection);
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    // Without this step the second start below comes while the first run still waits for the
    // operator.
    if (confirmFirst) {
        c->laserPositionReady();
        QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                                  int(CracksCalibration::EStateCalibrated), 20000);
    }
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    c->laserPositionReady();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateCalibrated), 20000);
    c->stopCalibration();

    // The readings from before the first run: laser off at intensity 2 and light 40 from init(),
    // extra light 20 from this test.
    QCOMPARE(m_camera->values.value("getLaserState").toBool(), false);
    QCOMPARE(m_camera->values.value("getLaserIntensity").toInt(), 2);
    QCOMPARE(m_camera->values.value("getLightIntensity").toUInt(), 40u);
    QCOMPARE(m_camera->values.value("getExtraLightIntensity").toUInt(), 20u);
    // The second run saves the optics only after the first run's were recalled.
    const QStringList names = m_camera->callNames();
    // Between the first save and the last there has to be a recall, so the order is save, recall,
    // save. A second save without the recall would store the optics as the first run had changed
    // them, and closing the screen would bring those back.
    const int secondSave = names.lastIndexOf("saveCurrentOpticalParameters");
    QVERIFY(secondSave > names.indexOf("saveCurrentOpticalParameters"));
    QVERIFY(names.mid(0, secondSave).contains("recallOpticalParameters"));
    QVERIFY(names.mid(0, secondSave).lastIndexOf("recallOpticalParameters")
            > names.indexOf("saveCurrentOpticalParameters"));
}

void TestCracksCalibration::crossesOnOnePointFailTheRun()
{
    placeDevices(131);
    auto c = make();
    c->setAutoCalibrationState(false);
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    // Created after the wait, so it counts only the scale changes that follow the confirmation.
    QSignalSpy scale(c.get(), &CracksCalibration::mmxPixelChanged);
    c->setLaserPoint1(QPoint(900, 500));
    // Both crosses on one point give a distance of 0, from which no scale can be computed. The run
    // has to end in an error and leave the scale at 0 instead of publishing an infinite value.
    c->setLaserPoint2(QPoint(900, 500));
    c->laserPositionReady();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()), int(CracksCalibration::EStateError),
                              20000);
    QVERIFY(!c->isRunning());
    QCOMPARE(scale.count(), 0);
    QCOMPARE(c->mmxPixel(), 0.0f);
    QCOMPARE(c->bodyMeasurementText(), QString("error: Invalid measurement points"));
}

void TestCracksCalibration::unknownCameraFailsAndTouchesNothing()
{
    // No calibration constants belong to class 99, so the run is refused before it has saved or
    // changed anything.
    placeDevices(99);
    auto c = make();
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()), int(CracksCalibration::EStateError),
                              20000);
    QCOMPARE(c->bodyMeasurementText(), QString("Invalid camera"));
    QCOMPARE(c->mmxPixel(), 0.0f);
    QVERIFY(!c->isRunning());
    // Closing the screen afterwards writes nothing back either.
    c->stopCalibration();
    for (const FakeCall &call : m_camera->calls) {
        // Getters may be called freely. Of the setters, setLaserCalibrationLinearity is the one
        // the check lets through.
        QVERIFY2(!call.name.startsWith("set") || call.name == "setLaserCalibrationLinearity",
                 qPrintable(call.name));
    }
    QCOMPARE(m_streamer->captures, 0);

    // A head that went away after a good calibration is refused the same way, not measured
    // with the constants of none.
    placeDevices(123);
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    c->laserPositionReady();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateCalibrated), 20000);
    c->stopCalibration();
    // The registered devices refer to m_head, so the head disappears without a new placeDevices().
    // Its class still reads 123, so presence has to be checked and not just the class.
    m_head.present = false;
    // Starts the count again, since the good run above took a picture.
    m_streamer->captures = 0;
    c->startCalibration();
    QTRY_VERIFY_WITH_TIMEOUT(!c->isRunning(), 20000);
    QCOMPARE(c->bodyMeasurementText(), QString("Invalid camera"));
    QCOMPARE(int(c->cracksCalibrationState()), int(CracksCalibration::EStateError));
    QCOMPARE(m_streamer->captures, 0);
}

void TestCracksCalibration::storedCalibration_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("storedIntercept");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    // With -1 stored, the constants for class 154 are used. The same pair appears in the text that
    // serviceNearText() expects.
    QTest::newRow("none stored") << 154 << -1.0 << -1.0 << 166813.0 << 1717.0;
    // The stored intercept of 5 is dropped together with the slope of 0: the pair is taken whole
    // from the head or whole from the constants for the class.
    QTest::newRow("slope 0 is not a calibration") << 75 << 0.0 << 5.0 << 76624.0 << 794.0;
    // The same class 75 as above, now with a usable pair, which takes precedence over the
    // constants.
    QTest::newRow("stored pair") << 75 << 120000.0 << 900.0 << 120000.0 << 900.0;
}

void TestCracksCalibration::storedCalibration()
{
    QFETCH(int, classId);
    QFETCH(double, stored);
    QFETCH(double, storedIntercept);
    QFETCH(double, slope);
    QFETCH(double, intercept);
    placeDevices(classId, stored, storedIntercept);
    auto c = make();
    QSignalSpy done(c.get(), &CracksCalibration::autoLaserCalibrationDoneChange);
    c->startCalibration();
    // Compared without waiting: the constants are settled inside startCalibration(), before the
    // first tick.
    QCOMPARE(c->slopeConstant(), slope);
    QCOMPARE(c->interceptConstant(), intercept);
    QVERIFY(c->autoLaserCalibrationDone());
    // One signal for one start, also when the constants come from the class and not from the head.
    QCOMPARE(done.count(), 1);
    c->stopCalibration();
}

void TestCracksCalibration::serviceNearText()
{
    placeDevices(154);
    auto c = make();
    // Switches to the service calibration, which waits for the tool at a near and a far position
    // instead of measuring right away.
    c->setIsVelkServiceDebug(true);
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->calibrationLaserState()),
                              int(CracksCalibration::ECalibrationLaserNearWait), 20000);
    QCOMPARE(c->headerMeasurementText(), QString("Calibration nearest laser position"));
    QCOMPARE(c->bodyMeasurementText(), QString("Press play to continue, after placing Tool for "
                                               "near position. (slope: 166813 yint: 1717)"));
    // Leaves time for many ticks at the interval set in make(). A run that did not wait for the
    // operator would have taken a picture by then.
    QTest::qWait(20);
    QCOMPARE(m_streamer->captures, 0); // waits for the tool
    c->stopCalibration();
}

void TestCracksCalibration::serviceCalibration_data()
{
    QTest::addColumn<int>("nearPixels");
    QTest::addColumn<int>("farPixels");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("body");
    // Spacing 5.0: near 5 / 200, far 5 / 100 mm per pixel; (3000 - 1250) / 0.025 = 70000.
    QTest::newRow("valid") << 200 << 100 << true << "Slope: 70000 mm  yInt: -5000 mm ";
    // Both positions give 5 / 100, so the difference in mm per pixel is 0 and no slope can be
    // divided out of it.
    QTest::newRow("equal spacings") << 100 << 100 << false << "Slope: 0 mm  yInt: 0 mm ";
    // Here the difference is 5 / 200 - 5 / 100 = -0.025, which would make the slope negative. Such
    // a result is refused and nothing is written to the head.
    QTest::newRow("far nearer than near") << 100 << 200 << false << "Slope: 0 mm  yInt: 0 mm ";
}

void TestCracksCalibration::serviceCalibration()
{
    QFETCH(int, nearPixels);
    QFETCH(int, farPixels);
    QFETCH(bool, written);
    QFETCH(QString, body);
    placeDevices(123);
    auto c = make();
    c->setIsVelkServiceDebug(true);
    c->setAutoCalibrationState(false); // the service mode detects anyway
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->calibrationLaserState()),
                              int(CracksCalibration::ECalibrationLaserNearWait), 20000);
    // Set before Play, since the picture is drawn from this distance soon after the state changes.
    m_spotDistance = nearPixels;
    c->setCalibrationLaserState(CracksCalibration::ECalibrationLaserNear); // Play
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    // In the service mode the first confirmation does not finish the run. It leads to the wait for
    // the far position.
    c->laserPositionReady();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->calibrationLaserState()),
                              int(CracksCalibration::ECalibrationLaserFarWait), 20000);
    QCOMPARE(c->bodyMeasurementText(),
             QString("Press play to continue, after placing Tool for far position."));
    // The spots move closer together as the tool moves away, so the valid row goes from 200 to 100
    // pixels.
    m_spotDistance = farPixels;
    c->setCalibrationLaserState(CracksCalibration::ECalibrationLaserFar);
    // Still waiting from the near position: the far picture's crosses come with the text.
    QTRY_COMPARE_WITH_TIMEOUT(
            c->bodyMeasurementText(),
            QString("Please confirm the laser positions by pressing play calibration"), 20000);
    // One picture at the near position and one at the far position, both found at the first laser
    // intensity.
    QCOMPARE(m_streamer->captures, 2);
    c->laserPositionReady();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateCalibrated), 20000);
    QCOMPARE(int(c->calibrationLaserState()),
             int(CracksCalibration::ECalibrationLaserSlopIntersectionCalculation));
    QCOMPARE(c->headerMeasurementText(), QString("Calibration laser linearity mm/px"));
    QCOMPARE(c->bodyMeasurementText(), body);
    // The arguments of the writes that store a calibration on the head: one slope and intercept
    // pair after a valid measurement, none after a refused one.
    const auto writes = m_camera->argsOf("setLaserCalibrationLinearity");
    QCOMPARE(c->autoLaserCalibrationDone(), written);
    if (written) {
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes[0][0].toDouble(), 70000.0);
        QCOMPARE(writes[0][1].toDouble(), -5000.0);
    } else {
        QVERIFY(writes.isEmpty());
        QCOMPARE(c->slopeConstant(), 0.0);
    }
    // The bar covers two positions here, so a 60 stands where the ordinary calibration shows 90.
    // The values are recorded on change, and none appears twice.
    QCOMPARE(m_progress, (QList<int>{0, 10, 30, 60, 100}));
    QCOMPARE(m_streamer->captures, 2);
}

// The service calibration never switches the automatic flip off; its restore after a failed
// picture must not write a flip it never read.
void TestCracksCalibration::serviceFailureKeepsTheAutoFlip()
{
    placeDevices(123);
    m_camera->values.insert("getAutoFlipRotationActivated", true);
    m_spotDistance = 0;
    auto c = make();
    c->setIsVelkServiceDebug(true);
    c->startCalibration();
    QTRY_COMPARE_WITH_TIMEOUT(int(c->calibrationLaserState()),
                              int(CracksCalibration::ECalibrationLaserNearWait), 20000);
    c->setCalibrationLaserState(CracksCalibration::ECalibrationLaserNear);
    // The error text gives way to the request for confirmation, so the recorded texts are searched
    // and not the current one.
    QTRY_VERIFY_WITH_TIMEOUT(m_bodies.contains("error: Unable to detect Laser Point 2"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(int(c->cracksCalibrationState()),
                              int(CracksCalibration::EStateWaitLaserPositionConfermation), 20000);
    QVERIFY(!m_camera->argsOf("recallOpticalParameters").isEmpty()); // the restore ran
    // The loop also passes when the flip was not written at all. What it rules out is a false,
    // which would switch off a flip that was on.
    for (const QVariantList &args : m_camera->argsOf("setAutoFlipRotationActivated"))
        QCOMPARE(args.first().toBool(), true);
    c->stopCalibration();
}

void TestCracksCalibration::picturePaths_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << "image/png"
                         << "png";
    // The format is compared with its case: capitals do not count as JPEG and fall back to png.
    QTest::newRow("jpeg in capitals") << "IMAGE/JPEG"
                                      << "png";
    QTest::newRow("jpeg") << "image/jpeg"
                          << "jpg";
}

void TestCracksCalibration::picturePaths()
{
    QFETCH(QString, format);
    QFETCH(QString, suffix);
    placeDevices(123);
    // Replaces the PNG format from init() before the run starts, because the names are made from
    // the setting during the run.
    m_setting->values.insert("getPictureFormat", format);
    auto c = make();
    c->startCalibration();
    // The paths are empty until the run has made them. Waiting for the second one means that both
    // can be checked.
    QTRY_VERIFY_WITH_TIMEOUT(!c->picturePath(1).isEmpty(), 20000);
    // The index counts from 0 and the file names from 1, so path 0 is Laser_1 and path 1 is
    // Laser_2.
    QCOMPARE(QFileInfo(c->picturePath(0)).fileName(), "Laser_1." + suffix);
    QCOMPARE(QFileInfo(c->picturePath(1)).fileName(), "Laser_2." + suffix);
    c->stopCalibration();
}

// Supplies main() with the application object whose event loop drives the ticks of the calibration
// while a test waits.
QTEST_MAIN(TestCracksCalibration)
#include "tst_crackscalibration.moc"
