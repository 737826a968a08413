// Merging a 10 s and a 20 s 1080p25 H.264 MP4 with the merger backend against gst-launch-1.0
// running the same concatenation pipeline:
//   concat name=c ! progressreport ! video/x-h264 ! mp4mux ! filesink
//   filesrc ! qtdemux ! video/x-h264 ! queue ! c.   (once per input)
// in wall-clock time, with the real-time factor (30 s of video per merge time). Then thumbnails
// through the thumbnail backend and the snapshot job library: wall-clock time per clip for ten
// 1080p clips requested at once.
#include "libdevicebackend/multimedia/videomergerbackend.h"
#include "libdevicebackend/multimedia/videothumbnailcreatorbackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <gst/gst.h>

namespace {

// Times the merger and thumbnail backends on test clips that gst-launch-1.0 generates into a
// shared temporary folder. Each clip is made once, before the timed loop, and reused by name, so
// both merge benchmarks read the same input. The backends answer by signals: a benchmark counts
// the answers, starts its work and runs the event loop in waitUntil() until the count has risen
// far enough. The times are measured by hand and reported per iteration, which is why the
// registrations ask for manual time.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Returns the path of a clip of that length, encoding it at the first request. Only the name
// decides on reuse, so a name must always be used with the same length.
QString clip(const QString &name, int seconds)
{
    const QString path = folder().filePath(name);
    if (QFile::exists(path))
        return path;
    QStringList args{QStringLiteral("-q")};
    // At 25 frames a second, 10 seconds become 250 buffers. No shell is involved, so the pipeline
    // is split at its spaces into the separate arguments gst-launch-1.0 expects.
    args += QStringLiteral("videotestsrc num-buffers=%1 pattern=smpte ! "
                           "video/x-raw,width=1920,height=1080,framerate=25/1 ! timeoverlay ! "
                           "x264enc speed-preset=veryfast bitrate=5000 key-int-max=25 ! "
                           "h264parse ! mp4mux ! filesink")
                    .arg(seconds * 25)
                    .split(QLatin1Char(' '));
    // Appended after the split, so a folder path with spaces stays one argument. It follows
    // filesink and thus sets that element's property.
    args += QStringLiteral("location=") + path;
    QProcess::execute(QStringLiteral("gst-launch-1.0"), args);
    return path;
}

// Checks every 10 ms from the event loop, which sleeps in between: a spinning wait would take
// a core from the work it waits for.
void waitUntil(const std::function<bool()> &done)
{
    // Answers that have already arrived need no event loop. Otherwise the end is noticed at the
    // next 10 ms tick, so a measured time can include about that much waiting.
    if (done())
        return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(10);
    loop.exec();
}

void BM_MergerBackend(benchmark::State &state)
{
    const QString first = clip(QStringLiteral("first.mp4"), 10);
    const QString second = clip(QStringLiteral("second.mp4"), 20);
    Velk::Multimedia::VideoMergerBackend merger;
    merger.initialize();
    int finished = 0;
    QObject::connect(&merger, &Velk::Multimedia::VideoMergerBackend::mergeFinished,
                     [&finished] { ++finished; });
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Taken before the merge starts, so an answer given during the call itself is counted as
        // well.
        const int before = finished;
        merger.merge(QUrl::fromLocalFile(first), QUrl::fromLocalFile(second),
                     QUrl::fromLocalFile(folder().filePath(QStringLiteral("merged.mp4"))));
        waitUntil([&] { return finished > before; });
        seconds += timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    // Each iteration yields 30 s of video: five merges taking 2 s together would give 30 * 5 / 2 =
    // 75.
    state.counters["realtime_factor"] = 30.0 * state.iterations() / seconds;
}

void BM_MergeGstLaunch(benchmark::State &state)
{
    const QString first = clip(QStringLiteral("first.mp4"), 10);
    const QString second = clip(QStringLiteral("second.mp4"), 20);
    double seconds = 0;
    for (auto _ : state) {
        QStringList args{QStringLiteral("-q")};
        args += QStringLiteral("concat name=c ! progressreport silent=true update-freq=1 ! "
                               "video/x-h264 ! mp4mux ! filesink")
                        .split(QLatin1Char(' '));
        args += QStringLiteral("location=") + folder().filePath(QStringLiteral("plain.mp4"));
        // Adds one branch per input, each ending at the concat element named c. The location is
        // again kept out of the split.
        for (const QString &input : {first, second}) {
            args += QStringLiteral("filesrc");
            args += QStringLiteral("location=") + input;
            args += QStringLiteral("! qtdemux ! video/x-h264 ! queue ! c.").split(QLatin1Char(' '));
        }
        QElapsedTimer timer;
        timer.start();
        // Blocks until the tool exits, so starting the process and loading its plugins count
        // towards this baseline's time.
        QProcess::execute(QStringLiteral("gst-launch-1.0"), args);
        seconds += timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["realtime_factor"] = 30.0 * state.iterations() / seconds;
}

void BM_Thumbnails(benchmark::State &state)
{
    QStringList clips;
    for (int i = 0; i < 10; ++i)
        clips.append(clip(QStringLiteral("thumb%1.mp4").arg(i), 2));
    Velk::Multimedia::VideoThumbnailCreatorBackend backend;
    int answers = 0;
    // Success and failure both count as an answer; otherwise one failed clip would keep the wait
    // from ending.
    QObject::connect(&backend, &Velk::Multimedia::VideoThumbnailCreatorBackend::thumbnailReady,
                     [&answers] { ++answers; });
    QObject::connect(&backend,
                     &Velk::Multimedia::VideoThumbnailCreatorBackend::thumbnailCreationFailed,
                     [&answers] { ++answers; });
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const int before = answers;
        for (const QString &path : qAsConst(clips))
            backend.requestThumbnailImage(QUrl::fromLocalFile(path));
        // All ten requests are out before the wait begins, so the time covers the whole batch.
        // Dividing it by the clips counter gives the time per clip: 500 ms would be 50 ms each.
        waitUntil([&] { return answers >= before + clips.size(); });
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["clips"] = clips.size();
}

} // namespace

// The iteration counts are fixed, so the library does not repeat these slow runs to find a count
// of its own.
BENCHMARK(BM_MergerBackend)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MergeGstLaunch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Thumbnails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // GStreamer is initialised before any backend is created. It, the application and the
    // benchmark library each take their own options out of argc and argv, leaving the rest to the
    // next.
    gst_init(&argc, &argv);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
