/*
 * Drives the pipe-geometry exports end to end on synthetic scans of known shape and checks the
 * exit codes, log text, output file names and recovered radii. Small generators write index files,
 * robot-data CSVs, time-of-flight files and a laser video into the test's folder. Most tests then
 * start a separate host program through runHost, so global settings and the run name begin afresh
 * with each command. Tests about state that outlives a call run the exports inside the test
 * process instead, where the order of the calls is part of what is checked. The last tests cover
 * run names, wide paths and the shared library's symbol table without running an export.
 */
#include "TestSupport.h"

#include "libpipegeometry/TorvikPipelineHelpers.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"
#include "libpipegeometry/core/WidePath.h"
#include "libpipegeometry/torviklib.h"

#include <nlohmann/json.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <sys/wait.h>

using namespace Tavrin::Torvik;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// What one host command left behind. In these tests exit code 0 goes with a successful export, 1
// with an export that returned false, and 3 with an exception that left the library.
struct HostRun
{
    // Stays -1 when the pipe cannot be opened, and is set to -1 again when the host ends by a
    // signal, so neither can pass for an exit code the tests expect.
    int exitCode = -1;
    std::string output;
};

// Runs the host through the shell and collects its output. The arguments are pasted in unquoted,
// so the shell splits them at spaces, and relative names resolve against the working directory
// inherited from the test. Folding stderr into stdout puts log lines and the result line into one
// string, which lets tests compare their positions.
HostRun runHost(const std::string &arguments)
{
    HostRun run;
    FILE *pipe = popen((std::string(PIPEGEOMETRY_HOST) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t read = 0;
    // Reads until the host closes its end. Closing the pipe earlier could cut off a host that is
    // still writing, and the output would lack its last lines.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, read);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code: the code has to be extracted, and exists only
    // if the process exited normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// An index file of (time, meter counter) samples, the camera not turning.
std::string indexFile(const std::vector<std::pair<double, double>> &samples,
                      const std::string &application = "")
{
    // The optional application text has to be a whole section ending in a newline, since it is
    // placed between two other sections as it stands.
    std::string text = "[IndexInfo]\nDistanceUnit=m\n" + application + "[Indexing]\n";
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Time is kept to 10 ms and the counter to 1 mm. That is just fine enough for the inputs
        // used here: a time of 59.95 survives, and so does a crawl of 0.01 m/s, which adds 0.002 m
        // per 0.2 s sample.
        char line[80];
        std::snprintf(line, sizeof line, "Val%05zu=%.2f;%.3f;0;0;90\n", i, samples[i].first,
                      samples[i].second);
        text += line;
    }
    return text;
}

// Samples every 0.2 s from 0 to 60 s of the meter counter at time t.
std::vector<std::pair<double, double>> everyFifthSecond(const std::function<double(double)> &mc)
{
    std::vector<std::pair<double, double>> samples;
    // Time is computed from the index rather than summed, so rounding does not build up: 301
    // samples, with number 21 at 4.2 s and number 300 at 60 s.
    for (int i = 0; i <= 300; ++i)
        samples.emplace_back(0.2 * i, mc(0.2 * i));
    return samples;
}

// The rover stands still until 4.2 s, then travels 0.5 m/s until 60 s.
std::string movingVif(const std::string &application = "")
{
    // The small tolerance counts the sample at 0.2 * 21 as still standing even if the product
    // rounds to just above 4.2. The counter then reaches 0.5 * 55.8 = 27.9 m at 60 s.
    return indexFile(
            everyFifthSecond([](double t) { return t <= 4.2 + 1e-9 ? 0.0 : 0.5 * (t - 4.2); }),
            application);
}

// Four sensors 90 degrees apart turning while the rover drives 1 m through a
// pipe of radius 0.15, as a time-of-flight index file (angles in degrees).
std::string tofCylinderIni()
{
    std::string text = "[TofData]\n";
    int line = 0;
    // 41 positions from 0 to 1 m in steps of 2.5 cm, each with four readings, give 164 lines.
    for (int s = 0; s < 41; ++s) {
        for (int sensor = 0; sensor < 4; ++sensor) {
            // Each step turns the sensors by 0.37 rad, about 21.2 degrees, and the remainder keeps
            // the angle below a full turn. Step 1 of sensor 3 gives 21.1994 + 270 = 291.1994; step
            // 20 of sensor 0 gives 423.99, written as about 63.99.
            const double degrees = std::fmod(s * 0.37 * 180.0 / M_PI + sensor * 90.0, 360.0);
            char entry[96];
            // One running number counts the lines across all sensors, so no key repeats. The last
            // field, 10 to 13, tells the four sensors apart.
            std::snprintf(entry, sizeof entry, "Val%05d=%.4f;%.4f;0.15;%d\n", line++, s / 40.0,
                          degrees, 10 + sensor);
            text += entry;
        }
    }
    return text;
}

// A clockwise helix on a pipe of radius 0.15: 100 samples a turn, 20 turns,
// 2 cm a turn, as a raw robot-data CSV.
std::string helixCylinderCsv()
{
    std::string text = "frame_id,traveled_distance,laser_distance,laser_angle,roll,pitch,yaw\n";
    // Both ends are included, which makes 2001 data lines over 0.40 m. RecalculatedCsvOfACylinder
    // counts on that number.
    for (int i = 0; i <= 2000; ++i) {
        const double turns = i / 100.0;
        char line[96];
        // The angle is in radians and keeps growing instead of wrapping: sample 150 is 1.5 turns
        // in, at distance 0.03 and angle 9.424778.
        std::snprintf(line, sizeof line, "%d,%.6f,0.15,%.6f,0,0,0\n", i, turns * 0.02,
                      turns * 2 * M_PI);
        text += line;
    }
    return text;
}

// The radii of every contour point of a .cross file, and the number of contours.
std::pair<std::vector<double>, int> crossFileRadii(const std::filesystem::path &file)
{
    // Each line of the file is one contour: a prefix up to the colon, then points separated by
    // '|', each written as two coordinates with ';' between them. Every line counts as a contour,
    // whatever number of points it holds.
    std::pair<std::vector<double>, int> result{{}, 0};
    std::istringstream lines(readFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        ++result.second;
        // If a line has no colon, npos + 1 wraps to 0 and the whole line is taken as points.
        std::istringstream points(line.substr(line.find(':') + 1));
        std::string point;
        // std::stod stops at the ';', so the first coordinate needs no cutting. The point
        // 0.09;0.12 gives a radius of 0.15.
        while (std::getline(points, point, '|'))
            result.first.push_back(
                    std::hypot(std::stod(point), std::stod(point.substr(point.find(';') + 1))));
    }
    return result;
}

// A lossless 8 s video of two horizontal laser spots 80 pixels apart, with
// its index file: the camera turns 180 degrees a second while the rover
// drives 5 cm a second, and the configuration files of camera "cam".
bool writeLaserScan(const std::filesystem::path &dir)
{
    // Returns false if the FFV1 writer cannot be opened, before any file of the scan's
    // configuration is written; callers assert on the result.
    const cv::Size size(320, 240);
    cv::VideoWriter writer((dir / "scan.avi").string(), cv::VideoWriter::fourcc('F', 'F', 'V', '1'),
                           25.0, size);
    if (!writer.isOpened())
        return false;
    const cv::Mat frame =
            TestSupport::makeLaserSpotsFrame(size, {{{120.f, 120.f}}, {{200.f, 120.f}}}, 0.0);
    // Every frame is the same picture, so the spot distance stays at 80 pixels and the motion
    // comes from the index file alone. 200 frames at 25 a second last 8 s, the time the index file
    // also covers.
    for (int f = 0; f < 200; ++f)
        writer.write(frame);
    // The video has to be finished on disk before a host process opens it.
    writer.release();
    std::string vif = "[IndexInfo]\nDistanceUnit=m\n[Indexing]\n";
    // 33 samples 0.25 s apart end exactly at 8 s, with the counter running from 0.1 to 0.5 m.
    for (int i = 0; i <= 32; ++i) {
        const double t = 0.25 * i;
        char line[96];
        // The angle falls by 45 degrees a sample: 0, 315, 270 and so on. Starting from 3600 keeps
        // the left side of % positive down to the last sample (3600 - 1440 = 2160), as the
        // remainder of a negative number would be negative.
        std::snprintf(line, sizeof line, "Val%05d=%.2f;%.4f;0;%d;90\n", i, t, 0.1 + 0.05 * t,
                      (3600 - 45 * i) % 360);
        vif += line;
    }
    writeFile(dir / "scan.txt", vif);
    writeFile(dir / "camera.json",
              R"([{"Name": "cam", "ViewAngleH": 60, "LaserDistance": 100, "CenterDistance": 50}])");
    writeFile(dir / "processing.json", R"([{"Name": "cam"}])");
    return true;
}

// The names directly inside a folder, subfolders included but not entered, with the time stamp
// made constant so that sets can be compared: a_00000000_000000_1.obj becomes a_TS_1.obj. Two
// files that differ only in their stamp collapse into one entry. A missing folder makes the
// iterator throw, which fails the test.
std::set<std::string> namesIn(const std::filesystem::path &folder)
{
    std::set<std::string> names;
    const std::regex stamp("_[0-9]{8}_[0-9]{6}");
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(std::regex_replace(entry.path().filename().string(), stamp, "_TS"));
    return names;
}

} // namespace

// Fixture of the tests that need files: m_dir is the folder they write to, and host commands name
// the same files relative to it.
class ExportsTest : public TestSupport::WorkDirTest
{ };

TEST_F(ExportsTest, StartAndStopTimesFromIndexFiles)
{
    // Still until 59.95 s, then 10 cm in the last 50 ms: the start lies within
    // 0.1 s of the end.
    std::vector<std::pair<double, double>> lateStart =
            everyFifthSecond([](double t) { return t < 59.9 ? 0.0 : 0.1; });
    lateStart.back() = {59.95, 0.0};
    // The generated samples end at 60.0, so the last one is moved back to 59.95 before 60.0 is
    // appended again; this keeps the times rising.
    lateStart.emplace_back(60.0, 0.1);
    // Crawling 1 cm/s, too slow to count as moving, until 30 s: no start is
    // found before the last index, long after the counter stopped rising.
    const std::vector<std::pair<double, double>> crawl =
            everyFifthSecond([](double t) { return 0.01 * std::min(t, 30.0); });
    const std::string narrow = "[Application]\nTimeStartSec=10\nTimeEndSec=50\n";
    struct Case
    {
        const char *name;
        std::string vif;
        double start;
        double stop;
    };
    // A time range in the index file can narrow the detected range but not widen it. Movement from
    // 4.2 to 60 s with limits 10 and 50 gives 10 to 50, while limits 2 and 80 leave 4.2 to 60. In
    // the last row only the start is cut, since the counter already stops rising at 30 s.
    const Case cases[] = {{"moving", movingVif(), 4.2, 60.0},
                          {"moving, narrowed", movingVif(narrow), 10.0, 50.0},
                          {"moving, wider",
                           movingVif("[Application]\nTimeStartSec=2\nTimeEndSec=80\n"), 4.2, 60.0},
                          {"late start", indexFile(lateStart), 0.0, 60.0},
                          {"crawl", indexFile(crawl), 0.0, 30.0},
                          {"crawl, narrowed", indexFile(crawl, narrow), 10.0, 30.0}};
    for (const Case &c : cases) {
        // Each case reuses the same file name and output folder, so the host has to replace the
        // JSON of the case before; a stale one would show up as wrong times.
        writeFile(m_dir / "scan_07.txt", c.vif);
        const HostRun run = runHost("times scan_07.txt out");
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        const nlohmann::json range =
                nlohmann::json::parse(readFile(m_dir / "out" / "scan_07_video_range.json"));
        // The file holds an array, and its first element carries the range in seconds.
        EXPECT_NEAR(range[0]["startTime"].get<double>(), c.start, 1e-5) << c.name;
        EXPECT_NEAR(range[0]["endTime"].get<double>(), c.stop, 1e-5) << c.name;
    }
}

TEST_F(ExportsTest, FailuresAreReportedNotThrown)
{
    struct Case
    {
        const char *arguments;
        const char *logged;
    };
    // The named input files do not exist. A missing camera configuration alone does not stop a
    // video run: it logs the default it takes and fails later. A refused run name or strategy
    // label is reported by its own message.
    const Case cases[] = {
            {"times missing.txt out", "Incorrect measurement file path"},
            {"video-wide-null", ""},
            {"video a.avi v.txt out c.json p.json cam", "Using default camera configuration."},
            {"video a.avi v.txt out c.json p.json cam 0 10", "Using default camera configuration."},
            {"video a.avi v.txt out c.json p.json cam 0 10 - -",
             "Using default camera configuration."},
            {"video a.avi v.txt out c.json p.json cam 0 10 - - ../../escape",
             "The run name `../../escape` cannot name files"},
            {"video-wide a.avi v.txt out c.json p.json cam", "Using default camera configuration."},
            {"video-wide a.avi v.txt out c.json p.json cam 0 10",
             "Using default camera configuration."},
            {"distances d.csv p.json c.json cam v.txt out -", "Incorrect measurement file path"},
            {"raw r.csv out", "Incorrect measurement file path"},
            {"tof t.ini out", "Incorrect measurement file path"},
            {"tof t.ini out run bogus", "Unsupported value for outliersHandlingStrategy: `bogus`."},
    };
    for (const Case &c : cases) {
        const HostRun run = runHost(c.arguments);
        // Exit code 1 together with the result line shows that the export returned false; an
        // exception would have given 3 and no result line.
        EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("result: false"), std::string::npos) << c.arguments;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << c.arguments << "\n"
                                                                << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir / "escape"));
}

TEST_F(ExportsTest, RawCsvCylinderToItsOutputs)
{
    writeFile(m_dir / "robot.csv", helixCylinderCsv());
    TestSupport::installShippedSchema(m_dir);
    writeFile(m_dir / "TorvikSettings.json",
              R"({"SavePipeMeshDebugObjFile": false, "CheckMeshIntegrity": false})");
    const HostRun plain = runHost("raw robot.csv out");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    // Sets are compared whole, so an unexpected extra file fails the test just as a missing one
    // does.
    EXPECT_EQ(namesIn(m_dir / "out"),
              (std::set<std::string>{"torvik_output_TS_1.obj", "cross_sections.cross",
                                     "torvik.log"}));
    const auto [radii, sections] = crossFileRadii(m_dir / "out" / "cross_sections.cross");
    // 39 contours over 0.40 m here and 99 over 1 m in the time-of-flight test both fit one contour
    // per centimetre with none at the two ends.
    EXPECT_EQ(sections, 39);
    ASSERT_FALSE(radii.empty());
    // The margin is 1 % of the radius. Neighbouring samples lie 3.6 degrees apart, so a chord
    // between them dips only to 0.15 * cos(1.8 degrees) = 0.14993.
    for (const double radius : radii)
        EXPECT_NEAR(radius, 0.15, 0.0015);

    // Every switch on: each adds its own output beside the two.
    writeFile(m_dir / "TorvikSettings.json",
              R"({"SavePipeMeshDebugObjFile": true, "CheckMeshIntegrity": true,
                  "SavePipeMeshPointsData": true, "SaveCrossSectionPreview": true,
                  "GenerateReport": true, "SaveCrossSectionsObjFile": true,
                  "AnalyzedFramesOutputRootDirectory": "frames",
                  "ReportSkeletonFilesRootDirectory": ")"
                      + std::string(PIPEGEOMETRY_REPORT_SKELETON) + R"("})");
    // A fresh output folder keeps the first run's files out of the set compared below.
    const HostRun all = runHost("raw robot.csv full");
    ASSERT_EQ(all.exitCode, 0) << all.output;
    EXPECT_NE(all.output.find("The mesh is integral."), std::string::npos);
    // UNDEFINED takes the place of the run name, which the raw export does not set and a fresh
    // process does not have yet.
    EXPECT_EQ(namesIn(m_dir / "full"),
              (std::set<std::string>{"torvik_output_TS_1.obj", "cross_sections.cross", "torvik.log",
                                     "Pipe Geometry_debug_TS.obj",
                                     "torvik_output_TS_mesh_points_1.csv", "report_UNDEFINED",
                                     "report_gen", "cross_sections.obj"}));
    // One preview for each of the 39 contours counted in the first run.
    EXPECT_EQ(namesIn(m_dir / "frames" / "UNDEFINED" / "cross-sections").size(), 39u);
    // The report's header: the local time of the run and the run name as the job.
    const std::string info =
            readFile(m_dir / "full" / "report_UNDEFINED" / "data" / "report_info.tex");
    // The date is two, two and four digits, with a literal {} after each hyphen as the TeX source
    // has it. The job name must be on the very next line.
    EXPECT_TRUE(std::regex_search(
            info,
            std::regex(R"(^\\renewcommand\{\\reportDate\}\{\d\d-\{\}\d\d-\{\}\d{4} )"
                       R"(\d\d:\d\d:\d\d\}\n\\renewcommand\{\\reportJobName\}\{UNDEFINED\}\n)")))
            << info;
}

TEST_F(ExportsTest, RecalculatedCsvOfACylinder)
{
    writeFile(m_dir / "robot.csv", helixCylinderCsv());
    const HostRun run = runHost("recalculated robot.csv out");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string cartesian;
    // The output's name carries a time stamp, so it is found by its ending. If there is no such
    // file the text stays empty and the assertion on the header line stops the test.
    for (const auto &entry : std::filesystem::directory_iterator(m_dir / "out")) {
        if (entry.path().filename().string().find("_cartesian_1.csv") != std::string::npos)
            cartesian = readFile(entry.path());
    }
    std::istringstream lines(cartesian);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "x,y,z");
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf", &x, &y, &z), 3) << line;
        // x runs along the pipe, so y and z alone give the radius. These are the converted points
        // themselves, not points on a mesh, hence a much tighter margin than for the contours.
        EXPECT_NEAR(std::hypot(y, z), 0.15, 1e-4) << line;
    }
    // One output line per input line: the helix has samples 0 to 2000.
    EXPECT_EQ(count, 2001);

    writeFile(m_dir / "empty.csv", "frame_id,traveled_distance,laser_distance,laser_angle,roll,"
                                   "pitch,yaw\n");
    const HostRun empty = runHost("recalculated empty.csv out2");
    // This export lets the error out to the host, which exits with 3. The raw export, given the
    // same file below, turns it into a false result and exits with 1.
    EXPECT_EQ(empty.exitCode, 3);
    EXPECT_NE(empty.output.find("exception: "), std::string::npos) << empty.output;
    EXPECT_NE(empty.output.find("No entries were extracted. Check if the file is empty."),
              std::string::npos)
            << empty.output;
    // The mesh road logs the same failure and reports it.
    const HostRun raw = runHost("raw empty.csv out3");
    EXPECT_EQ(raw.exitCode, 1);
    EXPECT_NE(raw.output.find("No entries were extracted. Check if the file is empty."),
              std::string::npos)
            << raw.output;
    EXPECT_EQ(namesIn(m_dir / "out3"), (std::set<std::string>{"torvik.log"}));

    // With one data line the first and the last point are that one.
    writeFile(m_dir / "one.csv", "frame_id,traveled_distance,laser_distance,laser_angle,roll,"
                                 "pitch,yaw\n4,0.5,0.15,1.25,0,0,0\n");
    const std::string log = runHost("recalculated one.csv out4").output;
    // Gives the rest of the line after a label, or an empty string if the label is not in the log.
    // If the line is the last one and has no newline, the length becomes huge and substr stops at
    // the end of the text.
    const auto shown = [&log](const std::string &label) {
        const std::size_t at = log.find(label);
        return at == std::string::npos
                       ? std::string()
                       : log.substr(at + label.size(), log.find('\n', at) - at - label.size());
    };
    // Checked before the two lines are compared, because two missing labels would also compare
    // equal. The label of the last point includes its second space, so that the alignment does not
    // count as a difference.
    EXPECT_NE(shown("First data point: ").find("traveled distance: 0.5"), std::string::npos) << log;
    EXPECT_EQ(shown("First data point: "), shown("Last data point:  "));
}

TEST_F(ExportsTest, VideoOfLaserSpotsToItsOutputs)
{
    ASSERT_TRUE(writeLaserScan(m_dir));
    const HostRun run = runHost("video scan.avi scan.txt out camera.json processing.json cam");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The short form of the command passes neither times nor calibration, so the whole video is
    // used with no calibration.
    EXPECT_NE(run.output.find("Video time range [s]: 0-END"), std::string::npos);
    EXPECT_NE(run.output.find("Calibration parameters: NONE"), std::string::npos);
    EXPECT_EQ(
            namesIn(m_dir / "out"),
            (std::set<std::string>{"torvik_output_TS_dist_px_1.csv", "scan_video_params.json",
                                   "torvik_output_TS_robot_1.csv", "scan.obj", "scan_debug_TS.obj",
                                   "scan.cross", "scan_cs_stats.json", "torvik.log"}));
    // The pinhole distance of spots 80 pixels apart is the wall's radius.
    const double radius = 0.1 * (320 / (2.0 * 80)) / std::tan(M_PI / 6) + 0.05;
    const auto [radii, sections] = crossFileRadii(m_dir / "out" / "scan.cross");
    // The rover covers 0.4 m, from counter 0.1 to 0.5; the exact number of contours is held in
    // sections and compared with the second run further down.
    EXPECT_GT(sections, 20);
    ASSERT_FALSE(radii.empty());
    // The values come from camera.json: 100 and 50 mm and half of the 60 degree view. 0.1 * 2 /
    // 0.57735 + 0.05 is about 0.396 m, and 1 % of that allows roughly 4 mm.
    for (const double r : radii)
        EXPECT_NEAR(r, radius, radius * 0.01);

    // The pixel distances it saved give the same pipe again.
    std::string distances;
    // Copying to a fixed name drops the time stamp, so that the next command can name the file.
    for (const auto &entry : std::filesystem::directory_iterator(m_dir / "out")) {
        if (entry.path().filename().string().find("_dist_px_1.csv") != std::string::npos)
            std::filesystem::copy_file(entry.path(), m_dir / "dist_px.csv");
    }
    const HostRun again =
            runHost("distances dist_px.csv out/scan_video_params.json camera.json cam scan.txt "
                    "out2 -");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    // No run name is given here, so the outputs get their general names, unlike the video run,
    // which named its files after scan.avi.
    EXPECT_EQ(namesIn(m_dir / "out2"),
              (std::set<std::string>{"torvik_output_TS_robot_1.csv", "torvik_output_TS_1.obj",
                                     "Pipe Geometry_debug_TS.obj", "cross_sections.cross",
                                     "torvik.log"}));
    EXPECT_EQ(crossFileRadii(m_dir / "out2" / "cross_sections.cross").second, sections);

    // Statistics that cannot be written leave the pipe made: the run succeeds.
    std::filesystem::create_directories(m_dir / "out3" / "scan_cs_stats.json");
    // The directory just created occupies the name of the statistics file, so opening that file
    // for writing has to fail while the rest of the folder stays writable.
    const HostRun noStatistics =
            runHost("video scan.avi scan.txt out3 camera.json processing.json cam");
    ASSERT_EQ(noStatistics.exitCode, 0) << noStatistics.output;
    EXPECT_NE(noStatistics.output.find("Unable to open the file: `out3/scan_cs_stats.json`"),
              std::string::npos)
            << noStatistics.output;
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out3" / "scan.cross"));
}

// A distances run whose camera, video parameters or index file cannot serve
// ends before the robot points: the folder holds only the log.
TEST_F(ExportsTest, DistancesCsvFailuresWriteNothing)
{
    ASSERT_TRUE(writeLaserScan(m_dir));
    // One line per video frame with the spot distance of 80 pixels, the same input that
    // writeLaserScan's video stands for, without having to decode it.
    std::string distances = "frame_id,distance_px\n";
    for (int frame = 0; frame < 200; ++frame)
        distances += std::to_string(frame) + ",80\n";
    writeFile(m_dir / "dist_px.csv", distances);
    // These parameters have to agree with scan.txt: 200 frames at 25 a second cover the 8 s of its
    // samples.
    writeFile(m_dir / "params.json",
              R"({"FPS": 25, "FrameCount": 200, "FrameSize": {"Height": 240, "Width": 320}})");
    std::string noUnit = readFile(m_dir / "scan.txt");
    // 15 is the length of the removed text with its newline, so the section stays well formed and
    // lacks only the unit.
    noUnit.erase(noUnit.find("DistanceUnit=m\n"), 15);
    writeFile(m_dir / "nounit.txt", noUnit);
    struct Case
    {
        const char *arguments;
        const char *logged;
    };
    const Case cases[] = {
            {"params.json camera.json nocam scan.txt",
             "Could not find device config for camera: nocam"},
            {"missing.json camera.json cam scan.txt", "missing.json"},
            {"params.json camera.json cam nounit.txt", "No such node (IndexInfo.DistanceUnit)"},
    };
    for (const Case &c : cases) {
        const HostRun run = runHost(std::string("distances dist_px.csv ") + c.arguments + " out -");
        EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << c.arguments << "\n"
                                                                << run.output;
        EXPECT_EQ(namesIn(m_dir / "out"), std::set<std::string>{"torvik.log"}) << c.arguments;
        // Each case, and the good run after the loop, has to start without the folder; otherwise
        // leftovers could be taken for its own output.
        std::filesystem::remove_all(m_dir / "out");
    }
    // The same files with the known camera and a whole index file make a pipe.
    const HostRun run = runHost("distances dist_px.csv params.json camera.json cam scan.txt out -");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out" / "cross_sections.cross"));
}

TEST_F(ExportsTest, VideoCalibrationIsSettledBeforeTheRun)
{
    struct Case
    {
        const char *calibration;
        const char *logged;
    };
    // The first two rows repeat one command to check two of its messages. A slope of 0.0000005
    // counts as zero and drops the calibration, while 0.000001 is accepted even though five
    // decimals also print it as 0.00000. With only one of the two values given, neither is used.
    const Case cases[] = {
            {"0.0000005 0.1", "Calibration slope cannot be 0.0! Skipping RT850 calibration."},
            {"0.0000005 0.1", "Calibration parameters: NONE"},
            {"0.000001 0.1", "Calibration parameters: slope = 0.00000, intercept = 0.10000"},
            {"-2.5 3", "Calibration parameters: slope = -2.50000, intercept = 3.00000"},
            {"1.5 -", "Only one of calibration parameters was provided - NOT using calibration!"},
            {"- -", "Calibration parameters: NONE"},
    };
    for (const Case &c : cases) {
        const HostRun run = runHost(std::string("video a.avi v.txt out c.json p.json cam 2.5 10 ")
                                    + c.calibration + " run1");
        // The video and configuration files do not exist, so every case fails in the end; only
        // what was logged on the way matters.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << c.calibration << "\n"
                                                                << run.output;
        // The start keeps its short form while the end is printed with six decimals.
        EXPECT_NE(run.output.find("Video time range [s]: 2.5-10.000000"), std::string::npos);
    }
}

// A configuration that cannot be read gives way to its fall-back and the run
// goes on to the index file; under ThrowOnError it ends the run there.
TEST_F(ExportsTest, VideoConfigurationFallBacks)
{
    TestSupport::installShippedSchema(m_dir);
    writeFile(m_dir / "processing.json", R"([{"Name": "cam"}])");
    writeFile(m_dir / "other.json", R"([{"Name": "other", "ViewAngleH": 60}])");
    struct Case
    {
        bool throwOnError;
        const char *configs;
        std::vector<std::string> logged;
        std::vector<std::string> notLogged;
    };
    const std::string processingFallBack = "[FB] Using default image processing configuration.";
    const std::string cameraFallBack = "[FB] Using default camera configuration.";
    // Serves as the mark that a run got as far as the index file. That file does not exist either,
    // so the exit code is 1 in every case and only the log tells how far the run went.
    const std::string vifRead = "(path: `v.txt`)";
    // p.json does not exist and other.json has no entry for cam, so the rows pair a failing or a
    // working processing file with a failing camera file. The unwanted texts matter most under
    // ThrowOnError: they show that the run stopped at the first unreadable configuration instead
    // of falling back.
    const Case cases[] = {
            {false, "other.json p.json", {processingFallBack, cameraFallBack, vifRead}, {}},
            {false,
             "other.json processing.json",
             {"Could not find device config for camera: cam", cameraFallBack, vifRead},
             {processingFallBack}},
            {true, "other.json p.json", {"(path: `p.json`)"}, {processingFallBack, vifRead}},
            {true,
             "other.json processing.json",
             {"Could not find device config for camera: cam"},
             {cameraFallBack, vifRead}},
    };
    for (const Case &c : cases) {
        // The host reads its settings from this file, so it has to be rewritten before each start.
        writeFile(m_dir / "TorvikSettings.json",
                  std::string(R"({"ThrowOnError": )") + (c.throwOnError ? "true}" : "false}"));
        const HostRun run = runHost(std::string("video a.avi v.txt out ") + c.configs + " cam");
        EXPECT_EQ(run.exitCode, 1) << c.configs << "\n" << run.output;
        for (const std::string &text : c.logged)
            EXPECT_NE(run.output.find(text), std::string::npos) << c.configs << ": " << text;
        for (const std::string &text : c.notLogged)
            EXPECT_EQ(run.output.find(text), std::string::npos) << c.configs << ": " << text;
    }
}

TEST_F(ExportsTest, TimeOfFlightCylinderToItsOutputs)
{
    writeFile(m_dir / "scan3.ini", tofCylinderIni());
    const HostRun named = runHost("tof scan3.ini out tofrun Remove");
    ASSERT_EQ(named.exitCode, 0) << named.output;
    EXPECT_NE(named.output.find("OutsiderDataPointsHandlingStrategy=\"Remove\", which is different "
                                "from the user settings (=\"Correct\")"),
              std::string::npos);
    // The given run name replaces both the general output names and the input's stem.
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
            // The lower bound lets a chord span up to about 51 degrees (twice the arc cosine of
            // 0.9). A mesh joining two sensors 90 degrees apart by a straight line would dip to
            // 0.15 * cos(45 degrees) = 0.106 and fail.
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

    // Statistics that cannot be written leave the pipe made: the run succeeds.
    std::filesystem::create_directories(m_dir / "out3" / "scan3_cs_stats.json");
    // A directory stands where the statistics file should go, so writing it fails after the mesh
    // and the contours are done.
    const HostRun noStatistics = runHost("tof scan3.ini out3");
    ASSERT_EQ(noStatistics.exitCode, 0) << noStatistics.output;
    EXPECT_NE(noStatistics.output.find("Unable to open the file: `out3/scan3_cs_stats.json`"),
              std::string::npos)
            << noStatistics.output;
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out3" / "scan3.cross"));
}

TEST_F(ExportsTest, TimeOfFlightStrategyOverrideOutlivesTheCall)
{
    writeFile(m_dir / "scan3.ini", tofCylinderIni());
    // The override messages name the old and the new value, so the sequence below only fits if it
    // starts from Correct.
    ASSERT_EQ(settings.OutsiderDataPointsHandlingStrategyForTof, OutliersHandlingStrategy::Correct);
    ASSERT_TRUE(generatePipeGeometryObjFileFromTofData(m_dir / "scan3.ini", m_dir / "first",
                                                       std::string("a"), std::string("Remove")));
    EXPECT_EQ(settings.OutsiderDataPointsHandlingStrategyForTof, OutliersHandlingStrategy::Remove);
    EXPECT_NE(readFile(m_dir / "first" / "torvik.log")
                      .find("OutsiderDataPointsHandlingStrategy=\"Remove\", which is different "
                            "from the user settings (=\"Correct\")"),
              std::string::npos);

    ASSERT_TRUE(generatePipeGeometryObjFileFromTofData(m_dir / "scan3.ini", m_dir / "second",
                                                       std::string("b"), std::string("Correct")));
    EXPECT_EQ(settings.OutsiderDataPointsHandlingStrategyForTof, OutliersHandlingStrategy::Correct);
    // The log stays where the process's first call put it.
    EXPECT_NE(readFile(m_dir / "first" / "torvik.log")
                      .find("OutsiderDataPointsHandlingStrategy=\"Correct\", which is different "
                            "from the user settings (=\"Remove\")"),
              std::string::npos);

    // A request equal to the setting changes nothing and says nothing.
    ASSERT_TRUE(generatePipeGeometryObjFileFromTofData(m_dir / "scan3.ini", m_dir / "third",
                                                       std::string("c"), std::string("Correct")));
    // All three calls wrote to the log in the first folder. Correct to Remove and Remove to
    // Correct are overrides, Correct to Correct is not, which makes two.
    const std::string log = readFile(m_dir / "first" / "torvik.log");
    std::size_t overrides = 0;
    // Each search starts one character after the previous hit, so it moves on to the next message
    // and the loop ends when none is left.
    for (std::size_t at = log.find("user settings will be overridden"); at != std::string::npos;
         at = log.find("user settings will be overridden", at + 1))
        ++overrides;
    EXPECT_EQ(overrides, 2u);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "third" / "c.obj"));
}

// The statistics follow the mesh and its cross-sections: their failure is
// logged and the run still counts as done.
TEST_F(ExportsTest, FailedStatisticsLeaveTheRunDone)
{
    writeFile(m_dir / "scan3.ini", tofCylinderIni());
    std::filesystem::create_directories(m_dir / "out" / "tofrun_cs_stats.json");
    // The call runs inside the test process with an absolute output folder, so the log shows the
    // full path and not the relative one the host runs print.
    ASSERT_TRUE(generatePipeGeometryObjFileFromTofData(m_dir / "scan3.ini", m_dir / "out",
                                                       std::string("tofrun"), std::nullopt));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out" / "tofrun.cross"));
    EXPECT_NE(readFile(m_dir / "out" / "torvik.log")
                      .find("Unable to open the file: `"
                            + (m_dir / "out" / "tofrun_cs_stats.json").string()),
              std::string::npos);
}

// An unknown label falls back to Keep like a settings value; only when the
// fall-back throws does the setting stay.
TEST_F(ExportsTest, TimeOfFlightUnknownStrategyLabel)
{
    writeFile(m_dir / "scan3.ini", tofCylinderIni());
    ASSERT_EQ(settings.OutsiderDataPointsHandlingStrategyForTof, OutliersHandlingStrategy::Correct);
    // Labels are case-sensitive: "remove" is not Remove and counts as unknown. The run still
    // succeeds, and the log reports the switch to Keep as an ordinary override.
    ASSERT_TRUE(generatePipeGeometryObjFileFromTofData(m_dir / "scan3.ini", m_dir / "first",
                                                       std::string("a"), std::string("remove")));
    EXPECT_EQ(settings.OutsiderDataPointsHandlingStrategyForTof, OutliersHandlingStrategy::Keep);
    EXPECT_NE(readFile(m_dir / "first" / "torvik.log")
                      .find("OutsiderDataPointsHandlingStrategy=\"Keep\", which is different "
                            "from the user settings (=\"Correct\")"),
              std::string::npos);

    // The label is read before the run's logging is set up.
    const TestSupport::LogCapture log;
    // The setting is global to the process, so it is put back right after the call. An exception
    // leaving the call would fail the test here, so the error has to be handled inside the export.
    settings.ThrowOnError = true;
    generatePipeGeometryObjFileFromTofData(m_dir / "scan3.ini", m_dir / "second", std::string("b"),
                                           std::string("Bogus"));
    settings.ThrowOnError = false;
    EXPECT_EQ(settings.OutsiderDataPointsHandlingStrategyForTof, OutliersHandlingStrategy::Keep);
    // Both messages are looked up in the capture and not in a log file, because they are issued
    // before the call sets up its own logging.
    EXPECT_TRUE(log.contains("Unsupported value for outliersHandlingStrategy: `Bogus`."));
    EXPECT_TRUE(log.contains("Could not parse label for outsider datapoints handling strategy -- "
                             "will use the default value."));
}

// Two failures leave the library as exceptions, for the host to tell apart:
// a failed recalculated CSV (the logging then stays up) and a wide path that
// names no characters.
TEST_F(ExportsTest, SomeFailuresLeaveAsExceptions)
{
    struct Case
    {
        const char *arguments;
        const char *thrown;
    };
    const Case cases[] = {
            {"recalculated r.csv out", "exception: Incorrect measurement file path"},
            {"video-wide-unpaired", "Cannot convert character sequence"},
    };
    for (const Case &c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 3) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.thrown), std::string::npos) << c.arguments << "\n"
                                                                << run.output;
        // Only the library's unloading closes the loggers, after the host is done.
        EXPECT_GT(run.output.find("Shutting down all loggers."), run.output.find("exception: "))
                << c.arguments << "\n"
                << run.output;
        // The host prints a result only when the export returns, so its absence confirms that the
        // exception passed through.
        EXPECT_EQ(run.output.find("result:"), std::string::npos) << c.arguments;
    }
}

// The logging that a thrown failure left up serves the next call.
TEST_F(ExportsTest, CallAfterAThrownFailureRuns)
{
    // Both calls have to be made in this process, since the point is the logging left over from
    // the first. They share an output folder, so the log is in the same place whichever call
    // opened it.
    EXPECT_THROW(generateRecalculatedCsvFromRawCsv(m_dir / "missing.csv", m_dir / "out"),
                 TorvikError);
    writeFile(m_dir / "robot.csv", helixCylinderCsv());
    EXPECT_TRUE(generateRecalculatedCsvFromRawCsv(m_dir / "robot.csv", m_dir / "out"));
    EXPECT_NE(readFile(m_dir / "out" / "torvik.log").find("Received CSV path: "),
              std::string::npos);
}

// An environment that cannot be set up ends the exports that set it up
// themselves at once: nothing is read and the logging, already shut down,
// is not shut down again. The video and time-of-flight exports shut it down
// once more after their pipeline.
TEST_F(ExportsTest, EnvironmentThatCannotBeSetUpStopsTheCall)
{
    writeFile(m_dir / "blocker", "x");
    TestSupport::installShippedSchema(m_dir);
    // blocker is a regular file, so no directory can be created beneath it and the logs folder
    // cannot be made.
    writeFile(m_dir / "TorvikSettings.json", R"({"LogsDirectory": "blocker/logs"})");
    struct Case
    {
        const char *arguments;
        // True if "No loggers to close." must appear before the result line, from a second
        // shutdown inside the export. Otherwise the message may come only after the result, or not
        // at all; a missing text has position npos, which is not smaller than the result's
        // position.
        bool shutDownAgain;
    };
    const Case cases[] = {
            {"times v.txt out", false},
            {"distances d.csv p.json c.json cam v.txt out run", false},
            {"raw r.csv out", false},
            {"recalculated r.csv out", false},
            {"video a.avi v.txt out c.json p.json cam", true},
            {"tof t.ini out", true},
    };
    for (const Case &c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("Could not initialize Torvik's working envirnment. Torvik will "
                                  "now terminate."),
                  std::string::npos)
                << c.arguments << "\n"
                << run.output;
        // The input files are missing as well, so this message would appear if the export went on
        // to read them.
        EXPECT_EQ(run.output.find("Incorrect measurement file path"), std::string::npos)
                << c.arguments << "\n"
                << run.output;
        // The library's unloading closes nothing either, after the result.
        EXPECT_EQ(run.output.find("No loggers to close.") < run.output.find("result: false"),
                  c.shutDownAgain)
                << c.arguments << "\n"
                << run.output;
    }
}

// The run name is never cleared: it carries over to later calls of the
// process. The distances export takes its name only while there is none.
TEST_F(ExportsTest, RunNameOutlivesTheCall)
{
    // The input files do not exist and the call fails, yet the name has already been set by then.
    EXPECT_FALSE(generatePipeGeometryObjFileFromDistancesCsv(
            m_dir / "d.csv", m_dir / "p.json", m_dir / "c.json", "cam", m_dir / "v.txt",
            m_dir / "out", std::string("first")));
    EXPECT_EQ(getProcessingRunName(), "first");
    EXPECT_FALSE(generatePipeGeometryObjFileFromDistancesCsv(
            m_dir / "d.csv", m_dir / "p.json", m_dir / "c.json", "cam", m_dir / "v.txt",
            m_dir / "out", std::string("second")));
    // The second name is ignored because one is already set.
    EXPECT_EQ(getProcessingRunName(), "first");

    // A raw robot-data run, which names nothing itself, reports under it.
    writeFile(m_dir / "robot.csv", helixCylinderCsv());
    settings.CheckMeshIntegrity = false;
    settings.SavePipeMeshDebugObjFile = false;
    settings.GenerateReport = true;
    settings.ReportSkeletonFilesRootDirectory = Path(PIPEGEOMETRY_REPORT_SKELETON);
    // Has to run before the start and stop times are generated: those change the run name, and the
    // report folder would be called report_scan_07.
    ASSERT_TRUE(generatePipeGeometryObjFileFromRawCsv(m_dir / "robot.csv", m_dir / "raw"));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "raw" / "report_first"));

    // The start and stop times replace it with the index file's stem.
    writeFile(m_dir / "scan_07.txt", movingVif());
    // This export overwrites an existing run name, unlike the distances export.
    ASSERT_TRUE(generateStartAndStopTimesForParallelLaser(m_dir / "scan_07.txt", m_dir / "out"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out" / "scan_07_video_range.json"));
    EXPECT_EQ(getProcessingRunName(), "scan_07");
}

// Without a run name the video's file name without its last extension names
// the run, even when the run then fails.
TEST_F(ExportsTest, VideoRunNameIsTheVideoStem)
{
    const std::pair<const char *, const char *> cases[] = {{"pipe.avi", "pipe"},
                                                           {"a.b.mp4", "a.b"}};
    // The folder does not enter the name. The second round also shows that a video run replaces a
    // name left by an earlier call: "pipe" gives way to "a.b".
    for (const auto &[video, name] : cases) {
        EXPECT_FALSE(generatePipeGeometryObjFileFromVideo(
                m_dir / "folder" / video, m_dir / "v.txt", m_dir / "out", m_dir / "c.json",
                m_dir / "p.json", "cam", 0.0, 1.0, std::nullopt, std::nullopt));
        EXPECT_EQ(getProcessingRunName(), name);
    }
}

TEST(RunNameTest, SafeNames)
{
    // No value means the name is refused. Path separators, "." and a double dot anywhere, even in
    // "x..y", are refused. Otherwise a leading dot, spaces and parentheses each become one
    // underscore, so "pipe 1 (north)" gives "pipe_1__north_" with two underscores in the middle,
    // while inner and trailing dots stay.
    const std::pair<const char *, std::optional<std::string>> cases[] = {
            {"scan_07", std::string("scan_07")},
            {"a.b", std::string("a.b")},
            {".hidden", std::string("_hidden")},
            {".x.y", std::string("_x.y")},
            {"pipe 1 (north)", std::string("pipe_1__north_")},
            {"../up", std::nullopt},
            {"a/b", std::nullopt},
            {"a\\b", std::nullopt},
            {"..", std::nullopt},
            {".", std::nullopt},
            {"", std::nullopt},
            {"x..y", std::nullopt},
            {"scan.", std::string("scan.")}};
    for (const auto &[name, safe] : cases)
        EXPECT_EQ(makeSafeRunName(name), safe) << name;
    // A name that is too long is cut to 100 characters, not refused.
    EXPECT_EQ(makeSafeRunName(std::string(300, 'a'))->size(), 100u);
}

// The name given, else the input's stem, becomes the run name; a refused one
// leaves the run name as it was.
TEST(RunNameTest, AppliedNames)
{
    // Only the stem is used, so the file does not have to exist.
    const Path input("/data/scan_07.ini");
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
            {std::nullopt, std::string("scan_07")},
            {std::string(""), std::string("scan_07")},
            {std::string("pipe"), std::string("pipe")},
            {std::string(".pipe"), std::string("_pipe")},
            {std::string("../pipe"), std::nullopt}};
    for (const auto &[given, applied] : cases) {
        // Reset in each round, because the name is global and a refused one must be seen to leave
        // exactly this value.
        processingRunName = "before";
        EXPECT_EQ(applyProcessingRunName(given, input), applied.has_value()) << given.value_or("-");
        // With no expected name the old one has to be still there. The "-" only labels a case
        // without a given name in the failure message.
        EXPECT_EQ(processingRunName, applied.value_or("before")) << given.value_or("-");
    }
}

TEST(WidePathTest, Conversion)
{
    // The wide é (U+00E9) becomes the two bytes C3 A9, so the path is UTF-8.
    EXPECT_EQ(widePathToStdPath(L"/data/\u00e9t\u00e9.avi").string(),
              "/data/\xc3\xa9t\xc3\xa9.avi");
    EXPECT_THROW(widePathToStdPath(nullptr), std::filesystem::filesystem_error);
    const wchar_t surrogate[] = {static_cast<wchar_t>(0xDC00), L'\0'};
    EXPECT_THROW(widePathToStdPath(surrogate), std::filesystem::filesystem_error);
}

// The shared library shows the twelve exported functions and nothing else.
TEST(ExportedSymbolsTest, OnlyTheExportedFunctions)
{
    // Lists the defined dynamic symbols with readable C++ names, so anything exported by accident,
    // such as an instantiated template, shows up as well.
    const std::string listing = TestSupport::commandOutput(std::string("nm -DC --defined-only ")
                                                           + PIPEGEOMETRY_SHARED_LIBRARY);
    // A multiset, because overloads share one name once their parameters are cut off: the video
    // export has to appear six times, not once.
    std::multiset<std::string> names;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        // "<address> <type> <signature>": keep the name before the parameters.
        const std::size_t start = line.find(' ', line.find(' ') + 1) + 1;
        // The name starts after the second space: in "0010 T A::f(int)" that is position 7, and
        // cutting at the parenthesis leaves "A::f". A data symbol has no parenthesis, so the rest
        // of the line is kept and would fail the comparison.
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
    // Counts have to match too, so adding or removing an overload of an exported function means
    // changing the list above.
    EXPECT_EQ(names, expected) << listing;
}
