/*
 * Turns one line of the robot CSV into a data point: it splits the line at commas, demands exactly
 * seven fields, parses them strictly and reorders them for the point's constructor. One bad field
 * rejects the whole line with an exception, so no partly filled point is returned.
 */
#include "CsvMeasurementDataExtractor.h"

#include "CsvNumbers.h"

namespace Tavrin::Torvik::Input {

CsvMeasurementDataExtractor::CsvMeasurementDataExtractor(const Path &path)
    : CsvDataExtractor(path, Output::robotColumns, ',')
{ }

CsvMeasurementDataExtractor::~CsvMeasurementDataExtractor() = default;

RobotData::RobotLiveDataPoint CsvMeasurementDataExtractor::extractEntryFromLine(
        const std::string &line)
{
    const std::vector<std::string_view> fields = splitFields(line, ',', 7);
    if (fields.size() != 7)
        throw TorvikError(fmt::format("Container size ({}) doesn't match the required size ({}). "
                                      "-- Are the input data correct? Did you pass correct "
                                      "container?",
                                      fields.size(), 7),
                          4);
    const auto failed = [] {
        return TorvikError("Could not parse (at least) one of values: `a field is not a number`.",
                           1);
    };
    std::optional<std::uint32_t> frameNumber;
    // An empty frame number is legal and stays unset; the CSV writer leaves the field empty for
    // such points.
    if (!fields[0].empty()) {
        frameNumber = parseCsvUnsigned32(fields[0]);
        if (!frameNumber)
            throw failed();
    }
    float values[6];
    for (std::size_t i = 0; i < 6; ++i) {
        // Shifted by one, as field 0 is the frame number.
        const std::optional<float> value = parseCsvFloat(fields[i + 1]);
        if (!value)
            throw failed();
        values[i] = *value;
    }
    // The columns run traveled distance, laser distance, laser angle, roll, pitch, yaw, but the
    // constructor takes the three rotations first and the traveled distance after the laser angle.
    return RobotData::RobotLiveDataPoint({values[3], values[4], values[5]}, values[1], values[2],
                                         values[0], frameNumber, PointValidityStatus::Valid);
}

} // namespace Tavrin::Torvik::Input
