#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "CameraConfig.h"
#include "ImageProcessingConfig.h"
#include "LensDistortionFactory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <opencv2/core/mat.hpp>
#include <opencv2/features2d.hpp>

namespace Tavrin::Torvik::ImageProcessing {

class LensRemapPlan;

// Remap tables that remove the lens distortion from frames of one size.
class LIBPIPEGEOMETRY_EXPORT LensDistortionCorrector
{
public:
    LensDistortionCorrector(const LensDistortionParameters &parameters, cv::Size frameSize);

    cv::Mat undistort(const cv::Mat &frame) const;
    // The same into a buffer of the caller's, reused when it has the result's size and type.
    void undistort(const cv::Mat &frame, cv::Mat &result) const;

    cv::Size frameSize() const { return m_frameSize; }
    cv::Rect validRegion() const { return m_validRegion; }
    const cv::Mat &map1() const { return m_map1; }
    const cv::Mat &map2() const { return m_map2; }
    // The parts of the frame that undistort remaps; every other pixel has its
    // whole source outside the frame and is 0.
    const std::vector<cv::Rect> &remappedBands() const { return m_bands; }

private:
    static std::vector<cv::Rect> findRemappedBands(const cv::Mat &map1, cv::Size frameSize);

    cv::Size m_frameSize;
    cv::Rect m_validRegion;
    cv::Mat m_map1;
    cv::Mat m_map2;
    std::vector<cv::Rect> m_bands;
    // Single-channel frames (the red channel of every measured frame) go through it.
    std::shared_ptr<const LensRemapPlan> m_plan;
};

// A bright region of a frame that may be one of the two laser spots.
struct LIBPIPEGEOMETRY_EXPORT LaserSpotCandidate
{
    cv::Point2f position;
    int spotSize = 0;
    double centerOffset = 0.0;
    double flattening = 0.0;
    double meanIntensity = 0.0;
    double intensityStdDev = 0.0;

    // Large, centred and round spots score close to 1.
    double score(int maxSpotSize) const;

    bool operator==(const LaserSpotCandidate &other) const;
    bool operator!=(const LaserSpotCandidate &other) const { return !(*this == other); }
};

// Image-processing state of one measurement run: one instance per video,
// used from one thread only.
class LIBPIPEGEOMETRY_EXPORT FrameProcessor
{
public:
    FrameProcessor(const ImageProcessingConfig &imageProcessingConfig,
                   const CameraConfig &cameraConfig);

    // Frames are 8-bit with one, three or four channels; others are refused
    // with code 3 (always), before the image library could fail on them.
    static bool isSupportedFrame(const cv::Mat &frame);
    static void requireSupportedFrame(const cv::Mat &frame);

    void setupBlobDetectorParams();
    void setupLensDistortionCorrector(cv::Size frameSize);
    // The channel the lasers show in: red of a colour frame, a grey frame as it
    // is. A caller that runs both the black-screen test and the processing on a
    // frame takes it once and hands it to both.
    static cv::Mat laserChannel(const cv::Mat &frame);
    cv::Mat preprocessFrame(const cv::Mat &frame) const;
    cv::Mat preprocessFrame(const cv::Mat &frame, const cv::Mat &channel) const;
    static cv::Mat trimFrameToCameraRegionOfInterest(const cv::Mat &frame,
                                                     const CameraConfig &cameraConfig);
    static bool containsRegionOfInterest(cv::Size frameSize, const CameraConfig &cameraConfig);
    bool detectBlackScreen(const cv::Mat &frame) const;
    bool detectBlackScreenInChannel(const cv::Mat &channel) const;

    std::optional<std::vector<LaserSpotCandidate>> processFrame(const cv::Mat &frame,
                                                                cv::Mat &output,
                                                                std::optional<unsigned> frameId);
    std::optional<std::vector<LaserSpotCandidate>> processFrame(const cv::Mat &frame,
                                                                const cv::Mat &channel,
                                                                cv::Mat &output,
                                                                std::optional<unsigned> frameId);
    std::vector<LaserSpotCandidate> findLasersPointsCandidates(const cv::Mat &roiImage,
                                                               std::optional<unsigned> frameId);
    static void estimateThresholds(const cv::Mat &image, int pass, std::optional<unsigned> frameId,
                                   float &low, float &high);
    std::vector<LaserSpotCandidate> determineLaserSpotsCandidates(const cv::Mat &roiImage,
                                                                  int lowThreshold,
                                                                  int coreThreshold,
                                                                  std::optional<unsigned> frameId);
    // The work of the spot search is confined to where the pixels above its
    // lowest threshold are; each of these gives what the whole image gives.
    // The bounding box of the pixels brighter than the threshold, empty if none.
    static cv::Rect brightArea(const cv::Mat &image, int threshold);
    // The blob detector's key points, where every pixel above the detector's
    // lowest threshold lies in the bright area.
    static void detectBlobs(const cv::Mat &image, cv::Rect brightArea,
                            const cv::SimpleBlobDetector::Params &params,
                            std::vector<cv::KeyPoint> &keypoints);
    // The candidates, where every pixel above the lower of the two thresholds lies in the area.
    std::vector<LaserSpotCandidate> candidatesInArea(const cv::Mat &roiImage, cv::Rect area,
                                                     int lowThreshold, int coreThreshold,
                                                     std::optional<unsigned> frameId);
    // One pixel of the blurred image, as blurring the whole image gives it.
    std::uint8_t blurredPixel(const cv::Mat &image, cv::Point position) const;
    static void keepSpotBrightestPart(cv::Mat &spotImage, const cv::Mat &spotMask);
    static cv::Point2f computeSpotPosition(int spotSize, const cv::Mat &spotImage,
                                           const cv::Mat &spotMask,
                                           std::optional<unsigned> frameId);
    static double computeSpotFlattening(const cv::Mat &spotMask);

    cv::SimpleBlobDetector::Params blobDetectorParams;
    const ImageProcessingConfig imageProcessingConfig;
    const CameraConfig cameraConfig;
    float blurSigma = 0.f;
    std::optional<LensDistortionCorrector> lensDistortionCorrector;

private:
    cv::Mat blur(const cv::Mat &image) const;

    // The undistorted laser channel between two frames: no fresh pages per frame.
    mutable cv::Mat m_undistorted;
    // Whether the frame being processed held its whole region of interest;
    // it decides whether candidate positions get the region's offset. It is
    // the frame's own, not the process-wide error record's: once one short
    // frame had set that, every later frame of any run would lose the offset.
    bool m_frameContainsRoi = true;
};

// Draws on an 8-bit three-channel copy of the picture, whatever its type.
LIBPIPEGEOMETRY_EXPORT cv::Mat visualizeLaserSpotsDetection(
        const cv::Mat &picture, const std::vector<LaserSpotCandidate> &candidates,
        const std::vector<cv::Point2f> &chosenSpots, const CameraConfig &cameraConfig);

} // namespace Tavrin::Torvik::ImageProcessing
