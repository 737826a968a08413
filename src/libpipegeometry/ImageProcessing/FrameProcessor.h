#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "CameraConfig.h"
#include "ImageProcessingConfig.h"
#include "LensDistortionFactory.h"

#include <optional>
#include <vector>

#include <opencv2/core/mat.hpp>
#include <opencv2/features2d.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// Remap tables that remove the lens distortion from frames of one size.
class LIBPIPEGEOMETRY_EXPORT LensDistortionCorrector
{
public:
    LensDistortionCorrector(const LensDistortionParameters &parameters, cv::Size frameSize);

    cv::Mat undistort(const cv::Mat &frame) const;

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
    cv::Mat preprocessFrame(const cv::Mat &frame) const;
    static cv::Mat trimFrameToCameraRegionOfInterest(const cv::Mat &frame,
                                                     const CameraConfig &cameraConfig);
    static bool containsRegionOfInterest(cv::Size frameSize, const CameraConfig &cameraConfig);
    bool detectBlackScreen(const cv::Mat &frame) const;

    std::optional<std::vector<LaserSpotCandidate>> processFrame(const cv::Mat &frame,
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
    // Whether the frame being processed held its whole region of interest;
    // it decides whether candidate positions get the region's offset.
    bool m_frameContainsRoi = true;
};

// Draws on an 8-bit three-channel copy of the picture, whatever its type.
LIBPIPEGEOMETRY_EXPORT cv::Mat visualizeLaserSpotsDetection(
        const cv::Mat &picture, const std::vector<LaserSpotCandidate> &candidates,
        const std::vector<cv::Point2f> &chosenSpots, const CameraConfig &cameraConfig);

} // namespace Tavrin::Torvik::ImageProcessing
