#include "RobotDataConversion.h"

#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace Tavrin::Torvik::PipeGeometry {

namespace {

std::string frameText(const std::optional<std::uint32_t> &frame)
{
    return frame ? std::to_string(*frame) : std::string("?");
}

} // namespace

ConvertedDataPoint convertRobotDataPointToCartesianCoords(
        const RobotData::RobotLiveDataPoint &point, const OutlierEntry &entry)
{
    if (entry.status == OutlierStatuses::Unknown) {
        const std::string message =
                fmt::format("{} outlier status for data point from frame ID={}. All outliers "
                            "should be revised before proceeding.",
                            outlierStatusesLabels.at(entry.status), frameText(point.frameNumber));
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 2);
        SPDLOG_WARN("{} Will use 'raw' distance value", "[FB]");
    }
    const bool measured =
            entry.status == OutlierStatuses::Unknown || entry.status == OutlierStatuses::None;
    const float r = measured ? point.distanceToWall : entry.correctedDistance.value_or(NAN);
    const float angle = point.cameraCurrentAngle;
    const float y = -(std::sin(angle) * r);
    const float z = std::cos(angle) * r;
    PointValidityStatus status = point.status;
    // An infinite value is no position either: such a point must not reach the mesh.
    if (!std::isfinite(point.traveledDistance) || !std::isfinite(angle))
        status = PointValidityStatus::NanCoordinate;
    else if (point.status == PointValidityStatus::RemovedOutlier)
        status = PointValidityStatus::RemovedOutlier;
    else if (!std::isfinite(y) || !std::isfinite(z))
        status = PointValidityStatus::NanCoordinate;
    // A wall at or behind the camera is a glitch of the measurement, not a pipe.
    else if (!(r > 0.f))
        status = PointValidityStatus::GenericInvalid;
    return {Vector3{point.traveledDistance, y, z}, angle, status, entry.status, point.frameNumber};
}

std::vector<ConvertedDataPoint> convertData(
        const std::vector<RobotData::RobotLiveDataPoint> &points,
        const std::vector<OutlierEntry> &entries)
{
    const std::vector<OutlierEntry> *used = &entries;
    std::vector<OutlierEntry> plain;
    if (entries.size() != points.size()) {
        ErrorsRegistry::getInstance().outlierCountMismatch = true;
        const std::string message =
                fmt::format("Cannot convert RobotData to ConvertedData -- the number of data "
                            "points ({}) does not match the number of outliers entries ({}).",
                            points.size(), entries.size());
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 3);
        SPDLOG_WARN("{} Will not take outliers information into account during conversion.",
                    "[FB]");
        plain.assign(points.size(), OutlierEntry{OutlierStatuses::None, std::nullopt});
        used = &plain;
    }
    std::vector<ConvertedDataPoint> converted;
    converted.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        converted.push_back(convertRobotDataPointToCartesianCoords(points[i], (*used)[i]));
        const ConvertedDataPoint &c = converted.back();
        if (c.status == PointValidityStatus::NanCoordinate)
            SPDLOG_WARN(
                    "Data point #{} (frame ID: {}) has NaN or infinite coordinate(s): ({}, {}, {})",
                    i, frameText(points[i].frameNumber), c.position.x, c.position.y, c.position.z);
    }
    return converted;
}

} // namespace Tavrin::Torvik::PipeGeometry
