/*
 * Declares a single-frame front end for finding laser spots, measuring the distance to the wall
 * and detecting black screens, with the processing classes hidden behind a pointer.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <memory>
#include <vector>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// Angles are in radians, lengths in metres and the scan time in seconds. The zero defaults for
// geometry are not usable as they stand: construction throws unless laserDistance and the view
// angle along the lasers, viewAngleV if verticalLasers is set, are positive.
struct LIBPIPEGEOMETRY_EXPORT FrameLaserMeasurementSettings
{
    bool verticalLasers = false;
    float viewAngleV = 0.f;
    float viewAngleH = 0.f;
    float laserDistance = 0.f;
    float centerDistance = 0.f;
    float startAngle = 0.f;
    float scanTime = 0.f;
    int roiLeftBorder = 0;
    int roiTopBorder = 0;
    int roiRightBorder = 0;
    int roiBottomBorder = 0;
    int contrast = 2;
    int minThreshold = 60;
    int maxThreshold = 255;
    int thresholdStep = 97;
    int filterSize = 5;
    int minSpotSize = 10;
    int maxSpotSize = 10000;
    bool useManualThresholding = false;
};

// The laser-spot measurement one frame at a time, for callers that hold single
// frames. Used from one thread; construction sets the project unit to metres.
class LIBPIPEGEOMETRY_EXPORT FrameLaserMeasurement
{
public:
    explicit FrameLaserMeasurement(const FrameLaserMeasurementSettings &settings);
    ~FrameLaserMeasurement();
    // Deleting the copies also leaves the class without move operations, so hold it by pointer to
    // pass ownership on.
    FrameLaserMeasurement(const FrameLaserMeasurement &) = delete;
    FrameLaserMeasurement &operator=(const FrameLaserMeasurement &) = delete;

    std::vector<cv::Point2f> findLaserSpots(const cv::Mat &frame);
    double measureDistanceToWall(const std::vector<cv::Point2f> &spots,
                                 int extentAlongLaserAxis) const;
    bool detectBlackScreen(const cv::Mat &frame) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Tavrin::Torvik::ImageProcessing
