/*
 * Copies roughly one turn of valid points from each end of the helix, gives the copies the x of
 * the end point and shifts their angle by a whole revolution. With AdjustHelixEnds on,
 * computeAdjustedEndPlane then reshapes the part of a ring nearest the helix so that its radius
 * runs into that of the end point. Both emulating methods read m_inputData and m_twistDirection,
 * so the twist must be known before they run. The adjustment is static and works from its
 * arguments and the global settings.
 */
#include "HelixMeshGenerator.h"

#include "HelixAngles.h"
#include "HelixRevolutions.h"
#include "libpipegeometry/core/Settings.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

// The emulated rings that frame the helix: its first revolution flattened onto
// the plane of the first point and turned back one revolution, its last one
// flattened onto the plane of the last point and turned on one revolution.
namespace Tavrin::Torvik::PipeGeometry {

namespace {

// A turn by a whole revolution leaves y and z as they are, so only x and the angle are replaced.
ConvertedDataPoint emulatedPoint(float x, const ConvertedDataPoint &source, float angle)
{
    return {x,     source.position.y,     source.position.z,
            angle, OutlierStatuses::None, PointValidityStatus::Valid};
}

float radiusOf(const ConvertedDataPoint &point)
{
    return std::sqrt(point.position.y * point.position.y + point.position.z * point.position.z);
}

} // namespace

std::vector<ConvertedDataPoint> HelixMeshGenerator::emulatePipeStartEndPlane() const
{
    SPDLOG_DEBUG("Emulating pipe 'start' plane...");
    std::vector<ConvertedDataPoint> plane;
    const bool clockwise = m_twistDirection == HelixTwistDirection::Clockwise;
    const auto first = std::find_if(m_inputData.begin(), m_inputData.end(),
                                    [](const ConvertedDataPoint &p) { return p.isValid(); });
    if (first != m_inputData.end()) {
        // Summed in double, so that the end of the first revolution is not rounded to float before
        // the comparison.
        const double target = static_cast<double>(first->angle)
                              + (clockwise ? helixRevolutionWide : -helixRevolutionWide);
        const auto reached = std::find_if(first, m_inputData.end(), [&](const auto &p) {
            const double a = p.angle;
            return p.isValid() && (clockwise ? a >= target : a <= target);
        });
        // If reached equals first, the difference is -1, which would become a huge size_t; the
        // clamp makes it 0.
        plane.reserve(static_cast<std::size_t>(std::max<std::ptrdiff_t>(reached - first - 1, 0)));
        // Turning against the twist puts the ring before the first point: clockwise, with the
        // first point at 0, a point at 1.0 moves to about -5.283.
        const float shift = clockwise ? -helixRevolution : helixRevolution;
        for (auto r = first + 1; r < reached; ++r) {
            if (r->isValid())
                plane.push_back(emulatedPoint(first->position.x, *r, r->angle + shift));
        }
        if (settings.AdjustHelixEnds)
            plane = computeAdjustedEndPlane(false, plane, *first, m_twistDirection);
    }
    SPDLOG_DEBUG("Emulated pipe 'start' plane.");
    return plane;
}

// Returns an empty ring when no full last turn is found; the helix then simply gets no stop
// vertices.
std::vector<ConvertedDataPoint> HelixMeshGenerator::emulatePipeStopEndPlane() const
{
    SPDLOG_DEBUG("Emulating pipe 'stop' plane...");
    SPDLOG_TRACE("Total number of twists points: #{}", m_inputData.size());
    const std::optional<std::uint32_t> lastTurn =
            findLastFullTurnStartIndex(m_inputData, m_twistDirection);
    if (!lastTurn) {
        SPDLOG_WARN("Cannot emulate pipe 'stop' plane. (Does the helix contain at least one full "
                    "revolution?)");
        return {};
    }
    // A last full turn implies a valid point.
    const auto last = std::find_if(m_inputData.rbegin(), m_inputData.rend(),
                                   [](const ConvertedDataPoint &p) { return p.isValid(); });
    SPDLOG_TRACE("Last data point coordinates:         {}", last->position);
    SPDLOG_TRACE("Last full turn starting coordinates: {}", m_inputData[*lastTurn].position);
    const float shift =
            m_twistDirection == HelixTwistDirection::Clockwise ? helixRevolution : -helixRevolution;
    std::vector<ConvertedDataPoint> plane;
    // Leaves out the start of the last turn and the final input point: with 100 points and a turn
    // starting at 60, points 61 to 98 are copied.
    for (std::size_t i = std::size_t(*lastTurn) + 1; i + 1 < m_inputData.size(); ++i) {
        const ConvertedDataPoint &r = m_inputData[i];
        if (r.isValid())
            plane.push_back(emulatedPoint(last->position.x, r, r.angle + shift));
    }
    if (settings.AdjustHelixEnds) {
        SPDLOG_DEBUG("Computing adjusted end plane...");
        plane = computeAdjustedEndPlane(true, plane, *last, m_twistDirection);
        SPDLOG_DEBUG("Computed adjusted end plane.");
    }
    SPDLOG_DEBUG("Emulated pipe 'stop' plane.");
    return plane;
}

// Picks a node in the ring, recomputes the points between it and the helix end and copies the
// rest. Size and order of the ring stay the same, and without a usable node it comes back
// unchanged.
std::vector<ConvertedDataPoint> HelixMeshGenerator::computeAdjustedEndPlane(
        bool isStopPlane, const std::vector<ConvertedDataPoint> &plane,
        const ConvertedDataPoint &endPoint, HelixTwistDirection twist)
{
    const bool clockwise = twist == HelixTwistDirection::Clockwise;
    // The sign follows the twist, so one formula for the limit serves both directions.
    float range = settings.HelixEndAdjustmentRangeInDegrees * 3.1415927f / 180.f;
    if (!clockwise)
        range = -range;
    // Clockwise with a range of 0.5, a stop ring for an end point at 20 gets the limit 20.5, a
    // start ring for one at 0 gets -0.5.
    const float limit = isStopPlane ? endPoint.angle + range : endPoint.angle - range;
    std::size_t beyond = 0;
    while (beyond < plane.size()
           && !(plane[beyond].isValid()
                && (clockwise ? plane[beyond].angle > limit : plane[beyond].angle < limit)))
        ++beyond;
    // An empty ring also leaves here, as both values are 0.
    if (beyond == plane.size()) {
        SPDLOG_WARN("No 2nd interpolation node found - skipping adjustment.");
        return plane;
    }
    if (beyond == 0) {
        SPDLOG_WARN("1st point chosen as one-past 2nd interpolation node (i.e., nothing to "
                    "adjust) - skipping adjustment.");
        return plane;
    }
    std::size_t node = beyond;
    // The stop ring steps back to the last valid point before the limit is passed, the start ring
    // keeps the first one past it. The earlier return for beyond 0 keeps the decrement from
    // wrapping.
    if (isStopPlane) {
        do {
            --node;
        } while (node > 0 && !plane[node].isValid());
        if (node == 0) {
            SPDLOG_WARN("1st point would be chosen as 2nd interpolation node (i.e., nothing to "
                        "adjust) - skipping adjustment.");
            return plane;
        }
    }
    SPDLOG_TRACE("2nd interpolation node: #{}", node);

    const float a1 = endPoint.angle;
    const float r1 = radiusOf(endPoint);
    const float a2 = plane[node].angle;
    const float r2 = radiusOf(plane[node]);
    // Guards the division below; nearly equal angles give the end point's radius to each
    // recomputed point.
    const bool sameAngle = std::abs(double(a1) - double(a2)) < 9.999999974752427e-07;
    std::vector<ConvertedDataPoint> adjusted;
    adjusted.reserve(plane.size());
    for (std::size_t i = 0; i < plane.size(); ++i) {
        const ConvertedDataPoint &old = plane[i];
        // The helix lies after a start ring but before a stop ring. With node 5, a stop ring
        // recomputes 0 to 4, a start ring 6 and up.
        const bool nodeSide = isStopPlane ? i >= node : i <= node;
        if (nodeSide) {
            adjusted.push_back(old);
            continue;
        }
        // With a1 = 20, r1 = 0.5, a2 = 20.4 and r2 = 0.6, a point at 20.1 gets 0.5 + 0.25 * 0.1 =
        // 0.525.
        const float radius = sameAngle ? r1
                                       : static_cast<float>(double(r1)
                                                            + (double(old.angle) - double(a1))
                                                                      / (double(a2) - double(a1))
                                                                      * (double(r2) - double(r1)));
        // Angle 0 points along +z and a positive quarter turn along -y.
        adjusted.emplace_back(old.position.x, -std::sin(old.angle) * radius,
                              std::cos(old.angle) * radius, old.angle, OutlierStatuses::None,
                              old.status);
    }
    return adjusted;
}

} // namespace Tavrin::Torvik::PipeGeometry
