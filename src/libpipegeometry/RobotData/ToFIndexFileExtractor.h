#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "AbstractIndexFileExtractor.h"
#include "ToFIndexFileIndexEntry.h"

#include <cstddef>
#include <vector>

namespace Tavrin::Torvik::RobotData {

// Reads the "TofData" section of a time-of-flight index file (".ini"): meter
// counter and distance in the project unit, the pan angle in radians. An entry
// with a value that is not finite or a distance that is not positive is
// refused like an unparsable one; entries whose meter counter is a glitch are
// left out after reading (dropMeterCounterGlitches).
class LIBPIPEGEOMETRY_EXPORT ToFIndexFileExtractor
    : public AbstractIndexFileExtractor<std::vector<ToFIndexFileIndexEntry>, 4>
{
public:
    explicit ToFIndexFileExtractor(const Path &path);
    ~ToFIndexFileExtractor() override;

protected:
    std::string getSectionName() const override;
    ToFIndexFileIndexEntry createIndexEntry(std::uint64_t index,
                                            const Fields &fields) const override;
    void normalizeDecimalSeparators(Fields &fields) const override;
    void verifyAndFixContent() override;
};

// The positions of the entries whose meter counter lies far from the counters
// of the entries before it and from those after it (a single corrupt value
// among its neighbours): the rover cannot jump there and back. A counter that
// jumps and stays there is kept on both sides of the jump. Far is more than a metre (in the project
// unit) and more than 20 typical steps between entries.
LIBPIPEGEOMETRY_EXPORT std::vector<std::size_t> findMeterCounterGlitches(
        const std::vector<ToFIndexFileIndexEntry> &entries, float unitsPerMetre);

} // namespace Tavrin::Torvik::RobotData
