/*
 * Turns a video frame into a list of laser spot candidates with their position, size, shape and
 * brightness figures, and can draw the outcome on a picture. A frame is reduced to its laser
 * channel, undistorted if a corrector exists, blurred, stretched to 0-255 and cut to the region of
 * interest; thresholds then split it into spots, each measured on its own bounding box.
 * setupLensDistortionCorrector has to run with the frame size before frames are processed, because
 * the processing steps use a corrector only if one is there. The black-screen test works on the
 * unstretched channel. Size mismatches and failed contours are recorded in ErrorsRegistry and then
 * either thrown or bypassed, depending on the ThrowOnError setting, while unsupported frame types
 * throw regardless of it.
 */
#include "FrameProcessor.h"

#include "LensRemapPlan.h"
#include "PixelScan.h"
#include "RedChannel.h"
#include "Utilities.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Tavrin::Torvik::ImageProcessing {

namespace {

std::string framePrefix(std::optional<unsigned> frameId)
{
    return frameId ? fmt::format("Frame # {}: ", *frameId) : std::string();
}

std::string frameNumber(std::optional<unsigned> frameId)
{
    // The question mark keeps messages that have a fixed "#" in their text readable when the
    // caller gave no frame number.
    return frameId ? std::to_string(*frameId) : std::string("?");
}

// Any picture as 8-bit blue-green-red; 16-bit values keep their upper byte.
cv::Mat toDrawablePicture(const cv::Mat &picture)
{
    cv::Mat eight;
    if (picture.depth() == CV_8U)
        eight = picture;
    else if (picture.depth() == CV_16U)
        picture.convertTo(eight, CV_8U, 1.0 / 256.0);
    else
        cv::normalize(picture, eight, 0, 255, cv::NORM_MINMAX, CV_8U);
    cv::Mat result;
    switch (eight.channels()) {
    case 1:
        cv::cvtColor(eight, result, cv::COLOR_GRAY2BGR);
        break;
    case 3:
        // An 8-bit input still shares its pixels with the caller's picture here; without the clone
        // the marks would be drawn into that picture.
        result = eight.clone();
        break;
    case 4:
        cv::cvtColor(eight, result, cv::COLOR_BGRA2BGR);
        break;
    // Two channels, or more than four, have no direct conversion to colour, so the first channel
    // is shown as grey.
    default: {
        cv::Mat first;
        cv::extractChannel(eight, first, 0);
        cv::cvtColor(first, result, cv::COLOR_GRAY2BGR);
    }
    }
    return result;
}

} // namespace

// A default-constructed cv::Mat reports 8 bits and one channel and therefore passes, which is why
// the processing methods test for an empty frame separately.
bool FrameProcessor::isSupportedFrame(const cv::Mat &frame)
{
    const int channels = frame.channels();
    return frame.depth() == CV_8U && (channels == 1 || channels == 3 || channels == 4);
}

void FrameProcessor::requireSupportedFrame(const cv::Mat &frame)
{
    if (isSupportedFrame(frame))
        return;
    throw TorvikError(fmt::format("Unsupported frame type {}: 8-bit frames with 1, 3 or 4 "
                                  "channels are processed.",
                                  matTypeToString(frame.type())),
                      3);
}

LensDistortionCorrector::LensDistortionCorrector(const LensDistortionParameters &parameters,
                                                 cv::Size frameSize)
    : m_frameSize(frameSize), m_validRegion(0, 0, 0, 0)
{
    // The alpha of 1.0 keeps every source pixel in view, at the price of black areas near the
    // corners of the undistorted picture. m_validRegion receives the rectangle that holds only
    // real image content.
    const cv::Mat newCameraMatrix =
            cv::getOptimalNewCameraMatrix(parameters.cameraMatrix, parameters.coefficients,
                                          frameSize, 1.0, frameSize, &m_validRegion, false);
    SPDLOG_INFO("ROI of 'undistorted camera' [x,y,w,h]: ({}, {})-[{}, {}].", m_validRegion.x,
                m_validRegion.y, m_validRegion.width, m_validRegion.height);
    // CV_16SC2 puts whole source coordinates in m_map1 and the index of the interpolation fraction
    // in m_map2. findRemappedBands reads m_map1 as pairs of 16-bit integers, so this format and
    // that method have to change together.
    cv::initUndistortRectifyMap(parameters.cameraMatrix, parameters.coefficients, cv::Mat(),
                                newCameraMatrix, frameSize, CV_16SC2, m_map1, m_map2);
    m_bands = findRemappedBands(m_map1, frameSize);
    m_plan = std::make_shared<const LensRemapPlan>(m_map1, m_map2, frameSize);
}

// Bands of rows, each with the columns whose bilinear source square (the mapped
// pixel and its right and lower neighbours) reaches into the frame. Outside
// them remap gives the constant border, 0, so skipping them changes no pixel;
// with a wide-angle lens they are the black corners, where remap is slowest.
std::vector<cv::Rect> LensDistortionCorrector::findRemappedBands(const cv::Mat &map1,
                                                                 cv::Size frameSize)
{
    constexpr int bandHeight = 16;
    std::vector<cv::Rect> bands;
    for (int top = 0; top < map1.rows; top += bandHeight) {
        // The last band may be shorter: 1080 rows give 67 bands of 16 rows and one of 8.
        const int bottom = std::min(map1.rows, top + bandHeight);
        // Starting with first past the end and last at -1 makes a band without any usable pixel
        // recognisable by first > last; it is then left out.
        int first = map1.cols;
        int last = -1;
        for (int row = top; row < bottom; ++row) {
            const cv::Vec2s *sources = map1.ptr<cv::Vec2s>(row);
            for (int column = 0; column < map1.cols; ++column) {
                const int x = sources[column][0];
                const int y = sources[column][1];
                // The +1 accounts for the right and lower neighbours. A source x of -1 still
                // counts because its neighbour is column 0, while -2 does not; at the other end
                // width - 1 counts and width does not.
                if (x + 1 < 0 || x >= frameSize.width || y + 1 < 0 || y >= frameSize.height)
                    continue;
                first = std::min(first, column);
                last = std::max(last, column);
            }
        }
        if (first <= last)
            bands.emplace_back(first, top, last - first + 1, bottom - top);
    }
    return bands;
}

cv::Mat LensDistortionCorrector::undistort(const cv::Mat &frame) const
{
    cv::Mat result;
    undistort(frame, result);
    return result;
}

// For a frame of the configured size the prepared plan is tried first, and the banded cv::remap
// takes over when the plan returns false. The result must not share pixels with the frame, since
// the banded way clears it before reading the source.
void LensDistortionCorrector::undistort(const cv::Mat &frame, cv::Mat &result) const
{
    if (frame.cols == m_frameSize.width && frame.rows == m_frameSize.height) {
        if (m_plan->remap(frame, result))
            return;
        result.create(m_frameSize, frame.type());
        // The bands skip pixels, and a reused buffer still holds the previous frame there, so the
        // whole result is zeroed first.
        result.setTo(cv::Scalar::all(0));
        for (const cv::Rect &band : m_bands) {
            // This is a view into result. It already has the size and type that remap wants, so
            // remap writes straight into result instead of allocating.
            cv::Mat part = result(band);
            cv::remap(frame, part, m_map1(band), m_map2(band), cv::INTER_LINEAR,
                      cv::BORDER_CONSTANT, cv::Scalar(0));
        }
        return;
    }
    ErrorsRegistry::getInstance().undistortSizeMismatch = true;
    const std::string message =
            fmt::format("Cannot undistort - size of the input matrix (RxC: {} x {}) does not "
                        "match the currently configured size (RxC: {} x {}).",
                        frame.rows, frame.cols, m_frameSize.height, m_frameSize.width);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 3);
    SPDLOG_WARN("{} Using undistorted image for further processing.", "[FB]");
    // Reached only when the mismatch did not throw. The result now shares the input frame's
    // pixels; nothing is copied.
    result = frame;
}

// The weights add up to 1. A spot of 200 px with maxSpotSize 400, centerOffset 0.2 and flattening
// 0.1 gets 0.35 + 0.25 * 0.64 + 0.05 * 0.9 = 0.555. The size share is not capped, so a spot above
// maxSpotSize can pass 1, and maxSpotSize must be greater than 0.
double LaserSpotCandidate::score(int maxSpotSize) const
{
    const double offset = 1.0 - centerOffset;
    return 0.7 * spotSize / maxSpotSize + 0.25 * offset * offset + 0.05 * (1.0 - flattening);
}

// Position, size and centre offset have to match exactly; only the three figures compared below
// with a tolerance may differ by rounding.
bool LaserSpotCandidate::operator==(const LaserSpotCandidate &other) const
{
    // The float literal is widened to double on purpose of the comparison type, which makes the
    // limit a hair smaller than the double 1e-6.
    const double tolerance = static_cast<double>(1e-6f);
    return position.x == other.position.x && position.y == other.position.y
           && spotSize == other.spotSize && centerOffset == other.centerOffset
           && std::abs(flattening - other.flattening) < tolerance
           && std::abs(meanIntensity - other.meanIntensity) < tolerance
           && std::abs(intensityStdDev - other.intensityStdDev) < tolerance;
}

FrameProcessor::FrameProcessor(const ImageProcessingConfig &imageProcessingConfig,
                               const CameraConfig &cameraConfig)
    : blobDetectorParams(), imageProcessingConfig(imageProcessingConfig), cameraConfig(cameraConfig)
{
    // An even filter size or a negative border would fail in the image library on
    // every frame, with an exception the measurement does not catch: refused here.
    validateImageProcessingConfig(imageProcessingConfig);
    validateRegionOfInterest(cameraConfig);
    SPDLOG_DEBUG("Camera config: {}", cameraConfig.toString());
    SPDLOG_DEBUG("Is distortion compensation enabled? : {}", settings.CompensateDistortion);
    // Comes after the validation because it derives the detector limits and the blur sigma from
    // the configuration.
    setupBlobDetectorParams();
}

void FrameProcessor::setupBlobDetectorParams()
{
    blobDetectorParams.minThreshold = static_cast<float>(imageProcessingConfig.minThreshold);
    blobDetectorParams.maxThreshold = static_cast<float>(imageProcessingConfig.maxThreshold);
    blobDetectorParams.thresholdStep = static_cast<float>(imageProcessingConfig.thresholdStep);
    // Blob centres nearer to each other than 25 px are treated as one blob, so two spots this
    // close would be counted as one.
    blobDetectorParams.minDistBetweenBlobs = 25;
    blobDetectorParams.filterByArea = true;
    blobDetectorParams.minArea = static_cast<float>(imageProcessingConfig.minSpotSize);
    blobDetectorParams.maxArea = static_cast<float>(imageProcessingConfig.maxSpotSize);
    // Colour, convexity and inertia filtering are on by default in OpenCV's parameters, so they
    // have to be switched off explicitly to leave area as the only filter.
    blobDetectorParams.filterByColor = false;
    blobDetectorParams.filterByCircularity = false;
    blobDetectorParams.filterByConvexity = false;
    blobDetectorParams.filterByInertia = false;
    // The sigma is three times the kernel width, which makes the blur almost a plain average: with
    // filterSize 5 sigma is 15, and a pixel two steps from the centre along an axis still weighs
    // about 99 % of the centre. blur and blurredPixel both depend on this value being set.
    blurSigma = static_cast<float>(3.0 * imageProcessingConfig.filterSize);
    const auto &p = blobDetectorParams;
    SPDLOG_TRACE("Blob Detector parameters set to:  threshold: {}-{} (step: {});  min. dist. "
                 "between blobs: {};  "
                 "area filtering (enabled={}): {}-{};  color filtering (enabled={});  circularity "
                 "filtering "
                 "(enabled={});  convexity filtering (enabled={});  inertia filtering (enabled={})",
                 p.minThreshold, p.maxThreshold, p.thresholdStep, p.minDistBetweenBlobs,
                 p.filterByArea, p.minArea, p.maxArea, p.filterByColor, p.filterByCircularity,
                 p.filterByConvexity, p.filterByInertia);
}

// May be called for every frame: the remap tables are built on the first call and again only when
// the frame size changes. Without lens parameters in the camera configuration the corrector stays
// empty and frames are processed as they are.
void FrameProcessor::setupLensDistortionCorrector(cv::Size frameSize)
{
    if (!settings.CompensateDistortion)
        return;
    if (lensDistortionCorrector && lensDistortionCorrector->frameSize() == frameSize)
        return;
    if (cameraConfig.lensDistortion) {
        lensDistortionCorrector.emplace(*cameraConfig.lensDistortion, frameSize);
        SPDLOG_INFO("LensDistortionCorrector set up for frames of size [RxC]: {} x {}.",
                    frameSize.height, frameSize.width);
    } else {
        SPDLOG_INFO("No lens distortion parameteres provided - assuming there is no need for "
                    "performing distortion "
                    "compensation.");
    }
}

// For a grey frame the returned matrix shares the frame's pixels, so callers must not write into
// it.
cv::Mat FrameProcessor::laserChannel(const cv::Mat &frame)
{
    requireSupportedFrame(frame);
    return frame.channels() > 1 ? extractRedChannel(frame) : frame;
}

cv::Mat FrameProcessor::preprocessFrame(const cv::Mat &frame) const
{
    // Tested before laserChannel is called, so an empty frame gives an empty result rather than
    // going through channel extraction.
    if (frame.empty())
        return cv::Mat();
    return preprocessFrame(frame, laserChannel(frame));
}

// The pixels come from the channel alone; the frame only tells whether there is anything to
// process, whether its type is supported and whether it was in colour. The channel has to be the
// one laserChannel gives for this same frame.
cv::Mat FrameProcessor::preprocessFrame(const cv::Mat &frame, const cv::Mat &channel) const
{
    if (frame.empty())
        return cv::Mat();
    requireSupportedFrame(frame);
    // Grey frames are taken as they are, without undistortion.
    const bool undistort = frame.channels() > 1 && lensDistortionCorrector;
    if (undistort)
        lensDistortionCorrector->undistort(channel, m_undistorted);
    // The blur writes into a fresh matrix, so the in-place stretch that follows touches neither
    // the caller's channel nor the reused undistortion buffer.
    cv::Mat blurred = blur(undistort ? m_undistorted : channel);
    // Makes the later thresholds independent of exposure: in a frame ranging from 30 to 130 a
    // value of 50 becomes 51 and 130 becomes 255. A completely flat frame becomes 0 everywhere.
    cv::normalize(blurred, blurred, 0, 255, cv::NORM_MINMAX);
    return blurred;
}

cv::Mat FrameProcessor::blur(const cv::Mat &image) const
{
    cv::Mat blurred;
    // BORDER_DEFAULT mirrors without repeating the edge pixel. blurredPixel imitates exactly this
    // border, so changing one means changing the other.
    cv::GaussianBlur(image, blurred,
                     cv::Size(imageProcessingConfig.filterSize, imageProcessingConfig.filterSize),
                     blurSigma, blurSigma, cv::BORDER_DEFAULT);
    return blurred;
}

// The blurred value of one pixel: its neighbourhood, mirrored at the frame's
// edges as the whole-frame blur does, blurred on its own.
std::uint8_t FrameProcessor::blurredPixel(const cv::Mat &image, cv::Point position) const
{
    requireImageType(image, CV_8UC1, "image");
    if (!cv::Rect(0, 0, image.cols, image.rows).contains(position))
        throw TorvikError(
                fmt::format("Pixel ({}, {}) lies outside the image.", position.x, position.y), 3);
    const int radius = imageProcessingConfig.filterSize / 2;
    // Exactly the kernel's footprint for an odd filterSize: size 5 gives radius 2 and a 5 x 5
    // patch.
    cv::Mat patch(2 * radius + 1, 2 * radius + 1, CV_8UC1);
    for (int dy = -radius; dy <= radius; ++dy) {
        // Row -1 is read from row 1 and row -2 from row 2; the edge row itself is not repeated.
        const int row = cv::borderInterpolate(position.y + dy, image.rows, cv::BORDER_REFLECT_101);
        for (int dx = -radius; dx <= radius; ++dx) {
            const int column =
                    cv::borderInterpolate(position.x + dx, image.cols, cv::BORDER_REFLECT_101);
            patch.at<std::uint8_t>(dy + radius, dx + radius) = image.at<std::uint8_t>(row, column);
        }
    }
    // Only the centre is taken, because its kernel stays inside the patch. The other pixels of the
    // blurred patch are influenced by the patch's own mirrored border and differ from the
    // whole-frame blur.
    return blur(patch).at<std::uint8_t>(radius, radius);
}

bool FrameProcessor::containsRegionOfInterest(cv::Size frameSize, const CameraConfig &cameraConfig)
{
    // In 64 bits: borders from the configuration file near the int limit would
    // otherwise wrap around to a region that seems to fit, far outside the frame.
    const auto extent = [](int size, int first, int second) {
        // Widening the size first makes both subtractions run in 64 bits.
        return static_cast<std::int64_t>(size) - first - second;
    };
    // At least one pixel must remain in each direction: a width of 640 with borders 320 and 319
    // leaves one column and fits, with 320 and 320 it does not.
    return extent(frameSize.width, cameraConfig.roiLeftBorder, cameraConfig.roiRightBorder) >= 1
           && extent(frameSize.height, cameraConfig.roiTopBorder, cameraConfig.roiBottomBorder)
                      >= 1;
}

// Both ways out return a matrix that shares the frame's pixels. When the region does not fit and
// the error is not thrown, the whole frame comes back, and the caller cannot tell this from the
// return value.
cv::Mat FrameProcessor::trimFrameToCameraRegionOfInterest(const cv::Mat &frame,
                                                          const CameraConfig &cameraConfig)
{
    if (containsRegionOfInterest(frame.size(), cameraConfig)) {
        const int width = frame.cols - cameraConfig.roiLeftBorder - cameraConfig.roiRightBorder;
        const int height = frame.rows - cameraConfig.roiTopBorder - cameraConfig.roiBottomBorder;
        return frame(
                cv::Rect(cameraConfig.roiLeftBorder, cameraConfig.roiTopBorder, width, height));
    }
    ErrorsRegistry::getInstance().frameSmallerThanRoi = true;
    const std::string message = fmt::format(
            "The frame (size: {} x {}) does not contain the whole ROI (top-right-bottom-left: "
            "{}-{}-{}-{}).",
            frame.rows, frame.cols, cameraConfig.roiTopBorder, cameraConfig.roiRightBorder,
            cameraConfig.roiBottomBorder, cameraConfig.roiLeftBorder);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 20);
    SPDLOG_WARN("{} Skipping trimming video frame to ROI.", "[FB]");
    return frame;
}

bool FrameProcessor::detectBlackScreen(const cv::Mat &frame) const
{
    // An empty frame holds no light.
    if (frame.empty())
        return true;
    // The channel goes in as recorded. After preprocessFrame's stretch any frame that is not flat
    // would span 0 to 255 and none of them would look black.
    return detectBlackScreenInChannel(laserChannel(frame));
}

bool FrameProcessor::detectBlackScreenInChannel(const cv::Mat &channel) const
{
    if (channel.empty())
        return true;
    requireImageType(channel, CV_8UC1, "laser channel");
    // The trace message reports figures of the whole blurred frame, so both shortcuts are skipped
    // while tracing.
    const bool tracing = spdlog::default_logger_raw()->should_log(spdlog::level::trace);
    if (!tracing) {
        // The blur's weights are positive and sum to one, so its range lies within
        // the frame's own. Blurred at the frame's brightest and darkest pixel, two
        // values already far enough apart decide it without blurring the frame.
        const auto [lowest, highest] = pixelRange(channel);
        // Raw values from 100 to 150 span 50, and blurring cannot widen that, so the frame is
        // black. The limit of 60 has to stay the same in all three tests, or the shortcuts would
        // disagree with the full check.
        if (highest - lowest < 60)
            return true;
        // The bytes are promoted to int, so the difference may be negative without wrapping.
        // Blurred values of 120 and 30 settle the matter as not black; 70 and 30 settle nothing,
        // since other pixels may lie further apart, and the full blur decides.
        if (blurredPixel(channel, firstPixelWithValue(channel, highest))
                    - blurredPixel(channel, firstPixelWithValue(channel, lowest))
            >= 60)
            return false;
    }
    const cv::Mat blurred = blur(channel);
    double minimum = 0;
    double maximum = 0;
    cv::minMaxLoc(blurred, &minimum, &maximum);
    const bool black = maximum - minimum < 60;
    // The mean is only reported: a whole pass over the frame that nothing else needs.
    if (tracing) {
        SPDLOG_TRACE("Black screen detection verdict: {}   (intensity analysis: range = {:.0f} - "
                     "{:.0f}; mean = {:.3f})",
                     black, minimum, maximum, cv::mean(blurred)[0]);
    }
    return black;
}

// An empty frame yields nullopt, whereas a frame that was processed but shows no spot yields an
// empty list.
std::optional<std::vector<LaserSpotCandidate>> FrameProcessor::processFrame(
        const cv::Mat &frame, cv::Mat &output, std::optional<unsigned> frameId)
{
    if (frame.empty())
        return std::nullopt;
    return processFrame(frame, laserChannel(frame), output, frameId);
}

std::optional<std::vector<LaserSpotCandidate>> FrameProcessor::processFrame(
        const cv::Mat &frame, const cv::Mat &channel, cv::Mat &output,
        std::optional<unsigned> frameId)
{
    if (frame.empty())
        return std::nullopt;
    // The caller receives the whole preprocessed frame; the region searched below is only a view
    // into it.
    output = preprocessFrame(frame, channel);
    // Found out before trimming, because trimming may quietly hand back the whole frame, whose
    // coordinates then need no region offset.
    m_frameContainsRoi = containsRegionOfInterest(output.size(), cameraConfig);
    const cv::Mat roi = trimFrameToCameraRegionOfInterest(output, cameraConfig);
    auto candidates = findLasersPointsCandidates(roi, frameId);
    // Back to the resting value, so that the spot search called directly on a region of interest
    // also adds the region's offset.
    m_frameContainsRoi = true;
    return candidates;
}

std::vector<LaserSpotCandidate> FrameProcessor::findLasersPointsCandidates(
        const cv::Mat &roiImage, std::optional<unsigned> frameId)
{
    SPDLOG_TRACE("Looking for laser points candidates...");
    if (roiImage.empty())
        return {};
    requireImageType(roiImage, CV_8UC1, "region of interest");
    // A copy, so that thresholds estimated for one frame do not replace the configured ones.
    cv::SimpleBlobDetector::Params params = blobDetectorParams;
    const bool automatic = !imageProcessingConfig.useManualThresholding;
    if (automatic)
        estimateThresholds(roiImage, 1, frameId, params.minThreshold, params.maxThreshold);
    // Rounding down loses nothing for whole pixel values: above 100.7 and above 100 both mean 101
    // or more.
    int areaThreshold = cvFloor(params.minThreshold);
    cv::Rect area = brightArea(roiImage, areaThreshold);
    std::vector<cv::KeyPoint> keypoints;
    detectBlobs(roiImage, area, params, keypoints);
    // Two lasers are expected, so a single blob suggests that the weaker one fell below the
    // threshold. The key points serve only for this count; the candidates are computed from the
    // masks afterwards. With manual thresholds there is no second pass.
    if (keypoints.size() == 1 && automatic) {
        SPDLOG_DEBUG("{}Found only one laser spot in 1st pass -- retrying with lower threshold...",
                     framePrefix(frameId));
        estimateThresholds(roiImage, 2, frameId, params.minThreshold, params.maxThreshold);
        areaThreshold = cvFloor(params.minThreshold);
        area = brightArea(roiImage, areaThreshold);
        detectBlobs(roiImage, area, params, keypoints);
    }
    const float low = params.minThreshold;
    const float high = params.maxThreshold;
    const int lowThreshold = static_cast<int>(low);
    // Halfway between both limits: 107.6 and 255 give 181. Pixels above it mark the core of a
    // spot, while those above the low threshold set its extent.
    const int coreThreshold = static_cast<int>((low + high) * 0.5f);
    const int lowest = std::min(lowThreshold, coreThreshold);
    // The box was found for areaThreshold. If the core threshold lies lower, as with limits 200
    // and 100 giving 150, pixels the masks need could lie outside it, so it is measured again.
    if (lowest < areaThreshold)
        area = brightArea(roiImage, lowest);
    return candidatesInArea(roiImage, area, lowThreshold, coreThreshold, frameId);
}

// The bounding box of the pixels brighter than the threshold; empty if there are none.
cv::Rect FrameProcessor::brightArea(const cv::Mat &image, int threshold)
{
    requireImageType(image, CV_8UC1, "image");
    return brightPixelsBox(image, threshold);
}

// Pixels outside the bright area are below every threshold of the detector, so it
// runs on the part of the image from the origin to the area's far corner: the
// same contours at the same coordinates, hence the same blobs.
void FrameProcessor::detectBlobs(const cv::Mat &image, cv::Rect brightArea,
                                 const cv::SimpleBlobDetector::Params &params,
                                 std::vector<cv::KeyPoint> &keypoints)
{
    // Comes before the early return, so that key points of an earlier pass never survive a search
    // that finds nothing.
    keypoints.clear();
    brightArea &= cv::Rect(0, 0, image.cols, image.rows);
    if (brightArea.empty())
        return;
    // Starting at the origin instead of the area's own corner keeps blob coordinates valid for the
    // whole image without a shift.
    const cv::Mat part = image(cv::Rect(0, 0, brightArea.br().x, brightArea.br().y));
    cv::SimpleBlobDetector::create(params)->detect(part, keypoints);
}

// The low limit sits above mean plus deviation by a third of the remaining way to 255, divided by
// the pass number, which must be at least 1. With mean 20 and deviation 15 the base is 35, so pass
// 1 gives 35 + 220 * 0.33 = 107.6 and pass 2 gives 71.3.
void FrameProcessor::estimateThresholds(const cv::Mat &image, int pass,
                                        std::optional<unsigned> frameId, float &low, float &high)
{
    cv::Scalar mean;
    cv::Scalar deviation;
    // For an empty image mean and deviation stay 0, and the formula goes on with a base of 0.
    if (!image.empty())
        cv::meanStdDev(image, mean, deviation);
    const double m = mean[0];
    const double s = deviation[0];
    high = 255.f;
    double base = m + s;
    if (base > 255) {
        SPDLOG_WARN("Suspicious frame #{}: meanInt (= {:.2f}) + stdvInt (= {:.2f}) [= {:.2f}] > "
                    "Int_max ({}). "
                    "Correcting...",
                    frameNumber(frameId), m, s, m + s, 255);
        // A base above 255 would put the threshold beyond any pixel value. It is replaced by
        // 247.35, which leads to a low limit of about 249.9 in the first pass.
        base = 0.97 * high;
    }
    low = static_cast<float>(base + (255 - base) * 0.33 / pass);
    if (low < 20.f)
        low = 20.f;
    SPDLOG_TRACE("Estimated thresholds: {:.2f} - {:.2f}  (m = {:.3f} ; s = {:.3f})", low, high, m,
                 s);
}

std::vector<LaserSpotCandidate> FrameProcessor::determineLaserSpotsCandidates(
        const cv::Mat &roiImage, int lowThreshold, int coreThreshold,
        std::optional<unsigned> frameId)
{
    if (roiImage.empty())
        return {};
    requireImageType(roiImage, CV_8UC1, "region of interest");
    // The area must hold the pixels of both masks, hence the smaller of the two thresholds.
    return candidatesInArea(roiImage, brightArea(roiImage, std::min(lowThreshold, coreThreshold)),
                            lowThreshold, coreThreshold, frameId);
}

// Every mask below is zero outside the area of pixels above the lower threshold, so
// the work is done on that part; positions get the part's origin back.
std::vector<LaserSpotCandidate> FrameProcessor::candidatesInArea(const cv::Mat &roiImage,
                                                                 cv::Rect area, int lowThreshold,
                                                                 int coreThreshold,
                                                                 std::optional<unsigned> frameId)
{
    requireImageType(roiImage, CV_8UC1, "region of interest");
    area &= cv::Rect(0, 0, roiImage.cols, roiImage.rows);
    if (area.empty())
        return {};
    const cv::Mat part = roiImage(area);
    const cv::Point origin = area.tl();
    cv::Mat lowMask;
    cv::Mat coreMask;
    // Masks hold 0 and 1, not 255, so that multiplying by them keeps the grey values unchanged.
    cv::threshold(part, lowMask, lowThreshold, 1, cv::THRESH_BINARY);
    cv::threshold(part, coreMask, coreThreshold, 1, cv::THRESH_BINARY);
    std::vector<std::vector<cv::Point>> contours;
    // Only outer contours are wanted: a hole inside a core must not produce a second seed for the
    // same spot.
    cv::findContours(coreMask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);

    const ReconstructionMask reconstructionMask(lowMask);
    cv::Mat covered = cv::Mat::zeros(part.size(), CV_8UC1);
    const bool vertical = cameraConfig.lasersOrientation == LasersOrientation::Vertical;
    // Measured on the whole region of interest and not on the cut-out part, because the centre
    // offset refers to the region's middle.
    const double half = (vertical ? roiImage.cols : roiImage.rows) / 2.0;
    const double pixelCount = static_cast<double>(roiImage.total());

    std::vector<LaserSpotCandidate> candidates;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const cv::Point seed = contours[i].front();
        SPDLOG_TRACE("Spot seed position: ({}, {})", seed.x + origin.x, seed.y + origin.y);
        // Two separate cores can belong to one connected region of the low mask. The first seed
        // covers that whole region, so the second is recognised here and the spot is listed once.
        if (covered.at<std::uint8_t>(seed) != 0) {
            SPDLOG_TRACE("This spot is already added to candidates.");
            continue;
        }
        const cv::Mat spotMask = imreconstruct(reconstructionMask, seed);
        // Everything below works on the spot's bounding box: outside it both the
        // mask and the spot image are zero, so the results are those of the whole image.
        // A seed outside the low mask (a core threshold below the low one) grows no
        // region; its empty spot goes on to the failed position below, which
        // reports the contour instead of dropping it unseen.
        const cv::Rect region = cv::boundingRect(spotMask);
        const cv::Rect box = region.empty() ? cv::Rect(seed, cv::Size(1, 1)) : region;
        const cv::Mat boxMask = spotMask(box);
        // A view into covered, so the addition below marks the region there for the seeds still to
        // come.
        cv::Mat coveredBox = covered(box);
        cv::add(coveredBox, boxMask, coveredBox);
        cv::Mat spotImage;
        cv::multiply(part(box), boxMask, spotImage);
        // Changes the grey values only. The mask stays complete, so spot size and flattening
        // describe the full region while the position and intensity figures use its brightest
        // part.
        keepSpotBrightestPart(spotImage, boxMask);
        LaserSpotCandidate candidate;
        candidate.spotSize = cv::countNonZero(boxMask);
        try {
            // The position is found within the box and moved back to the region of interest: with
            // origin (300, 200), box corner (4, 6) and a centre at (2.5, 3) it becomes (306.5,
            // 209).
            candidate.position =
                    computeSpotPosition(candidate.spotSize, spotImage, boxMask, frameId)
                    + cv::Point2f(static_cast<float>(origin.x + box.x),
                                  static_cast<float>(origin.y + box.y));
        } catch (const TorvikError &error) {
            ErrorsRegistry::getInstance().contourCandidateErrors.push_back(i);
            SPDLOG_ERROR("Error when computing raw candidate position for contour #{} (spot seed "
                         "position: ({}, {})). "
                         "REASON: {}",
                         i, seed.x + origin.x, seed.y + origin.y, error.what());
            if (settings.ThrowOnError)
                throw;
            SPDLOG_WARN("{} Skipping this contour.", "[FB]");
            continue;
        }
        // The offset across the laser axis is measured in the region of interest.
        const double across = vertical ? candidate.position.x : candidate.position.y;
        // 0 is the middle and 1 the edge: in a region 600 px wide, x = 306.5 gives 6.5 / 300,
        // about 0.022. It must be computed before the border offset is added below, since half is
        // in region coordinates.
        candidate.centerOffset = std::abs(across - half) / half;
        if (m_frameContainsRoi) {
            candidate.position += cv::Point2f(static_cast<float>(cameraConfig.roiLeftBorder),
                                              static_cast<float>(cameraConfig.roiTopBorder));
        }
        candidate.flattening = computeSpotFlattening(boxMask);
        // Mean and deviation over the whole region of interest, pixels outside the spot counting as
        // 0.
        const double sum = cv::sum(spotImage)[0];
        // The dot product is summed in double, so squares of 8-bit values do not saturate. A spot
        // of 100 pixels of value 200 in a region of 10000 gives mean 2, mean square 400 and
        // deviation sqrt(396), about 19.9.
        const double squares = spotImage.dot(spotImage);
        candidate.meanIntensity = sum / pixelCount;
        // Rounding can push the variance slightly below 0, and the square root would then be NaN.
        candidate.intensityStdDev = std::sqrt(std::max(
                0.0, squares / pixelCount - candidate.meanIntensity * candidate.meanIntensity));
        candidates.push_back(candidate);
    }
    return candidates;
}

// Zeroes everything up to a level two thirds of the way from the spot's darkest to its brightest
// pixel: for 110 and 250 the level is 202.4, so 203 and brighter remain. A spot of one uniform
// value can lose all its pixels, because values equal to the level are dropped.
void FrameProcessor::keepSpotBrightestPart(cv::Mat &spotImage, const cv::Mat &spotMask)
{
    requireImageType(spotImage, CV_8UC1, "spot image");
    requireImageType(spotMask, CV_8UC1, "spot mask");
    double minimum = 0;
    double maximum = 0;
    // The mask keeps the zeros around the spot out of the minimum, which would otherwise be 0 for
    // nearly every spot.
    cv::minMaxLoc(spotImage, &minimum, &maximum, nullptr, nullptr, spotMask);
    cv::threshold(spotImage, spotImage, 0.34 * minimum + 0.66 * maximum, 0, cv::THRESH_TOZERO);
}

cv::Point2f FrameProcessor::computeSpotPosition(int spotSize, const cv::Mat &spotImage,
                                                const cv::Mat &spotMask,
                                                std::optional<unsigned> frameId)
{
    requireImageType(spotImage, CV_8UC1, "spot image");
    requireImageType(spotMask, CV_8UC1, "spot mask");
    // A single pixel is its own minimum and maximum, so keepSpotBrightestPart can have zeroed it
    // in spotImage. Its place is therefore read from the mask.
    if (spotSize == 1) {
        for (int row = 0; row < spotMask.rows; ++row) {
            const std::uint8_t *line = spotMask.ptr<std::uint8_t>(row);
            for (int column = 0; column < spotMask.cols; ++column) {
                if (line[column] != 0)
                    return cv::Point2f(static_cast<float>(column), static_cast<float>(row));
            }
        }
        throw TorvikError("Spot area equals 1, but no non-zero pixel found.", 2);
    }
    const cv::Moments moments = cv::moments(spotImage, false);
    // Reached when no grey value is left, either because the mask was empty or because a uniform
    // spot was zeroed by keepSpotBrightestPart. Dividing by m00 would give no usable position.
    if (moments.m00 == 0) {
        throw TorvikError(
                fmt::format("Frame #{}: Image moment m00 cannot be zero (spot size: {} px)! (Hint: "
                            "Maybe the "
                            "video frame was recorded using a regular camera or it is too bright?)",
                            frameNumber(frameId), spotSize),
                19);
    }
    // The centre is weighted by brightness: 210 in column 3 and 240 in column 4 give (630 + 960) /
    // 450, about 3.53.
    return cv::Point2f(static_cast<float>(moments.m10 / moments.m00),
                       static_cast<float>(moments.m01 / moments.m00));
}

double FrameProcessor::computeSpotFlattening(const cv::Mat &spotMask)
{
    requireImageType(spotMask, CV_8UC1, "spot mask");
    // So few pixels say nothing about shape, and the spot counts as round.
    if (cv::countNonZero(spotMask) <= 4)
        return 0.0;
    std::vector<std::vector<cv::Point>> contours;
    // Every boundary pixel is kept because fitEllipse needs at least five points. A 3 x 3 block
    // has eight boundary pixels, but a simplified contour would leave only its four corners.
    cv::findContours(spotMask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    if (contours.empty() || contours.front().size() < 5)
        return 0.0;
    const cv::RotatedRect ellipse = cv::fitEllipse(contours.front());
    const float w = ellipse.size.width;
    const float h = ellipse.size.height;
    // Taking the smaller ratio makes the result independent of which side is the longer one: axes
    // of 8 and 10 give 0.2, a circle gives 0.
    return 1.0f - std::min(h / w, w / h);
}

// Positions are expected in coordinates of the whole picture, as candidatesInArea returns them
// after adding the region's offset. The picture itself is left unchanged.
cv::Mat visualizeLaserSpotsDetection(const cv::Mat &picture,
                                     const std::vector<LaserSpotCandidate> &candidates,
                                     const std::vector<cv::Point2f> &chosenSpots,
                                     const CameraConfig &cameraConfig)
{
    const cv::Scalar grey(128, 128, 128);
    const cv::Scalar blue(255, 0, 0);
    const cv::Scalar green(40, 180, 60);
    const cv::Scalar magenta(255, 0, 255);
    if (picture.empty())
        return cv::Mat();
    cv::Mat result = toDrawablePicture(picture);
    const int rows = result.rows;
    const int columns = result.cols;
    cv::line(result, {0, rows / 2}, {columns - 1, rows / 2}, grey, 1, cv::LINE_8);
    cv::line(result, {columns / 2, 0}, {columns / 2, rows - 1}, grey, 1, cv::LINE_8);
    auto mark = [&result](cv::Point2f position, const cv::Scalar &colour) {
        const cv::Point point(cvRound(position.x), cvRound(position.y));
        // Direct pixel access does not check its bounds in release builds, so the centre dot is
        // tested here; cv::circle clips by itself.
        if (point.x >= 0 && point.x < result.cols && point.y >= 0 && point.y < result.rows)
            result.at<cv::Vec3b>(point) = cv::Vec3b(colour[0], colour[1], colour[2]);
        cv::circle(result, point, 10, colour, 1, cv::LINE_8);
    };
    for (const LaserSpotCandidate &candidate : candidates)
        mark(candidate.position, blue);
    // Drawn after the candidates, so that a chosen spot's green covers the blue mark at the same
    // place.
    for (const cv::Point2f &spot : chosenSpots)
        mark(spot, green);

    if (chosenSpots.size() == 2) {
        const int x1 = cvRound(chosenSpots[0].x);
        const int y1 = cvRound(chosenSpots[0].y);
        const int x2 = cvRound(chosenSpots[1].x);
        const int y2 = cvRound(chosenSpots[1].y);
        const bool horizontal = cameraConfig.lasersOrientation == LasersOrientation::Horizontal;
        // The printed distances start from the middle of the picture, unlike centerOffset, which
        // starts from the middle of the region of interest.
        const int c = horizontal ? columns / 2 : rows / 2;
        const int d1 = horizontal ? std::abs(x1 - c) : std::abs(y1 - c);
        const int d2 = horizontal ? std::abs(x2 - c) : std::abs(y2 - c);
        const cv::Point textOffset = horizontal ? cv::Point(0, 30) : cv::Point(30, 0);
        cv::putText(result, std::to_string(d1), cv::Point(x1, y1) + textOffset,
                    cv::FONT_HERSHEY_DUPLEX, 1.0, magenta, 2, cv::LINE_8);
        cv::putText(result, std::to_string(d2), cv::Point(x2, y2) + textOffset,
                    cv::FONT_HERSHEY_DUPLEX, 1.0, magenta, 2, cv::LINE_8);
        // Mirrors the spot nearer to the middle onto the other side to make asymmetry visible,
        // taking the first spot as the left or upper one. With c = 320, x1 = 200 and x2 = 420 the
        // distances are 120 and 100, so the tick stands at 220, 20 px from the first spot.
        const int mirrored = d2 <= d1 ? c - d2 : c + d1;
        if (horizontal) {
            const int top = std::min(y1, y2);
            cv::line(result, {mirrored, top - 45}, {mirrored, top - 15}, magenta, 1, cv::LINE_8);
            // The line starts 15 px from the spot's centre, which keeps it clear of the marker
            // ring of radius 10.
            cv::line(result, {x1 + 15, y1}, {c, y1}, magenta, 1, cv::LINE_8);
            cv::line(result, {x2 - 15, y2}, {c, y2}, magenta, 1, cv::LINE_8);
        } else {
            const int left = std::min(x1, x2);
            cv::line(result, {left - 45, mirrored}, {left - 15, mirrored}, magenta, 1, cv::LINE_8);
            cv::line(result, {x1, y1 + 15}, {x1, c}, magenta, 1, cv::LINE_8);
            cv::line(result, {x2, y2 - 15}, {x2, c}, magenta, 1, cv::LINE_8);
        }
    }

    const int left = cameraConfig.roiLeftBorder;
    const int top = cameraConfig.roiTopBorder;
    // This is the first column after the region, and bottom is the first row after it. With a
    // border of 0 they lie just outside the picture, where cv::line clips them.
    const int right = columns - cameraConfig.roiRightBorder;
    const int bottom = rows - cameraConfig.roiBottomBorder;
    cv::line(result, {left, bottom}, {right, bottom}, grey, 1, cv::LINE_8);
    cv::line(result, {left, top}, {right, top}, grey, 1, cv::LINE_8);
    cv::line(result, {left, top}, {left, bottom}, grey, 1, cv::LINE_8);
    cv::line(result, {right, top}, {right, bottom}, grey, 1, cv::LINE_8);
    return result;
}

} // namespace Tavrin::Torvik::ImageProcessing
