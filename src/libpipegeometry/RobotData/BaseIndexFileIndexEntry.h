#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <cstdint>
#include <ostream>

namespace Tavrin::Torvik::RobotData {

// The index number and meter counter common to the lines of both index files.
class LIBPIPEGEOMETRY_EXPORT BaseIndexFileIndexEntry
{
public:
    BaseIndexFileIndexEntry(std::uint64_t index = 0, float meterCounter = 0.f)
        : index(index), meterCounter(meterCounter)
    { }
    virtual ~BaseIndexFileIndexEntry();

    bool isApproximatelyEqual(const BaseIndexFileIndexEntry &other, float distanceTolerance) const;

    std::uint64_t index;
    float meterCounter;
};

LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream,
                                                const BaseIndexFileIndexEntry &entry);

} // namespace Tavrin::Torvik::RobotData
