#include "ToFIndexFileExtractor.h"

namespace Tavrin::Torvik::RobotData {

ToFIndexFileExtractor::ToFIndexFileExtractor(const Path &path)
    : AbstractIndexFileExtractor(path, "ToF", Presets::FileIO::FileType::Ini)
{ }

ToFIndexFileExtractor::~ToFIndexFileExtractor() = default;

std::string ToFIndexFileExtractor::getSectionName() const
{
    return "TofData";
}

ToFIndexFileIndexEntry ToFIndexFileExtractor::createIndexEntry(std::uint64_t index,
                                                               const Fields &fields) const
{
    requireFieldCount(fields);
    float meterCounter = parseValue<float>(fields[0], "MeterCounter");
    const auto pan = parseValue<float>(fields[1], "SensorPanAngle");
    float distance = parseValue<float>(fields[2], "ToF_Distance");
    const auto sensorId = parseValue<std::uint64_t>(fields[3], "SensorId");
    if (settings.projectDistanceUnit == DistanceUnit::ft) {
        meterCounter *= 3.28084f;
        distance *= 3.28084f;
    } else if (settings.projectDistanceUnit != DistanceUnit::m) {
        throw TorvikError("Unsupported distance unit.", 9);
    }
    return ToFIndexFileIndexEntry(index, meterCounter, pan * 3.1415927f / 180.f, distance,
                                  sensorId);
}

void ToFIndexFileExtractor::normalizeDecimalSeparators(Fields &fields) const
{
    replaceDecimalCommas(fields, {0, 1, 2});
}

} // namespace Tavrin::Torvik::RobotData
