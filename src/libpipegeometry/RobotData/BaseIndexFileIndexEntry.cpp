/*
 * Compares and prints the part of an index line that both index files share; the time-of-flight
 * entry builds its own comparison on this one.
 */
#include "BaseIndexFileIndexEntry.h"

#include <cmath>

namespace Tavrin::Torvik::RobotData {

BaseIndexFileIndexEntry::~BaseIndexFileIndexEntry() = default;

bool BaseIndexFileIndexEntry::isApproximatelyEqual(const BaseIndexFileIndexEntry &other,
                                                   float distanceTolerance) const
{
    // Strict, so a tolerance of 0 matches nothing, and a NaN counter never matches.
    return index == other.index && std::abs(meterCounter - other.meterCounter) < distanceTolerance;
}

std::ostream &operator<<(std::ostream &stream, const BaseIndexFileIndexEntry &entry)
{
    return stream << "BaseInx{ord=" << entry.index << "; MC=" << entry.meterCounter << '}';
}

} // namespace Tavrin::Torvik::RobotData
