/*
 * Compares two video index entries within tolerances and prints an entry as one line of text.
 */
#include "VideoIndexFileIndexEntry.h"

#include <cmath>

namespace Tavrin::Torvik::RobotData {

VideoIndexFileIndexEntry::~VideoIndexFileIndexEntry() = default;

// Time and angle differences must be strictly below their tolerance, so a zero tolerance or a NaN
// makes even identical entries unequal. Angles are compared as plain numbers without wrapping:
// 359.9 and 0.1 differ by 359.8, not by 0.2.
bool VideoIndexFileIndexEntry::isApproximatelyEqual(const VideoIndexFileIndexEntry &other,
                                                    float timeTolerance, float distanceTolerance,
                                                    float angleTolerance) const
{
    return BaseIndexFileIndexEntry::isApproximatelyEqual(other, distanceTolerance)
           && std::abs(time - other.time) < timeTolerance
           && observationCode == other.observationCode
           && std::abs(panAngle - other.panAngle) < angleTolerance
           && std::abs(tiltAngle - other.tiltAngle) < angleTolerance;
}

std::ostream &operator<<(std::ostream &stream, const VideoIndexFileIndexEntry &entry)
{
    return stream << "VideoInx{ord=" << entry.index << "; t=" << entry.time
                  << "; MC=" << entry.meterCounter << "; obs=" << entry.observationCode
                  << "; pan=" << entry.panAngle << "; tilt=" << entry.tiltAngle << '}';
}

} // namespace Tavrin::Torvik::RobotData
