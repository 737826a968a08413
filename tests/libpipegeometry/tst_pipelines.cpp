/*
 * Runs the mesh and cross-section stage and its helper steps on small synthetic data and checks
 * the files, log lines and error codes they leave. CylinderGenerator stands in for a real mesh
 * generator, and runStage passes it to computeMeshAndCrossSections, then gathers the produced file
 * names with time stamps made uniform. The global settings choose the outputs, so a test sets them
 * before it runs the stage. Other tests call the CSV, report and distance range steps directly,
 * and compare whole files where the exact layout matters.
 */
#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/AbstractMeshGenerator.h"
#include "libpipegeometry/RobotData/VideoIndexFileExtractor.h"
#include "libpipegeometry/TorvikPipelineHelpers.h"
#include "libpipegeometry/core/DebugLog.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <regex>
#include <set>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;
using namespace Tavrin::Torvik::PipeGeometry::Mesh;
using Tavrin::Torvik::RobotData::RobotLiveDataPoint;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// A mesh generator that hands out a fixed cylinder and, in its debug model,
// one more object.
class CylinderGenerator : public AbstractMeshGenerator
{
public:
    explicit CylinderGenerator(Object3D object) : m_object(std::move(object)) { }

protected:
    // Accepts anything, so that faulty meshes reach the stage itself and its own checks are the
    // ones under test.
    void assertInputIsCorrect() override { }
    void generateModelInternal() override
    {
        // The sensor_lines object is a marker: it has to show up in the debug OBJ file and stay
        // out of the normal one.
        m_model = Model3D(m_object, {Object3D({{0, 0, 0}, {1, 0, 0}}, {{1, 2}}, {},
                                              ObjectSource::HelixScan, ObjectType::sensor_lines)});
    }

private:
    Object3D m_object;
};

// The one file in the folder whose name holds the part.
std::string readFileNamed(const std::filesystem::path &folder, const std::string &part)
{
    std::string content;
    int found = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(part) != std::string::npos) {
            content = readFile(entry.path());
            ++found;
        }
    }
    // A non-fatal check, since the fatal GoogleTest assertions cannot be used in a function that
    // returns a value. With several matches the content of the last one visited is returned.
    EXPECT_EQ(found, 1) << part;
    return content;
}

// Every file under the folder, relative to it, with time stamps made "TS".
std::set<std::string> filesUnder(const std::filesystem::path &folder)
{
    std::set<std::string> files;
    // runStage asks for the frames folder even when no frames were written; iterating over a
    // missing folder would throw.
    if (!std::filesystem::exists(folder))
        return files;
    // An underscore, eight digits, an underscore and six digits. Files whose names differ in this
    // part alone become one entry of the set.
    const std::regex stamp("_[0-9]{8}_[0-9]{6}");
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().lexically_relative(folder).string();
        // The report is one output however many files it has.
        if (name.rfind("report_", 0) == 0) {
            // Keeps the part before the first slash, so all files below "report_UNDEFINED" count
            // as that one name. A name without a slash is kept whole, since find then returns
            // npos.
            files.insert(name.substr(0, name.find('/')));
            continue;
        }
        files.insert(std::regex_replace(name, stamp, "_TS"));
    }
    return files;
}

// Reads one contour per line. The text up to the colon is dropped, the points are separated by
// '|', and y and z within a point by ';'. The dropped part is not needed by the callers, so x is
// set to 0.
std::vector<std::vector<Vector3>> contoursOfCrossFile(const std::filesystem::path &file)
{
    std::vector<std::vector<Vector3>> contours;
    std::istringstream lines(readFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<Vector3> contour;
        std::istringstream points(line.substr(line.find(':') + 1));
        std::string point;
        // std::stof stops at the first character that is not part of a number, so "0.1;0.2" gives
        // y = 0.1, and the text after the semicolon gives z = 0.2.
        while (std::getline(points, point, '|'))
            contour.push_back(
                    {0.f, std::stof(point), std::stof(point.substr(point.find(';') + 1))});
        contours.push_back(contour);
    }
    return contours;
}

// Tests call this with false first and then turn on what they need, so their expected file lists
// do not depend on the default settings.
void setAllOutputSwitches(bool on)
{
    settings.CheckMeshIntegrity = on;
    settings.SavePipeMeshDebugObjFile = on;
    settings.SavePipeMeshPointsData = on;
    settings.SaveCrossSectionPreview = on;
    settings.GenerateReport = on;
    settings.SaveCrossSectionsObjFile = on;
}

} // namespace

// Holds the settings that the stage tests share, and keeps the output of the last runStage call so
// that a test can look at the model and the cross-sections besides the files.
class PipelineTest : public TestSupport::WorkDirTest
{
protected:
    void SetUp() override
    {
        TestSupport::WorkDirTest::SetUp();
        // The frames go beside the stage's output folder rather than into it, which is why
        // runStage collects them separately.
        settings.AnalyzedFramesOutputRootDirectory = Path(m_dir.string()) / "frames";
        settings.ReportSkeletonFilesRootDirectory = Path(PIPEGEOMETRY_REPORT_SKELETON);
        // On the cylinder of length 1 this step gives nine cross-sections, at 0.1 to 0.9; the two
        // ends are not cut.
        settings.CrossSectionsStepSizeInProjectUnits = 0.1f;
    }

    // Runs the stage once in its own folder below m_dir and returns the files it produced, with
    // preview frames listed under "frames/". Without a stem the default names are used.
    std::set<std::string> runStage(const std::string &folder,
                                   const std::optional<std::string> &stem = std::nullopt)
    {
        Object3D cylinder = TestSupport::makeCylinderObject(21, 72, 0.2f, 1.f);
        // Gives the mesh points CSV a record to list.
        cylinder.auxiliaryData.push_back(
                {0, cylinder.vertices[0], PointValidityStatus::Valid, std::nullopt, {}});
        CylinderGenerator generator(cylinder);
        const Path output = Path((m_dir / folder).string());
        output.createDirectories();
        m_output = computeMeshAndCrossSections(generator, std::nullopt, output, stem);
        std::set<std::string> files = filesUnder(m_dir / folder);
        for (const std::string &frame : filesUnder(m_dir / "frames"))
            files.insert("frames/" + frame);
        // The frames folder is shared by all runs of a test. Left in place, the previews of one
        // run would be counted as output of the next.
        std::filesystem::remove_all(m_dir / "frames");
        return files;
    }

    PipelineOutput m_output;
};

TEST_F(PipelineTest, EachOutputSwitchAddsExactlyItsOutput)
{
    setAllOutputSwitches(false);
    const std::set<std::string> base = runStage("none");
    // The mesh OBJ and the .cross file are written even with all switches off, so they form the
    // base to which the other expectations are added.
    EXPECT_EQ(base, (std::set<std::string>{"torvik_output_TS_1.obj", "cross_sections.cross"}));
    EXPECT_EQ(m_output.crossSections.size(), 9u);
    // The generator did supply a second object; it is dropped from the model when no debug file is
    // wanted.
    EXPECT_TRUE(m_output.model.additionalObjects.empty());

    // Pairs a switch in the global settings with the files it must add to the base set.
    struct Row
    {
        bool *setting;
        std::set<std::string> added;
    };
    // The integrity check writes to the log and adds no file. The preview adds one image per
    // cross-section, named by its distance with five decimals, in a folder called UNDEFINED
    // because no stem is given.
    const Row rows[] = {
            {&settings.CheckMeshIntegrity, {}},
            {&settings.SavePipeMeshDebugObjFile, {"Pipe Geometry_debug_TS.obj"}},
            {&settings.SavePipeMeshPointsData, {"torvik_output_TS_mesh_points_1.csv"}},
            {&settings.SaveCrossSectionPreview,
             {"frames/UNDEFINED/cross-sections/cs_0.10000_cs.tif",
              "frames/UNDEFINED/cross-sections/cs_0.20000_cs.tif",
              "frames/UNDEFINED/cross-sections/cs_0.30000_cs.tif",
              "frames/UNDEFINED/cross-sections/cs_0.40000_cs.tif",
              "frames/UNDEFINED/cross-sections/cs_0.50000_cs.tif",
              "frames/UNDEFINED/cross-sections/cs_0.60000_cs.tif",
              "frames/UNDEFINED/cross-sections/cs_0.70000_cs.tif",
              "frames/UNDEFINED/cross-sections/cs_0.80000_cs.tif",
              "frames/UNDEFINED/cross-sections/cs_0.90000_cs.tif"}},
            {&settings.GenerateReport, {"report_UNDEFINED", "report_gen"}},
            {&settings.SaveCrossSectionsObjFile, {"cross_sections.obj"}},
    };
    // Numbers the output folders, so that files from one row cannot be mistaken for output of the
    // next.
    int n = 0;
    for (const Row &row : rows) {
        // Reset for each row; otherwise the switches of earlier rows would stay on and add their
        // files too.
        setAllOutputSwitches(false);
        *row.setting = true;
        const std::set<std::string> files = runStage("switch" + std::to_string(n++));
        std::set<std::string> expected = base;
        expected.insert(row.added.begin(), row.added.end());
        EXPECT_EQ(files, expected);
    }
}

TEST_F(PipelineTest, StemNamesFilesAndObjects)
{
    setAllOutputSwitches(false);
    settings.SavePipeMeshDebugObjFile = true;
    settings.SaveCrossSectionsObjFile = true;
    settings.MaxNumPointsPerCrossSection = 36;
    // The stem replaces the default name in the mesh, debug and .cross files, and the mesh OBJ
    // loses its time stamp. The cross-sections OBJ keeps its fixed name.
    EXPECT_EQ(runStage("out", std::string("run7")),
              (std::set<std::string>{"run7.obj", "run7_debug_TS.obj", "run7.cross",
                                     "cross_sections.obj"}));
    EXPECT_NE(readFile(m_dir / "out" / "run7.obj").find("o run7/mesh\n"), std::string::npos);
    // The further object belongs in the debug file alone.
    EXPECT_EQ(readFile(m_dir / "out" / "run7.obj").find("sensor_lines"), std::string::npos);
    std::string debug;
    for (const auto &entry : std::filesystem::directory_iterator(m_dir / "out")) {
        // The debug file's name ends in a time stamp that is not known here, so it is found by its
        // beginning.
        if (entry.path().filename().string().rfind("run7_debug_", 0) == 0)
            debug = readFile(entry.path());
    }
    EXPECT_NE(debug.find("o run7/sensor_lines\n"), std::string::npos);
    EXPECT_NE(
            readFile(m_dir / "out" / "cross_sections.obj").find("o Cross_Sections/cross_sections"),
            std::string::npos);

    // Every contour, reduced to 36 points, lies on the wall.
    const std::vector<std::vector<Vector3>> contours =
            contoursOfCrossFile(m_dir / "out" / "run7.cross");
    // Stops the test on a wrong count; with no contours at all the loop below would check nothing
    // and pass.
    ASSERT_EQ(contours.size(), 9u);
    for (const std::vector<Vector3> &contour : contours) {
        // The reduction need not hit the limit exactly: 30 to 42 points are accepted for a limit
        // of 36.
        EXPECT_NEAR(double(contour.size()), 36.0, 6.0);
        for (const Vector3 &point : contour)
            EXPECT_NEAR(std::hypot(point.y, point.z), 0.2, 0.002);
    }
}

// A run named like the cross-sections OBJ keeps its pipe mesh: the contours
// go beside it.
TEST_F(PipelineTest, RunNamedCrossSectionsKeepsItsMesh)
{
    setAllOutputSwitches(false);
    settings.SaveCrossSectionsObjFile = true;
    // The pipe mesh takes the plain name, and the contours, which normally use it, are given a
    // time stamp.
    EXPECT_EQ(runStage("out", std::string("cross_sections")),
              (std::set<std::string>{"cross_sections.obj", "cross_sections.cross",
                                     "cross_sections_TS.obj"}));
    EXPECT_NE(readFile(m_dir / "out" / "cross_sections.obj").find("o cross_sections/mesh\n"),
              std::string::npos);
    // The trailing 2 is the first digit of the stamp's year. It tells the stamped file from
    // cross_sections.obj and cross_sections.cross, so that exactly one name matches.
    EXPECT_NE(readFileNamed(m_dir / "out", "cross_sections_2").find("o Cross_Sections/"),
              std::string::npos);
}

TEST_F(PipelineTest, FailingWriterEndsTheStage)
{
    setAllOutputSwitches(false);
    const Path output = Path((m_dir / "out").string());
    output.createDirectories();
    // The .cross file's name is taken by a folder.
    std::filesystem::create_directories(m_dir / "out" / "cross_sections.cross");
    CylinderGenerator generator(TestSupport::makeCylinderObject(5, 12, 0.2f, 1.f));
    EXPECT_THROW(computeMeshAndCrossSections(generator, std::nullopt, output, std::nullopt),
                 TorvikError);
}

// A mesh without faces or with a vertex at no finite position, and a mesh
// that gives no cross-section, fail the stage before anything is written.
TEST_F(PipelineTest, MeshWithoutCrossSectionsEndsTheStage)
{
    setAllOutputSwitches(false);
    Object3D unplaced = TestSupport::makeCylinderObject(5, 12, 0.2f, 1.f);
    // One coordinate that is not a number is enough to make the mesh unusable; all faces are still
    // there.
    unplaced.vertices[7].y = std::nanf("");
    Object3D faceless = TestSupport::makeCylinderObject(5, 12, 0.2f, 1.f);
    faceless.faces.clear();
    // Without positions the step size from the settings decides where to cut. An empty list counts
    // as given and asks for no cuts, and 1.5 and 2 lie past the end of a pipe of length 1.
    const struct
    {
        const char *name;
        Object3D mesh;
        std::optional<std::vector<float>> positions;
    } rows[] = {
            {"faceless", faceless, std::nullopt},
            {"unplaced", unplaced, std::nullopt},
            {"no positions", TestSupport::makeCylinderObject(5, 12, 0.2f, 1.f),
             std::vector<float>{}},
            {"beyond the pipe", TestSupport::makeCylinderObject(5, 12, 0.2f, 1.f),
             std::vector<float>{1.5f, 2.f}},
    };
    for (const auto &row : rows) {
        // Names the row in a failure message, as the checks are the same for all rows.
        SCOPED_TRACE(row.name);
        const Path output = Path((m_dir / row.name).string());
        output.createDirectories();
        CylinderGenerator generator(row.mesh);
        EXPECT_EQ(TestSupport::errorCodeOf([&] {
                      computeMeshAndCrossSections(generator, row.positions, output, std::nullopt);
                  }),
                  3);
        EXPECT_EQ(filesUnder(m_dir / row.name).count("cross_sections.cross"), 0u);
    }

    // Positions given: the cross-sections are cut there and nowhere else.
    CylinderGenerator generator(TestSupport::makeCylinderObject(5, 12, 0.2f, 1.f));
    const Path output = Path((m_dir / "positions").string());
    output.createDirectories();
    // The given positions replace the step size, which would have produced nine cross-sections
    // here.
    const PipelineOutput cut = computeMeshAndCrossSections(
            generator, std::vector<float>{0.25f, 0.5f}, output, std::nullopt);
    // Fatal on a wrong count, because the next lines index the first two elements.
    ASSERT_EQ(cut.crossSections.size(), 2u);
    EXPECT_FLOAT_EQ(cut.crossSections[0].distance, 0.25f);
    EXPECT_FLOAT_EQ(cut.crossSections[1].distance, 0.5f);
    // Without a stem the mesh's object carries the default name.
    EXPECT_NE(readFileNamed(m_dir / "positions", "torvik_output_").find("o Pipe Geometry/mesh\n"),
              std::string::npos);
}

// The rate is the share of given points that were not processed: 499 of 1000 leaves 501, or 50.1%.
// A rate of exactly 50.0% is still logged as information, and 50.1% already as a warning.
TEST(PipelineStepsTest, PointsRejectionRate)
{
    const struct
    {
        std::size_t processed;
        std::size_t given;
        const char *logged;
    } rows[] = {
            {100, 100, "[info] Points rejection rate: 0.0%"},
            {50, 100, "[info] Points rejection rate: 50.0%"},
            {499, 1000, "[warning] High points rejection rate: 50.1%"},
            {0, 7, "[warning] High points rejection rate: 100.0%"},
    };
    for (const auto &row : rows) {
        // A new capture per row, so that a line logged for an earlier row cannot satisfy a later
        // check.
        const TestSupport::LogCapture log;
        logPointsRejectionRate(row.processed, row.given);
        EXPECT_TRUE(log.contains(row.logged)) << row.logged << "\n" << log.text();
    }
}

// The helix road from converted points: a series without points is logged
// by its own message and the run has no output.
TEST_F(PipelineTest, EmptySeriesGivesNoOutput)
{
    // The folder is not created here; the run itself has to make it for its log file.
    const Path output = Path((m_dir / "out").string());
    EXPECT_FALSE(generatePipeGeometryObjFileFromConvertedData(ConvertedDataSeries{}, std::nullopt,
                                                              output, std::nullopt)
                         .has_value());
    // The log is shut down before its file is read, so that the messages are complete on disk.
    DebugLog::getInstance().shutdown();
    const std::string log = readFile(m_dir / "out" / "torvik.log");
    EXPECT_NE(log.find("[critical]"), std::string::npos) << log;
    EXPECT_NE(log.find("Data container is empty."), std::string::npos) << log;
    EXPECT_EQ(filesUnder(m_dir / "out"), (std::set<std::string>{"torvik.log"}));
}

TEST_F(PipelineTest, CsvStepsKeepOnlyValidEntries)
{
    const Path output = Path(m_dir.string());
    // The second point is invalid and must be missing from the file. The first has no frame
    // number, which leaves its first field empty. The columns do not follow the constructor: the
    // traveled distance, its fourth argument, is written before the laser distance and angle.
    saveRobotPointsToCsvFile({RobotLiveDataPoint({0.1f, 0.2f, 0.3f}, 0.5f, 1.f, 2.f, std::nullopt),
                              RobotLiveDataPoint({0.f, 0.f, 0.f}, 0.5f, 1.f, 2.f, 7u,
                                                 PointValidityStatus::NoLaserSpotsDetected),
                              RobotLiveDataPoint({0.f, 0.f, 0.f}, 0.25f, 1.5f, 3.f, 8u)},
                             output);
    EXPECT_EQ(readFileNamed(m_dir, "_robot_1.csv"),
              "frame_id,traveled_distance,laser_distance,laser_angle,roll,pitch,yaw\n"
              ",2,0.5,1,0.1,0.2,0.3\n8,3,0.25,1.5,0,0,0\n");

    ImageProcessing::DistanceEntries distances;
    // Entries are added as 3, 1, 2 and come out in ascending order. Entry 1 has no valid distance
    // and is left out.
    distances[3] = ImageProcessing::DistanceEntry(123.5f, PointValidityStatus::Valid, {}, {});
    distances[1] = ImageProcessing::DistanceEntry(
            std::nullopt, PointValidityStatus::NoLaserSpotsDetected, {}, {});
    distances[2] = ImageProcessing::DistanceEntry(7.f, PointValidityStatus::Valid, {}, {});
    EXPECT_EQ(selectValidDistanceEntries(distances).size(), 2u);
    saveDistancesInPixelsToCsvFile(distances, output);
    EXPECT_EQ(readFileNamed(m_dir, "_dist_px_1.csv"),
              "frame_id,distance_px\n2,7.00000000\n3,123.50000000\n");
}

TEST_F(PipelineTest, MeshPointsCsvListsTheMainObjectsRecordsAsTheyAre)
{
    Object3D mesh = TestSupport::makeCylinderObject(3, 4, 0.2f, 1.f);
    // Indices are stored from zero and written from one, so vertex 3 appears as 4 and neighbor 3
    // as 4. The first record has no neighbors, which gives a count of 0 and an empty last field.
    mesh.auxiliaryData = {
            {3, {0.5f, 0.f, 0.2f}, PointValidityStatus::NanCoordinate, 9u, {}},
            {0, {0.f, 0.2f, 0.f}, PointValidityStatus::Valid, 7u, {3}},
    };
    Object3D lines({{0, 0, 0}, {1, 0, 0}}, {{1, 2}}, {}, ObjectSource::HelixScan,
                   ObjectType::sensor_lines);
    // This record must not reach the file, since it belongs to a further object and not to the
    // main one.
    lines.auxiliaryData = {{1, {1.f, 0.f, 0.f}, PointValidityStatus::Valid, 1u, {}}};
    saveMeshPointsStatisticsToCsvFile(Model3D(mesh, {lines}), Path(m_dir.string()));
    // In list order, invalid vertices too, and nothing of the further objects.
    EXPECT_EQ(readFileNamed(m_dir, "mesh_points"),
              "v_obj_inx,x,y,z,is_valid,frame_id,n_neighbors,neighbors_obj_inxs\n"
              "4,0.5,0,0.2,0,9,0,\n"
              "1,0,0.2,0,1,7,1,4\n");
}

TEST_F(PipelineTest, SavingStepsFailWhenTheirFileIsNotWhole)
{
    const Path output = Path(m_dir.string());
    std::vector<Vector3> circle;
    // A circle of radius 0.2 at x = 0.5, one point every 10 degrees; as the single cross-section
    // it gives the statistics step something to write.
    for (int i = 0; i < 36; ++i) {
        const double angle = i * 10.0 * 3.14159265358979 / 180.0;
        circle.push_back({0.5f, float(0.2 * std::cos(angle)), float(0.2 * std::sin(angle))});
    }
    PipelineOutput pipe;
    pipe.crossSections = {{0.5f, circle}};
    ImageProcessing::DistanceEntries distances;
    distances[2] = ImageProcessing::DistanceEntry(7.f, PointValidityStatus::Valid, {}, {});

    // The name serves twice: it labels the row, and it is the part of the output's file name by
    // which leftovers are searched.
    const struct
    {
        const char *name;
        std::function<void()> save;
    } steps[] = {
            {"robot",
             [&] {
                 saveRobotPointsToCsvFile(
                         {RobotLiveDataPoint({0.f, 0.f, 0.f}, 0.25f, 1.5f, 3.f, 8u)}, output);
             }},
            {"dist_px",
             [&] {
                 saveDistancesInPixelsToCsvFile(distances, output);
             }},
            {"mesh_points",
             [&] {
                 // An empty model is enough, because the header line alone is longer than the 16
                 // bytes allowed below.
                 saveMeshPointsStatisticsToCsvFile(Model3D{}, output);
             }},
            {"cs_stats",
             [&] {
                 postprocessPipeGeometry(pipe, {0.f, 1.f}, output);
             }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // Starts with a value that cannot pass the check if no code gets assigned.
        int code = -1;
        {
            // The limit ends with this block, so the checks and their messages run without it.
            // Sixteen bytes are less than any header here: the shortest shown,
            // "frame_id,distance_px", has 20 characters.
            const TestSupport::FileSizeLimit limit(16);
            code = TestSupport::errorCodeOf(step.save);
        }
        EXPECT_EQ(code, 12);
        // Nothing cut short is left under an output's name.
        for (const auto &entry : std::filesystem::directory_iterator(m_dir))
            EXPECT_EQ(entry.path().filename().string().find(step.name), std::string::npos)
                    << entry.path();
    }
}

TEST_F(PipelineTest, StatisticsOfAFailedRunAreNotWritten)
{
    TestSupport::LogCapture log;
    // No pipeline output is passed on as a logged reason and not as an exception, and no empty
    // statistics file is left behind.
    postprocessPipeGeometry(std::nullopt, {0.f, 1.f}, Path(m_dir.string()));
    EXPECT_TRUE(log.contains("Could not generate cross-sections statistics (reason: no "
                             "cross-sections were generated)."));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir));
}

TEST_F(PipelineTest, ReportFolderIsNamedAfterTheJob)
{
    // Two square contours of four points at 0.5 and 1.5, just enough input for a report.
    const std::vector<CrossSectionsContainerEntry> sections{
            {0.5f, {{0.5f, 0.2f, 0.f}, {0.5f, 0.f, 0.2f}, {0.5f, -0.2f, 0.f}, {0.5f, 0.f, -0.2f}}},
            {1.5f, {{1.5f, 0.2f, 0.f}, {1.5f, 0.f, 0.2f}, {1.5f, -0.2f, 0.f}, {1.5f, 0.f, -0.2f}}}};
    generateCrossSectionsReport(sections, Path(m_dir.string()), std::string("run7"));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "report_run7"));
    // A job name cannot lead the report out of the output directory.
    std::filesystem::create_directories(m_dir / "out");
    // Joined as it stands, "../x" would point from "out" into m_dir. The name is replaced as a
    // whole, and the report lands in report_UNDEFINED inside the output folder.
    generateCrossSectionsReport(sections, Path((m_dir / "out").string()), std::string("../x"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "report_x"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "x"));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "out" / "report_UNDEFINED"));
    // Checks the layout of the text alone, two-digit groups with a four-digit year, as the time
    // itself cannot be predicted.
    EXPECT_TRUE(
            std::regex_match(getCurrentDateAndTime(),
                             std::regex("[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}")));
}

TEST_F(PipelineTest, DistanceRanges)
{
    // The first unit is written into the index file, the second set as the project's. The expected
    // start and end are in meters; NAN marks a combination for which no range can be given.
    struct Row
    {
        const char *unit;
        DistanceUnit projectUnit;
        float start;
        float end;
    };
    // 0.5 m/s from 4.2 s on: 10 s and 20 s lie at 2.9 and 7.9. The index file
    // reader knows only m and ft; other units come from elsewhere.
    const Row rows[] = {{"m", DistanceUnit::m, 2.9f, 7.9f},
                        {"ft", DistanceUnit::ft, 2.9f / 3.28084f, 7.9f / 3.28084f},
                        {"m", DistanceUnit::mm, NAN, NAN},
                        {"m", DistanceUnit::in, NAN, NAN}};
    for (const Row &row : rows) {
        std::string text = std::string("[IndexInfo]\nDistanceUnit=") + row.unit + "\n[Indexing]\n";
        // Writes 301 lines, 0.2 s apart, from 0 to 60 s. The counter stays at 0 until 4.2 s and
        // then grows by 0.5 per second, so 10 s gives 0.5 * 5.8 = 2.9. The small tolerance keeps
        // rounding in 0.2 * 21 from shifting the starting point.
        for (int i = 0; i <= 300; ++i) {
            const double t = 0.2 * i;
            char line[80];
            std::snprintf(line, sizeof line, "Val%05d=%.1f;%.3f;0;0;90\n", i, t,
                          t <= 4.2 + 1e-9 ? 0.0 : 0.5 * (t - 4.2));
            text += line;
        }
        writeFile(m_dir / "scan.txt", text);
        RobotData::VideoIndexFileExtractor vif(Path("scan.txt"));
        vif.extractData();
        settings.projectDistanceUnit = row.projectUnit;
        // Cleared for each row, so that a flag seen below was set by this row's call.
        ErrorsRegistry::getInstance().dummyDistanceRange.reset();
        const DistanceRange range = getProcessingDistanceRangeInMeters(vif.getData(), 10.f, 20.f);
        if (std::isnan(row.start)) {
            EXPECT_TRUE(std::isnan(range.first) && std::isnan(range.second))
                    << int(row.projectUnit);
            EXPECT_TRUE(ErrorsRegistry::getInstance().dummyDistanceRange.value_or(false));
            // The same request must now fail with code 9 instead of returning a pair of NaN and
            // setting the flag.
            settings.ThrowOnError = true;
            EXPECT_EQ(TestSupport::errorCodeOf([&] {
                          getProcessingDistanceRangeInMeters(vif.getData(), 10.f, 20.f);
                      }),
                      9);
            // Turned off again, because the next row expects the NaN pair and not an exception.
            settings.ThrowOnError = false;
        } else {
            EXPECT_NEAR(range.first, row.start, 1e-4) << row.unit;
            EXPECT_NEAR(range.second, row.end, 1e-4) << row.unit;
            // An open end runs to the last index line (60 s, counter 27.9).
            const DistanceRange open =
                    getProcessingDistanceRangeInMeters(vif.getData(), 10.f, std::nanf(""));
            EXPECT_NEAR(open.first, row.start, 1e-4) << row.unit;
            // Dividing by 7.9 and multiplying by 27.9 scales the expected end to the last line and
            // keeps the row's unit conversion: 27.9 for meters, about 8.504 for feet.
            EXPECT_NEAR(open.second, row.end / 7.9f * 27.9f, 1e-3) << row.unit;
        }
    }

    ErrorsRegistry::getInstance().dummyDistanceRange.reset();
    // ThrowOnError is off at this point, so an empty list gives a pair of NaN. Unlike the unit
    // mismatch above, it leaves the dummy range flag unset.
    const DistanceRange none =
            getProcessingDistanceRangeInMeters(std::vector<RobotData::ToFIndexFileIndexEntry>{});
    EXPECT_TRUE(std::isnan(none.first) && std::isnan(none.second));
    EXPECT_FALSE(ErrorsRegistry::getInstance().dummyDistanceRange.has_value());
    // The distances are out of order on purpose: the range is their minimum and maximum, 0.5 and
    // 2.5, and not the first and last entry.
    const DistanceRange tof = getProcessingDistanceRangeInMeters(
            std::vector<RobotData::ToFIndexFileIndexEntry>{{0, 2.5f}, {1, 0.5f}, {2, 1.f}});
    EXPECT_EQ(tof, DistanceRange(0.5f, 2.5f));
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] {
                  getProcessingDistanceRangeInMeters(
                          std::vector<RobotData::ToFIndexFileIndexEntry>{});
              }),
              5);
}

TEST(PipelineStepsTest, TofEntriesBecomeValidRobotPoints)
{
    // The second, third and fourth values of an entry become the traveled distance, the camera
    // angle and the distance to the wall. The fifth is not taken over as a frame number, and its
    // repeated 11 does not cause an entry to be dropped.
    const std::vector<RobotLiveDataPoint> points = convertTofIndexEntriesToRobotDataPoints(
            {{0, 1.5f, 0.3f, 0.15f, 11}, {1, 1.6f, 0.4f, 0.16f, 12}, {2, 1.7f, 0.5f, 0.17f, 11}});
    // Fatal, since the checks after the loop index the second point.
    ASSERT_EQ(points.size(), 3u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(points[i].isValid());
        EXPECT_FALSE(points[i].frameNumber);
        // The entries carry no orientation, so the points get the constant 1, 1, 1.
        EXPECT_EQ(points[i].gyroscope, (std::array<float, 3>{1.f, 1.f, 1.f}));
    }
    EXPECT_FLOAT_EQ(points[1].distanceToWall, 0.16f);
    EXPECT_FLOAT_EQ(points[1].cameraCurrentAngle, 0.4f);
    EXPECT_FLOAT_EQ(points[1].traveledDistance, 1.6f);
}
