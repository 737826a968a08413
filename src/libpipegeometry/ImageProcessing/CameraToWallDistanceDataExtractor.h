#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "CameraConfig.h"
#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/PointValidityMixin.h"

#include <optional>
#include <ostream>
#include <utility>

namespace Tavrin::Torvik::ImageProcessing {

// The distance from the camera to the pipe wall of one frame, in project units.
class LIBPIPEGEOMETRY_EXPORT CameraToWallDistanceEntry : public PointValidityMixin
{
public:
    CameraToWallDistanceEntry(std::optional<float> cameraToWallDistance,
                              PointValidityStatus status);

    bool isApproximatelyEqual(const CameraToWallDistanceEntry &other, float tolerance) const;
    bool operator==(const CameraToWallDistanceEntry &other) const
    {
        return isApproximatelyEqual(other, 1e-6f);
    }
    bool operator!=(const CameraToWallDistanceEntry &other) const { return !(*this == other); }

    std::optional<float> cameraToWallDistance;
};

LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream,
                                                const CameraToWallDistanceEntry &entry);

// Pixel distance of the two spots to the camera-to-wall distance: by the
// linear calibration when given, else by the pinhole model.
LIBPIPEGEOMETRY_EXPORT float computeCameraToWallDistanceInProjectUnits(
        int imageSize, const CameraConfig &cameraConfig, DistanceUnit unit,
        const std::optional<std::pair<float, float>> &calibration,
        const std::optional<float> &scale, float distanceInPixels);

} // namespace Tavrin::Torvik::ImageProcessing
