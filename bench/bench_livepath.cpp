// The live path at 1080p30 in the software element profile against a bare gst-launch-1.0 of the
// same receive, decode and convert chain, both fed by the same loopback camera (a
// gst-launch-1.0 child sending 1080p30 RTP/H.264):
//   udpsrc ! rtpjitterbuffer ! rtph264depay ! h264parse ! avdec_h264
//     ! videoconvertscale ! video/x-raw,format=BGRx,width=1920,height=1080 ! fpsdisplaysink
// Measured: process CPU time per delivered frame over 10 s, three rounds of each in turns. Then
// the live frames dropped while a 1080p recording at 5,000 kbit/s runs for 60 s, counted at the
// app sink and at the screen branch against the 30 frames per second the camera sends, with the
// longest time the distribution thread waited for the recording.
#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/isampleprocessor.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/multimedia/videorecordingpipeline.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QVector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int Seconds = 10;
constexpr int Rounds = 3;

class ChildProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
};

int freePort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return socket.localPort();
}

double cpuSeconds(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The 1080p30 camera on a loopback port; dies with the benchmark.
struct Camera
{
    explicit Camera(int port)
    {
        const QString chain =
                QStringLiteral("videotestsrc is-live=true pattern=ball ! "
                               "video/x-raw,format=I420,width=1920,height=1080,framerate=30/1 ! "
                               "timeoverlay ! x264enc tune=zerolatency speed-preset=ultrafast "
                               "key-int-max=30 ! rtph264pay pt=96 config-interval=1 ! "
                               "udpsink host=127.0.0.1 port=%1")
                        .arg(port);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("gst-launch-1.0"),
                      QStringList{QStringLiteral("-q")} + chain.split(QLatin1Char(' ')));
        process.waitForStarted();
    }
    ~Camera()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    ChildProcess process;
};

class CountingProcessor : public Velk::Multimedia::ISampleProcessor
{
public:
    void processSample(GstSample *sample) override
    {
        ++frames;
        gst_sample_unref(sample);
    }
    std::atomic_int frames{0};
};

// Times the recording's processSample: the distribution thread waits there while the recording
// cannot take another frame.
class TimedProcessor : public Velk::Multimedia::ISampleProcessor
{
public:
    explicit TimedProcessor(Velk::Multimedia::ISampleProcessor &inner) : m_inner(inner) { }
    void processSample(GstSample *sample) override
    {
        QElapsedTimer timer;
        timer.start();
        m_inner.processSample(sample);
        const qint64 ns = timer.nsecsElapsed();
        if (ns > longest)
            longest = ns;
        if (ns > 33333333)
            ++overFrame;
    }
    std::atomic<qint64> longest{0};
    std::atomic_int overFrame{0};

private:
    Velk::Multimedia::ISampleProcessor &m_inner;
};

GstPadProbeReturn countBuffer(GstPad *, GstPadProbeInfo *, gpointer counter)
{
    ++*static_cast<std::atomic_int *>(counter);
    return GST_PAD_PROBE_OK;
}

// Sleeps in the event loop: a loop of processEvents() would spin and its CPU time would count
// as the live path's.
void runEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the buffers that leave the named element of the live pipeline.
struct BranchCounter
{
    BranchCounter(Velk::Multimedia::VideoInputPipeline &input, const char *name)
    {
        GstElement *element = input.element(name);
        if (!element)
            return;
        pad = gst_element_get_static_pad(element, "sink");
        gst_object_unref(element);
        if (pad)
            probe = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, countBuffer, &frames,
                                      nullptr);
    }
    ~BranchCounter()
    {
        if (pad) {
            gst_pad_remove_probe(pad, probe);
            gst_object_unref(pad);
        }
    }
    GstPad *pad = nullptr;
    gulong probe = 0;
    std::atomic_int frames{0};
};

void useProfile(int port)
{
    Velk::Backend::ElementProfile profile = Velk::Backend::ElementProfile::software();
    profile.setCameraPort(port);
    Velk::Backend::ElementProfile::setCurrent(profile);
}

// CPU time per frame of the live input pipeline, in this process.
double livePathCpuPerFrame()
{
    Velk::VideoOverlay::VideoOverlayPainter painter;
    Velk::Multimedia::VideoInputPipeline input(painter, 0, 0, 0, 0);
    CountingProcessor counter;
    input.start();
    input.addSampleProcessor(&counter);
    runEvents(3000); // settle: first key frame, decoder start
    const int before = counter.frames;
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    runEvents(Seconds * 1000);
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpuBefore;
    const int frames = counter.frames - before;
    input.removeSampleProcessor(&counter);
    input.stop();
    return frames > 0 ? cpu * 1000 / frames : 0;
}

// CPU time per frame of the bare chain in a gst-launch-1.0 child, read from /proc.
double bareChainCpuPerFrame(int port)
{
    const QString chain =
            QStringLiteral("udpsrc buffer-size=1000000 port=%1 "
                           "caps=application/x-rtp,media=video,encoding-name=H264,payload=96 ! "
                           "rtpjitterbuffer latency=100 ! rtph264depay ! "
                           "video/x-h264,stream-format=avc,alignment=au ! h264parse ! avdec_h264 ! "
                           "videoconvertscale ! video/x-raw,format=BGRx,width=1920,height=1080 ! "
                           "fpsdisplaysink video-sink=fakesink text-overlay=false sync=false "
                           "signal-fps-measurements=true fps-update-interval=1000")
                    .arg(port);
    ChildProcess bare;
    bare.setProcessChannelMode(QProcess::MergedChannels);
    bare.start(QStringLiteral("gst-launch-1.0"),
               QStringList{QStringLiteral("-v")} + chain.split(QLatin1Char(' ')));
    bare.waitForStarted();
    runEvents(3000);
    const auto stat = [&bare] {
        // utime and stime of the child, in clock ticks.
        QFile file(QStringLiteral("/proc/%1/stat").arg(bare.processId()));
        file.open(QIODevice::ReadOnly);
        const QByteArray line = file.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return (fields.value(11).toDouble() + fields.value(12).toDouble())
               / double(::sysconf(_SC_CLK_TCK));
    };
    const QRegularExpression rendered(QStringLiteral("rendered: (\\d+)"));
    const auto lastRendered = [&rendered](const QByteArray &output) {
        int value = 0;
        auto it = rendered.globalMatch(QString::fromLatin1(output));
        while (it.hasNext())
            value = it.next().captured(1).toInt();
        return value;
    };
    QByteArray output = bare.readAll();
    const int before = lastRendered(output);
    const double cpuBefore = stat();
    runEvents(Seconds * 1000);
    const double cpu = stat() - cpuBefore;
    output += bare.readAll();
    const int frames = lastRendered(output) - before;
    bare.kill();
    bare.waitForFinished(5000);
    return frames > 0 ? cpu * 1000 / frames : 0;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Both chains in turns, the order swapped every round, so that both see the same load of the
// shared machine; medians of the rounds.
void BM_LivePathVsBareGstLaunch(benchmark::State &state)
{
    const int port = freePort();
    Camera camera(port);
    useProfile(port);
    for (auto _ : state) {
        QVector<double> live;
        QVector<double> bare;
        for (int round = 0; round < Rounds; ++round) {
            if (round % 2 == 0) {
                live << livePathCpuPerFrame();
                bare << bareChainCpuPerFrame(port);
            } else {
                bare << bareChainCpuPerFrame(port);
                live << livePathCpuPerFrame();
            }
            fprintf(stderr, "round %d: live path %.2f ms, bare chain %.2f ms per frame\n",
                    round + 1, live.last(), bare.last());
        }
        state.counters["live_cpu_ms_per_frame"] = median(live);
        state.counters["bare_cpu_ms_per_frame"] = median(bare);
        state.counters["ratio"] = median(bare) > 0 ? median(live) / median(bare) : 0;
    }
}

void BM_DroppedFramesWhileRecording(benchmark::State &state)
{
    const int port = freePort();
    Camera camera(port);
    useProfile(port);
    QTemporaryDir dir;
    for (auto _ : state) {
        Velk::VideoOverlay::VideoOverlayPainter painter;
        Velk::Multimedia::VideoInputPipeline input(painter, 0, 0, 0, 0);
        CountingProcessor counter;
        input.start();
        input.addSampleProcessor(&counter);
        runEvents(3000);
        BranchCounter screen(input, "gl-sink");
        Velk::Multimedia::VideoRecordingPipeline recording;
        recording.start(dir.filePath(QStringLiteral("r.mp4")), 5000, 1920, 1080);
        TimedProcessor timed(recording);
        input.addSampleProcessor(&timed);
        const int before = counter.frames;
        QElapsedTimer timer;
        timer.start();
        runEvents(60000);
        const double expected = timer.elapsed() * 30.0 / 1000.0;
        const int appFrames = counter.frames - before;
        const int screenFrames = screen.frames;
        input.removeSampleProcessor(&timed);
        recording.shutdown();
        input.removeSampleProcessor(&counter);
        input.stop();
        state.counters["app_sink_dropped_percent"] = 100.0 * (1.0 - appFrames / expected);
        state.counters["screen_dropped_percent"] = 100.0 * (1.0 - screenFrames / expected);
        state.counters["recording_longest_wait_ms"] = timed.longest / 1e6;
        state.counters["recording_waits_over_a_frame"] = timed.overFrame.load();
    }
}

} // namespace

BENCHMARK(BM_LivePathVsBareGstLaunch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DroppedFramesWhileRecording)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
