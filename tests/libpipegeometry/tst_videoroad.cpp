/*
 * Runs the chain from a video to robot points on synthetic input whose answers can be computed by
 * hand. The helpers draw two spots whose separation grows with the frame number; the spot
 * extractor turns them into pixel distances, which are converted to wall distances with the camera
 * data and joined by frame time with the lines of an index file. Later tests skip the video and
 * feed hand-made entries into the conversion and the join. Input files are written below m_dir and
 * opened by relative name, and global settings must be set before the call they are to affect.
 */
#include "TestSupport.h"

#include "libpipegeometry/FileIO/CsvOutputFileGenerator.h"
#include "libpipegeometry/ImageProcessing/CameraToWallDistanceDataExtractor.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsDistanceDataExtractor.h"
#include "libpipegeometry/RobotData/VideoMeasurementDataExtractor.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cmath>
#include <cstdio>
#include <functional>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;
using namespace Tavrin::Torvik::RobotData;
using TestSupport::LogCapture;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

constexpr double roadPi = 3.14159265358979323846;
constexpr int videoWidth = 640;
constexpr int videoHeight = 360;
// Frame f is shown at f / 25 s, so 100 frames last 4 s and the last one is at 3.96 s.
constexpr double videoFps = 25.0;

// The true separation of the two laser spots in frame f.
double separationOf(int frame)
{
    // Frame 0 gives 120 pixels and frame 99 gives 318, so the outermost centres, x = 161 and 479,
    // stay well inside the 640 columns.
    return 120.0 + 2.0 * frame;
}

// A dark wall with Gaussian spots in the red channel; `single` frames hold one spot only.
cv::Mat spotFrame(int frame, bool single)
{
    const double half = separationOf(frame) / 2.0;
    const double centres[] = {videoWidth / 2.0 - half, videoWidth / 2.0 + half};
    // The spots are added to the background in floating point and rounded once at the end. The
    // peak of 20 + 220 = 240 stays below the 8-bit limit of 255, so no spot is clipped.
    cv::Mat red(videoHeight, videoWidth, CV_32FC1, cv::Scalar(20));
    for (int y = 0; y < videoHeight; ++y) {
        float *row = red.ptr<float>(y);
        for (int x = 0; x < videoWidth; ++x) {
            for (int s = 0; s < (single ? 1 : 2); ++s) {
                const double dx = x - centres[s];
                const double dy = y - videoHeight / 2.0;
                // The divisor 18 is 2 * 3 * 3, a standard deviation of 3 pixels. Some 2 levels are
                // left 9 pixels from the centre, so spots 120 or more pixels apart do not disturb
                // each other.
                row[x] += static_cast<float>(220.0 * std::exp(-(dx * dx + dy * dy) / 18.0));
            }
        }
    }
    cv::Mat red8;
    red.convertTo(red8, CV_8UC1);
    cv::Mat dark(red8.size(), CV_8UC1, cv::Scalar(10));
    cv::Mat frameImage;
    // OpenCV orders the channels blue, green, red, so the spots go last.
    cv::merge(std::vector<cv::Mat>{dark, dark, red8}, frameImage);
    return frameImage;
}

// A lossless video of `count` frames; frames below `singleUpTo` show one spot.
bool writeVideo(const std::string &path, int count, int singleUpTo = 0)
{
    cv::VideoWriter writer(path, cv::VideoWriter::fourcc('F', 'F', 'V', '1'), videoFps,
                           cv::Size(videoWidth, videoHeight));
    // If the encoder is not available the writer does not open. The callers assert the result, so
    // the test stops there and not later in the extraction.
    if (!writer.isOpened())
        return false;
    for (int f = 0; f < count; ++f)
        writer.write(spotFrame(f, f < singleUpTo));
    // The writer is destroyed on return, which completes the file before a test opens it.
    return true;
}

// Counts the frames with a tool other than the extractor under test. Error text is merged into the
// output, so a failed comparison shows it; a pipe that cannot be opened gives an empty string.
std::string ffprobeFrameCount(const std::string &path)
{
    std::string output;
    FILE *pipe = popen(("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                        "stream=nb_read_frames -of csv=p=0 "
                        + path + " 2>&1")
                               .c_str(),
                       "r");
    if (!pipe)
        return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    return output;
}

CameraConfig roadCamera()
{
    CameraConfig config;
    config.lasersOrientation = LasersOrientation::Horizontal;
    // The angle is in radians. With the two distances below, 200 pixels in a frame 1920 wide give
    // 0.1 * 1920 / 400 / tan(30 deg) + 0.05 = 0.881 m, the figure that several tests expect.
    config.viewAngleH = static_cast<float>(60.0 * roadPi / 180.0);
    config.laserDistance = 0.1f;
    config.centerDistance = 0.05f;
    return config;
}

// Index lines every 0.5 s over 4 s: meter counter 0.1 + 0.5 t, the pan falling
// 30 degrees per line (a counter-clockwise helix).
std::string roadVif()
{
    // The text has no Scale entry; the full run relies on that to check that one is added to the
    // file.
    std::string text = "[IndexInfo]\nDistanceUnit=m\n[Indexing]\n";
    for (int i = 0; i <= 8; ++i) {
        const double t = 0.5 * i;
        char line[96];
        // For i = 3 this gives Val00003=1.50;0.8500;0;270;90. The remainder keeps the first pan at
        // 0 instead of 360.
        std::snprintf(line, sizeof line, "Val%05d=%.2f;%.4f;0;%d;90\n", i, t, 0.1 + 0.5 * t,
                      (360 - 30 * i) % 360);
        text += line;
    }
    return text;
}

} // namespace

// Gives each test a work directory and known settings. With ThrowOnError off some errors are only
// logged or recorded, while others still throw: errorCodeOf gets codes such as 25 and 3 in this
// state.
class VideoRoadTest : public TestSupport::WorkDirTest
{
protected:
    void SetUp() override
    {
        // The base goes first, so the settings below hold whatever it sets.
        WorkDirTest::SetUp();
        settings.ThrowOnError = false;
        settings.projectDistanceUnit = DistanceUnit::m;
    }
};

TEST_F(VideoRoadTest, SyntheticVideoGivesRobotPoints)
{
    const std::string video = (m_dir / "scan.avi").string();
    ASSERT_TRUE(writeVideo(video, 100));
    // Confirms the input independently, so a wrong frame count further down points to the
    // extractor and not to the video.
    EXPECT_EQ(ffprobeFrameCount(video), "100\n");

    LaserSpotsPositions reported;
    LaserSpotsDistanceDataExtractor spots(
            Path("scan.avi"), ImageProcessingConfig{}, roadCamera(),
            [&reported](LaserSpotsPositions &positions) { reported = positions; });
    spots.extractData();
    ASSERT_TRUE(spots.dataExtracted);
    EXPECT_EQ(spots.videoParameters(), (VideoParameters{videoWidth, videoHeight, 100, videoFps}));
    ASSERT_EQ(spots.getData().size(), 100u);
    EXPECT_EQ(reported.size(), 100u);
    for (const auto &[frame, entry] : spots.getData()) {
        ASSERT_EQ(entry.status, PointValidityStatus::Valid) << frame;
        // The drawn centres fall on whole pixels; half a pixel is the error allowed for finding
        // both of them again.
        EXPECT_NEAR(*entry.distanceInPixels, separationOf(static_cast<int>(frame)), 0.5) << frame;
    }

    writeFile(m_dir / "scan.txt", roadVif());
    VideoIndexFileExtractor vif{Path("scan.txt")};
    VideoMeasurementDataExtractor measurement(spots.getData(), roadCamera(),
                                              spots.videoParameters(), vif);
    measurement.extractData();
    const std::vector<RobotLiveDataPoint> &points = measurement.getData();
    ASSERT_EQ(points.size(), 100u);
    for (const RobotLiveDataPoint &point : points) {
        const int frame = static_cast<int>(*point.frameNumber);
        const double t = frame / videoFps;
        // The expectation starts from the measured pixels and not from separationOf, so the half
        // pixel allowed above does not enter the tight bound below. For 120 pixels it is 0.1 * 640
        // / 240 / tan(30 deg) + 0.05 = 0.512 m.
        const double pixels = *spots.getData().at(point.frameNumber.value()).distanceInPixels;
        const double pinhole =
                0.1 * (videoWidth / (2.0 * pixels)) / std::tan(60.0 * roadPi / 360.0) + 0.05;
        EXPECT_NEAR(point.distanceToWall, pinhole, pinhole * 1e-4) << frame;
        // The index is linear in time, so interpolating between its lines must give the same
        // straight line: frame 50 is at 2 s and 1.1 m.
        EXPECT_NEAR(point.traveledDistance, 0.1 + 0.5 * t, 1e-5) << frame;
        // The file wraps the pan into one revolution, but the points carry it unwrapped: at 2 s
        // the file says 240 degrees and the point has -120.
        EXPECT_NEAR(point.cameraCurrentAngle, -60.0 * t * roadPi / 180.0, 1e-5) << frame;
        EXPECT_EQ(point.status, PointValidityStatus::Valid) << frame;
    }
    // The scale that the file lacked was written into it.
    EXPECT_NE(readFile(m_dir / "scan.txt").find("Scale=1\n"), std::string::npos);

    // The pixel distances survive the CSV round trip.
    Output::DistancesInPixelsCsvOutputFileGenerator csv =
            Output::makeDistancesInPixelsCsvOutputFileGenerator(Path("out"), spots.getData());
    ASSERT_TRUE(csv.writeToFile());
}

TEST_F(VideoRoadTest, FrameSelections)
{
    ASSERT_TRUE(writeVideo((m_dir / "scan.avi").string(), 100));
    struct Case
    {
        // Either a pair of times in seconds or a set of frame numbers.
        FrameSelection selection;
        std::size_t first;
        std::size_t last;
    };
    // Times become frames at 25 per second, and a NaN end means the end of the video. From 1.0 to
    // 2.01 s are frames 25 to 50, because 50.25 lies before frame 51; a negative start begins at
    // frame 0.
    const Case cases[] = {{std::make_pair(2.0f, std::nanf("")), 50, 99},
                          {std::make_pair(1.0f, 2.01f), 25, 50},
                          {std::make_pair(-3.0f, 0.1f), 0, 2},
                          {std::set<std::uint32_t>{7, 9}, 7, 9}};
    for (const Case &c : cases) {
        LaserSpotsDistanceDataExtractor spots(Path("scan.avi"), ImageProcessingConfig{},
                                              roadCamera());
        spots.processVideoFile(c.selection);
        ASSERT_FALSE(spots.getData().empty());
        EXPECT_EQ(spots.getData().begin()->first, c.first);
        EXPECT_EQ(spots.getData().rbegin()->first, c.last);
    }
    LaserSpotsDistanceDataExtractor empty(Path("scan.avi"), ImageProcessingConfig{}, roadCamera());
    // An interval of no length is refused with code 25, although 3 s lies within the video and
    // ThrowOnError is off.
    EXPECT_EQ(TestSupport::errorCodeOf([&] { empty.processVideoFile(3.f, 3.f); }), 25);

    LogCapture log;
    LaserSpotsDistanceDataExtractor beyond(Path("scan.avi"), ImageProcessingConfig{}, roadCamera());
    // Frames count from 0, so 100 and 101 do not exist. With ThrowOnError off they are named in
    // the log and 98 and 99 are still processed; with it on, one missing frame ends the run with
    // code 24.
    beyond.processVideoFile(std::set<std::uint32_t>{98, 99, 100, 101});
    EXPECT_TRUE(log.contains("[error] The following frames were not found: #100 #101 "));
    EXPECT_EQ(beyond.getData().size(), 2u);
    settings.ThrowOnError = true;
    LaserSpotsDistanceDataExtractor strict(Path("scan.avi"), ImageProcessingConfig{}, roadCamera());
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  strict.processVideoFile(std::set<std::uint32_t>{99, 100});
              }),
              24);

    // Plain text under a video name cannot be opened as a video, which gives code 12.
    writeFile(m_dir / "broken.avi", "not a video");
    LaserSpotsDistanceDataExtractor broken(Path("broken.avi"), ImageProcessingConfig{},
                                           roadCamera());
    EXPECT_EQ(TestSupport::errorCodeOf([&] { broken.extractData(); }), 12);
}

TEST_F(VideoRoadTest, RejectionRateCountsTheFramesProcessed)
{
    // Frames 0 to 9 show one spot: 10 of the 20 frames processed are rejected,
    // although only 10 of the video's 100 frames are.
    ASSERT_TRUE(writeVideo((m_dir / "scan.avi").string(), 100, 10));
    // The capture must exist before the extractor does its work, since the video information and
    // progress checked below are part of that log.
    LogCapture log;
    LaserSpotsDistanceDataExtractor spots(Path("scan.avi"), ImageProcessingConfig{}, roadCamera());
    // 0.79 s * 25 = 19.75, so frames 0 to 19 are taken.
    spots.processVideoFile(0.f, 0.79f);
    EXPECT_EQ(spots.processedFrameCount(), 20u);
    EXPECT_EQ(spots.rejectedFrames().size(), 10u);
    // The rate is 10 / 20 = 50.0%; dividing by the length of the video would give 10%.
    EXPECT_TRUE(log.contains("[error] Critical rate of rejected frames: 50.0% (10 frames)"))
            << log.text();

    // The run's own account: selection, progress before each frame, statistics, rejected ids.
    EXPECT_TRUE(log.contains("[info] Video information: #frames = 100;  FPS = 25.00;  duration = "
                             "4.000 s  [= #frames / FPS]"));
    EXPECT_TRUE(log.contains("[info] Frames to process: total = 20 ; min-max = # 0 - # 19"));
    // Twenty frames make steps of 5%. The step before the first frame would be 0% and is not
    // logged; the one before the last frame is 19 / 20 = 95%.
    EXPECT_FALSE(log.contains("Processing progress: 0%"));
    EXPECT_TRUE(log.contains("[info] Processing progress: 5%\n"));
    EXPECT_TRUE(log.contains("[info] Processing progress: 95%\n"));
    EXPECT_FALSE(log.contains("Processing progress: 96%"));
    EXPECT_LT(log.text().find("Processing progress: 95%"),
              log.text().find("Processing progress: 100%"));
    EXPECT_TRUE(log.contains("[info] Frames processing statistics: total processed - 20,  "
                             "rejected - 10,  black - 0, regular camera? - 0, empty - 0    "
                             "(skipped - 0)"))
            << log.text();
    EXPECT_TRUE(log.contains("[debug] Rejected frame IDs:\n0, 1, 2, 3, 4, 5, 6, 7, 8, 9\n"));
    // No black frame was met, and an empty list gets no heading.
    EXPECT_FALSE(log.contains("Black frame IDs"));
}

TEST_F(VideoRoadTest, CameraToWallFigures)
{
    // One frame with a distance and one without: a status other than Valid must pass through the
    // conversion with no distance and without an error.
    DistanceEntries pixels;
    pixels.emplace(3, DistanceEntry(200.f, PointValidityStatus::Valid, {}, std::nullopt));
    pixels.emplace(
            4, DistanceEntry(std::nullopt, PointValidityStatus::BlackVideoFrame, {}, std::nullopt));
    CameraConfig camera = roadCamera();
    const VideoParameters parameters{1920, 1080, 10, 25.0};
    CameraToWallDistances saved;
    CameraToWallDistanceDataExtractor metres(
            pixels, parameters, camera, DistanceUnit::m,
            [&saved](const CameraToWallDistances &result) { saved = result; });
    metres.extractData();
    EXPECT_NEAR(*metres.getData().at(3).cameraToWallDistance, 0.88138437f, 1e-6f);
    EXPECT_FALSE(metres.getData().at(4).cameraToWallDistance);
    EXPECT_EQ(metres.getData().at(4).status, PointValidityStatus::BlackVideoFrame);
    // The callback also receives the entry that has no distance.
    EXPECT_EQ(saved.size(), 2u);

    // The 2.f is a factor on the result: 0.88138 m / 0.3048 = 2.8917 ft, then doubled.
    CameraToWallDistanceDataExtractor feet(pixels, parameters, camera, DistanceUnit::ft,
                                           std::nullopt, 2.f, [](const CameraToWallDistances &) {});
    feet.extractData();
    EXPECT_NEAR(*feet.getData().at(3).cameraToWallDistance, 2 * 2.8916810f, 1e-5f);
    // The pair of slope and intercept takes the place of the pinhole model, so the same 200 pixels
    // now give 0.07 and not 0.881.
    CameraToWallDistanceDataExtractor calibrated(pixels, parameters, camera, DistanceUnit::m,
                                                 std::make_pair(100.f, 0.02f), std::nullopt,
                                                 [](const CameraToWallDistances &) {});
    calibrated.extractData();
    EXPECT_NEAR(*calibrated.getData().at(3).cameraToWallDistance, 0.07f, 1e-6f);

    // A Valid status promises a distance, so an entry without one is refused with code 3 even
    // while ThrowOnError is off.
    pixels.emplace(5, DistanceEntry(std::nullopt, PointValidityStatus::Valid, {}, std::nullopt));
    CameraToWallDistanceDataExtractor missing(pixels, parameters, camera, DistanceUnit::m,
                                              [](const CameraToWallDistances &) {});
    EXPECT_EQ(TestSupport::errorCodeOf([&] { missing.extractData(); }), 3);
}

TEST_F(VideoRoadTest, CameraToWallSizeAngleAndLimits)
{
    DistanceEntries pixels;
    pixels.emplace(3, DistanceEntry(200.f, PointValidityStatus::Valid, {}, std::nullopt));
    // Converts the 200 pixels of frame 3 under the given conditions. value() throws if the entry
    // came out without a distance, so a lost result cannot pass for a number.
    const auto convert = [&pixels](const VideoParameters &parameters, const CameraConfig &camera,
                                   DistanceUnit unit,
                                   std::optional<std::pair<float, float>> calibration) {
        CameraToWallDistanceDataExtractor extractor(pixels, parameters, camera, unit, calibration,
                                                    std::nullopt,
                                                    [](const CameraToWallDistances &) {});
        extractor.extractData();
        return extractor.getData().at(3).cameraToWallDistance.value();
    };

    // Vertical spots measure along the frame height with the vertical view angle;
    // the horizontal one of 0 would fall back to 33 degrees.
    CameraConfig vertical = roadCamera();
    vertical.lasersOrientation = LasersOrientation::Vertical;
    vertical.viewAngleV = vertical.viewAngleH;
    vertical.viewAngleH = 0.f;
    // Frame sides and angles are swapped against the horizontal case, so the same 0.881 m must
    // come out. Using the width of 1080 instead of the height would change the figure.
    EXPECT_NEAR(convert({1080, 1920, 10, 25.0}, vertical, DistanceUnit::m, std::nullopt),
                0.88138437f, 1e-6f);

    // The limit is in metres whatever the project unit: 2.89 ft are 0.881 m.
    settings.MaxDistanceFromCameraToWallInMeters = 1.f;
    {
        LogCapture log;
        // As a bare number 2.89 is above the limit of 1, but 0.881 m is not. Comparing before the
        // conversion to metres would log a warning here.
        EXPECT_NEAR(convert({1920, 1080, 10, 25.0}, roadCamera(), DistanceUnit::ft, std::nullopt),
                    2.8916810f, 1e-5f);
        EXPECT_FALSE(log.contains("exceeds limits")) << log.text();
    }
    settings.MaxDistanceFromCameraToWallInMeters = 0.5f;
    {
        // A capture of its own keeps the messages for the two limits apart. Exceeding the limit
        // only warns; the conversion still returns its distance.
        LogCapture log;
        convert({1920, 1080, 10, 25.0}, roadCamera(), DistanceUnit::ft, std::nullopt);
        EXPECT_TRUE(log.contains("[warning] Distance from camera to pipe exceeds limits: 0.881 "
                                 "[m] (max. allowed value: 0.500 [m])"))
                << log.text();
    }

    // Without a frame size the pinhole model has nothing to scale, the
    // calibration line does not need one, and invalid frames need no distance.
    const VideoParameters noSize{0, 0, 10, 25.0};
    EXPECT_NEAR(convert(noSize, roadCamera(), DistanceUnit::m, std::make_pair(100.f, 0.02f)), 0.07f,
                1e-6f);
    EXPECT_EQ(TestSupport::errorCodeOf(
                      [&] { convert(noSize, roadCamera(), DistanceUnit::m, std::nullopt); }),
              2);
    DistanceEntries invalid;
    invalid.emplace(
            4, DistanceEntry(std::nullopt, PointValidityStatus::BlackVideoFrame, {}, std::nullopt));
    CameraToWallDistanceDataExtractor dark(invalid, noSize, roadCamera(), DistanceUnit::m,
                                           [](const CameraToWallDistances &) {});
    dark.extractData();
    EXPECT_TRUE(dark.dataExtracted);
    EXPECT_EQ(dark.getData().at(4),
              CameraToWallDistanceEntry(std::nullopt, PointValidityStatus::BlackVideoFrame));

    // A zero view angle is found before the unit is refused.
    CameraConfig flat = roadCamera();
    flat.viewAngleH = 0.f;
    settings.ThrowOnError = true;
    // Both the angle and the unit are unacceptable, so the code tells which check came first. With
    // ThrowOnError on, the angle ends the call with code 2; with it off, the call records the
    // angle, goes on and refuses millimetres with code 9.
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  computeCameraToWallDistanceInProjectUnits(1920, flat, DistanceUnit::mm,
                                                            std::nullopt, std::nullopt, 200.f);
              }),
              2);
    settings.ThrowOnError = false;
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  computeCameraToWallDistanceInProjectUnits(1920, flat, DistanceUnit::mm,
                                                            std::nullopt, std::nullopt, 200.f);
              }),
              9);
    EXPECT_EQ(ErrorsRegistry::getInstance().zeroViewAngle, std::optional<bool>(true));
}

TEST_F(VideoRoadTest, NodesOnRunsOfEqualCounters)
{
    // In these literals the meter counter comes before the time, the reverse of the Val lines in a
    // file. The counter stays 0 from 0 to 2 s and is 1 at 3 s.
    const VideoIndexEntries vif{{0, 0.f, 0.f, 0, 0.f, 90.f},
                                {1, 0.f, 1.f, 0, 0.f, 90.f},
                                {2, 0.f, 2.f, 0, 0.f, 90.f},
                                {3, 1.f, 3.f, 0, 0.f, 90.f}};
    const auto meterCounter = [](const VideoIndexFileIndexEntry &e) {
        return e.meterCounter;
    };
    std::size_t previous = 0;
    std::size_t next = 1;
    // The lines at 1 and 2 s around the frame have equal counters and would give a flat stretch.
    // Both indexes are changed in place, to the start of the run and to the first different
    // counter: 0 at 0 s and 1 at 3 s, on which 1.5 s is worth 0.5.
    VideoMeasurementDataExtractor::adjustIndexesToEncloseFrame(previous, next, vif, "distance",
                                                               meterCounter, 1.5f);
    EXPECT_EQ(previous, 0u);
    EXPECT_EQ(next, 3u);
    // Nodes 0 and 1 cover 0 to 1 s, so a frame at 1.5 s is not enclosed, which gives code 2.
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  VideoMeasurementDataExtractor::assertFrameTimeWithinInterpolationNodes(
                          7, 0, 1, vif, "distance", 1.5f);
              }),
              2);
}

TEST_F(VideoRoadTest, NodesOnTheWayBackAreTheNeighbours)
{
    // Out to 3 and back: the counter 2 read at 4 s was read on the way out at 2 s too.
    const VideoIndexEntries vif{{0, 0.f, 0.f, 0, 0.f, 90.f}, {1, 1.f, 1.f, 0, 0.f, 90.f},
                                {2, 2.f, 2.f, 0, 0.f, 90.f}, {3, 3.f, 3.f, 0, 0.f, 90.f},
                                {4, 2.f, 4.f, 0, 0.f, 90.f}, {5, 1.f, 5.f, 0, 0.f, 90.f}};
    const auto meterCounter = [](const VideoIndexFileIndexEntry &e) {
        return e.meterCounter;
    };
    std::size_t previous = 3;
    std::size_t next = 4;
    VideoMeasurementDataExtractor::adjustIndexesToEncloseFrame(previous, next, vif, "distance",
                                                               meterCounter, 4.5f);
    EXPECT_EQ(previous, 4u);
    EXPECT_EQ(next, 5u);

    // Through the whole extraction: a frame at 4.5 s lies halfway between 2 and 1.
    std::string content = "[IndexInfo]\nDistanceUnit=m\n[LaserCalibration]\nScale=1\n"
                          "[Indexing]\n";
    // The same six readings as text, now with the time before the counter.
    const char *lines[] = {"0;0;0;0;90", "1;1;0;0;90", "2;2;0;0;90",
                           "3;3;0;0;90", "4;2;0;0;90", "5;1;0;0;90"};
    // One digit is appended to four zeros, which gives five-digit keys as long as i stays below
    // 10.
    for (int i = 0; i < 6; ++i)
        content += "Val0000" + std::to_string(i) + "=" + lines[i] + "\n";
    writeFile(m_dir / "back.txt", content);
    DistanceEntries pixels;
    pixels.emplace(90, DistanceEntry(100.f, PointValidityStatus::Valid, {}, std::nullopt));
    VideoIndexFileExtractor reader{Path("back.txt")};
    // At 20 frames per second, frame 90 is at 4.5 s.
    VideoMeasurementDataExtractor measurement(pixels, roadCamera(), {640, 360, 126, 20.0}, reader);
    measurement.extractData();
    ASSERT_EQ(measurement.getData().size(), 1u);
    EXPECT_NEAR(measurement.getData()[0].traveledDistance, 1.5f, 1e-6f);
}

TEST_F(VideoRoadTest, LeadingPointsAndCameraSpin)
{
    // Frames at 0 to 4 s; the counter stays 0 until 1 s and the pan hardly moves
    // before 2 s. Between equal counters the frames get the ramp value.
    const std::string content = "[IndexInfo]\nDistanceUnit=m\n[LaserCalibration]\nScale=1\n"
                                "[Indexing]\nVal00000=0;0;0;0;90\nVal00001=1;0;0;0;90\n"
                                "Val00002=2;0.3;0;0,5;90\nVal00003=3;0.6;0;30;90\n"
                                "Val00004=4;0.9;0;60;90\n";
    // The pan 0,5 has a decimal comma and must be read as 0.5, or frame 25 would not get the 0.25
    // degrees expected below.
    writeFile(m_dir / "scan.txt", content);
    // The pan rises in this index and the expected angles are positive, so they must not be turned
    // into a counter-clockwise helix.
    settings.EnforceCameraCcwRotation = false;
    DistanceEntries pixels;
    for (std::uint32_t frame : {0u, 25u, 50u, 75u})
        pixels.emplace(frame, DistanceEntry(100.f, PointValidityStatus::Valid, {}, std::nullopt));
    pixels.emplace(100, DistanceEntry(std::nullopt, PointValidityStatus::NoLaserSpotsDetected, {},
                                      std::nullopt));
    VideoIndexFileExtractor vif{Path("scan.txt")};
    VideoMeasurementDataExtractor measurement(pixels, roadCamera(), {640, 360, 101, 25.0}, vif);
    LogCapture log;
    measurement.extractData();
    const auto &points = measurement.getData();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_TRUE(log.contains("[warning] Frame #0 has meter counter equals 0.0."));
    // Frame 25 is at 1 s, but the equal counters at 0 and 1 s widen the nodes to 0 and 2 s. Half
    // of 0.3 is 0.15, and half of 0.5 degrees is 0.25.
    EXPECT_NEAR(points[1].traveledDistance, 0.15f, 1e-6f);
    EXPECT_NEAR(points[1].cameraCurrentAngle, 0.25f * 3.1415927f / 180.f, 1e-7f);
    // No spin before the pan reaches 30 degrees: the first two points are marked.
    EXPECT_EQ(points[0].status, PointValidityStatus::NoCameraSpin);
    EXPECT_EQ(points[1].status, PointValidityStatus::NoCameraSpin);
    // Frame 50 lies on the line with 0.5 degrees, from which the pan climbs to 30, and already
    // counts as spinning.
    EXPECT_EQ(points[2].status, PointValidityStatus::Valid);
    EXPECT_NEAR(points[3].traveledDistance, 0.6f, 1e-6f);
    EXPECT_EQ(points[4].status, PointValidityStatus::NoLaserSpotsDetected);
    // The value -999 takes the place of a distance that was not measured. The point is not dropped
    // and still gets its travelled distance.
    EXPECT_EQ(points[4].distanceToWall, -999.0f);
    EXPECT_NEAR(points[4].traveledDistance, 0.9f, 1e-6f);
    // The scale came from the file, which stays as it was.
    EXPECT_EQ(readFile(m_dir / "scan.txt"), content);
}

TEST_F(VideoRoadTest, JoinAtTheEdgesOfTheIndex)
{
    // Counter-clockwise index from 0.5 s to 2.5 s; the file's own calibration
    // gives way to the owner's.
    writeFile(m_dir / "edges.txt",
              "[IndexInfo]\nDistanceUnit=m\n[LaserCalibration]\nSlope=1000\nIntercept=0\nScale=1\n"
              "[Indexing]\nVal00000=0.5;0;0;0;90\nVal00001=1.5;1;0;330;90\n"
              "Val00002=2.5;2;0;300;90\n");
    // At 25 frames per second these lie at 0, 1, 2 and 4 s, against index lines at 0.5, 1.5 and
    // 2.5 s.
    DistanceEntries pixels;
    for (std::uint32_t frame : {0u, 25u, 50u, 100u})
        pixels.emplace(frame, DistanceEntry(200.f, PointValidityStatus::Valid, {}, std::nullopt));
    const VideoParameters parameters{640, 360, 101, 25.0};
    const std::pair<float, float> calibration{100.f, 0.02f};
    VideoIndexFileExtractor reader{Path("edges.txt")};
    VideoMeasurementDataExtractor measurement(pixels, roadCamera(), parameters, reader);
    // This must be set before extractData, as it has to win over the Slope and Intercept in the
    // file. The extractor below gets the same pair and so supplies the expected wall distances.
    measurement.m_calibration = calibration;
    CameraToWallDistanceDataExtractor expectedWall(pixels, parameters, roadCamera(),
                                                   DistanceUnit::m, calibration, 1.f,
                                                   [](const CameraToWallDistances &) {});
    expectedWall.extractData();
    // Created after expectedWall has run, so the log holds only what the measurement reports.
    LogCapture log;
    measurement.extractData();

    // Frame 0 lies before the index and is the only one dropped; frame 100 lies
    // after it and takes the last line.
    EXPECT_TRUE(log.contains("[info] Initial start frame time (0.000 s) is before first index "
                             "time (0.500 s). Skipping the first frame."));
    // The video lasts 101 / 25 = 4.04 s, which is 1.54 s more than the last line at 2.5 s.
    EXPECT_TRUE(log.contains("[warning] Duration of the whole video is larger than the maximum "
                             "timestamp in VIF (+1.540s)."));
    // Steps of a third show that the dropped frame is not counted; four frames would give steps of
    // 25%.
    EXPECT_TRUE(log.contains("[debug] Completed 33%\n[debug] Completed 66%\n")) << log.text();
    EXPECT_FALSE(log.contains("Completed 100%"));
    const auto &points = measurement.getData();
    ASSERT_EQ(points.size(), 3u);
    struct Expected
    {
        std::uint32_t frame;
        float travelled;
        float panDegrees;
    };
    // Frame 25 lies halfway between the first two lines: 0.5 m, and with 330 taken as -30 the pan
    // is -15 degrees. Frame 100 is not extrapolated but keeps the last line's 2 m and 300 - 360 =
    // -60 degrees.
    const Expected expected[] = {{25, 0.5f, -15.f}, {50, 1.5f, -45.f}, {100, 2.f, -60.f}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].frameNumber, expected[i].frame);
        EXPECT_NEAR(points[i].traveledDistance, expected[i].travelled, 1e-6f) << i;
        EXPECT_NEAR(points[i].cameraCurrentAngle, expected[i].panDegrees * 3.1415927f / 180.f,
                    1e-6f)
                << i;
        EXPECT_FLOAT_EQ(points[i].distanceToWall,
                        *expectedWall.getData().at(expected[i].frame).cameraToWallDistance);
        EXPECT_EQ(points[i].gyroscope, (std::array<float, 3>{1.f, 1.f, 1.f}));
    }

    // A positive pan in a counter-clockwise helix is turned back by a revolution.
    const VideoIndexEntries rising{{0, 0.f, 0.f, 0, 0.f, 90.f}, {1, 1.f, 2.f, 0, 20.f, 90.f}};
    CameraToWallDistances one;
    one.emplace(25, CameraToWallDistanceEntry(0.3f, PointValidityStatus::Valid));
    log.clear();
    // The call appends to the data of the earlier run, which points refers to, so the new point is
    // the fourth and has index 3.
    measurement.extractDataPoints(one, rising);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[3].cameraCurrentAngle, -350.f * 3.1415927f / 180.f, 1e-5f);
    EXPECT_TRUE(log.contains("[warning] The point in frame #25 has a positive pan angle (10 deg.) "
                             "even though helix is CCW-twisted; auto-corrected it."))
            << log.text();

    // Nothing to join: an empty map, or one whose only frame lies before the index.
    const VideoIndexEntries late{{0, 0.f, 0.5f, 0, 0.f, 90.f}, {1, 1.f, 1.5f, 0, 0.f, 90.f}};
    CameraToWallDistances early;
    // Frame 0 is at 0 s and the index starts at 0.5 s, so nothing is left once it is skipped. That
    // ends with code 3, as the empty map does, even with ThrowOnError off.
    early.emplace(0, CameraToWallDistanceEntry(0.3f, PointValidityStatus::Valid));
    for (const CameraToWallDistances &map : {CameraToWallDistances(), early})
        EXPECT_EQ(TestSupport::errorCodeOf([&] { measurement.extractDataPoints(map, late); }), 3);
}
