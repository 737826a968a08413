/*
 * Writes the program's output files into a scratch directory, compares their text literally and
 * reads many of them back through the matching readers. Damaged input goes through the same
 * readers with settings.ThrowOnError off and on, since that switch often decides between a logged
 * skip and an error. Relative paths such as Path("out") resolve inside m_dir. The tests share the
 * settings, processingRunName and the ErrorsRegistry, and as they expect exact registry counts,
 * each has to start with empty lists. TestSupport::errorCodeOf gives the code of the error thrown,
 * or -1 when the call succeeds.
 */
#include "TestSupport.h"

#include "libpipegeometry/FileIO/CrossSectionsExtractor.h"
#include "libpipegeometry/FileIO/CrossSectionsOutputFileGenerator.h"
#include "libpipegeometry/FileIO/CrossSectionsStatisticsIO.h"
#include "libpipegeometry/FileIO/CsvMeasurementDataExtractor.h"
#include "libpipegeometry/FileIO/CsvNumbers.h"
#include "libpipegeometry/FileIO/CsvOutputFileGenerator.h"
#include "libpipegeometry/FileIO/DistancesInPixelsDataExtractor.h"
#include "libpipegeometry/FileIO/EstimatedVideoRangeIO.h"
#include "libpipegeometry/FileIO/JsonWriter.h"
#include "libpipegeometry/FileIO/VideoParametersIO.h"
#include "libpipegeometry/FileIO/WavefrontObjOutputFileGenerator.h"
#include "libpipegeometry/RobotData/RobotLiveDataSeries.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::Output;
using namespace Tavrin::Torvik::Input;
using Tavrin::Torvik::PipeGeometry::ConvertedDataPoint;
using Tavrin::Torvik::PipeGeometry::CrossSectionsContainerEntry;
using Tavrin::Torvik::RobotData::RobotLiveDataPoint;
using Tavrin::Torvik::RobotData::RobotLiveDataSeries;
namespace Mesh = Tavrin::Torvik::PipeGeometry::Mesh;
using TestSupport::commandOutput;
using TestSupport::LogCapture;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// The parameters come in the order of the CSV columns, whereas the constructor takes wall distance
// and angle before the travelled distance. The gyroscope is the same for all points, which is why
// the expected lines below end in 0.1,0.2,0.3.
RobotLiveDataPoint robotPoint(std::optional<std::uint32_t> frame, float travelled, float wall,
                              float angle)
{
    return RobotLiveDataPoint({0.1f, 0.2f, 0.3f}, wall, angle, travelled, frame);
}

} // namespace

class FileIoTest : public TestSupport::WorkDirTest
{ };

TEST_F(FileIoTest, FileNamingRules)
{
    const std::regex timestamp("[0-9]{8}_[0-9]{6}");
    EXPECT_TRUE(std::regex_match(OutputFileGenerator::getTimestamp(), timestamp));

    // The last argument turns the timestamp on or off, and the name is joined from stem, timestamp
    // and label.
    JsonWriter stemOnly(Path("out"), std::string("R"), std::string("video_range"), false);
    EXPECT_EQ(stemOnly.generateStemBasedFilename().toStdPath(), "R_video_range.json");
    // An empty stem is not the same as a missing one: its underscore stays in the name.
    JsonWriter emptyStem(Path("out"), std::string(), std::string("cs_stats"), false);
    EXPECT_EQ(emptyStem.generateStemBasedFilename().toStdPath(), "_cs_stats.json");
    JsonWriter stamped(Path("out"), std::string("R"), std::string("video_range"), true);
    EXPECT_TRUE(std::regex_match(stamped.generateStemBasedFilename().toStdPath().string(),
                                 std::regex("R_[0-9]{8}_[0-9]{6}_video_range\\.json")));

    // Unique names count up past existing files and directories.
    const std::vector<RobotLiveDataPoint> points{robotPoint(1, 0.f, 1.f, 0.f)};
    RobotCsvOutputFileGenerator first = makeRobotCsvOutputFileGenerator(Path("csv"), points);
    // The file has to be on disk before the second generator looks for a name. This also creates
    // the csv directory in which the next step puts its own.
    ASSERT_TRUE(first.writeToFile());
    const std::string firstName = first.filePath()->toStdPath().filename().string();
    EXPECT_TRUE(std::regex_match(firstName,
                                 std::regex("torvik_output_[0-9]{8}_[0-9]{6}_robot_1\\.csv")));
    // A directory takes the name with counter 2, so a check that looks at regular files alone
    // would hand that name out.
    std::filesystem::create_directory(
            m_dir / "csv" / std::regex_replace(firstName, std::regex("_1\\.csv"), "_2.csv"));
    RobotCsvOutputFileGenerator second = makeRobotCsvOutputFileGenerator(Path("csv"), points);
    const std::string secondName = second.generateUniqueFilename().toStdPath().string();
    // Within the same second the counter skips both 1 and the directory named 2.
    if (secondName.substr(0, 29) == firstName.substr(0, 29)) {
        // The first 29 characters are the prefix of 14 and the timestamp of 15. Should the clock
        // move on between the two generators, the names differ there, the counter starts anew, and
        // this check does not apply.
        EXPECT_EQ(secondName.substr(29), "_robot_3.csv");
    }
}

TEST_F(FileIoTest, WritersOpenAtOnceGetTheirOwnFiles)
{
    const std::vector<RobotLiveDataPoint> one{robotPoint(1, 0.f, 1.f, 0.f)};
    const std::vector<RobotLiveDataPoint> two{robotPoint(2, 0.f, 2.f, 0.f)};
    RobotCsvOutputFileGenerator first = makeRobotCsvOutputFileGenerator(Path("csv"), one);
    RobotCsvOutputFileGenerator second = makeRobotCsvOutputFileGenerator(Path("csv"), two);
    // Both files are opened before anything is written, so the second generator has to choose its
    // name while the first file is still unfinished.
    std::ofstream *firstStream = first.getFileHandle();
    std::ofstream *secondStream = second.getFileHandle();
    ASSERT_TRUE(firstStream && secondStream);
    first.writeToStream(*firstStream);
    second.writeToStream(*secondStream);
    ASSERT_TRUE(first.closeFile());
    ASSERT_TRUE(second.closeFile());
    // Differing contents as well as names show that neither writer ended up in the other's file.
    EXPECT_NE(*first.filePath(), *second.filePath());
    EXPECT_NE(readFile(first.filePath()->toStdPath()), readFile(second.filePath()->toStdPath()));
}

TEST_F(FileIoTest, ClosedStreamIsReportedToTheCaller)
{
    const std::vector<RobotLiveDataPoint> points{robotPoint(1, 0.f, 1.f, 0.f)};
    RobotCsvOutputFileGenerator writer = makeRobotCsvOutputFileGenerator(Path("out"), points);
    ASSERT_TRUE(writer.writeToFile());
    LogCapture log;
    settings.ThrowOnError = false;
    // writeToFile has closed the stream, and a writer does not open it again. Without ThrowOnError
    // the caller gets a null pointer and has to check for it.
    EXPECT_EQ(writer.getFileHandle(), nullptr);
    EXPECT_FALSE(writer.writeToFile());
    EXPECT_TRUE(log.contains("[warning] [FB] No data will be written to this output file."));
    // Both refused calls above are recorded, so the same writer is counted twice.
    EXPECT_EQ(ErrorsRegistry::getInstance().closedOutputFiles.size(), 2u);
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { writer.getFileHandle(); }), 2);

    // A file that cannot be created fails, whatever ThrowOnError says.
    settings.ThrowOnError = false;
    // A directory under the output's name blocks the file. Unlike the closed stream, this has no
    // fallback and ends in error 12.
    std::filesystem::create_directory(m_dir / "out" / "blocked.json");
    JsonWriter blocked(Path("out"), std::string("blocked"), std::nullopt, false);
    EXPECT_EQ(TestSupport::errorCodeOf([&] { blocked.write(nlohmann::json{{"a", 1}}); }), 12);
}

TEST_F(FileIoTest, RobotCsvRoundTripAndSkippedInvalidPoint)
{
    std::vector<RobotLiveDataPoint> points{robotPoint(12, 0.5f, 1.25f, 0.01f),
                                           robotPoint(std::nullopt, 123.456789f, 1e-5f, -3.f),
                                           robotPoint(14, 1e7f, 2.f, 6.2f)};
    // Puts the invalid point at index 1, between valid ones, to show that the lines after it are
    // still written.
    points.insert(points.begin() + 1, robotPoint(13, 0.f, 0.f, 0.f));
    points[1].status = PointValidityStatus::NoLaserSpotsDetected;
    LogCapture log;
    settings.ThrowOnError = false;
    RobotCsvOutputFileGenerator writer = makeRobotCsvOutputFileGenerator(Path("out"), points);
    ASSERT_TRUE(writer.writeToFile());
    const std::string text = readFile(writer.filePath()->toStdPath());
    // Numbers carry six significant digits, so 123.456789 becomes 123.457 and 1e7 becomes 1e+07. A
    // missing frame number leaves the first field empty, and frame 13 does not appear.
    EXPECT_EQ(text, "frame_id,traveled_distance,laser_distance,laser_angle,roll,pitch,yaw\n"
                    "12,0.5,1.25,0.01,0.1,0.2,0.3\n"
                    ",123.457,1e-05,-3,0.1,0.2,0.3\n"
                    "14,1e+07,2,6.2,0.1,0.2,0.3\n");
    EXPECT_TRUE(log.contains("[error] Invalid points should not be stored in CSV."));
    EXPECT_TRUE(log.contains("[warning] [FB] Skipping this entry."));
    EXPECT_EQ(ErrorsRegistry::getInstance().filesWithSkippedEntries.size(), 1u);

    CsvMeasurementDataExtractor reader(*writer.filePath());
    reader.extractData();
    const std::vector<RobotLiveDataPoint> &read = reader.getData();
    ASSERT_EQ(read.size(), 3u);
    // Four points went in and three come back, so from index 1 on the read points no longer line
    // up with the written ones.
    EXPECT_TRUE(read[0].isApproximatelyEqual(points[0], 1e-6f, 1e-6f));
    EXPECT_FALSE(read[1].frameNumber);
    // Compared with the shortened number, because the digits beyond the sixth are lost in the
    // file.
    EXPECT_FLOAT_EQ(read[1].traveledDistance, 123.457f);
    EXPECT_EQ(read[2].frameNumber, 14u);

    settings.ThrowOnError = true;
    RobotCsvOutputFileGenerator strict = makeRobotCsvOutputFileGenerator(Path("strict"), points);
    // With ThrowOnError the same invalid point ends the writing instead of being passed over.
    EXPECT_EQ(TestSupport::errorCodeOf([&] { strict.writeToFile(); }), 2);
}

TEST_F(FileIoTest, RobotCsvInputFaults)
{
    const std::string header = "frame_id,traveled_distance,laser_distance,laser_angle,roll,pitch,"
                               "yaw";
    struct Case
    {
        const char *name;
        std::string content;
        std::size_t points; // with ThrowOnError off; 0: the reading fails with codeOff
        // The value -1 stands for reading without an error. codeOff applies with ThrowOnError off,
        // codeOn with it on.
        int codeOff;
        int codeOn;
    };
    // Bad data lines are dropped one at a time in the tolerant mode, while a wrong header fails in
    // both. In overflow.csv, 1e39 exceeds the float range and 4294967296 is one more than 32 bits
    // hold, so only the third line counts. In units-in-field.csv the sole line is dropped, which
    // leaves no data and gives error 5, the same as header-only.csv.
    const Case cases[] = {
            {"crlf.csv", header + "\r\n1,0,1,0,0,0,0\r\n2,1,1,0,0,0,0\r\n", 2, -1, -1},
            {"no-final-feed.csv", header + "\n1,0,1,0,0,0,0\n2,1,1,0,0,0,0", 2, -1, -1},
            {"short-line.csv", header + "\n1,0,1,0,0,0\n2,1,1,0,0,0,0\n", 1, -1, 13},
            {"empty-line.csv", header + "\n1,0,1,0,0,0,0\n\n2,1,1,0,0,0,0\n", 2, -1, 13},
            {"empty-sixth.csv", header + "\n1,0,1,0,0,,0\n2,1,1,0,0,0,0\n", 1, -1, 13},
            {"bad-frame.csv", header + "\nx,0,1,0,0,0,0\n2,1,1,0,0,0,0\n", 1, -1, 13},
            {"overflow.csv", header + "\n1,1e39,1,0,0,0,0\n4294967296,1,1,0,0,0,0\n3,0,0,0,0,0,0\n",
             1, -1, 13},
            {"units-in-field.csv", header + "\n1,5m,1,0,0,0,0\n", 0, 5, 13},
            {"header-only.csv", header + "\n", 0, 5, 5},
            {"blank-in-header.csv",
             "frame_id, "
             "traveled_distance,laser_distance,laser_angle,roll,pitch,yaw\n1,0,1,0,0,0,0\n",
             0, 13, 13},
            {"eight-columns.csv", header + ",extra\n1,0,1,0,0,0,0\n", 0, 13, 13},
            {"just-a-feed.csv", "\n", 0, 13, 13},
            {"long-line.csv",
             header + "\n" + std::string(maxInputLineLength + 10, '1') + "\n" + "2,1,1,0,0,0,0\n",
             1, -1, 13},
    };
    for (const bool throwOnError : {false, true}) {
        settings.ThrowOnError = throwOnError;
        for (const Case &c : cases) {
            writeFile(m_dir / c.name, c.content);
            // The reader is built outside errorCodeOf, so the codes in the table are those of
            // extractData alone.
            CsvMeasurementDataExtractor reader{Path(c.name)};
            const int code = TestSupport::errorCodeOf([&] { reader.extractData(); });
            EXPECT_EQ(code, throwOnError ? c.codeOn : c.codeOff)
                    << c.name << (throwOnError ? " strict" : "");
            if (code == -1) {
                // The number of points has a meaning only when the reading succeeded.
                EXPECT_EQ(reader.getData().size(), c.points) << c.name;
            }
        }
    }
    writeFile(m_dir / "empty.csv", "");
    // An empty or missing file already fails in the constructor, before any extraction, and in
    // either mode.
    EXPECT_EQ(TestSupport::errorCodeOf([] { CsvMeasurementDataExtractor{Path("empty.csv")}; }), 14);
    EXPECT_EQ(TestSupport::errorCodeOf([] { CsvMeasurementDataExtractor{Path("none.csv")}; }), 10);
    writeFile(m_dir / "data.CSV", header + "\n1,0,1,0,0,0,0\n");
    settings.ThrowOnError = false;
    // The extension check minds upper and lower case: .CSV is let through in the tolerant mode and
    // refused with error 15 in the strict one.
    EXPECT_EQ(TestSupport::errorCodeOf([] { CsvMeasurementDataExtractor{Path("data.CSV")}; }), -1);
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { CsvMeasurementDataExtractor{Path("data.CSV")}; }), 15);
}

TEST_F(FileIoTest, HeaderMismatchNamesThePosition)
{
    writeFile(m_dir / "h.csv", "frame_id, traveled_distance,laser_distance,laser_angle,roll,"
                               "pitch,yaw\n1,0,1,0,0,0,0\n");
    CsvMeasurementDataExtractor reader{Path("h.csv")};
    try {
        reader.extractData();
        // Reached only if the wrong header was accepted.
        FAIL();
    } catch (const TorvikError &error) {
        // The position counts from 0, so entry #1 is the second column. The quoted name keeps its
        // leading blank, which is the only difference.
        EXPECT_EQ(std::string(error.what()),
                  "Error when processing file h.csv: Column headers from CSV file don't match "
                  "with the ones needed: some values differ - e.g. entry #1(expected: "
                  "`traveled_distance`; provided: ` traveled_distance`).");
    }
}

TEST_F(FileIoTest, DistancesInPixelsRoundTrip)
{
    DistancesInPixels distances;
    // Frame 12 goes in before frame 3, yet the file lists 3 first, so the output follows the frame
    // numbers and not the order of insertion.
    distances.emplace(12, ImageProcessing::DistanceEntry(153.25f, PointValidityStatus::Valid, {},
                                                         std::nullopt));
    distances.emplace(3, ImageProcessing::DistanceEntry(std::nullopt,
                                                        PointValidityStatus::BlackVideoFrame, {},
                                                        std::nullopt));
    DistancesInPixelsCsvOutputFileGenerator writer =
            makeDistancesInPixelsCsvOutputFileGenerator(Path("out"), distances);
    ASSERT_TRUE(writer.writeToFile());
    const std::string text = readFile(writer.filePath()->toStdPath());
    // A frame without a distance keeps its line with an empty second field. Distances have eight
    // decimals here, unlike the six significant digits of the robot CSV.
    EXPECT_EQ(text, "frame_id,distance_px\n3,\n12,153.25000000\n");

    // Frame 12 now occurs twice. The reader keeps the first value, 153.25, and ignores the later
    // 1.5.
    writeFile(m_dir / "twice.csv", text + "12,1.5\n");
    DistancesInPixelsDataExtractor reader{Path("twice.csv")};
    reader.extractData();
    ASSERT_EQ(reader.getData().size(), 2u);
    EXPECT_FALSE(reader.getData().at(3).distanceInPixels);
    EXPECT_FLOAT_EQ(*reader.getData().at(12).distanceInPixels, 153.25f);

    // A line that cannot be read is logged and passed over, as in the robot-data CSV; only
    // ThrowOnError makes it end the file.
    writeFile(m_dir / "bad.csv", "frame_id,distance_px\nabc,1.5\n12,2\n13,x\n");
    LogCapture log;
    const bool throwOnError = settings.ThrowOnError;
    settings.ThrowOnError = false;
    DistancesInPixelsDataExtractor bad{Path("bad.csv")};
    bad.extractData();
    // Of the three lines one fails in each column, so only frame 12 remains.
    ASSERT_EQ(bad.getData().size(), 1u);
    EXPECT_FLOAT_EQ(*bad.getData().at(12).distanceInPixels, 2.f);
    EXPECT_TRUE(log.contains("frame_id is not a number: abc"));
    EXPECT_TRUE(log.contains("distance_px is not a number: x"));
    settings.ThrowOnError = true;
    DistancesInPixelsDataExtractor strict{Path("bad.csv")};
    EXPECT_EQ(TestSupport::errorCodeOf([&] { strict.extractData(); }), 13);
    settings.ThrowOnError = throwOnError;
}

TEST_F(FileIoTest, CsvNumberRules)
{
    // The whole text has to be a number that fits into 32 bits. A minus sign is accepted and
    // wraps, so -1 becomes 4294967295, while 4294967296 is refused as too large.
    const std::pair<const char *, std::optional<std::uint32_t>> unsignedCases[] = {
            {"0", 0u},
            {"+7", 7u},
            {"-1", 4294967295u},
            {"-0", 0u},
            {"4294967295", 4294967295u},
            {"4294967296", std::nullopt},
            {"", std::nullopt},
            {" 1", std::nullopt},
            {"1.0", std::nullopt},
            {"-", std::nullopt}};
    for (const auto &[text, value] : unsignedCases)
        EXPECT_EQ(parseCsvUnsigned32(text), value) << text;
    // Digits may be missing on one side of the point, but not after an exponent sign. Blanks on
    // either side, hexadecimal notation and values beyond the float range give no number instead
    // of a partial or infinite one.
    const std::pair<const char *, std::optional<float>> floatCases[] = {
            {"12.5", 12.5f},        {"-1e-05", -1e-5f},
            {".5", 0.5f},           {"5.", 5.f},
            {"1e", std::nullopt},   {"1e+", std::nullopt},
            {"1-", std::nullopt},   {" 1", std::nullopt},
            {"1 ", std::nullopt},   {"1e39", std::nullopt},
            {"0x10", std::nullopt}, {"", std::nullopt}};
    for (const auto &[text, value] : floatCases)
        EXPECT_EQ(parseCsvFloat(text), value) << text;
    // NaN is unequal to itself, so these words need isnan and cannot stand in the table above.
    for (const char *word : {"nan", "-NaN", "nan(abc)", "NAN()"})
        EXPECT_TRUE(std::isnan(*parseCsvFloat(word))) << word;
    EXPECT_EQ(parseCsvFloat("-Infinity"), -std::numeric_limits<float>::infinity());
}

TEST_F(FileIoTest, CartesianAndMeshPointsCsv)
{
    // The second point has the status Unknown and is written all the same; the Cartesian CSV does
    // not filter by status.
    const std::vector<ConvertedDataPoint> points{
            ConvertedDataPoint({1.5f, 2.f, 0.25f}, 0.f, PointValidityStatus::Valid),
            ConvertedDataPoint({1234567.f, -0.00001f, 0.f}, 0.f, PointValidityStatus::Unknown)};
    CartesianCsvOutputFileGenerator cartesian =
            makeCartesianCsvOutputFileGenerator(Path("out"), "cartesian", points);
    ASSERT_TRUE(cartesian.writeToFile());
    EXPECT_EQ(readFile(cartesian.filePath()->toStdPath()),
              "x,y,z\n1.5,2,0.25\n1.23457e+06,-1e-05,0\n");

    // The records count vertices from 0 and the file counts from 1, as OBJ does: vertex 0 becomes
    // 1 and the neighbours 2 and 5 become "3 ; 6".
    Mesh::MeshVertexAuxiliaryDataEntry full{
            0, {1.5f, 2.f, 0.25f}, PointValidityStatus::Valid, 7, {2, 5}};
    Mesh::MeshVertexAuxiliaryDataEntry bare{
            4, {0.f, 0.f, 0.f}, PointValidityStatus::Unknown, std::nullopt, {}};
    const std::vector<Mesh::MeshVertexAuxiliaryDataEntry> records{full, bare};
    MeshPointsCsvOutputFileGenerator meshPoints =
            makeMeshPointsCsvOutputFileGenerator(Path("out"), records);
    ASSERT_TRUE(meshPoints.writeToFile());
    // A missing frame number is written as N/A here and not as an empty field. Without neighbours
    // the count is 0 and the line ends in a comma. Only the status Valid gives 1 in is_valid.
    EXPECT_EQ(readFile(meshPoints.filePath()->toStdPath()),
              "v_obj_inx,x,y,z,is_valid,frame_id,n_neighbors,neighbors_obj_inxs\n"
              "1,1.5,2,0.25,1,7,2,3 ; 6\n"
              "5,0,0,0,0,N/A,0,\n");
}

TEST_F(FileIoTest, ObjFileLoadsInAnIndependentReader)
{
    // A closed box: 8 vertices, 12 triangles, plus a cross-section loop.
    Mesh::Model3D model;
    model.mainObject.name = "mesh";
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6, binary
    // 110, lies at x = 0, y = 1.5, z = 1234567.
    for (int i = 0; i < 8; ++i)
        model.mainObject.vertices.push_back({static_cast<float>(i & 1),
                                             static_cast<float>((i >> 1) & 1) * 1.5f,
                                             static_cast<float>((i >> 2) & 1) * 1234567.f});
    const int faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                              {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    for (const auto &f : faces)
        model.mainObject.faces.emplace_back(std::initializer_list<Mesh::VertexIndex>{
                static_cast<std::uint64_t>(f[0]), static_cast<std::uint64_t>(f[1]),
                static_cast<std::uint64_t>(f[2])});
    Mesh::Object3D loop;
    loop.name = "cs_0";
    // Line indices are already counted from 1 and are written unchanged, whereas face indices
    // count from 0 and are raised by 1 on writing. Repeating the first index closes the loop.
    loop.lines.push_back({1, 2, 4, 3, 1});
    model.additionalObjects.push_back(loop);

    WavefrontObjOutputFileGenerator writer(Path("out"), model, "Pipe Geometry", std::string("pipe"),
                                           false);
    ASSERT_TRUE(writer.writeToFile());
    const std::string text = readFile(m_dir / "out" / "pipe.obj");
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the file.
    EXPECT_EQ(text.rfind("# Tavrin Torvik Wavefront OBJ output file\no Pipe Geometry/mesh\n"
                         "v 0 0 0\nv 1 0 0\nv 0 1.5 0\n",
                         0),
              0u);
    EXPECT_NE(text.find("v 1 1.5 1.23457e+06\n"), std::string::npos);
    // This is the face {0, 1, 3} with each index raised by 1.
    EXPECT_NE(text.find("f 1 2 4\n"), std::string::npos);
    EXPECT_NE(text.find("o Pipe Geometry/cs_0\nl 1 2 4 3 1\n"), std::string::npos);

    // Needs the assimp command-line tool. A foreign parser shows that the file is valid OBJ and
    // does not merely suit this project's own code.
    const std::string info = commandOutput("assimp info " + (m_dir / "out" / "pipe.obj").string());
    // The reader cuts object names at the blank; six digits were written.
    EXPECT_NE(info.find("(Pipe): [8 / 0 / 12 | triangle]"), std::string::npos) << info;
    // The five indices of the closed loop make four line segments on four distinct vertices.
    EXPECT_NE(info.find("(Pipe): [4 / 0 / 4 | line]"), std::string::npos) << info;
    // The height 1234567 was written as 1.23457e+06, so it reads back as 1234570.
    EXPECT_NE(info.find("Maximum point      (1.000000 1.500000 1234570.000000)"), std::string::npos)
            << info;
}

TEST_F(FileIoTest, CrossSectionsRoundTripAndLineFaults)
{
    std::vector<CrossSectionsContainerEntry> entries(2);
    entries[0].distance = 2.5f;
    // The x value of 9 differs from the distance of 2.5 on purpose. The file stores the distance
    // once and then only y and z of each point, so 9 is lost.
    entries[0].contour = {{9.f, 1.f, 2.f}, {9.f, -0.25f, 3e-07f}};
    entries[1].distance = 1234.5678f;
    entries[1].contour = {{0.f, 1.f, 1.f}, {0.f, 2.f, 2.f}, {0.f, 3.f, 3.f}};
    CrossSectionsOutputFileGenerator writer(Path("out"), entries, std::string("run"));
    ASSERT_TRUE(writer.writeToFile());
    // A colon ends the distance, a bar parts the points and a semicolon parts y from z.
    EXPECT_EQ(readFile(m_dir / "out" / "run.cross"), "2.5:1;2|-0.25;3e-07\n1234.57:1;1|2;2|3;3\n");
    CrossSectionsExtractor reader(Path("out/run.cross"));
    reader.extractData();
    ASSERT_EQ(reader.getData().size(), 2u);
    // On reading, x is filled with the distance of the cross-section, which gives 2.5 in place of
    // the 9 that went in.
    EXPECT_EQ(reader.getData()[0].contour[1], (Vector3{2.5f, -0.25f, 3e-07f}));
    EXPECT_FLOAT_EQ(reader.getData()[1].distance, 1234.57f);

    // A line needs exactly one colon, and each point exactly one semicolon. "2.5:" passes the
    // first rule, but its contour counts as one empty point and fails the second.
    const std::pair<const char *, const char *> faults[] = {
            {"1:2:3", "Invalid number of entry delimiters in line: 1:2:3"},
            {"abc:1;2", "Distance-along-pipe is not a number (abc) in line: abc:1;2"},
            {"1:2;x", "Coordinate is not a number (x) in line: 1:2;x"},
            {"1:2;3;4", "Invalid number of coordinates delimiters in line: 1:2;3;4(for point: "
                        "2;3;4)."},
            {"2.5:", "Invalid number of coordinates delimiters in line: 2.5:(for point: )."},
            {"", "Invalid number of entry delimiters in line: "}};
    for (const auto &[line, message] : faults) {
        try {
            // Calls the line parser directly to see its own error 3; reading a whole file reports
            // a bad line as 13 in the strict mode.
            reader.extractEntryFromLine(line);
            ADD_FAILURE() << line;
        } catch (const TorvikError &error) {
            EXPECT_EQ(error.code(), 3);
            EXPECT_STREQ(error.what(), message);
        }
    }
    // The distance may have a blank before it and a unit after it: " 1.5m" is read as 1.5. The CSV
    // number parsers refuse both.
    const CrossSectionsContainerEntry tolerant = reader.extractEntryFromLine(" 1.5m:2;3|4;5");
    EXPECT_FLOAT_EQ(tolerant.distance, 1.5f);
    EXPECT_EQ(tolerant.contour.size(), 2u);

    writeFile(m_dir / "mixed.cross", "1:2;3\r\nbad\r\n");
    settings.ThrowOnError = false;
    LogCapture log;
    CrossSectionsExtractor mixed{Path("mixed.cross")};
    mixed.extractData();
    EXPECT_EQ(mixed.getData().size(), 1u);
    // Lines are counted from 1. The quoted text ends without the carriage return, so that was
    // removed before the parsing.
    EXPECT_TRUE(log.contains("[critical] Error when parsing line #2 (`bad`): "));
    settings.ThrowOnError = true;
    CrossSectionsExtractor strict{Path("mixed.cross")};
    EXPECT_EQ(TestSupport::errorCodeOf([&] { strict.extractData(); }), 13);
}

// The files carry a decimal point whatever the process locale: a German locale built for the
// test reads "2.5" as 2 through the C library's locale-dependent conversion.
TEST_F(FileIoTest, CrossSectionsReadUnderACommaLocale)
{
    const std::filesystem::path locales = m_dir / "locales";
    std::filesystem::create_directories(locales);
    // The locale is built in the scratch directory because a test machine may not have it
    // installed. A failing localedef skips the test instead of failing it.
    if (std::system(("localedef -i de_DE -f UTF-8 " + (locales / "de_DE.UTF-8").string()
                     + " >/dev/null 2>&1")
                            .c_str())
        != 0)
        GTEST_SKIP() << "no German locale can be built here";
    const char *previousPath = std::getenv("LOCPATH");
    // Copies the text, for the setenv below may invalidate the pointer that getenv returned. After
    // that previousPath only tells whether the variable was set.
    const std::string previous = previousPath ? previousPath : "";
    setenv("LOCPATH", locales.c_str(), 1);
    const bool set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // LOCPATH and the numeric locale belong to the whole process and would carry over into later
    // tests. An unset variable is removed again instead of being set to an empty text.
    const auto restore = [&] {
        std::setlocale(LC_NUMERIC, "C");
        if (previousPath)
            setenv("LOCPATH", previous.c_str(), 1);
        else
            unsetenv("LOCPATH");
    };
    // A locale that loads but still has a decimal point would let the test pass without testing
    // anything.
    if (!set || std::string(std::localeconv()->decimal_point) != ",") {
        restore();
        GTEST_SKIP() << "the German locale does not take";
    }
    writeFile(m_dir / "comma.cross", "2.5:1.25;-0.5|3.75;4\n");
    CrossSectionsExtractor reader{Path("comma.cross")};
    reader.extractData();
    // Comes before the assertions, because a failed ASSERT leaves the test at once and would
    // otherwise keep the comma locale active.
    restore();
    ASSERT_EQ(reader.getData().size(), 1u);
    EXPECT_FLOAT_EQ(reader.getData()[0].distance, 2.5f);
    // A conversion that follows the locale would stop at the point and turn 1.25 into 1.
    EXPECT_EQ(reader.getData()[0].contour[0], (Vector3{2.5f, 1.25f, -0.5f}));
    EXPECT_EQ(reader.getData()[0].contour[1], (Vector3{2.5f, 3.75f, 4.f}));
}

TEST_F(FileIoTest, CsvReadersUnderACommaLocale)
{
    const std::filesystem::path locales = m_dir / "locales";
    std::filesystem::create_directories(locales);
    if (std::system(("localedef -i de_DE -f UTF-8 " + (locales / "de_DE.UTF-8").string()
                     + " >/dev/null 2>&1")
                            .c_str())
        != 0)
        GTEST_SKIP() << "no German locale can be built here";
    setenv("LOCPATH", locales.c_str(), 1);
    const bool set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // Without a comma as decimal separator the readers would not be put to the test.
    if (!set || std::string(std::localeconv()->decimal_point) != ",") {
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "the German locale does not take";
    }
    // The last field uses an exponent, so 3e-1 has to arrive as 0.3.
    writeFile(m_dir / "robot.csv",
              "frame_id,traveled_distance,laser_distance,laser_angle,roll,pitch,yaw\n"
              "12,0.5,1.25,0.01,0.1,0.2,3e-1\n");
    writeFile(m_dir / "dist.csv", "frame_id,distance_px\n12,15.25000000\n");
    CsvMeasurementDataExtractor robot{Path("robot.csv")};
    DistancesInPixelsDataExtractor pixels{Path("dist.csv")};
    robot.extractData();
    pixels.extractData();
    // Back to the C locale before the assertions, since a failed one returns immediately.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(robot.getData().size(), 1u);
    const RobotLiveDataPoint &point = robot.getData()[0];
    // Compared without tolerance: the parsed value has to be the very float that the compiler
    // makes of the same decimal text.
    EXPECT_EQ(point.traveledDistance, 0.5f);
    EXPECT_EQ(point.distanceToWall, 1.25f);
    EXPECT_EQ(point.cameraCurrentAngle, 0.01f);
    EXPECT_EQ(point.gyroscope, (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
    ASSERT_EQ(pixels.getData().count(12), 1u);
    EXPECT_EQ(pixels.getData().at(12).distanceInPixels, std::optional<float>(15.25f));
}

TEST_F(FileIoTest, JsonFilesMatchGoldenFilesAndParseInPython)
{
    // A run name gives fixed file names without timestamp or counter, which is what allows the
    // comparison with golden files.
    processingRunName = "run7";
    // The order is width, height, number of frames, frames per second.
    const VideoParameters parameters{720, 576, 1500, 25.0};
    ASSERT_TRUE(saveVideoParametersToFile(parameters, Path("out")));
    ASSERT_TRUE(saveEstimatedVideoRangeToFile(Path("out"), 12.5f, 97.25f));
    // Ten different values, so two exchanged fields would show in the golden file.
    const CrossSectionsOverallStatistics statistics{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(saveCrossSectionsOverallStatisticsToFile(statistics, Path("out")));
    for (const char *name :
         {"run7_video_params.json", "run7_video_range.json", "run7_cs_stats.json"}) {
        // The comparison covers every byte, so indentation, key order and the final line end are
        // part of the expected output.
        EXPECT_EQ(readFile(m_dir / "out" / name),
                  readFile(std::filesystem::path(CORVANE_TEST_SOURCE_DIR) / "golden" / name))
                << name;
        // Python's parser checks the syntax independently of the library that wrote the file. The
        // word ok is printed only if loading succeeded.
        const std::string parsed = commandOutput(
                "python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(\"ok\")' "
                + (m_dir / "out" / name).string());
        EXPECT_EQ(parsed, "ok\n") << name;
    }

    const VideoParameters odd{1280, 720, 7, 29.97};
    ASSERT_TRUE(saveVideoParametersToFile(odd, Path("odd")));
    // 29.97 has no exact binary form, so equality after the round trip shows that enough digits
    // are written.
    EXPECT_EQ(readVideoParametersFromFile(Path("odd/run7_video_params.json")), odd);

    ASSERT_TRUE(saveCrossSectionsOverallStatisticsToFile(CrossSectionsOverallStatistics::dummy(),
                                                         Path("dummy")));
    const std::string dummy = readFile(m_dir / "dummy" / "run7_cs_stats.json");
    // The dummy statistics have to appear as null, since JSON has no notation for a number that
    // does not exist.
    EXPECT_NE(dummy.find("\"areaMaxInPercent\": null,"), std::string::npos) << dummy;
}

TEST_F(FileIoTest, VideoParametersReadingFaults)
{
    writeFile(m_dir / "array.json", "[1]");
    // Wrong structure surfaces as an exception of the JSON library and not as a TorvikError with a
    // code, so callers have to expect both kinds.
    EXPECT_THROW(readVideoParametersFromFile(Path("array.json")), nlohmann::json::type_error);
    writeFile(m_dir / "nosize.json", R"({"FPS": 25})");
    // A missing FrameSize has no default, in contrast to the frame count and the frame rate.
    EXPECT_THROW(readVideoParametersFromFile(Path("nosize.json")), nlohmann::json::out_of_range);
    writeFile(m_dir / "text.json",
              R"({"FPS": "25", "FrameCount": "many", "FrameSize": {"Width": 2}})");
    settings.ThrowOnError = false;
    const VideoParameters read = readVideoParametersFromFile(Path("text.json"));
    // A number given as text is converted. "many" cannot be, so the count falls back to 0, as does
    // the missing height.
    EXPECT_EQ(read.fps, 25.0);
    EXPECT_EQ(read.frameCount, 0u);
    EXPECT_EQ(read.height, 0);
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { readVideoParametersFromFile(Path("text.json")); }), 1);
    writeFile(m_dir / "empty.json", "{}");
    // An empty JSON object counts as an empty file and gives the same code 14 as a CSV file
    // without content.
    EXPECT_EQ(TestSupport::errorCodeOf([] { readVideoParametersFromFile(Path("empty.json")); }),
              14);
    // A rate no video has would put every frame at the end of the recording.
    for (const char *fps : {"0", "1e-30", "-25", "1e300", "0.5"}) {
        writeFile(m_dir / "fps.json", std::string(R"({"FPS": )") + fps
                                              + R"(, "FrameSize": {"Width": 2, "Height": 2}})");
        // The refusal covers both ends of the range, and 0.5 shows that a small positive rate is
        // not enough either.
        EXPECT_EQ(TestSupport::errorCodeOf([] { readVideoParametersFromFile(Path("fps.json")); }),
                  1)
                << fps;
    }
}

TEST_F(FileIoTest, JsonDataFilesLogTheirStepsAndTakeTheirNames)
{
    const struct
    {
        const char *label;
        // The functions are wrapped so that the three savers, which take different arguments, can
        // run through one loop.
        std::function<bool()> save;
        const char *saving;
        const char *saved;
    } writers[] = {
            {"video_range", [] { return saveEstimatedVideoRangeToFile(Path("out"), 0.1f, 2.f); },
             "Saving estimated video range to a file...", "Saved estimated video range to a file."},
            {"video_params",
             [] {
                 return saveVideoParametersToFile({720, 576, 1500, 25.0}, Path("out"));
             },
             "Saving video parameters to a file...", "Saved video parameters to a file."},
            {"cs_stats",
             [] {
                 return saveCrossSectionsOverallStatisticsToFile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                                 Path("out"));
             },
             "Saving overall cross-sections statistics to a file...",
             "Saved overall cross-sections statistics to a file."},
    };
    // Without a run name every file takes a name of its own.
    processingRunName.reset();
    for (const auto &writer : writers) {
        LogCapture log;
        ASSERT_TRUE(writer.save()) << writer.label;
        const std::string text = log.text();
        const std::size_t saving = text.find(std::string("[info] ") + writer.saving);
        ASSERT_NE(saving, std::string::npos) << text;
        // The search starts at the position of the first message, so the pair has to appear in
        // this order.
        EXPECT_NE(text.find(std::string("[info] ") + writer.saved, saving), std::string::npos)
                << text;
        std::vector<std::string> names;
        // All three writers share the directory, so the files are told apart by the label in their
        // names.
        for (const auto &entry : std::filesystem::directory_iterator(m_dir / "out")) {
            const std::string name = entry.path().filename().string();
            if (name.find(writer.label) != std::string::npos)
                names.push_back(name);
        }
        ASSERT_EQ(names.size(), 1u) << writer.label;
        // The counter stays at 1 for each label, because the names differ from one another before
        // it is reached.
        EXPECT_TRUE(std::regex_match(names[0],
                                     std::regex(std::string("torvik_output_[0-9]{8}_[0-9]{6}_")
                                                + writer.label + "_1\\.json")))
                << names[0];
    }
    const std::regex rangeName("torvik_output_.*_video_range_1\\.json");
    for (const auto &entry : std::filesystem::directory_iterator(m_dir / "out")) {
        if (std::regex_match(entry.path().filename().string(), rangeName)) {
            const std::string range = readFile(entry.path());
            // The float 0.1 is widened to double before it is written, which makes its rounding
            // visible. The line end right after the number shows that startTime is the last key.
            EXPECT_NE(range.find("\"startTime\": 0.10000000149011612\n"), std::string::npos)
                    << range;
            // A whole number keeps its ".0", and the comma shows that endTime comes before
            // startTime.
            EXPECT_NE(range.find("\"endTime\": 2.0,\n"), std::string::npos) << range;
        }
    }

    // With a run name the file of that name is written again.
    processingRunName = "R";
    ASSERT_TRUE(saveVideoParametersToFile({720, 576, 1500, 25.0}, Path("out")));
    ASSERT_TRUE(saveVideoParametersToFile({640, 480, 10, 30.0}, Path("out")));
    // The second call replaces the first file without a counter or an error, so the later values
    // are the ones read back.
    EXPECT_EQ(readVideoParametersFromFile(Path("out/R_video_params.json")),
              (VideoParameters{640, 480, 10, 30.0}));
}

// A file that cannot be read is recorded by its absolute path before the failure goes on; a
// file named otherwise than .json is read after a warning unless errors are to be thrown.
TEST_F(FileIoTest, VideoParametersFileRecordAndExtension)
{
    // A reference and not a copy, so that it follows the records added by the calls below.
    std::vector<std::string> &unusable = ErrorsRegistry::getInstance().unusableFiles;
    EXPECT_EQ(TestSupport::errorCodeOf([] { readVideoParametersFromFile(Path("missing.json")); }),
              10);
    ASSERT_EQ(unusable.size(), 1u);
    EXPECT_EQ(unusable.back(), (m_dir / "missing.json").string());
    writeFile(m_dir / "cut.json", R"({"FPS": 25, "FrameSize": {)");
    // The file ends inside an object, so the JSON syntax is broken; this is reported as error 13
    // and recorded as well.
    EXPECT_EQ(TestSupport::errorCodeOf([] { readVideoParametersFromFile(Path("cut.json")); }), 13);
    ASSERT_EQ(unusable.size(), 2u);
    EXPECT_EQ(unusable.back(), (m_dir / "cut.json").string());

    writeFile(m_dir / "params.txt",
              R"({"FPS": 25, "FrameCount": 9, "FrameSize": {"Width": 4, "Height": 3}})");
    settings.ThrowOnError = false;
    LogCapture log;
    // The content is read in full after the warning, and nothing is recorded for this call.
    EXPECT_EQ(readVideoParametersFromFile(Path("params.txt")), (VideoParameters{4, 3, 9, 25.0}));
    EXPECT_TRUE(log.contains("[warning] Invalid file extension. .txt files are not supported."))
            << log.text();
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { readVideoParametersFromFile(Path("params.txt")); }),
              15);
    // Two records come from the missing and the cut file, the third from the strict refusal just
    // above. The tolerant reading of the same file added none.
    EXPECT_EQ(unusable.size(), 3u);

    // Missing values take their defaults; a rate of 0 is then no video's and is refused.
    writeFile(m_dir / "bare.json", R"({"FrameSize": {"Width": 4, "Height": 3}})");
    log.clear();
    // FrameCount may be missing, but the default rate of 0 then fails the same check as a written
    // 0. Both warnings are logged before the error is thrown.
    EXPECT_EQ(TestSupport::errorCodeOf([] { readVideoParametersFromFile(Path("bare.json")); }), 1);
    EXPECT_TRUE(log.contains(
            "[warning] Missing value for key `FrameCount` - using the default value (0)."))
            << log.text();
    EXPECT_TRUE(log.contains(
            "[warning] Missing value for key `FPS` - using the default value (0.000000)."))
            << log.text();
}

TEST(RobotDataTest, PointsAndSeries)
{
    RobotLiveDataPoint point({1.f, 1.f, 1.f}, 2.f, 0.5f, 3.f, std::nullopt);
    std::ostringstream text;
    text << point;
    // A point without a frame number prints a question mark, so it cannot be mistaken for frame 0.
    EXPECT_EQ(text.str(), "<distance to wall: 2,  camera current angle: 0.5,  traveled distance: "
                          "3,  gyroscope: [1, 1, 1], valid: 1,  frame #: ?>");
    RobotLiveDataPoint framed = point;
    framed.frameNumber = 0;
    // A missing frame number and the number 0 are different values.
    EXPECT_NE(point, framed);
    RobotLiveDataPoint other = point;
    other.status = PointValidityStatus::GenericInvalid;
    EXPECT_NE(point, other);
    RobotLiveDataPoint tilted = point;
    tilted.gyroscope[0] += 0.25f;
    // The gyroscope differs by exactly the second tolerance, 0.25, and the points still count as
    // equal. 1.25 is exact in binary, so no rounding is involved.
    EXPECT_TRUE(point.isApproximatelyEqual(tilted, 1.f, 0.25f));
    RobotLiveDataPoint further = point;
    further.distanceToWall += 0.5f;
    // The wall distance differs by exactly the first tolerance, 0.5, and that is already too much.
    EXPECT_FALSE(point.isApproximatelyEqual(further, 0.5f, 1.f));
    // A NaN in any compared field makes the points unequal, on either side.
    for (std::size_t field = 0; field < 6; ++field) {
        RobotLiveDataPoint broken = point;
        // The pointers refer to the fresh copy of this round, so exactly one of the six fields is
        // NaN at a time.
        float *values[] = {&broken.gyroscope[0],       &broken.gyroscope[1],
                           &broken.gyroscope[2],       &broken.distanceToWall,
                           &broken.cameraCurrentAngle, &broken.traveledDistance};
        *values[field] = std::nanf("");
        // Even a tolerance of 10 must not help. A comparison written as "difference greater than
        // the limit" would be false for NaN and let it pass as equal.
        EXPECT_FALSE(point.isApproximatelyEqual(broken, 10.f, 10.f)) << field;
        EXPECT_FALSE(broken.isApproximatelyEqual(point, 10.f, 10.f)) << field;
        EXPECT_NE(broken, broken) << field;
    }
    // The three distances follow the stream's format, the gyroscope keeps the default one.
    RobotLiveDataPoint tilt({0.5f, 1.f, 1.25f}, 2.f, 0.5f, 3.f, 7,
                            PointValidityStatus::GenericInvalid);
    std::ostringstream formatted;
    // The precision of 2 shows in 2.00, 0.50 and 3.00 but not in the gyroscope's 0.5, 1, 1.25.
    // boolalpha turns the validity into a word.
    formatted << std::fixed << std::setprecision(2) << std::boolalpha << tilt;
    EXPECT_EQ(formatted.str(), "<distance to wall: 2.00,  camera current angle: 0.50,  traveled "
                               "distance: 3.00,  gyroscope: [0.5, 1, 1.25], valid: false,  "
                               "frame #: 7>");

    // Builds a series from travelled distances alone. All camera angles are 0 except the last,
    // which takes lastAngle; an empty list stays empty.
    auto series = [](std::vector<float> travelled, float lastAngle) {
        std::vector<RobotLiveDataPoint> points;
        for (float t : travelled)
            points.push_back(RobotLiveDataPoint({}, 1.f, 0.f, t, std::nullopt));
        if (!points.empty())
            points.back().cameraCurrentAngle = lastAngle;
        return RobotLiveDataSeries(points);
    };
    // Two rises, one standstill and one fall, ending above the start, count as forward. Rises and
    // falls in equal number that end at the start give no direction.
    EXPECT_EQ(series({0, 1, 1, 2, 1}, 1.f).movementDirection, RoverMovementDirection::forward);
    EXPECT_EQ(series({0, 1, 0, 1, 0}, 1.f).movementDirection, RoverMovementDirection::unknown);
    EXPECT_EQ(series({3, 2}, 1.f).movementDirection, RoverMovementDirection::backward);
    // A last angle of 0 gives counter-clockwise and 0.1 gives clockwise, so for these series the
    // final point decides.
    EXPECT_EQ(series({0, 1}, 0.f).twistDirection, HelixTwistDirection::CounterClockwise);
    EXPECT_EQ(series({0}, 0.1f).twistDirection, HelixTwistDirection::Clockwise);
    // One point has no second distance to compare with, so the movement stays unknown although the
    // twist is already determined.
    EXPECT_EQ(series({0}, 0.1f).movementDirection, RoverMovementDirection::unknown);
    // An empty series has no last point to look at and has to give Unknown.
    EXPECT_EQ(series({}, 0.f).twistDirection, HelixTwistDirection::Unknown);
}

namespace {

// Writes its lines one by one and can fail part-way, as a full card or a
// failing row would; it records whether the output's name was there meanwhile.
class LinesWriter : public SequentialDataOutputFileGenerator<std::vector<std::string>>
{
public:
    // With a fixed stem, no label and no timestamp the output is called lines.txt on each run,
    // which lets the tests place an older file there beforehand.
    LinesWriter(const Path &directory, const std::vector<std::string> &lines,
                std::optional<std::size_t> failAfter)
        : SequentialDataOutputFileGenerator(directory, lines, std::string("lines"), std::nullopt,
                                            false, std::string(".txt")),
          m_failAfter(failAfter)
    { }

    void writeToStream(std::ostream &stream) override
    {
        // The failure comes before line number failAfter is written: with 1, "one" is already in
        // the file when the exception leaves. An index beyond the last line would not fail at all.
        for (std::size_t i = 0; i < m_data.size(); ++i) {
            if (m_failAfter && i == *m_failAfter)
                throw std::runtime_error("cut short");
            stream << m_data[i] << "\n";
            // Hands each line to the system at once, so a partial file really exists on disk when
            // the name is checked or the process is killed.
            stream.flush();
            // Checks the final name after each line. The result is only ever switched on, so a
            // single sighting is enough.
            nameSeenWhileWriting |= std::filesystem::exists(filePath()->toStdPath());
        }
    }

    bool nameSeenWhileWriting = false;

private:
    std::optional<std::size_t> m_failAfter;
};

} // namespace

TEST_F(FileIoTest, OutputAppearsUnderItsNameOnlyWhenWhole)
{
    const std::vector<std::string> lines{"one", "two", "three"};
    const std::filesystem::path target = m_dir / "out" / "lines.txt";
    struct Case
    {
        const char *what;
        bool existedBefore;
        std::optional<std::size_t> failAfter;
    };
    for (const Case &c : {Case{"whole", false, std::nullopt}, Case{"cut", false, 1},
                          Case{"cut over an older file", true, 1},
                          Case{"whole over an older file", true, std::nullopt}}) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty directory, because the files are counted at the end.
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directories(m_dir / "out");
        if (c.existedBefore)
            writeFile(target, "older\n");
        {
            // The writer lives in a block of its own, so it is destroyed before the directory is
            // examined and its clean-up is included in the check.
            LinesWriter writer(Path("out"), lines, c.failAfter);
            bool written = false;
            bool thrown = false;
            try {
                written = writer.writeToFile();
            } catch (const std::runtime_error &) {
                thrown = true;
            }
            EXPECT_EQ(thrown, c.failAfter.has_value());
            // After an exception written keeps its initial false, so it is true only for the cases
            // without a failure.
            EXPECT_EQ(written, !c.failAfter);
            // During the writing the name may exist only if an older file holds it. A new file
            // that appeared early would already turn this true.
            EXPECT_EQ(writer.nameSeenWhileWriting, c.existedBefore);
        }
        if (!c.failAfter)
            EXPECT_EQ(readFile(target), "one\ntwo\nthree\n");
        else if (c.existedBefore)
            EXPECT_EQ(readFile(target), "older\n");
        else
            EXPECT_FALSE(std::filesystem::exists(target));
        // Nothing beside the output is left behind.
        std::size_t files = 0;
        for (const auto &entry : std::filesystem::directory_iterator(m_dir / "out"))
            files += entry.is_regular_file() ? 1 : 0;
        // The single file is either the finished output or the older one left untouched. A cut run
        // without a predecessor has to leave nothing.
        EXPECT_EQ(files, c.existedBefore || !c.failAfter ? 1u : 0u);
    }
}

TEST_F(FileIoTest, KilledWriterLeavesNoCutShortOutput)
{
    // Many lines, each flushed on its own, stretch the writing so that a random kill has a chance
    // to land in the middle of it.
    std::vector<std::string> lines(200000, "0123456789abcdef");
    lines.back() = "end";
    const std::filesystem::path target = m_dir / "out" / "lines.txt";
    // Seeded anew for each run, so the moments of the kill differ between runs.
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 8; ++round) {
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directories(m_dir / "out");
        // Built before the fork: the child only writes.
        LinesWriter writer(Path("out"), lines, std::nullopt);
        // A real process is needed, since SIGKILL would end the test program as well.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(writer.writeToFile() ? 0 : 1);
        // Kill at a random moment once the child has begun writing.
        const auto begun = std::chrono::steady_clock::now();
        // The part file shows that writing has begun. The finished name is watched too, in case
        // the child is done before the first look, and the time limit keeps a child that does not
        // start from blocking the test.
        while (!std::filesystem::exists(target.string() + ".part")
               && !std::filesystem::exists(target)
               && std::chrono::steady_clock::now() - begun < std::chrono::seconds(30))
            std::this_thread::yield();
        std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        // SIGKILL cannot be caught, so no destructor or handler of the child can tidy up; the
        // output has to be protected by the order of its steps alone. A child that has already
        // finished still exists until waitpid and can be signalled.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so it cannot change the files while they are
        // examined.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // An absent output is a correct result of the kill. Only a file that bears the final name
        // has to be complete.
        if (std::filesystem::exists(target)) {
            const std::string content = readFile(target);
            // Each full line takes 16 characters and a line end, and the last one is "end" with
            // its line end: 199999 * 17 + 4 = 3399987 bytes.
            EXPECT_EQ(content.size(), (lines.size() - 1) * 17 + 4);
            EXPECT_EQ(content.substr(content.size() - 4), "end\n");
        }
    }
}
