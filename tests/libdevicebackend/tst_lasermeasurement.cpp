/*
 * Runs the laser and push-stick measurements against fake devices and a fake picture source, so
 * that geometry, texts, timing and the order of camera calls can be checked without hardware. For
 * each test init() makes new fakes, placeDevices() registers them process-wide, and cleanup()
 * takes the registration back. A laser test sets the Init state and then lets the event loop run
 * the steps, polling the state or isRunning(). The fakes both answer the measurement and record
 * its calls, which the tests compare afterwards.
 */
#include "measurementfakes.h"

#include "libdevicebackend/measurement/measurement1pointlaser.h"
#include "libdevicebackend/measurement/measurement3pointslaser.h"
#include "libdevicebackend/measurement/measurementpushstick.h"
#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebackend/measurement/translationhelper.h"
#include "libtranslation/ccryptocoder.h"
#include "libtranslation/ctranslator.h"
#include "testsupport/queuedsignalcounter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using Velk::Library::IVelkCamera;
using Velk::Measurement::CameraHead;
using Velk::Measurement::CPhotoProcessor;
using Velk::Measurement::Measurement1PointLaser;
using Velk::Measurement::Measurement3PointsLaser;
using Velk::Measurement::MeasurementDevices;
using Velk::Measurement::MeasurementPushStick;

class TestLaserMeasurement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void texts();
    void textsFollowTheLanguage();
    void threePoints_data();
    void threePoints();
    void collinearPointsFailWithoutMovingTheElevator();
    void missingSpotEscalatesThenWaitsForTheCrosses();
    void failedPictureLoadReportsThePosition();
    void crossesOnOneSpotGiveNoDiameter();
    void timeOutsKeepTheirTimeAtAShortTick_data();
    void timeOutsKeepTheirTimeAtAShortTick();
    void savesAndRestoresInOrder();
    void refusedCameraTouchesNothing();
    void refusedCameraAfterAGoodRunHasNoDiameter();
    void progressSignalsOncePerValue();
    void debugAndFixedFocusRuns_data();
    void debugAndFixedFocusRuns();
    void modelConstants_data();
    void modelConstants();
    void onePoint_data();
    void onePoint();
    void pushStick_data();
    void pushStick();
    void pushStickRefusals();

private:
    // The -1 defaults stand for a head that has no calibration stored; the measurement then falls
    // back on the constants of its model.
    void placeDevices(int classId, double slope = -1, double intercept = -1);
    // Fits any measurement that has setTickInterval() and isRunning().
    template<typename M>
    void runToResult(M &measurement);

    // Rebuilt for every test, so neither recorded calls nor preset answers carry over from one to
    // the next.
    std::unique_ptr<MeasurementCamera> m_camera;
    std::unique_ptr<FakeIVelkCapability> m_capability;
    std::unique_ptr<FakeIVelkCrawler> m_crawler;
    std::unique_ptr<FakeIVelkSetting> m_setting;
    std::unique_ptr<SpotStreamer> m_streamer;
    std::unique_ptr<OverlaySwitch> m_overlay;
    // This and the two calibration values are registered by address. A test can change them
    // between two runs, for instance take the head away, without placing the devices again.
    CameraHead m_head;
    double m_slope = -1;
    double m_intercept = -1;
};

void TestLaserMeasurement::initTestCase()
{
    // Must come before the first getInstance(), which the laser tests dereference when they build
    // a measurement.
    CPhotoProcessor::getInitialize();
}

void TestLaserMeasurement::init()
{
    m_camera = std::make_unique<MeasurementCamera>();
    m_capability = std::make_unique<FakeIVelkCapability>();
    m_crawler = std::make_unique<FakeIVelkCrawler>();
    m_setting = std::make_unique<FakeIVelkSetting>();
    m_streamer = std::make_unique<SpotStreamer>();
    m_overlay = std::make_unique<OverlaySwitch>();
    // The picture depends on where the camera looks: the streamer's callbacks are given the pan,
    // which it gets from this fake.
    m_streamer->camera = m_camera.get();
    // Decides the suffix of the picture names, "Laser_3.png" for the third point.
    m_setting->values.insert("getPictureFormat", QStringLiteral("image/png"));
    // A head with everything the full run uses. Tests for a lesser head override single entries
    // after this.
    m_capability->values.insert("isCameraFocusAutoManualAvailable", true);
    m_capability->values.insert("isCameraLedsAvailable", true);
    m_capability->values.insert("isCameraLightLateralAvailable", true);
    m_capability->values.insert("isCameraLaserMeasurementModeAvailable", true);
    m_crawler->values.insert("getElevatorPositionHeight", 100);
}

void TestLaserMeasurement::cleanup()
{
    // The registration points at this test's fakes, which the next init() replaces.
    MeasurementDevices::clear();
}

// Slope and intercept as the head stores them (before the division by 100 and 1000).
void TestLaserMeasurement::placeDevices(int classId, double slope, double intercept)
{
    // The values go into members first because their addresses are handed over and must outlast
    // this call. A stored slope of 67200 works as 672, an intercept of -14000 as -14 cm.
    m_head = CameraHead{true, classId};
    m_slope = slope;
    m_intercept = intercept;
    placeMeasurementDevices(m_camera.get(), m_capability.get(), m_crawler.get(), m_setting.get(),
                            &m_head, &m_slope, &m_intercept);
}

template<typename M>
void TestLaserMeasurement::runToResult(M &measurement)
{
    // The callers have already started the run, so the short tick has to take effect on a
    // measurement that is under way.
    measurement.setTickInterval(1);
    // On a time-out the macro returns from this helper alone; the caller goes on to its own
    // checks.
    QTRY_VERIFY_WITH_TIMEOUT(!measurement.isRunning(), 20000);
}

void TestLaserMeasurement::texts()
{
    using namespace TranslationHelper;
    QCOMPARE(CTranslationHelper::getTranslatedText(Measure75Skid), QString("Skid 75mm (2.99\")"));
    QCOMPARE(CTranslationHelper::getTranslatedText(MeasureCrackCalibration), QString(" (mm/px)"));
    QCOMPARE(CTranslationHelper::getTranslatedText(TorvikStart),
             QString("Please press Play button to start Torvik, it will prepare your camera for "
                     "Torvik measurement "));
    // An index past the last text or below the first gives an empty text.
    QCOMPARE(CTranslationHelper::getTranslatedText(54), QString());
    QCOMPARE(CTranslationHelper::getTranslatedText(-1), QString());
}

// The texts are read under the measurements' context and each text's key, anew on every call:
// the next text after a language change is in the new language.
void TestLaserMeasurement::textsFollowTheLanguage()
{
    using namespace TranslationHelper;
    // Set before the coder is made: the entries encrypted below must be readable with the key the
    // translator uses.
    Tavrin::Translation::CCryptoCoder::setDefaultKeyMaterial("TWVhc3VyZW1lbnRUZXh0cyE=",
                                                             "MeasureSalt7");
    const Tavrin::Translation::CCryptoCoder coder;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("measure.lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The header names the language columns; every row below gives its texts in the same order,
    // German before French.
    file.write("Keys;DEU_D;FRA_F\n");
    // Keys are written in the clear, the texts encrypted, with a semicolon between the fields.
    const auto row = [&](const QByteArray &key, const QString &german, const QString &french) {
        file.write(key + ';' + coder.encrypt(german) + ';' + coder.encrypt(french) + '\n');
    };
    row("Velk.MeasurementTools.Txt.MeasureStarted", "Gestartet", "Commencé");
    row("Velk.MeasurementTools.Txt.TorvikExternal", "Extern gestartet", "Démarré ailleurs");
    // Another context's entry under the same key is not the measurements' text.
    row("Velk.Corvane.App.Txt.MeasureError", "Falscher Kontext", "Mauvais contexte");
    file.close();

    Tavrin::Translation::CTranslator *translator = Tavrin::Translation::CTranslator::instance();
    // Loading happens in the background, so the test counts finished language changes and waits
    // for the next one before it reads a text.
    QueuedSignalCounter loaded(translator, &Tavrin::Translation::CTranslator::currentLocaleChanged);
    // The other cases read the English defaults: back to no language, its load waited for.
    const auto untranslate = qScopeGuard([translator, &loaded] {
        // The count is taken before the switch, so a quick load is not missed. If no language was
        // set there is no change to wait for, and waiting would use up the full 10 s. As a scope
        // guard this also runs when a comparison fails and leaves the test early.
        const int before = loaded.count();
        const bool switching = !translator->currentLocaleCode().isEmpty();
        translator->setCurrentLocale(QLocale::c());
        if (switching)
            (void)QTest::qWaitFor([&loaded, before] { return loaded.count() > before; }, 10000);
        // Comes after the wait, so the file is not taken away from a load still in progress.
        translator->setTranslationFile(QString());
        translator->clearData();
    });
    // The file is named first, so the language change finds it when it loads.
    translator->setTranslationFile(file.fileName());
    translator->setCurrentLocale(QLocale(QLocale::German, QLocale::Germany));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
    QCOMPARE(CTranslationHelper::getTranslatedText(MeasureStarted), QString("Gestartet"));
    QCOMPARE(CTranslationHelper::getTranslatedText(TorvikExternal), QString("Extern gestartet"));
    // The file has this key under another context only, so the English default stays.
    QCOMPARE(CTranslationHelper::getTranslatedText(MeasureError), QString("Measurement Error"));

    translator->setCurrentLocale(QLocale(QLocale::French, QLocale::France));
    // The counter adds up: 2 is the French load after the German one.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 10000);
    QCOMPARE(CTranslationHelper::getTranslatedText(MeasureStarted), QString("Commencé"));
    QCOMPARE(CTranslationHelper::getTranslatedText(TorvikExternal), QString("Démarré ailleurs"));
}

void TestLaserMeasurement::threePoints_data()
{
    QTest::addColumn<int>("spacing0");
    QTest::addColumn<int>("spacing90");
    QTest::addColumn<int>("spacingMinus90");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<int>("elevatorTarget");
    // 672 * 2.5 / spacing: 112 px is 15 cm, 120 px 14 cm, 105 px 16 cm.
    QTest::newRow("15 cm all round") << 112 << 112 << 112 << 310.0 << 100;
    // Wall points 14 cm ahead and 16 and 15 cm to the sides lie on a circle of 15.58 cm radius:
    // 311.6 mm plus the same 10 mm that make 310 of 2 * 150 in the row above. Its centre is 15.7
    // mm off the head's height, so the elevator goes from 100 to 85.
    QTest::newRow("14, 16, 15 cm") << 120 << 105 << 112 << 321.6 << 85;
}

void TestLaserMeasurement::threePoints()
{
    QFETCH(int, spacing0);
    QFETCH(int, spacing90);
    QFETCH(int, spacingMinus90);
    QFETCH(double, diameter);
    QFETCH(int, elevatorTarget);
    placeDevices(75, 67200, 0);
    // The pan tells which of the three points is being photographed. Anything but 0 and 90 is
    // taken as -90.
    m_streamer->spacingForPan = [=](short pan) {
        return pan == 0 ? spacing0 : pan == 90 ? spacing90 : spacingMinus90;
    };
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    QSignalSpy success(&measurement, &Measurement3PointsLaser::updateBodyText);
    // The spots are looked for in the picture, so the run needs no operator to place the crosses.
    measurement.setAutoLaserRecognition(true);
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    runToResult(measurement);

    QCOMPARE(measurement.diameter3PointsLaserState(),
             Measurement3PointsLaser::EStateDiameter3PResult);
    QVERIFY2(std::abs(measurement.diameterMM3PointsLaser() - diameter) < 0.1,
             qPrintable(QString::number(measurement.diameterMM3PointsLaser())));
    // One success signal for the whole run, not one per point.
    QCOMPARE(success.count(), 1);
    QCOMPARE(m_streamer->captures, 3);
    QCOMPARE(measurement.measurementProgressBar(), 100);
    // Centring needs the finished circle, so the elevator's move is the last thing the crawler is
    // told.
    QCOMPARE(m_crawler->calls.last().name, QString("setElevatorPosition"));
    QCOMPARE(m_crawler->calls.last().args.first().toInt(), elevatorTarget);
    // The pictures lie in the process's private folder.
    QVERIFY(measurement.record(0).fileName.startsWith(CPhotoProcessor::pictureFolder()));
    QVERIFY(measurement.record(2).fileName.endsWith("Laser_3.png"));
    // Off once before the pictures and on once at the end; switching around each picture would
    // give a longer list.
    QCOMPARE(m_overlay->switched, (QList<bool>{false, true}));
}

void TestLaserMeasurement::collinearPointsFailWithoutMovingTheElevator()
{
    // An intercept of -14 cm puts the wall point at 0 degrees on the head (120 px: 14 cm), the
    // other two at 1 cm: three points on one line.
    placeDevices(75, 67200, -14000);
    // 672 * 2.5 / 120 - 14 = 0 cm at pan 0 and 672 * 2.5 / 112 - 14 = 1 cm on both sides. No
    // circle passes through three points on a line.
    m_streamer->spacingForPan = [](short pan) {
        return pan == 0 ? 120 : 112;
    };
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    QSignalSpy success(&measurement, &Measurement3PointsLaser::updateBodyText);
    measurement.setAutoLaserRecognition(true);
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    runToResult(measurement);
    QCOMPARE(measurement.bodyMeasurementText(), QString("Invalid measurement points"));
    QCOMPARE(measurement.headerMeasurementText(), QString("Measurement Error"));
    QCOMPARE(measurement.diameterMM3PointsLaser(), 0.0f);
    QCOMPARE(success.count(), 0);
    // Without a centre there is no target, so the elevator must stay where it is.
    QVERIFY(!m_crawler->callNames().contains("setElevatorPosition"));
}

void TestLaserMeasurement::missingSpotEscalatesThenWaitsForTheCrosses()
{
    placeDevices(75, 67200, 0);
    // The second spot never shows at 0 degrees; the other points are 15 cm away.
    m_streamer->pictureFor = [](short pan, int) {
        return SpotStreamer::twoSpots(112, true, pan != 0);
    };
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    // Leaves the elevator out, as this test is about the light levels and the crosses.
    measurement.setIsAuto3pointsCenterElevator(false);
    measurement.setAutoLaserRecognition(true);
    // At a tick of 1 ms the texts change too fast for polling, so each one is recorded as it is
    // signalled.
    QStringList bodies;
    connect(&measurement, &Measurement3PointsLaser::bodyMeasurementTextChanged, this,
            [&]() { bodies.append(measurement.bodyMeasurementText()); });
    // Set before the start, since this run stops half-way for the operator and runToResult() would
    // wait for its end.
    measurement.setTickInterval(1);
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    QTRY_COMPARE_WITH_TIMEOUT(measurement.diameter3PointsLaserState(),
                              Measurement3PointsLaser::EStateDiameter3P_StartWaitOperation, 20000);
    QVERIFY(measurement.isRunning());
    QCOMPARE(measurement.bodyMeasurementText(),
             QString("Please position manually the crosses over the laser spots"));
    // One start line per laser level: the point is photographed again at 50, 75 and 100 % before
    // the operator is asked.
    QCOMPARE(bodies.filter("Started: Position 0 °, Laser").size(), 3);
    QVERIFY(bodies.contains("Started: Position 0 °, Laser 50 %"));
    QVERIFY(bodies.contains("Started: Position 0 °, Laser 75 %"));
    QVERIFY(bodies.contains("Started: Position 0 °, Laser 100 %"));
    const auto levels = m_camera->argsOf("setLaserIntensity");
    QCOMPARE(levels.size(), 3);
    QCOMPARE(levels.at(2).first().toInt(), 3);
    // The found spot's cross stands where detection left it, the missing one's beside the
    // middle of the picture, in view; the operator drags it and confirms.
    QCOMPARE(measurement.laserPoint2(), QPoint(1920 / 2 + 150, 1080 / 2));
    // (810, 540) is where the first cross would stand if its spot had not been found.
    QVERIFY(measurement.laserPoint1() != QPoint(1920 / 2 - 150, 1080 / 2));
    // 112 px below the found spot makes this point 15 cm as well, so all three agree and the
    // result is 310 mm again.
    measurement.setLaserPoint2(
            QPoint(measurement.laserPoint1().x(), measurement.laserPoint1().y() + 112));
    // During the wait, Play confirms the crosses and the run goes on with the next point; it does
    // not begin anew.
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PPlay);
    QTRY_VERIFY_WITH_TIMEOUT(!measurement.isRunning(), 20000);
    QVERIFY2(std::abs(measurement.diameterMM3PointsLaser() - 310.0) < 0.1,
             qPrintable(measurement.bodyMeasurementText()));
    // The next point starts again at 50 %.
    QVERIFY(bodies.contains("Started: Position 90 °, Laser 50 %"));
}

void TestLaserMeasurement::failedPictureLoadReportsThePosition()
{
    placeDevices(75, 67200, 0);
    // A picture that cannot be loaded is no missing spot: the run ends at the first point and does
    // not try the stronger laser levels.
    m_streamer->pictureFor = [](short, int) {
        return QImage();
    }; // nothing written
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    measurement.setAutoLaserRecognition(true);
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    runToResult(measurement);
    QCOMPARE(measurement.headerMeasurementText(), QString("Measurement Error"));
    QCOMPARE(measurement.bodyMeasurementText(), QString("Unable to load image file, Position 0 °"));
    QCOMPARE(m_camera->argsOf("setLaserIntensity").size(), 2); // level 1, then the restore
    QCOMPARE(measurement.diameterMM3PointsLaser(), 0.0f);
    QVERIFY(!m_crawler->callNames().contains("setElevatorPosition"));
}

// Crosses the operator put on one spot, or off the picture, have no spacing to measure: the run
// fails instead of reporting a diameter made from the distance's -1.
void TestLaserMeasurement::crossesOnOneSpotGiveNoDiameter()
{
    placeDevices(108, 80000, 0);
    m_streamer->spacingForPan = [](short) {
        return 84;
    };
    const QString manual("Please position manually the crosses over the laser spots");
    // The first pair has a distance of zero, which cannot be divided by; in the second pair one
    // cross lies outside the picture at x = -1.
    const QList<QPair<QPoint, QPoint>> crosses = {{QPoint(900, 300), QPoint(900, 300)},
                                                  {QPoint(900, 300), QPoint(-1, 300)}};
    for (const auto &pair : crosses) {
        Measurement1PointLaser one(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
        QSignalSpy oneSuccess(&one, &Measurement1PointLaser::updateBodyText);
        // Without recognition the run asks for the crosses at every picture, which lets the test
        // put in its own.
        one.setAutoLaserRecognition(false);
        one.setTickInterval(1);
        one.setDiameter1PointLaserState(Measurement1PointLaser::EStateDiameter1PInit);
        // The one-point run stops twice: here for the choice of the skid, and after the picture
        // for the crosses.
        QTRY_COMPARE_WITH_TIMEOUT(one.diameter1PointLaserState(),
                                  Measurement1PointLaser::EStateDiameter1P_StartWaitOperation,
                                  10000);
        one.setSkidType(Measurement1PointLaser::ESkid110mm);
        one.setDiameter1PointLaserState(Measurement1PointLaser::EStateDiameter1PPlay);
        // Both stops use the same waiting state, so the text tells that the second one has been
        // reached.
        QTRY_COMPARE_WITH_TIMEOUT(one.bodyMeasurementText(), manual, 20000);
        one.setLaserPoint1(pair.first);
        one.setLaserPoint2(pair.second);
        one.setDiameter1PointLaserState(Measurement1PointLaser::EStateDiameter1PPlay);
        QTRY_VERIFY_WITH_TIMEOUT(!one.isRunning(), 20000);
        QCOMPARE(one.bodyMeasurementText(), QString("Invalid measurement points"));
        QCOMPARE(one.headerMeasurementText(), QString("Measurement Error"));
        QCOMPARE(one.diameterMM1PointLaser(), 0.0f);
        QCOMPARE(oneSuccess.count(), 0);

        // Three points: the second one's crosses fail the run, the third is not taken.
        placeDevices(75, 67200, 0);
        m_streamer->spacingForPan = [](short) {
            return 112;
        };
        // The streamer is shared by all runs of this loop, and the counts below are meant for this
        // run alone.
        m_streamer->captures = 0;
        Measurement3PointsLaser three(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
        QSignalSpy threeSuccess(&three, &Measurement3PointsLaser::updateBodyText);
        three.setAutoLaserRecognition(false);
        three.setTickInterval(1);
        three.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
        QTRY_COMPARE_WITH_TIMEOUT(three.bodyMeasurementText(), manual, 20000);
        // Accepts the first point's crosses where they stand, so that the failure comes at the
        // second point.
        three.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PPlay);
        // The first point's request has the same text, so the second picture is waited for first;
        // the text alone could match too early.
        QTRY_COMPARE_WITH_TIMEOUT(m_streamer->captures, 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(three.bodyMeasurementText(), manual, 20000);
        three.setLaserPoint1(pair.first);
        three.setLaserPoint2(pair.second);
        three.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PPlay);
        QTRY_VERIFY_WITH_TIMEOUT(!three.isRunning(), 20000);
        QCOMPARE(three.bodyMeasurementText(), QString("Invalid measurement points"));
        QCOMPARE(three.diameterMM3PointsLaser(), 0.0f);
        QCOMPARE(threeSuccess.count(), 0);
        // Still 2 after the end: the bad second point stopped the run before the third picture.
        QCOMPARE(m_streamer->captures, 2);
        QVERIFY(!m_crawler->callNames().contains("setElevatorPosition"));
        MeasurementDevices::clear();
        // Brings back the head and calibration the one-point part of the next pass starts with.
        placeDevices(108, 80000, 0);
        m_streamer->spacingForPan = [](short) {
            return 84;
        };
    }
}

// The tests' 1 ms tick speeds up the steps, not the time the camera is given: a picture that
// comes late is still waited for, and a head that never arrives is given its full time-out.
void TestLaserMeasurement::timeOutsKeepTheirTimeAtAShortTick_data()
{
    QTest::addColumn<int>("answerDelayMs");
    QTest::addColumn<bool>("movesArrive");
    QTest::addColumn<int>("captureTimeoutMs");
    QTest::addColumn<int>("moveTimeoutMs");
    QTest::addColumn<int>("leastRunMs");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<QString>("body");
    // The production time-outs, so that a row shortens just the one it is about.
    const int capture = Measurement3PointsLaser::CaptureTimeoutMs;
    const int move = Measurement3PointsLaser::MoveTimeoutMs;
    // Three pictures, each 400 ms after its request, within the 3 s a capture may take.
    QTest::newRow("late pictures") << 400 << true << capture << move << 1200 << 310.0 << QString();
    // The tilt to 90 degrees and the pans to 90 and -90 each wait out their second.
    QTest::newRow("head never arrives")
            << 0 << false << capture << 1000 << 3000 << 310.0 << QString();
    // Pictures later than the time-out: the first is analysed before it exists.
    QTest::newRow("pictures too late") << 2000 << true << 500 << move << 500 << 0.0
                                       << QStringLiteral("Unable to load image file, Position 0 °");
}

void TestLaserMeasurement::timeOutsKeepTheirTimeAtAShortTick()
{
    QFETCH(int, answerDelayMs);
    QFETCH(bool, movesArrive);
    QFETCH(int, captureTimeoutMs);
    QFETCH(int, moveTimeoutMs);
    QFETCH(int, leastRunMs);
    QFETCH(double, diameter);
    QFETCH(QString, body);
    placeDevices(75, 67200, 0);
    // If false, the fake head does not reach the position it is sent to, and the run has to go on
    // by its time-out.
    m_camera->movesArrive = movesArrive;
    m_streamer->answerDelayMs = answerDelayMs;
    m_streamer->spacingForPan = [](short) {
        return 112;
    };
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    measurement.setAutoLaserRecognition(true);
    measurement.setIsAuto3pointsCenterElevator(false);
    // The time-outs are given in milliseconds and must not shrink with the tick, which
    // runToResult() sets to 1 ms.
    measurement.setCaptureTimeout(captureTimeoutMs);
    measurement.setMoveTimeout(moveTimeoutMs);
    QElapsedTimer clock;
    clock.start();
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    runToResult(measurement);
    // A lower limit only: three moves of 1000 ms that time out take at least 3000 ms. The upper
    // limit is the 20 s of runToResult().
    QVERIFY2(clock.elapsed() >= leastRunMs, qPrintable(QString::number(clock.elapsed())));
    // The failing row expects 0, so this also shows that no diameter is left behind.
    QVERIFY2(std::abs(measurement.diameterMM3PointsLaser() - diameter) < 0.1,
             qPrintable(measurement.bodyMeasurementText()));
    if (!body.isEmpty())
        QCOMPARE(measurement.bodyMeasurementText(), body);
}

void TestLaserMeasurement::savesAndRestoresInOrder()
{
    placeDevices(75, 67200, 0);
    // Each saved value differs from what the run sets itself: a light of 40 put back cannot be
    // mistaken for one that was just left at 0.
    m_camera->values.insert("getLightIntensity", QVariant::fromValue(uchar(40)));
    m_camera->values.insert("getExtraLightIntensity", QVariant::fromValue(uchar(20)));
    m_camera->values.insert("getLedsIntensityFar", 11);
    m_camera->values.insert("getLedsIntensityNear", 12);
    m_camera->values.insert("getLedsIntensityLateral", 13);
    m_camera->values.insert("getPanPosition", QVariant::fromValue(short(30)));
    m_camera->values.insert("getTiltPosition", QVariant::fromValue(short(10)));
    m_camera->values.insert("getLaserIntensity", int(IVelkCamera::LaserIntensity2));
    m_camera->values.insert("getFocusMode", int(IVelkCamera::FocusMode_Manual));
    m_camera->values.insert("getAutoFlipRotationActivated", true);
    m_streamer->spacingForPan = [](short) {
        return 112;
    };
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    measurement.setAutoLaserRecognition(true);
    measurement.setIsAuto3pointsCenterElevator(false);
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    runToResult(measurement);

    // What the run changes, in the order it must happen; other calls may come in between.
    const QList<QPair<QString, QVariant>> expected = {
            {"saveCurrentOpticalParameters", {}},
            {"getLedsAutomaticMode", {}},
            {"getLightIntensity", {}},
            {"setExtraLightIntensity", 0},
            {"setFocusMode", int(IVelkCamera::FocusMode_Auto)},
            {"setLaserMeasurementMode", true},
            {"getPanPosition", {}},
            {"setTiltPosition", 90},
            {"setAutoFlipRotationActivated", false},
            {"setPanPosition", 0},
            {"sendInquireExpositionValues", {}},
            {"setFocusMode", int(IVelkCamera::FocusMode_Manual)},
            {"setPanPosition", 90},
            {"setPanPosition", -90},
            {"setAutoFlipRotationActivated", true},
            {"recallOpticalParameters", {}},
            {"setLedsAutomaticMode", false},
            {"setLedsIntensityFar", 11},
            {"setLedsIntensityNear", 12},
            {"setLedsIntensityLateral", 13},
            {"setLightIntensity", 40},
            {"setExtraLightIntensity", 20},
            {"setFocusMode", int(IVelkCamera::FocusMode_Manual)},
            {"setLaserIntensity", int(IVelkCamera::LaserIntensity2)},
            {"setLaserState", false},
            {"setTiltPosition", 10},
            {"setPanPosition", 30},
    };
    // Walks through the recorded calls once and moves on in the expected list at each match. Calls
    // that do not match are passed over, so the list fixes the order but not that nothing else
    // happens.
    int at = 0;
    for (const FakeCall &call : m_camera->calls) {
        if (at == expected.size())
            break;
        const auto &want = expected.at(at);
        if (call.name != want.first)
            continue;
        // An entry without a value accepts any arguments. The others compare as integers, which
        // turns true into 1 and lets one list hold switches, levels and angles.
        if (want.second.isValid() && call.args.first().toInt() != want.second.toInt())
            continue;
        ++at;
    }
    // The index may equal the size here; value() then gives an empty pair where at() would be out
    // of range.
    QVERIFY2(at == expected.size(), qPrintable(QString("stopped before %1 %2; calls: %3")
                                                       .arg(expected.value(at).first)
                                                       .arg(expected.value(at).second.toString())
                                                       .arg(m_camera->callNames().join(' '))));
    // Nothing after the final pan: the state End that the closing screen sets restores nothing
    // twice.
    m_camera->calls.clear();
    // All that is left to do at the end is the recall; a second restore would show up as setter
    // calls.
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PEnd);
    QCOMPARE(m_camera->callNames(), QStringList{"recallOpticalParameters"});
}

void TestLaserMeasurement::refusedCameraTouchesNothing()
{
    // No known head has this class. The calibration is valid, so the refusal comes from the class
    // alone.
    placeDevices(999, 67200, 0);
    m_streamer->spacingForPan = [](short) {
        return 112;
    };
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    runToResult(measurement);
    QCOMPARE(measurement.bodyMeasurementText(), QString("Invalid camera"));
    QCOMPARE(measurement.diameterMM3PointsLaser(), 0.0f);
    QCOMPARE(measurement.diameter3PointsLaserState(),
             Measurement3PointsLaser::EStateDiameter3PResult);
    // The end of a refused run must not restore either, as nothing was saved or changed.
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PEnd);
    // Goes by the prefix, so it covers every setter of the camera and not just a list of known
    // ones.
    for (const QString &name : m_camera->callNames()) {
        QVERIFY2(!name.startsWith("set"), qPrintable(name));
    }
    QVERIFY(!m_crawler->callNames().contains("setElevatorPosition"));
    QCOMPARE(m_streamer->captures, 0);

    // A camera that went away is refused the same way, also after a good run.
    m_head.present = false;
    // The same object is started again after its refusal, now with the head gone.
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    runToResult(measurement);
    QCOMPARE(measurement.bodyMeasurementText(), QString("Invalid camera"));
}

// A head swapped or gone after a good run: the next run says "Invalid camera" and its result
// is 0, not the diameter of the run before, which the overlay would show again.
void TestLaserMeasurement::refusedCameraAfterAGoodRunHasNoDiameter()
{
    placeDevices(75, 67200, 0);
    m_streamer->spacingForPan = [](short) {
        return 112;
    };
    Measurement3PointsLaser three(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    three.setAutoLaserRecognition(true);
    three.setIsAuto3pointsCenterElevator(false);
    three.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    runToResult(three);
    QVERIFY(std::abs(three.diameterMM3PointsLaser() - 310.0) < 0.1);
    m_head.present = false;
    // Made after the good run, so that run's success signal is not counted.
    QSignalSpy threeSuccess(&three, &Measurement3PointsLaser::updateBodyText);
    // Once a result is shown, Play starts a new run, which must clear the old diameter even though
    // it is refused.
    three.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PPlay);
    runToResult(three);
    QCOMPARE(three.bodyMeasurementText(), QString("Invalid camera"));
    QCOMPARE(three.diameter3PointsLaserState(), Measurement3PointsLaser::EStateDiameter3PResult);
    QCOMPARE(three.diameterMM3PointsLaser(), 0.0f);
    QCOMPARE(threeSuccess.count(), 0);

    // The registration points at this member, so the measurement sees the new head at once. The
    // calibration stays: 672 * 2.1 / 84 is 16.8 cm, well over the 100 mm asked for below.
    m_head = CameraHead{true, 108};
    m_streamer->spacingForPan = [](short) {
        return 84;
    };
    Measurement1PointLaser one(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    one.setAutoLaserRecognition(true);
    one.setTickInterval(1);
    // The same measurement runs twice: first with a head it accepts, then with one the one-point
    // method refuses.
    for (int head : {108, 63}) {
        m_head.classId = head;
        // The second pass starts with Play from the shown result, the way an operator repeats a
        // measurement.
        if (head == 108)
            one.setDiameter1PointLaserState(Measurement1PointLaser::EStateDiameter1PInit);
        else
            one.setDiameter1PointLaserState(Measurement1PointLaser::EStateDiameter1PPlay);
        // The refused head gets as far as the choice of the skid too; the refusal follows the next
        // Play.
        QTRY_COMPARE_WITH_TIMEOUT(one.diameter1PointLaserState(),
                                  Measurement1PointLaser::EStateDiameter1P_StartWaitOperation,
                                  10000);
        one.setDiameter1PointLaserState(Measurement1PointLaser::EStateDiameter1PPlay);
        QTRY_VERIFY_WITH_TIMEOUT(!one.isRunning(), 20000);
        if (head == 108)
            QVERIFY(one.diameterMM1PointLaser() > 100.0f);
    }
    QCOMPARE(one.bodyMeasurementText(), QString("Invalid camera"));
    QCOMPARE(one.diameterMM1PointLaser(), 0.0f);
}

void TestLaserMeasurement::progressSignalsOncePerValue()
{
    placeDevices(75, 67200, 0);
    m_streamer->spacingForPan = [](short) {
        return 112;
    };
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    measurement.setAutoLaserRecognition(true);
    QList<int> values;
    // Connected before the start so that the reset to 0 is recorded. The slot runs within the
    // signal and reads the value just set.
    connect(&measurement, &Measurement3PointsLaser::measurementProgressBarChanged, this,
            [&]() { values.append(measurement.measurementProgressBar()); });
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    runToResult(measurement);
    // The reset's 0, then each value once.
    QCOMPARE(values, (QList<int>{0, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

// The debug switch keeps the head where it is; a head without switchable focus waits for play
// at every point, in the dark, before its picture.
void TestLaserMeasurement::debugAndFixedFocusRuns_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("focusSwitchable");
    QTest::newRow("debug") << true << true;
    QTest::newRow("focus not switchable") << false << false;
}

void TestLaserMeasurement::debugAndFixedFocusRuns()
{
    QFETCH(bool, debug);
    QFETCH(bool, focusSwitchable);
    placeDevices(75, 67200, 0);
    // Replaces the entry init() made for a head with switchable focus.
    m_capability->values.insert("isCameraFocusAutoManualAvailable", focusSwitchable);
    // A light that is on at the start, so that darkness at the stops below is the run's doing.
    m_camera->values.insert("getLightIntensity", QVariant::fromValue(uchar(40)));
    m_streamer->spacingForPan = [](short) {
        return 112;
    };
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    measurement.setAutoLaserRecognition(true);
    measurement.setIsAuto3pointsCenterElevator(false);
    measurement.setIsVelkServiceDebug(debug);
    measurement.setTickInterval(1);
    // The states that only tell the screen something start nothing.
    for (auto state : {Measurement3PointsLaser::EStateDiameter3P_StartWaitOperation,
                       Measurement3PointsLaser::EStateDiameter3P_StopWaitOperation,
                       Measurement3PointsLaser::EStateDiameter3PResult}) {
        measurement.setDiameter3PointsLaserState(state);
        QCOMPARE(measurement.diameter3PointsLaserState(), state);
    }
    QVERIFY(!measurement.isRunning());
    // Setting these states has not even asked the camera for a value.
    QVERIFY(m_camera->calls.isEmpty());

    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    if (!focusSwitchable) {
        for (int point = 0; point < 3; ++point) {
            // The last point's text stays until the next point's start line: wait for the state.
            QTRY_COMPARE_WITH_TIMEOUT(measurement.diameter3PointsLaserState(),
                                      Measurement3PointsLaser::EStateDiameter3P_StartWaitOperation,
                                      20000);
            QCOMPARE(measurement.bodyMeasurementText(),
                     QString("Please focus the laser points and press start measurement"));
            // Equals the number of points already done: the picture of this one is taken after
            // Play and not before.
            QCOMPARE(m_streamer->captures, point);
            // The last light command before the stop was to switch it off.
            QCOMPARE(m_camera->argsOf("setLightIntensity").last().first().toUInt(), 0u);
            measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PPlay);
            // Waiting for the picture keeps the next pass from seeing the stop that was just
            // answered.
            QTRY_COMPARE_WITH_TIMEOUT(m_streamer->captures, point + 1, 20000);
        }
        // The run with switchable focus sends this inquiry; here the operator has focused and it
        // is left out.
        QVERIFY(!m_camera->callNames().contains("sendInquireExpositionValues"));
    }
    runToResult(measurement);
    QVERIFY2(std::abs(measurement.diameterMM3PointsLaser() - 310.0) < 0.1,
             qPrintable(measurement.bodyMeasurementText()));
    QCOMPARE(m_streamer->captures, 3);
    // Recorded over the whole run, the restore at the end included.
    const QList<QVariantList> tilts = m_camera->argsOf("setTiltPosition");
    const QList<QVariantList> pans = m_camera->argsOf("setPanPosition");
    if (debug) {
        // Only the restore, to where the head already is.
        QCOMPARE(tilts, (QList<QVariantList>{{QVariant::fromValue(short(0))}}));
        QCOMPARE(pans, (QList<QVariantList>{{QVariant::fromValue(short(0))}}));
    } else {
        QCOMPARE(tilts.first().first().toInt(), 90);
        QCOMPARE(pans.size(), 4); // three points and the restore
    }
}

void TestLaserMeasurement::modelConstants_data()
{
    // Two rows share class 63, so the class alone does not choose the constants; the hardware flag
    // and the horizontal capability count too.
    QTest::addColumn<int>("classId");
    QTest::addColumn<bool>("vantrel");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QRect>("rect1");
    QTest::addColumn<QRect>("rect2");
    // A QRect made of two points includes both corners: x from 810 to 1109 is 300 px around the
    // middle column 960. The halves meet between rows 539 and 540 without sharing one.
    const QRect upper(QPoint(810, 0), QPoint(1109, 539));
    const QRect lower(QPoint(810, 540), QPoint(1109, 1079));
    // With the spots side by side the areas are turned: each half of the width, in a band 300 px
    // high.
    const QRect left(QPoint(0, 400), QPoint(959, 699));
    const QRect right(QPoint(960, 400), QPoint(1919, 699));
    QTest::newRow("KLT40 Vantrel")
            << 63 << true << false << 1084.68 << 0.876 << 500 << upper << lower;
    QTest::newRow("KLT40") << 63 << false << false << 928.33 << 1.025 << 500 << upper << lower;
    QTest::newRow("BRT35") << 108 << false << false << 579.97 << 0.822 << 470 << upper << lower;
    QTest::newRow("KLT60 horizontal")
            << 151 << false << true << 1692.48 << 1.338 << 500 << left << right;
    // No constants for this class: the -1 defaults go through the usual division, -1 / 100 = -0.01
    // and -1 / 1000 = -0.001.
    QTest::newRow("unknown") << 77 << false << false << -0.01 << -0.001 << 500 << upper << lower;
}

void TestLaserMeasurement::modelConstants()
{
    QFETCH(int, classId);
    QFETCH(bool, vantrel);
    QFETCH(bool, horizontal);
    QFETCH(double, slope);
    QFETCH(double, intercept);
    QFETCH(int, threshold);
    QFETCH(QRect, rect1);
    QFETCH(QRect, rect2);
    placeDevices(classId); // no calibration stored in the head
    m_camera->values.insert("getHasVantrelHw", vantrel);
    m_capability->values.insert("isCameraHorizontalAvailable", horizontal);
    Measurement3PointsLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    // One minute, so no step runs while the values are read. They must be there as soon as Init
    // has been set.
    measurement.setTickInterval(60000);
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    // qFuzzyCompare works relative to the values and is no use near 0; none of the rows expects 0.
    QVERIFY(qFuzzyCompare(measurement.slope(), slope));
    QVERIFY(qFuzzyCompare(measurement.intercept(), intercept));
    QCOMPARE(measurement.threshold(), threshold);
    QCOMPARE(measurement.rect1(), rect1);
    QCOMPARE(measurement.rect2(), rect2);
    // Ends the run that is still waiting for its first tick before the measurement goes out of
    // scope.
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PEnd);
}

void TestLaserMeasurement::onePoint_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("skid");
    QTest::addColumn<double>("diameter");
    // A crown 20 cm away (80000 / 100 * 2.1 / 84 px) plus skid and offset.
    QTest::newRow("BRT35, 110 mm skid") << 108 << int(Measurement1PointLaser::ESkid110mm) << 259.5;
    // 200 mm plus 31.5 mm for the head. Compared with this row the 110 mm skid adds 28.0 mm and
    // the small skid 10.5 mm.
    QTest::newRow("BRT35, no skid") << 108 << int(Measurement1PointLaser::ESkidNone) << 231.5;
    QTest::newRow("BRT35, small skid")
            << 108 << int(Measurement1PointLaser::ESkidSmallBRT45) << 242.0;
    // 80000 / 100 * 2.5 / 84 px: 23.81 cm, offset 0.5 cm.
    QTest::newRow("BRT45NG, 130 mm skid adds nothing")
            << 75 << int(Measurement1PointLaser::ESkid130mm) << 243.1;
    // Expects 0 as the mark of a refusal: this head has no one-point geometry, however good its
    // calibration.
    QTest::newRow("KLT40 refused") << 63 << int(Measurement1PointLaser::ESkidNone) << 0.0;
}

void TestLaserMeasurement::onePoint()
{
    QFETCH(int, classId);
    QFETCH(int, skid);
    QFETCH(double, diameter);
    placeDevices(classId, 80000, 0);
    m_streamer->spacingForPan = [](short) {
        return 84;
    };
    Measurement1PointLaser measurement(*m_streamer, *m_overlay, *CPhotoProcessor::getInstance());
    measurement.setAutoLaserRecognition(true);
    // Set directly instead of through runToResult(), because the run first stops for the skid.
    measurement.setTickInterval(1);
    measurement.setDiameter1PointLaserState(Measurement1PointLaser::EStateDiameter1PInit);
    QTRY_COMPARE_WITH_TIMEOUT(measurement.diameter1PointLaserState(),
                              Measurement1PointLaser::EStateDiameter1P_StartWaitOperation, 10000);
    QCOMPARE(measurement.bodyMeasurementText(),
             QString("Please select the skid or simply press start measurement"));
    // The choice is made during the wait and has to count for the run that Play continues.
    measurement.setSkidType(Measurement1PointLaser::ESkidType(skid));
    measurement.setDiameter1PointLaserState(Measurement1PointLaser::EStateDiameter1PPlay);
    QTRY_VERIFY_WITH_TIMEOUT(!measurement.isRunning(), 20000);
    QVERIFY2(std::abs(measurement.diameterMM1PointLaser() - diameter) < 0.05,
             qPrintable(QString::number(measurement.diameterMM1PointLaser())));
    // An exact comparison is fine here, as the 0.0 comes unchanged from the table.
    if (diameter == 0.0) {
        QCOMPARE(measurement.bodyMeasurementText(), QString("Invalid camera"));
        QCOMPARE(m_streamer->captures, 0);
    } else {
        // The first tilt points the camera at the crown, and one picture is enough for this
        // method.
        QCOMPARE(m_camera->argsOf("setTiltPosition").first().first().toInt(), 90);
        QCOMPARE(m_streamer->captures, 1);
    }
}

void TestLaserMeasurement::pushStick_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("stick");
    QTest::addColumn<short>("bottom");
    QTest::addColumn<short>("top");
    // The result is the stick's reach times the difference of the two sines, plus 20 mm. The first
    // row: 165.5 * 1.7321 + 20 = 306.65.
    QTest::addColumn<double>("diameter");
    // (15.5 + 160 - 10) * (sin 60 + sin 60) + 20
    QTest::newRow("BRT35, 160 mm")
            << 108 << int(MeasurementPushStick::EPushStick160) << short(-60) << short(60) << 306.65;
    // Bottom and top exchanged change the sign of the difference, not the diameter.
    QTest::newRow("mirrored pair")
            << 108 << int(MeasurementPushStick::EPushStick160) << short(60) << short(-60) << 306.65;
    // Equal tilts make the difference 0 and leave the 20 mm, whatever the stick's length.
    QTest::newRow("equal tilts") << 75 << int(MeasurementPushStick::EPushStick295) << short(10)
                                 << short(10) << 20.0;
}

void TestLaserMeasurement::pushStick()
{
    QFETCH(int, classId);
    QFETCH(int, stick);
    QFETCH(short, bottom);
    QFETCH(short, top);
    QFETCH(double, diameter);
    placeDevices(classId);
    MeasurementPushStick measurement;
    measurement.setPushStickType(MeasurementPushStick::EPushStickType(stick));
    // Choosing a stick also sets the state, and both enumerations use the same number for it.
    QCOMPARE(int(measurement.pushStickState()), stick);
    // The tilt is read when the button is pressed, so the fake has to have it before each press.
    m_camera->values.insert("getTiltPosition", QVariant::fromValue(bottom));
    measurement.setCameraPushStickBotton();
    QCOMPARE(measurement.pushStickState(), MeasurementPushStick::EStatePushStickBottonPos);
    // Choosing the stick again keeps the bottom tilt of the last press.
    measurement.setPushStickType(MeasurementPushStick::EPushStickType(stick));
    QCOMPARE(int(measurement.pushStickState()), stick);
    m_camera->values.insert("getTiltPosition", QVariant::fromValue(top));
    // The second press completes the pair and computes the diameter at once, with no run or tick
    // to wait for.
    measurement.setCameraPushStickTop();
    QCOMPARE(measurement.pushStickState(), MeasurementPushStick::EStatePushStickResult);
    QVERIFY2(std::abs(measurement.diameterMMPushStick() - diameter) < 0.05,
             qPrintable(QString::number(measurement.diameterMMPushStick())));
    QVERIFY(measurement.errorText().isEmpty());
}

void TestLaserMeasurement::pushStickRefusals()
{
    MeasurementPushStick measurement;
    // The length comes first and choosing the user's stick keeps it, whereas the type for no stick
    // sets it to 0.
    measurement.setPushStickLength(123.0f);
    measurement.setPushStickType(MeasurementPushStick::EPushStickUser);
    QCOMPARE(measurement.pushStickLength(), 123.0f);
    QCOMPARE(measurement.pushStickState(), MeasurementPushStick::EStatePushStickUser);

    // An unlisted head has no geometry: no diameter instead of a wrong one.
    placeDevices(999);
    m_camera->values.insert("getTiltPosition", QVariant::fromValue(short(-45)));
    // The first press just stores the tilt; the head is judged when the diameter is to be
    // computed.
    measurement.setCameraPushStickBotton();
    m_camera->values.insert("getTiltPosition", QVariant::fromValue(short(45)));
    measurement.setCameraPushStickTop();
    QCOMPARE(measurement.errorText(), QString("Invalid camera"));
    QCOMPARE(measurement.diameterMMPushStick(), 0.0f);
    // After a refusal the state stays at the bottom position, so no result is shown.
    QCOMPARE(measurement.pushStickState(), MeasurementPushStick::EStatePushStickBottonPos);

    // A stick of no length is refused too.
    placeDevices(108);
    measurement.setPushStickType(MeasurementPushStick::EPushStickNone);
    QCOMPARE(measurement.pushStickLength(), 0.0f);
    measurement.setCameraPushStickBotton();
    measurement.setCameraPushStickTop();
    // The known head replaces the earlier refusal, so the text now names the stick and not the
    // camera.
    QCOMPARE(measurement.errorText(), QString("Invalid stick length"));
    QCOMPARE(measurement.diameterMMPushStick(), 0.0f);
}

QTEST_MAIN(TestLaserMeasurement)
#include "tst_lasermeasurement.moc"
