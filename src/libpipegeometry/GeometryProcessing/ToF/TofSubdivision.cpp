#include "TofSubdivision.h"

#include "ToFTriangulation.h"
#include "libpipegeometry/core/TorvikError.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavrin::Torvik::PipeGeometry {

namespace {

// Frame coordinates stay well inside int (the subdivision's rectangle) and
// inside the range where float positions still resolve a fraction of the
// spacing of the points.
constexpr double maxFrameExtent = double(1 << 28);

} // namespace

TofSubdivision::TofSubdivision(const TriangulationRectangle &rectangle)
{
    const double circumference = rectangle.circumference;
    if (!(circumference > 0.0) || !std::isfinite(circumference))
        throw TorvikError(fmt::format("The mean distance to the wall ({}) does not describe a "
                                      "pipe: it must be a positive number.",
                                      rectangle.meanRadius),
                          3);
    // A power of two: scaling changes no digit of a position.
    m_scale = std::exp2(std::round(std::log2(frameCircumference / circumference)));
    m_originX = rectangle.axialRange.min;
    const double left = (double(rectangle.x) - m_originX) * m_scale;
    const double top = double(rectangle.y) * m_scale;
    const double right = left + double(rectangle.width) * m_scale;
    const double bottom = top + double(rectangle.height) * m_scale;
    for (const double value : {left, top, right, bottom}) {
        if (!(std::abs(value) < maxFrameExtent))
            throw TorvikError(fmt::format("The scan is too long for its pipe to triangulate: {} "
                                          "along a circumference of {}.",
                                          rectangle.axialLength, rectangle.circumference),
                              3);
    }
    const int x = int(std::floor(left)) - 1;
    const int y = int(std::floor(top)) - 1;
    m_frameRectangle =
            cv::Rect(x, y, int(std::ceil(right)) + 1 - x, int(std::ceil(bottom)) + 1 - y);
    initDelaunay(m_frameRectangle);
}

cv::Point2f TofSubdivision::toFrame(cv::Point2f wall) const
{
    return {float((double(wall.x) - m_originX) * m_scale), float(double(wall.y) * m_scale)};
}

cv::Point2f TofSubdivision::toWall(cv::Point2f frame) const
{
    return {float(double(frame.x) / m_scale + m_originX), float(double(frame.y) / m_scale)};
}

void TofSubdivision::reserve(std::size_t points)
{
    // A triangulation of n points has at most 3n edges.
    vtx.reserve(vtx.size() + points);
    qedges.reserve(qedges.size() + 3 * points);
}

int TofSubdivision::insertWallPoint(cv::Point2f wall)
{
    cv::Point2f frame = toFrame(wall);
    // Rounding must not carry a point clamped to the wall's rectangle out of the frame's.
    frame.x = std::clamp(frame.x, float(m_frameRectangle.x) + 0.5f,
                         float(m_frameRectangle.x + m_frameRectangle.width) - 0.5f);
    frame.y = std::clamp(frame.y, float(m_frameRectangle.y) + 0.5f,
                         float(m_frameRectangle.y + m_frameRectangle.height) - 0.5f);
    return insert(frame);
}

std::vector<std::array<int, 3>> TofSubdivision::triangleVertexIds() const
{
    // As getTriangleList walks the quad-edges: every triangle once, none with
    // a corner of the outer bounding triangle.
    std::vector<std::array<int, 3>> triangles;
    // About two triangles for every three edges.
    triangles.reserve(qedges.size() * 2 / 3 + 1);
    const int total = int(qedges.size() * 4);
    std::vector<bool> taken(std::size_t(total), false);
    const cv::Rect2f inside(topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                            bottomRight.y - topLeft.y);
    for (int i = 4; i < total; i += 2) {
        if (taken[std::size_t(i)])
            continue;
        std::array<int, 3> edges{i, 0, 0};
        std::array<int, 3> ids{};
        bool contained = true;
        for (int j = 0; j < 3 && contained; ++j) {
            if (j > 0)
                edges[j] = getEdge(edges[j - 1], NEXT_AROUND_LEFT);
            cv::Point2f corner;
            ids[j] = edgeOrg(edges[j], &corner);
            contained = inside.contains(corner);
        }
        if (!contained)
            continue;
        for (const int edge : edges)
            taken[std::size_t(edge)] = true;
        triangles.push_back(ids);
    }
    return triangles;
}

} // namespace Tavrin::Torvik::PipeGeometry
