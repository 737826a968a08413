// The helix road from robot data points to the pipe mesh: preprocessing (outliers, augmentation,
// conversion), the geometry processor and the helix mesh, for scans of 10 m and 100 m at 10
// revolutions per metre and 360 points per revolution. The cost must grow linearly with length.
// Wall-clock time: the road runs on one thread.
#include "libpipegeometry/GeometryProcessing/GeometryProcessor.h"
#include "libpipegeometry/GeometryProcessing/HelixGeometryPreprocessor.h"
#include "libpipegeometry/GeometryProcessing/HelixMeshGenerator.h"
#include "libpipegeometry/RobotData/RobotLiveDataSeries.h"
#include "libpipegeometry/core/Settings.h"

#include "ProcessMemory.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;

namespace {

constexpr int revolutionsPerMetre = 10;
constexpr int pointsPerRevolution = 360;

// A 0.15 m pipe seen from a camera on its axis: a slightly uneven wall, a little measurement
// noise, an outward spike every 997 points and a lost laser spot every 1499.
RobotData::RobotLiveDataSeries makeScan(int metres)
{
    std::vector<RobotData::RobotLiveDataPoint> points;
    const int count = metres * revolutionsPerMetre * pointsPerRevolution + 1;
    points.reserve(std::size_t(count));
    unsigned noise = 12345;
    for (int i = 0; i < count; ++i) {
        const float angle = float(i) * 6.2831855f / pointsPerRevolution;
        noise = noise * 1103515245u + 12345u;
        const float jitter = (float((noise >> 16) % 1000) - 500.f) * 1e-6f;
        float wall = 0.15f * (1.f + 0.01f * std::sin(3.f * angle)) + jitter;
        if (i % 997 == 500)
            wall *= 1.3f;
        const auto status = i % 1499 == 700 ? PointValidityStatus::NoLaserSpotsDetected
                                            : PointValidityStatus::Valid;
        points.emplace_back(std::array<float, 3>{0.f, 0.f, 0.f}, wall, angle,
                            float(i) / float(revolutionsPerMetre * pointsPerRevolution),
                            std::uint32_t(i), status);
    }
    return RobotData::RobotLiveDataSeries(std::move(points));
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void helixRoad(benchmark::State &state)
{
    spdlog::set_level(spdlog::level::warn);
    const RobotData::RobotLiveDataSeries scan = makeScan(int(state.range(0)));
    double preprocessing = 0;
    double processing = 0;
    double meshing = 0;
    std::size_t faces = 0;
    resetPeak();
    const double before = statusMegabytes("VmRSS");
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        HelixGeometryPreprocessor preprocessor(scan);
        preprocessor.extractData();
        ConvertedDataSeries converted{preprocessor.getConvertedData(),
                                      preprocessor.getHelixTwistDirection(),
                                      preprocessor.getRoverMovementDirection()};
        preprocessing += seconds(start);

        start = std::chrono::steady_clock::now();
        GeometryProcessor processor(converted);
        processor.processDataPoints(state.range(1)
                                            ? DataPointProcessingReferencePoint::Centroids
                                            : DataPointProcessingReferencePoint::GlobalOrigin);
        std::vector<ConvertedDataPoint> valid;
        for (const ConvertedDataPoint &p : processor.getProcessedData())
            if (p.isValid())
                valid.push_back(p);
        processing += seconds(start);

        start = std::chrono::steady_clock::now();
        HelixMeshGenerator generator(valid);
        generator.generateModel();
        faces = generator.getFacesCount();
        benchmark::DoNotOptimize(generator.getDebugModel());
        meshing += seconds(start);
    }
    const double n = double(state.iterations());
    state.counters["points"] = double(scan.points.size());
    state.counters["faces"] = double(faces);
    state.counters["preprocess_s"] = preprocessing / n;
    state.counters["process_s"] = processing / n;
    state.counters["mesh_s"] = meshing / n;
    state.counters["points_per_s"] = benchmark::Counter(
            double(scan.points.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = statusMegabytes("VmHWM");
    // What the road itself added to the process holding the scan.
    state.counters["road_MB"] = statusMegabytes("VmHWM") - before;
}

} // namespace

// Second argument 1: with the centroid correction (off by default).
BENCHMARK(helixRoad)
        ->Args({10, 0})
        ->Args({100, 0})
        ->Args({10, 1})
        ->Args({100, 1})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();

BENCHMARK_MAIN();
