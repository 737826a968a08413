/*
 * Runs the library's image functions over matrices of different depths and channel counts, plus an
 * empty one, and checks that each call either works or fails with a TorvikError. The helpers draw
 * one synthetic scene in every requested type, and outcomeOf turns the end of a call into text
 * that can be compared. The remaining tests look at results: the measured distance on a
 * one-channel frame, the status given to unsupported and empty frames, and the pixels of the
 * visualization.
 */
#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/ImageProcessing/FrameLaserMeasurement.h"
#include "libpipegeometry/ImageProcessing/FrameProcessor.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsDistanceDataExtractor.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsPositionValidator.h"
#include "libpipegeometry/ImageProcessing/Utilities.h"
#include "libpipegeometry/core/DebugImages.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/imgproc.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;

namespace {

CameraConfig imageTypesCamera()
{
    // Fields not set here keep the defaults of CameraConfig.
    CameraConfig config;
    config.lasersOrientation = LasersOrientation::Horizontal;
    config.viewAngleH = 1.0f;
    config.laserDistance = 0.1f;
    return config;
}

// A frame with two bright spots in every channel, in the given type.
cv::Mat spottedImage(int type)
{
    // The scene is drawn in 8 bits with the channel count of the target type, and only afterwards
    // converted to its depth. Scalar::all gives every channel the same value, so the spots are
    // equally bright in all of them.
    cv::Mat eight(100, 100, CV_8UC(CV_MAT_CN(type)), cv::Scalar::all(20));
    // The centres lie on row 50 at columns 25 and 75, so the spots are 50 pixels apart; the
    // distance test relies on this.
    cv::circle(eight, {25, 50}, 4, cv::Scalar::all(240), cv::FILLED);
    cv::circle(eight, {75, 50}, 4, cv::Scalar::all(240), cv::FILLED);
    cv::Mat result;
    // 257 maps the full 8-bit range onto the full 16-bit range, since 255 * 257 = 65535; the spots
    // become 61680 on a background of 5140. Float images keep the 8-bit numbers, 20 and 240, and
    // are not scaled to 0..1.
    const double scale = CV_MAT_DEPTH(type) == CV_16U ? 257.0 : 1.0;
    eight.convertTo(result, type, scale);
    return result;
}

struct ImageKind
{
    const char *name;
    cv::Mat image;
    // Whether the frame processing takes it; the others are refused with code 3.
    bool processed;
};

std::vector<ImageKind> imageKinds()
{
    // The empty matrix counts as processed: the frame functions must return normally on it,
    // although there is nothing to measure. Two channels, 16 bits and float are the kinds they
    // refuse.
    return {{"8-bit three channels", spottedImage(CV_8UC3), true},
            {"8-bit one channel", spottedImage(CV_8UC1), true},
            {"8-bit four channels", spottedImage(CV_8UC4), true},
            {"8-bit two channels", spottedImage(CV_8UC2), false},
            {"16-bit three channels", spottedImage(CV_16UC3), false},
            {"16-bit one channel", spottedImage(CV_16UC1), false},
            {"float three channels", spottedImage(CV_32FC3), false},
            {"empty", cv::Mat(), true}};
}

// What a call did: "ok", "TorvikError <code>", or the escaping exception.
std::string outcomeOf(const std::function<void()> &call)
{
    // The handler for TorvikError comes first so that the library's error is reported with its
    // code. An OpenCV exception derives from std::exception and ends up in the second handler as
    // "escaped", which no test accepts.
    try {
        call();
        return "ok";
    } catch (const TorvikError &error) {
        return "TorvikError " + std::to_string(error.code());
    } catch (const std::exception &error) {
        return std::string("escaped: ") + error.what();
    }
}

} // namespace

class ImageTypesTest : public TestSupport::WorkDirTest
{ };

// Every exported function that takes an image either works on it or refuses it
// with the library's error; nothing of the image library escapes.
TEST_F(ImageTypesTest, EveryImageFunctionTakesOrRefusesEveryKind)
{
    settings.ThrowOnError = false;
    const CameraConfig camera = imageTypesCamera();
    // One processor serves the calls on all kinds of image, so a refused image must leave it
    // usable for the next: the empty matrix follows the refused kinds and still has to give "ok".
    FrameProcessor processor(ImageProcessingConfig{}, camera);
    // The candidates sit in the last and the first pixel of a 100 x 100 image, where a marker
    // reaches past the border.
    const std::vector<LaserSpotCandidate> candidates{{{99.f, 99.f}, 10}, {{0.f, 0.f}, 10}};
    // The centres of the two spots drawn by spottedImage.
    const std::vector<cv::Point2f> chosen{{25.f, 50.f}, {75.f, 50.f}};

    using Call = std::function<void(const cv::Mat &)>;
    // For these calls the outcome is fixed by ImageKind::processed: "ok" or error code 3, nothing
    // else.
    const std::vector<std::pair<const char *, Call>> frameCalls{
            {"preprocessFrame",
             [&](const cv::Mat &m) {
                 (void)processor.preprocessFrame(m);
             }},
            {"detectBlackScreen",
             [&](const cv::Mat &m) {
                 (void)processor.detectBlackScreen(m);
             }},
            {"processFrame",
             [&](const cv::Mat &m) {
                 cv::Mat out;
                 (void)processor.processFrame(m, out, 3u);
             }},
            {"FrameLaserMeasurement::findLaserSpots",
             [&](const cv::Mat &m) {
                 // The same angle and distance as in imageTypesCamera. The measurement is built
                 // inside the call, so an exception from its constructor would count as the
                 // outcome too.
                 FrameLaserMeasurementSettings values;
                 values.viewAngleH = 1.0f;
                 values.laserDistance = 0.1f;
                 FrameLaserMeasurement measurement(values);
                 (void)measurement.findLaserSpots(m);
             }},
            {"FrameLaserMeasurement::detectBlackScreen",
             [&](const cv::Mat &m) {
                 FrameLaserMeasurementSettings values;
                 values.viewAngleH = 1.0f;
                 values.laserDistance = 0.1f;
                 FrameLaserMeasurement measurement(values);
                 (void)measurement.detectBlackScreen(m);
             }},
    };
    // These may accept a kind or refuse it with any library error code; only an escaping exception
    // fails the test.
    const std::vector<std::pair<const char *, Call>> anyImageCalls{
            {"extractDistanceFromFrameStatic",
             [&](const cv::Mat &m) {
                 (void)LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
                         m, 3, processor, camera.lasersOrientation);
             }},
            {"visualizeLaserSpotsDetection",
             [&](const cv::Mat &m) {
                 const cv::Mat drawn = visualizeLaserSpotsDetection(m, candidates, chosen, camera);
                 // Holds for the empty matrix as well, where both sizes are 0 x 0.
                 EXPECT_EQ(drawn.size(), m.size());
                 // An empty matrix has no pixel to look up, so the type and marker are checked
                 // only when there are pixels.
                 if (!m.empty()) {
                     EXPECT_EQ(drawn.type(), CV_8UC3);
                     // OpenCV orders colour channels blue, green, red, so this is pure blue: the
                     // marker covers the very last pixel, and the output has three channels
                     // whatever the input had.
                     EXPECT_EQ(drawn.at<cv::Vec3b>(99, 99), cv::Vec3b(255, 0, 0));
                 }
             }},
            {"trimFrameToCameraRegionOfInterest",
             [&](const cv::Mat &m) {
                 (void)FrameProcessor::trimFrameToCameraRegionOfInterest(m, camera);
             }},
            {"findLasersPointsCandidates",
             [&](const cv::Mat &m) {
                 (void)processor.findLasersPointsCandidates(m, 3u);
             }},
            {"determineLaserSpotsCandidates",
             [&](const cv::Mat &m) {
                 (void)processor.determineLaserSpotsCandidates(m, 100, 200, 3u);
             }},
            {"estimateThresholds",
             [&](const cv::Mat &m) {
                 float low = 0;
                 float high = 0;
                 FrameProcessor::estimateThresholds(m, 1, 3u, low, high);
             }},
            {"keepSpotBrightestPart",
             [&](const cv::Mat &m) {
                 // Copies of a cv::Mat share their pixels, so changes made in place would reach
                 // the image that later calls receive. The clone keeps them apart.
                 cv::Mat copy = m.clone();
                 // The second matrix has the image's size and is 1 in every pixel.
                 FrameProcessor::keepSpotBrightestPart(copy, cv::Mat(m.size(), CV_8UC1, 1));
             }},
            {"computeSpotPosition",
             [&](const cv::Mat &m) {
                 (void)FrameProcessor::computeSpotPosition(9, m, cv::Mat(m.size(), CV_8UC1, 1), 3u);
             }},
            {"computeSpotFlattening",
             [&](const cv::Mat &m) {
                 (void)FrameProcessor::computeSpotFlattening(m);
             }},
            {"imreconstruct",
             [&](const cv::Mat &m) {
                 // Cloned for the same reason as above; the start point is the centre of the left
                 // spot.
                 cv::Mat mask = m.clone();
                 (void)imreconstruct(ReconstructionMask(mask), {25, 50});
             }},
            {"reconstructByDilation",
             [&](const cv::Mat &m) {
                 (void)reconstructByDilation(m, m, cv::Mat::ones(3, 3, CV_8UC1));
             }},
            {"areMatricesEqual",
             [&](const cv::Mat &m) {
                 (void)areMatricesEqual(m, m);
             }},
            {"spot distribution",
             [&](const cv::Mat &m) {
                 (void)areSpotsCorrectlyDistributed(chosen, m, camera.lasersOrientation);
             }},
            {"saveDebugFrame",
             [&](const cv::Mat &m) {
                 // The folder is relative, so the output belongs to the working directory of the
                 // test.
                 saveDebugFrame(m, Path("frames"), "s", "q", "l", ".png");
             }},
            {"undistort",
             [&](const cv::Mat &m) {
                 // The corrector is set up for 100 x 100 images, the size of the drawn scenes; the
                 // empty matrix does not match it.
                 LensDistortionCorrector corrector(*LensDistortionFactory::createIdentity(),
                                                   cv::Size(100, 100));
                 (void)corrector.undistort(m);
             }},
    };

    for (const ImageKind &kind : imageKinds()) {
        for (const auto &[name, call] : frameCalls) {
            // Each call runs through outcomeOf, so one failure does not stop the remaining
            // combinations and the message can name both function and image.
            const std::string outcome = outcomeOf([&] { call(kind.image); });
            EXPECT_EQ(outcome, kind.processed ? "ok" : "TorvikError 3")
                    << name << " on " << kind.name;
        }
        for (const auto &[name, call] : anyImageCalls) {
            const std::string outcome = outcomeOf([&] { call(kind.image); });
            // rfind with position 0 tests only the start of the text, so "TorvikError 3" passes as
            // well as any other code, while "escaped: ..." does not.
            EXPECT_TRUE(outcome == "ok" || outcome.rfind("TorvikError", 0) == 0)
                    << name << " on " << kind.name << ": " << outcome;
        }
    }
}

TEST_F(ImageTypesTest, OneChannelFramesAreMeasured)
{
    FrameProcessor processor(ImageProcessingConfig{}, imageTypesCamera());
    const DistanceEntry entry = LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
            spottedImage(CV_8UC1), 0, processor, LasersOrientation::Horizontal);
    // Both assertions end the test early, because the distance is optional and may be dereferenced
    // only when it is present.
    ASSERT_EQ(entry.status, PointValidityStatus::Valid);
    ASSERT_TRUE(entry.distanceInPixels);
    // The expected value is 75 - 25 = 50 pixels, with half a pixel allowed for locating the spot
    // centres.
    EXPECT_NEAR(*entry.distanceInPixels, 50.f, 0.5f);
}

TEST_F(ImageTypesTest, UnsupportedAndEmptyFramesGetTheirStatus)
{
    // With this setting off, a frame that cannot be measured comes back as an entry with a status.
    settings.ThrowOnError = false;
    FrameProcessor processor(ImageProcessingConfig{}, imageTypesCamera());
    const DistanceEntry sixteen = LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
            spottedImage(CV_16UC3), 0, processor, LasersOrientation::Horizontal);
    // An unsupported type and an empty frame must stay distinguishable, so each has a status of
    // its own.
    EXPECT_EQ(sixteen.status, PointValidityStatus::GenericInvalid);
    const DistanceEntry empty = LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
            cv::Mat(), 1, processor, LasersOrientation::Horizontal);
    EXPECT_EQ(empty.status, PointValidityStatus::EmptyVideoFrame);
}

TEST_F(ImageTypesTest, VisualizationStaysInsideOneChannelImage)
{
    // The marker of a candidate in the last pixel once wrote three bytes into a
    // one-byte image.
    const cv::Mat picture(100, 100, CV_8UC1, cv::Scalar(7));
    // Only a candidate in the last pixel is passed and no chosen spots, so the rest of the picture
    // should show the plain converted input.
    const cv::Mat drawn =
            visualizeLaserSpotsDetection(picture, {{{99.f, 99.f}, 10}}, {}, imageTypesCamera());
    ASSERT_EQ(drawn.type(), CV_8UC3);
    EXPECT_EQ(drawn.at<cv::Vec3b>(99, 99), cv::Vec3b(255, 0, 0));
    // Far from the marker, the single grey value is repeated in all three channels.
    EXPECT_EQ(drawn.at<cv::Vec3b>(20, 20), cv::Vec3b(7, 7, 7));
    // The comparison marks each pixel that differs from 7; none may, since drawing has to happen
    // on a copy and not on the caller's image.
    EXPECT_EQ(cv::countNonZero(picture != 7), 0);

    // Full white in 16 bits has to come out as full white in 8 bits, 65535 to 255. With no
    // candidates or chosen spots, only the conversion is tested.
    const cv::Mat deep(100, 100, CV_16UC1, cv::Scalar(65535));
    const cv::Mat drawnDeep = visualizeLaserSpotsDetection(deep, {}, {}, imageTypesCamera());
    ASSERT_EQ(drawnDeep.type(), CV_8UC3);
    EXPECT_EQ(drawnDeep.at<cv::Vec3b>(20, 20), cv::Vec3b(255, 255, 255));
}
