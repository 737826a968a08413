/*
 * Compares, prints and makes time-of-flight entries. Conversion from robot points yields pan
 * angles in degrees, so its entries compare sensibly only with others in degrees.
 */
#include "ToFIndexFileIndexEntry.h"

#include <cmath>

namespace Tavrin::Torvik::RobotData {

ToFIndexFileIndexEntry::~ToFIndexFileIndexEntry() = default;

bool ToFIndexFileIndexEntry::isApproximatelyEqual(const ToFIndexFileIndexEntry &other,
                                                  float distanceTolerance,
                                                  float angleTolerance) const
{
    // The base call covers index and meter counter; it is qualified because the overload of this
    // class hides the base one.
    return BaseIndexFileIndexEntry::isApproximatelyEqual(other, distanceTolerance)
           && std::abs(sensorPanAngle - other.sensorPanAngle) < angleTolerance
           && std::abs(tofDistance - other.tofDistance) < distanceTolerance
           && sensorId == other.sensorId;
}

std::ostream &operator<<(std::ostream &stream, const ToFIndexFileIndexEntry &entry)
{
    return stream << "ToFInx{ord=" << entry.index << "; MC=" << entry.meterCounter
                  << "; pan=" << entry.sensorPanAngle << "; d_tof=" << entry.tofDistance
                  << "; sensId=" << entry.sensorId << '}';
}

std::vector<ToFIndexFileIndexEntry> convertRobotDataPointsToTofIndexEntries(
        const std::vector<RobotLiveDataPoint> &points)
{
    std::vector<ToFIndexFileIndexEntry> entries;
    entries.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RobotLiveDataPoint &point = points[i];
        // The position in the list serves as the index. Validity is not looked at, so a point
        // without a distance passes on its -999. A camera angle of 1.5707964 rad gives 90.
        entries.emplace_back(i, point.traveledDistance,
                             point.cameraCurrentAngle * 180.f / 3.1415927f, point.distanceToWall,
                             0);
    }
    return entries;
}

} // namespace Tavrin::Torvik::RobotData
