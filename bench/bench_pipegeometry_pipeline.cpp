// The whole raw-CSV pipeline (reading, helix preprocessing, geometry processor, helix mesh,
// integrity check, debug and pipe OBJ, cross-sections every centimetre and the .cross file) on
// scans of 10 m and 100 m; and the cost of slicing a 100 m helix mesh as the number of slices
// grows, against cutting every face for every slice. Wall-clock time on one thread.
#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/GeometryProcessing/HelixMeshGenerator.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/torviklib.h"

#include "ProcessMemory.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;

namespace {

constexpr int revolutionsPerMetre = 10;
constexpr int pointsPerRevolution = 360;

std::filesystem::path scratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern =
                (std::filesystem::temp_directory_path() / "bench-pipeline-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

// The raw CSV of a 0.15 m pipe seen from a camera on its axis: a slightly uneven wall, a little
// measurement noise and an outward spike every 997 points.
std::filesystem::path writeScan(int metres)
{
    const std::filesystem::path csv = scratchFolder() / ("scan_" + std::to_string(metres) + ".csv");
    std::ofstream out(csv);
    out << "frame_id,traveled_distance,laser_distance,laser_angle,roll,pitch,yaw\n";
    const int count = metres * revolutionsPerMetre * pointsPerRevolution + 1;
    unsigned noise = 12345;
    char line[128];
    for (int i = 0; i < count; ++i) {
        const double angle = double(i) * 6.283185307179586 / pointsPerRevolution;
        noise = noise * 1103515245u + 12345u;
        const double jitter = (double((noise >> 16) % 1000) - 500.0) * 1e-6;
        double wall = 0.15 * (1.0 + 0.01 * std::sin(3.0 * angle)) + jitter;
        if (i % 997 == 500)
            wall *= 1.3;
        std::snprintf(line, sizeof line, "%d,%.7f,%.7f,%.7f,0,0,0\n", i,
                      double(i) / double(revolutionsPerMetre * pointsPerRevolution), wall, angle);
        out << line;
    }
    return csv;
}

void quietLibrary()
{
    settingsReadingEnabled = false;
    settings.LoggingLevel = spdlog::level::warn;
    settings.LogsDirectory = Path((scratchFolder() / "logs").string());
    spdlog::set_level(spdlog::level::warn);
}

void rawCsvPipeline(benchmark::State &state)
{
    quietLibrary();
    settings.CheckMeshIntegrity = state.range(1) != 0;
    const std::filesystem::path csv = writeScan(int(state.range(0)));
    const std::filesystem::path output =
            scratchFolder() / ("out_" + std::to_string(state.range(0)));
    resetPeak();
    const double before = statusMegabytes("VmRSS");
    bool ok = true;
    for (auto _ : state) {
        std::filesystem::remove_all(output);
        ok = generatePipeGeometryObjFileFromRawCsv(csv, output) && ok;
    }
    if (!ok)
        state.SkipWithError("the pipeline failed");
    state.counters["points"] =
            double(state.range(0) * revolutionsPerMetre * pointsPerRevolution + 1);
    state.counters["points_per_s"] = benchmark::Counter(
            state.counters["points"], benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = statusMegabytes("VmHWM");
    state.counters["pipeline_MB"] = statusMegabytes("VmHWM") - before;
}

// A helix mesh of a clean 100 m pipe, built once.
const Mesh::Model3D &helixPipe()
{
    static const std::unique_ptr<Mesh::Model3D> model = [] {
        quietLibrary();
        std::vector<ConvertedDataPoint> points;
        const int count = 100 * revolutionsPerMetre * pointsPerRevolution + 1;
        points.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const float angle = float(i) * 6.2831855f / pointsPerRevolution;
            points.emplace_back(Vector3{float(i) / float(revolutionsPerMetre * pointsPerRevolution),
                                        -std::sin(angle) * 0.15f, std::cos(angle) * 0.15f},
                                angle, PointValidityStatus::Valid, OutlierStatuses::None,
                                std::uint32_t(i));
        }
        HelixMeshGenerator generator(points);
        generator.generateModel();
        return std::make_unique<Mesh::Model3D>(generator.getModel());
    }();
    return *model;
}

// Slices of the 100 m mesh through the generator's face index.
void slicing(benchmark::State &state)
{
    const Mesh::Model3D &model = helixPipe();
    const CrossSectionsGenerator generator(model);
    const float step = 100.f / float(state.range(0));
    std::size_t sections = 0;
    for (auto _ : state)
        sections = generator.generateCrossSections(step).size();
    state.counters["faces"] = double(model.mainObject.faces.size());
    state.counters["sections"] = double(sections);
    state.counters["us_per_slice"] = benchmark::Counter(
            double(sections) * 1e-6,
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The baseline: each slice cuts every face of the mesh.
void slicingEveryFace(benchmark::State &state)
{
    const Mesh::Model3D &model = helixPipe();
    const int slices = int(state.range(0));
    std::size_t points = 0;
    for (auto _ : state) {
        for (int i = 1; i <= slices; ++i) {
            const float x = 100.f * float(i) / float(slices + 1);
            MeshSlice slice = CrossSectionsGenerator::sliceMeshWithPlane(
                    model.mainObject, model.mainObject.faces,
                    PlaneEquation::fromNormalAndPoint({x, 0.f, 0.f}, {1.f, 0.f, 0.f}));
            sortContourPointsByAngle(slice.points);
            points += slice.points.size();
        }
    }
    benchmark::DoNotOptimize(points);
    state.counters["us_per_slice"] =
            benchmark::Counter(double(slices) * 1e-6, benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
}

} // namespace

// Second argument 0: without the mesh integrity check (on by default).
BENCHMARK(rawCsvPipeline)
        ->Args({10, 1})
        ->Args({100, 1})
        ->Args({10, 0})
        ->Args({100, 0})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();
BENCHMARK(slicing)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();
BENCHMARK(slicingEveryFace)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

BENCHMARK_MAIN();
