#include "ToFTriangulation.h"

#include "ToFTriangulationPreviews.h"
#include "TofSubdivision.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/imgproc.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace Tavrin::Torvik::PipeGeometry {

namespace {
constexpr float tofTwoPi = 6.2831855f;
constexpr float tofPi = 3.1415927f;
constexpr float tofClampingMargin = 0.00001f;
} // namespace

// Turn by turn as a person would count; far-off angles are reduced at once so
// that the loop always ends.
static float normalizeCylindricalAngle(float angle)
{
    if (std::fabs(angle) > 64.f * tofTwoPi)
        angle = std::fmod(angle, tofTwoPi);
    while (angle < 0.f)
        angle += tofTwoPi;
    while (angle >= tofTwoPi)
        angle -= tofTwoPi;
    return angle;
}

static CylindricalPoint makeCylindricalPoint(const RobotData::RobotLiveDataPoint &point)
{
    const float radius = point.distanceToWall;
    const float axial = point.traveledDistance;
    float angle = point.cameraCurrentAngle;
    if (std::isnan(radius) || std::isnan(angle) || std::isnan(axial))
        throw TorvikError("Cannot create a cylindrical point with NaN coordinates.", 3);
    if (std::isinf(radius) || std::isinf(angle) || std::isinf(axial))
        throw TorvikError("Cannot create a cylindrical point with infinite coordinates.", 3);
    if (radius < 0.f)
        throw TorvikError("Cannot create a cylindrical point with negative radius.", 3);
    angle = normalizeCylindricalAngle(angle);
    return {radius, angle, axial};
}

CylindricalPointsStruct convertRobotDataPointsToCylindricalPointsStruct(
        const std::vector<RobotData::RobotLiveDataPoint> &points)
{
    CylindricalPointsStruct result;
    result.points.reserve(points.size());
    result.sourceIndexes.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        try {
            result.points.push_back(makeCylindricalPoint(points[i]));
            result.sourceIndexes.push_back(i);
        } catch (const TorvikError &error) {
            const std::optional<std::uint32_t> &frame = points[i].frameNumber;
            SPDLOG_ERROR("Cannot convert data point #{} (frameId={}) to cylindrical coordinates. "
                         "Reason: {}",
                         i, frame ? std::to_string(*frame) : std::string("?"), error.what());
            if (settings.ThrowOnError)
                throw;
            SPDLOG_WARN("{} Omitting this data point.", "[FB]");
        }
    }
    if (result.points.empty())
        throw TorvikError("No data point could be converted to cylindrical coordinates.", 3);

    float minAxial = result.points.front().axial;
    float maxAxial = minAxial;
    float meanRadius = 0.f;
    const auto n = float(result.points.size());
    for (const CylindricalPoint &point : result.points) {
        minAxial = std::min(minAxial, point.axial);
        maxAxial = std::max(maxAxial, point.axial);
        meanRadius += point.radius / n;
    }
    result.axialRange = NumSequenceStats(minAxial, maxAxial);
    result.meanRadius = meanRadius;
    return result;
}

TriangulationRectangle::TriangulationRectangle(const NumSequenceStats &axialRange, float meanRadius)
    : axialLength(axialRange.range),
      circumference(meanRadius * tofTwoPi),
      axialMargin(0.75f * axialLength),
      circumferentialMargin(0.75f * circumference),
      x(axialRange.min - axialMargin),
      y(0.f - circumferentialMargin),
      width(std::fma(axialMargin, 2.f, axialLength)),
      height(std::fma(circumferentialMargin, 2.f, circumference)),
      axialRange(axialRange),
      meanRadius(meanRadius)
{ }

cv::Rect toSubdivisionRectangle(const TriangulationRectangle &rectangle)
{
    return TofSubdivision(rectangle).frameRectangle();
}

namespace {

// The insertion state of one computeTriangulationData call.
class TofSubdivisionInserter
{
public:
    TofSubdivisionInserter(const std::vector<RobotData::RobotLiveDataPoint> &points,
                           const SensorIds &sensorIds, TofSubdivision &subdivision,
                           const TriangulationRectangle &rectangle)
        : m_points(points), m_sensorIds(sensorIds), m_subdivision(subdivision), m_rect(rectangle)
    { }

    void setSource(std::size_t index) { m_source = index; }

    void insertPoint(cv::Point2f p, InsertionKind kind)
    {
        const float cx = std::min(m_rect.x + m_rect.width - tofClampingMargin,
                                  std::max(p.x, m_rect.x + tofClampingMargin));
        const float cy = std::min(m_rect.y + m_rect.height - tofClampingMargin,
                                  std::max(p.y, m_rect.y + tofClampingMargin));
        std::string description;
        if (spdlog::should_log(spdlog::level::trace))
            description = fmt::format("point ({:.3f}, {:.3f}) -> ({:.3f}, {:.3f} / r={:.2f})", p.x,
                                      p.y, cx, cy, cy / (m_rect.meanRadius * tofTwoPi));
        int id = 0;
        try {
            id = m_subdivision.insertWallPoint(cv::Point2f(cx, cy));
        } catch (const std::exception &error) {
            ErrorsRegistry::getInstance().subdivisionInsertErrors.emplace_back(cx, cy);
            const std::string message =
                    fmt::format("Can't insert point ({} , {}) to subdivision. REASON: {}", cx, cy,
                                error.what());
            SPDLOG_ERROR(message);
            throw TorvikError(message, 3);
        }
        SPDLOG_TRACE("Inserted {} with ID={}.", description, id);

        std::uint64_t pointIndex = 0;
        switch (kind) {
        case InsertionKind::Primary:
            data.points.push_back(m_points[m_source]);
            data.sensorIds.push_back(m_source < m_sensorIds.size() ? m_sensorIds[m_source]
                                                                   : std::nullopt);
            m_lastPrimary = pointIndex = data.points.size() - 1;
            break;
        case InsertionKind::Mirror: {
            const RobotData::RobotLiveDataPoint &source = m_points[m_source];
            data.points.emplace_back(std::array<float, 3>{1.f, 1.f, 1.f}, source.distanceToWall,
                                     source.cameraCurrentAngle, p.x, std::nullopt,
                                     PointValidityStatus::Valid);
            data.sensorIds.emplace_back();
            m_lastMirror = pointIndex = data.points.size() - 1;
            break;
        }
        case InsertionKind::Repeat:
            pointIndex = m_lastPrimary;
            break;
        case InsertionKind::MirrorRepeat:
            pointIndex = m_lastMirror;
            break;
        }
        data.vertices[id] = {pointIndex, cx, cy, kind == InsertionKind::Primary};
        SPDLOG_TRACE("Inserted vertex with ID: {}", id);
    }

    TriangulationData data;

private:
    const std::vector<RobotData::RobotLiveDataPoint> &m_points;
    const SensorIds &m_sensorIds;
    TofSubdivision &m_subdivision;
    const TriangulationRectangle &m_rect;
    std::size_t m_source = 0;
    std::uint64_t m_lastPrimary = 0;
    std::uint64_t m_lastMirror = 0;
};

} // namespace

TriangulationData computeTriangulationData(const std::vector<RobotData::RobotLiveDataPoint> &points,
                                           const SensorIds &sensorIds,
                                           const CylindricalPointsStruct &cylindrical,
                                           TofSubdivision &subdivision,
                                           const TriangulationRectangle &rectangle,
                                           ToFMeshGenerator::TriangulationMode mode)
{
    using Mode = ToFMeshGenerator::TriangulationMode;
    TofSubdivisionInserter inserter(points, sensorIds, subdivision, rectangle);
    inserter.data.points.reserve(2 * points.size());
    inserter.data.sensorIds.reserve(2 * points.size());

    const float r = cylindrical.meanRadius;
    const float min = cylindrical.axialRange.min;
    const float max = cylindrical.axialRange.max;
    const float range = cylindrical.axialRange.range;
    for (std::size_t i = 0; i < cylindrical.points.size(); ++i) {
        const CylindricalPoint &point = cylindrical.points[i];
        // The data point this cylindrical point was made from, also after
        // omitted points.
        inserter.setSource(cylindrical.sourceIndexes.at(i));
        const float y = point.angle * r;
        const float yRepeat =
                point.angle < tofPi ? (point.angle + tofTwoPi) * r : (point.angle - tofTwoPi) * r;
        const float xMirror = double(point.axial - min) > 0.5 * double(range)
                                      ? (max - point.axial) + max
                                      : min - (point.axial - min);
        const bool inner = min < point.axial && point.axial < max;
        try {
            inserter.insertPoint({point.axial, y}, InsertionKind::Primary);
            if (mode == Mode::RepeatOnly || mode == Mode::RepeatAndMirror)
                inserter.insertPoint({point.axial, yRepeat}, InsertionKind::Repeat);
            if (mode == Mode::RepeatAndMirror && inner) {
                inserter.insertPoint({xMirror, y}, InsertionKind::Mirror);
                inserter.insertPoint({xMirror, yRepeat}, InsertionKind::MirrorRepeat);
            }
        } catch (const TorvikError &) {
            if (settings.ThrowOnError)
                throw;
            SPDLOG_WARN("{} Skipping this point.", "[FB]");
        }
    }
    return std::move(inserter.data);
}

std::vector<Vector3> convertRobotDataPointsToVertices(
        const std::vector<RobotData::RobotLiveDataPoint> &points)
{
    std::vector<Vector3> vertices;
    vertices.reserve(points.size());
    for (const RobotData::RobotLiveDataPoint &point : points) {
        const float r = point.distanceToWall;
        const float angle = point.cameraCurrentAngle;
        vertices.push_back({point.traveledDistance, -(std::sin(angle) * r), std::cos(angle) * r});
    }
    return vertices;
}

std::vector<std::vector<std::uint64_t>> groupPointIndexesBySensorId(const SensorIds &sensorIds)
{
    std::vector<std::vector<std::uint64_t>> groups;
    std::vector<bool> taken(sensorIds.size(), false);
    for (std::size_t i = 0; i < sensorIds.size(); ++i) {
        if (taken[i] || !sensorIds[i])
            continue;
        std::vector<std::uint64_t> group{i + 1};
        taken[i] = true;
        for (std::size_t j = i + 1; j < sensorIds.size(); ++j) {
            if (!taken[j] && sensorIds[j] == sensorIds[i]) {
                group.push_back(j + 1);
                taken[j] = true;
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<Mesh::TriangularFace> getMeshFacesFromTriangulation(const TofSubdivision &subdivision,
                                                                const TriangulationData &data)
{
    std::vector<int> leadingEdges;
    subdivision.getLeadingEdgeList(leadingEdges);
    SPDLOG_DEBUG("Delaunay triangulation resulted in {} leading edges.", leadingEdges.size());
    const std::vector<std::array<int, 3>> triangles = subdivision.triangleVertexIds();

    std::vector<Mesh::TriangularFace> faces;
    faces.reserve(triangles.size());
    // A triangle across the seam appears on both sides of the unrolled wall
    // with the same three points; the mesh takes it once.
    std::set<std::array<std::uint64_t, 3>> seen;
    for (const std::array<int, 3> &triangle : triangles) {
        std::array<const TriangulationVertex *, 3> corners{};
        for (int j = 0; j < 3; ++j)
            corners[j] = &data.vertices.at(triangle[j]);
        if (std::none_of(corners.begin(), corners.end(),
                         [](const TriangulationVertex *v) { return v->isPrimary; }))
            continue;
        const std::uint64_t a = corners[0]->pointIndex;
        const std::uint64_t b = corners[1]->pointIndex;
        const std::uint64_t c = corners[2]->pointIndex;
        std::array<std::uint64_t, 3> key{a, b, c};
        std::sort(key.begin(), key.end());
        if (!seen.insert(key).second)
            continue;
        try {
            faces.emplace_back(std::initializer_list<Mesh::VertexIndex>{a, b, c});
        } catch (const TorvikError &error) {
            ErrorsRegistry::getInstance().faceAddErrors.push_back({a, b, c});
            const std::string message = fmt::format("Error trying to add a face #{}-#{}-#{} : {}.",
                                                    a, b, c, error.what());
            SPDLOG_ERROR(message);
            throwIfThrowOnError(message, 3);
            SPDLOG_WARN("{} The face will NOT be added.", "[FB]");
        }
    }
    return faces;
}

Mesh::Model3D buildModelFromTriangulation(const TriangulationData &data,
                                          const TofSubdivision &subdivision)
{
    using namespace Mesh;
    Object3D mainObject(convertRobotDataPointsToVertices(data.points), {},
                        getMeshFacesFromTriangulation(subdivision, data),
                        ObjectSource::TimeOfFlight, ObjectType::mesh);
    std::vector<Object3D> sensorLines;
    const std::vector<std::vector<std::uint64_t>> groups =
            groupPointIndexesBySensorId(data.sensorIds);
    for (std::size_t g = 0; g < groups.size(); ++g)
        sensorLines.emplace_back(std::vector<Vector3>{},
                                 std::vector<std::vector<std::uint64_t>>{groups[g]},
                                 std::vector<TriangularFace>{}, ObjectSource::TimeOfFlight,
                                 ObjectType::sensor_lines, "sensor_lines-" + std::to_string(g));
    return Model3D(mainObject, std::move(sensorLines));
}

TofTriangulationResult generateTofModelInternal(
        const std::vector<RobotData::RobotLiveDataPoint> &points, const SensorIds &sensorIds,
        ToFMeshGenerator::TriangulationMode mode)
{
    const CylindricalPointsStruct cylindrical =
            convertRobotDataPointsToCylindricalPointsStruct(points);
    const TriangulationRectangle rectangle(cylindrical.axialRange, cylindrical.meanRadius);
    SPDLOG_DEBUG("Delaunay triangulation rectangle dimensions (exact): (x,y)=({}, {}) ; w={} ; "
                 "h={}.",
                 rectangle.x, rectangle.y, rectangle.width, rectangle.height);
    TofSubdivision subdivision(rectangle);
    const cv::Rect bounds = subdivision.frameRectangle();
    SPDLOG_DEBUG("Delaunay triangulation rectangle dimensions (for cv::Subdiv2D): (x,y)=({}, {}) "
                 "; w={} ; h={}.",
                 bounds.x, bounds.y, bounds.width, bounds.height);
    TriangulationData data =
            computeTriangulationData(points, sensorIds, cylindrical, subdivision, rectangle, mode);
    if (spdlog::should_log(spdlog::level::debug))
        SPDLOG_DEBUG("Delaunay triangulation resulted in {} triangles.",
                     subdivision.triangleVertexIds().size());
    if (settings.SaveTriangulationPreview) {
        const std::uint64_t vertexCount =
                data.vertices.empty() ? 0 : std::uint64_t(data.vertices.rbegin()->first) + 1;
        saveTriangulationPreviews(subdivision, vertexCount, rectangle,
                                  convertRobotDataPointsToCylindricalPointsStruct(data.points),
                                  triangulationModeLabels.at(mode), 2000.0);
    }
    Mesh::Model3D model = buildModelFromTriangulation(data, subdivision);
    return {std::move(model), std::move(data)};
}

} // namespace Tavrin::Torvik::PipeGeometry
