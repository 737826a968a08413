// The time-of-flight pipeline (generatePipeGeometryObjFileFromTofData: reading, outsiders, one
// augmentation pass, the mirrored and the final triangulation, pipe ends, integrity check, OBJ,
// cross-sections every centimetre, statistics) on scans of about 8k, 16k and 32k points, against
// scipy's Delaunay triangulation of the same points (the unrolled wall with a copy one
// circumference above and below) in a Python process that reads the same file. Both are
// wall-clock times in the same run; the summary gives the ratios and the growth per doubling.
//
// The raw-CSV conversion (generateRecalculatedCsvFromRawCsv: reading, helix preprocessing,
// conversion, writing the cartesian CSV) on 500,000 rows against a plain numpy read, convert and
// write of the same file.
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/torviklib.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <stdlib.h>

using namespace Tavrin::Torvik;

namespace {

// Points divided by this give the rover steps: 8004 points are 2001 steps. Benchmark arguments
// should stay multiples of 4, or the division drops the rest.
constexpr int sensors = 4;

// The folder is created on the first call and stays the same for the whole process; main removes
// it at the end.
std::filesystem::path scratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern =
                (std::filesystem::temp_directory_path() / "bench-tof-XXXXXX").string();
        // mkdtemp fills in the X characters in place, hence the writable string. Its result points
        // into that string and is copied into the path before the string goes away.
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

void quietLibrary()
{
    // Called before any library work in both benchmarks. The logs go into the scratch folder and
    // disappear with it.
    settingsReadingEnabled = false;
    settings.LoggingLevel = spdlog::level::warn;
    settings.LogsDirectory = Path((scratchFolder() / "logs").string());
    spdlog::set_level(spdlog::level::warn);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Four sensors 90 degrees apart turning while the rover drives 1 cm a step through a pipe of
// radius 0.15 with a slightly uneven wall.
std::filesystem::path writeTofScan(int steps)
{
    const std::filesystem::path file =
            scratchFolder() / ("tof_" + std::to_string(steps * sensors) + ".ini");
    std::ofstream out(file);
    out << "[TofData]\n";
    char line[128];
    int index = 0;
    for (int s = 0; s < steps; ++s) {
        for (int sensor = 0; sensor < sensors; ++sensor) {
            // Each step turns the sensors by 0.37 radians, about 21.2 degrees. At step 17 sensor 0
            // has turned 360.39 degrees, which is written as about 0.39.
            const double degrees = std::fmod(s * 0.37 * 180.0 / M_PI + sensor * 90.0, 360.0);
            const double wall = 0.15 + 0.002 * std::sin(0.7 * s + sensor);
            // The index runs on across sensors and steps, so each key is unique. The last field is
            // 10 to 13, one value per sensor.
            std::snprintf(line, sizeof line, "Val%05d=%.4f;%.4f;%.5f;%d\n", index++, s * 0.01,
                          degrees, wall, 10 + sensor);
            out << line;
        }
    }
    return file;
}

// Prints the triangulation time first and the triangle count second; tofPipeline reads only the
// first. The clock starts after parsing, and 8004 points become 24012 with the two shifted copies.
const char scipyScript[] = R"(import sys, time
import numpy as np
from scipy.spatial import Delaunay
rows = [line.split("=", 1)[1].split(";") for line in open(sys.argv[1]) if line.startswith("Val")]
v = np.array(rows, dtype=float)
r = v[:, 2].mean()
c = 2 * np.pi * r
u = np.column_stack([v[:, 0], np.radians(v[:, 1]) * r])
start = time.perf_counter()
tri = Delaunay(np.vstack([u, u + [0, c], u - [0, c]]))
print(time.perf_counter() - start, len(tri.simplices))
)";

// All three are seconds for one run. scipyProcess includes Python's start, the imports and the
// parsing; scipyDelaunay is the triangulation alone.
struct TofFigures
{
    double pipeline = 0;
    double scipyProcess = 0;
    double scipyDelaunay = 0;
};

// Carries the results from the benchmarks to main. The map sorts by point count, which the growth
// column relies on.
std::map<int, TofFigures> &tofFigures()
{
    static std::map<int, TofFigures> figures;
    return figures;
}

void tofPipeline(benchmark::State &state)
{
    quietLibrary();
    const int points = int(state.range(0));
    const std::filesystem::path scan = writeTofScan(points / sensors);
    const std::filesystem::path script = scratchFolder() / "scipy_delaunay.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(script) << scipyScript;
    const std::filesystem::path output = scratchFolder() / ("tof_out_" + std::to_string(points));
    bool ok = true;
    double pipeline = 0;
    for (auto _ : state) {
        // Kept out of the own clock started below, though the benchmark's reported time includes
        // it.
        std::filesystem::remove_all(output);
        const auto start = std::chrono::steady_clock::now();
        // The call stands left of && so that it runs even after an earlier failure; the other way
        // round it would be skipped and the timing would be wrong.
        ok = generatePipeGeometryObjFileFromTofData(scan, output, std::string("bench"),
                                                    std::nullopt)
             && ok;
        pipeline += secondsSince(start);
    }
    if (!ok)
        state.SkipWithError("the pipeline failed");

    // The witness, timed the same way in the same run, twice.
    double process = 0;
    double delaunay = 0;
    for (int i = 0; i < 2; ++i) {
        const auto start = std::chrono::steady_clock::now();
        FILE *pipe =
                popen(("/usr/bin/python3 " + script.string() + " " + scan.string()).c_str(), "r");
        double inner = 0;
        // Waits for the script's first number. A Python that fails to start or lacks scipy prints
        // none, and the benchmark is marked as failed.
        if (!pipe || std::fscanf(pipe, "%lf", &inner) != 1)
            state.SkipWithError("scipy did not run");
        if (pipe)
            pclose(pipe);
        // Taken after pclose, which waits for the process to end, so its exit is included. Halving
        // each run gives the mean: 1.2 s and 1.0 s add up to 1.1 s.
        process += secondsSince(start) / 2;
        delaunay += inner / 2;
    }
    TofFigures &figures = tofFigures()[points];
    figures.pipeline = pipeline / double(state.iterations());
    figures.scipyProcess = process;
    figures.scipyDelaunay = delaunay;
    state.counters["points"] = points;
    state.counters["scipy_process_s"] = process;
    state.counters["scipy_delaunay_s"] = delaunay;
    // Above 1 the library's pipeline took longer than the Python process.
    state.counters["ratio_to_process"] = figures.pipeline / process;
    state.counters["ratio_to_delaunay"] = figures.pipeline / delaunay;
}

// A 0.15 m pipe seen from a camera on its axis, 360 points a turn, 10 turns a metre.
std::filesystem::path writeRawCsv(int rows)
{
    const std::filesystem::path csv = scratchFolder() / ("raw_" + std::to_string(rows) + ".csv");
    std::ofstream out(csv);
    out << "frame_id,traveled_distance,laser_distance,laser_angle,roll,pitch,yaw\n";
    unsigned noise = 12345;
    char line[128];
    for (int i = 0; i < rows; ++i) {
        const double angle = double(i) * 6.283185307179586 / 360.0;
        // Unsigned arithmetic wraps on overflow, which this generator needs. The fixed start value
        // makes the same file in each run.
        noise = noise * 1103515245u + 12345u;
        const double wall = 0.15 * (1.0 + 0.01 * std::sin(3.0 * angle))
                            + (double((noise >> 16) % 1000) - 500.0) * 1e-6;
        // 360 rows a turn and 10 turns a metre make 3600 rows a metre. The angle is not wrapped:
        // row 3600 has distance 1.0 and an angle of ten full turns.
        std::snprintf(line, sizeof line, "%d,%.7f,%.7f,%.7f,0,0,0\n", i, double(i) / 3600.0, wall,
                      angle);
        out << line;
    }
    return csv;
}

// The clock starts after the imports and covers reading, converting and writing.
const char numpyScript[] = R"(import sys, time
import numpy as np
start = time.perf_counter()
v = np.loadtxt(sys.argv[1], delimiter=",", skiprows=1)
d, a = v[:, 2], v[:, 3]
xyz = np.column_stack([v[:, 1], -np.sin(a) * d, np.cos(a) * d])
np.savetxt(sys.argv[2], xyz, delimiter=",", header="x,y,z", comments="", fmt="%g")
print(time.perf_counter() - start)
)";

// Holds "library" and "numpy" in seconds; main takes a present "library" as the sign that the
// conversion ran.
std::map<std::string, double> &rawFigures()
{
    static std::map<std::string, double> figures;
    return figures;
}

void rawCsvConversion(benchmark::State &state)
{
    quietLibrary();
    const std::filesystem::path csv = writeRawCsv(int(state.range(0)));
    const std::filesystem::path output = scratchFolder() / "raw_out";
    bool ok = true;
    double seconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(output);
        const auto start = std::chrono::steady_clock::now();
        ok = generateRecalculatedCsvFromRawCsv(csv, output) && ok;
        seconds += secondsSince(start);
    }
    if (!ok)
        state.SkipWithError("the conversion failed");
    const std::filesystem::path script = scratchFolder() / "numpy_convert.py";
    std::ofstream(script) << numpyScript;
    double numpy = 0;
    for (int i = 0; i < 2; ++i) {
        // The second argument is the file numpy writes, so both sides pay for their output.
        FILE *pipe = popen(("/usr/bin/python3 " + script.string() + " " + csv.string() + " "
                            + (scratchFolder() / "numpy.csv").string())
                                   .c_str(),
                           "r");
        double inner = 0;
        if (!pipe || std::fscanf(pipe, "%lf", &inner) != 1)
            state.SkipWithError("numpy did not run");
        if (pipe)
            pclose(pipe);
        numpy += inner / 2;
    }
    // The mean of the iterations, against the mean of numpy's two runs.
    rawFigures()["library"] = seconds / double(state.iterations());
    rawFigures()["numpy"] = numpy;
    state.counters["numpy_s"] = numpy;
    state.counters["ratio"] = rawFigures()["library"] / numpy;
}

} // namespace

// Each size is about twice the one before, which gives the growth column in main its meaning.
BENCHMARK(tofPipeline)
        ->Arg(8004)
        ->Arg(16004)
        ->Arg(32004)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();
// The summary line in main names 500,000 rows as fixed text, so change both together.
BENCHMARK(rawCsvConversion)
        ->Arg(500000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();

// Written out instead of BENCHMARK_MAIN because the summary and the cleanup have to follow the
// last benchmark.
int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto &tof = tofFigures();
    // Empty when a filter left out tofPipeline.
    if (!tof.empty()) {
        std::printf("\npoints  pipeline  scipy process  scipy Delaunay  ratio (process)  ratio "
                    "(Delaunay)  growth per doubling\n");
        const TofFigures *previous = nullptr;
        for (const auto &[points, f] : tof) {
            // Growth compares a row with the one before: 1 s followed by 2.1 s prints 2.1x, and
            // linear cost stays near 2x. The first row has nothing to compare with and prints a
            // dash.
            std::printf("%6d  %7.3f s  %11.3f s  %12.3f s  %14.2fx  %15.1fx  %s\n", points,
                        f.pipeline, f.scipyProcess, f.scipyDelaunay, f.pipeline / f.scipyProcess,
                        f.pipeline / f.scipyDelaunay,
                        previous ? (std::to_string(f.pipeline / previous->pipeline) + "x").c_str()
                                 : "-");
            previous = &f;
        }
    }
    const auto &raw = rawFigures();
    if (raw.count("library"))
        std::printf("\nraw CSV, 500,000 rows: library %.3f s, numpy %.3f s, ratio %.2fx\n",
                    raw.at("library"), raw.at("numpy"), raw.at("library") / raw.at("numpy"));
    // Comes last, since scans, scripts, outputs and logs all lie in this folder.
    std::filesystem::remove_all(scratchFolder());
    return 0;
}
