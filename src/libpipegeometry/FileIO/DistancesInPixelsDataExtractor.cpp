#include "DistancesInPixelsDataExtractor.h"

#include "CsvNumbers.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace Tavrin::Torvik::Input {

DistancesInPixelsDataExtractor::DistancesInPixelsDataExtractor(const Path &path)
    : CsvDataExtractor(path, Output::distancesInPixelsColumns, ',')
{ }

DistancesInPixelsDataExtractor::~DistancesInPixelsDataExtractor() = default;

DistanceInPixelsLine DistancesInPixelsDataExtractor::extractEntryFromLine(const std::string &line)
{
    const std::vector<std::string_view> fields = splitFields(line, ',', 2);
    if (fields.size() != 2)
        throw TorvikError(fmt::format("Container size ({}) doesn't match the required size ({}). "
                                      "-- Are the input data correct? Did you pass correct "
                                      "container?",
                                      fields.size(), 2),
                          4);
    // A field that is not a number is a line error like any other (logged and
    // skipped, or the whole file refused with ThrowOnError): one damaged line
    // must not end the reading as an error the pipelines cannot name.
    std::optional<float> distance;
    if (!fields[1].empty()) {
        distance = parseCsvFloat(fields[1]);
        if (!distance)
            throw TorvikError("distance_px is not a number: " + std::string(fields[1]), 1);
    }
    const std::optional<std::uint32_t> frame = parseCsvUnsigned32(fields[0]);
    if (!frame)
        throw TorvikError("frame_id is not a number: " + std::string(fields[0]), 1);
    // Two laser spots are a positive, finite number of pixels apart; anything
    // else is a glitch of the spot search and measures no wall.
    if (distance && !(std::isfinite(*distance) && *distance > 0.f)) {
        SPDLOG_WARN("Frame {} has an impossible laser spot distance ({} px); it measures nothing.",
                    *frame, std::string(fields[1]));
        return {*frame, ImageProcessing::DistanceEntry(
                                std::nullopt, PointValidityStatus::InvalidLaserSpotsPosition, {},
                                std::nullopt)};
    }
    return {*frame,
            ImageProcessing::DistanceEntry(distance, PointValidityStatus::Valid, {}, std::nullopt)};
}

} // namespace Tavrin::Torvik::Input
