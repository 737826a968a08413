/*
 * Draws synthetic frames with laser spots at known positions and checks the whole path from pixels
 * to wall distance. A frame is trimmed to the camera's region and searched for candidates, one
 * candidate is chosen in each half, the pair is checked for position, and the pixel distance is
 * turned into a length. Some tests run that path end to end, while others call one stage with
 * hand-built candidates, thresholds or spots. The tests share the process-wide settings object and
 * ErrorsRegistry, so a test sets ThrowOnError before a call whose outcome depends on it: with the
 * flag off, errors are logged or recorded and a fallback is used, and with it on they arrive as
 * numbered TorvikError codes.
 */
#include "TestSupport.h"

#include "libpipegeometry/ImageProcessing/CameraToWallDistanceDataExtractor.h"
#include "libpipegeometry/ImageProcessing/FrameLaserMeasurement.h"
#include "libpipegeometry/ImageProcessing/FrameProcessor.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsDistanceDataExtractor.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsPositionValidator.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;
using TestSupport::LogCapture;

namespace {

using Spot = TestSupport::LaserSpot;

CameraConfig horizontalCamera()
{
    CameraConfig config;
    config.lasersOrientation = LasersOrientation::Horizontal;
    config.viewAngleH = 60.f * 3.1415927f / 180.f;
    config.laserDistance = 0.1f;
    config.centerDistance = 0.05f;
    return config;
}

// Sets the fields that candidate scoring reads. The intensity fields keep their defaults, so two
// candidates built with the same arguments compare as equal.
LaserSpotCandidate candidate(float x, float y, int size, double offset = 0.0,
                             double flattening = 0.0)
{
    LaserSpotCandidate c;
    c.position = {x, y};
    c.spotSize = size;
    c.centerOffset = offset;
    c.flattening = flattening;
    return c;
}

} // namespace

TEST(SpotsTest, CentresFoundWithinAQuarterPixel)
{
    const cv::Size size(640, 360);
    // The coordinates are fractional on purpose. A detector that rounded to whole pixels would
    // place 200.3 at 200, an error of 0.3, and fail the 0.25 tolerance.
    const std::vector<std::pair<cv::Point2f, cv::Point2f>> pairs = {
            {{200.3f, 181.7f}, {451.6f, 178.2f}},
            {{150.85f, 160.15f}, {500.45f, 190.55f}},
            {{260.5f, 175.25f}, {380.75f, 183.9f}},
    };
    unsigned seed = 1;
    for (const auto &[left, right] : pairs) {
        FrameProcessor processor(ImageProcessingConfig{}, horizontalCamera());
        const cv::Mat frame =
                TestSupport::makeLaserSpotsFrame(size, {{left}, {right}}, 3.0, seed++);
        const DistanceEntry entry = LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
                frame, 3, processor, LasersOrientation::Horizontal);
        // The checks on status and on the number of positions are fatal because the lines below
        // index both positions. The label is printed so that a failure names the status instead of
        // a number.
        ASSERT_EQ(entry.status, PointValidityStatus::Valid)
                << pointValidityStatusLabels.at(entry.status);
        ASSERT_EQ(entry.laserSpotsPositions.size(), 2u);
        EXPECT_NEAR(entry.laserSpotsPositions[0].x, left.x, 0.25);
        EXPECT_NEAR(entry.laserSpotsPositions[0].y, left.y, 0.25);
        EXPECT_NEAR(entry.laserSpotsPositions[1].x, right.x, 0.25);
        EXPECT_NEAR(entry.laserSpotsPositions[1].y, right.y, 0.25);
        ASSERT_TRUE(entry.distanceInPixels.has_value());
        // The tolerance is twice that of a coordinate: if both spots are off by 0.25 along the
        // line that joins them, in opposite directions, the distance is off by 0.5.
        EXPECT_NEAR(*entry.distanceInPixels, std::hypot(left.x - right.x, left.y - right.y), 0.5);
        ASSERT_TRUE(entry.laserSpotsCandidates.has_value());
        EXPECT_EQ(entry.laserSpotsCandidates->size(), 2u);
    }
}

TEST(SpotsTest, VerticalLasersWithRegionOfInterest)
{
    // The copy keeps the horizontal figures and gains a vertical angle and four different borders.
    // Since no two borders are equal, mixing up left with top or right with bottom shows up as
    // shifted positions.
    CameraConfig camera = horizontalCamera();
    camera.lasersOrientation = LasersOrientation::Vertical;
    camera.viewAngleV = 0.8f;
    camera.roiLeftBorder = 30;
    camera.roiTopBorder = 12;
    camera.roiRightBorder = 50;
    camera.roiBottomBorder = 8;
    FrameProcessor processor(ImageProcessingConfig{}, camera);
    const cv::Point2f upper(322.4f, 95.3f);
    const cv::Point2f lower(318.6f, 270.8f);
    const cv::Mat frame = TestSupport::makeLaserSpotsFrame({640, 360}, {{upper}, {lower}});
    const DistanceEntry entry = LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
            frame, 0, processor, LasersOrientation::Vertical);
    ASSERT_EQ(entry.status, PointValidityStatus::Valid);
    // Positions are reported in coordinates of the full frame although the search runs inside the
    // region. If the left and top borders were not added back, x would come out 30 too small and y
    // 12 too small.
    EXPECT_NEAR(entry.laserSpotsPositions[0].x, upper.x, 0.25);
    EXPECT_NEAR(entry.laserSpotsPositions[0].y, upper.y, 0.25);
    EXPECT_NEAR(entry.laserSpotsPositions[1].x, lower.x, 0.25);
    EXPECT_NEAR(entry.laserSpotsPositions[1].y, lower.y, 0.25);
    // The offset across the laser axis is taken in the region of interest.
    const double half = (640 - 30 - 50) / 2.0;
    // For vertical lasers the offset is measured along x. The region is 640 - 30 - 50 = 560 wide,
    // so half is 280; the upper spot at 322.4 lies at 292.4 inside the region and its offset is
    // 12.4 / 280, about 0.044.
    for (const LaserSpotCandidate &c : *entry.laserSpotsCandidates)
        EXPECT_NEAR(c.centerOffset, std::abs(c.position.x - 30 - half) / half, 1e-6);
}

// A frame smaller than the region of interest must not shift the spots of the
// frames that follow it.
TEST(SpotsTest, RoiFailureBelongsToItsFrame)
{
    // The same processor handles both frames of this test, because what is checked is that nothing
    // from the first failure is kept for the second frame.
    CameraConfig camera = horizontalCamera();
    camera.roiLeftBorder = 10;
    camera.roiTopBorder = 20;
    FrameProcessor processor(ImageProcessingConfig{}, camera);
    settings.ThrowOnError = false;

    const cv::Point2f small(8.3f, 9.6f);
    cv::Mat output;
    // The frame has 18 rows and the top border alone takes 20, so no region can be cut. With soft
    // errors the whole frame is searched instead.
    const auto smallResult = processor.processFrame(
            TestSupport::makeLaserSpotsFrame({30, 18}, {{small, 2.0}}), output, 1u);
    EXPECT_TRUE(ErrorsRegistry::getInstance().frameSmallerThanRoi);
    ASSERT_TRUE(smallResult.has_value());
    ASSERT_EQ(smallResult->size(), 1u);
    // No border may be added here, since nothing was trimmed. Adding them would report the spot
    // near (18.3, 29.6) instead of (8.3, 9.6).
    EXPECT_NEAR(smallResult->front().position.x, small.x, 0.5);
    EXPECT_NEAR(smallResult->front().position.y, small.y, 0.5);

    const cv::Point2f spot(200.4f, 150.7f);
    const auto result = processor.processFrame(
            TestSupport::makeLaserSpotsFrame({400, 300}, {{spot}}), output, 2u);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 1u);
    // This frame does hold the region, so the search runs on the trimmed picture and the borders
    // 10 and 20 must be added back. A processor that went on treating frames as untrimmed would
    // report about (190.4, 130.7).
    EXPECT_NEAR(result->front().position.x, spot.x, 0.25);
    EXPECT_NEAR(result->front().position.y, spot.y, 0.25);

    settings.ThrowOnError = true;
    // The same small frame now ends in error 20 rather than in the fallback, even though it holds
    // no spots: the region is checked before any search result matters.
    EXPECT_EQ(
            TestSupport::errorCodeOf([&] {
                processor.processFrame(TestSupport::makeLaserSpotsFrame({30, 18}, {}), output, 3u);
            }),
            20);
}

// Borders that no frame can hold, some so large that their sum leaves the
// range of int: the frame is refused as not holding the region, never cut.
TEST(SpotsTest, RoiBordersBeyondTheFrame)
{
    const int huge = 2000000000;
    const int largest = std::numeric_limits<int>::max();
    struct Case
    {
        int top, right, bottom, left;
    };
    // The first two cases add up to exactly the frame size, 40 + 600 = 640 and 180 + 180 = 360, so
    // a region of zero width or height is refused as well. The others overflow when added as int:
    // on common platforms INT_MAX + 1 would wrap to a negative number and look as if it fitted.
    const Case cases[] = {{0, 40, 0, 600},    {180, 0, 180, 0},   {0, huge, 0, huge},
                          {huge, 0, huge, 0}, {0, largest, 0, 1}, {largest, 0, largest, 0}};
    const cv::Mat frame = TestSupport::makeLaserSpotsFrame({640, 360}, {});
    for (const Case &c : cases) {
        CameraConfig camera = horizontalCamera();
        camera.roiTopBorder = c.top;
        camera.roiRightBorder = c.right;
        camera.roiBottomBorder = c.bottom;
        camera.roiLeftBorder = c.left;
        const std::string borders = fmt::format("{}-{}-{}-{}", c.top, c.right, c.bottom, c.left);
        settings.ThrowOnError = false;
        LogCapture log;
        const cv::Mat trimmed = FrameProcessor::trimFrameToCameraRegionOfInterest(frame, camera);
        EXPECT_EQ(trimmed.size(), frame.size()) << borders;
        // Comparing the data pointers shows that the fallback hands back the caller's own pixel
        // buffer, neither a copy nor a cut view of it.
        EXPECT_EQ(trimmed.data, frame.data) << borders;
        // The message gives the frame as rows x columns, hence 360 x 640 for a picture 640 wide,
        // and the borders in the order top, right, bottom, left, which is also the order of the
        // fields in Case.
        EXPECT_TRUE(log.contains("[error] The frame (size: 360 x 640) does not contain the whole "
                                 "ROI (top-right-bottom-left: "
                                 + borders + ")."))
                << borders;
        EXPECT_TRUE(log.contains("[FB] Skipping trimming video frame to ROI.")) << borders;
        settings.ThrowOnError = true;
        EXPECT_EQ(TestSupport::errorCodeOf([&] {
                      FrameProcessor::trimFrameToCameraRegionOfInterest(frame, camera);
                  }),
                  20)
                << borders;
    }
    EXPECT_TRUE(ErrorsRegistry::getInstance().frameSmallerThanRoi);
}

// Each row of the table pairs a frame with the status it has to end in and the one message it may
// log. The frame number 9 is part of the expected messages, so the call below has to pass the same
// number.
TEST(SpotsTest, EveryStatusFromAFrameBuiltForIt)
{
    const cv::Size size(640, 360);
    struct Case
    {
        const char *name;
        cv::Mat frame;
        ImageProcessingConfig config;
        bool throwOnError;
        PointValidityStatus expected;
        // What the frame's classification logs, if anything.
        const char *message;
    };
    ImageProcessingConfig flat;
    flat.filterSize = 1;
    ImageProcessingConfig large;
    large.minSpotSize = 60;
    // The same two bright 4 x 4 squares serve both flat cases, so the difference between their
    // outcomes comes from the ThrowOnError flag alone. Soft errors drop the failing contours and
    // the frame ends without spots; thrown errors turn the zero moment into a status of its own.
    cv::Mat saturated(size, CV_8UC3, cv::Scalar(15, 15, 30));
    cv::rectangle(saturated, cv::Rect(200, 175, 4, 4), cv::Scalar(255, 255, 255), cv::FILLED);
    cv::rectangle(saturated, cv::Rect(440, 175, 4, 4), cv::Scalar(255, 255, 255), cv::FILLED);
    // The specks are squares of 9 pixels, set against a minimum spot size of 60. They are bright
    // enough that the frame is not taken for a black one, which separates this status from
    // BlackVideoFrame.
    cv::Mat specks(size, CV_8UC3, cv::Scalar(10, 10, 20));
    cv::rectangle(specks, cv::Rect(200, 175, 3, 3), cv::Scalar(255, 255, 255), cv::FILLED);
    cv::rectangle(specks, cv::Rect(440, 175, 3, 3), cv::Scalar(255, 255, 255), cv::FILLED);

    const char *noSpots = "[warning] Frame #9: No laser spots detected, but the frame not "
                          "classified as black screen. Skipping.";
    const Case cases[] = {
            {"valid",
             TestSupport::makeLaserSpotsFrame(size, {{{200.f, 180.f}}, {{440.f, 182.f}}}),
             {},
             false,
             PointValidityStatus::Valid,
             nullptr},
            {"black",
             TestSupport::makeLaserSpotsFrame(size, {}, 4.0),
             {},
             false,
             PointValidityStatus::BlackVideoFrame,
             "[debug] Frame #9: Black screen detected."},
            {"black with faint spots",
             TestSupport::makeLaserSpotsFrame(
                     size, {{{200.f, 180.f}, 4.0, 30.0}, {{440.f, 180.f}, 4.0, 30.0}}),
             {},
             false,
             PointValidityStatus::BlackVideoFrame,
             "[debug] Frame #9: Black screen detected."},
            {"one spot",
             TestSupport::makeLaserSpotsFrame(size, {{{200.f, 180.f}}}),
             {},
             false,
             PointValidityStatus::InvalidNumberOfLaserSpotsDetected,
             "[warning] Frame #9: Wrong number of detected laser spots (1). Skipping."},
            {"spots near the top",
             TestSupport::makeLaserSpotsFrame(size, {{{200.f, 40.f}}, {{440.f, 42.f}}}),
             {},
             false,
             PointValidityStatus::InvalidLaserSpotsPosition,
             nullptr},
            {"spots too small", specks, large, false, PointValidityStatus::NoLaserSpotsDetected,
             noSpots},
            {"flat spots, soft errors", saturated, flat, false,
             PointValidityStatus::NoLaserSpotsDetected, noSpots},
            {"flat spots, thrown errors", saturated, flat, true,
             PointValidityStatus::ImageMomentIsZero, nullptr},
    };
    for (const Case &c : cases) {
        // The flag is set for every case, because it is process-wide and would otherwise carry
        // over from the case before.
        settings.ThrowOnError = c.throwOnError;
        FrameProcessor processor(c.config, horizontalCamera());
        LogCapture log;
        const DistanceEntry entry = LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
                c.frame, 9, processor, LasersOrientation::Horizontal);
        if (c.message) {
            EXPECT_TRUE(log.contains(c.message)) << c.name << ": " << log.text();
        }
        for (const char *other : {"Black screen detected", "No laser spots detected",
                                  "Wrong number of detected laser spots"}) {
            // A fragment that belongs to the expected message is skipped and the others must be
            // absent. For "one spot" the wrong-number fragment is skipped, while black screen and
            // no laser spots must not appear; a case with nullptr must log none of the three.
            if (!c.message || std::string(c.message).find(other) == std::string::npos) {
                EXPECT_FALSE(log.contains(other)) << c.name << ": " << other;
            }
        }
        EXPECT_EQ(entry.status, c.expected)
                << c.name << ": " << pointValidityStatusLabels.at(entry.status);
        // A pixel distance exists exactly when the status is Valid. Spots at a wrong position are
        // found and chosen, but yield no distance.
        EXPECT_EQ(entry.distanceInPixels.has_value(), c.expected == PointValidityStatus::Valid)
                << c.name;
        // In these two outcomes the candidate search delivers no list, so the optional is empty.
        // An absent list is not the same as an empty one, and DistanceEntry's equality tells them
        // apart as well.
        if (c.expected == PointValidityStatus::BlackVideoFrame
            || c.expected == PointValidityStatus::ImageMomentIsZero) {
            EXPECT_FALSE(entry.laserSpotsCandidates.has_value()) << c.name;
        }
    }
    // A contour that fails leaves a record in the registry even when the frame itself ends with an
    // ordinary status.
    EXPECT_FALSE(ErrorsRegistry::getInstance().contourCandidateErrors.empty());
}

TEST(SpotsTest, BlobDetectorParametersFromTheConfiguration)
{
    ImageProcessingConfig config;
    config.minThreshold = 40;
    config.maxThreshold = 230;
    config.thresholdStep = 7;
    config.minSpotSize = 3;
    config.maxSpotSize = 900;
    config.filterSize = 7;
    LogCapture log;
    // Compensation is switched on to show that the constructor only logs the setting: the
    // corrector is still absent afterwards, as the check on lensDistortionCorrector below
    // confirms.
    settings.CompensateDistortion = true;
    const FrameProcessor processor(config, horizontalCamera());
    const cv::SimpleBlobDetector::Params &p = processor.blobDetectorParams;
    // A default-constructed parameter set stands for what OpenCV chooses by itself. Comparing with
    // it, instead of with written-out numbers, shows that the processor leaves these values alone
    // and keeps the test independent of the OpenCV release.
    const cv::SimpleBlobDetector::Params defaults;
    EXPECT_EQ(p.minThreshold, 40.f);
    EXPECT_EQ(p.maxThreshold, 230.f);
    EXPECT_EQ(p.thresholdStep, 7.f);
    EXPECT_EQ(p.minDistBetweenBlobs, 25.f);
    EXPECT_TRUE(p.filterByArea);
    EXPECT_EQ(p.minArea, 3.f);
    EXPECT_EQ(p.maxArea, 900.f);
    EXPECT_FALSE(p.filterByColor || p.filterByCircularity || p.filterByConvexity
                 || p.filterByInertia);
    EXPECT_EQ(p.minRepeatability, defaults.minRepeatability);
    EXPECT_EQ(p.blobColor, defaults.blobColor);
    // The blur follows the filter size: 7 gives a sigma of 21, three times as much.
    EXPECT_EQ(processor.blurSigma, 21.f);
    EXPECT_FALSE(processor.lensDistortionCorrector.has_value());
    EXPECT_TRUE(log.contains("[debug] Is distortion compensation enabled? : true"));
    EXPECT_TRUE(log.contains(
            "[trace] Blob Detector parameters set to:  threshold: 40-230 (step: 7);  min. dist. "
            "between blobs: 25;  area filtering (enabled=true): 3-900;  color filtering "
            "(enabled=false);  circularity filtering (enabled=false);  convexity filtering "
            "(enabled=false);  inertia filtering (enabled=false)"))
            << log.text();
}

TEST(SpotsTest, ThresholdFigures)
{
    float low = 0;
    float high = 0;
    // A black picture has mean and deviation 0, so the low threshold comes from the span up to 255
    // alone: 0.33 x 255 = 84.15. The second argument divides that share, giving 42.075 for 2; for
    // 5 it would be 16.83, and the result is held at 20 instead.
    const cv::Mat black = cv::Mat::zeros(40, 40, CV_8UC1);
    FrameProcessor::estimateThresholds(black, 1, std::nullopt, low, high);
    EXPECT_FLOAT_EQ(low, 84.15f);
    EXPECT_FLOAT_EQ(high, 255.f);
    FrameProcessor::estimateThresholds(black, 2, std::nullopt, low, high);
    EXPECT_FLOAT_EQ(low, 42.075f);
    FrameProcessor::estimateThresholds(black, 5, std::nullopt, low, high);
    EXPECT_FLOAT_EQ(low, 20.f);

    // Mean plus deviation above 255: the base becomes 0.97 x 255.
    cv::Mat bright(40, 40, CV_8UC1, cv::Scalar(255));
    // A quarter of the rows is black, so the mean is 0.75 x 255 = 191.25 and the deviation 255 x
    // sqrt(0.25 x 0.75), about 110.42. Together they exceed the 8-bit range and trigger the
    // correction.
    bright.rowRange(0, 10).setTo(0);
    LogCapture log;
    FrameProcessor::estimateThresholds(bright, 1, 12u, low, high);
    // The corrected base is 247.35, and the low threshold adds 0.33 of what is left up to 255:
    // 247.35 + 0.33 x 7.65 = 249.8745.
    EXPECT_FLOAT_EQ(low, 249.8745f);
    EXPECT_TRUE(log.contains(
            "[warning] Suspicious frame #12: meanInt (= 191.25) + stdvInt (= 110.42) [= 301.67] > "
            "Int_max (255). Correcting..."));
}

TEST(SpotsTest, ManualThresholdsGiveLowAndCore)
{
    ImageProcessingConfig config;
    config.useManualThresholding = true;
    FrameProcessor processor(config, horizontalCamera());
    // The three squares have the same 10 x 10 outline and differ in brightness. The comparison
    // with each threshold is strict: 157 does not count as a core, while 61 and 158 lie one step
    // above the low and core thresholds and do count.
    cv::Mat roi = cv::Mat::zeros(100, 200, CV_8UC1);
    roi(cv::Rect(10, 10, 10, 10)).setTo(100); // above 60, grown from its core
    roi(cv::Rect(14, 14, 3, 3)).setTo(200);
    roi(cv::Rect(60, 10, 10, 10)).setTo(157); // no pixel above the core threshold 157
    roi(cv::Rect(120, 10, 10, 10)).setTo(61);
    roi(cv::Rect(124, 14, 2, 2)).setTo(158);
    const auto candidates = processor.findLasersPointsCandidates(roi, std::nullopt);
    ASSERT_EQ(candidates.size(), 2u);
    std::vector<int> sizes{candidates[0].spotSize, candidates[1].spotSize};
    std::sort(sizes.begin(), sizes.end());
    // The size is that of the region above the low threshold, 10 x 10 = 100, and not that of the
    // core that started it, which has 9 pixels in one square and 4 in the other.
    EXPECT_EQ(sizes, (std::vector<int>{100, 100}));
}

TEST(SpotsTest, CandidateMeasures)
{
    FrameProcessor processor(ImageProcessingConfig{}, horizontalCamera());
    cv::Mat roi = cv::Mat::zeros(100, 200, CV_8UC1);
    // A single pixel is the smallest spot there can be and has no extent to derive axes from, so
    // its flattening is expected to be exactly 0 and its position exactly the pixel's.
    roi.at<std::uint8_t>(50, 30) = 200; // one pixel
    cv::circle(roi, {100, 50}, 8, cv::Scalar(120),
               cv::FILLED); // two cores joined above the low level
    // The two cores lie 3 pixels to either side of the circle's centre on a diagonal. Each of them
    // grows into the same disc, so the second has to be recognised as a duplicate; otherwise there
    // would be four candidates and not three.
    roi.at<std::uint8_t>(47, 97) = 220;
    roi.at<std::uint8_t>(53, 103) = 220;
    cv::ellipse(roi, {160, 50}, {20, 5}, 0, 0, 360, cv::Scalar(90), cv::FILLED);
    cv::ellipse(roi, {160, 50}, {10, 2}, 0, 0, 360, cv::Scalar(200), cv::FILLED);
    LogCapture log;
    // The thresholds are passed directly, 60 for the low level and 157 for the core, so the result
    // does not depend on estimates made from the picture.
    const auto candidates = processor.determineLaserSpotsCandidates(roi, 60, 157, 4u);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_TRUE(log.contains("This spot is already added to candidates."));
    // The order of the candidates is not relied on. Each is recognised by its size or by its x
    // position: one pixel, the disc left of 130, or the ellipse right of it.
    for (const LaserSpotCandidate &c : candidates) {
        if (c.spotSize == 1) {
            EXPECT_EQ(c.position, cv::Point2f(30.f, 50.f));
            EXPECT_EQ(c.flattening, 0.0);
        } else if (c.position.x < 130) {
            // The centre is that of the whole disc. Taken from the core that was met first, it
            // would be (97, 47) or (103, 53).
            EXPECT_NEAR(c.position.x, 100.0, 0.01);
            EXPECT_NEAR(c.position.y, 50.0, 0.01);
            EXPECT_LT(c.flattening, 0.1);
        } else {
            EXPECT_NEAR(c.position.x, 160.0, 0.05);
            EXPECT_GT(c.flattening, 0.6);
        }
        // With horizontal lasers the offset is measured across rows, from the middle row 50 and
        // relative to half the height, 50. All three spots are centred on that row, so their
        // offsets are close to 0.
        EXPECT_NEAR(c.centerOffset, std::abs(c.position.y - 50.0) / 50.0, 1e-9);
    }
    // The mean and deviation are those of the spot's brightest part over the
    // whole region of interest, zeros included; a one-pixel spot keeps none.
    cv::Mat brightest = cv::Mat::zeros(roi.size(), CV_8UC1);
    brightest.at<std::uint8_t>(47, 97) = 220;
    brightest.at<std::uint8_t>(53, 103) = 220;
    cv::Scalar mean;
    cv::Scalar deviation;
    // Two pixels of 220 among 100 x 200 = 20000 give a mean of 440 / 20000 = 0.022 and a deviation
    // of about 2.2. The disc's own level of 120 must not enter these figures, since only the part
    // above the core threshold counts.
    cv::meanStdDev(brightest, mean, deviation);
    for (const LaserSpotCandidate &c : candidates) {
        if (c.spotSize == 1) {
            EXPECT_EQ(c.meanIntensity, 0.0);
        } else if (c.position.x < 130) {
            EXPECT_NEAR(c.meanIntensity, mean[0], 1e-9);
            EXPECT_NEAR(c.intensityStdDev, deviation[0], 1e-9);
        } else {
            EXPECT_GT(c.intensityStdDev, 0.0);
        }
    }
}

// With the core threshold below the low one, a core outside the low mask grows
// no region: its contour is reported as failed, not dropped unseen.
TEST(SpotsTest, CoreOutsideTheLowMaskIsReported)
{
    FrameProcessor processor(ImageProcessingConfig{}, horizontalCamera());
    cv::Mat roi = cv::Mat::zeros(60, 80, CV_8UC1);
    // At 150 this square passes the core threshold but not the low one of 200, so it has a contour
    // and yet no pixels to grow into. That is the zero moment and the size of 0 px in the message
    // below.
    roi(cv::Rect(10, 10, 6, 6)).setTo(150); // above the core 90 only
    roi(cv::Rect(50, 30, 6, 6)).setTo(230); // above both
    roi(cv::Rect(52, 32, 2, 2)).setTo(250);
    settings.ThrowOnError = false;
    LogCapture log;
    const auto candidates = processor.determineLaserSpotsCandidates(roi, 200, 90, 5u);
    ASSERT_EQ(candidates.size(), 1u);
    // The surviving square covers 6 x 6 = 36 pixels, columns 50 to 55 and rows 30 to 35, which
    // puts its centre at (52.5, 32.5).
    EXPECT_EQ(candidates[0].spotSize, 36);
    EXPECT_NEAR(candidates[0].position.x, 52.5, 1e-4);
    EXPECT_NEAR(candidates[0].position.y, 32.5, 1e-4);
    // The count is exact: one record for the failing contour and none for the good one. This holds
    // only if the registry has no contour errors when the test starts.
    EXPECT_EQ(ErrorsRegistry::getInstance().contourCandidateErrors.size(), 1u);
    EXPECT_TRUE(log.contains("Error when computing raw candidate position for contour #"));
    EXPECT_TRUE(log.contains("Frame #5: Image moment m00 cannot be zero (spot size: 0 px)!"));
    EXPECT_TRUE(log.contains("[FB] Skipping this contour."));

    settings.ThrowOnError = true;
    // When errors are thrown, the good square no longer helps: the failing contour ends the whole
    // search with error 19, whichever contour comes first.
    EXPECT_EQ(TestSupport::errorCodeOf(
                      [&] { processor.determineLaserSpotsCandidates(roi, 200, 90, 5u); }),
              19);
}

TEST(SpotsTest, CandidateChoiceInOneHalf)
{
    ImageProcessingConfig config;
    config.minSpotSize = 10;
    using Extractor = LaserSpotsDistanceDataExtractor;
    // Scores: 0.7 * size / max + 0.25 * (1 - offset)^2 + 0.05 * (1 - flattening).
    const auto a = candidate(10, 10, 100, 0.0, 0.0); // 1.0
    const auto b = candidate(20, 20, 100, 0.0, 1.0); // 0.95
    const auto c = candidate(30, 30, 50, 0.0, 0.0); // 0.65
    // With 5 pixels this one is below the configured minimum of 10, so it may neither win nor make
    // another candidate ambiguous.
    const auto d = candidate(40, 40, 5);
    EXPECT_FALSE(Extractor::chooseBestCandidateFromFrameHalf({}, config));
    // The minimum size is inclusive: 10 is accepted, and 9 on the next check is refused although
    // it is the only candidate.
    EXPECT_EQ(Extractor::chooseBestCandidateFromFrameHalf({candidate(1, 1, 10)}, config),
              cv::Point2f(1, 1));
    EXPECT_FALSE(Extractor::chooseBestCandidateFromFrameHalf({candidate(1, 1, 9)}, config));
    // Scores of 1.0 and 0.95 are too close for the default strategy, which then chooses nothing
    // rather than risk the wrong spot. The pair c and a, 0.65 against 1.0, is far enough apart,
    // and a winner listed second is still found.
    EXPECT_FALSE(Extractor::chooseBestCandidateFromFrameHalf({a, b}, config));
    EXPECT_EQ(Extractor::chooseBestCandidateFromFrameHalf({c, a}, config), a.position);
    // Two identical candidates tie and count as ambiguous, too.
    EXPECT_FALSE(Extractor::chooseBestCandidateFromFrameHalf({a, a}, config));
    EXPECT_EQ(Extractor::chooseBestCandidateFromFrameHalf({d, c}, config), c.position);
    EXPECT_EQ(Extractor::chooseBestCandidateFromFrameHalf({a, b}, config, BestScore), a.position);
    EXPECT_FALSE(Extractor::chooseBestCandidateFromFrameHalf({a, b}, config, RejectAmbiguous));
    // With sizes 50, 40 and 5, 50 is the largest size for the scores.
    const auto e = candidate(50, 50, 50, 0.2);
    const auto f = candidate(60, 60, 40, 0.0);
    EXPECT_NEAR(e.score(50), 0.7 + 0.25 * 0.64 + 0.05, 1e-12);
    // The scores are 0.91 for e and 0.7 x 40 / 50 + 0.25 + 0.05 = 0.86 for f, so the larger spot
    // wins in spite of its worse centring. The too-small candidate comes first in the list to show
    // that the position in the list has no influence.
    EXPECT_EQ(Extractor::chooseBestCandidateFromFrameHalf({d, f, e}, config, BestScore),
              e.position);

    LogCapture log;
    settings.ThrowOnError = false;
    // With soft errors an unknown strategy still leads to a choice. The pair c and a is clear-cut
    // under both known strategies, so this check does not depend on which of them serves as the
    // fallback.
    EXPECT_EQ(Extractor::chooseBestCandidateFromFrameHalf({c, a}, config, 7), a.position);
    EXPECT_TRUE(log.contains("[error] Unsupported strategy: 7"));
    EXPECT_EQ(ErrorsRegistry::getInstance().unsupportedCandidateStrategy, std::optional<int>(7));
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  Extractor::chooseBestCandidateFromFrameHalf({c, a}, config, 7);
              }),
              2);
}

TEST(SpotsTest, FrameHalves)
{
    ImageProcessingConfig config;
    // The two spots sit on either side of the middle of an odd width. The border is 641 / 2 cut to
    // 320, and 320 itself belongs to the right half; with a border of 320.5 both would fall into
    // the left half and neither would be chosen there.
    const std::vector<LaserSpotCandidate> candidates{candidate(320.f, 5, 20),
                                                     candidate(319.9f, 5, 20)};
    const auto positions = LaserSpotsDistanceDataExtractor::chooseLaserSpotsPositions(
            candidates, cv::Size(641, 100), config, LasersOrientation::Horizontal);
    ASSERT_EQ(positions.size(), 2u);
    // The left spot comes first in the result although it was listed second. Callers rely on this
    // order when they compare the positions by index.
    EXPECT_EQ(positions[0].x, 319.9f);
    EXPECT_EQ(positions[1].x, 320.f);
    EXPECT_TRUE(LaserSpotsDistanceDataExtractor::chooseLaserSpotsPositions(
                        std::nullopt, cv::Size(641, 100), config, LasersOrientation::Horizontal)
                        .empty());
    // For vertical lasers the split is made along y, here at 50, and the upper spot comes first
    // whatever the input order.
    const auto vertical = LaserSpotsDistanceDataExtractor::chooseLaserSpotsPositions(
            std::vector<LaserSpotCandidate>{candidate(5, 80, 20), candidate(5, 20, 20)},
            cv::Size(100, 100), config, LasersOrientation::Vertical);
    ASSERT_EQ(vertical.size(), 2u);
    EXPECT_EQ(vertical[0].y, 20.f);
}

TEST(SpotsTest, SpotDistribution)
{
    // The pixels are never set, since these functions need only the size of the frame: 100 rows
    // for the thirds and 640 columns for the halves.
    const cv::Mat frame(100, 640, CV_8UC1);
    const auto h = LasersOrientation::Horizontal;
    struct Case
    {
        std::vector<cv::Point2f> spots;
        bool middleThird;
        bool oppositeHalves;
    };
    // For 100 rows the middle third takes in 33 but not 66, so 32.9 and 66 both fall outside. The
    // halves meet at column 320, which counts as right: 319.9 and 320 are opposite, 320 and 400
    // are not. The last case shows that the order of the two spots does not matter.
    const Case cases[] = {
            {{{100, 33.f}, {500, 65.9f}}, true, true}, {{{100, 66.f}, {500, 50}}, false, true},
            {{{100, 32.9f}, {500, 50}}, false, true},  {{{319.9f, 50}, {320.f, 50}}, true, true},
            {{{320.f, 50}, {400.f, 50}}, true, false}, {{{400.f, 50}, {319.9f, 50}}, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(areSpotsInMiddleThird(c.spots, frame, h), c.middleThird)
                << c.spots[0] << c.spots[1];
        EXPECT_EQ(areSpotsInOppositeHalves(c.spots, frame, h), c.oppositeHalves)
                << c.spots[0] << c.spots[1];
        EXPECT_EQ(areSpotsCorrectlyDistributed(c.spots, frame, h),
                  c.middleThird && c.oppositeHalves);
    }
    EXPECT_EQ(computeSpotsDistance({{1, 2}, {1, 2}}), 0.f);
    EXPECT_FLOAT_EQ(computeSpotsDistance({{0, 0}, {3, 4}}), 5.f);

    // With soft errors the two single checks and the distance still throw 23 for any number of
    // spots other than two, because they have no answer to give. The combined check alone turns
    // the error into false, and lets it out once errors are thrown.
    settings.ThrowOnError = false;
    for (const std::vector<cv::Point2f> &wrong :
         {std::vector<cv::Point2f>{}, std::vector<cv::Point2f>{{1, 1}},
          std::vector<cv::Point2f>{{1, 1}, {2, 2}, {3, 3}}}) {
        EXPECT_EQ(TestSupport::errorCodeOf([&] { areSpotsInMiddleThird(wrong, frame, h); }), 23);
        EXPECT_EQ(TestSupport::errorCodeOf([&] { areSpotsInOppositeHalves(wrong, frame, h); }), 23);
        EXPECT_FALSE(areSpotsCorrectlyDistributed(wrong, frame, h));
        try {
            computeSpotsDistance(wrong);
            // ADD_FAILURE records that nothing was thrown and lets the loop go on to the remaining
            // sizes, where FAIL would leave the test.
            ADD_FAILURE();
        } catch (const TorvikError &error) {
            EXPECT_EQ(error.code(), 23);
            EXPECT_EQ(std::string(error.what()),
                      "Wrong number of laser spots positions for this function ("
                              + std::to_string(wrong.size()) + ")");
        }
    }
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { areSpotsCorrectlyDistributed({}, frame, h); }), 23);
}

TEST(SpotsTest, DistanceEntryEquality)
{
    const DistanceEntry empty;
    EXPECT_EQ(empty.status, PointValidityStatus::EmptyVideoFrame);
    EXPECT_FALSE(empty.isValid());
    // A search that produced no list and one that produced an empty list are different results, so
    // two entries that differ only in this are unequal.
    const DistanceEntry absent(std::nullopt, PointValidityStatus::NoLaserSpotsDetected, {},
                               std::nullopt);
    const DistanceEntry emptyList(std::nullopt, PointValidityStatus::NoLaserSpotsDetected, {},
                                  std::vector<LaserSpotCandidate>{});
    EXPECT_NE(absent, emptyList);
    // NaN differs from itself, and the comparison of entries keeps that rule: two entries with a
    // NaN distance are never equal.
    const DistanceEntry nanA(std::nanf(""), PointValidityStatus::Valid, {}, std::nullopt);
    const DistanceEntry nanB(std::nanf(""), PointValidityStatus::Valid, {}, std::nullopt);
    EXPECT_NE(nanA, nanB);
    auto c1 = candidate(1, 2, 3);
    auto c2 = c1;
    // Intensities are compared with a tolerance. A difference of 5e-7 still counts as equal, while
    // the further 1e-6 added below makes it 1.5e-6, which does not.
    c2.meanIntensity += 5e-7;
    const DistanceEntry withC1(4.f, PointValidityStatus::Valid, {{1, 2}, {5, 6}}, std::vector{c1});
    const DistanceEntry withC2(4.f, PointValidityStatus::Valid, {{1, 2}, {5, 6}}, std::vector{c2});
    EXPECT_EQ(withC1, withC2);
    c2.meanIntensity += 1e-6;
    EXPECT_NE(withC1,
              DistanceEntry(4.f, PointValidityStatus::Valid, {{1, 2}, {5, 6}}, std::vector{c2}));
    // The entries differ only in the number of spot positions, which shows that the positions take
    // part in the comparison and not just the distance and the status.
    EXPECT_NE(withC1, DistanceEntry(4.f, PointValidityStatus::Valid, {{1, 2}}, std::vector{c1}));
}

TEST(SpotsTest, CameraToWallFigures)
{
    const CameraConfig camera = horizontalCamera();
    // The figure is 0.1 x 1920 / (2 x 200) / tan(30 degrees) + 0.05: the frame width in units of
    // the laser gap, halved, divided by the tangent of half the angle, plus the centre distance.
    // In feet the whole sum is multiplied by 3.28084.
    EXPECT_FLOAT_EQ(computeCameraToWallDistanceInProjectUnits(1920, camera, m, std::nullopt,
                                                              std::nullopt, 200.f),
                    0.88138437f);
    EXPECT_FLOAT_EQ(computeCameraToWallDistanceInProjectUnits(1920, camera, ft, std::nullopt,
                                                              std::nullopt, 200.f),
                    2.8916810f);
    // When the pair is given, its result replaces the one from the view angle: 0.07 in place of
    // 0.88, for the same camera and the same 200 pixels.
    EXPECT_FLOAT_EQ(computeCameraToWallDistanceInProjectUnits(
                            1920, camera, m, std::make_pair(100.f, 0.02f), std::nullopt, 200.f),
                    0.07f);
    EXPECT_FLOAT_EQ(
            computeCameraToWallDistanceInProjectUnits(1920, camera, m, std::nullopt, 2.f, 200.f),
            2 * 0.88138437f);
    // Millimetres are not accepted as a project unit and end in error 9.
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  computeCameraToWallDistanceInProjectUnits(1920, camera, mm, std::nullopt,
                                                            std::nullopt, 1);
              }),
              9);
    CameraConfig zero = camera;
    zero.viewAngleH = 0;
    settings.ThrowOnError = false;
    // A zero angle would divide by tan(0). With soft errors a substitute angle is used: 1.6704528
    // is 0.48 / tan(16.5 degrees) + 0.05, which corresponds to a full angle of 33 degrees. The
    // registry records that this happened.
    EXPECT_FLOAT_EQ(computeCameraToWallDistanceInProjectUnits(1920, zero, m, std::nullopt,
                                                              std::nullopt, 200.f),
                    1.6704528f);
    EXPECT_EQ(ErrorsRegistry::getInstance().zeroViewAngle, std::optional<bool>(true));
    std::ostringstream text;
    text << CameraToWallDistanceEntry(std::nullopt, PointValidityStatus::BlackVideoFrame);
    EXPECT_EQ(text.str(), "CameraToWallDistanceEntry(dist=N/A ; status=BlackVideoFrame)");
}

TEST(SpotsTest, SingleFrameMeasurement)
{
    FrameLaserMeasurementSettings values;
    values.viewAngleH = 60.f * 3.1415927f / 180.f;
    values.laserDistance = 0.1f;
    values.centerDistance = 0.05f;
    // Construction makes metres the unit of the process, whatever it was.
    settings.projectDistanceUnit = ft;
    FrameLaserMeasurement measurement(values);
    EXPECT_EQ(settings.projectDistanceUnit, m);
    // An empty picture yields no spots and no error.
    EXPECT_TRUE(measurement.findLaserSpots(cv::Mat()).empty());

    const cv::Point2f left(220.4f, 180.2f);
    const cv::Point2f right(420.9f, 181.6f);
    const cv::Mat frame = TestSupport::makeLaserSpotsFrame({640, 360}, {{left}, {right}});
    EXPECT_FALSE(measurement.detectBlackScreen(frame));
    const auto spots = measurement.findLaserSpots(frame);
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_NEAR(spots[0].x, left.x, 0.25);
    EXPECT_NEAR(spots[1].x, right.x, 0.25);
    const double distance = measurement.measureDistanceToWall(spots, 640);
    const double pixels = std::hypot(spots[0].x - spots[1].x, spots[0].y - spots[1].y);
    // The expected value is computed from the spots that were found, not from those that were
    // drawn, so detection error does not enter and the tolerance can be as small as 1e-5. For
    // about 200.5 pixels the result is close to 0.326.
    EXPECT_NEAR(distance, 0.1 * (640 / (2 * pixels)) / std::tan(30.0 * CV_PI / 180) + 0.05, 1e-5);
    // The distance is in the unit the process has when it is measured.
    settings.projectDistanceUnit = ft;
    EXPECT_NEAR(measurement.measureDistanceToWall(spots, 640), distance * 3.28084, 1e-4);
    settings.projectDistanceUnit = m;

    // The search returns what it found, even a single spot. It is the measurement that insists on
    // exactly two and answers one or three with error 23.
    EXPECT_EQ(measurement.findLaserSpots(TestSupport::makeLaserSpotsFrame({640, 360}, {{left}}))
                      .size(),
              1u);
    EXPECT_EQ(TestSupport::errorCodeOf([&] { measurement.measureDistanceToWall({left}, 640); }),
              23);
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  measurement.measureDistanceToWall({left, right, left}, 640);
              }),
              23);
    EXPECT_TRUE(measurement.detectBlackScreen(TestSupport::makeLaserSpotsFrame({640, 360}, {})));
}

// The lens corrector of a single-frame measurement is built from the identity
// lens once per frame size, and only with compensation on.
TEST(SpotsTest, SingleFrameCorrectorFollowsTheSetting)
{
    FrameLaserMeasurementSettings values;
    values.viewAngleH = 60.f * 3.1415927f / 180.f;
    values.laserDistance = 0.1f;
    values.centerDistance = 0.05f;
    const cv::Point2f left(220.4f, 180.2f);
    const cv::Point2f right(420.9f, 181.6f);
    const cv::Mat frame = TestSupport::makeLaserSpotsFrame({640, 360}, {{left}, {right}});
    const cv::Mat small = TestSupport::makeLaserSpotsFrame({320, 240}, {{{100.f, 120.f}}});
    const std::string setUp = "[info] LensDistortionCorrector set up for frames of size [RxC]: ";
    for (const bool compensate : {false, true}) {
        settings.CompensateDistortion = compensate;
        FrameLaserMeasurement measurement(values);
        LogCapture log;
        // The first frame of a size may set up the corrector, and the log must show it exactly
        // when compensation is on. The log is cleared afterwards, so that the second call with the
        // same size proves the corrector is reused.
        const auto spots = measurement.findLaserSpots(frame);
        ASSERT_EQ(spots.size(), 2u) << compensate;
        // The optimal camera matrix of the identity lens shrinks the frame by
        // about a pixel, which moves the right spot by half of one.
        EXPECT_NEAR(spots[0].x, left.x, compensate ? 1.0 : 0.25) << compensate;
        EXPECT_NEAR(spots[1].x, right.x, compensate ? 1.0 : 0.25) << compensate;
        EXPECT_EQ(log.contains(setUp + "360 x 640."), compensate) << log.text();
        log.clear();
        measurement.findLaserSpots(frame);
        EXPECT_FALSE(log.contains(setUp)) << log.text();
        // A change of frame size needs a new corrector, announced as rows x columns: 240 x 320.
        EXPECT_EQ(measurement.findLaserSpots(small).size(), 1u) << compensate;
        EXPECT_EQ(log.contains(setUp + "240 x 320."), compensate) << log.text();
    }
    settings.CompensateDistortion = false;
}

// Vertical lasers split the frame into an upper and a lower half.
TEST(SpotsTest, SingleFrameMeasurementWithVerticalLasers)
{
    FrameLaserMeasurementSettings values;
    values.verticalLasers = true;
    values.viewAngleV = 45.f * 3.1415927f / 180.f;
    values.laserDistance = 0.1f;
    FrameLaserMeasurement measurement(values);
    const cv::Point2f upper(320.6f, 90.3f);
    const cv::Point2f lower(322.2f, 270.8f);
    const auto spots = measurement.findLaserSpots(
            TestSupport::makeLaserSpotsFrame({640, 360}, {{lower}, {upper}}));
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_NEAR(spots[0].y, upper.y, 0.25);
    EXPECT_NEAR(spots[1].y, lower.y, 0.25);
    const double pixels = std::hypot(spots[0].x - spots[1].x, spots[0].y - spots[1].y);
    // For vertical lasers the length passed is the frame height, 360, and half the vertical angle
    // is 22.5 degrees. No centre distance was set, so nothing is added to the quotient, which is
    // about 0.241 for 180.5 pixels.
    EXPECT_NEAR(measurement.measureDistanceToWall(spots, 360),
                0.1 * (360 / (2 * pixels)) / std::tan(22.5 * CV_PI / 180), 1e-5);
}

// An error of the candidate search other than a zero image moment leaves the
// frame when errors are thrown; otherwise the frame is classified.
TEST(SpotsTest, SearchErrorsOfOneFrame)
{
    CameraConfig camera = horizontalCamera();
    // A left border of 700 exceeds the width of 640, which makes trimming fail with error 20. This
    // stands for an error other than the zero moment, which would be turned into a status.
    camera.roiLeftBorder = 700;
    FrameProcessor processor(ImageProcessingConfig{}, camera);
    const cv::Mat frame =
            TestSupport::makeLaserSpotsFrame({640, 360}, {{{200.f, 180.f}}, {{440.f, 182.f}}});
    settings.ThrowOnError = false;
    const DistanceEntry entry = LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
            frame, 4, processor, LasersOrientation::Horizontal);
    // With soft errors the untrimmed frame is searched, and its two well-placed spots give an
    // ordinary valid entry.
    EXPECT_EQ(entry.status, PointValidityStatus::Valid)
            << pointValidityStatusLabels.at(entry.status);
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
                          frame, 5, processor, LasersOrientation::Horizontal);
              }),
              20);
    settings.ThrowOnError = false;
}

TEST(SpotsTest, MissingCameraGeometryIsRefused)
{
    // Default settings carry no view angle, and construction has to refuse them before any frame
    // is measured. The message must name the parameter, so its text is checked along with code 2.
    FrameLaserMeasurementSettings values;
    try {
        FrameLaserMeasurement measurement(values);
        FAIL();
    } catch (const TorvikError &error) {
        EXPECT_EQ(error.code(), 2);
        EXPECT_NE(std::string(error.what()).find("`ViewAngleH`"), std::string::npos);
    }
    // The angle and the laser distance are filled in so that the refusal that follows is due to
    // the filter size of 4 and not to the geometry again.
    values.viewAngleH = 1.f;
    values.laserDistance = 0.1f;
    values.filterSize = 4;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { FrameLaserMeasurement measurement(values); }), 2);
}

TEST(SpotsTest, BlackScreenRange)
{
    FrameProcessor processor(ImageProcessingConfig{}, horizontalCamera());
    // The halves of the frame differ in one channel by exactly this range. A spread of 59 still
    // counts as black and 60 no longer does, so both sides of the limit are covered.
    for (const int range : {59, 60}) {
        cv::Mat frame(60, 60, CV_8UC3, cv::Scalar(0, 0, 10));
        frame(cv::Rect(0, 0, 30, 60)).setTo(cv::Scalar(0, 0, 10 + range));
        EXPECT_EQ(processor.detectBlackScreen(frame), range < 60) << range;
    }
}

TEST(SpotsTest, Visualization)
{
    const CameraConfig camera = horizontalCamera();
    const cv::Mat picture(200, 300, CV_8UC3, cv::Scalar(0, 0, 0));
    const cv::Mat drawn = visualizeLaserSpotsDetection(picture, {candidate(50.5f, 100, 10)},
                                                       {{80, 100}, {220, 100}}, camera);
    // Pixels are addressed as (row, column), so (100, 80) is the chosen spot at x = 80. The
    // candidate at x = 50.5 is drawn in another colour and looked up in column 50.
    EXPECT_EQ(drawn.at<cv::Vec3b>(100, 80), cv::Vec3b(40, 180, 60));
    EXPECT_EQ(drawn.at<cv::Vec3b>(100, 50), cv::Vec3b(255, 0, 0));
    EXPECT_EQ(drawn.at<cv::Vec3b>(0, 150), cv::Vec3b(128, 128, 128));
    // The drawing is made on a copy, and the input has to stay black. The picture is reshaped to
    // one channel because countNonZero does not accept three.
    EXPECT_EQ(cv::countNonZero(picture.reshape(1)), 0);
}

// The dimension drawing of two chosen spots and the region's frame, for both
// orientations and both sides of the mirrored tick.
TEST(SpotsTest, VisualizationDimensionsAndRegion)
{
    const cv::Vec3b magenta(255, 0, 255);
    const cv::Vec3b grey(128, 128, 128);
    struct Case
    {
        const char *name;
        LasersOrientation orientation;
        cv::Size size;
        std::vector<cv::Point2f> spots;
        std::vector<cv::Point> magentaPixels; // (x, y)
        cv::Rect firstText;
    };
    // The middle of the laser axis is c, and d1 and d2 are the distances of the first and second
    // spot from it. The nearer spot is mirrored to the other side, where the tick goes: 150 + 70 =
    // 220 when the first is nearer, 150 - 80 = 70 when the second is. The remaining points lie on
    // the dimension line between the spots.
    const Case cases[] = {
            // c = 150, d1 = 70, d2 = 90: tick at c + d1.
            {"horizontal, far second",
             LasersOrientation::Horizontal,
             {300, 200},
             {{80, 100}, {240, 100}},
             {{220, 55}, {220, 85}, {95, 100}, {150, 100}, {225, 100}},
             {80, 105, 40, 26}},
            // c = 150, d1 = 90, d2 = 80: tick at c - d2.
            {"horizontal, near second",
             LasersOrientation::Horizontal,
             {300, 200},
             {{60, 120}, {230, 110}},
             {{70, 65}, {70, 95}, {75, 120}, {215, 110}},
             {60, 125, 40, 26}},
            // c = 150 (rows / 2), d1 = 70, d2 = 90: tick at c + d1, left of the spots.
            {"vertical",
             LasersOrientation::Vertical,
             {200, 300},
             {{100, 80}, {100, 240}},
             {{55, 220}, {85, 220}, {100, 95}, {100, 150}, {100, 225}},
             {130, 55, 40, 26}},
    };
    for (const Case &c : cases) {
        CameraConfig camera = horizontalCamera();
        camera.lasersOrientation = c.orientation;
        camera.roiLeftBorder = 20;
        camera.roiTopBorder = 10;
        camera.roiRightBorder = 30;
        camera.roiBottomBorder = 40;
        const cv::Mat picture = cv::Mat::zeros(c.size, CV_8UC3);
        const cv::Mat drawn = visualizeLaserSpotsDetection(picture, {}, c.spots, camera);
        // Unlike the (row, column) form, at() with a cv::Point takes x first, which matches the
        // coordinates in the table.
        for (const cv::Point &p : c.magentaPixels)
            EXPECT_EQ(drawn.at<cv::Vec3b>(p), magenta) << c.name << " " << p;
        cv::Mat textMask;
        cv::inRange(drawn(c.firstText), magenta, magenta, textMask);
        // Counting magenta pixels in a small box shows that a label was drawn there without tying
        // the test to the exact shapes of the font.
        EXPECT_GT(cv::countNonZero(textMask), 20) << c.name;
        // The region's frame: bottom, top, left and right edge.
        const int right = c.size.width - 30;
        const int bottom = c.size.height - 40;
        // One point is taken on each edge, at places the spots and dimension lines do not cover,
        // so that grey is not painted over. For the 300 x 200 picture the right edge is at 270 and
        // the bottom edge at 160.
        for (const cv::Point &p :
             {cv::Point(c.size.width / 3, bottom), cv::Point(c.size.width / 3, 10),
              cv::Point(20, 30), cv::Point(right, 30)})
            EXPECT_EQ(drawn.at<cv::Vec3b>(p), grey) << c.name << " " << p;
    }
    // One chosen spot draws no dimensions.
    const cv::Mat single = visualizeLaserSpotsDetection(cv::Mat::zeros(200, 300, CV_8UC3), {},
                                                        {{80, 100}}, horizontalCamera());
    cv::Mat anyMagenta;
    cv::inRange(single, magenta, magenta, anyMagenta);
    EXPECT_EQ(cv::countNonZero(anyMagenta), 0);
}
