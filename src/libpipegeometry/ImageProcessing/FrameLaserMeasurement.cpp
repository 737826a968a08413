/*
 * Measures laser spots on single frames by turning one flat set of settings into a camera config
 * and an image processing config and building a frame processor from them. A caller first finds
 * the spots in a frame and then passes them on to get the distance to the wall; the black-screen
 * check is independent of both. The camera values are validated during construction, so an
 * instance exists only with accepted geometry. The distance unit lives in the shared settings, not
 * in the object.
 */
#include "FrameLaserMeasurement.h"

#include "CameraToWallDistanceDataExtractor.h"
#include "FrameProcessor.h"
#include "LaserSpotsDistanceDataExtractor.h"
#include "LaserSpotsPositionValidator.h"
#include "Utilities.h"
#include "libpipegeometry/core/Settings.h"

#include <spdlog/spdlog.h>

namespace Tavrin::Torvik::ImageProcessing {

namespace {

// Values are copied without conversion, so they must already be in radians, metres and seconds,
// unlike those in the devices file.
CameraConfig cameraConfigFrom(const FrameLaserMeasurementSettings &values)
{
    CameraConfig config;
    config.lasersOrientation =
            values.verticalLasers ? LasersOrientation::Vertical : LasersOrientation::Horizontal;
    config.viewAngleV = values.viewAngleV;
    config.viewAngleH = values.viewAngleH;
    config.laserDistance = values.laserDistance;
    config.centerDistance = values.centerDistance;
    config.startAngle = values.startAngle;
    config.scanDirCcw = false;
    config.scanTime = values.scanTime;
    config.roiLeftBorder = values.roiLeftBorder;
    config.roiTopBorder = values.roiTopBorder;
    config.roiRightBorder = values.roiRightBorder;
    config.roiBottomBorder = values.roiBottomBorder;
    config.lensDistortion = LensDistortionFactory::createIdentity();
    config.scalingCoefficient = 1.0f;
    // Throws on bad geometry, before the frame processor is built.
    validateCameraGeometry(config);
    return config;
}

ImageProcessingConfig imageProcessingConfigFrom(const FrameLaserMeasurementSettings &values)
{
    return ImageProcessingConfig{values.contrast,     values.minThreshold,
                                 values.maxThreshold, values.thresholdStep,
                                 values.filterSize,   values.minSpotSize,
                                 values.maxSpotSize,  values.useManualThresholding};
}

} // namespace

struct FrameLaserMeasurement::Private
{
    explicit Private(const FrameLaserMeasurementSettings &values)
        : cameraConfig(cameraConfigFrom(values)),
          imageProcessingConfig(imageProcessingConfigFrom(values)),
          frameProcessor(imageProcessingConfig, cameraConfig)
    { }

    // Declaration order matters: members are initialised in this order, and frameProcessor is
    // constructed from the two configs above it.
    CameraConfig cameraConfig;
    ImageProcessingConfig imageProcessingConfig;
    FrameProcessor frameProcessor;
};

FrameLaserMeasurement::FrameLaserMeasurement(const FrameLaserMeasurementSettings &values)
{
    // measureDistanceToWall reads this unit again at each call, so a later change to the shared
    // settings changes its results.
    settings.projectDistanceUnit = DistanceUnit::m;
    d = std::make_unique<Private>(values);
}

// Defined here because unique_ptr can delete Private only where the type is complete.
FrameLaserMeasurement::~FrameLaserMeasurement() = default;

std::vector<cv::Point2f> FrameLaserMeasurement::findLaserSpots(const cv::Mat &frame)
{
    // Comes before the type check, so an empty frame yields no spots and no exception.
    if (frame.empty())
        return {};
    // A frame of another type is refused, not answered with an empty list that
    // reads as a frame without spots; before a corrector is built for it.
    FrameProcessor::requireSupportedFrame(frame);
    // Set up from the size of this very frame, before processFrame runs.
    d->frameProcessor.setupLensDistortionCorrector(frame.size());
    cv::Mat scratch;
    const auto candidates = d->frameProcessor.processFrame(frame, scratch, std::nullopt);
    return LaserSpotsDistanceDataExtractor::chooseLaserSpotsPositions(
            candidates, frame.size(), d->imageProcessingConfig, d->cameraConfig.lasersOrientation);
}

double FrameLaserMeasurement::measureDistanceToWall(const std::vector<cv::Point2f> &spots,
                                                    int extentAlongLaserAxis) const
{
    const float pixels = computeSpotsDistance(spots);
    // Passing neither calibration nor scale selects the pinhole model. The extent must be
    // positive: the frame height for vertical lasers, else the width.
    return computeCameraToWallDistanceInProjectUnits(extentAlongLaserAxis, d->cameraConfig,
                                                     settings.projectDistanceUnit, std::nullopt,
                                                     std::nullopt, pixels);
}

bool FrameLaserMeasurement::detectBlackScreen(const cv::Mat &frame) const
{
    return d->frameProcessor.detectBlackScreen(frame);
}

} // namespace Tavrin::Torvik::ImageProcessing
