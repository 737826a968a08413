/*
 * Checks region growing from a seed in a 0/1 mask, matrix comparison and small text formatters.
 * The random test compares the grown region with OpenCV's flood fill and with a reconstruction by
 * dilation, so three algorithms must agree. A ReconstructionMask is built from a mask and can then
 * be queried with several seeds, given as (x, y). The error tests flip the global
 * settings.ThrowOnError between calls, which decides whether a call returns a fallback or throws
 * TorvikError.
 */
#include "TestSupport.h"

#include "libpipegeometry/ImageProcessing/Utilities.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/imgproc.hpp>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::ImageProcessing;
using TestSupport::LogCapture;

namespace {

// The 4-connected region of the seed as OpenCV's own flood fill finds it.
cv::Mat floodFillRegion(const cv::Mat &mask, cv::Point seed)
{
    cv::Mat image = mask.clone();
    // floodFill wants a mask two pixels wider and taller than the image. Image pixel (x, y) is
    // mask pixel (x + 1, y + 1), which is why the result is cropped from (1, 1).
    cv::Mat region = cv::Mat::zeros(mask.rows + 2, mask.cols + 2, CV_8UC1);
    // A seed on a 0 pixel has an empty region; without this test floodFill would grow over the
    // connected zeros instead. In the flags, 1 << 8 makes the fill write 1, the value that the
    // compared regions hold.
    if (mask.at<std::uint8_t>(seed) != 0)
        cv::floodFill(image, region, seed, cv::Scalar(0), nullptr, cv::Scalar(0), cv::Scalar(0),
                      4 | cv::FLOODFILL_MASK_ONLY | (1 << 8));
    return region(cv::Rect(1, 1, mask.cols, mask.rows)).clone();
}

cv::Mat randomMask(cv::RNG &rng, cv::Size size, double density)
{
    cv::Mat noise(size, CV_32FC1);
    rng.fill(noise, cv::RNG::UNIFORM, 0.0, 1.0);
    // A comparison yields 0 or 255, so the division below brings the mask to 0 and 1. With density
    // 0.3 about 30% of the pixels become 1.
    cv::Mat mask = noise < density;
    return mask / 255;
}

} // namespace

TEST(UtilitiesTest, ReconstructionAgreesWithFloodFillOnRandomMasks)
{
    cv::RNG rng(20261217);
    // The cross reaches the four direct neighbours; a full 3x3 square would also join pixels that
    // touch at a corner.
    const cv::Mat cross = cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(3, 3));
    for (int round = 0; round < 40; ++round) {
        const cv::Size size(rng.uniform(5, 90), rng.uniform(5, 90));
        cv::Mat mask = randomMask(rng, size, rng.uniform(0.3, 0.75));
        const ReconstructionMask record(mask);
        for (int seedRound = 0; seedRound < 5; ++seedRound) {
            const cv::Point seed(rng.uniform(0, size.width), rng.uniform(0, size.height));
            const cv::Mat region = imreconstruct(record, seed);
            EXPECT_TRUE(areMatricesEqual(region, floodFillRegion(mask, seed))) << "round " << round;

            cv::Mat marker = cv::Mat::zeros(size, CV_8UC1);
            // The marker takes the mask's own value, so a background seed leaves it empty and the
            // dilation has nothing to grow.
            marker.at<std::uint8_t>(seed) = mask.at<std::uint8_t>(seed);
            EXPECT_TRUE(areMatricesEqual(reconstructByDilation(marker, mask, cross), region))
                    << "round " << round;
        }
    }
}

TEST(UtilitiesTest, ConnectivityCases)
{
    // The rows are 1 0 0, 0 1 0 and 0 1 1. The pixel at (0, 0) touches (1, 1) only at a corner, so
    // they belong to separate regions of 1 and 3 pixels.
    cv::Mat mask = (cv::Mat_<std::uint8_t>(3, 3) << 1, 0, 0, 0, 1, 0, 0, 1, 1);
    const ReconstructionMask record(mask);
    const cv::Mat single = imreconstruct(record, {0, 0});
    EXPECT_EQ(cv::countNonZero(single), 1);
    EXPECT_EQ(single.at<std::uint8_t>(0, 0), 1);
    const cv::Mat lower = imreconstruct(record, {1, 1});
    EXPECT_EQ(cv::countNonZero(lower), 3);
    EXPECT_EQ(lower.at<std::uint8_t>(0, 0), 0);
    EXPECT_EQ(cv::countNonZero(imreconstruct(record, {2, 0})), 0);
}

TEST(UtilitiesTest, MaskThatIsAViewIntoALargerImage)
{
    cv::Mat image = cv::Mat::zeros(20, 20, CV_8UC1);
    image(cv::Rect(5, 5, 4, 3)).setTo(1); // inside the view
    image(cv::Rect(9, 5, 6, 3)).setTo(1); // right of the view, on the same rows
    // The view is 4 wide in rows of 20 bytes. Code that read it as one flat block would run from
    // its last column into the set pixels beside it; 4 * 3 = 12 pixels are expected.
    cv::Mat view = image(cv::Rect(5, 5, 4, 6));
    ASSERT_FALSE(view.isContinuous());
    const ReconstructionMask record(view);
    const cv::Mat region = imreconstruct(record, {0, 0});
    EXPECT_EQ(cv::countNonZero(region), 12);
    EXPECT_TRUE(areMatricesEqual(region, floodFillRegion(view.clone(), {0, 0})));
}

TEST(UtilitiesTest, MatrixEquality)
{
    const cv::Mat a = (cv::Mat_<std::uint8_t>(2, 2) << 1, 2, 3, 4);
    cv::Mat changed = a.clone();
    changed.at<std::uint8_t>(1, 1) = 5;
    EXPECT_TRUE(areMatricesEqual(a, a.clone()));
    EXPECT_FALSE(areMatricesEqual(a, changed));
    EXPECT_FALSE(areMatricesEqual(a, cv::Mat::zeros(2, 3, CV_8UC1)));
    cv::Mat wider;
    a.convertTo(wider, CV_16UC1);
    EXPECT_FALSE(areMatricesEqual(a, wider));
}

TEST(UtilitiesTest, SeedOutsideTheMask)
{
    cv::Mat mask = cv::Mat::ones(4, 6, CV_8UC1);
    const ReconstructionMask record(mask);
    LogCapture log;
    settings.ThrowOnError = false;
    // The columns are 0 to 5, so x = 6 is the first position outside.
    const cv::Mat region = imreconstruct(record, {6, 0});
    EXPECT_EQ(region.size(), mask.size());
    EXPECT_EQ(cv::countNonZero(region), 0);
    EXPECT_TRUE(
            log.contains("[error] Marker must be positioned within mask image (is: [x=6, y=0])!"));
    EXPECT_TRUE(log.contains("[FB] Returning empty matrix as reconstruction."));
    EXPECT_EQ(ErrorsRegistry::getInstance().markerOutsideMask, std::optional<bool>(true));
    settings.ThrowOnError = true;
    try {
        imreconstruct(record, {-1, 2});
        FAIL();
    } catch (const TorvikError &error) {
        EXPECT_EQ(error.code(), 3);
    }
}

TEST(UtilitiesTest, IterationLimit)
{
    // 70651 pixels fill completely, one more reaches the limit.
    for (const int pixels : {70651, 70652}) {
        // The smaller count has to run first, because the larger one sets the registry flag that
        // the smaller expects unset.
        cv::Mat mask = cv::Mat::zeros(300, 300, CV_8UC1);
        // reshape shares the pixels, so this fills mask itself in row order: 235 full rows, then
        // 151 or 152 pixels of the next.
        mask.reshape(1, 1).colRange(0, pixels).setTo(1);
        const ReconstructionMask record(mask);
        settings.ThrowOnError = false;
        const cv::Mat region = imreconstruct(record, {0, 0});
        if (pixels == 70651) {
            EXPECT_EQ(cv::countNonZero(region), pixels);
            EXPECT_FALSE(ErrorsRegistry::getInstance().reconstructionIterationLimit.has_value());
        } else {
            EXPECT_GT(cv::countNonZero(region), 0);
            EXPECT_EQ(ErrorsRegistry::getInstance().reconstructionIterationLimit,
                      std::optional<bool>(true));
            settings.ThrowOnError = true;
            try {
                imreconstruct(record, {0, 0});
                FAIL();
            } catch (const TorvikError &error) {
                EXPECT_EQ(error.code(), 22);
            }
        }
    }
}

TEST(UtilitiesTest, Texts)
{
    EXPECT_EQ(matTypeToString(CV_8UC1), "8UC1");
    EXPECT_EQ(matTypeToString(CV_8UC3), "8UC3");
    EXPECT_EQ(matTypeToString(CV_64FC3), "64FC3");
    EXPECT_EQ(matTypeToString(CV_16SC2), "16SC2");
    // The number is padded to five digits, and longer ones keep all their digits.
    EXPECT_EQ(frameIdToString(42), "f00042");
    EXPECT_EQ(frameIdToString(123456), "f123456");
    EXPECT_EQ(frameLabel(std::nullopt), "FRAMEID");
    EXPECT_EQ(frameLabel(7u), "f00007");
}
