// Laser spot detection against plain decoding of the same 1280x720 frames, both on one core,
// on camera streams of 1 to 7 Mbit/s made with x264enc when the benchmark starts.
#include "libpipegeometry/ImageProcessing/FrameProcessor.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsDistanceDataExtractor.h"
#include "libpipegeometry/ImageProcessing/LensDistortionFactory.h"
#include "libpipegeometry/core/Settings.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;

namespace {

// At 25 frames a second these 50 frames make a two-second clip. The raw file holds 50 x 1280 x 720
// x 3 bytes, about 138 MB.
constexpr int frameCount = 50;
const cv::Size frameSize(1280, 720);

// The picture depends on the index alone, so each run builds the same frames. The spots start 520
// pixels apart and close in by 5.8 pixels a frame; at index 49 they are at x = 531.9 and 767.7, so
// they never cross.
cv::Mat makeFrame(int index)
{
    cv::Mat red(frameSize, CV_32FC1);
    const cv::Point2f left(380.f + 3.1f * index, 360.f + std::sin(index * 0.3f) * 20.f);
    const cv::Point2f right(900.f - 2.7f * index, 362.f - std::sin(index * 0.2f) * 15.f);
    for (int y = 0; y < frameSize.height; ++y) {
        float *line = red.ptr<float>(y);
        for (int x = 0; x < frameSize.width; ++x) {
            float value = 25.f + 10.f * x / frameSize.width;
            for (const cv::Point2f &spot : {left, right}) {
                const float dx = x - spot.x;
                const float dy = y - spot.y;
                // A Gaussian with a sigma of 4 pixels, as 2 * 4 * 4 = 32. Peak plus background
                // comes to about 250, so noise can push a pixel past 255; the sum stays in float
                // and convertTo clamps it.
                value += 220.f * std::exp(-(dx * dx + dy * dy) / 32.f);
            }
            line[x] = value;
        }
    }
    cv::Mat noise(frameSize, CV_32FC1);
    // A seed per index gives each frame its own noise, and the same noise in each run.
    cv::RNG rng(index + 1);
    rng.fill(noise, cv::RNG::NORMAL, 0.0, 3.0);
    red += noise;
    cv::Mat red8;
    cv::Mat dark;
    red.convertTo(red8, CV_8UC1);
    // Half of the red value goes into the other two channels: a red of 200 gets 100 beside it.
    red.convertTo(dark, CV_8UC1, 0.5);
    cv::Mat frame;
    // OpenCV orders channels blue, green, red, so red comes last. The raw file is declared as
    // format=bgr to match.
    cv::merge(std::vector<cv::Mat>{dark, dark, red8}, frame);
    return frame;
}

// Runs a program with its arguments (no shell) and waits for it; true when it exited with 0.
bool runProgram(std::vector<std::string> arguments)
{
    // These pointers lead into the strings of the by-value parameter, which outlive the spawn. The
    // list must end with a null pointer.
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up in PATH. The error comes back as the return value, not through errno.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A program ended by a signal counts as failed too, since WIFEXITED is false for it.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// BM_DecodeFrames reads the file again, BM_DetectLaserSpots uses the decoded frames. Empty frames
// mean that encoding or decoding failed, and both benchmarks then skip.
struct Video
{
    std::filesystem::path file;
    std::vector<cv::Mat> frames;
};

// The frames as a camera stream of the given bit rate: encoded once with GStreamer's x264enc,
// then decoded; the decoded frames feed the detection.
const Video &video(int kilobitsPerSecond)
{
    // Map elements stay in place when others are added, so a returned reference remains valid. A
    // failed stream is kept as well and not tried again.
    static std::map<int, Video> videos;
    auto found = videos.find(kilobitsPerSecond);
    if (found != videos.end())
        return found->second;
    // One decoding thread, as the detection gets one core.
    setenv("OPENCV_FFMPEG_CAPTURE_OPTIONS", "threads;1", 1);
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path raw = folder / "bench_pipegeometry.bgr";
    // All bit rates share this one raw file. An existing one is used as it is, so delete it after
    // changing makeFrame or frameCount.
    if (!std::filesystem::exists(raw)) {
        std::ofstream out(raw, std::ios::binary);
        for (int i = 0; i < frameCount; ++i) {
            const cv::Mat frame = makeFrame(i);
            out.write(reinterpret_cast<const char *>(frame.data),
                      static_cast<std::streamsize>(frame.total() * frame.elemSize()));
        }
    }
    Video v;
    v.file = folder / ("bench_pipegeometry_" + std::to_string(kilobitsPerSecond) + ".mp4");
    // Raw video has no header, so size, format and rate must be given here and agree with what was
    // written. Without a shell, each "!" reaches the program as a plain argument.
    const bool encoded = runProgram({"gst-launch-1.0",
                                     "-q",
                                     "filesrc",
                                     "location=" + raw.string(),
                                     "!",
                                     "rawvideoparse",
                                     "width=" + std::to_string(frameSize.width),
                                     "height=" + std::to_string(frameSize.height),
                                     "format=bgr",
                                     "framerate=25/1",
                                     "!",
                                     "videoconvert",
                                     "!",
                                     "video/x-raw,format=I420",
                                     "!",
                                     "x264enc",
                                     "bitrate=" + std::to_string(kilobitsPerSecond),
                                     "key-int-max=50",
                                     "!",
                                     "h264parse",
                                     "!",
                                     "mp4mux",
                                     "!",
                                     "filesink",
                                     "location=" + v.file.string()});
    if (encoded) {
        cv::VideoCapture capture(v.file.string());
        cv::Mat frame;
        // read() may reuse the buffer of the same Mat, so each stored frame needs its own copy.
        while (capture.read(frame))
            v.frames.push_back(frame.clone());
    }
    return videos.emplace(kilobitsPerSecond, std::move(v)).first->second;
}

void BM_DecodeFrames(benchmark::State &state)
{
    // Keeps OpenCV's own parallel loops on one thread.
    cv::setNumThreads(1);
    const Video &v = video(static_cast<int>(state.range(0)));
    if (v.frames.empty()) {
        state.SkipWithError("the stream could not be made (gst-launch-1.0, x264enc)");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A capture runs through the file once, so each iteration opens it again; opening is part
        // of the measured time.
        cv::VideoCapture capture(v.file.string());
        cv::Mat frame;
        while (capture.read(frame)) {
            benchmark::DoNotOptimize(frame.data);
            ++frames;
        }
    }
    // Counts frames over all iterations, so the rate reads as frames per second and compares
    // directly with the detection's.
    state.SetItemsProcessed(frames);
    state.SetLabel(std::to_string(state.range(0)) + " kbit/s");
}

// Detection as the measurement runs it on the unit: distortion compensation on, with the
// coefficients of a wide-angle pipe camera.
void BM_DetectLaserSpots(benchmark::State &state)
{
    cv::setNumThreads(1);
    spdlog::set_level(spdlog::level::warn);
    const Video &v = video(static_cast<int>(state.range(0)));
    if (v.frames.empty()) {
        state.SkipWithError("the stream could not be made (gst-launch-1.0, x264enc)");
        return;
    }
    // The settings object is global, so the flag is put back to false after the loop.
    settings.CompensateDistortion = true;
    CameraConfig camera;
    camera.lasersOrientation = LasersOrientation::Horizontal;
    // 640 and 360 are half of the frame's width and height; these coefficients belong to 1280x720
    // frames.
    camera.lensDistortion = LensDistortionFactory::fromString(
            "-0.32, 0.12, 0.0004, -0.0002, -0.02, 1050, 0, 640, 0, 1050, 360, 0, 0, 1");
    FrameProcessor processor(ImageProcessingConfig{}, camera);
    // Done once before the loop, so the setup is not timed.
    processor.setupLensDistortionCorrector(frameSize);
    std::int64_t frames = 0;
    std::int64_t valid = 0;
    for (auto _ : state) {
        // The frames are already decoded in memory, which leaves only the detection in the
        // measured time.
        for (std::size_t i = 0; i < v.frames.size(); ++i) {
            const DistanceEntry entry =
                    LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
                            v.frames[i], static_cast<std::uint32_t>(i), processor,
                            LasersOrientation::Horizontal);
            valid += entry.isValid() ? 1 : 0;
            ++frames;
        }
    }
    settings.CompensateDistortion = false;
    state.SetItemsProcessed(frames);
    state.SetLabel(std::to_string(state.range(0)) + " kbit/s");
    // The share of frames with a valid result, from 0 to 1: 90 valid out of 100 gives 0.9. The
    // early return on empty frames keeps the divisor above zero.
    state.counters["valid"] =
            benchmark::Counter(static_cast<double>(valid) / static_cast<double>(frames));
}

} // namespace

namespace {
// Each stream, 1 to 7 Mbit/s; process CPU time counts every thread a decoder might start.
void onStreams(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    for (const int kilobitsPerSecond : {1000, 3000, 5000, 7000})
        b->Arg(kilobitsPerSecond);
}
} // namespace

// Both benchmarks take their streams from video(), so each bit rate is encoded once, by whichever
// asks first.
BENCHMARK(BM_DecodeFrames)->Apply(onStreams);
BENCHMARK(BM_DetectLaserSpots)->Apply(onStreams);
BENCHMARK_MAIN();
