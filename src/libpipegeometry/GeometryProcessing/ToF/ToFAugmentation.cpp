#include "ToFAugmentation.h"

#include "libpipegeometry/GeometryProcessing/Mesh/MeshConnectivity.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Tavrin::Torvik::PipeGeometry {

namespace {
constexpr float augmentationTwoPi = 6.2831855f;
constexpr float augmentationPi = 3.1415927f;
} // namespace

float cylindricalDistance(const RobotData::RobotLiveDataPoint &point, float x, float theta)
{
    float arc = point.cameraCurrentAngle - theta;
    if (std::fabs(arc) > augmentationPi)
        arc = std::remainder(arc, augmentationTwoPi);
    arc *= point.distanceToWall;
    const float axial = point.traveledDistance - x;
    return std::sqrt(std::fma(axial, axial, arc * arc));
}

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
    // Across the seam the plain mean lands on the far side of the pipe.
    if (second - first > augmentationPi)
        second -= augmentationTwoPi;
    else if (first - second > augmentationPi)
        first -= augmentationTwoPi;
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
    const float firstTraveled = points.front().traveledDistance;
    const float lastTraveled = points.back().traveledDistance;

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
        if (!anyPointWithin(result.points, x, theta, minimalDistance)) {
            result.points.emplace_back(std::array<float, 3>{1.f, 1.f, 1.f}, distance, theta, x,
                                       std::nullopt, PointValidityStatus::Valid);
            result.sensorIds.emplace_back();
        }
    }
    return result;
}

} // namespace Tavrin::Torvik::PipeGeometry
