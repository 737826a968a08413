// Laser spot detection against plain decoding of the same 1280x720 frames,
// both on one core.
#include "libpipegeometry/ImageProcessing/FrameProcessor.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsDistanceDataExtractor.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;

namespace {

constexpr int frameCount = 24;
const cv::Size frameSize(1280, 720);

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
                value += 220.f * std::exp(-(dx * dx + dy * dy) / 32.f);
            }
            line[x] = value;
        }
    }
    cv::Mat noise(frameSize, CV_32FC1);
    cv::RNG rng(index + 1);
    rng.fill(noise, cv::RNG::NORMAL, 0.0, 3.0);
    red += noise;
    cv::Mat red8;
    cv::Mat dark;
    red.convertTo(red8, CV_8UC1);
    red.convertTo(dark, CV_8UC1, 0.5);
    cv::Mat frame;
    cv::merge(std::vector<cv::Mat>{dark, dark, red8}, frame);
    return frame;
}

struct Video
{
    std::filesystem::path file;
    std::vector<cv::Mat> frames;
};

// The frames are written once as a video; the decoded frames feed the detection.
const Video &video()
{
    static const Video instance = [] {
        Video v;
        // One decoding thread, as the detection gets one core.
        setenv("OPENCV_FFMPEG_CAPTURE_OPTIONS", "threads;1", 1);
        v.file = std::filesystem::temp_directory_path() / "bench_pipegeometry.mp4";
        cv::VideoWriter writer(v.file.string(), cv::VideoWriter::fourcc('a', 'v', 'c', '1'), 25,
                               frameSize);
        if (!writer.isOpened()) {
            v.file.replace_extension(".avi");
            writer.open(v.file.string(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25,
                        frameSize);
        }
        for (int i = 0; i < frameCount; ++i)
            writer.write(makeFrame(i));
        writer.release();
        cv::VideoCapture capture(v.file.string());
        cv::Mat frame;
        while (capture.read(frame))
            v.frames.push_back(frame.clone());
        return v;
    }();
    return instance;
}

void BM_DecodeFrames(benchmark::State &state)
{
    cv::setNumThreads(1);
    const Video &v = video();
    std::int64_t frames = 0;
    for (auto _ : state) {
        cv::VideoCapture capture(v.file.string());
        cv::Mat frame;
        while (capture.read(frame)) {
            benchmark::DoNotOptimize(frame.data);
            ++frames;
        }
    }
    state.SetItemsProcessed(frames);
    state.SetLabel(v.file.extension().string());
}

void BM_DetectLaserSpots(benchmark::State &state)
{
    cv::setNumThreads(1);
    spdlog::set_level(spdlog::level::warn);
    const Video &v = video();
    CameraConfig camera;
    camera.lasersOrientation = LasersOrientation::Horizontal;
    FrameProcessor processor(ImageProcessingConfig{}, camera);
    std::int64_t frames = 0;
    std::int64_t valid = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < v.frames.size(); ++i) {
            const DistanceEntry entry =
                    LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
                            v.frames[i], static_cast<std::uint32_t>(i), processor,
                            LasersOrientation::Horizontal);
            valid += entry.isValid() ? 1 : 0;
            ++frames;
        }
    }
    state.SetItemsProcessed(frames);
    state.counters["valid"] =
            benchmark::Counter(static_cast<double>(valid) / static_cast<double>(frames));
}

} // namespace

// Process CPU time counts every thread a decoder might start.
BENCHMARK(BM_DecodeFrames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DetectLaserSpots)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_MAIN();
