#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "AbstractIndexFileExtractor.h"
#include "ToFIndexFileIndexEntry.h"

#include <vector>

namespace Tavrin::Torvik::RobotData {

// Reads the "TofData" section of a time-of-flight index file (".ini"): meter
// counter and distance in the project unit, the pan angle in radians.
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
};

} // namespace Tavrin::Torvik::RobotData
