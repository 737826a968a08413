// The three-point laser measurement on the real capture path: a loopback RTP camera whose
// pipeline draws two laser spots, the streamer backend decoding it and capturing the pictures,
// the real overlay backend switched off and on around the run.
#include "camerasender.h"
#include "framecollector.h"
#include "measurementfakes.h"
#include "testprofile.h"

#include "libdevicebackend/measurement/measurement3pointslaser.h"
#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/multimedia/videostreamerbackend.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using Tavrin::Multimedia::CVideoStreamer;
using Velk::Measurement::CameraHead;
using Velk::Measurement::CPhotoProcessor;
using Velk::Measurement::Measurement3PointsLaser;
using Velk::Measurement::MeasurementDevices;
using Velk::Multimedia::VideoStreamerBackend;

namespace LaserCaptureTest {

// A 1920x1080, 30 fps camera (the live picture's rate) of black frames with two white 11x11 spots
// at (955, top) and (955, top + spacing), sent as RTP/H.264 to a loopback port.
class SpotCamera
{
public:
    SpotCamera(int port, int top, int spacing)
    {
        const QString raw = QStringLiteral("video/x-raw,format=I420,width=%1,height=%2,"
                                           "framerate=30/1");
        const QString chain =
                QStringLiteral("compositor name=mix background=black sink_1::xpos=955 "
                               "sink_1::ypos=%1 sink_2::xpos=955 sink_2::ypos=%2 ! %3 ! "
                               "x264enc tune=zerolatency speed-preset=ultrafast key-int-max=15 "
                               "pass=quant quantizer=5 ! rtph264pay pt=96 config-interval=1 ! "
                               "udpsink host=127.0.0.1 port=%4 "
                               "videotestsrc is-live=true pattern=black ! %3 ! mix.sink_0 "
                               "videotestsrc is-live=true pattern=white ! %5 ! mix.sink_1 "
                               "videotestsrc is-live=true pattern=white ! %5 ! mix.sink_2")
                        .arg(top)
                        .arg(top + spacing)
                        .arg(raw.arg(1920).arg(1080))
                        .arg(port)
                        .arg(raw.arg(11).arg(11));
        CameraSender::launch(m_process, chain);
    }
    ~SpotCamera()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    CameraProcess m_process;
};

} // namespace LaserCaptureTest

using namespace LaserCaptureTest;

class TestLaserCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void threePointsThroughTheStreamer_data();
    void threePointsThroughTheStreamer();

private:
    MeasurementCamera m_camera;
    FakeIVelkCapability m_capability;
    FakeIVelkCrawler m_crawler;
    FakeIVelkSetting m_setting;
};

void TestLaserCapture::initTestCase()
{
    qRegisterMetaType<Tavrin::Multimedia::CMediaObject::Error>();
    CPhotoProcessor::getInitialize();
}

void TestLaserCapture::cleanup()
{
    MeasurementDevices::clear();
}

void TestLaserCapture::threePointsThroughTheStreamer_data()
{
    // The camera settings' picture format; the streamer keeps its own codec (PNG).
    QTest::addColumn<QString>("pictureFormat");
    QTest::addColumn<QString>("writtenSuffix");
    QTest::newRow("same codec") << QString() << QStringLiteral("png");
    // Asked for "Laser_N.jpg", written as "Laser_N.png": the written one is analysed.
    QTest::newRow("settings ask for JPEG") << QStringLiteral("image/jpeg") << QStringLiteral("png");
}

void TestLaserCapture::threePointsThroughTheStreamer()
{
    QFETCH(QString, pictureFormat);
    QFETCH(QString, writtenSuffix);
    // 112 px between the spots is 15 cm at every position: a 310 mm pipe.
    const int port = useSoftwareProfile();
    SpotCamera sender(port, 479, 112);
    QVERIFY(sender.running());

    Velk::VideoOverlay::CVideoOverlayControlBackend overlay;
    VideoStreamerBackend streamer;
    streamer.initialize(*overlay.getVideoOverlayPainter(), noDevices());
    streamer.start();
    QTRY_COMPARE_WITH_TIMEOUT(streamer.state(), CVideoStreamer::StateStreaming, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(streamer.getVideoInputPipeline()->isSignalAvailable(), 30000);
    // The signal counts from the first packet; the first picture is decoded a key frame later.
    auto spotShown = [&streamer]() {
        GstSample *sample = streamer.getVideoInputPipeline()->lastSample();
        const QColor colour = bgrxPixel(sample, QPoint(960, 484));
        if (sample)
            gst_sample_unref(sample);
        return colour.isValid() && colour.lightness() > 200;
    };
    QTRY_VERIFY_WITH_TIMEOUT(spotShown(), 30000);

    m_setting.values.insert("getPictureFormat",
                            pictureFormat.isEmpty() ? streamer.imageCodec() : pictureFormat);
    // A head with switchable focus runs the three positions without waiting for the operator.
    m_capability.values.insert("isCameraFocusAutoManualAvailable", true);
    m_capability.values.insert("isCameraLedsAvailable", true);
    m_crawler.values.insert("getElevatorPositionHeight", 100);
    MeasurementDevices devices;
    devices.camera = [this]() {
        return &m_camera;
    };
    devices.capability = [this]() {
        return &m_capability;
    };
    devices.crawler = [this]() {
        return &m_crawler;
    };
    devices.setting = [this]() {
        return &m_setting;
    };
    devices.cameraHead = []() {
        return CameraHead{true, 75};
    };
    devices.laserCalibration = [](double &slope, double &intercept) {
        slope = 67200;
        intercept = 0;
        return true;
    };
    MeasurementDevices::place(devices);

    QStringList captured;
    connect(&streamer, &VideoStreamerBackend::imageCaptured, this,
            [&captured](const QString &file) { captured.append(file); });
    QSignalSpy errors(&streamer, &VideoStreamerBackend::errorOccurred);
    Measurement3PointsLaser measurement(streamer, overlay, *CPhotoProcessor::getInstance());
    QSignalSpy succeeded(&measurement, &Measurement3PointsLaser::updateBodyText);
    // A short tick: the steps run fast, each capture keeps its 3 s, and each one is asked for
    // right after the streamer reported the one before.
    measurement.setTickInterval(1);
    measurement.setAutoLaserRecognition(true);
    QVERIFY(overlay.videoOverlayEnabled());
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PInit);
    QTRY_VERIFY_WITH_TIMEOUT(!measurement.isRunning(), 60000);

    QVERIFY2(captured.size() == 3, qPrintable(measurement.bodyMeasurementText()));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(captured.last(), measurement.record(2).fileName);
    QCOMPARE(QFileInfo(captured.last()).suffix(), writtenSuffix);
    QCOMPARE(QImageReader(captured.last()).size(), QSize(1920, 1080));
    QCOMPARE(measurement.diameter3PointsLaserState(),
             Measurement3PointsLaser::EStateDiameter3PResult);
    QCOMPARE(succeeded.count(), 1);
    // Spot centres through encoding and decoding: within two pixels of where the camera drew them.
    for (int i = 0; i < 3; ++i) {
        const auto &record = measurement.record(i);
        QVERIFY2((record.spot1 - QPoint(960, 484)).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(record.spot1.x()).arg(record.spot1.y())));
        QVERIFY2((record.spot2 - QPoint(960, 596)).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(record.spot2.x()).arg(record.spot2.y())));
    }
    QVERIFY2(std::abs(measurement.diameterMM3PointsLaser() - 310.0) < 3.0,
             qPrintable(QString::number(measurement.diameterMM3PointsLaser())));
    // The overlay switched off for the pictures is back on.
    QVERIFY(overlay.videoOverlayEnabled());
    measurement.setDiameter3PointsLaserState(Measurement3PointsLaser::EStateDiameter3PEnd);
    streamer.stop();
    QTRY_COMPARE_WITH_TIMEOUT(streamer.state(), CVideoStreamer::StateStopped, 10000);
}

QTEST_MAIN(TestLaserCapture)
#include "tst_lasercapture.moc"
