#include "ToFTriangulation.h"

#include "ToFTriangulationPreviews.h"
#include "TofSubdivision.h"
#include "libpipegeometry/GeometryProcessing/Mesh/MeshIntegrityChecker.h"
#include "libpipegeometry/GeometryProcessing/RobotDataConversion.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/imgproc.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <unordered_map>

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
    // An infinite position has no place on the unrolled wall and would make
    // the triangulation rectangle infinite.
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
    TofSubdivisionInserter(TofSubdivision &subdivision, const TriangulationRectangle &rectangle)
        : m_subdivision(subdivision), m_rect(rectangle)
    { }

    // Inserts the position (clamped into the rectangle) as a vertex standing
    // for the data point at pointIndex; TorvikError code 3 when the
    // subdivision refuses it.
    // Returns the vertex id; an id given before keeps its earlier record in
    // replaced().
    int insertPoint(cv::Point2f p, InsertionKind kind, std::uint64_t pointIndex)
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
        TriangulationVertex &vertex = data.vertices[id];
        m_replaced = vertex;
        vertex = {pointIndex, cx, cy, kind == InsertionKind::Primary};
        SPDLOG_TRACE("Inserted vertex with ID: {}", id);
        return id;
    }

    // The record the last insertion overwrote.
    TriangulationVertex replaced() const { return m_replaced; }

    TriangulationData data;

private:
    TofSubdivision &m_subdivision;
    const TriangulationRectangle &m_rect;
    TriangulationVertex m_replaced;
};

// One vertex to insert: where, what it stands for, and its place in the
// order the insertions are listed in.
struct PlannedInsertion
{
    cv::Point2f position;
    InsertionKind kind = InsertionKind::Primary;
    std::uint64_t pointIndex = 0;
    std::uint64_t curveIndex = 0;
};

// The position of (x, y) along a Hilbert curve over a 2^16 by 2^16 grid.
std::uint64_t hilbertIndex(std::uint32_t x, std::uint32_t y)
{
    constexpr std::uint32_t n = 1u << 16;
    std::uint64_t d = 0;
    for (std::uint32_t s = n / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) ? 1u : 0u;
        const std::uint32_t ry = (y & s) ? 1u : 0u;
        d += std::uint64_t(s) * s * ((3u * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = n - 1 - x;
                y = n - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

// The subdivision finds each new point by walking from the one inserted
// before it. In list order every point is followed by its copy a
// circumference away (and its mirror beyond the pipe's end), and on the thin
// triangles of a scan those walks cross much of the mesh; along a Hilbert
// curve through all of them each walk stays short.
std::vector<std::size_t> insertionOrder(std::vector<PlannedInsertion> &planned)
{
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const PlannedInsertion &p : planned) {
        left = std::min(left, p.position.x);
        right = std::max(right, p.position.x);
        top = std::min(top, p.position.y);
        bottom = std::max(bottom, p.position.y);
    }
    // One scale for both axes: the curve must follow distances on the wall.
    const double side = std::max(double(right) - left, double(bottom) - top);
    const double cells = side > 0.0 && std::isfinite(side) ? 65535.0 / side : 0.0;
    for (PlannedInsertion &p : planned) {
        const auto cell = [&](double value, double origin) {
            return std::uint32_t(std::clamp((value - origin) * cells, 0.0, 65535.0));
        };
        p.curveIndex = hilbertIndex(cell(p.position.x, left), cell(p.position.y, top));
    }
    std::vector<std::size_t> order(planned.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return planned[a].curveIndex < planned[b].curveIndex;
    });
    return order;
}

} // namespace

TriangulationData computeTriangulationData(const std::vector<RobotData::RobotLiveDataPoint> &points,
                                           const SensorIds &sensorIds,
                                           const CylindricalPointsStruct &cylindrical,
                                           TofSubdivision &subdivision,
                                           const TriangulationRectangle &rectangle,
                                           ToFMeshGenerator::TriangulationMode mode)
{
    using Mode = ToFMeshGenerator::TriangulationMode;
    TofSubdivisionInserter inserter(subdivision, rectangle);
    TriangulationData &data = inserter.data;
    data.points.reserve(2 * points.size());
    data.sensorIds.reserve(2 * points.size());

    const float r = cylindrical.meanRadius;
    const float min = cylindrical.axialRange.min;
    const float max = cylindrical.axialRange.max;
    const float range = cylindrical.axialRange.range;
    // The data points come in list order, each mirror point after the point
    // it mirrors; the vertices are inserted in an order of their own.
    std::vector<PlannedInsertion> planned;
    planned.reserve(4 * cylindrical.points.size());
    for (std::size_t i = 0; i < cylindrical.points.size(); ++i) {
        const CylindricalPoint &point = cylindrical.points[i];
        // The data point this cylindrical point was made from, also after
        // omitted points.
        const std::size_t source = cylindrical.sourceIndexes.at(i);
        const float y = point.angle * r;
        const float yRepeat =
                point.angle < tofPi ? (point.angle + tofTwoPi) * r : (point.angle - tofTwoPi) * r;
        const float xMirror = double(point.axial - min) > 0.5 * double(range)
                                      ? (max - point.axial) + max
                                      : min - (point.axial - min);
        const bool inner = min < point.axial && point.axial < max;
        const std::uint64_t primary = data.points.size();
        data.points.push_back(points[source]);
        data.sensorIds.push_back(source < sensorIds.size() ? sensorIds[source] : std::nullopt);
        planned.push_back({{point.axial, y}, InsertionKind::Primary, primary});
        if (mode == Mode::RepeatOnly || mode == Mode::RepeatAndMirror)
            planned.push_back({{point.axial, yRepeat}, InsertionKind::Repeat, primary});
        if (mode == Mode::RepeatAndMirror && inner) {
            const std::uint64_t mirror = data.points.size();
            const RobotData::RobotLiveDataPoint &original = points[source];
            data.points.emplace_back(std::array<float, 3>{1.f, 1.f, 1.f}, original.distanceToWall,
                                     original.cameraCurrentAngle, xMirror, std::nullopt,
                                     PointValidityStatus::Valid);
            data.sensorIds.emplace_back();
            planned.push_back({{xMirror, y}, InsertionKind::Mirror, mirror});
            planned.push_back({{xMirror, yRepeat}, InsertionKind::MirrorRepeat, mirror});
        }
    }

    // A position given twice is one vertex: it stands for the insertion
    // listed last, whatever the order of insertion.
    std::unordered_map<int, std::size_t> listedAt;
    listedAt.reserve(planned.size());
    subdivision.reserve(planned.size());
    for (const std::size_t i : insertionOrder(planned)) {
        const PlannedInsertion &p = planned[i];
        try {
            const int id = inserter.insertPoint(p.position, p.kind, p.pointIndex);
            const auto [at, fresh] = listedAt.emplace(id, i);
            if (!fresh) {
                if (at->second > i)
                    data.vertices[id] = inserter.replaced();
                else
                    at->second = i;
            }
        } catch (const TorvikError &) {
            if (settings.ThrowOnError)
                throw;
            // A refused insertion skips only itself: in curve order the
            // point's other insertions may already be made, and its data
            // point stays listed for them.
            SPDLOG_WARN("{} Skipping this point.", "[FB]");
        }
    }
    return std::move(data);
}

std::vector<Vector3> convertRobotDataPointsToVertices(
        const std::vector<RobotData::RobotLiveDataPoint> &points)
{
    // The helix conversion itself, so that a point without a position is
    // reported as it is there.
    const std::vector<OutlierEntry> plain(points.size(), {OutlierStatuses::None, std::nullopt});
    const std::vector<ConvertedDataPoint> converted = convertData(points, plain);
    std::vector<Vector3> vertices;
    vertices.reserve(converted.size());
    for (const ConvertedDataPoint &point : converted)
        vertices.push_back(point.position);
    return vertices;
}

std::vector<std::vector<std::uint64_t>> groupPointIndexesBySensorId(const SensorIds &sensorIds)
{
    // One pass with a table of the groups met so far: a file whose sensor ids
    // all differ would make a scan of the later positions per group quadratic.
    std::vector<std::vector<std::uint64_t>> groups;
    std::unordered_map<std::uint64_t, std::size_t> groupOf;
    for (std::size_t i = 0; i < sensorIds.size(); ++i) {
        if (!sensorIds[i])
            continue;
        const auto [at, fresh] = groupOf.emplace(*sensorIds[i], groups.size());
        if (fresh)
            groups.emplace_back();
        groups[at->second].push_back(i + 1);
    }
    return groups;
}

std::vector<Mesh::TriangularFace> getMeshFacesFromTriangulation(const TofSubdivision &subdivision,
                                                                const TriangulationData &data)
{
    if (spdlog::should_log(spdlog::level::debug)) {
        std::vector<int> leadingEdges;
        subdivision.getLeadingEdgeList(leadingEdges);
        SPDLOG_DEBUG("Delaunay triangulation resulted in {} leading edges.", leadingEdges.size());
    }
    const std::vector<std::array<int, 3>> triangles = subdivision.triangleVertexIds();

    // The vertex ids are dense: a table beats a tree look-up per corner.
    std::vector<const TriangulationVertex *> byId(
            data.vertices.empty() ? 0 : std::size_t(data.vertices.rbegin()->first) + 1, nullptr);
    for (const auto &[id, vertex] : data.vertices) {
        if (id >= 0)
            byId[std::size_t(id)] = &vertex;
    }
    const auto vertexAt = [&byId](int id) {
        if (id < 0 || std::size_t(id) >= byId.size() || !byId[std::size_t(id)])
            throw std::out_of_range("map::at"); // what a look-up in the vertex map reports
        return byId[std::size_t(id)];
    };

    // A triangle across the seam appears on both sides of the unrolled wall
    // with the same three points; the mesh takes it once, where it comes
    // first: listed twice, the face would lie on itself in the written mesh
    // and give each of its edges a third face. Sorting the corner triples finds the repeats without
    // a hash set that allocates a node per face.
    std::vector<std::array<std::uint64_t, 3>> corners;
    corners.reserve(triangles.size());
    for (const std::array<int, 3> &triangle : triangles) {
        const TriangulationVertex *a = vertexAt(triangle[0]);
        const TriangulationVertex *b = vertexAt(triangle[1]);
        const TriangulationVertex *c = vertexAt(triangle[2]);
        if (a->isPrimary || b->isPrimary || c->isPrimary)
            corners.push_back({a->pointIndex, b->pointIndex, c->pointIndex});
    }
    std::vector<std::pair<Mesh::FaceKey, std::size_t>> keys(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        keys[i] = {corners[i], i};
        std::sort(keys[i].first.begin(), keys[i].first.end());
    }
    std::sort(keys.begin(), keys.end());
    std::vector<bool> repeated(corners.size(), false);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].first == keys[i - 1].first)
            repeated[keys[i].second] = true;
    }

    std::vector<Mesh::TriangularFace> faces;
    faces.reserve(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (repeated[i])
            continue;
        const auto [a, b, c] = corners[i];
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
