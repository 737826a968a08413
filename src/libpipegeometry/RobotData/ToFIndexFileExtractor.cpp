/*
 * Turns the lines of a time-of-flight index file into entries and then removes those whose meter
 * counter is implausible. createIndexEntry checks the values of a line and converts them to the
 * project unit, which it takes from the global settings, so the unit must be set before lines are
 * parsed. verifyAndFixContent then works on the collected m_data: findMeterCounterGlitches names
 * the suspect positions, and they are reported and cut out, or an error is thrown.
 */
#include "ToFIndexFileExtractor.h"

#include <algorithm>
#include <cmath>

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
    // A glitch of the sensor or the counter is no measurement.
    for (const auto &[value, name] : {std::pair<float, const char *>{meterCounter, "MeterCounter"},
                                      {pan, "SensorPanAngle"},
                                      {distance, "ToF_Distance"}}) {
        if (!std::isfinite(value))
            throw VifExtractorError(14, "The value of `" + std::string(name)
                                                + "` is not a finite number: `" + fields[0] + ";"
                                                + fields[1] + ";" + fields[2] + "`.");
    }
    if (!(distance > 0.f))
        throw VifExtractorError(14, "The value of `ToF_Distance` is not a positive distance: `"
                                            + fields[2] + "`.");
    // The line holds metres and degrees: 2 m becomes 6.56168 in a project in feet, and a pan of 90
    // becomes about 1.5708 rad.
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
    // Position 3, the sensor id, is an integer and is left alone.
    replaceDecimalCommas(fields, {0, 1, 2});
}

// More than a quarter of glitches throws whatever ThrowOnError says: 25 of 100 pass on to the
// repair, 26 of 100 do not.
void ToFIndexFileExtractor::verifyAndFixContent()
{
    const float unitsPerMetre = settings.projectDistanceUnit == DistanceUnit::ft ? 3.28084f : 1.f;
    const std::vector<std::size_t> glitches = findMeterCounterGlitches(m_data, unitsPerMetre);
    if (glitches.empty())
        return;
    // Most of the file cannot be wrong: then the counter itself is unusable.
    if (glitches.size() * 4 > m_data.size())
        throw VifExtractorError(14, "The meter counters of " + std::to_string(glitches.size())
                                            + " of " + std::to_string(m_data.size())
                                            + " time-of-flight entries are implausible.");
    // Each glitch is registered before the possible throw; with ThrowOnError the first one ends
    // the loop and m_data stays unchanged.
    for (const std::size_t position : glitches) {
        const ToFIndexFileIndexEntry &entry = m_data[position];
        ErrorsRegistry::getInstance().unparsableIndexEntries.push_back(
                "Val" + std::to_string(entry.index));
        SPDLOG_ERROR("The meter counter of index {} ({}) is far from those of the indexes around "
                     "it.",
                     entry.index, entry.meterCounter);
        if (settings.ThrowOnError)
            throw VifExtractorError(14, "Implausible meter counter in index "
                                                + std::to_string(entry.index) + ".");
    }
    SPDLOG_WARN("{} Leaving out {} indexes with an implausible meter counter.", "[FB]",
                glitches.size());
    std::vector<ToFIndexFileIndexEntry> kept;
    kept.reserve(m_data.size() - glitches.size());
    // One cursor is enough because the positions come in ascending order; an unsorted list would
    // leave glitches in.
    std::size_t next = 0;
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        if (next < glitches.size() && glitches[next] == i)
            ++next;
        else
            kept.push_back(m_data[i]);
    }
    m_data = std::move(kept);
}

// The counters must not be NaN, since sorting and nth_element need a proper order;
// createIndexEntry already refuses such values.
std::vector<std::size_t> findMeterCounterGlitches(
        const std::vector<ToFIndexFileIndexEntry> &entries, float unitsPerMetre)
{
    // Entries looked at on each side: a run of a few corrupt values stays a minority of a side.
    constexpr std::size_t reach = 8;
    const std::size_t n = entries.size();
    std::vector<std::size_t> glitches;
    if (n < 3)
        return glitches;
    // The typical travel per entry from the bulk of the counters, which a few
    // corrupt values cannot move.
    std::vector<float> sorted;
    sorted.reserve(n);
    for (const ToFIndexFileIndexEntry &entry : entries)
        sorted.push_back(entry.meterCounter);
    std::sort(sorted.begin(), sorted.end());
    // A twentieth is cut off at both ends. With 100 entries this is sorted[94] - sorted[5], which
    // spans 89 steps, the same 100 - 1 - 2 * 5 that the next line divides by.
    const double bulk = double(sorted[n - 1 - n / 20]) - double(sorted[n / 20]);
    const double typicalStep = bulk / double(std::max<std::size_t>(1, n - 1 - 2 * (n / 20)));
    // The metre is the floor: steps of 0.02 m would give 0.4 m, so 1 m holds, while steps of 0.1 m
    // raise the limit to 2 m.
    const double limit = std::max(double(unitsPerMetre), 20.0 * typicalStep);

    // A corrupt value lies far from the counters on both of its sides; at a real jump the entry
    // before it still agrees with those before, the entry after with those after.
    const auto farFromMiddle = [limit](std::vector<float> &side, float value) {
        // The first and last entries have one empty side, so the other side alone decides about
        // them.
        if (side.empty())
            return true;
        const auto middle = side.begin() + std::ptrdiff_t(side.size() / 2);
        // Reorders the side in place, which is fine because both sides are filled anew for each
        // entry.
        std::nth_element(side.begin(), middle, side.end());
        return std::abs(double(value) - double(*middle)) > limit;
    };
    std::vector<float> before;
    std::vector<float> after;
    for (std::size_t i = 0; i < n; ++i) {
        before.clear();
        after.clear();
        for (std::size_t j = i >= reach ? i - reach : 0; j < i; ++j)
            before.push_back(entries[j].meterCounter);
        for (std::size_t j = i + 1; j <= std::min(n - 1, i + reach); ++j)
            after.push_back(entries[j].meterCounter);
        const float value = entries[i].meterCounter;
        // With a limit of 1, a lone 50 among values near 1 is far from both sides. In 1, 1, 1, 9,
        // 9, 9 the first 9 is far from those before but agrees with those after, and stays.
        if (farFromMiddle(before, value) && farFromMiddle(after, value))
            glitches.push_back(i);
    }
    return glitches;
}

} // namespace Tavrin::Torvik::RobotData
