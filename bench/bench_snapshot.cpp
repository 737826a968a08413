// Snapshot jobs against the plain GStreamer pipeline that does the same decode: a 10 s 1080p
// H.264 MP4 to a PNG of its first frame. The baseline runs in process, like the library:
//   filesrc ! qtdemux ! h264parse ! avdec_h264 ! videoconvert ! pngenc snapshot=true ! filesink
// Then thumbnails per second: 50 jobs queued at once, as the thumbnail backend does.
#include "libsnapshot/snapshot.h"

#include <benchmark/benchmark.h>

#include <gst/gst.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The clip is encoded once, on the first call: 250 frames at 25 a second make the 10 s. The
// benchmarks call this before their timed loops, which keeps the encoding out of the figures and
// has GStreamer initialised before the baseline parses its pipeline.
std::string clipPath()
{
    static const std::string path = [] {
        gst_init(nullptr, nullptr);
        // An array rather than a pointer to a literal, because mkdtemp writes the generated name
        // over the X characters.
        char folder[] = "/tmp/snapshot-bench-XXXXXX";
        const std::string dir = mkdtemp(folder);
        const std::string file = dir + "/clip-1080p.mp4";
        const std::string command =
                "gst-launch-1.0 -q videotestsrc num-buffers=250 pattern=smpte"
                " ! video/x-raw,width=1920,height=1080,framerate=25/1"
                " ! x264enc speed-preset=veryfast bitrate=8000 key-int-max=50 ! h264parse"
                " ! mp4mux ! filesink location="
                + file;
        if (std::system(command.c_str()) != 0)
            std::abort();
        return file;
    }();
    return path;
}

// Counts finished jobs across threads. It is handed to the jobs as a raw pointer, so it must stay
// alive until they have all reported.
struct Waiter
{
    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;
    int failed = 0;

    static void callback(Snapshot *, SnapshotStatus status, void *data)
    {
        if (status == SNAPSHOT_STATUS_RUNNING)
            return;
        auto *self = static_cast<Waiter *>(data);
        std::lock_guard<std::mutex> lock(self->mutex);
        ++self->finished;
        if (status != SNAPSHOT_STATUS_SUCCESS)
            ++self->failed;
        // Notified with the lock still held, so waitFor cannot return and let the Waiter go out of
        // scope before this call is through.
        self->done.notify_all();
    }

    void waitFor(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is checked before sleeping and after each wake-up, so jobs that finished
        // before the wait began are counted too.
        done.wait(lock, [&] { return finished >= count; });
    }
};

void BM_SnapshotJob(benchmark::State &state)
{
    const std::string file = clipPath();
    for (auto _ : state) {
        Waiter waiter;
        Snapshot *job =
                snapshot_new_async(file.c_str(), -1, -1, 500, Waiter::callback, &waiter, nullptr);
        waiter.waitFor(1);
        if (waiter.failed)
            state.SkipWithError("snapshot failed");
        snapshot_unref(job);
    }
}

void BM_GstLaunchPipeline(benchmark::State &state)
{
    const std::string file = clipPath();
    // With snapshot=true pngenc ends the stream after one frame, so the pipeline stops without
    // decoding the whole clip.
    const std::string line = "filesrc location=" + file
                             + " ! qtdemux ! h264parse ! avdec_h264 ! videoconvert"
                               " ! pngenc snapshot=true ! filesink location="
                             + file + ".png";
    for (auto _ : state) {
        GstElement *pipeline = gst_parse_launch(line.c_str(), nullptr);
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        GstBus *bus = gst_element_get_bus(pipeline);
        GstMessage *message = gst_bus_timed_pop_filtered(
                bus, GST_CLOCK_TIME_NONE, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
            state.SkipWithError("pipeline failed");
        gst_message_unref(message);
        gst_object_unref(bus);
        // An element has to be back in the NULL state before its last reference is dropped.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
}

void BM_ThumbnailsPerSecond(benchmark::State &state)
{
    const std::string file = clipPath();
    const int jobs = 50;
    for (auto _ : state) {
        Waiter waiter;
        std::vector<Snapshot *> queued;
        // All jobs are queued before the wait, so the time covers the whole batch, and none is
        // released until all 50 have reported.
        for (int i = 0; i < jobs; ++i)
            queued.push_back(snapshot_new_async(file.c_str(), -1, -1, 500, Waiter::callback,
                                                &waiter, nullptr));
        waiter.waitFor(jobs);
        if (waiter.failed)
            state.SkipWithError("a thumbnail failed");
        for (Snapshot *job : queued)
            snapshot_unref(job);
    }
    // kIsRate divides the total by the elapsed time: two iterations make 100 thumbnails, so 4 s
    // would give 25 per second.
    state.counters["thumbnails/s"] =
            benchmark::Counter(double(jobs) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

// The calling thread mostly sleeps while others decode, so wall-clock time is used instead of its
// CPU time.
BENCHMARK(BM_SnapshotJob)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_GstLaunchPipeline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ThumbnailsPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

BENCHMARK_MAIN();
