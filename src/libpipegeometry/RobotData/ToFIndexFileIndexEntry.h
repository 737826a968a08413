/*
 * Holds a time-of-flight sample on top of the shared index and meter counter, and declares the
 * conversion that makes such samples from robot points. Entries carry no note of their units, so
 * code that mixes entries from both sources has to keep track itself.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "BaseIndexFileIndexEntry.h"
#include "RobotLiveDataPoint.h"

#include <vector>

namespace Tavrin::Torvik::RobotData {

// One sample of a time-of-flight sensor.
class LIBPIPEGEOMETRY_EXPORT ToFIndexFileIndexEntry : public BaseIndexFileIndexEntry
{
public:
    ToFIndexFileIndexEntry(std::uint64_t index = 0, float meterCounter = 0.f,
                           float sensorPanAngle = 0.f, float tofDistance = 0.f,
                           std::uint64_t sensorId = 0)
        : BaseIndexFileIndexEntry(index, meterCounter),
          sensorPanAngle(sensorPanAngle),
          tofDistance(tofDistance),
          sensorId(sensorId)
    { }
    ~ToFIndexFileIndexEntry() override;

    // The distance tolerance serves both the meter counter and tofDistance; the angle tolerance is
    // in the unit of sensorPanAngle.
    bool isApproximatelyEqual(const ToFIndexFileIndexEntry &other, float distanceTolerance,
                              float angleTolerance) const;

    // Radians when read from a file, degrees when converted from robot points.
    float sensorPanAngle;
    // In the project distance unit when read from a file.
    float tofDistance;
    std::uint64_t sensorId;
};

LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream,
                                                const ToFIndexFileIndexEntry &entry);

LIBPIPEGEOMETRY_EXPORT std::vector<ToFIndexFileIndexEntry> convertRobotDataPointsToTofIndexEntries(
        const std::vector<RobotLiveDataPoint> &points);

} // namespace Tavrin::Torvik::RobotData
