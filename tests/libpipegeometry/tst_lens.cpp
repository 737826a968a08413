/*
 * Checks the path from lens parameters in text form to undistorted frames and laser spots, along
 * with the reading of camera and image processing settings. LensDistortionFactory turns fourteen
 * numbers into coefficients and a camera matrix, LensDistortionCorrector builds remap tables from
 * them for one frame size, and FrameProcessor holds such a corrector once
 * setupLensDistortionCorrector has run. Results are compared with direct OpenCV calls, exactly
 * where the same operations are repeated and within a tolerance where another algorithm is used.
 * The global settings and ErrorsRegistry are shared with the code under test, so ThrowOnError and
 * CompensateDistortion are set before the calls that depend on them.
 */
#include "TestSupport.h"

#include "libpipegeometry/ImageProcessing/CameraConfig.h"
#include "libpipegeometry/ImageProcessing/FrameProcessor.h"
#include "libpipegeometry/ImageProcessing/ImageProcessingConfig.h"
#include "libpipegeometry/ImageProcessing/LensDistortionFactory.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"
#include "testsupport/addressspace.h"
#include "testsupport/sanitized.h"

#include <boost/lexical_cast.hpp>
#include <nlohmann/json.hpp>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <spdlog/spdlog.h>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;
using TestSupport::LogCapture;
using TestSupport::writeFile;

class LensTest : public TestSupport::WorkDirTest
{ };

namespace {
// Five distortion coefficients in OpenCV's order k1, k2, p1, p2, k3, then the 3x3 camera matrix
// row by row. Focal lengths are 812.5 and 810.9 and the principal point is (356.2, 288.4), in
// pixels. Commas and semicolons are interchangeable separators.
const char validText[] =
        "-0.31, 0.12, 0.0004, -0.0002, -0.02; 812.5, 0, 356.2, 0, 810.9, 288.4, 0, 0, 1";

} // namespace

TEST_F(LensTest, TextFormsOfTheIdentity)
{
    // Zero distortion and a unit matrix, written with either separator, with both mixed, and with
    // spaces around the numbers.
    for (const char *text : {"0,0,0,0,0,1,0,0,0,1,0,0,0,1", "0;0;0;0;0;1;0;0;0;1;0;0;0;1",
                             " 0 , 0,0 ;0,0, 1,0,0,0,1,0,0,0,1 "}) {
        const auto parameters = LensDistortionFactory::fromString(text);
        ASSERT_TRUE(parameters.has_value()) << text;
        EXPECT_EQ(cv::countNonZero(parameters->coefficients), 0);
        EXPECT_EQ(cv::norm(parameters->cameraMatrix, cv::Mat::eye(3, 3, CV_64F), cv::NORM_INF),
                  0.0);
        // cv::Size is width by height, so the coefficients form one row of five doubles.
        EXPECT_EQ(parameters->coefficients.size(), cv::Size(5, 1));
        EXPECT_EQ(parameters->coefficients.type(), CV_64F);
    }
    const auto empty = LensDistortionFactory::fromString("");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(cv::norm(empty->cameraMatrix, cv::Mat::eye(3, 3, CV_64F), cv::NORM_INF), 0.0);

    const auto parsed = LensDistortionFactory::fromString(validText);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_DOUBLE_EQ(parsed->coefficients.at<double>(0, 0), -0.31);
    // Element (0, 2) is the eighth number of the text: five coefficients come first, then the
    // matrix row 812.5, 0, 356.2.
    EXPECT_DOUBLE_EQ(parsed->cameraMatrix.at<double>(0, 2), 356.2);
    EXPECT_DOUBLE_EQ(parsed->cameraMatrix.at<double>(1, 1), 810.9);
    EXPECT_DOUBLE_EQ(parsed->cameraMatrix.at<double>(2, 2), 1.0);
}

TEST_F(LensTest, WrongTokenCounts)
{
    LogCapture log;
    settings.ThrowOnError = false;
    // The trailing comma opens a fifteenth token, so fourteen good numbers are still refused.
    EXPECT_FALSE(LensDistortionFactory::fromString("0,0,0,0,0,1,0,0,0,1,0,0,0,1,").has_value());
    EXPECT_FALSE(LensDistortionFactory::fromString("1;2;3").has_value());
    EXPECT_TRUE(log.contains("[error] Incorrect number of elements of coefficients: expected - 14; "
                             "actual - 3 (entry: 1;2;3)"));
    EXPECT_TRUE(log.contains("[warning] [FB] Video frames will NOT be undistorted."));
    EXPECT_EQ(ErrorsRegistry::getInstance().badDistortionCoefficientsEntry,
              std::optional<std::string>("1;2;3"));
    // The count is checked before any token is converted. This text therefore gives no parameters
    // instead of the boost::bad_lexical_cast that an unreadable token raises when the count is
    // right.
    EXPECT_FALSE(LensDistortionFactory::fromString("1,,2").has_value());
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { LensDistortionFactory::fromString("1;2;3"); }), 21);
}

// A text of millions of separators is refused by its count, without a string
// for each of its tokens.
TEST_F(LensTest, LongTextIsCountedBeforeItIsSplit)
{
    if (TestSupport::kSanitized)
        GTEST_SKIP() << "The sanitizers' shadow memory needs more address space than the bound.";
    // Four million commas delimit 4,000,001 tokens. Even at 24 bytes for each std::string object,
    // splitting would need about 96 MB, well above the bound of 48 << 20 bytes (48 MiB), while the
    // text itself takes only 4 MB.
    const std::string text(4'000'000, ',');
    settings.ThrowOnError = false;
    // Silent, so that the forked child takes no lock of the logger.
    const spdlog::level::level_enum level = spdlog::get_level();
    spdlog::set_level(spdlog::level::off);
    const auto outcome = TestSupport::runWithinAddressSpace(
            48 << 20, [&] { return !LensDistortionFactory::fromString(text).has_value(); });
    // The level is global to the process; without this line logging would stay off for the tests
    // that follow.
    spdlog::set_level(level);
    EXPECT_EQ(outcome, TestSupport::BoundedRun::Passed);
}

TEST_F(LensTest, TokenConversion)
{
    const std::pair<const char *, bool> tokens[] = {
            {"1e-3", true}, {"-2.5E+1", true}, {"nan", true},   {"-Infinity", true}, {"1e", false},
            {"abc", false}, {"", false},       {"1.5x", false}, {"2+", false}};
    for (const auto &[token, valid] : tokens) {
        // The token under test is followed by thirteen valid numbers, which makes fourteen, so the
        // count check passes and the conversion decides. Words for not-a-number and infinity are
        // accepted, while an unfinished exponent such as 1e or trailing characters as in 1.5x are
        // not.
        const std::string text = std::string(token) + ",0,0,0,0,1,0,0,0,1,0,0,0,1";
        if (valid)
            EXPECT_NO_THROW(LensDistortionFactory::fromString(text)) << token;
        else
            EXPECT_THROW(LensDistortionFactory::fromString(text), boost::bad_lexical_cast) << token;
    }
    EXPECT_DOUBLE_EQ(LensDistortionFactory::fromString("-2.5E+1,0,0,0,0,1,0,0,0,1,0,0,0,1")
                             ->coefficients.at<double>(0),
                     -25.0);
}

// Each undistorted pixel must be fed from the source pixel that OpenCV's
// undistortPoints maps back onto it.
TEST_F(LensTest, CorrectorAgreesWithUndistortPoints)
{
    const cv::Size size(640, 480);
    const auto parameters = LensDistortionFactory::fromString(
            "-0.28, 0.09, 0.0006, -0.0004, -0.01; 520.0, 0, 322.5, "
            "0, 518.0, 241.0, 0, 0, 1");
    ASSERT_TRUE(parameters.has_value());
    LogCapture log;
    const LensDistortionCorrector corrector(*parameters, size);
    // These are OpenCV's fixed-point map types: whole source coordinates in the first map and an
    // index for the interpolation fraction in the second.
    EXPECT_EQ(corrector.map1().type(), CV_16SC2);
    EXPECT_EQ(corrector.map2().type(), CV_16UC1);

    cv::Rect expectedRegion;
    // The alpha of 1.0 keeps every source pixel in view, so the undistorted image may have black
    // areas. The rectangle written to expectedRegion is the part without them, and the corrector
    // must report the same one.
    const cv::Mat newCamera =
            cv::getOptimalNewCameraMatrix(parameters->cameraMatrix, parameters->coefficients, size,
                                          1.0, size, &expectedRegion, false);
    EXPECT_EQ(corrector.validRegion(), expectedRegion);
    EXPECT_GT(expectedRegion.area(), 0);
    EXPECT_TRUE(log.contains(fmt::format("[info] ROI of 'undistorted camera' [x,y,w,h]: "
                                         "({}, {})-[{}, {}].",
                                         expectedRegion.x, expectedRegion.y, expectedRegion.width,
                                         expectedRegion.height)))
            << log.text();

    cv::Mat mapX;
    cv::Mat mapY;
    // The fixed-point maps are turned back into float coordinates so that single entries can be
    // read. They hold fractions in steps of 1/32 pixel, about 0.03, which the tolerance of 0.1
    // below leaves room for.
    cv::convertMaps(corrector.map1(), corrector.map2(), mapX, mapY, CV_32FC1);
    std::vector<cv::Point2f> destinations;
    std::vector<cv::Point2f> sources;
    // Samples a grid of 8 by 6 points, x from 40 to 600 and y from 40 to 440. For a destination
    // pixel the map gives the source position it is read from.
    for (int y = 40; y < size.height; y += 80) {
        for (int x = 40; x < size.width; x += 80) {
            destinations.emplace_back(static_cast<float>(x), static_cast<float>(y));
            sources.emplace_back(mapX.at<float>(y, x), mapY.at<float>(y, x));
        }
    }
    std::vector<cv::Point2f> back;
    // This goes the opposite way, from source to destination, so the result should be the grid
    // point again. Passing newCamera makes the output pixels of the undistorted image; without it
    // the points would be in normalised coordinates.
    cv::undistortPoints(sources, back, parameters->cameraMatrix, parameters->coefficients,
                        cv::noArray(), newCamera);
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        EXPECT_NEAR(back[i].x, destinations[i].x, 0.1) << i;
        EXPECT_NEAR(back[i].y, destinations[i].y, 0.1) << i;
    }

    // A bright dot at a distorted position lands where undistortPoints says.
    cv::Mat frame = cv::Mat::zeros(size, CV_8UC1);
    const cv::Point2f distorted(120.f, 90.f);
    cv::circle(frame, cv::Point(120, 90), 3, cv::Scalar(255), cv::FILLED);
    const cv::Mat undistorted = corrector.undistort(frame);
    // The background is zero, so the image moments come from the dot alone and m10/m00 and m01/m00
    // are its centroid. The remap slightly deforms the dot, hence the tolerance of half a pixel.
    const cv::Moments moments = cv::moments(undistorted);
    std::vector<cv::Point2f> expected;
    cv::undistortPoints(std::vector<cv::Point2f>{distorted}, expected, parameters->cameraMatrix,
                        parameters->coefficients, cv::noArray(), newCamera);
    EXPECT_NEAR(moments.m10 / moments.m00, expected[0].x, 0.5);
    EXPECT_NEAR(moments.m01 / moments.m00, expected[0].y, 0.5);
}

TEST_F(LensTest, CorrectorRefusesOtherSizes)
{
    const LensDistortionCorrector corrector(*LensDistortionFactory::createIdentity(),
                                            cv::Size(640, 480));
    // cv::Mat takes rows before columns while cv::Size takes width before height. This frame is
    // 480 wide and 640 high, the corrector's frame turned on its side, so a comparison of the
    // pixel counts alone would not notice.
    const cv::Mat turned(640, 480, CV_8UC1, cv::Scalar(7));
    LogCapture log;
    settings.ThrowOnError = false;
    const cv::Mat result = corrector.undistort(turned);
    // Equal data pointers show that the input itself is handed back, not a copy. A caller that
    // then writes into the result changes its own frame.
    EXPECT_EQ(result.data, turned.data);
    EXPECT_TRUE(log.contains(
            "Cannot undistort - size of the input matrix (RxC: 640 x 480) does not match the "
            "currently configured size (RxC: 480 x 640)."));
    EXPECT_TRUE(log.contains("[warning] [FB] Using undistorted image for further processing."));
    EXPECT_EQ(ErrorsRegistry::getInstance().undistortSizeMismatch, std::optional<bool>(true));
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { corrector.undistort(turned); }), 3);
}

TEST_F(LensTest, CameraConfigReading)
{
    writeFile(m_dir / "devices.json", R"([
        {"Name": "camA", "ViewAngleH": 1},
        {"Name": "CamA", "VerticalLasers": false, "ViewAngleV": 60, "ViewAngleH": 80, "LaserDistance": 50,
         "CenterDistance": 30, "ROILeftBorder": 10, "ROITopBorder": 20, "ROIRightBorder": 30,
         "ROIBottomBorder": 40, "ScanTime": 2000, "StartAngle": "90", "ScanDirCCW": true,
         "ScalingCoefficient": 1.5},
        {"Name": "CamA", "ViewAngleH": 5},
        {"Name": "Vert", "VerticalLasers": true, "ViewAngleV": 45, "LaserDistance": 20, "LensDistortion": "1;2"},
        {"Name": "Bare"},
        {"Name": "NegRoi", "ViewAngleH": 60, "LaserDistance": 20, "ROILeftBorder": -1},
        {"Name": "NoDistance", "ViewAngleH": 60}])");
    // Names are compared exactly, case included, so camA is passed over, and of the two CamA
    // entries the first wins: the horizontal angle printed below is 80, not 5.
    CameraConfig config = readCameraConfig(Path("devices.json"), "CamA");
    EXPECT_EQ(config.lasersOrientation, LasersOrientation::Horizontal);
    // Values are stored in SI units: 60 degrees become 1.047 radians, 50 mm become 0.05 m and a
    // ScanTime of 2000 becomes 2.0. StartAngle is given as the text 90 and still converts, to
    // pi/2.
    EXPECT_FLOAT_EQ(config.viewAngleV, 1.0471976f);
    EXPECT_FLOAT_EQ(config.laserDistance, 0.05f);
    EXPECT_FLOAT_EQ(config.scanTime, 2.0f);
    EXPECT_FLOAT_EQ(config.startAngle, 3.1415927f / 2);
    EXPECT_TRUE(config.scanDirCcw);
    EXPECT_FLOAT_EQ(config.scalingCoefficient, 1.5f);
    const CameraConfig bare;
    EXPECT_FALSE(bare.scanDirCcw);
    EXPECT_FLOAT_EQ(bare.scalingCoefficient, 1.0f);
    // CamA has no LensDistortion key, which yields the identity parameters and not an absent
    // value.
    ASSERT_TRUE(config.lensDistortion.has_value());
    // The text form converts back to degrees and millimetres, so the numbers of the file reappear.
    // Only the start is compared, up to the first matrix row.
    const std::string withIdentity = config.toString();
    EXPECT_EQ(
            withIdentity.rfind(
                    "lasers: Horizontal; vFoV [deg]: 60; hFoV [deg]: 80; laser distance [mm]: 50; "
                    "center distance [mm]: 30; ROI (ltrb) [px]: 10-20-30-40; Lens distortion: "
                    "coefficients=[0, 0, 0, 0, 0], matrix=[1, 0, 0;",
                    0),
            0u)
            << withIdentity;
    config.lensDistortion.reset();
    EXPECT_EQ(config.toString(),
              "lasers: Horizontal; vFoV [deg]: 60; hFoV [deg]: 80; laser distance [mm]: 50; "
              "center distance [mm]: 30; ROI (ltrb) [px]: 10-20-30-40; Lens distortion: NONE");

    // With ThrowOnError off, the two-number lens text of Vert costs only the lens parameters and
    // the rest of the entry is still used. Vert also shows that vertical lasers do not need
    // ViewAngleH.
    settings.ThrowOnError = false;
    const CameraConfig vertical = readCameraConfig(Path("devices.json"), "Vert");
    EXPECT_EQ(vertical.lasersOrientation, LasersOrientation::Vertical);
    EXPECT_FALSE(vertical.lensDistortion.has_value());

    // The leading space is not trimmed before the comparison, so this name is unknown too.
    EXPECT_EQ(TestSupport::errorCodeOf([] { readCameraConfig(Path("devices.json"), " CamA"); }),
              18);
    EXPECT_EQ(TestSupport::errorCodeOf([] { readCameraConfig(Path("devices.json"), "Unknown"); }),
              18);
    try {
        readCameraConfig(Path("devices.json"), "Unknown");
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Could not find device config for camera: Unknown");
    }
}

TEST_F(LensTest, MissingOrOutOfRangeCameraValuesAreErrors)
{
    writeFile(m_dir / "devices.json", R"([
        {"Name": "Bare"},
        {"Name": "NegRoi", "ViewAngleH": 60, "LaserDistance": 20, "ROITopBorder": -1},
        {"Name": "NoDistance", "ViewAngleH": 60},
        {"Name": "WideAngle", "ViewAngleH": 180, "LaserDistance": 20},
        {"Name": "NoScale", "ViewAngleH": 60, "LaserDistance": 20, "ScalingCoefficient": 0}])");
    // Pairs the name of an entry with the field its error must mention. The borders themselves are
    // refused: an angle of exactly 180 degrees and a scaling coefficient of exactly 0. The view
    // angle and the laser distance must be present, as no default stands in for them.
    const std::pair<const char *, const char *> cases[] = {{"Bare", "`ViewAngleH`"},
                                                           {"NegRoi", "`ROITopBorder`"},
                                                           {"NoDistance", "`LaserDistance`"},
                                                           {"WideAngle", "`ViewAngleH`"},
                                                           {"NoScale", "`ScalingCoefficient`"}};
    for (const auto &[name, field] : cases) {
        try {
            readCameraConfig(Path("devices.json"), name);
            ADD_FAILURE() << name;
        } catch (const TorvikError &error) {
            EXPECT_EQ(error.code(), 2) << name;
            EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
        }
    }
}

TEST_F(LensTest, DevicesConfigFileFaults)
{
    writeFile(m_dir / "object.json", R"({"Name": "CamA"})");
    writeFile(m_dir / "empty.json", "[]");
    writeFile(m_dir / "scalars.json", R"([5, {"Name": "CamA"}])");
    // The list of devices must be an array. An object is reported as corrupted, code 13, even
    // though it is valid JSON.
    EXPECT_EQ(TestSupport::errorCodeOf([] { readCameraConfig(Path("object.json"), "CamA"); }), 13);
    // The registry keeps the path joined with the working directory, although the call was given a
    // relative one.
    EXPECT_EQ(ErrorsRegistry::getInstance().unusableFiles.back(), (m_dir / "object.json").string());
    EXPECT_EQ(TestSupport::errorCodeOf([] { readCameraConfig(Path("empty.json"), "CamA"); }), 14);
    EXPECT_EQ(TestSupport::errorCodeOf([] { readCameraConfig(Path("missing.json"), "CamA"); }), 10);
    // One entry for each of the three failed reads, the missing file included.
    EXPECT_EQ(ErrorsRegistry::getInstance().unusableFiles.size(), 3u);
    // The number 5 comes before the matching entry, and looking for a name in it raises the
    // library's type_error, so CamA is never reached.
    EXPECT_THROW(readCameraConfig(Path("scalars.json"), "CamA"), nlohmann::json::type_error);
}

TEST_F(LensTest, ImageProcessingConfigReading)
{
    writeFile(m_dir / "processing.json", R"({
        "b": {"Name": "C", "MinThreshold": 40, "Threshold": 100, "MaxThreshold": 201},
        "a": {"Name": "C", "MinThreshold": 10},
        "c": {"Name": "Bare"},
        "d": {"Name": "Even", "FilterSize": 4},
        "e": {"Name": "Step", "MinThreshold": 100, "MaxThreshold": 101},
        "f": {"Name": "Order", "MinThreshold": 200, "MaxThreshold": 100, "ThresholdStep": 5}})");
    const ImageProcessingConfig first = readImageProcessingConfig(Path("processing.json"), "C");
    // JSON objects are kept sorted by key, so the order in the file does not decide which of two
    // entries with the same name is found.
    EXPECT_EQ(first.minThreshold, 10); // "a" comes before "b"
    // Without a ThresholdStep the step is half the threshold range in whole numbers: (255 - 10) /
    // 2 = 122, with 255 as the default maximum.
    EXPECT_EQ(first.thresholdStep, 122);
    writeFile(m_dir / "list.json",
              R"([{"Name": "C", "MinThreshold": 40, "Threshold": 100, "MaxThreshold": 201}])");
    const ImageProcessingConfig second = readImageProcessingConfig(Path("list.json"), "C");
    // A Threshold value takes precedence over MinThreshold, so the minimum is 100 and not 40, and
    // the step is (201 - 100) / 2 = 50.
    EXPECT_EQ(second.minThreshold, 100);
    EXPECT_EQ(second.thresholdStep, 50);
    const ImageProcessingConfig bare = readImageProcessingConfig(Path("processing.json"), "Bare");
    EXPECT_EQ(bare.contrast, 2);
    EXPECT_EQ(bare.minThreshold, 60);
    EXPECT_EQ(bare.maxThreshold, 255);
    // Derived from the defaults by the same rule: (255 - 60) / 2 = 97.
    EXPECT_EQ(bare.thresholdStep, 97);
    EXPECT_EQ(bare.filterSize, 5);
    EXPECT_EQ(bare.minSpotSize, 10);
    EXPECT_EQ(bare.maxSpotSize, 10000);
    EXPECT_FALSE(bare.useManualThresholding);

    // Step fails because (101 - 100) / 2 is 0 and a zero step would never advance. Order sets its
    // step explicitly, so that the reversed thresholds are the fault that gets reported. An even
    // FilterSize could not serve as a Gaussian kernel size, which must be odd.
    const std::pair<const char *, const char *> refused[] = {{"Even", "`FilterSize` must be odd"},
                                                             {"Step", "`ThresholdStep`"},
                                                             {"Order", "`MaxThreshold`"}};
    for (const auto &[name, field] : refused) {
        try {
            readImageProcessingConfig(Path("processing.json"), name);
            ADD_FAILURE() << name;
        } catch (const TorvikError &error) {
            EXPECT_EQ(error.code(), 2);
            EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
        }
    }
    // Here c is the key of an entry whose Name is Bare. The search looks at Name alone, so the key
    // does not match.
    EXPECT_EQ(TestSupport::errorCodeOf(
                      [] { readImageProcessingConfig(Path("processing.json"), "c"); }),
              18);
    try {
        readImageProcessingConfig(Path("processing.json"), "c");
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Could not find image processing config for camera: c");
    }
    writeFile(m_dir / "scalar.json", "5");
    EXPECT_THROW(readImageProcessingConfig(Path("scalar.json"), "C"), nlohmann::json::type_error);
}

TEST_F(LensTest, CorrectorSetUpFollowsTheSettingAndTheFrameSize)
{
    CameraConfig camera;
    camera.lensDistortion = LensDistortionFactory::fromString(validText);
    CameraConfig withoutLens = camera;
    withoutLens.lensDistortion.reset();

    settings.CompensateDistortion = false;
    FrameProcessor off(ImageProcessingConfig{}, camera);
    // The camera has lens parameters, yet no corrector is made while the setting is off.
    off.setupLensDistortionCorrector({640, 480});
    EXPECT_FALSE(off.lensDistortionCorrector.has_value());

    settings.CompensateDistortion = true;
    FrameProcessor on(ImageProcessingConfig{}, camera);
    {
        LogCapture log;
        on.setupLensDistortionCorrector({640, 480});
        EXPECT_TRUE(log.contains(
                "[info] LensDistortionCorrector set up for frames of size [RxC]: 480 x 640."));
    }
    ASSERT_TRUE(on.lensDistortionCorrector.has_value());
    {
        LogCapture log;
        // A repeated call with the same size keeps the existing corrector, which the empty log
        // shows; a new size replaces it.
        on.setupLensDistortionCorrector({640, 480});
        EXPECT_TRUE(log.text().empty()) << log.text();
        on.setupLensDistortionCorrector({320, 240});
        EXPECT_EQ(on.lensDistortionCorrector->frameSize(), cv::Size(320, 240));
    }

    FrameProcessor none(ImageProcessingConfig{}, withoutLens);
    LogCapture log;
    none.setupLensDistortionCorrector({640, 480});
    none.setupLensDistortionCorrector({640, 480});
    const std::string message =
            "No lens distortion parameteres provided - assuming there is no need for performing "
            "distortion compensation.";
    const std::string text = log.text();
    // The first and last occurrence differ, so the message was logged at least twice: without lens
    // parameters the notice is repeated on every call instead of being remembered.
    EXPECT_NE(text.find(message), text.rfind(message));
    EXPECT_FALSE(none.lensDistortionCorrector.has_value());

    // A single-channel frame is blurred and normalised as it is, without undistortion.
    cv::Mat grey = cv::Mat::zeros(240, 320, CV_8UC1);
    grey.at<std::uint8_t>(10, 10) = 200;
    const cv::Mat processed = on.preprocessFrame(grey);
    cv::Mat expected;
    // The default filter size of 5 gives the kernel, and three times that size gives the sigma of
    // 15. Normalising then stretches the blurred peak at (10, 10) to 255.
    cv::GaussianBlur(grey, expected, cv::Size(5, 5), 15, 15);
    cv::normalize(expected, expected, 0, 255, cv::NORM_MINMAX);
    EXPECT_EQ(cv::norm(processed, expected, cv::NORM_INF), 0.0);
    EXPECT_EQ(processed.at<std::uint8_t>(10, 10), 255);
}

// Undistortion remaps only the parts of the frame whose source lies in it; every
// pixel must still be the one a remap of the whole frame gives.
TEST_F(LensTest, PartialRemapEqualsTheWholeRemap)
{
    // Covers barrel distortion (negative first coefficient), pincushion distortion (positive), a
    // lens centred for a smaller frame, and no distortion at all.
    const char *lenses[] = {
            "-0.32, 0.12, 0.0004, -0.0002, -0.02, 1050, 0, 640, 0, 1050, 360, 0, 0, 1",
            "0.25, 0.05, 0.001, 0.002, 0, 900, 0, 600, 0, 880, 380, 0, 0, 1",
            validText,
            "0, 0, 0, 0, 0, 1000, 0, 640, 0, 1000, 360, 0, 0, 1",
    };
    const cv::Size size(1280, 720);
    cv::Mat colour(size, CV_8UC3);
    // The upper bound is exclusive, so the noise covers 0 to 255. With random content, a pixel
    // taken from the wrong place is very likely to differ.
    cv::randu(colour, 0, 256);
    cv::Mat grey;
    cv::extractChannel(colour, grey, 2);
    for (const char *lens : lenses) {
        const auto parameters = LensDistortionFactory::fromString(lens);
        ASSERT_TRUE(parameters.has_value()) << lens;
        const LensDistortionCorrector corrector(*parameters, size);
        EXPECT_FALSE(corrector.remappedBands().empty()) << lens;
        for (const cv::Mat &frame : {grey, colour}) {
            cv::Mat whole;
            // Destination pixels whose source lies outside the frame become 0 here. The partial
            // remap must therefore leave zeros in the areas it skips, and must still process
            // border pixels that blend the image with the black surroundings.
            cv::remap(frame, whole, corrector.map1(), corrector.map2(), cv::INTER_LINEAR,
                      cv::BORDER_CONSTANT, cv::Scalar(0));
            const cv::Mat partial = corrector.undistort(frame);
            ASSERT_EQ(partial.type(), whole.type()) << lens;
            ASSERT_EQ(partial.size(), whole.size()) << lens;
            EXPECT_EQ(cv::norm(partial, whole, cv::NORM_INF), 0.0) << lens;
        }
    }

    // The wide-angle lens leaves black corners, which are skipped.
    const LensDistortionCorrector wide(*LensDistortionFactory::fromString(lenses[0]), size);
    // Overlapping bands could only raise this sum, so a total below 1280 x 720 = 921,600 proves
    // that some pixels were skipped.
    std::int64_t remapped = 0;
    for (const cv::Rect &band : wide.remappedBands())
        remapped += band.area();
    EXPECT_LT(remapped, static_cast<std::int64_t>(size.area()));
}

// The laser spots found with distortion compensation are those found on the
// whole-frame remap.
TEST_F(LensTest, SpotsAfterUndistortionMatchTheWholeRemap)
{
    settings.CompensateDistortion = true;
    CameraConfig camera;
    camera.lasersOrientation = LasersOrientation::Horizontal;
    camera.lensDistortion = LensDistortionFactory::fromString(
            "-0.32, 0.12, 0.0004, -0.0002, -0.02, 1050, 0, 640, 0, 1050, 360, 0, 0, 1");
    const ImageProcessingConfig config;
    FrameProcessor processor(config, camera);
    const cv::Size size(1280, 720);
    // Set up explicitly because the reference below needs the corrector's maps; the size has to be
    // that of the frame.
    processor.setupLensDistortionCorrector(size);
    ASSERT_TRUE(processor.lensDistortionCorrector.has_value());

    const cv::Mat frame =
            TestSupport::makeLaserSpotsFrame(size, {{{345.6f, 345.6f}}, {{908.8f, 374.4f}}});
    cv::Mat output;
    const auto candidates = processor.processFrame(frame, output, 0u);
    ASSERT_TRUE(candidates.has_value());
    ASSERT_EQ(candidates->size(), 2u);

    cv::Mat red;
    // Channel 2 is red in OpenCV's BGR order, the channel in which processFrame looks for the
    // spots of a colour frame.
    cv::extractChannel(frame, red, 2);
    cv::Mat reference;
    cv::remap(red, reference, processor.lensDistortionCorrector->map1(),
              processor.lensDistortionCorrector->map2(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
              cv::Scalar(0));
    // Repeats the preprocessing by hand in the same order: remap, blur, then normalise. Blurring
    // before the remap would give other pixels, and the comparison with output is exact.
    const double sigma = 3.0 * config.filterSize;
    cv::GaussianBlur(reference, reference, cv::Size(config.filterSize, config.filterSize), sigma,
                     sigma, cv::BORDER_DEFAULT);
    cv::normalize(reference, reference, 0, 255, cv::NORM_MINMAX);
    EXPECT_EQ(cv::norm(output, reference, cv::NORM_INF), 0.0);
    // Uses the same processor on the reference image, so the detection settings are identical and
    // a difference can come only from the image.
    const std::vector<LaserSpotCandidate> expected =
            processor.findLasersPointsCandidates(reference, 0u);
    // The loop indexes both lists, so unequal lengths have to end the test here.
    ASSERT_EQ(expected.size(), candidates->size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(expected[i] == (*candidates)[i]) << i;
        // The coordinates are compared exactly as well, so the result does not rest on what the
        // candidates' operator== regards as equal.
        EXPECT_EQ(expected[i].position.x, (*candidates)[i].position.x) << i;
        EXPECT_EQ(expected[i].position.y, (*candidates)[i].position.y) << i;
    }
}
