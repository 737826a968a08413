#include "ToFAugmentation.h"

#include "libpipegeometry/GeometryProcessing/Mesh/MeshConnectivity.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

namespace {
constexpr float augmentationTwoPi = 6.2831855f;
constexpr float augmentationPi = 3.1415927f;
} // namespace

static float cylindricalDistanceOf(float traveled, float angle, float radius, float x, float theta)
{
    float arc = angle - theta;
    // Points just across the seam are neighbours on the wall: the arc goes
    // the short way round, as the midpoints of seam edges do.
    if (std::fabs(arc) > augmentationPi)
        arc = std::remainder(arc, augmentationTwoPi);
    arc *= radius;
    const float axial = traveled - x;
    return std::sqrt(std::fma(axial, axial, arc * arc));
}

float cylindricalDistance(const RobotData::RobotLiveDataPoint &point, float x, float theta)
{
    return cylindricalDistanceOf(point.traveledDistance, point.cameraCurrentAngle,
                                 point.distanceToWall, x, theta);
}

namespace {

// The points in buckets by axial position and pan angle, so that asking
// whether any point lies within the limit of a place looks at the few points
// near it instead of all of them; the answer is the plain search's.
class CylindricalNeighbourhood
{
public:
    CylindricalNeighbourhood(float limit, float smallestRadius) : m_limit(limit)
    {
        m_exhaustive = !(limit > 0.f) || !std::isfinite(limit);
        // A little wider than the limit: rounding must not hide a point in a
        // bucket the query skips.
        m_cellLength = double(limit) * 1.01;
        const double halfAngle = smallestRadius > 0.f ? m_cellLength / double(smallestRadius)
                                                      : double(augmentationTwoPi);
        m_smallestRadius = smallestRadius > 0.f ? smallestRadius : 0.f;
        m_angleCells = std::int64_t(std::clamp(std::floor(double(augmentationTwoPi) / halfAngle),
                                               1.0, double(maxAngleCells)));
    }

    void add(float traveled, float angle, float radius)
    {
        if (!std::isfinite(traveled) || !std::isfinite(angle) || !std::isfinite(radius))
            return; // never within any limit
        const Entry entry{traveled, angle, radius};
        if (m_exhaustive) {
            m_all.push_back(entry);
            return;
        }
        // Radii below the one the angle buckets were cut for reach across
        // more of them: such points are asked at every angle.
        const std::int64_t angleCell =
                radius >= m_smallestRadius ? angleCellOf(angle) : m_angleCells;
        m_cells[key(axialCellOf(traveled), angleCell)].push_back(entry);
    }

    bool anyWithin(float x, float theta) const
    {
        const auto within = [&](const Entry &e) {
            return cylindricalDistanceOf(e.traveled, e.angle, e.radius, x, theta) < m_limit;
        };
        if (m_exhaustive)
            return std::any_of(m_all.begin(), m_all.end(), within);
        if (!std::isfinite(x) || !std::isfinite(theta))
            return false;
        const std::int64_t axial = axialCellOf(x);
        const std::int64_t angle = angleCellOf(theta);
        std::int64_t angleCells[4] = {angle, m_angleCells, 0, 0};
        int count = 2;
        if (m_angleCells >= 3) {
            angleCells[count++] = (angle + 1) % m_angleCells;
            angleCells[count++] = (angle + m_angleCells - 1) % m_angleCells;
        } else if (m_angleCells == 2) {
            angleCells[count++] = 1 - angle;
        }
        for (std::int64_t a = axial - 1; a <= axial + 1; ++a) {
            for (int c = 0; c < count; ++c) {
                const auto found = m_cells.find(key(a, angleCells[c]));
                if (found != m_cells.end()
                    && std::any_of(found->second.begin(), found->second.end(), within))
                    return true;
            }
        }
        return false;
    }

private:
    struct Entry
    {
        float traveled;
        float angle;
        float radius;
    };
    static constexpr std::int64_t maxAngleCells = 1 << 16;
    static constexpr double maxAxialCell = double(std::int64_t(1) << 40);

    std::int64_t axialCellOf(float traveled) const
    {
        return std::int64_t(std::clamp(std::floor(double(traveled) / m_cellLength), -maxAxialCell,
                                       maxAxialCell));
    }
    std::int64_t angleCellOf(float angle) const
    {
        double turn = std::fmod(double(angle), double(augmentationTwoPi));
        if (turn < 0.0)
            turn += double(augmentationTwoPi);
        const auto cell = std::int64_t(turn / double(augmentationTwoPi) * double(m_angleCells));
        return std::clamp<std::int64_t>(cell, 0, m_angleCells - 1);
    }
    static std::uint64_t key(std::int64_t axial, std::int64_t angle)
    {
        return (std::uint64_t(axial + (std::int64_t(1) << 41)) << 18) | std::uint64_t(angle);
    }

    float m_limit;
    bool m_exhaustive = false;
    double m_cellLength = 1.0;
    float m_smallestRadius = 0.f;
    std::int64_t m_angleCells = 1;
    std::unordered_map<std::uint64_t, std::vector<Entry>> m_cells;
    std::vector<Entry> m_all;
};

} // namespace

std::optional<RobotData::RobotLiveDataPoint> findPointWithin(
        const std::vector<RobotData::RobotLiveDataPoint> &points, float x, float theta, float limit)
{
    const auto found = std::find_if(points.begin(), points.end(), [&](const auto &point) {
        return cylindricalDistance(point, x, theta) < limit;
    });
    if (found == points.end())
        return std::nullopt;
    return *found;
}

bool anyPointWithin(const std::vector<RobotData::RobotLiveDataPoint> &points, float x, float theta,
                    float limit)
{
    return findPointWithin(points, x, theta, limit).has_value();
}

float estimateAugmentedRadius(const std::vector<RobotData::RobotLiveDataPoint> &points, float x,
                              float theta, float floor)
{
    if (points.empty())
        return floor > 0.f ? floor : 0.f;
    std::vector<double> distances;
    distances.reserve(points.size());
    double sum = 0.0;
    for (const RobotData::RobotLiveDataPoint &point : points) {
        distances.push_back(cylindricalDistance(point, x, theta));
        sum += distances.back();
    }
    float estimate = 0.f;
    for (std::size_t i = 0; i < points.size(); ++i)
        estimate =
                float(double(estimate) + double(points[i].distanceToWall) * (distances[i] / sum));
    return floor <= estimate ? estimate : floor;
}

float midpointPanAngle(float first, float second)
{
    // Across the seam the plain mean lands on the far side of the pipe. Pan
    // angles may also count several turns (the triangulation takes them so):
    // the two are brought within half a turn of each other, whole turns at once.
    const float difference = second - first;
    if (difference > augmentationPi)
        second = first + std::remainder(difference, augmentationTwoPi);
    else if (-difference > augmentationPi)
        first = second - std::remainder(difference, augmentationTwoPi);
    return (first + second) * 0.5f;
}

AugmentedTofData augmentData(const std::vector<RobotData::RobotLiveDataPoint> &points,
                             const SensorIds &sensorIds, const TofTriangulationResult &draft)
{
    AugmentedTofData result{points, sensorIds};
    result.sensorIds.resize(result.points.size());
    if (points.empty())
        return result;
    // Vertex indexes of the draft name its own points, which leave out any
    // point its triangulation omitted.
    const std::vector<RobotData::RobotLiveDataPoint> &vertices = draft.data.points;
    const float margin = settings.TofAugmentationPipeEndsMarginInMeters;
    const float minimalDistance = settings.TofAugmentationMinimalCylindricalDistanceBetweenPoints;
    // The pipe ends are those of the points the draft kept: an omitted first
    // or last point (no traveled distance) would put every edge near an end.
    const std::vector<RobotData::RobotLiveDataPoint> &ends = vertices.empty() ? points : vertices;
    const float firstTraveled = ends.front().traveledDistance;
    const float lastTraveled = ends.back().traveledDistance;

    float smallestRadius = INFINITY;
    for (const RobotData::RobotLiveDataPoint &point : points) {
        if (point.distanceToWall > 0.f)
            smallestRadius = std::min(smallestRadius, point.distanceToWall);
    }
    CylindricalNeighbourhood existing(minimalDistance,
                                      std::isfinite(smallestRadius) ? smallestRadius : 0.f);
    for (const RobotData::RobotLiveDataPoint &point : result.points)
        existing.add(point.traveledDistance, point.cameraCurrentAngle, point.distanceToWall);

    const Mesh::MeshConnectivity connectivity(draft.model.mainObject);
    std::vector<Mesh::VertexIndex> neighbours;
    neighbours.reserve(5);
    std::vector<RobotData::RobotLiveDataPoint> nearby;
    for (const Mesh::Edge &edge : connectivity.edges) {
        const std::uint64_t a = edge.first.value();
        const std::uint64_t b = edge.second.value();
        SPDLOG_TRACE("Processing edge: #{}-#{}", a, b);
        connectivity.getCommonNeighbors(edge, neighbours);
        try {
            for (const std::uint64_t index : {a, b}) {
                if (index < vertices.size())
                    continue;
                ErrorsRegistry::getInstance().edgePointIndexErrors.push_back(index);
                const std::string message =
                        fmt::format("Edge point C++ index out of range: {} (# points: {}).", index,
                                    vertices.size());
                SPDLOG_ERROR(message);
                throw TorvikError(message, 2);
            }
        } catch (const TorvikError &) {
            if (settings.ThrowOnError)
                throw;
            SPDLOG_WARN("Skipping this edge.");
            continue;
        }
        const RobotData::RobotLiveDataPoint &p = vertices[a];
        const RobotData::RobotLiveDataPoint &q = vertices[b];
        const float x = (p.traveledDistance + q.traveledDistance) * 0.5f;
        const float theta = midpointPanAngle(p.cameraCurrentAngle, q.cameraCurrentAngle);
        const float floor = (p.distanceToWall + q.distanceToWall) * 0.5f;

        nearby.assign({p, q});
        if (std::fabs(x - firstTraveled) >= margin && std::fabs(x - lastTraveled) >= margin) {
            for (const Mesh::VertexIndex &n : neighbours)
                if (n.value() < vertices.size())
                    nearby.push_back(vertices[n.value()]);
        }
        const float distance = estimateAugmentedRadius(nearby, x, theta, floor);
        if (!existing.anyWithin(x, theta)) {
            result.points.emplace_back(std::array<float, 3>{1.f, 1.f, 1.f}, distance, theta, x,
                                       std::nullopt, PointValidityStatus::Valid);
            result.sensorIds.emplace_back();
            existing.add(x, theta, distance);
        }
    }
    return result;
}

} // namespace Tavrin::Torvik::PipeGeometry
