// Single impossible values in the robot's files, through the exported functions as an outside
// host calls them: each run fails with a clear line in its log, or succeeds with outputs that an
// independent reader accepts and that match the clean run of the same scan.
#include "TestSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using TestSupport::readFile;
using TestSupport::writeFile;

// Named: the test files share one unity unit.
namespace impossiblevalues {

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true; // the sanitizers reserve far more address space than they use
#else
constexpr bool sanitized = false;
#endif

constexpr long memoryLimitKb = 1024L * 1024L;

struct HostRun
{
    bool ok = false;
    std::string output;
};

// The host in a shell whose address space is limited to 1 GB: a run that grows without bound
// ends there instead of taking the machine with it.
HostRun runHost(const std::string &arguments)
{
    const std::string limit =
            sanitized ? std::string() : "ulimit -v " + std::to_string(memoryLimitKb) + "; ";
    const std::string command =
            "sh -c '" + limit + "exec " PIPEGEOMETRY_HOST " " + arguments + "' 2>&1";
    HostRun run;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, read);
    const int status = pclose(pipe);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0
             && run.output.find("result: true") != std::string::npos;
    return run;
}

// The largest resident set of any process this test has waited for, the hosts included.
long largestChildKb()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

std::optional<fs::path> findOutput(const fs::path &folder, const std::string &ending,
                                   const std::string &without = "\x01")
{
    for (const auto &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size()
            && name.compare(name.size() - ending.size(), ending.size(), ending) == 0
            && name.find(without) == std::string::npos)
            return entry.path();
    }
    return std::nullopt;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// What a successful run's outputs say, read without the library.
struct RunSummary
{
    std::size_t sections = 0;
    std::size_t fewestPoints = 0;
    std::vector<double> radii;
    double medianDiameter = NAN;
};

// Reads and checks the outputs of a run that reported success: a main OBJ of finite vertices
// that assimp reads, a .cross file, the statistics when the run writes them and a report that
// pdflatex typesets.
RunSummary checkOutputs(const fs::path &out, const std::string &label, bool readers = true)
{
    RunSummary summary;
    const std::optional<fs::path> obj = findOutput(out, ".obj", "_debug");
    EXPECT_TRUE(obj) << label;
    if (obj) {
        std::size_t vertices = 0;
        for (const std::string &line : linesOf(readFile(*obj))) {
            if (line.rfind("v ", 0) != 0)
                continue;
            ++vertices;
            double x = 0, y = 0, z = 0;
            const bool parsed = std::sscanf(line.c_str(), "v %lf %lf %lf", &x, &y, &z) == 3;
            EXPECT_TRUE(parsed && std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
                    << label << ": " << line;
            if (!parsed || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
                break;
        }
        EXPECT_GT(vertices, 8u) << label;
        const std::string assimp =
                sanitized ? std::string("rc=0")
                          : TestSupport::commandOutput("assimp info '" + obj->string()
                                                       + "' 2>&1; echo rc=$?");
        EXPECT_NE(assimp.find("rc=0"), std::string::npos) << label << "\n" << assimp;
        EXPECT_EQ(assimp.find("No meshes"), std::string::npos) << label << "\n" << assimp;
    }

    const std::optional<fs::path> cross = findOutput(out, ".cross");
    EXPECT_TRUE(cross) << label;
    std::vector<double> diameters;
    if (cross) {
        summary.fewestPoints = SIZE_MAX;
        for (const std::string &line : linesOf(readFile(*cross))) {
            ++summary.sections;
            std::istringstream points(line.substr(line.find(':') + 1));
            std::string point;
            std::size_t count = 0;
            double sum = 0;
            while (std::getline(points, point, '|')) {
                const double radius =
                        std::hypot(std::stod(point), std::stod(point.substr(point.find(';') + 1)));
                summary.radii.push_back(radius);
                sum += radius;
                ++count;
            }
            summary.fewestPoints = std::min(summary.fewestPoints, count);
            if (count > 0)
                diameters.push_back(2.0 * sum / double(count));
        }
        EXPECT_GT(summary.sections, 0u) << label;
    }
    // The statistics the run wrote, else the median of the sections' mean diameters.
    summary.medianDiameter = median(diameters);
    if (const std::optional<fs::path> stats = findOutput(out, "_cs_stats.json")) {
        const nlohmann::json json = nlohmann::json::parse(readFile(*stats), nullptr, false);
        const bool number = json.is_array() && !json.empty()
                            && json[0]["diameterMedianInProjectUnits"].is_number();
        EXPECT_TRUE(number) << label << ": " << readFile(*stats);
        summary.medianDiameter =
                number ? json[0]["diameterMedianInProjectUnits"].get<double>() : NAN;
    }

    // The independent readers see the same files with or without a sanitizer; under one
    // they only cost time.
    if (sanitized || !readers)
        return summary;
    std::optional<fs::path> report;
    for (const auto &entry : fs::directory_iterator(out)) {
        if (entry.is_directory() && fs::exists(entry.path() / "torvik_report.tex"))
            report = entry.path();
    }
    EXPECT_TRUE(report) << label;
    if (report) {
        const std::string typeset =
                TestSupport::commandOutput("cd '" + report->string()
                                           + "' && pdflatex -draftmode -interaction=nonstopmode "
                                             "-halt-on-error torvik_report.tex "
                                             ">/dev/null 2>&1; echo rc=$?");
        EXPECT_NE(typeset.find("rc=0"), std::string::npos)
                << label << ": pdflatex failed\n"
                << (fs::exists(*report / "torvik_report.log")
                            ? readFile(*report / "torvik_report.log").substr(0, 4000)
                            : std::string());
    }
    return summary;
}

// A run with a hostile value against the clean run of the same scan.
void compareWithClean(const RunSummary &run, const RunSummary &clean, const std::string &label)
{
    EXPECT_GE(run.fewestPoints, 8u) << label;
    const double cleanRadius = median(clean.radii);
    for (const double radius : run.radii) {
        EXPECT_NEAR(radius, cleanRadius, 0.1 * cleanRadius) << label;
        if (std::abs(radius - cleanRadius) > 0.1 * cleanRadius)
            break;
    }
    EXPECT_NEAR(run.medianDiameter, clean.medianDiameter, 0.01 * clean.medianDiameter) << label;
}

// A failed run says why in one line at error or critical level that names the problem.
void checkFailure(const HostRun &run, const std::string &expected, const std::string &label)
{
    EXPECT_FALSE(run.ok) << label << "\n" << run.output;
    EXPECT_NE(run.output.find("result: false"), std::string::npos) << label;
    std::size_t naming = 0;
    for (const std::string &line : linesOf(run.output)) {
        if ((line.find("critical") != std::string::npos || line.find("error") != std::string::npos)
            && line.find(expected) != std::string::npos)
            ++naming;
    }
    EXPECT_EQ(naming, 1u) << label << ": no single line says \"" << expected << "\"\n"
                          << run.output;
}

struct Case
{
    std::string name;
    // Where the value goes and what it is.
    std::string field;
    std::string value;
    // Empty: the run must succeed; otherwise the text of its failure line.
    std::string failure;
};

class ImpossibleValuesTest : public TestSupport::WorkDirTest
{
protected:
    void SetUp() override
    {
        WorkDirTest::SetUp();
        TestSupport::installShippedSchema(m_dir);
        writeFile(
                m_dir / "TorvikSettings.json",
                R"({"SavePipeMeshDebugObjFile": false, "CheckMeshIntegrity": false, "LoggingLevel": "warn",
                      "GenerateReport": true, "ReportSkeletonFilesRootDirectory": ")"
                        + std::string(PIPEGEOMETRY_REPORT_SKELETON) + R"("})");
    }

    // Runs each case in a folder of its own and checks it; the cases that must succeed are
    // compared with the clean run of the same scan, whose outputs the independent readers check
    // only where the table is the entry point's control case.
    template<typename Write>
    void runTable(const std::vector<Case> &cases, Write write,
                  const std::function<std::string(const std::string &)> &arguments,
                  bool control = false)
    {
        RunSummary clean;
        if (control || std::any_of(cases.begin(), cases.end(), [](const Case &c) {
                return c.failure.empty();
            })) {
            write(m_dir / "clean", Case{"clean", "", "", ""});
            const HostRun cleanRun = runHost(arguments("clean"));
            ASSERT_TRUE(cleanRun.ok) << cleanRun.output;
            clean = checkOutputs(m_dir / "clean" / "out", "clean", control);
            ASSERT_GE(clean.fewestPoints, 8u);
        }
        for (const Case &c : cases) {
            const std::string label = c.name + " (" + c.field + " = " + c.value + ")";
            write(m_dir / c.name, c);
            const HostRun run = runHost(arguments(c.name));
            if (c.failure.empty()) {
                EXPECT_TRUE(run.ok) << label << "\n" << run.output;
                if (run.ok)
                    compareWithClean(checkOutputs(m_dir / c.name / "out", label), clean, label);
            } else {
                checkFailure(run, c.failure, label);
                const fs::path out = m_dir / c.name / "out";
                EXPECT_FALSE(fs::exists(out) && findOutput(out, ".obj")) << label;
            }
            EXPECT_LT(largestChildKb(), memoryLimitKb) << label;
        }
    }
};

// A clockwise helix on a pipe of radius 0.15: 100 samples a turn, 20 turns, 2 cm a turn; the
// case's value replaces its field in three rows.
void writeRawCsv(const fs::path &folder, const Case &c)
{
    fs::create_directories(folder);
    const std::map<std::string, int> columns = {
            {"traveled_distance", 1}, {"laser_distance", 2}, {"laser_angle", 3}};
    std::string text = "frame_id,traveled_distance,laser_distance,laser_angle,roll,pitch,yaw\n";
    for (int i = 0; i <= 2000; ++i) {
        const double turns = i / 100.0;
        char line[128];
        std::snprintf(line, sizeof line, "%.6f,0.15,%.6f", turns * 0.02, turns * 2 * M_PI);
        std::vector<std::string> fields = {std::to_string(i)};
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, ','))
            fields.push_back(field);
        if (!c.field.empty() && (i == 500 || i == 1000 || i == 1517))
            fields[std::size_t(columns.at(c.field))] = c.value;
        text += fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3] + ",0,0,0\n";
    }
    writeFile(folder / "robot.csv", text);
}

// Four sensors 90 degrees apart turning while the rover drives 1 m through a pipe of radius
// 0.15 (164 entries); the case's value replaces its field in entry 77, or in every entry
// ("all ..."), or every meter counter becomes 0.5 ("single position").
void writeTofIni(const fs::path &folder, const Case &c)
{
    fs::create_directories(folder);
    std::string text = "[TofData]\n";
    int line = 0;
    for (int s = 0; s < 41; ++s) {
        for (int sensor = 0; sensor < 4; ++sensor) {
            const double degrees = std::fmod(s * 0.37 * 180.0 / M_PI + sensor * 90.0, 360.0);
            char values[3][32];
            std::snprintf(values[0], sizeof values[0], "%.4f",
                          c.field == "single position" ? 0.5 : s / 40.0);
            std::snprintf(values[1], sizeof values[1], "%.4f", degrees);
            std::snprintf(values[2], sizeof values[2], "0.15");
            const int column = c.field.find("MeterCounter") != std::string::npos     ? 0
                               : c.field.find("SensorPanAngle") != std::string::npos ? 1
                               : c.field.find("ToF_Distance") != std::string::npos   ? 2
                                                                                     : -1;
            const bool hit = column >= 0 && (line == 77 || c.field.rfind("all ", 0) == 0);
            char entry[160];
            std::snprintf(entry, sizeof entry, "Val%05d=%s;%s;%s;%d\n", line,
                          hit && column == 0 ? c.value.c_str() : values[0],
                          hit && column == 1 ? c.value.c_str() : values[1],
                          hit && column == 2 ? c.value.c_str() : values[2], 10 + sensor);
            text += entry;
            ++line;
        }
    }
    writeFile(folder / "scan.ini", text);
}

// An 8 s scan at 25 frames a second of two laser spots 80 pixels apart while the camera turns
// 180 degrees a second and the rover drives 5 cm a second: the pixel distances, the video
// parameters, the index file and the camera. The case's value replaces the frame rate or the
// pixel distance of three frames.
void writeDistances(const fs::path &folder, const Case &c)
{
    fs::create_directories(folder);
    std::string csv = "frame_id,distance_px\n";
    for (int f = 0; f < 200; ++f) {
        const bool hit = c.field == "distance_px" && (f == 50 || f == 100 || f == 151);
        csv += std::to_string(f) + "," + (hit ? c.value : std::string("80.0")) + "\n";
    }
    writeFile(folder / "dist_px.csv", csv);
    const std::string fps = c.field == "FPS" ? c.value : "25.0";
    writeFile(folder / "params.json", R"({"FPS": )" + fps + R"(, "FrameCount": 200,
                                                 "FrameSize": {"Height": 240, "Width": 320}})");
    std::string vif = "[IndexInfo]\nDistanceUnit=m\n[Indexing]\n";
    for (int i = 0; i <= 32; ++i) {
        const double t = 0.25 * i;
        char line[96];
        std::snprintf(line, sizeof line, "Val%05d=%.2f;%.4f;0;%d;90\n", i, t, 0.1 + 0.05 * t,
                      (3600 - 45 * i) % 360);
        vif += line;
    }
    writeFile(folder / "scan.txt", vif);
    writeFile(folder / "camera.json",
              R"([{"Name": "cam", "ViewAngleH": 60, "LaserDistance": 100, "CenterDistance": 50}])");
}

} // namespace impossiblevalues

using ImpossibleValuesTest = impossiblevalues::ImpossibleValuesTest;
using impossiblevalues::Case;

namespace {

std::string rawArguments(const std::filesystem::path &dir, const std::string &name)
{
    return "raw " + (dir / name / "robot.csv").string() + " " + (dir / name / "out").string();
}

std::string tofArguments(const std::filesystem::path &dir, const std::string &name)
{
    return "tof " + (dir / name / "scan.ini").string() + " " + (dir / name / "out").string()
           + " run -";
}

std::string distancesArguments(const std::filesystem::path &dir, const std::string &name)
{
    const std::filesystem::path d = dir / name;
    return "distances " + (d / "dist_px.csv").string() + " " + (d / "params.json").string() + " "
           + (d / "camera.json").string() + " cam " + (d / "scan.txt").string() + " "
           + (d / "out").string() + " -";
}

} // namespace

// The cases are spread over several tests so that each stays short and they run side by side.
TEST_F(ImpossibleValuesTest, RawCsvInfiniteDistances)
{
    std::vector<Case> cases;
    for (const char *value : {"inf", "-inf", "nan"})
        cases.push_back({std::string("distance_") + value, "laser_distance", value, ""});
    runTable(
            cases, impossiblevalues::writeRawCsv,
            [this](const std::string &name) { return rawArguments(m_dir, name); }, true);
}

TEST_F(ImpossibleValuesTest, RawCsvNoDistanceOrPosition)
{
    const std::vector<Case> cases = {{"distance_negative", "laser_distance", "-0.15", ""},
                                     {"distance_0", "laser_distance", "0", ""},
                                     {"traveled_inf", "traveled_distance", "inf", ""},
                                     {"angle_inf", "laser_angle", "-inf", ""}};
    runTable(cases, impossiblevalues::writeRawCsv,
             [this](const std::string &name) { return rawArguments(m_dir, name); });
}

TEST_F(ImpossibleValuesTest, TimeOfFlightHugeMeterCounter)
{
    std::vector<Case> cases;
    for (const char *value : {"1e9", "1e30", "-1e30"})
        cases.push_back({"counter" + std::to_string(cases.size()), "MeterCounter", value, ""});
    runTable(
            cases, impossiblevalues::writeTofIni,
            [this](const std::string &name) { return tofArguments(m_dir, name); }, true);
}

TEST_F(ImpossibleValuesTest, TimeOfFlightFarMeterCounter)
{
    std::vector<Case> cases;
    for (const char *value : {"1000", "1e5", "inf"})
        cases.push_back({"counter" + std::to_string(cases.size()), "MeterCounter", value, ""});
    runTable(cases, impossiblevalues::writeTofIni,
             [this](const std::string &name) { return tofArguments(m_dir, name); });
}

TEST_F(ImpossibleValuesTest, TimeOfFlightDistances)
{
    std::vector<Case> cases;
    for (const char *value : {"inf", "0", "-0.15"})
        cases.push_back({"distance" + std::to_string(cases.size()), "ToF_Distance", value, ""});
    cases.push_back({"angle", "SensorPanAngle", "nan", ""});
    runTable(cases, impossiblevalues::writeTofIni,
             [this](const std::string &name) { return tofArguments(m_dir, name); });
}

TEST_F(ImpossibleValuesTest, TimeOfFlightUnusableScans)
{
    const std::vector<Case> cases = {
            {"zero", "all ToF_Distance", "0", "Not enough valid measurement points"},
            {"negative", "all ToF_Distance", "-0.15", "Not enough valid measurement points"},
            {"ring", "single position", "0.5", "at one position along the pipe"}};
    runTable(cases, impossiblevalues::writeTofIni,
             [this](const std::string &name) { return tofArguments(m_dir, name); });
}

TEST_F(ImpossibleValuesTest, DistancesFrameRate)
{
    std::vector<Case> cases;
    for (const char *value : {"0", "1e-30", "\"x\"", "1e300"})
        cases.push_back(
                {"fps" + std::to_string(cases.size()), "FPS", value, "impossible frame rate"});
    runTable(cases, impossiblevalues::writeDistances,
             [this](const std::string &name) { return distancesArguments(m_dir, name); });
}

TEST_F(ImpossibleValuesTest, DistancesInPixels)
{
    std::vector<Case> cases;
    for (const char *value : {"inf", "-80", "0"})
        cases.push_back({"px" + std::to_string(cases.size()), "distance_px", value, ""});
    runTable(
            cases, impossiblevalues::writeDistances,
            [this](const std::string &name) { return distancesArguments(m_dir, name); }, true);
}
