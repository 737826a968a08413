/*
 * Walks neighbouring pairs of working points and, where their angles lie too far apart, inserts
 * evenly spaced points whose wall distance and travelled distance are both fitted from the
 * approximator's window. Points and outlier entries are built side by side in new lists, so their
 * indices keep matching, and the members are replaced only at the end.
 */
#include "HelixGeometryPreprocessor.h"

#include "AngularApproximator.h"
#include "ValueEstimators.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <list>

// Synthetic points in the wide angular gaps of the scan, fitted from the
// valid non-outlier points around each gap.
namespace Tavrin::Torvik::PipeGeometry {

namespace {

// About 5 degrees, or 72 points to a revolution. It is both the widest gap left alone and the
// target spacing of the added points.
constexpr float augmentationAngularStep = 0.08726647f;
// Ten revolutions at one point per step; a wider gap is left open rather than
// filled with points for whole turns the laser never saw.
constexpr std::uint64_t maxSyntheticPointsPerGap = 720;

float toDegrees(float angle)
{
    return angle * 180.f / 3.1415927f;
}

// Leaves before the loop when trace logging is off, so a long scan costs nothing here.
void tracePoints(const std::vector<RobotData::RobotLiveDataPoint> &points)
{
    if (!spdlog::default_logger_raw()->should_log(spdlog::level::trace))
        return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RobotData::RobotLiveDataPoint &p = points[i];
        SPDLOG_TRACE("Point #{}: L={:.5f} ; a={:.2f}* ; d={:.4f}   (valid? : {})", i,
                     p.traveledDistance, toDegrees(p.cameraCurrentAngle), p.distanceToWall,
                     p.isValid());
    }
}

} // namespace

void HelixGeometryPreprocessor::augmentHelixData()
{
    SPDLOG_TRACE("Entered helix augmentation function.");
    SPDLOG_TRACE("Initial data:");
    tracePoints(m_workingPoints);

    std::list<float> distances;
    std::list<float> traveled;
    // The two callbacks keep both lists in step with the approximator's window: one appends a
    // point's values, the other drops the oldest. Always change the lists together, or distance
    // and travel would be fitted from different points. They are captured by reference and so are
    // declared before the approximator.
    AngularApproximator approximator(
            m_workingPoints, m_outlierEntries, 5, 3,
            [&](std::size_t position) {
                distances.push_back(m_workingPoints[position].distanceToWall);
                traveled.push_back(m_workingPoints[position].traveledDistance);
            },
            [&] {
                distances.pop_front();
                traveled.pop_front();
            },
            0.5235988f);
    SPDLOG_TRACE("Created the angular approximator.");
    const NodeValueEstimator interpolation =
            ImmediateNeighborsInterpolationEstimator<float>{m_rotationSign};

    std::vector<RobotData::RobotLiveDataPoint> points;
    std::vector<OutlierEntry> entries;
    points.reserve(m_workingPoints.size());
    entries.reserve(m_workingPoints.size());
    const std::size_t n = m_workingPoints.size();
    // Written as i + 1 < n because n - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::size_t j = i + 1;
        const float a = m_workingPoints[i].cameraCurrentAngle;
        const float b = m_workingPoints[j].cameraCurrentAngle;
        SPDLOG_TRACE("Processing point range [#{}, #{}] = angle range [{}, {}] = [{}*, {}*].", i, j,
                     a, b, toDegrees(a), toDegrees(b));
        // The original point is copied before any continue below, so a gap that cannot be filled
        // never loses it.
        points.push_back(m_workingPoints[i]);
        entries.push_back(m_outlierEntries[i]);
        if (!approximator.updateRange(a, b)) {
            SPDLOG_INFO("Could not update approximator's range for point range [#{}, #{}].", i, j);
            continue;
        }
        SPDLOG_TRACE("Approximator range updated.");
        const float gap = b - a;
        const bool needed = std::abs(gap) > augmentationAngularStep;
        SPDLOG_TRACE("Is augmentation needed? : {}.", needed);
        if (!needed)
            continue;
        // A gap of 0.30 is 3.44 steps, rounded to 3: two points are added, 0.10 apart. A gap of
        // 0.09 rounds to one step and gets none.
        const float steps = std::round(std::abs(gap) / augmentationAngularStep);
        // Must come before the cast, since converting an infinite or oversized float to an integer
        // is undefined. The negated form also refuses NaN.
        if (!(steps - 1.f <= float(maxSyntheticPointsPerGap))) {
            SPDLOG_WARN("The gap between points #{} and #{} ({} rad) is too wide to fill; no "
                        "points are added to it.",
                        i, j, gap);
            continue;
        }
        // The gap is wider than one step here, so steps is at least 1 and the subtraction cannot
        // wrap.
        const auto count = static_cast<std::uint64_t>(steps) - 1;
        SPDLOG_TRACE("Number of points to add: {}.", count);
        // Keeps the sign of the gap, so falling angles are filled downwards.
        const float step = gap / static_cast<float>(count + 1);
        const std::string label = "S-" + std::to_string(i);
        for (std::uint64_t k = 1; k <= count; ++k) {
            SPDLOG_TRACE("Adding point no. {}.", k);
            // Each angle is computed from a rather than from the previous angle, so rounding
            // errors do not add up across a wide gap.
            const float angle = std::fma(static_cast<float>(k), step, a);
            const std::optional<float> distance = approximator.tryFitValue(
                    distances, label, interpolation, interpolation, interpolation, angle);
            if (!distance) {
                SPDLOG_TRACE("Could not determine augmentedLaserDistanceToWall; an augmented "
                             "point will not be added.");
                // Drops this one angle; the remaining angles of the gap are still tried.
                continue;
            }
            SPDLOG_TRACE("augmentedLaserDistanceToWall={:.5f}", *distance);
            const std::optional<float> distanceTraveled = approximator.tryFitValue(
                    traveled, label, interpolation, interpolation, interpolation, angle);
            if (!distanceTraveled) {
                SPDLOG_TRACE("Could not determine augmentedPipeTravelledDistance; an augmented "
                             "point will not be added.");
                continue;
            }
            SPDLOG_TRACE("augmentedPipeTravelledDistance={:.5f}", *distanceTraveled);
            points.emplace_back(std::array<float, 3>{1.f, 1.f, 1.f}, *distance, angle,
                                *distanceTraveled, std::nullopt, PointValidityStatus::Valid);
            // Each added point needs its own entry, or all later verdicts would shift onto the
            // wrong points.
            entries.push_back({OutlierStatuses::None, std::nullopt});
        }
    }
    // The loop emits the left point of each pair, so the last point is added here; a single point
    // passes through this branch alone.
    if (n > 0) {
        points.push_back(m_workingPoints.back());
        entries.push_back(m_outlierEntries.back());
    }
    SPDLOG_TRACE("Augmented data:");
    tracePoints(points);
    // The loop reads the old entries by index, so they are replaced only now. From here on
    // m_outlierEntries lines up with m_finalPoints, no longer with m_workingPoints once points
    // were added.
    m_finalPoints = std::move(points);
    m_outlierEntries = std::move(entries);
}

} // namespace Tavrin::Torvik::PipeGeometry
