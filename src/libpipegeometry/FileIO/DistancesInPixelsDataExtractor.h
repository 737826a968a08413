#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "CsvOutputFileGenerator.h"
#include "MeasurementDataExtractor.h"

#include <cstdint>
#include <utility>

namespace Tavrin::Torvik::Input {

using DistanceInPixelsLine = std::pair<std::uint32_t, ImageProcessing::DistanceEntry>;

// Reads the dist_px CSV into distance entries by frame number. A field that is
// not a number ends the whole reading with std::invalid_argument.
class LIBPIPEGEOMETRY_EXPORT DistancesInPixelsDataExtractor
    : public CsvDataExtractor<Output::DistancesInPixels, 2, DistanceInPixelsLine>
{
public:
    explicit DistancesInPixelsDataExtractor(const Path &path);
    ~DistancesInPixelsDataExtractor() override;

    DistanceInPixelsLine extractEntryFromLine(const std::string &line) override;
};

} // namespace Tavrin::Torvik::Input
