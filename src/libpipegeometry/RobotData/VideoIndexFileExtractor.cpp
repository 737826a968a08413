/*
 * Reads a video index file into entries and keeps its side data: distance unit, laser calibration
 * and time range. The auxiliary sections set members and the global project unit;
 * verifyAndFixContent then checks m_data, repairs it and checks it again. Problems are logged or
 * noted in ErrorsRegistry, and for those with a fall-back settings.ThrowOnError decides between an
 * exception and carrying on. The static helpers work on the entry lists handed to them, and
 * saveCalibrationScale writes a new scale back into the file.
 */
#include "VideoIndexFileExtractor.h"

#include "MovementDirection.h"

#include "libpipegeometry/core/ErrorSite.h"

#include <boost/property_tree/ini_parser.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <set>
#include <sstream>

namespace Tavrin::Torvik::RobotData {

namespace {

constexpr float vifAngleTolerance = 1e-6f;
// Revolutions per second, estimated over three neighbouring entries. Above this value a peak is
// only reported; above the next one it can also throw.
constexpr double suspiciousRotationSpeed = 2.0;
constexpr double rejectedRotationSpeed = 5.0;

// An empty list gives NONE, so a message with only suspicious entries still reads complete; {3, 7}
// gives `3, 7`.
std::string joinVifPositions(const std::vector<std::size_t> &positions)
{
    if (positions.empty())
        return "NONE";
    std::string text;
    for (const std::size_t position : positions)
        text += (text.empty() ? "" : ", ") + std::to_string(position);
    return text;
}

bool vifDiffersFrom(float value, float wanted)
{
    // Negated so that NaN counts as different.
    return !(std::abs(value - wanted) < vifAngleTolerance);
}

} // namespace

VideoIndexFileExtractor::VideoIndexFileExtractor(const Path &path)
    : AbstractIndexFileExtractor(path, "VIF", Presets::FileIO::FileType::Txt)
{ }

VideoIndexFileExtractor::~VideoIndexFileExtractor() = default;

std::string VideoIndexFileExtractor::getSectionName() const
{
    return "Indexing";
}

VideoIndexFileIndexEntry VideoIndexFileExtractor::createIndexEntry(std::uint64_t index,
                                                                   const Fields &fields) const
{
    requireFieldCount(fields);
    const auto time = parseValue<float>(fields[0], "Time");
    const auto meterCounter = parseValue<float>(fields[1], "MeterCounter");
    const auto code = parseValue<std::uint32_t>(fields[2], "ObservationCode");
    const auto pan = parseValue<float>(fields[3], "PanAngle");
    const auto tilt = parseValue<float>(fields[4], "TiltAngle");
    // The line starts with the time, but the constructor takes the counter first.
    return VideoIndexFileIndexEntry(index, meterCounter, time, code, pan, tilt);
}

void VideoIndexFileExtractor::normalizeDecimalSeparators(Fields &fields) const
{
    // Position 2 is the observation code, an integer, and is left out.
    replaceDecimalCommas(fields, {0, 1, 3, 4});
}

void VideoIndexFileExtractor::extractAuxiliaryData(const boost::property_tree::ptree &tree)
{
    extractDistanceUnit(tree);
    extractCalibrationParameters(tree);
    extractTimeRange(tree);
}

// The first pass reports what is wrong before fixContent changes it and, with ThrowOnError, stops
// there. The second pass reports what the repair does not touch, such as gaps in the indexes.
void VideoIndexFileExtractor::verifyAndFixContent()
{
    assertContentIsValid();
    fixContent();
    assertContentIsValid();
}

void VideoIndexFileExtractor::extractDistanceUnit(const boost::property_tree::ptree &tree)
{
    // A missing key throws here; only an unknown unit has the fall-back to metres.
    const std::string unit = cleanValue(tree.get<std::string>("IndexInfo.DistanceUnit"));
    if (unit == "m") {
        m_distanceUnit = DistanceUnit::m;
    } else if (unit == "ft") {
        m_distanceUnit = DistanceUnit::ft;
    } else {
        ErrorsRegistry::getInstance().unknownDistanceUnit = unit;
        const std::string message = "Unknown distance unit: " + unit;
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 3);
        SPDLOG_WARN("{} Using a fall-back value: {}", "[FB]", "m");
        m_distanceUnit = DistanceUnit::m;
    }
    // The choice is global: the time-of-flight extractor and isRoverMoving work with the unit
    // stored here.
    settings.projectDistanceUnit = m_distanceUnit;
}

// A missing key gives nullopt without a message. A decimal comma is accepted, so `0,98` reads as
// 0.98. An unparsable value is flagged and then either rethrown or treated as missing.
std::optional<float> VideoIndexFileExtractor::extractDoubleOptValue(
        const boost::property_tree::ptree &section, const std::string &sectionName,
        const std::string &key)
{
    const auto found = section.find(key);
    if (found == section.not_found())
        return std::nullopt;
    try {
        std::string value = cleanValue(found->second.data());
        std::replace(value.begin(), value.end(), ',', '.');
        return parseValue<float>(value, sectionName + "." + key);
    } catch (const std::exception &) {
        ErrorsRegistry::getInstance().calibrationSettingsUnparsable = true;
        SPDLOG_ERROR("Cannot parse calibration settings from VIF file");
        if (settings.ThrowOnError)
            throw;
        SPDLOG_WARN("{} Skipping calibration.", "[FB]");
        return std::nullopt;
    }
}

// The pair is kept only when both values exist and the slope is not practically zero. With
// ThrowOnError a lone intercept throws code 4, a lone slope 5 and a zero slope 6; otherwise the
// case is flagged and m_calibration is left as it was. Having neither value is no error.
void VideoIndexFileExtractor::extractCalibrationParameters(const boost::property_tree::ptree &tree)
{
    const auto section = tree.find("LaserCalibration");
    if (section == tree.not_found()) {
        SPDLOG_INFO("No calibration parameteres defined in VIF.");
        return;
    }
    const std::string name = "LaserCalibration";
    const std::optional<float> slope = extractDoubleOptValue(section->second, name, "Slope");
    const std::optional<float> intercept =
            extractDoubleOptValue(section->second, name, "Intercept");
    ErrorsRegistry &registry = ErrorsRegistry::getInstance();
    const auto slopeOnly = [&registry] {
        registry.onlyOneCalibrationParameter = true;
        if (settings.ThrowOnError)
            throw VifExtractorError(5, "Only slope calibration parameter was defined.");
        SPDLOG_WARN("Skipping calibration.");
    };
    if (!slope && intercept) {
        registry.onlyOneCalibrationParameter = true;
        const std::string message = "Only intercept calibration parameter was defined.";
        SPDLOG_ERROR(message);
        if (settings.ThrowOnError)
            throw VifExtractorError(4, message);
        SPDLOG_WARN("Skipping calibration.");
    } else if (slope && std::abs(*slope) < 1e-6f) {
        // Tested ahead of the lone slope, so without ThrowOnError a zero slope that also lacks an
        // intercept sets both flags.
        registry.zeroCalibrationSlope = true;
        if (settings.ThrowOnError)
            throw VifExtractorError(6, "Calibration slope cannot be 0.0! - Correct VIF.");
        if (!intercept)
            slopeOnly();
        else
            SPDLOG_WARN("Skipping calibration.");
    } else if (slope && !intercept) {
        slopeOnly();
    } else if (slope && intercept) {
        m_calibration = std::make_pair(*slope, *intercept);
    }
    // The scale does not depend on the pair, yet a throw above leaves it unread.
    m_calibrationScale = extractDoubleOptValue(section->second, name, "Scale");
}

void VideoIndexFileExtractor::extractTimeRange(const boost::property_tree::ptree &tree)
{
    const auto section = tree.find("Application");
    if (section == tree.not_found()) {
        SPDLOG_INFO("No application parameteres defined in VIF.");
        return;
    }
    m_timeStart = extractDoubleOptValue(section->second, "Application", "TimeStartSec");
    m_timeEnd = extractDoubleOptValue(section->second, "Application", "TimeEndSec");
}

VideoIndexEntries::const_iterator VideoIndexFileExtractor::findStartIndex(float time) const
{
    if (m_data.empty())
        throw TorvikError("Could not determine start index. Reason: no indexes were extracted.", 2);
    for (auto it = m_data.end(); it != m_data.begin();) {
        --it;
        if (!(it->time > time) && !std::isnan(time))
            return it;
    }
    ErrorsRegistry::getInstance().startIndexFrameTime = time;
    const std::string message =
            fmt::format("Could not determine start index. Reason: first frame time ({:.3f} sec) "
                        "smaller than first index time ({:.3f} sec).",
                        time, m_data.front().time);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 2);
    SPDLOG_WARN("{} Using a fall-back value (i.e., first index time): {:.3f}", "[FB]",
                m_data.front().time);
    return m_data.begin();
}

// The counterpart of findStartIndex: the first entry at or after the time, which is the one at 2
// for a request of 1.5, so the two together enclose it.
VideoIndexEntries::const_iterator VideoIndexFileExtractor::findStopIndex(float time) const
{
    if (m_data.empty())
        throw TorvikError("Could not determine stop index. Reason: no indexes were extracted.", 2);
    // A time that is not a number has no stop entry, as it has no start entry.
    for (auto it = m_data.begin(); it != m_data.end(); ++it) {
        if (!(it->time < time) && !std::isnan(time))
            return it;
    }
    ErrorsRegistry::getInstance().stopIndexFrameTime = time;
    const std::string message =
            fmt::format("Could not determine stop index. Reason: last frame time ({:.3f} sec) "
                        "greater than last index time ({:.3f} sec).",
                        time, m_data.back().time);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 2);
    SPDLOG_WARN("{} Using a fall-back value (i.e., last index time): {:.3f}", "[FB]",
                m_data.back().time);
    return m_data.end() - 1;
}

void VideoIndexFileExtractor::assertContentIsValid() const
{
    // Must come first, because the calls after it use front() and back().
    assertHasAtLeastTwoIndexes();
    assertFirstIndexHasPanAngle0deg(settings.ThrowOnError);
    assertIndexesInTimeRangeAreValid(settings.ThrowOnError, m_data.front().time,
                                     m_data.back().time);
}

void VideoIndexFileExtractor::assertHasAtLeastTwoIndexes() const
{
    if (m_data.size() >= 2)
        return;
    const std::string message = "The file has less than " + std::to_string(2) + " indexes.";
    SPDLOG_WARN(message);
    // Thrown whatever ThrowOnError says, since the repair cannot add entries.
    throw VifExtractorError(9, message);
}

void VideoIndexFileExtractor::assertFirstIndexHasPanAngle0deg(bool throwOnError) const
{
    if (!vifDiffersFrom(m_data.front().panAngle, 0.f))
        return;
    const std::string message = "Pan angle for index Val00000 should be 0.0!";
    SPDLOG_WARN(message);
    if (throwOnError)
        throw VifExtractorError(11, message);
}

// The stop entry belongs to the range, hence the copy up to stop + 1. An empty range passes all
// four checks.
void VideoIndexFileExtractor::assertIndexesInTimeRangeAreValid(bool throwOnError, float startTime,
                                                               float stopTime) const
{
    const auto start = findStartIndex(startTime);
    const auto stop = findStopIndex(stopTime);
    // Index times that do not rise can put the stop before the start.
    const VideoIndexEntries range =
            stop >= start ? VideoIndexEntries(start, stop + 1) : VideoIndexEntries();
    assertIndexesAreComplete(range, throwOnError);
    assertNoCameraPanRotationGlitch(range, throwOnError);
    assertMeterCounterSequenceIsMonotonic(range, throwOnError);
    assertTiltValueIs90deg(range, throwOnError);
}

void VideoIndexFileExtractor::assertIndexesAreComplete(const VideoIndexEntries &entries,
                                                       bool throwOnError)
{
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // Each index must be exactly one above its predecessor, so duplicates and steps back fail
        // just like gaps; the first index may be any number.
        if (entries[i].index == entries[i - 1].index + 1)
            continue;
        const std::string message = "Data lines for frames are missing or the indexes aren't "
                                    "sequential (when processing index with key: "
                                    + std::to_string(entries[i].index) + ").";
        SPDLOG_ERROR(message);
        if (throwOnError)
            throw VifExtractorError(7, message);
    }
}

// A pan angle above both neighbours is either an ordinary wrap or a glitch. The wrap is undone
// according to the spin direction, and the speed needed to pass through all three angles tells the
// two apart.
void VideoIndexFileExtractor::assertNoCameraPanRotationGlitch(const VideoIndexEntries &entries,
                                                              bool throwOnError)
{
    if (entries.size() <= 2)
        return;
    std::size_t first = 0;
    while (first < entries.size() && !vifDiffersFrom(entries[first].panAngle, 0.f))
        ++first;
    if (first == entries.size())
        return;
    const HelixTwistDirection direction = determineHelixTwistDirection(entries);
    std::vector<std::size_t> rejected;
    std::vector<std::size_t> suspicious;
    // Starts at 1 or later and ends one early because both neighbours are read.
    for (std::size_t i = std::max<std::size_t>(1, first); i + 1 < entries.size(); ++i) {
        const double previous = entries[i - 1].panAngle;
        const double current = entries[i].panAngle;
        const double next = entries[i + 1].panAngle;
        if (!(previous < current && current > next))
            continue;
        double step1 = 0;
        double step2 = 0;
        // Counter-clockwise angles fall, so the rise into the peak holds the wrap: 10, 350, 330
        // gives steps of 20 and 20. For 100, 200, 90 they are 260 and 110, which within 0.2 s
        // makes 5.14 rev/s and is rejected.
        if (direction == HelixTwistDirection::CounterClockwise) {
            step1 = std::abs(current - (previous + 360.0));
            step2 = std::abs(next - current);
        } else {
            // Clockwise, the wrap lies after the peak: 340, 350, 5 gives steps of 10 and 15.
            step1 = std::abs(current - previous);
            step2 = std::abs(next + 360.0 - current);
        }
        const double speed = (step1 + step2) / 360.0
                             / (static_cast<double>(entries[i + 1].time) - entries[i - 1].time);
        if (speed > rejectedRotationSpeed)
            rejected.push_back(i);
        else if (speed > suspiciousRotationSpeed)
            suspicious.push_back(i);
        else
            continue;
        SPDLOG_DEBUG("Camera spinning issue at index position {} (meter counter {:.4f}): "
                     "estimated rotation speed {:.3f} rev/s.",
                     i, entries[i].meterCounter, speed);
    }
    if (rejected.empty() && suspicious.empty())
        return;
    const std::string message =
            fmt::format("Indexes with camera pan rotation glitches: rejected -- {}; suspicious -- "
                        "{}.",
                        joinVifPositions(rejected), joinVifPositions(suspicious));
    SPDLOG_WARN(message);
    // Suspicious entries alone do not throw. The positions in the message count within the checked
    // range and are not index numbers.
    if (!rejected.empty() && throwOnError)
        throw VifExtractorError(16, message);
}

// The majority of steps sets the direction and the minority is reported: 0, 1, 2, 1.5, 3 rises
// three times and falls once, so position 3 is named. Equal neighbours count for neither side, and
// a tie passes because no direction prevails.
void VideoIndexFileExtractor::assertMeterCounterSequenceIsMonotonic(
        const VideoIndexEntries &entries, bool throwOnError)
{
    if (entries.size() <= 2)
        return;
    std::vector<std::size_t> falling;
    std::vector<std::size_t> rising;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].meterCounter < entries[i - 1].meterCounter)
            falling.push_back(i);
        else if (entries[i].meterCounter > entries[i - 1].meterCounter)
            rising.push_back(i);
    }
    if (falling.size() == rising.size())
        return;
    const std::vector<std::size_t> &offending = rising.size() > falling.size() ? falling : rising;
    if (offending.empty())
        return;
    const std::string message = fmt::format("Indexes with non-monotonic meter counter: {}.",
                                            joinVifPositions(offending));
    SPDLOG_ERROR(message);
    if (throwOnError)
        throw VifExtractorError(15, message);
}

void VideoIndexFileExtractor::assertTiltValueIs90deg(const VideoIndexEntries &entries,
                                                     bool throwOnError)
{
    std::string invalid;
    // Throwing stops at the first entry off 90 degrees; otherwise they are all gathered into one
    // warning.
    for (const VideoIndexFileIndexEntry &entry : entries) {
        if (!vifDiffersFrom(entry.tiltAngle, 90.f))
            continue;
        if (throwOnError) {
            const std::string message =
                    fmt::format("Index #{}: Tilt={}, but currently only 90.0 degrees is "
                                "supported!",
                                entry.index, entry.tiltAngle);
            SPDLOG_WARN(message);
            throw VifExtractorError(12, message);
        }
        invalid += std::to_string(entry.index) + " ";
    }
    if (!invalid.empty())
        SPDLOG_WARN("Indexes with invalid tilt value (different than 90.0 deg.): {}", invalid);
}

void VideoIndexFileExtractor::fixContent()
{
    SPDLOG_DEBUG("Auto-fixing VIF data...");
    if (!m_data.empty() && vifDiffersFrom(m_data.front().panAngle, 0.f)) {
        m_data.front().panAngle = 0.f;
        SPDLOG_DEBUG("Fixed pan angle for index Val00000 (new value: {}).", 0.f);
    }
    // Ends before the last entry because the repair may read the next one.
    for (std::size_t i = 0; i + 1 < m_data.size(); ++i) {
        VideoIndexFileIndexEntry &entry = m_data[i];
        if (!vifDiffersFrom(entry.tiltAngle, 90.f))
            continue;
        // Below 1 degree the counter and the pan angle are taken over from the next entry as well;
        // at 85 degrees only the tilt is overwritten.
        if (entry.tiltAngle < 1.f) {
            entry.meterCounter = m_data[i + 1].meterCounter;
            entry.panAngle = m_data[i + 1].panAngle;
        }
        entry.tiltAngle = 90.f;
    }
    SPDLOG_DEBUG("Auto-fixing VIF data completed.");
}

// Votes on the wrapped angles: a wrap counts as one step the wrong way and is outvoted by the
// ordinary ones. Ties and lists with fewer than two entries give counter-clockwise.
HelixTwistDirection VideoIndexFileExtractor::determineHelixTwistDirection(
        const VideoIndexEntries &entries)
{
    if (entries.size() < 2)
        return HelixTwistDirection::CounterClockwise;
    std::size_t rises = 0;
    std::size_t falls = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].panAngle > entries[i - 1].panAngle)
            ++rises;
        else if (entries[i].panAngle < entries[i - 1].panAngle)
            ++falls;
    }
    if (rises <= falls)
        return HelixTwistDirection::CounterClockwise;
    // With the setting on, clockwise is never returned: it is flagged and then either thrown or
    // replaced, so this query can throw for its callers.
    if (!settings.EnforceCameraCcwRotation)
        return HelixTwistDirection::Clockwise;
    ErrorsRegistry::getInstance().clockwiseCameraSpin = true;
    const std::string message = "Detected camera spin direction: CW";
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 2);
    SPDLOG_WARN("{} Enforcing {}, but the results might be skewed if the video was recorded "
                "using other camera spin direction.",
                "[FB]", "CounterClockwise");
    return HelixTwistDirection::CounterClockwise;
}

// Unrolls the angles into a continuous course by adding or subtracting a full turn per wrap.
// Counter-clockwise, 10, 350, 200, 30, 340 becomes 10, -10, -160, -330, -380; clockwise, 350, 10
// becomes 350, 370.
void VideoIndexFileExtractor::adjustPanAngles(VideoIndexEntries &entries)
{
    const HelixTwistDirection direction = determineHelixTwistDirection(entries);
    const bool clockwise = direction == HelixTwistDirection::Clockwise;
    bool negative = false;
    for (VideoIndexFileIndexEntry &entry : entries) {
        if (entry.panAngle < 0.f) {
            entry.panAngle += 360.f;
            negative = true;
        }
    }
    if (negative)
        SPDLOG_INFO("VIF contained negative pan angle values.");
    std::size_t wraps = 0;
    // The comparisons need the unshifted neighbours, which the loop below overwrites in entries.
    std::vector<float> original;
    original.reserve(entries.size());
    for (const VideoIndexFileIndexEntry &entry : entries)
        original.push_back(entry.panAngle);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool wrap = false;
        if (i == 0) {
            // The first entry has no neighbour: counter-clockwise, an angle above 180 is taken as
            // already past 0, so 350 becomes -10.
            wrap = !clockwise && original[0] > 180.f;
        } else {
            const float previous = original[i - 1];
            const float current = original[i];
            if (clockwise)
                wrap = (previous > 180.f && current <= 180.f) || current < previous;
            else
                wrap = (previous <= 180.f && current > 180.f) || previous < current;
        }
        if (wrap)
            ++wraps;
        const float shift = 360.f * static_cast<float>(wraps);
        entries[i].panAngle = clockwise ? original[i] + shift : original[i] - shift;
    }
}

RoverMovementDirection VideoIndexFileExtractor::determineRoverMovementDirection(
        const VideoIndexEntries &entries)
{
    // Two entries are too few here, although the vote itself would accept them.
    if (entries.size() < 3)
        return RoverMovementDirection::unknown;
    return majorityMovementDirection(
            entries, [](const VideoIndexFileIndexEntry &entry) { return entry.meterCounter; });
}

// The file is read again, so its other settings are carried over and not rebuilt from members. If
// it cannot be parsed and ThrowOnError is off, the problem is flagged and the file stays as it is,
// without the new scale.
void VideoIndexFileExtractor::saveCalibrationScale(float scale) const
{
    boost::property_tree::ptree tree;
    {
        // Lives in a block of its own so that the file is closed before the rename replaces it,
        // which some platforms refuse for an open file.
        std::ifstream stream(m_path.getAbsoluteWithLongPathIfNeeded(), std::ios::binary);
        assertFileOpened(stream, m_path, "VIF");
        try {
            tree = readIniFile(stream);
        } catch (const VifExtractorError &) {
            ErrorsRegistry::getInstance().videoIndexFileUnparsable = true;
            if (settings.ThrowOnError)
                throw;
            return;
        }
    }
    std::ostringstream text;
    // Nine significant digits are enough to bring a float back unchanged.
    text.precision(9);
    text << scale;
    tree.put(boost::property_tree::ptree::path_type("LaserCalibration/Scale", '/'), text.str());

    // The file is the operator's recording: never leave it half written.
    const std::filesystem::path target = m_path.getAbsoluteWithLongPathIfNeeded();
    // Stays in the directory of the target, so the rename does not have to cross file systems.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    try {
        // The file-name form of the writer ignores a failing flush; a full card would
        // then put a cut-short file in the recording's place.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream)
            throw TorvikError("Unable to write the VIF file: " + temporary.string(), 12);
        stream.imbue(std::locale::classic());
        boost::property_tree::ini_parser::write_ini(stream, tree);
        // Closing flushes what is still buffered, so a write failure may show only in the check
        // after it.
        stream.close();
        if (stream.fail())
            throw TorvikError("Unable to write the VIF file: " + temporary.string(), 12);
        std::filesystem::rename(temporary, target);
    } catch (...) {
        // Unwinding has already closed the stream. The error code keeps a failed removal from
        // replacing the exception that is passed on.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

} // namespace Tavrin::Torvik::RobotData
