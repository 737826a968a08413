// The quick paths of the laser spot detection against whole-frame OpenCV references:
// every pixel, decision and candidate must be the same, bit for bit.
#include "TestSupport.h"

#include "libpipegeometry/ImageProcessing/CameraConfig.h"
#include "libpipegeometry/ImageProcessing/FrameProcessor.h"
#include "libpipegeometry/ImageProcessing/ImageProcessingConfig.h"
#include "libpipegeometry/ImageProcessing/LensDistortionFactory.h"
#include "libpipegeometry/ImageProcessing/LensRemapPlan.h"
#include "libpipegeometry/ImageProcessing/RedChannel.h"
#include "libpipegeometry/core/Settings.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;

class FastDetectionTest : public TestSupport::WorkDirTest
{ };

namespace {

// Each text holds five distortion coefficients and then the 3 by 3 camera matrix row by row; the
// third one parts the two groups with a semicolon, so both separators are parsed. The last has all
// coefficients at 0 and serves as the case without distortion.
const char *const detectionLenses[] = {
        "-0.32, 0.12, 0.0004, -0.0002, -0.02, 1050, 0, 640, 0, 1050, 360, 0, 0, 1",
        "0.25, 0.05, 0.001, 0.002, 0, 900, 0, 600, 0, 880, 380, 0, 0, 1",
        "-0.31, 0.12, 0.0004, -0.0002, -0.02; 812.5, 0, 356.2, 0, 810.9, 288.4, 0, 0, 1",
        "0, 0, 0, 0, 0, 1000, 0, 640, 0, 1000, 360, 0, 0, 1",
};

// Where the remap plan can run at all.
bool processorHasShuffles()
{
#if defined(__x86_64__) || defined(__i386__)
    // Asks the processor the test runs on, not the flags it was built with, so one binary can run
    // the test on one machine and skip it on another.
    return __builtin_cpu_supports("sse4.1");
#else
    return false;
#endif
}

bool sameImage(const cv::Mat &a, const cv::Mat &b)
{
    // The order matters: cv::norm throws on images of different type or size, so these are
    // compared first and a mismatch simply yields false. NORM_INF is the largest single
    // difference, so 0 means that all pixels agree.
    return a.type() == b.type() && a.size() == b.size() && cv::norm(a, b, cv::NORM_INF) == 0.0;
}

// Frames that reach every source fraction, the darkest and brightest values
// and the edges: noise, the two extremes, a ramp and laser spots.
std::vector<cv::Mat> remapFixtures(cv::Size size)
{
    // Seven frames come out: three of noise, one white, one black, the ramp and the laser spots.
    // All are single-channel 8-bit, the kind the remap plan accepts.
    std::vector<cv::Mat> frames;
    for (int seed = 1; seed <= 3; ++seed) {
        cv::Mat noise(size, CV_8UC1);
        // The upper bound is exclusive, so 256 lets the value 255 occur. The fixed seeds make a
        // failure repeatable.
        cv::RNG(seed).fill(noise, cv::RNG::UNIFORM, 0, 256);
        frames.push_back(noise);
    }
    frames.push_back(cv::Mat(size, CV_8UC1, cv::Scalar(255)));
    frames.push_back(cv::Mat::zeros(size, CV_8UC1));
    cv::Mat ramp(size, CV_8UC1);
    // The ramp moves by 1 per column and 3 per row and wraps at 256: x = 255, y = 1 gives 258 and
    // is stored as 2. Mixed-up neighbours or rows therefore change the interpolated value.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            ramp.at<std::uint8_t>(y, x) = static_cast<std::uint8_t>((x + 3 * y) % 256);
    frames.push_back(ramp);
    // The second spot lies at y = 2, so the upper frame border cuts into it.
    const cv::Mat spots = TestSupport::makeLaserSpotsFrame(
            size, {{{size.width * 0.3f, size.height * 0.5f}}, {{size.width * 0.7f, 2.f}}});
    frames.push_back(extractRedChannel(spots));
    return frames;
}

// The measurement's steps as they were first written, on whole frames.
struct WholeFrameReference
{
    cv::Mat preprocessed;
    std::vector<LaserSpotCandidate> candidates;
};

// Uses the processor's own corrector, sigma, blob parameters and camera settings, so the reference
// can differ from processFrame only in how the steps are carried out. The corrector must have been
// set up before this call if distortion is to be compensated.
WholeFrameReference detectOnWholeFrame(FrameProcessor &processor, const cv::Mat &frame)
{
    WholeFrameReference result;
    cv::Mat red;
    // OpenCV keeps colours in the order blue, green, red, hence index 2.
    cv::extractChannel(frame, red, 2);
    // Without a corrector the red channel goes to the blur as it was taken.
    if (processor.lensDistortionCorrector) {
        cv::Mat undistorted;
        cv::remap(red, undistorted, processor.lensDistortionCorrector->map1(),
                  processor.lensDistortionCorrector->map2(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                  cv::Scalar(0));
        red = undistorted;
    }
    const int filterSize = processor.imageProcessingConfig.filterSize;
    cv::GaussianBlur(red, result.preprocessed, cv::Size(filterSize, filterSize),
                     processor.blurSigma, processor.blurSigma, cv::BORDER_DEFAULT);
    // The stretch to 0..255 uses the extremes of the whole frame and comes before the trimming. A
    // bright pixel outside the region of interest thus still influences the values inside it;
    // swapping the two steps would change the result.
    cv::normalize(result.preprocessed, result.preprocessed, 0, 255, cv::NORM_MINMAX);
    const cv::Mat roi = FrameProcessor::trimFrameToCameraRegionOfInterest(result.preprocessed,
                                                                          processor.cameraConfig);
    cv::SimpleBlobDetector::Params params = processor.blobDetectorParams;
    // The first estimate is made with 1 as second argument and overwrites both thresholds in
    // params, which the detector below then takes over.
    FrameProcessor::estimateThresholds(roi, 1, 0u, params.minThreshold, params.maxThreshold);
    std::vector<cv::KeyPoint> keypoints;
    cv::SimpleBlobDetector::create(params)->detect(roi, keypoints);
    // Exactly one blob leads to a second estimate with 2 in place of 1. With no blob or with
    // several the first pair of thresholds stays. The blobs serve only this decision; the
    // candidates are sought afresh below.
    if (keypoints.size() == 1)
        FrameProcessor::estimateThresholds(roi, 2, 0u, params.minThreshold, params.maxThreshold);
    const float low = params.minThreshold;
    const float high = params.maxThreshold;
    // The rectangle spans the entire region, so no area is left out of the search. The core
    // threshold is the middle of the two, cut to an integer: 100 and 181 give 140.5 and so 140.
    result.candidates = processor.candidatesInArea(roi, cv::Rect(0, 0, roi.cols, roi.rows),
                                                   static_cast<int>(low),
                                                   static_cast<int>((low + high) * 0.5f), 0u);
    return result;
}

void expectSameCandidates(const std::vector<LaserSpotCandidate> &actual,
                          const std::vector<LaserSpotCandidate> &expected, const std::string &what)
{
    // A failed ASSERT leaves only this helper, and the calling test goes on. It has to come before
    // the loop, which indexes both vectors by the length of the first.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // The floating-point fields are compared with EXPECT_EQ and not with a tolerance, because
        // the quick path has to reproduce the reference exactly, including the order of the
        // candidates.
        EXPECT_EQ(actual[i].position.x, expected[i].position.x) << what << " #" << i;
        EXPECT_EQ(actual[i].position.y, expected[i].position.y) << what << " #" << i;
        EXPECT_EQ(actual[i].spotSize, expected[i].spotSize) << what << " #" << i;
        EXPECT_EQ(actual[i].centerOffset, expected[i].centerOffset) << what << " #" << i;
        EXPECT_EQ(actual[i].flattening, expected[i].flattening) << what << " #" << i;
        EXPECT_EQ(actual[i].meanIntensity, expected[i].meanIntensity) << what << " #" << i;
        EXPECT_EQ(actual[i].intensityStdDev, expected[i].intensityStdDev) << what << " #" << i;
    }
}

// Bright blobs of random size and brightness on a noisy ground, some cut by the edges.
cv::Mat blobField(cv::Size size, int blobs, unsigned seed)
{
    // All draws come from this one generator, so adding or removing a draw changes everything that
    // follows it for the same seed.
    cv::RNG random(seed);
    cv::Mat image(size, CV_8UC1);
    // The ground stays within 0..69 and the blobs start at 90, which leaves a gap between the two
    // before the final blur.
    random.fill(image, cv::RNG::UNIFORM, 0, 70);
    for (int i = 0; i < blobs; ++i) {
        // Centres may lie up to 5 pixels outside the image. With radii of 1 to 11 some blobs are
        // then cut by an edge and some may miss the image altogether.
        const cv::Point centre(random.uniform(-5, size.width + 5),
                               random.uniform(-5, size.height + 5));
        const int radius = random.uniform(1, 12);
        cv::circle(image, centre, radius, cv::Scalar(random.uniform(90, 256)), cv::FILLED);
        if (i % 3 == 0)
            cv::circle(image, centre, radius / 2, cv::Scalar(255), cv::FILLED);
    }
    // Softens the hard rims of the circles so that thresholds at different heights give different
    // outlines. A sigma of 0 lets OpenCV derive it from the kernel size.
    cv::GaussianBlur(image, image, cv::Size(3, 3), 0);
    return image;
}

} // namespace

TEST_F(FastDetectionTest, RemapPlanEqualsOpenCvRemap)
{
    // The sizes cover a full frame, a width that is no multiple of 16 (203 = 12 * 16 + 11) and an
    // image with only two rows.
    for (const cv::Size size : {cv::Size(1280, 720), cv::Size(203, 117), cv::Size(16, 2)}) {
        for (const char *lens : detectionLenses) {
            auto parameters = LensDistortionFactory::fromString(lens);
            ASSERT_TRUE(parameters.has_value()) << lens;
            // The lens scaled to the frame, so that small frames are distorted alike.
            parameters->cameraMatrix.row(0) *= size.width / 1280.0;
            // For the 203 by 117 frame the first lens gets focal lengths of about 166.5 and 170.6
            // instead of 1050, and its centre moves from (640, 360) to (101.5, 58.5).
            parameters->cameraMatrix.row(1) *= size.height / 720.0;
            parameters->cameraMatrix.at<double>(2, 2) = 1.0;
            const LensDistortionCorrector corrector(*parameters, size);
            const LensRemapPlan plan(corrector.map1(), corrector.map2(), size);
            // The plan is already built at this point, so its construction also runs on processors
            // without the shuffles. The skip ends the whole test, not just this round.
            if (!processorHasShuffles())
                GTEST_SKIP() << "no byte shuffles on this processor";
            ASSERT_TRUE(plan.isUsable()) << lens << " " << size;
            for (const cv::Mat &frame : remapFixtures(size)) {
                cv::Mat expected;
                cv::remap(frame, expected, corrector.map1(), corrector.map2(), cv::INTER_LINEAR,
                          cv::BORDER_CONSTANT, cv::Scalar(0));
                cv::Mat actual;
                // The return value tells whether the plan did the work. Without this check a
                // refusal would show up merely as a differing image.
                ASSERT_TRUE(plan.remap(frame, actual));
                EXPECT_TRUE(sameImage(actual, expected)) << lens << " " << size;
                // The corrector is checked through its public call as well, since the measurement
                // undistorts frames that way.
                EXPECT_TRUE(sameImage(corrector.undistort(frame), expected)) << lens << " " << size;
            }
        }
    }
}

TEST_F(FastDetectionTest, RemapPlanRefusesWhatItWasNotMadeFor)
{
    const cv::Size size(320, 240);
    const LensDistortionCorrector corrector(
            *LensDistortionFactory::fromString(
                    "-0.32, 0.12, 0.0004, -0.0002, -0.02, 262, 0, 160, 0, 262, 120, 0, 0, 1"),
            size);
    const LensRemapPlan plan(corrector.map1(), corrector.map2(), size);
    // The extra 8 columns make the 320-column view below non-continuous: its rows start 328 bytes
    // apart although each holds only 320.
    cv::Mat wide(size.height, size.width + 8, CV_8UC1, cv::Scalar(9));
    // Serves as a marker: a refused remap must leave the destination header pointing at this
    // buffer.
    cv::Mat untouched(2, 2, CV_8UC1, cv::Scalar(7));
    const std::pair<const char *, cv::Mat> refused[] = {
            {"colour", cv::Mat(size, CV_8UC3, cv::Scalar::all(1))},
            {"16-bit", cv::Mat(size, CV_16UC1, cv::Scalar(1))},
            {"other size", cv::Mat(241, 320, CV_8UC1, cv::Scalar(1))},
            {"view into a wider frame", wide(cv::Rect(0, 0, size.width, size.height))},
    };
    for (const auto &[what, frame] : refused) {
        // Copying a cv::Mat shares the pixels. Had remap allocated a 320 by 240 result,
        // destination.data would have moved away from untouched.data.
        cv::Mat destination = untouched;
        EXPECT_FALSE(plan.remap(frame, destination)) << what;
        EXPECT_EQ(destination.data, untouched.data) << what;
    }
    // Tables of another kind or size than planned leave the plan unused.
    cv::Mat mapX;
    cv::Mat mapY;
    // Turns the tables into two float tables of the same mapping, so only their type gives the
    // plan a reason to refuse.
    cv::convertMaps(corrector.map1(), corrector.map2(), mapX, mapY, CV_32FC1);
    EXPECT_FALSE(LensRemapPlan(mapX, mapY, size).isUsable());
    // The size is one column wider than the tables, the smallest possible mismatch.
    EXPECT_FALSE(LensRemapPlan(corrector.map1(), corrector.map2(), {321, 240}).isUsable());
    // The corrector still undistorts a view through OpenCV, pixel for pixel.
    cv::Mat expected;
    cv::remap(wide(cv::Rect(0, 0, size.width, size.height)), expected, corrector.map1(),
              corrector.map2(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0));
    // The corrector has to hide the plan's refusal from its caller.
    EXPECT_TRUE(sameImage(corrector.undistort(wide(cv::Rect(0, 0, size.width, size.height))),
                          expected));
}

TEST_F(FastDetectionTest, RedChannelEqualsExtractChannel)
{
    cv::Mat big(97, 203, CV_8UC3);
    cv::randu(big, 0, 256);
    cv::Mat alpha(31, 45, CV_8UC4);
    cv::randu(alpha, 0, 256);
    // The views share the memory of the big frame, so 609 bytes lie between row starts while the
    // 181-pixel view uses 543. The one-pixel view is the last pixel of the last row, with nothing
    // of the image behind it.
    const std::pair<const char *, cv::Mat> frames[] = {
            {"whole", big},
            {"width below one step", big(cv::Rect(0, 0, 15, 4))},
            {"view with a ragged width", big(cv::Rect(3, 5, 181, 60))},
            {"one pixel", big(cv::Rect(202, 96, 1, 1))},
            {"with alpha", alpha},
    };
    for (const auto &[what, frame] : frames) {
        cv::Mat expected;
        cv::extractChannel(frame, expected, 2);
        EXPECT_TRUE(sameImage(extractRedChannel(frame), expected)) << what;
    }
}

TEST_F(FastDetectionTest, BlurredPixelEqualsTheWholeBlur)
{
    // A filter size of 1 is the borderline case in which the blur leaves the image as it is.
    for (const int filterSize : {1, 3, 5, 7}) {
        ImageProcessingConfig config;
        config.filterSize = filterSize;
        const FrameProcessor processor(config, CameraConfig{});
        // Some images are smaller than the kernel, so the mirrored border has to be folded more
        // than once. With size 7 and a row of 2 pixels, index -3 goes to 3, then to -1 and ends at
        // 1.
        for (const cv::Size size :
             {cv::Size(1, 1), cv::Size(2, 3), cv::Size(9, 6), cv::Size(64, 40)}) {
            cv::Mat image(size, CV_8UC1);
            cv::randu(image, 0, 256);
            cv::Mat expected;
            cv::GaussianBlur(image, expected, cv::Size(filterSize, filterSize), processor.blurSigma,
                             processor.blurSigma, cv::BORDER_DEFAULT);
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                    // ASSERT stops at the first wrong pixel; EXPECT could report up to 2560 of
                    // them for the largest image.
                    ASSERT_EQ(processor.blurredPixel(image, {x, y}),
                              expected.at<std::uint8_t>(y, x))
                            << filterSize << " " << size << " (" << x << ", " << y << ")";
                }
            }
        }
    }
    const FrameProcessor processor(ImageProcessingConfig{}, CameraConfig{});
    const cv::Mat image(4, 4, CV_8UC1, cv::Scalar(1));
    // In a 4 by 4 image x = 4 is the first column outside. This and an image with three channels
    // both have to end in error 3 instead of a value.
    EXPECT_EQ(TestSupport::errorCodeOf([&] { processor.blurredPixel(image, {4, 0}); }), 3);
    EXPECT_EQ(TestSupport::errorCodeOf([&] { processor.blurredPixel(cv::Mat(4, 4, CV_8UC3), {}); }),
              3);
}

// The black-screen verdict, taken from the two extremes where they decide it,
// is the verdict of the blurred whole frame.
TEST_F(FastDetectionTest, BlackScreenVerdictEqualsTheWholeBlur)
{
    const FrameProcessor processor(ImageProcessingConfig{}, CameraConfig{});
    const cv::Size size(160, 90);
    std::vector<std::pair<std::string, cv::Mat>> frames;
    for (const double noise : {2.0, 8.0, 20.0, 40.0})
        frames.emplace_back("noise " + std::to_string(noise),
                            TestSupport::makeLaserSpotsFrame(size, {}, noise, 3));
    frames.emplace_back("laser spots",
                        TestSupport::makeLaserSpotsFrame(size, {{{40, 45}}, {{120, 45}}}));
    frames.emplace_back("faint spot",
                        TestSupport::makeLaserSpotsFrame(size, {{{80, 45}, 2.0, 70.0}}));
    for (const cv::Point corner : {cv::Point(0, 0), cv::Point(159, 89), cv::Point(0, 89)}) {
        cv::Mat frame = TestSupport::makeLaserSpotsFrame(size, {}, 2.0);
        // Only the red channel is set, and the frame corner cuts the disc, so the blur at this
        // place works on mirrored border pixels.
        cv::circle(frame, corner, 3, cv::Scalar(0, 0, 255), cv::FILLED);
        frames.emplace_back("spot in a corner", frame);
    }
    // One hot pixel: far from the rest, yet blurred it stays within the black range.
    cv::Mat hot(size, CV_8UC3, cv::Scalar::all(20));
    hot.at<cv::Vec3b>(45, 80) = cv::Vec3b(0, 0, 255);
    frames.emplace_back("one hot pixel", hot);
    cv::Mat edge(size, CV_8UC3, cv::Scalar::all(10));
    edge(cv::Rect(0, 0, 80, 90)).setTo(cv::Scalar::all(75));
    frames.emplace_back("two halves 65 apart", edge);
    edge(cv::Rect(0, 0, 80, 90)).setTo(cv::Scalar::all(69));
    frames.emplace_back("two halves 59 apart", edge);
    // The seed also widens the noise, from 0..42 up to 0..159. Up to seed 6 the raw range is at
    // most 57; blurring cannot widen it, so these frames are black for certain, while the later
    // ones approach and cross the limit.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        cv::Mat noise(size, CV_8UC3);
        cv::RNG(seed).fill(noise, cv::RNG::UNIFORM, 0, 40 + 3 * seed);
        frames.emplace_back("uniform noise " + std::to_string(seed), noise);
    }
    int black = 0;
    for (const auto &[what, frame] : frames) {
        cv::Mat red;
        cv::extractChannel(frame, red, 2);
        cv::Mat blurred;
        // The kernel size is written out here, but the processor takes its own from the default
        // configuration, so both have to agree for the verdicts to be comparable.
        cv::GaussianBlur(red, blurred, cv::Size(5, 5), processor.blurSigma, processor.blurSigma);
        double minimum = 0;
        double maximum = 0;
        cv::minMaxLoc(blurred, &minimum, &maximum);
        // The limit is exclusive: a range of 59 counts as black, a range of 60 does not.
        const bool expected = maximum - minimum < 60;
        black += expected ? 1 : 0;
        // The colour frame and its red channel alone are two entrances to the same decision and
        // have to agree.
        EXPECT_EQ(processor.detectBlackScreen(frame), expected) << what;
        EXPECT_EQ(processor.detectBlackScreenInChannel(red), expected) << what;
    }
    // Both verdicts occur among the fixtures.
    EXPECT_GT(black, 5);
    EXPECT_LT(black, static_cast<int>(frames.size()) - 5);
}

TEST_F(FastDetectionTest, BlobsInTheBrightAreaEqualTheWholeImage)
{
    const FrameProcessor processor(ImageProcessingConfig{}, CameraConfig{});
    int found = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // The seed sets the number of blobs from 0 to 6. Seeds 7, 14, 21 and 28 give plain noise.
        const cv::Mat image = blobField({320, 200}, static_cast<int>(seed % 7), seed);
        // The fractional threshold checks the rounding: among whole pixel values, those above
        // 104.5 are the same as those above 104, so cvFloor loses none.
        for (const float threshold : {60.f, 104.5f, 180.f}) {
            cv::SimpleBlobDetector::Params params = processor.blobDetectorParams;
            params.minThreshold = threshold;
            std::vector<cv::KeyPoint> expected;
            cv::SimpleBlobDetector::create(params)->detect(image, expected);
            std::vector<cv::KeyPoint> actual;
            FrameProcessor::detectBlobs(
                    image, FrameProcessor::brightArea(image, cvFloor(threshold)), params, actual);
            ASSERT_EQ(actual.size(), expected.size()) << seed << " " << threshold;
            for (std::size_t i = 0; i < actual.size(); ++i) {
                // Positions and sizes have to match in image coordinates, even though the search
                // covered just the bright area.
                EXPECT_EQ(actual[i].pt, expected[i].pt) << seed << " " << threshold;
                EXPECT_EQ(actual[i].size, expected[i].size) << seed << " " << threshold;
            }
            found += static_cast<int>(actual.size());
        }
    }
    // Guards against a test that passes because neither side finds anything.
    EXPECT_GT(found, 30);
    const cv::Mat dark(50, 50, CV_8UC1, cv::Scalar(30));
    EXPECT_TRUE(FrameProcessor::brightArea(dark, 30).empty());
    // The two calls fix the comparison as strictly greater: an image of value 30 has no area above
    // 30 but is wholly above 29.
    EXPECT_EQ(FrameProcessor::brightArea(dark, 29), cv::Rect(0, 0, 50, 50));
}

TEST_F(FastDetectionTest, CandidatesInTheBrightAreaEqualTheWholeImage)
{
    CameraConfig camera;
    camera.lasersOrientation = LasersOrientation::Horizontal;
    FrameProcessor processor(ImageProcessingConfig{}, camera);
    int found = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // The offset of 100 gives other images than the blob test uses.
        const cv::Mat field = blobField({320, 200}, static_cast<int>(seed % 9), seed + 100);
        // Also as a view into a larger image, as the region of interest is.
        cv::Mat larger(240, 400, CV_8UC1, cv::Scalar(0));
        field.copyTo(larger(cv::Rect(40, 20, 320, 200)));
        for (const cv::Mat &image : {field, larger(cv::Rect(40, 20, 320, 200))}) {
            // The core threshold lies above, at and below the low one, so the equality does not
            // depend on their order.
            for (const auto &[low, core] :
                 {std::pair(80, 170), std::pair(120, 120), std::pair(200, 90)}) {
                // The reference is the same search with the rectangle opened to the full image, so
                // only the choice of the area is under test.
                const auto expected = processor.candidatesInArea(
                        image, cv::Rect(0, 0, image.cols, image.rows), low, core, seed);
                const auto actual = processor.determineLaserSpotsCandidates(image, low, core, seed);
                expectSameCandidates(actual, expected,
                                     "seed " + std::to_string(seed) + " thresholds "
                                             + std::to_string(low) + "/" + std::to_string(core));
                found += static_cast<int>(actual.size());
            }
        }
    }
    EXPECT_GT(found, 50);
}

// The whole measurement step, with and without distortion compensation, equals
// the same steps on whole frames: the preprocessed frame and every candidate.
TEST_F(FastDetectionTest, ProcessedFramesEqualTheWholeFrameSteps)
{
    const cv::Size size(640, 360);
    for (const bool compensate : {true, false}) {
        // Has to be set before the corrector is set up, for that step decides by it whether there
        // will be a corrector at all.
        settings.CompensateDistortion = compensate;
        CameraConfig camera;
        camera.lasersOrientation = LasersOrientation::Horizontal;
        camera.lensDistortion = LensDistortionFactory::fromString(
                "-0.32, 0.12, 0.0004, -0.0002, -0.02, 525, 0, 320, 0, 525, 180, 0, 0, 1");
        // The borders are used only without compensation, so the trimmed region is tested in that
        // half of the runs.
        camera.roiTopBorder = compensate ? 0 : 20;
        camera.roiLeftBorder = compensate ? 0 : 12;
        FrameProcessor processor(ImageProcessingConfig{}, camera);
        processor.setupLensDistortionCorrector(size);
        ASSERT_EQ(processor.lensDistortionCorrector.has_value(), compensate);
        // The layouts hold two spots, one spot, two near opposite corners, three of different size
        // and brightness, and none.
        const std::vector<std::vector<TestSupport::LaserSpot>> layouts = {
                {{{190, 180}}, {{450, 182}}},
                {{{320, 180}}},
                {{{8, 30}}, {{630, 350}}},
                {{{150, 170}, 6.0}, {{470, 190}, 3.0, 120.0}, {{320, 60}, 2.0, 200.0}},
                {},
        };
        int spots = 0;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const cv::Mat frame = TestSupport::makeLaserSpotsFrame(size, layouts[i], 3.0,
                                                                   static_cast<unsigned>(i + 1));
            const WholeFrameReference expected = detectOnWholeFrame(processor, frame);
            cv::Mat output;
            const auto candidates = processor.processFrame(frame, output, 0u);
            ASSERT_TRUE(candidates.has_value());
            const std::string what = std::string(compensate ? "undistorted" : "as taken")
                                     + " layout " + std::to_string(i);
            // The output is compared as a full frame, before the trimming to the region of
            // interest.
            EXPECT_TRUE(sameImage(output, expected.preprocessed)) << what;
            expectSameCandidates(*candidates, expected.candidates, what);
            spots += static_cast<int>(candidates->size());
        }
        // Stands inside the outer loop, so each of the two modes has to find spots of its own.
        EXPECT_GT(spots, 5);
    }
}
