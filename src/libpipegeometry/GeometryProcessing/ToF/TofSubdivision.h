#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <array>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace Tavrin::Torvik::PipeGeometry {

struct TriangulationRectangle;

// The Delaunay subdivision of an unrolled pipe wall, kept in a frame of its
// own: the wall moved to start at x = 0 and scaled so that the mean
// circumference spans about frameCircumference units. The subdivision's
// predicates compare against fixed tolerances; at metre scale those swallow
// the differences that decide a flip and leave non-Delaunay triangles.
// Positions go in and come out in the wall's own units.
class LIBPIPEGEOMETRY_EXPORT TofSubdivision : public cv::Subdiv2D
{
public:
    static constexpr double frameCircumference = 8192.0;

    // Throws TorvikError code 3 when the rectangle has no usable size (a mean
    // radius that is not positive) or is too long for the frame's integers.
    explicit TofSubdivision(const TriangulationRectangle &rectangle);

    // The rectangle the subdivision was set up with, in frame units.
    cv::Rect frameRectangle() const { return m_frameRectangle; }
    cv::Point2f toFrame(cv::Point2f wall) const;
    cv::Point2f toWall(cv::Point2f frame) const;

    // Room for the vertices and edges of that many more points.
    void reserve(std::size_t points);

    // Inserts a point given in wall units; returns the vertex id.
    int insertWallPoint(cv::Point2f wall);

    // The triangles of getTriangleList, in the same order, as the ids of their
    // three corners: no point location per corner.
    std::vector<std::array<int, 3>> triangleVertexIds() const;

private:
    float m_originX = 0.f;
    double m_scale = 1.0;
    cv::Rect m_frameRectangle;
};

} // namespace Tavrin::Torvik::PipeGeometry
