#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "LensDistortionFactory.h"
#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/Path.h"

#include <optional>
#include <string>

namespace Tavrin::Torvik::ImageProcessing {

// Geometry of the camera head and its lasers, in metres, radians and seconds.
struct LIBPIPEGEOMETRY_EXPORT CameraConfig
{
    CameraConfig();
    CameraConfig(const CameraConfig &other) = default;
    CameraConfig &operator=(const CameraConfig &other) = default;

    LasersOrientation lasersOrientation = LasersOrientation::Horizontal;
    float viewAngleV = 0.f;
    float viewAngleH = 0.f;
    float laserDistance = 0.f;
    float centerDistance = 0.f;
    float startAngle = 0.f;
    bool scanDirCcw = false;
    float scanTime = 0.f;
    int roiLeftBorder = 0;
    int roiTopBorder = 0;
    int roiRightBorder = 0;
    int roiBottomBorder = 0;
    std::optional<LensDistortionParameters> lensDistortion;
    float scalingCoefficient = 1.0f;

    std::string toString() const;
};

LIBPIPEGEOMETRY_EXPORT CameraConfig readCameraConfig(const Path &path,
                                                     const std::string &cameraName);

// Throws TorvikError (code 2) naming the first value out of its range: a
// camera whose geometry is missing must not measure with zeros.
LIBPIPEGEOMETRY_EXPORT void validateCameraGeometry(const CameraConfig &config);
LIBPIPEGEOMETRY_EXPORT void validateRegionOfInterest(const CameraConfig &config);

} // namespace Tavrin::Torvik::ImageProcessing
