// The video measurement road (laser spots of every frame, camera-to-wall
// distances, the join with the index file) on a 60 s 1280x720 video, against
// decoding the same video alone with OpenCV. Both on one core.
#include "libpipegeometry/ImageProcessing/LaserSpotsDistanceDataExtractor.h"
#include "libpipegeometry/RobotData/VideoMeasurementDataExtractor.h"
#include "libpipegeometry/core/Settings.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;
using namespace Tavrin::Torvik::RobotData;

namespace {

// 25 frames a second for 60 seconds make the 1500 frames that each iteration goes through.
constexpr int roadFps = 25;
constexpr int roadSeconds = 60;
const cv::Size roadFrameSize(1280, 720);

// The index file's entries span the same 60 seconds as the video, so the two belong together.
struct RoadFiles
{
    std::filesystem::path video;
    std::filesystem::path vif;
};

// Two Gaussian spots pasted onto a noisy wall; the spots move apart slowly.
const RoadFiles &roadFiles()
{
    // Built on the first call, before the caller's timed loop, and shared by both benchmarks.
    static const RoadFiles files = [] {
        setenv("OPENCV_FFMPEG_CAPTURE_OPTIONS", "threads;1", 1);
        RoadFiles f;
        const std::filesystem::path dir = std::filesystem::temp_directory_path();
        f.video = dir / "bench_pipegeometry_road.mp4";
        cv::VideoWriter writer(f.video.string(), cv::VideoWriter::fourcc('a', 'v', 'c', '1'),
                               roadFps, roadFrameSize);
        // Without an H.264 encoder the video becomes Motion JPEG in an .avi file. The path changes
        // with it, and BM_DecodeVideo60s shows the extension as its label.
        if (!writer.isOpened()) {
            f.video.replace_extension(".avi");
            writer.open(f.video.string(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), roadFps,
                        roadFrameSize);
        }
        cv::Mat spot(25, 25, CV_8UC1);
        // The patch is centred on pixel 12,12 with a peak of 220. It has faded to about 2 at the
        // middle of each edge and to 0 in the corners, so pasting leaves no visible border.
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x)
                spot.at<std::uint8_t>(y, x) = cv::saturate_cast<std::uint8_t>(
                        220.0 * std::exp(-((x - 12) * (x - 12) + (y - 12) * (y - 12)) / 32.0));
        // One generator runs through all frames: the noise differs from frame to frame but repeats
        // between runs.
        cv::RNG rng(7);
        for (int i = 0; i < roadFps * roadSeconds; ++i) {
            cv::Mat red(roadFrameSize, CV_8UC1);
            rng.fill(red, cv::RNG::NORMAL, 30.0, 3.0);
            // The half distance grows from 200 to 399 pixels, then jumps back every 200 frames, or
            // 8 seconds. The centres stay between x = 241 and 1039, so the 25-pixel patch always
            // fits into the frame.
            const int half = 200 + (i % 200);
            for (const int x : {640 - half, 640 + half}) {
                // The target is a view into red, so the sum lands in the frame itself. cv::add
                // clamps at 255 instead of wrapping.
                cv::Mat target = red(cv::Rect(x - 12, 348, 25, 25));
                cv::add(target, spot, target);
            }
            cv::Mat dark = red * 0.5;
            cv::Mat frame;
            cv::merge(std::vector<cv::Mat>{dark, dark, red}, frame);
            writer.write(frame);
        }
        f.vif = dir / "bench_pipegeometry_road.txt";
        std::ofstream vif(f.vif);
        vif << "[IndexInfo]\nDistanceUnit=m\n[LaserCalibration]\nScale=1\n[Indexing]\n";
        // 121 entries half a second apart, from 0 to 60.0 inclusive, so the last frame at 59.96 s
        // still has an entry after it.
        for (int i = 0; i <= roadSeconds * 2; ++i) {
            char line[96];
            // The fourth field steps down by 30 and wraps: entry 0 gives 0, entry 1 gives 330,
            // entry 12 gives 0 again. The outer remainder turns 360 into 0.
            std::snprintf(line, sizeof line, "Val%05d=%.1f;%.3f;0;%d;90\n", i, 0.5 * i,
                          0.1 + 0.25 * i, (360 - 30 * i % 360) % 360);
            vif << line;
        }
        // Leaving the lambda destroys the writer and the stream, which finishes both files before
        // anyone reads them.
        return f;
    }();
    return files;
}

void BM_DecodeVideo60s(benchmark::State &state)
{
    cv::setNumThreads(1);
    const RoadFiles &files = roadFiles();
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Opened anew in each iteration, because a capture reads to the end only once.
        cv::VideoCapture capture(files.video.string());
        cv::Mat frame;
        while (capture.read(frame)) {
            benchmark::DoNotOptimize(frame.data);
            ++frames;
        }
    }
    state.SetItemsProcessed(frames);
    state.SetLabel(files.video.extension().string());
}

void BM_VideoMeasurement60s(benchmark::State &state)
{
    cv::setNumThreads(1);
    spdlog::set_level(spdlog::level::warn);
    settings.ThrowOnError = false;
    const RoadFiles &files = roadFiles();
    CameraConfig camera;
    camera.lasersOrientation = LasersOrientation::Horizontal;
    camera.viewAngleH = 1.0f;
    camera.laserDistance = 0.1f;
    std::int64_t frames = 0;
    std::int64_t points = 0;
    for (auto _ : state) {
        // Starts from the file path in each iteration, so nothing is carried over from the
        // previous pass.
        LaserSpotsDistanceDataExtractor spots(Path(files.video.string()), ImageProcessingConfig{},
                                              camera);
        // Must run before getData() and videoParameters() are handed to the measurement below.
        spots.extractData();
        VideoIndexFileExtractor vif{Path(files.vif.string())};
        VideoMeasurementDataExtractor measurement(spots.getData(), camera, spots.videoParameters(),
                                                  vif);
        measurement.extractData();
        frames += static_cast<std::int64_t>(spots.getData().size());
        points += static_cast<std::int64_t>(measurement.getData().size());
    }
    state.SetItemsProcessed(frames);
    // The total divided by the iterations, so the counter shows the points of one pass over the
    // video.
    state.counters["points"] = benchmark::Counter(static_cast<double>(points)
                                                  / static_cast<double>(state.iterations()));
}

} // namespace

// Two fixed iterations keep the run short, as each covers the whole video. Process CPU time also
// counts threads that a decoder starts.
BENCHMARK(BM_DecodeVideo60s)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(2);
BENCHMARK(BM_VideoMeasurement60s)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Iterations(2);
BENCHMARK_MAIN();
