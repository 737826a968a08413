#include "camerasender.h"
#include "framecollector.h"
#include "gatedscaler.h"
#include "mediaprobe.h"
#include "testclips.h"
#include "testprofile.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/multimedia/videorawrecordingpipeline.h"
#include "libdevicebackend/multimedia/videorecorderbackend.h"
#include "libdevicebackend/multimedia/videorecordingpipeline.h"
#include "libdevicebackend/multimedia/videostreamerbackend.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"
#include "libgstpipeline/ccliprepair.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <csignal>
#include <memory>
#include <thread>

#include <gst/app/gstappsrc.h>
#include <sys/resource.h>

using Tavrin::Multimedia::CMediaObject;
using Tavrin::Multimedia::CVideoRecorder;
using Velk::Backend::ElementProfile;
using Velk::Multimedia::VideoInputDevices;
using Velk::Multimedia::VideoRecorderBackend;
using Velk::Multimedia::VideoStreamerBackend;

namespace {

#if defined(__SANITIZE_THREAD__)
// Instrumented code drops many more frames: the time line keeps, its steps do not.
constexpr double TimeSlack = 1.0;
#else
constexpr double TimeSlack = 0.0;
#endif

// Gives the recording a blank 320x180 frame of the given time, as the live picture does.
void pushFrame(Velk::Multimedia::VideoRecordingPipeline &pipeline, GstCaps *caps, qint64 pts)
{
    GstBuffer *buffer = gst_buffer_new_allocate(nullptr, 320 * 180 * 4, nullptr);
    GST_BUFFER_PTS(buffer) = GstClockTime(pts);
    GstSample *sample = gst_sample_new(buffer, caps, nullptr, nullptr);
    gst_buffer_unref(buffer);
    pipeline.processSample(sample);
}

// Ten frames in step from 5 s on, and an eleventh after a stall of the live picture.
void pushFramesWithAStall(Velk::Multimedia::VideoRecordingPipeline &pipeline, GstCaps *caps,
                          qint64 stall)
{
    const qint64 frame = Velk::Multimedia::VideoRecordingPipeline::FrameDuration;
    for (int i = 0; i <= 10; ++i)
        pushFrame(pipeline, caps, 5 * GST_SECOND + i * frame + (i == 10 ? stall : 0));
}

} // namespace

class TestRecorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void encoded720pRecording();
    void framesAreRetimedAcrossPauses();
    void burstOfFramesIsWrittenWhole();
    void framesRefusedAtTheEndAreNotCounted();
    void lastFrameAfterAStallIsRecordedWhole();
    void pausedTimeLeavesNoGap();
    void recorderGoneWhilePausedLeavesTheLivePicture();
    void killedRecordingStaysPlayable();
    void rawRecordingKeepsTheCameraStream();
    void videoCounterFromRemoteValues();
    void missingEncoderEndsIdle();
    void settingsOnlyWhileIdle();
    void stopEndsIdleWithNothingAfter();
    void startOnTheIdleReportKeepsRecording();
    void repeatsOfDroppedFramesAreCounted();
    void recordingKeepsItsRateThroughTheFallback();
    void rawRecordingWithoutItsElementsEndsIdle();
    void fullStorageEndsAFinishedRecording();
    void storageSecondsAtTheRecordedBitrate();
    void onlyAVideoThatWasFoundContinues_data();
    void onlyAVideoThatWasFoundContinues();

private:
    void startLive();
    struct Recording
    {
        QString file;
        qint64 milliseconds = 0; // of the stream, when stopped
        qint64 clockMilliseconds = 0; // from the start request to the stop
    };
    Recording record(const QString &name, int milliseconds);

    int m_port = 0;
    QTemporaryDir m_dir;
    std::unique_ptr<Velk::VideoOverlay::CVideoOverlayControlBackend> m_overlay;
    std::unique_ptr<VideoStreamerBackend> m_streamer;
    std::unique_ptr<VideoRecorderBackend> m_recorder;
};

void TestRecorder::initTestCase()
{
    qRegisterMetaType<CMediaObject::Error>();
}

void TestRecorder::init()
{
    m_port = useSoftwareProfile();
    m_overlay = std::make_unique<Velk::VideoOverlay::CVideoOverlayControlBackend>();
    m_streamer = std::make_unique<VideoStreamerBackend>();
    const VideoInputDevices devices = noDevices();
    m_streamer->initialize(*m_overlay->getVideoOverlayPainter(), devices);
    m_recorder = std::make_unique<VideoRecorderBackend>();
    m_recorder->initialize(*m_streamer, m_dir.path());
}

void TestRecorder::cleanup()
{
    if (m_recorder) {
        m_recorder->stop();
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateIdle, 10000);
    }
    m_recorder.reset();
    m_streamer.reset();
    m_overlay.reset();
}

void TestRecorder::startLive()
{
    m_streamer->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_streamer->state(),
                              Tavrin::Multimedia::CVideoStreamer::StateStreaming, 10000);
}

// Records until the given time of the stream has reached the recording, and returns the
// finished file and how long the recording ran by the clock. On a loaded machine the encoder
// lags, frames reach the recording in steps of up to a second and the file ends with the last
// of them: the stop waits for the second frame at or past the time, because the file may give
// the last frame a single slot and end half a step early.
TestRecorder::Recording TestRecorder::record(const QString &name, int milliseconds)
{
    Recording recording;
    recording.file = m_dir.filePath(name);
    m_recorder->setFileName(recording.file);
    QElapsedTimer sinceStart;
    sinceStart.start();
    m_recorder->start();
    [&]() {
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
    }();
    qint64 firstPast = -1;
    while (sinceStart.elapsed() < 45000) {
        const qint64 now = m_recorder->duration();
        if (firstPast == -1 && now >= milliseconds)
            firstPast = now;
        else if (firstPast != -1 && now > firstPast)
            break;
        QTest::qWait(2);
    }
    recording.milliseconds = m_recorder->duration();
    m_recorder->stop();
    recording.clockMilliseconds = sinceStart.elapsed();
    // The recording ends once the encoder has taken the frames still queued for it: on a machine
    // slow enough to need the 45 s above, that takes a good part of the same again.
    [&]() {
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateIdle, 45000);
    }();
    return recording;
}

void TestRecorder::encoded720pRecording()
{
    startLive();
    m_recorder->setRecordingSize(QSize(1280, 720));
    m_recorder->setBitrate(5000);
    const Recording recording = record(QStringLiteral("a.mp4"), 10000);
    const QString &file = recording.file;
    const QJsonArray streams = MediaProbe::streams(file);
    QCOMPARE(streams.size(), 1);
    const QJsonObject video = streams.first().toObject();
    QCOMPARE(video.value("codec_name").toString(), QStringLiteral("h264"));
    QCOMPARE(video.value("profile").toString(), QStringLiteral("High"));
    QCOMPARE(video.value("width").toInt(), 1280);
    QCOMPARE(video.value("height").toInt(), 720);
    // All of the first 10 s of the stream are in the file, and no more than the recording ran.
    const double seconds = MediaProbe::duration(file);
    const double ran = recording.clockMilliseconds / 1000.0;
    QVERIFY2(seconds >= 10.0 - 0.2 - TimeSlack && seconds <= ran + 0.2 + TimeSlack,
             qPrintable(QStringLiteral("%1 s in the file, %2 s of stream at the stop, ran %3 s")
                                .arg(seconds)
                                .arg(recording.milliseconds / 1000.0)
                                .arg(ran)));
    QCOMPARE(MediaProbe::decodeErrors(file), QString());
}

void TestRecorder::framesAreRetimedAcrossPauses()
{
    using Velk::Multimedia::VideoRecordingPipeline;
    VideoRecordingPipeline pipeline;
    pipeline.start(m_dir.filePath(QStringLiteral("retimed.mp4")), 1000, 320, 180);
    QVERIFY(pipeline.isBuilt());
    GstCaps *caps = gst_caps_from_string("video/x-raw,format=BGRx,width=320,height=180,"
                                         "framerate=30/1");
    auto push = [&](qint64 pts) {
        pushFrame(pipeline, caps, pts);
    };
    const qint64 frame = VideoRecordingPipeline::FrameDuration;
    push(5 * GST_SECOND);
    QCOMPARE(pipeline.lastTimestamp(), frame);
    push(5 * GST_SECOND + frame);
    QCOMPARE(pipeline.lastTimestamp(), 2 * frame);
    pipeline.pause();
    push(6 * GST_SECOND);
    QCOMPARE(pipeline.lastTimestamp(), 2 * frame);
    pipeline.resume();
    // The first frame after the pause follows the last one before it.
    push(20 * GST_SECOND);
    QCOMPARE(pipeline.lastTimestamp(), 3 * frame);
    push(20 * GST_SECOND + frame);
    QCOMPARE(pipeline.lastTimestamp(), 4 * frame);
    gst_caps_unref(caps);
    QSignalSpy ended(&pipeline, &VideoRecordingPipeline::streamEnded);
    pipeline.shutdown();
    QVERIFY(ended.wait(10000));
    QCOMPARE(pipeline.lastTimestamp(), 0);
    QVERIFY(!pipeline.isBuilt());
}

// Frames pushed faster than the encoder takes them (noise is slow to encode) wait in the
// recording, the push blocking; none is dropped on the way to the file, the last ones before
// the end of stream included.
void TestRecorder::burstOfFramesIsWrittenWhole()
{
    using Velk::Multimedia::VideoRecordingPipeline;
    constexpr int Width = 1280;
    constexpr int Height = 720;
    constexpr gsize Size = Width * Height * 4;
    QVector<GstBuffer *> noise;
    for (int i = 0; i < 8; ++i) {
        GstBuffer *buffer = gst_buffer_new_allocate(nullptr, Size, nullptr);
        GstMapInfo map;
        gst_buffer_map(buffer, &map, GST_MAP_WRITE);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(map.data), Size / 4);
        gst_buffer_unmap(buffer, &map);
        noise.append(buffer);
    }
    VideoRecordingPipeline pipeline;
    const QString file = m_dir.filePath(QStringLiteral("burst.mp4"));
    pipeline.start(file, 5000, Width, Height);
    QVERIFY(pipeline.isBuilt());
    GstCaps *caps = gst_caps_from_string("video/x-raw,format=BGRx,width=1280,height=720,"
                                         "framerate=30/1");
    constexpr int Frames = 60;
    for (int i = 0; i < Frames; ++i) {
        // A new header over shared memory, as the live frames come.
        GstBuffer *buffer = gst_buffer_copy(noise.at(i % noise.size()));
        GST_BUFFER_PTS(buffer) = GstClockTime(i * VideoRecordingPipeline::FrameDuration);
        GstSample *sample = gst_sample_new(buffer, caps, nullptr, nullptr);
        gst_buffer_unref(buffer);
        pipeline.processSample(sample);
    }
    gst_caps_unref(caps);
    for (GstBuffer *buffer : qAsConst(noise))
        gst_buffer_unref(buffer);
    QSignalSpy ended(&pipeline, &VideoRecordingPipeline::streamEnded);
    pipeline.shutdown();
    QVERIFY(ended.wait(30000));
    const QList<double> times = MediaProbe::frameTimes(file);
    QCOMPARE(times.size(), Frames);
    QVERIFY2(qAbs(times.last() - times.first() - (Frames - 1) / 30.0) < 0.01,
             qPrintable(QString::number(times.last() - times.first())));
}

// Frames still waiting to enter a full recording when its stream ends (the storage watch ends
// it so) are refused: they are not in the file and do not count in the recorded time, which is
// what the full storage reports.
void TestRecorder::framesRefusedAtTheEndAreNotCounted()
{
    using Velk::Multimedia::VideoRecordingPipeline;
    GatedScaler::registerOnce();
    ElementProfile profile = ElementProfile::current();
    profile.setElement(ElementProfile::Scaler, {QStringLiteral("gated-scaler"), {}});
    ElementProfile::setCurrent(profile);
    GatedScaler::setShut(true);
    auto openGate = qScopeGuard([] { GatedScaler::setShut(false); });
    VideoRecordingPipeline pipeline;
    const QString file = m_dir.filePath(QStringLiteral("refused.mp4"));
    pipeline.start(file, 1000, 320, 180);
    QVERIFY(pipeline.isBuilt());
    GstCaps *caps = gst_caps_from_string("video/x-raw,format=BGRx,width=320,height=180,"
                                         "framerate=30/1");
    const qint64 frame = VideoRecordingPipeline::FrameDuration;
    // The pushes block once the gate and the places in front of it are taken.
    std::thread live([&] { pushFramesWithAStall(pipeline, caps, 4 * GST_SECOND); });
    const bool reached = GatedScaler::waitForHeldFrame(10000);
    // The end of the stream as the storage watch gives it, on the recording's source.
    GstElement *source = GatedScaler::sibling("appsource");
    const bool foundSource = source != nullptr;
    if (source) {
        gst_app_src_end_of_stream(GST_APP_SRC(source));
        gst_object_unref(source);
    }
    live.join();
    gst_caps_unref(caps);
    QVERIFY(reached);
    QVERIFY(foundSource);
    const qint64 recorded = pipeline.lastTimestamp();
    QSignalSpy ended(&pipeline, &VideoRecordingPipeline::streamEnded);
    openGate.dismiss();
    GatedScaler::setShut(false);
    QVERIFY(ended.wait(10000));
    // The frames taken are retimed one after another from the first slot on.
    const QList<double> times = MediaProbe::frameTimes(file);
    QVERIFY(times.size() >= 2 && times.size() < 11);
    QCOMPARE(recorded, times.size() * frame);
}

// On a loaded machine the live frames reach the recording in steps: the last one before the end
// may follow a long gap. The written time, which a full storage reports, is the file's length.
void TestRecorder::lastFrameAfterAStallIsRecordedWhole()
{
    using Velk::Multimedia::VideoRecordingPipeline;
    VideoRecordingPipeline pipeline;
    const QString file = m_dir.filePath(QStringLiteral("stalled.mp4"));
    pipeline.start(file, 1000, 320, 180);
    QVERIFY(pipeline.isBuilt());
    GstCaps *caps = gst_caps_from_string("video/x-raw,format=BGRx,width=320,height=180,"
                                         "framerate=30/1");
    pushFramesWithAStall(pipeline, caps, 2 * GST_SECOND);
    gst_caps_unref(caps);
    QSignalSpy ended(&pipeline, &VideoRecordingPipeline::streamEnded);
    pipeline.shutdown();
    QVERIFY(ended.wait(10000));
    const double reported = pipeline.writtenTimestamp() / 1e9;
    QVERIFY2(reported > 1.0, qPrintable(QString::number(reported)));
    const double seconds = MediaProbe::duration(file);
    QVERIFY2(qAbs(seconds - reported) < 0.1,
             qPrintable(
                     QStringLiteral("%1 s in the file, %2 s reported").arg(seconds).arg(reported)));
}

void TestRecorder::pausedTimeLeavesNoGap()
{
    startLive();
    m_recorder->setRecordingSize(QSize(640, 360));
    const QString file = m_dir.filePath(QStringLiteral("paused.mp4"));
    m_recorder->setFileName(file);
    QElapsedTimer sinceStart;
    sinceStart.start();
    m_recorder->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
    QTest::qWait(int(qMax<qint64>(0, 3000 - sinceStart.elapsed())));
    m_recorder->pause();
    QCOMPARE(m_recorder->state(), CVideoRecorder::StatePaused);
    // Frames taken before the pause may still be on their way through a loaded encoder: the
    // paused time starts once they are written.
    long long atPause = m_recorder->duration();
    QDeadlineTimer settling(5000);
    do {
        atPause = m_recorder->duration();
        QTest::qWait(300);
    } while (m_recorder->duration() != atPause && !settling.hasExpired());
    QTest::qWait(2000);
    QVERIFY(m_recorder->duration() - atPause < 100);
    m_recorder->resume();
    QTest::qWait(3000);
    // Stopping a paused recording finishes the file as well.
    m_recorder->pause();
    m_recorder->stop();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateIdle, 15000);
    const double seconds = MediaProbe::duration(file);
    QVERIFY2(qAbs(seconds - 6.0) <= 0.3 + TimeSlack, qPrintable(QString::number(seconds)));
    const QList<double> times = MediaProbe::frameTimes(file);
    double largestStep = 0;
    for (int i = 1; i < times.size(); ++i)
        largestStep = qMax(largestStep, times.at(i) - times.at(i - 1));
    QVERIFY2(largestStep < 0.2 + TimeSlack, qPrintable(QString::number(largestStep)));
}

// The program ends with a recording paused: the recorder goes while the live picture still runs
// and hands its frames on, and none may reach the recording it is tearing down.
void TestRecorder::recorderGoneWhilePausedLeavesTheLivePicture()
{
    startLive();
    m_recorder->setRecordingSize(QSize(640, 360));
    m_recorder->setFileName(m_dir.filePath(QStringLiteral("gone.mp4")));
    m_recorder->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
    QTest::qWait(1000);
    m_recorder->pause();
    QCOMPARE(m_recorder->state(), CVideoRecorder::StatePaused);
    QTest::qWait(300);
    m_recorder.reset();
    QTest::qWait(1000);
    QCOMPARE(m_streamer->state(), Tavrin::Multimedia::CVideoStreamer::StateStreaming);
}

void TestRecorder::killedRecordingStaysPlayable()
{
    const QString file = m_dir.filePath(QStringLiteral("killed.mp4"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(RECORD_CHILD), {file, QString::number(m_port)});
    // Killed once 10 s of the stream reached the file, not after 10 s of the clock: a loaded
    // machine starts and encodes slower than that.
    qint64 written = -1;
    QElapsedTimer waited;
    waited.start();
    while (written < 10000 && waited.elapsed() < 120000 && child.state() != QProcess::NotRunning) {
        if (!child.canReadLine()) {
            child.waitForReadyRead(1000);
            continue;
        }
        const QByteArray line = child.readLine().trimmed();
        if (line.startsWith("written "))
            written = line.mid(8).toLongLong();
    }
    QVERIFY2(written >= 10000, qPrintable(QString::number(written)));
    child.kill(); // SIGKILL to the child alone
    QVERIFY(child.waitForFinished(5000));
    int exitCode = -1;
    QCOMPARE(MediaProbe::decodeErrors(file, &exitCode), QString());
    QCOMPARE(exitCode, 0);
    // The index is rewritten every second: at most about that much is lost.
    const double seconds = MediaProbe::duration(file);
    QVERIFY2(seconds >= written / 1000.0 - 2.0, qPrintable(QString::number(seconds)));

    // Copied with a whole index: the same frames, without the room reserved for five hours.
    const QString repaired = m_dir.filePath(QStringLiteral(".killed.repair.mp4"));
    QString error;
    QVERIFY2(Tavrin::GStreamer::CClipRepair::remux(file, repaired, &error), qPrintable(error));
    QCOMPARE(MediaProbe::decodeErrors(repaired, &exitCode), QString());
    QCOMPARE(exitCode, 0);
    QVERIFY(qAbs(MediaProbe::duration(repaired) - seconds) < 0.3);
    QVERIFY(QFileInfo(repaired).size() < QFileInfo(file).size() / 4);
    // What does not play is refused, and nothing is left under the target's name.
    QFile cut(m_dir.filePath(QStringLiteral("cut.mp4")));
    QVERIFY(cut.open(QIODevice::WriteOnly) && cut.write(QByteArray(4096, 'x')) == 4096);
    cut.close();
    QVERIFY(!Tavrin::GStreamer::CClipRepair::remux(m_dir.filePath(QStringLiteral("cut.mp4")),
                                                   repaired, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(repaired));
}

void TestRecorder::rawRecordingKeepsTheCameraStream()
{
    CameraOptions options;
    options.width = 352;
    options.height = 288;
    CameraSender camera(m_port, options);
    startLive();
    FrameCollector frames;
    m_streamer->getVideoInputPipeline()->addSampleProcessor(&frames);
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 10 && !frames.lastIsBlack(), 10000);
    QSignalSpy rawChanged(m_recorder.get(), &VideoRecorderBackend::rawStreamChanged);
    m_recorder->setRawStream(true);
    QCOMPARE(rawChanged.count(), 1);
    const QString file = m_dir.filePath(QStringLiteral("raw.mp4"));
    m_recorder->setFileName(file);
    m_recorder->start();
    QCOMPARE(m_recorder->state(), CVideoRecorder::StateRecording);
    const int before = frames.count();
    QTest::qWait(4000);
    QVERIFY(m_recorder->duration() >= 3500);
    // The live picture goes on beside the recording.
#if defined(__SANITIZE_THREAD__)
    const int least = 4; // instrumented, everything runs many times slower
#else
    const int least = 60;
#endif
    QVERIFY2(frames.count() - before >= least,
             qPrintable(QString::number(frames.count() - before)));
    QVERIFY(m_streamer->getVideoInputPipeline()->isSignalAvailable());
    m_recorder->stop();
    QCOMPARE(m_recorder->state(), CVideoRecorder::StateIdle);
    m_streamer->getVideoInputPipeline()->removeSampleProcessor(&frames);
    const QJsonArray streams = MediaProbe::streams(file);
    QCOMPARE(streams.size(), 1);
    const QJsonObject video = streams.first().toObject();
    QCOMPARE(video.value("width").toInt(), 352);
    QCOMPARE(video.value("height").toInt(), 288);
    QCOMPARE(video.value("profile").toString(), QStringLiteral("Constrained Baseline"));
    // The last seconds reach the file: the end of the stream is waited for. The start may lose
    // up to one group of pictures (1 s) before the camera's next key frame.
    const double seconds = MediaProbe::duration(file);
    QVERIFY2(seconds >= 2.7, qPrintable(QString::number(seconds)));
    int exitCode = -1;
    MediaProbe::decodeErrors(file, &exitCode);
    QCOMPARE(exitCode, 0);
}

void TestRecorder::videoCounterFromRemoteValues()
{
    startLive();
    m_recorder->setRecordingSize(QSize(640, 360));
    m_recorder->setFileName(m_dir.filePath(QStringLiteral("counter.mp4")));
    m_recorder->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->duration() > 500, 10000);
    // The counter runs on from the written value: by no more than the time since it was written
    // (a busy machine may stall between the two calls).
    QElapsedTimer sinceWritten;
    sinceWritten.start();
    QVERIFY(m_recorder->writeVideoCounter(1, 2, 3));
    const long long written = m_recorder->duration();
    QVERIFY2(written > 3723000 - 200 && written < 3723000 + sinceWritten.elapsed() + 200,
             qPrintable(QString::number(written)));
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->duration() > 3723300, 10000);
    // Beyond 32 bits of milliseconds, and negative values refused.
    QVERIFY(m_recorder->writeVideoCounter(1000, 0, 0));
    QVERIFY(m_recorder->duration() >= 3600000000LL);
    const long long before = m_recorder->duration();
    QVERIFY(!m_recorder->writeVideoCounter(-1, 0, 0));
    QVERIFY(!m_recorder->writeVideoCounter(0, 0, -5));
    QVERIFY(m_recorder->duration() >= before);
}

void TestRecorder::missingEncoderEndsIdle()
{
    ElementProfile profile = ElementProfile::current();
    profile.setElement(ElementProfile::Encoder, {QStringLiteral("no-such-encoder"), {}});
    ElementProfile::setCurrent(profile);
    startLive();
    QSignalSpy errors(m_recorder.get(), &VideoRecorderBackend::errorOccurred);
    QSignalSpy states(m_recorder.get(), &VideoRecorderBackend::stateChanged);
    m_recorder->setRecordingSize(QSize(640, 360));
    m_recorder->setFileName(m_dir.filePath(QStringLiteral("never.mp4")));
    m_recorder->start();
    QCOMPARE(m_recorder->state(), CVideoRecorder::StateIdle);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<CMediaObject::Error>(), CMediaObject::ErrorInternal);
    QCOMPARE(states.last().first().value<CVideoRecorder::State>(), CVideoRecorder::StateIdle);
    QCOMPARE(m_recorder->duration(), 0LL);
}

void TestRecorder::onlyAVideoThatWasFoundContinues_data()
{
    QTest::addColumn<bool>("video");
    QTest::newRow("a video of 30 s") << true;
    QTest::newRow("30 s of sound only") << false;
}

// The length of a file found to be a video becomes the offset of the recording that continues
// it; a file that failed (sound only: the discoverer still tells its length) leaves none.
void TestRecorder::onlyAVideoThatWasFoundContinues()
{
    QFETCH(bool, video);
    const QString earlier =
            m_dir.filePath(video ? QStringLiteral("earlier.mp4") : QStringLiteral("earlier.wav"));
    if (video) {
        QVERIFY(makeClip(earlier, 320, 240, 30, 1));
    } else {
        QProcess launch;
        launch.start(QStringLiteral("gst-launch-1.0"),
                     {QStringLiteral("-q"), QStringLiteral("audiotestsrc"),
                      QStringLiteral("num-buffers=1300"), QStringLiteral("!"),
                      QStringLiteral("wavenc"), QStringLiteral("!"), QStringLiteral("filesink"),
                      QStringLiteral("location=") + earlier});
        QVERIFY(launch.waitForFinished(60000) && launch.exitCode() == 0);
    }
    startLive();
    m_recorder->setRecordingSize(QSize(320, 240));
    m_recorder->setDiscoverFileName(earlier);
    using Tavrin::AppLogic::CVideoCreationHandler;
    qRegisterMetaType<CVideoCreationHandler::Error>();
    QSignalSpy failure(m_recorder.get(), &VideoRecorderBackend::discovererFailure);
    // The discoverer gives up after 3 s: a busy machine, not the file, may make it time out.
    const auto timedOut = [&failure] {
        return !failure.isEmpty()
               && failure.last().first().value<CVideoCreationHandler::Error>()
                          == CVideoCreationHandler::ErrorDiscovererOperation;
    };
    for (int attempt = 0; attempt < 10 && (attempt == 0 || timedOut()); ++attempt) {
        failure.clear();
        m_recorder->discover();
    }
    QCOMPARE(failure.isEmpty(), video);
    if (video) {
        QVERIFY2(qAbs(m_recorder->discoveredDuration() - 30000) < 1500,
                 qPrintable(QString::number(m_recorder->discoveredDuration())));
    } else {
        QCOMPARE(failure.first().first().value<CVideoCreationHandler::Error>(),
                 CVideoCreationHandler::ErrorDiscovererInvalidFormat);
        QCOMPARE(m_recorder->discoveredDuration(), -1LL);
    }
    m_recorder->setFileName(m_dir.filePath(QStringLiteral("next.mp4")));
    m_recorder->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
    // Read at once: the recording itself has run far less than the 30 s of the earlier file.
    const long long duration = m_recorder->duration();
    if (video)
        QVERIFY2(duration >= 28500, qPrintable(QString::number(duration)));
    else
        QVERIFY2(duration < 20000, qPrintable(QString::number(duration)));
}

void TestRecorder::settingsOnlyWhileIdle()
{
    m_recorder->start();
    QCOMPARE(m_recorder->state(), CVideoRecorder::StateIdle);
    startLive();
    QSignalSpy bitrate(m_recorder.get(), &VideoRecorderBackend::bitrateChanged);
    m_recorder->setRecordingSize(QSize(640, 360));
    m_recorder->setFileName(m_dir.filePath(QStringLiteral("settings.mp4")));
    m_recorder->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
    m_recorder->setBitrate(5000);
    m_recorder->setRawStream(true);
    QCOMPARE(m_recorder->getBitrate(), 3000u);
    QVERIFY(!m_recorder->getRawStream());
    m_recorder->stop();
    QCOMPARE(m_recorder->state(), CVideoRecorder::StateEnding);
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateIdle, 15000);
    QCOMPARE(m_recorder->duration(), 0LL);
    m_recorder->setBitrate(5000);
    QCOMPARE(m_recorder->getBitrate(), 5000u);
    QVERIFY(!bitrate.isEmpty());
    QCOMPARE(bitrate.last().first().toUInt(), 5000u);
}

void TestRecorder::stopEndsIdleWithNothingAfter()
{
    startLive();
    m_recorder->setRecordingSize(QSize(640, 360));
    QSignalSpy states(m_recorder.get(), &VideoRecorderBackend::stateChanged);
    const Recording recording = record(QStringLiteral("stopped.mp4"), 1000);
    // The pipeline's reports of its way down come late; none may follow the end.
    QTest::qWait(1000);
    QList<int> seen;
    for (const QList<QVariant> &state : qAsConst(states))
        seen.append(state.first().toInt());
    QCOMPARE(seen, QList<int>({CVideoRecorder::StateStarting, CVideoRecorder::StateRecording,
                               CVideoRecorder::StateEnding, CVideoRecorder::StateIdle}));
    QCOMPARE(m_recorder->state(), CVideoRecorder::StateIdle);
    QVERIFY(MediaProbe::duration(recording.file) > 0.5);
}

// A recording started the moment the last one reports its end (a handler of the idle state):
// the reports of the old pipeline's way down, still queued then, do not end the new one.
void TestRecorder::startOnTheIdleReportKeepsRecording()
{
    startLive();
    m_recorder->setRecordingSize(QSize(640, 360));
    QSignalSpy errors(m_recorder.get(), &VideoRecorderBackend::errorOccurred);
    bool restarted = false;
    QObject receiver;
    connect(m_recorder.get(), &VideoRecorderBackend::stateChanged, &receiver,
            [this, &restarted](CVideoRecorder::State state) {
                if (state != CVideoRecorder::StateIdle || restarted)
                    return;
                restarted = true;
                m_recorder->setFileName(m_dir.filePath(QStringLiteral("second.mp4")));
                m_recorder->start();
            });
    m_recorder->setFileName(m_dir.filePath(QStringLiteral("first.mp4")));
    m_recorder->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->duration() >= 500, 20000);
    m_recorder->stop();
    QTRY_VERIFY_WITH_TIMEOUT(restarted, 45000);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->state() == CVideoRecorder::StateRecording
                                     && m_recorder->duration() >= 1000,
                             20000);
    QCOMPARE(errors.count(), 0);
}

void TestRecorder::repeatsOfDroppedFramesAreCounted()
{
    startLive();
    // A processor slower than the frame interval thins the frames every processor gets, so
    // the recording lacks about two of three.
    FrameCollector slow;
    slow.setDelay(100);
    m_streamer->getVideoInputPipeline()->addSampleProcessor(&slow);
    m_recorder->setRecordingSize(QSize(320, 180));
    QSignalSpy repeated(m_recorder.get(), &VideoRecorderBackend::framesRepeated);
    const Recording recording = record(QStringLiteral("repeats.mp4"), 3000);
    m_streamer->getVideoInputPipeline()->removeSampleProcessor(&slow);
    QCOMPARE(repeated.count(), 1);
    const qulonglong repeats = repeated.first().at(0).toULongLong();
    const qulonglong written = repeated.first().at(1).toULongLong();
    QCOMPARE(m_recorder->repeatedFrames(), repeats);
    // The file holds every frame written, repeats included, at 30 a second.
    const int inFile = MediaProbe::frameTimes(recording.file).size();
    QVERIFY2(qAbs(qint64(inFile) - qint64(written)) <= 1,
             qPrintable(QStringLiteral("%1 in the file, %2 written").arg(inFile).arg(written)));
    QVERIFY2(repeats >= written / 2 && repeats < written,
             qPrintable(QStringLiteral("%1 of %2 repeated").arg(repeats).arg(written)));
}

void TestRecorder::recordingKeepsItsRateThroughTheFallback()
{
    CameraOptions options;
    options.framerate = 25;
    CameraSender camera(m_port, options);
    startLive();
    // The recording starts on the camera's picture.
    FrameCollector frames;
    m_streamer->getVideoInputPipeline()->addSampleProcessor(&frames);
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0 && !frames.lastIsBlack(), 10000);
    m_streamer->getVideoInputPipeline()->removeSampleProcessor(&frames);
    m_recorder->setRecordingSize(QSize(640, 360));
    QSignalSpy errors(m_recorder.get(), &VideoRecorderBackend::errorOccurred);
    const QString file = m_dir.filePath(QStringLiteral("rates.mp4"));
    m_recorder->setFileName(file);
    m_recorder->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->duration() > 1000, 10000);
    // The camera goes away: the fallback comes at 30 frames a second, and then the camera.
    camera.pause();
    QTRY_VERIFY_WITH_TIMEOUT(!m_streamer->getVideoInputPipeline()->isSignalAvailable(), 5000);
    QTest::qWait(500);
    camera.resume();
    QTRY_VERIFY_WITH_TIMEOUT(m_streamer->getVideoInputPipeline()->isSignalAvailable(), 5000);
    QTest::qWait(500);
    m_recorder->stop();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateIdle, 15000);
    QCOMPARE(errors.count(), 0);
    const QJsonObject video = MediaProbe::streams(file).first().toObject();
    QCOMPARE(video.value("r_frame_rate").toString(), QStringLiteral("25/1"));
    QCOMPARE(MediaProbe::decodeErrors(file), QString());
    QVERIFY(MediaProbe::duration(file) > 2.0);
}

void TestRecorder::rawRecordingWithoutItsElementsEndsIdle()
{
    CameraSender camera(m_port);
    startLive();
    m_recorder->setRawStream(true);
    QSignalSpy errors(m_recorder.get(), &VideoRecorderBackend::errorOccurred);
    // The error comes before the recorder is idle again: one idle first reads as a recording
    // that ended well, and the error after it reaches nobody.
    QStringList order;
    connect(m_recorder.get(), &VideoRecorderBackend::errorOccurred, this,
            [&order] { order << QStringLiteral("error"); });
    connect(m_recorder.get(), &VideoRecorderBackend::stateChanged, this,
            [&order](CVideoRecorder::State state) {
                if (state == CVideoRecorder::StateIdle)
                    order << QStringLiteral("idle");
            });
    // The registry without one of the raw recording's elements.
    GstRegistry *registry = gst_registry_get();
    GstPluginFeature *timestamper = gst_registry_lookup_feature(registry, "h264timestamper");
    QVERIFY(timestamper);
    gst_registry_remove_feature(registry, timestamper);
    m_recorder->setFileName(m_dir.filePath(QStringLiteral("rawless.mp4")));
    m_recorder->start();
    gst_registry_add_feature(registry, timestamper);
    QCOMPARE(m_recorder->state(), CVideoRecorder::StateIdle);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<CMediaObject::Error>(), CMediaObject::ErrorInternal);
    QCOMPARE(order, QStringList({QStringLiteral("error"), QStringLiteral("idle")}));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("rawless.mp4"))));

    // With the element back the next recording is written.
    const QString file = m_dir.filePath(QStringLiteral("rawagain.mp4"));
    m_recorder->setFileName(file);
    m_recorder->start();
    QCOMPARE(m_recorder->state(), CVideoRecorder::StateRecording);
    QTest::qWait(2000);
    m_recorder->stop();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateIdle, 15000);
    QCOMPARE(MediaProbe::streams(file).first().toObject().value("codec_name").toString(),
             QStringLiteral("h264"));
}

// The storage holds a few seconds: the recording ends by itself, finished, and the file plays
// to its end without an error, as long as it was reported.
void TestRecorder::fullStorageEndsAFinishedRecording()
{
    CameraOptions options;
    options.width = 640;
    options.height = 360;
    options.pattern = QStringLiteral("snow");
    CameraSender camera(m_port, options);
    startLive();
    m_recorder->setRecordingSize(QSize(1280, 720));
    m_recorder->setBitrate(20000);
    QSignalSpy full(m_recorder.get(), &VideoRecorderBackend::storageFull);
    QSignalSpy errors(m_recorder.get(), &VideoRecorderBackend::errorOccurred);
    // The video creation handler ends the recording as a stopped one only when the length comes
    // before the error, and both before the idle state.
    QStringList order;
    QObject receiver;
    connect(m_recorder.get(), &VideoRecorderBackend::storageFull, &receiver,
            [&order] { order << QStringLiteral("full"); });
    connect(m_recorder.get(), &VideoRecorderBackend::errorOccurred, &receiver,
            [&order] { order << QStringLiteral("error"); });
    connect(m_recorder.get(), &VideoRecorderBackend::stateChanged, &receiver,
            [&order](CVideoRecorder::State state) {
                if (state == CVideoRecorder::StateIdle)
                    order << QStringLiteral("idle");
            });
    const QString file = m_dir.filePath(QStringLiteral("full.mp4"));
    m_recorder->setFileName(file);
    // The muxer reserves about 20 MB for the index at the start.
    constexpr rlim_t Storage = 36 * 1024 * 1024;
    {
        // The files of this process cannot grow past the storage's size.
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = Storage;
        ::setrlimit(RLIMIT_FSIZE, &small);
        m_recorder->start();
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateIdle, 30000);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    QCOMPARE(full.count(), 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<CMediaObject::Error>(), CMediaObject::ErrorFileAccess);
    QCOMPARE(order, QStringList({"full", "error", "idle"}));
    const qint64 reported = full.first().first().toLongLong();
    QVERIFY2(reported > 1000, qPrintable(QString::number(reported)));
    QVERIFY(QFileInfo(file).size() <= qint64(Storage));
    QCOMPARE(MediaProbe::decodeErrors(file), QString());
    const double seconds = MediaProbe::duration(file);
    QVERIFY2(
            qAbs(seconds - reported / 1000.0) < 0.5 + TimeSlack,
            qPrintable(
                    QStringLiteral("%1 s in the file, %2 ms reported").arg(seconds).arg(reported)));

    // The counter set while idle is the time the next recording starts from, whatever the
    // ended one had reached.
    QVERIFY(m_recorder->writeVideoCounter(0, 1, 0));
    m_recorder->setFileName(m_dir.filePath(QStringLiteral("after-full.mp4")));
    m_recorder->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->state(), CVideoRecorder::StateRecording, 10000);
    QVERIFY2(m_recorder->duration() >= 60000, qPrintable(QString::number(m_recorder->duration())));
}

// Seconds left on the volume at the rate the next recording will write: a raw recording stores
// the camera's stream, whatever encoder bitrate is set.
void TestRecorder::storageSecondsAtTheRecordedBitrate()
{
    m_recorder->setFileName(m_dir.filePath(QStringLiteral("next.mp4")));
    if (QStorageInfo(m_dir.path()).bytesAvailable() < 3000000000LL)
        QSKIP("needs some GB free beside the reserve");
    const auto seconds = [this] {
        return double(m_recorder->getSecondsAvailable());
    };
    const auto near = [](double value, double wanted) {
        return qAbs(value - wanted) <= wanted * 0.05;
    };
    m_recorder->setRawStream(true);
    const double raw = seconds();
    QVERIFY(raw > 0);
    m_recorder->setRawStream(false);
    const double at3000 = seconds();
    QVERIFY2(near(at3000, raw * 8000 / 3000),
             qPrintable(QStringLiteral("%1 %2").arg(raw).arg(at3000)));
    m_recorder->setRawStream(true);
    m_recorder->setBitrate(5000);
    QVERIFY2(near(seconds(), raw), qPrintable(QString::number(seconds())));
    m_recorder->setRawStream(false);
    QVERIFY2(near(seconds(), raw * 8000 / 5000), qPrintable(QString::number(seconds())));
}

QTEST_MAIN(TestRecorder)
#include "tst_recorder.moc"
