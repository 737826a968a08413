#include "TestSupport.h"

#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/WidePath.h"
#include "libpipegeometry/torviklib.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include <sys/wait.h>

using namespace Tavrin::Torvik;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

struct HostRun
{
    int exitCode = -1;
    std::string output;
};

HostRun runHost(const std::string &arguments)
{
    HostRun run;
    FILE *pipe = popen((std::string(PIPEGEOMETRY_HOST) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The rover stands still until 4.2 s, then travels 0.5 m/s until 60 s.
std::string movingVif(const std::string &application = "")
{
    std::string text = "[IndexInfo]\nDistanceUnit=m\n" + application + "[Indexing]\n";
    for (int i = 0; i <= 300; ++i) {
        const double t = 0.2 * i;
        const double mc = t <= 4.2 + 1e-9 ? 0.0 : 0.5 * (t - 4.2);
        char line[80];
        std::snprintf(line, sizeof line, "Val%05d=%.1f;%.3f;0;0;90\n", i, t, mc);
        text += line;
    }
    return text;
}

// Four sensors 90 degrees apart turning while the rover drives 1 m through a
// pipe of radius 0.15, as a time-of-flight index file (angles in degrees).
std::string tofCylinderIni()
{
    std::string text = "[TofData]\n";
    int line = 0;
    for (int s = 0; s < 41; ++s) {
        for (int sensor = 0; sensor < 4; ++sensor) {
            const double degrees = std::fmod(s * 0.37 * 180.0 / M_PI + sensor * 90.0, 360.0);
            char entry[96];
            std::snprintf(entry, sizeof entry, "Val%05d=%.4f;%.4f;0.15;%d\n", line++, s / 40.0,
                          degrees, 10 + sensor);
            text += entry;
        }
    }
    return text;
}

std::set<std::string> namesIn(const std::filesystem::path &folder)
{
    std::set<std::string> names;
    const std::regex stamp("_[0-9]{8}_[0-9]{6}");
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(std::regex_replace(entry.path().filename().string(), stamp, "_TS"));
    return names;
}

} // namespace

class ExportsTest : public TestSupport::WorkDirTest
{ };

TEST_F(ExportsTest, StartAndStopTimesFromIndexFiles)
{
    struct Case
    {
        const char *application;
        double start;
        double stop;
    };
    const Case cases[] = {{"", 4.2, 60.0},
                          {"[Application]\nTimeStartSec=10\nTimeEndSec=50\n", 10.0, 50.0},
                          {"[Application]\nTimeStartSec=2\nTimeEndSec=80\n", 4.2, 60.0}};
    for (const Case &c : cases) {
        writeFile(m_dir / "scan_07.txt", movingVif(c.application));
        const HostRun run = runHost("times scan_07.txt out");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json range =
                nlohmann::json::parse(readFile(m_dir / "out" / "scan_07_video_range.json"));
        EXPECT_NEAR(range[0]["startTime"].get<double>(), c.start, 1e-5) << c.application;
        EXPECT_NEAR(range[0]["endTime"].get<double>(), c.stop, 1e-5) << c.application;
    }
}

TEST_F(ExportsTest, FailuresAreReportedNotThrown)
{
    struct Case
    {
        const char *arguments;
        const char *logged;
    };
    const Case cases[] = {
            {"times missing.txt out", "Incorrect measurement file path"},
            {"video-wide-null", ""},
            {"video a.avi v.txt out c.json p.json cam", "video pipeline is not available"},
            {"video a.avi v.txt out c.json p.json cam 0 10", "video pipeline is not available"},
            {"video a.avi v.txt out c.json p.json cam 0 10 - -", "video pipeline is not available"},
            {"video a.avi v.txt out c.json p.json cam 0 10 - - ../../escape",
             "The run name `../../escape` cannot name files"},
            {"video-wide a.avi v.txt out c.json p.json cam", "video pipeline is not available"},
            {"video-wide a.avi v.txt out c.json p.json cam 0 10",
             "video pipeline is not available"},
            {"distances d.csv p.json c.json cam v.txt out -",
             "distances-in-pixels pipeline is not available"},
            {"raw r.csv out", "raw robot-data pipeline is not available"},
            {"tof t.ini out", "Incorrect measurement file path"},
            {"tof t.ini out run bogus", "Could not parse label for outsider datapoints handling"},
            {"recalculated r.csv out", "recalculated CSV pipeline is not available"},
    };
    for (const Case &c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("result: false"), std::string::npos) << c.arguments;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << c.arguments << "\n"
                                                                << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir / "escape"));
}

TEST_F(ExportsTest, TimeOfFlightCylinderToItsOutputs)
{
    writeFile(m_dir / "scan3.ini", tofCylinderIni());
    const HostRun named = runHost("tof scan3.ini out tofrun Remove");
    ASSERT_EQ(named.exitCode, 0) << named.output;
    EXPECT_NE(named.output.find("OutsiderDataPointsHandlingStrategy=\"Remove\", which is different "
                                "from the user settings (=\"Correct\")"),
              std::string::npos);
    EXPECT_EQ(namesIn(m_dir / "out"),
              (std::set<std::string>{"tofrun.obj", "tofrun_debug_TS.obj", "tofrun.cross",
                                     "tofrun_cs_stats.json", "torvik.log"}));
    // Every contour lies on the wall: the mesh's chords cut a little inside it.
    std::istringstream cross(readFile(m_dir / "out" / "tofrun.cross"));
    std::string line;
    int sections = 0;
    while (std::getline(cross, line)) {
        ++sections;
        std::istringstream points(line.substr(line.find(':') + 1));
        std::string point;
        while (std::getline(points, point, '|')) {
            const double radius =
                    std::hypot(std::stod(point), std::stod(point.substr(point.find(';') + 1)));
            EXPECT_GT(radius, 0.15 * 0.9) << line;
            EXPECT_LT(radius, 0.15 * 1.01) << line;
        }
    }
    EXPECT_EQ(sections, 99);

    // Without a run name the file's stem names the outputs.
    const HostRun unnamed = runHost("tof scan3.ini out2");
    ASSERT_EQ(unnamed.exitCode, 0) << unnamed.output;
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out2" / "scan3.obj"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out2" / "scan3.cross"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out2" / "scan3_cs_stats.json"));
}

TEST_F(ExportsTest, RunNameDoesNotOutliveTheCall)
{
    writeFile(m_dir / "scan_07.txt", movingVif());
    ASSERT_TRUE(generateStartAndStopTimesForParallelLaser(m_dir / "scan_07.txt", m_dir / "out"));
    EXPECT_FALSE(processingRunName.has_value());
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out" / "scan_07_video_range.json"));
}

TEST(RunNameTest, SafeNames)
{
    const std::pair<const char *, std::optional<std::string>> cases[] = {
            {"scan_07", std::string("scan_07")},
            {"a.b", std::string("a.b")},
            {"pipe 1 (north)", std::string("pipe_1__north_")},
            {"../up", std::nullopt},
            {"a/b", std::nullopt},
            {"a\\b", std::nullopt},
            {"..", std::nullopt},
            {".", std::nullopt},
            {"", std::nullopt},
            {"x..y", std::nullopt}};
    for (const auto &[name, safe] : cases)
        EXPECT_EQ(makeSafeRunName(name), safe) << name;
    EXPECT_EQ(makeSafeRunName(std::string(300, 'a'))->size(), 100u);
}

TEST(WidePathTest, Conversion)
{
    EXPECT_EQ(widePathToStdPath(L"/data/\u00e9t\u00e9.avi").string(),
              "/data/\xc3\xa9t\xc3\xa9.avi");
    EXPECT_THROW(widePathToStdPath(nullptr), std::filesystem::filesystem_error);
    const wchar_t surrogate[] = {static_cast<wchar_t>(0xDC00), L'\0'};
    EXPECT_THROW(widePathToStdPath(surrogate), std::filesystem::filesystem_error);
}

// The shared library shows the twelve exported functions and nothing else.
TEST(ExportedSymbolsTest, OnlyTheExportedFunctions)
{
    const std::string listing = TestSupport::commandOutput(std::string("nm -DC --defined-only ")
                                                           + PIPEGEOMETRY_SHARED_LIBRARY);
    std::multiset<std::string> names;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        // "<address> <type> <signature>": keep the name before the parameters.
        const std::size_t start = line.find(' ', line.find(' ') + 1) + 1;
        names.insert(line.substr(start, line.find('(') - start));
    }
    const std::string prefix = "Tavrin::Torvik::";
    const std::multiset<std::string> expected{
            prefix + "generatePipeGeometryObjFileFromVideo",
            prefix + "generatePipeGeometryObjFileFromVideo",
            prefix + "generatePipeGeometryObjFileFromVideo",
            prefix + "generatePipeGeometryObjFileFromVideo",
            prefix + "generatePipeGeometryObjFileFromVideo",
            prefix + "generatePipeGeometryObjFileFromVideo",
            prefix + "generatePipeGeometryObjFileFromDistancesCsv",
            prefix + "generatePipeGeometryObjFileFromRawCsv",
            prefix + "generatePipeGeometryObjFileFromTofData",
            prefix + "generatePipeGeometryObjFileFromTofData",
            prefix + "generateRecalculatedCsvFromRawCsv",
            prefix + "generateStartAndStopTimesForParallelLaser"};
    EXPECT_EQ(names, expected) << listing;
}
