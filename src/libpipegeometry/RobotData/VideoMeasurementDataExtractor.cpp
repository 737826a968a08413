/*
 * Turns per-frame pixel distances into data points that join a camera-to-wall distance with the
 * rover distance and pan angle at the time of the frame. Both public entry points go through
 * runExtraction, which prepares the index data, calibration and scale, converts pixels to wall
 * distances and then builds the points. Each frame number becomes a time through the frame rate,
 * and that time selects the index entries to interpolate between. Entries before the first index
 * or after the last are not extrapolated; the end values are held. Problems are noted in the
 * shared ErrorsRegistry, and the global settings decide whether many of them throw or fall back.
 */
#include "VideoMeasurementDataExtractor.h"

#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavrin::Torvik::RobotData {

namespace {

constexpr float measurementPi = 3.1415927f;

// The error sites of the node choice: flag, code 2 with ThrowOnError, else
// the fall-back that the caller applies.
void missingNode(const std::string &message, bool logError)
{
    // Set before the possible throw, so the flag stays on record even when the caller's fall-back
    // is never reached.
    ErrorsRegistry::getInstance().missingInterpolationNode = true;
    if (logError)
        SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 2);
}

// Reports a point that cannot be made; throws with ThrowOnError.
void reportPointError(std::uint32_t frame, const std::string &message, bool skip)
{
    // The skip argument only controls the warning; leaving out the point is up to the caller. The
    // frame is added on each call, so a frame with two bad values is listed twice.
    ErrorsRegistry::getInstance().invalidFrames.push_back(frame);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 2);
    if (skip)
        SPDLOG_WARN("{} Skipping this data point.", "[FB]");
}

// Divides in double and narrows only the result, so the time compares directly with the float
// times of the index entries. Frame 50 at 25 fps gives 2.0 s.
float frameTime(std::uint32_t frame, double fps)
{
    return static_cast<float>(static_cast<double>(frame) / fps);
}

bool isFiniteValue(float value)
{
    return !std::isnan(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

} // namespace

// The reader is copied, so pan adjustment here does not reach the caller's reader. The index file
// itself is still shared: a missing scale is written to it during preparation.
VideoMeasurementDataExtractor::VideoMeasurementDataExtractor(
        ImageProcessing::DistanceEntries distancesInPixels,
        const ImageProcessing::CameraConfig &cameraConfig, const VideoParameters &videoParameters,
        const VideoIndexFileExtractor &vifExtractor)
    : m_distancesInPixels(std::move(distancesInPixels)),
      m_cameraConfig(cameraConfig),
      m_vifExtractor(vifExtractor),
      m_videoParameters(videoParameters)
{ }

VideoMeasurementDataExtractor::~VideoMeasurementDataExtractor() = default;

void VideoMeasurementDataExtractor::extractData()
{
    // An empty frame set holds no time pair, so prepareExtraction skips its time range check.
    runExtraction(std::set<std::uint32_t>());
}

void VideoMeasurementDataExtractor::extractDataInTimeRange(float startTime, float endTime)
{
    runExtraction(std::make_pair(startTime, endTime));
}

// Brings the reader and the members m_twistDirection, m_calibration and m_scale into the state
// that the later steps read. Index data is extracted only if the reader has not done so already,
// so a reader that was filled and edited beforehand keeps its entries.
void VideoMeasurementDataExtractor::prepareExtraction(
        const ImageProcessing::FrameSelection &selection)
{
    if (!m_vifExtractor.dataExtracted)
        m_vifExtractor.extractData();
    if (const auto *range = std::get_if<std::pair<float, float>>(&selection)) {
        // A NaN end time stands for "up to the last index entry". It has to be replaced here,
        // because every ordered comparison with NaN is false.
        const float end =
                std::isnan(range->second) ? m_vifExtractor.getData().back().time : range->second;
        m_vifExtractor.assertIndexesInTimeRangeAreValid(settings.ThrowOnError, range->first, end);
    }
    // Must come before the twist direction is determined, since that is worked out from the
    // adjusted angles, and the same angles are interpolated later.
    m_vifExtractor.adjustEntriesPanAngles();
    m_twistDirection =
            VideoIndexFileExtractor::determineHelixTwistDirection(m_vifExtractor.getData());
    takeCalibrationFromVif();
    takeScaleFromVifOrCameraConfig();
}

void VideoMeasurementDataExtractor::takeCalibrationFromVif()
{
    // A calibration that is already set wins over the one in the index file.
    if (!m_calibration && m_vifExtractor.getCalibrationParameters())
        m_calibration = m_vifExtractor.getCalibrationParameters();
}

void VideoMeasurementDataExtractor::takeScaleFromVifOrCameraConfig()
{
    // Here the index file wins over the camera configuration, the reverse of the calibration rule.
    // The configured scale is used only when the file has none, and it is then stored in the file.
    if (m_vifExtractor.getCalibrationScale()) {
        m_scale = m_vifExtractor.getCalibrationScale();
    } else {
        m_scale = m_cameraConfig.scalingCoefficient;
        m_vifExtractor.saveCalibrationScale(*m_scale);
    }
}

void VideoMeasurementDataExtractor::runExtraction(const ImageProcessing::FrameSelection &selection)
{
    // Has to run first: the wall distance extractor below is constructed with the calibration and
    // scale that this call sets.
    prepareExtraction(selection);
    ImageProcessing::CameraToWallDistanceDataExtractor cameraToWall(
            m_distancesInPixels, m_videoParameters, m_cameraConfig, settings.projectDistanceUnit,
            m_calibration, m_scale, m_cameraToWallSaveResultFunc);
    cameraToWall.extractData();
    extractDataPoints(cameraToWall.getData(), m_vifExtractor.getData());
}

// Moves previous and next to the two entries between which the value of this frame is
// interpolated. Both are also inputs: when no entry lies at or before the time, previous keeps its
// position from the last call. The value getter decides which entries count as equal, so one
// search serves both meter counter and pan angle. The entries are expected in ascending time order
// and the list must not be empty.
void VideoMeasurementDataExtractor::adjustIndexesToEncloseFrame(
        std::size_t &previous, std::size_t &next, const VideoIndexEntries &vif,
        const std::string &label, const ValueGetter &value, float time)
{
    std::optional<std::size_t> found;
    // Searches from the back, so among entries with the same time the last one is found.
    for (std::size_t i = vif.size(); i-- > 0;) {
        if (!(vif[i].time > time)) {
            found = i;
            break;
        }
    }
    if (found) {
        // The first entry of the run of equal values the found entry ends: on a
        // way back the same counter read on the way out is no node of this frame.
        previous = *found;
        while (previous > 0 && value(vif[previous - 1]) == value(vif[*found]))
            --previous;
    } else {
        missingNode(fmt::format("Previous {} index for frame with time t={:.3f} does not exist.",
                                label, time),
                    true);
        SPDLOG_WARN("{} Skipping `prevIndex` adjustment.", "[FB]");
    }
    // Catches a kept position that does not fit this list, before it is used as a subscript below.
    if (previous >= vif.size()) {
        missingNode(fmt::format("Previous {} index is out of VIF data range.", label), false);
        previous = 0;
        SPDLOG_WARN("{} `prevIndex` set to the first index in the sequence.", "[FB]");
    }
    // If no entry lies at or after the time, the search for next simply continues from previous.
    std::size_t candidate = previous;
    bool nextFound = false;
    for (std::size_t i = previous; i < vif.size(); ++i) {
        if (!(vif[i].time < time)) {
            candidate = i;
            nextFound = true;
            break;
        }
    }
    if (!nextFound) {
        missingNode(fmt::format("Next {} index does not exist.", label), true);
        SPDLOG_WARN("{} `nextTimeIndex` set to `prevIndex`", "[FB]");
    }
    while (candidate + 1 < vif.size() && value(vif[candidate + 1]) == value(vif[candidate]))
        ++candidate;
    next = candidate;
    // Equal values at both nodes mean that the frame lies on a plateau, so next moves one entry on
    // to reach a change. With times 0, 1, 2, 3 and values 0, 5, 5, 8, a frame at 1.5 s starts with
    // entries 1 and 2 and ends with 1 and 3, which interpolates to 5.75. At the end of the list
    // next stays on the last entry.
    if (std::abs(value(vif[previous]) - value(vif[next])) < 1e-6f) {
        ++next;
        if (next >= vif.size())
            next = vif.size() - 1;
    }
    if (next >= vif.size()) {
        missingNode(fmt::format("Next {} index is out of VIF data range.", label), false);
        next = vif.size() - 1;
        SPDLOG_WARN("{} `nextIndex` set to the last index in the sequence.", "[FB]");
    }
}

// Guards the interpolation against nodes that do not enclose the frame. Unlike the missing-node
// cases it throws regardless of ThrowOnError. The margin of 1e-4 s absorbs float rounding: with a
// node at 2.0 s, a frame at 2.00005 s still passes. Both positions must be valid subscripts.
void VideoMeasurementDataExtractor::assertFrameTimeWithinInterpolationNodes(
        int frame, std::size_t previous, std::size_t next, const VideoIndexEntries &vif,
        const std::string &label, float time)
{
    const float before = vif[previous].time;
    const float after = vif[next].time;
    if ((before <= time && time <= after) || std::abs(time - before) < 1e-4f
        || std::abs(time - after) < 1e-4f)
        return;
    const std::string message =
            fmt::format("Frame time for frame #{} (t={:.3f}) is outside VIF {} interpolation "
                        "nodes: t(Inx-{})={:.3f}, t(Inx-{})={:.3f}.",
                        frame, time, label, previous, before, next, after);
    SPDLOG_ERROR(message);
    throw TorvikError(message, 2);
}

void VideoMeasurementDataExtractor::extractDataPoints(
        const ImageProcessing::CameraToWallDistances &cameraToWall, const VideoIndexEntries &vif)
{
    const double fps = m_videoParameters.fps;
    // Written as a negated range test so that a NaN rate is rejected too. Every frame time below
    // is a division by this rate.
    if (!(fps >= minPlausibleFps && fps <= maxPlausibleFps))
        throw TorvikError(fmt::format("Impossible video frame rate: {} (expected {} to {} frames "
                                      "per second).",
                                      fps, minPlausibleFps, maxPlausibleFps),
                          2);
    const auto duration =
            static_cast<float>(static_cast<double>(m_videoParameters.frameCount) / fps);
    const float lastVifTime = vif.back().time;
    SPDLOG_INFO("Video information: FPS = {:.2f};  duration = {:.3f} s  [= #frames / FPS]", fps,
                duration);
    SPDLOG_INFO("Max VIF timestamp: {:.3f} s", lastVifTime);
    if (lastVifTime < duration)
        SPDLOG_WARN("Duration of the whole video is larger than the maximum timestamp in VIF "
                    "(+{0:.3f}s).",
                    duration - lastVifTime);

    const char *emptyRange = "Camera-to-wall distance container processing range is empty.";
    auto start = cameraToWall.begin();
    if (start == cameraToWall.end())
        throw TorvikError(emptyRange, 3);
    // Drops one frame at most. A later frame that still lies before the first index gets the
    // values of the first entry further down, unless ThrowOnError ends the run.
    if (frameTime(start->first, fps) < vif.front().time) {
        SPDLOG_INFO("Initial start frame time ({:.3f} s) is before first index time ({:.3f} s). "
                    "Skipping the first frame.",
                    frameTime(start->first, fps), vif.front().time);
        ++start;
        if (start == cameraToWall.end())
            throw TorvikError(emptyRange, 3);
    }

    const float startTime = frameTime(start->first, fps);
    // The position is taken in the reader's list and held within the list joined
    // here, so that a caller's own list never meets an iterator of another.
    const auto startEntry = m_vifExtractor.findStartIndex(startTime);
    std::size_t distancePrevious =
            std::min(static_cast<std::size_t>(startEntry - m_vifExtractor.getData().begin()),
                     vif.size() - 1);
    // With a single index entry both nodes are that entry, and the interpolation then returns its
    // value unchanged.
    std::size_t distanceNext = std::min(distancePrevious + 1, vif.size() - 1);
    // Distance and pan angle need separate node pairs, because the rover can stand still while the
    // camera turns, and the other way round. Both pairs live outside the frame loop, so each frame
    // starts from the positions of the one before.
    std::size_t panPrevious = distancePrevious;
    std::size_t panNext = distanceNext;
    const ValueGetter meterCounter = [](const VideoIndexFileIndexEntry &e) {
        return e.meterCounter;
    };
    const ValueGetter pan = [](const VideoIndexFileIndexEntry &e) {
        return e.panAngle;
    };
    adjustIndexesToEncloseFrame(distancePrevious, distanceNext, vif, "distance", meterCounter,
                                startTime);
    adjustIndexesToEncloseFrame(panPrevious, panNext, vif, "pan angle", pan, startTime);

    const auto total = static_cast<std::size_t>(std::distance(start, cameraToWall.end()));
    std::size_t processed = 0;
    int lastReported = 0;
    // True while every point so far was valid with a meter counter of zero; once false it stays
    // false.
    bool leading = true;
    // Linear interpolation in double: 10 at 4 s and 12 at 5 s give 10.5 at 4.25 s. Nodes at
    // practically the same time return the first value, which avoids a division by zero. Angles
    // are not wrapped, so halfway between 359 and 1 degrees the result is 180.
    const auto interpolate = [&vif](std::size_t previous, std::size_t next, const ValueGetter &get,
                                    float time) {
        const VideoIndexFileIndexEntry &a = vif[previous];
        const VideoIndexFileIndexEntry &b = vif[next];
        if (std::abs(a.time - b.time) < 1e-6f)
            return get(a);
        return static_cast<float>(static_cast<double>(get(a))
                                  + (static_cast<double>(get(b)) - get(a))
                                            * (static_cast<double>(time) - a.time)
                                            / (static_cast<double>(b.time) - a.time));
    };
    for (auto it = start; it != cameraToWall.end(); ++it) {
        const std::uint32_t frame = it->first;
        const ImageProcessing::CameraToWallDistanceEntry &entry = it->second;
        const auto percent =
                static_cast<int>(static_cast<float>(processed) / static_cast<float>(total) * 100.f);
        if (percent > lastReported) {
            SPDLOG_DEBUG("Completed {}%", percent);
            lastReported = percent;
        }
        ++processed;

        const float time = frameTime(frame, fps);
        adjustIndexesToEncloseFrame(distancePrevious, distanceNext, vif, "distance", meterCounter,
                                    time);
        adjustIndexesToEncloseFrame(panPrevious, panNext, vif, "pan angle", pan, time);
        float travelled = 0.f;
        float panDegrees = 0.f;
        // At or before the first entry its values are taken as they are, and at or after the last
        // entry those of the last. Only times strictly between the two are checked against their
        // nodes and interpolated.
        if (!(time > vif.front().time)) {
            travelled = vif.front().meterCounter;
            panDegrees = vif.front().panAngle;
        } else if (time < vif.back().time) {
            assertFrameTimeWithinInterpolationNodes(static_cast<int>(frame), distancePrevious,
                                                    distanceNext, vif, "distance", time);
            assertFrameTimeWithinInterpolationNodes(static_cast<int>(frame), panPrevious, panNext,
                                                    vif, "pan angle", time);
            travelled = interpolate(distancePrevious, distanceNext, meterCounter, time);
            panDegrees = interpolate(panPrevious, panNext, pan, time);
        } else {
            travelled = vif.back().meterCounter;
            panDegrees = vif.back().panAngle;
        }
        if (std::isnan(travelled)) {
            reportPointError(frame,
                             fmt::format("The point in frame #{} has NaN rover distance.", frame),
                             true);
            continue;
        }
        // Counter-clockwise pan angles are kept at zero or below, so 10 degrees becomes -350, the
        // same camera direction. Zero itself is left alone.
        if (m_twistDirection == HelixTwistDirection::CounterClockwise && panDegrees > 0.f) {
            SPDLOG_WARN("The point in frame #{} has a positive pan angle ({} deg.) even though "
                        "helix is CCW-twisted; auto-corrected it.",
                        frame, panDegrees);
            panDegrees -= 360.f;
        }
        // An entry that is not valid and has no distance keeps this marker and can still become a
        // point with its own status. A valid entry without a distance contradicts itself and is
        // skipped.
        float wall = RobotLiveDataPoint::noDistanceToWall;
        if (entry.isValid()) {
            if (!entry.cameraToWallDistance) {
                reportPointError(frame,
                                 fmt::format("The point in frame #{} has 'valid' status, but no "
                                             "distance set.",
                                             frame),
                                 true);
                continue;
            }
            wall = *entry.cameraToWallDistance;
        } else if (entry.cameraToWallDistance) {
            wall = *entry.cameraToWallDistance;
        }
        // From here on the angle is in radians, the unit stored in the data points; -350 degrees
        // becomes about -6.109.
        const float panRadians = panDegrees * measurementPi / 180.f;
        bool finite = true;
        const std::pair<const char *, float> values[] = {{"distance from camera to pipe", wall},
                                                         {"pan angle", panRadians},
                                                         {"rover distance", travelled}};
        // Goes through all three values instead of stopping at the first bad one, so without
        // ThrowOnError each problem is reported. The skip warning follows once, after the loop.
        for (const auto &[name, number] : values) {
            if (isFiniteValue(number))
                continue;
            reportPointError(frame,
                             fmt::format("Invalid {} for point #{} (NaN or Inf).", name, frame),
                             false);
            finite = false;
        }
        if (!finite) {
            SPDLOG_WARN("{} Skipping this data point.", "[FB]");
            continue;
        }
        PointValidityStatus status = entry.status;
        // Marks only the unbroken run of zero counters at the start. For valid points with
        // counters 0, 0, 0.2, 0 the first two get the special status, while the fourth keeps its
        // own because the third ended the run. Points skipped above do not end it.
        leading = leading && entry.isValid();
        if (leading) {
            if (std::abs(travelled) < 1e-6f) {
                SPDLOG_WARN("Frame #{} has meter counter equals 0.0.", frame);
                status = PointValidityStatus::InitialMeterCounterEqualsZero;
            } else {
                leading = false;
            }
        }
        m_data.emplace_back(std::array<float, 3>{1.f, 1.f, 1.f}, wall, panRadians, travelled, frame,
                            status);
    }
    // Reached when every frame was skipped; the spin check and the summary below then have nothing
    // to work on.
    if (m_data.empty())
        throw TorvikError("No data points were extracted by VideoMeasurementDataExtractor! Try to "
                          "adjust image processing settings and retry.",
                          5);
    // Runs before the count, so that the statuses it changes are included in the reported number.
    verifyCameraSpin();
    const auto invalid = std::count_if(m_data.begin(), m_data.end(),
                                       [](const RobotLiveDataPoint &p) { return !p.isValid(); });
    SPDLOG_INFO("Number of invalid points: {} out of {}", invalid, m_data.size());
}

// Marks points at the start of the data where the camera has not yet turned, replacing any status
// set earlier. The measure is the angle's distance from zero, with a limit of one degree, not the
// change between neighbours.
void VideoMeasurementDataExtractor::verifyCameraSpin()
{
    if (m_data.size() < 2)
        return;
    for (std::size_t i = 1; i < m_data.size(); ++i) {
        // Looks one point ahead and marks the one before it. With angles of 0, 0, 0.5 and 3
        // degrees, points 0 and 1 are marked; the 3 then ends the check, so point 2 keeps its
        // status. If the limit is never passed, all points but the last are marked.
        if (std::abs(m_data[i].cameraCurrentAngle) > measurementPi / 180.f)
            return;
        RobotLiveDataPoint &point = m_data[i - 1];
        point.status = PointValidityStatus::NoCameraSpin;
        SPDLOG_WARN("Data point #{} (frame #{}) has no camera spin.", i - 1,
                    point.frameNumber ? std::to_string(*point.frameNumber) : std::string("?"));
    }
}

} // namespace Tavrin::Torvik::RobotData
