/*
 * Turns index lines into nodes of time and distance and answers which distance belongs to a video
 * time. The constructor copies the entries and builds the series at once: the course of the
 * counter is classed as rising, falling or two-legged, and entries that advance in both time and
 * distance become nodes. videoTimeToDistance interpolates between those nodes, and the range
 * methods report the times they span. The free functions at the end work on raw entries and find
 * when the rover sets off.
 */
#include "VideoIndexFileDataAnalyzer.h"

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

// Starting values for the walk below: an ordinary first entry compares as further and later than
// them and so becomes a node.
constexpr float analyzerLowestFloat = -std::numeric_limits<float>::max();
constexpr float analyzerHighestFloat = std::numeric_limits<float>::max();

// Interpolates linearly. Needs a non-empty series with strictly rising times, which keeps the
// divisor above zero. Times {0, 2} with distances {0, 10} give 2.5 at 0.5; outside the series the
// end value is returned.
float lookUpSeries(const std::vector<float> &times, const std::vector<float> &distances, float time)
{
    const std::size_t m = times.size();
    const auto k = static_cast<std::size_t>(std::lower_bound(times.begin(), times.end(), time)
                                            - times.begin());
    if (k == 0)
        return distances.front();
    if (k >= m)
        return distances.back();
    return distances[k - 1]
           + (distances[k] - distances[k - 1]) * (time - times[k - 1]) / (times[k] - times[k - 1]);
}

bool withinSeries(const std::vector<float> &times, float time)
{
    return !times.empty() && time >= times.front() && time <= times.back();
}

// Converts a counter difference from the project unit, so that the limits in isRoverMoving can
// stay in metres.
float vifMetresOf(float difference)
{
    if (settings.projectDistanceUnit == DistanceUnit::ft)
        return difference / 3.28084f;
    if (settings.projectDistanceUnit != DistanceUnit::m)
        throw TorvikError("Unsupported distance unit.", 9);
    return difference;
}

} // namespace

VideoIndexFileDataAnalyzer::VideoIndexFileDataAnalyzer(
        const std::vector<VideoIndexFileIndexEntry> &entries)
    : m_vifData(entries)
{
    readDataAndMakeContinuousDistances();
}

bool VideoIndexFileDataAnalyzer::readDataAndMakeContinuousDistances()
{
    const std::size_t n = m_vifData.size();
    if (n == 0) {
        // Noted before the possible throw. If execution goes on, the series stay unset:
        // videoTimeToDistance then throws and the range methods give 0.
        ErrorsRegistry::getInstance().emptyVifData = true;
        const std::string message = "VIF data provided for analyzer contains no entries.";
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 3);
        SPDLOG_WARN("{} Skipping further setup.", "[FB]");
        return false;
    }
    std::size_t smallestIndex = 0;
    std::size_t largestIndex = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (m_vifData[i].meterCounter < m_vifData[smallestIndex].meterCounter)
            smallestIndex = i;
        if (m_vifData[i].meterCounter > m_vifData[largestIndex].meterCounter)
            largestIndex = i;
    }
    const float smallest = m_vifData[smallestIndex].meterCounter;
    const float largest = m_vifData[largestIndex].meterCounter;
    // A counter that stands still has no direction. One node at the earliest and one at the latest
    // time let the range methods report the full time span.
    if (std::abs(largest - smallest) < 1e-6f) {
        float earliest = m_vifData.front().time;
        float latest = m_vifData.front().time;
        for (const VideoIndexFileIndexEntry &entry : m_vifData) {
            earliest = std::min(earliest, entry.time);
            latest = std::max(latest, entry.time);
        }
        m_timeDistInc = std::vector<float>{earliest};
        m_distInc = std::vector<float>{largest};
        m_timeDistDec = std::vector<float>{latest};
        m_distDec = std::vector<float>{smallest};
        return true;
    }

    enum class Shape { Increasing, Decreasing, TwoLeg };
    const float first = m_vifData.front().meterCounter;
    const float last = m_vifData.back().meterCounter;
    // The end may fall back by a tenth of the span before it counts as a second leg. For 0, 5, 10,
    // 9.5 the margin is 1 and the shape is rising; 0, 10, 4 falls back by 6 and has two legs.
    const double margin = 0.1 * (static_cast<double>(largest) - smallest);
    Shape shape = Shape::Increasing;
    std::size_t turn = 0;
    if (first < largest) {
        if (last >= largest || static_cast<double>(largest) - last <= margin) {
            shape = Shape::Increasing;
        } else {
            shape = Shape::TwoLeg;
            turn = largestIndex;
        }
    } else if (last > smallest && static_cast<double>(last) - smallest > margin) {
        shape = Shape::TwoLeg;
        turn = smallestIndex;
    } else {
        shape = Shape::Decreasing;
    }
    if (shape == Shape::TwoLeg && turn == n - 1)
        shape = Shape::Increasing;
    else if (shape == Shape::TwoLeg && turn == 0)
        shape = Shape::Decreasing;

    std::vector<float> times;
    std::vector<float> distances;
    float lastTime = analyzerLowestFloat;
    float lastDistance = 0.f;
    // Entries that stand still, go back or do not advance in time are dropped. lastTime carries
    // over between calls, so the times keep rising strictly across both legs.
    const auto walk = [&](std::size_t from, std::size_t to, bool rising) {
        for (std::size_t i = from; i <= to; ++i) {
            const VideoIndexFileIndexEntry &entry = m_vifData[i];
            const bool further =
                    rising ? entry.meterCounter > lastDistance : entry.meterCounter < lastDistance;
            if (further && entry.time > lastTime) {
                times.push_back(entry.time);
                distances.push_back(entry.meterCounter);
                lastTime = entry.time;
                lastDistance = entry.meterCounter;
            }
        }
    };
    if (shape == Shape::Increasing) {
        lastDistance = analyzerLowestFloat;
        walk(0, n - 1, true);
        m_timeDistInc = times;
        m_distInc = distances;
    } else if (shape == Shape::Decreasing) {
        lastDistance = analyzerHighestFloat;
        walk(0, n - 1, false);
        m_timeDistDec = times;
        m_distDec = distances;
    } else {
        const bool outAndBack = m_vifData[turn].meterCounter > first;
        lastDistance = outAndBack ? analyzerLowestFloat : analyzerHighestFloat;
        walk(0, turn, outAndBack);
        // Starts at the turn again, which is not further than itself and so adds no second node.
        walk(turn, n - 1, !outAndBack);
        // Both legs go into this series, which is ordered by time and not by distance. The other
        // one holds just the last node, so lookups take the branch for two series.
        m_timeDistInc = times;
        m_distInc = distances;
        m_timeDistDec = std::vector<float>();
        m_distDec = std::vector<float>();
        if (!times.empty()) {
            m_timeDistDec->push_back(times.back());
            m_distDec->push_back(distances.back());
        }
    }
    return true;
}

float VideoIndexFileDataAnalyzer::videoTimeToDistance(float time) const
{
    if (!m_timeDistInc && !m_timeDistDec) {
        SPDLOG_WARN("No time-distance (1) data loaded in VideoTimeToDistance!");
        throw TorvikError("m_timeDistInc and m_timeDistDec are null!", 2);
    }
    // Emptiness is ruled out before any front() or back() below.
    if (m_timeDistInc && m_timeDistInc->empty()) {
        SPDLOG_WARN("No time-distance (2) data loaded in VideoTimeToDistance!");
        throw TorvikError("m_timeDistInc is empty!", 2);
    }
    if (m_timeDistDec && m_timeDistDec->empty()) {
        SPDLOG_WARN("No time-distance (3) data loaded in VideoTimeToDistance!");
        throw TorvikError("m_timeDistDec is empty!", 2);
    }
    // A clamp lets a time that is not a number through, and the lookup would
    // give it the first distance as if it were a real time.
    if (std::isnan(time))
        throw TorvikError("The video time is not a number: no distance can be given for it.", 2);
    const TorvikError neither("Distance values are neither increasing, nor decreasing - such "
                              "situation should not take place when executing Torvik procedure!",
                              2);
    if (m_timeDistInc && !m_timeDistDec) {
        // A time outside a rising series takes the distance at its nearer end.
        const float clamped = std::clamp(time, m_timeDistInc->front(), m_timeDistInc->back());
        return lookUpSeries(*m_timeDistInc, *m_distInc, clamped);
    }
    if (m_timeDistInc && m_timeDistDec) {
        const float low = std::min(m_timeDistInc->front(), m_timeDistDec->front());
        const float high = std::max(m_timeDistInc->back(), m_timeDistDec->back());
        const float clamped = std::clamp(time, low, high);
        if (withinSeries(*m_timeDistInc, clamped))
            return lookUpSeries(*m_timeDistInc, *m_distInc, clamped);
        if (withinSeries(*m_timeDistDec, clamped))
            return lookUpSeries(*m_timeDistDec, *m_distDec, clamped);
        throw neither;
    }
    // A falling series on its own is not clamped: a time outside it throws.
    if (!withinSeries(*m_timeDistDec, time))
        throw neither;
    return lookUpSeries(*m_timeDistDec, *m_distDec, time);
}

// The 0 for missing data cannot be told from a recording that starts at 0.
float VideoIndexFileDataAnalyzer::getRangeStart() const
{
    const bool increasing = m_timeDistInc && !m_timeDistInc->empty();
    const bool decreasing = m_timeDistDec && !m_timeDistDec->empty();
    if (increasing && decreasing)
        return m_timeDistDec->front() < m_timeDistInc->front() ? m_timeDistDec->front()
                                                               : m_timeDistInc->front();
    if (increasing)
        return m_timeDistInc->front();
    if (decreasing)
        return m_timeDistDec->front();
    return 0.f;
}

float VideoIndexFileDataAnalyzer::getRangeEnd() const
{
    const bool increasing = m_timeDistInc && !m_timeDistInc->empty();
    const bool decreasing = m_timeDistDec && !m_timeDistDec->empty();
    if (increasing && decreasing)
        return m_timeDistDec->back() > m_timeDistInc->back() ? m_timeDistDec->back()
                                                             : m_timeDistInc->back();
    if (increasing)
        return m_timeDistInc->back();
    if (decreasing)
        return m_timeDistDec->back();
    return 0.f;
}

bool isRoverMoving(const VideoIndexFileIndexEntry &first, const VideoIndexFileIndexEntry &previous,
                   const VideoIndexFileIndexEntry &next)
{
    // Equal times give infinity or NaN, and times running backwards a negative speed; the negated
    // test below turns NaN away together with the slow pairs.
    const float speed = std::abs(vifMetresOf(next.meterCounter - previous.meterCounter))
                        / (next.time - previous.time);
    if (!(speed > 0.05f))
        return false;
    if (std::abs(vifMetresOf(first.meterCounter - next.meterCounter)) > 0.05f)
        return true;
    float pan = std::fmod(std::abs(next.panAngle - first.panAngle), 360.f);
    // Takes the shorter way round: 359 against 1 degree is 358 apart, hence 2, and does not count
    // as movement.
    if (pan > 180.f)
        pan = 360.f - pan;
    return pan > 5.f;
}

float findMovementStartTime(const std::vector<VideoIndexFileIndexEntry> &entries)
{
    if (entries.empty())
        return 0.f;
    if (entries.size() == 1)
        return entries.front().time;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (isRoverMoving(entries.front(), entries[i], entries[i + 1]))
            return entries[i].time;
    }
    // Without any movement the start of the last pair is used.
    return entries[entries.size() - 2].time;
}

} // namespace Tavrin::Torvik::RobotData
