/*
 * Draws two debug images of an unrolled pipe wall, one with the triangles and one with the Voronoi
 * cells of the same subdivision. One scale is chosen first, and a single canvas then turns wall
 * positions (axial, arc length) into pixels for both images. The subdivision hands out positions
 * in its own frame, so they go through toWall before they reach the canvas. The rectangle, the
 * cylindrical points and the subdivision must describe the same scan, since lines, labels and
 * cells are laid over each other.
 */
#include "ToFTriangulationPreviews.h"

#include "TofSubdivision.h"

#include "libpipegeometry/core/DebugImages.h"
#include "libpipegeometry/core/Settings.h"

#include <opencv2/imgproc.hpp>
#include <spdlog/spdlog.h>

#include <cmath>
#include <random>

namespace Tavrin::Torvik::PipeGeometry {

double triangulationPreviewScale(const TriangulationRectangle &rectangle, double scale)
{
    const double largest = std::max(double(rectangle.width), double(rectangle.height));
    // The negated comparison also catches a NaN product, which a plain > would let through. A wall
    // 20 units long at scale 1000 would need 20000 pixels, so the result is 8000 / 20 = 400. An
    // infinite side gives 0, which makes the canvas empty and stops the caller before it draws.
    if (!(largest * scale <= maxTriangulationPreviewSide))
        return largest > 0.0 && std::isfinite(largest) ? maxTriangulationPreviewSide / largest
                                                       : 0.0;
    return scale;
}

namespace {

struct TofPreviewCanvas
{
    // Held by reference, so the rectangle must outlive the canvas.
    const TriangulationRectangle &rect;
    float axialMin;
    double scale;

    // Takes wall units, not frame units. Arc length 0 lies one circumferential margin below the
    // top edge: with a margin of 0.75 and a scale of 400 it falls on row 300.
    cv::Point toPixel(float u, float v) const
    {
        const float column = std::fma(0.25f, rect.axialLength, u - axialMin);
        const float row = v + rect.circumferentialMargin;
        return {int(std::lrint(double(column) * scale)), int(std::lrint(double(row) * scale))};
    }
    cv::Mat blank() const
    {
        // cv::Mat takes rows before columns. A side that rounds to 0 pixels yields an empty image,
        // which the caller has to test for.
        return cv::Mat(int(std::lrint(double(rect.height) * scale)),
                       int(std::lrint(double(rect.width) * scale)), CV_8UC3, cv::Scalar::all(0));
    }
};

} // namespace

static void drawTofTriangulationImage(cv::Mat &image, const TofPreviewCanvas &canvas,
                                      TofSubdivision &subdivision, std::uint64_t vertexCount,
                                      const CylindricalPointsStruct &cylindrical)
{
    const TriangulationRectangle &rect = canvas.rect;
    const cv::Scalar frameColour(128, 128, 128);
    const float top = rect.y;
    const float bottom = rect.y + rect.height;
    const float circumference = 6.2831855f * rect.meanRadius;
    // The grey lines mark the scanned part of the wall: its two axial ends and the arc lengths 0
    // and one full turn. What lies beyond them is margin.
    for (const float u : {rect.axialRange.min, rect.axialRange.max})
        cv::line(image, canvas.toPixel(u, top), canvas.toPixel(u, bottom), frameColour, 3,
                 cv::LINE_AA);
    for (const float v : {0.f, circumference})
        cv::line(image, canvas.toPixel(rect.x, v), canvas.toPixel(rect.x + rect.width, v),
                 frameColour, 3, cv::LINE_AA);

    std::vector<cv::Vec6f> triangles;
    subdivision.getTriangleList(triangles);
    // Corners and vertices come in frame units; without toWall they would be thousands of units
    // off the grey lines and point labels.
    const auto pixel = [&](float x, float y) {
        const cv::Point2f wall = subdivision.toWall({x, y});
        return canvas.toPixel(wall.x, wall.y);
    };
    for (const cv::Vec6f &t : triangles) {
        const cv::Point a = pixel(t[0], t[1]);
        const cv::Point b = pixel(t[2], t[3]);
        const cv::Point c = pixel(t[4], t[5]);
        for (const auto &[from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            cv::line(image, from, to, cv::Scalar(255, 255, 255), 3, cv::LINE_AA);
    }

    // Labels use the position among the kept points, not the one in the data-point list. The arc
    // length is taken on the mean cylinder, so a point's own radius does not move its label.
    for (std::size_t i = 0; i < cylindrical.points.size(); ++i) {
        const CylindricalPoint &point = cylindrical.points[i];
        const cv::Point at = canvas.toPixel(point.axial, point.angle * rect.meanRadius);
        cv::putText(image, std::to_string(i), at + cv::Point(15, -5), cv::FONT_HERSHEY_DUPLEX, 1.0,
                    cv::Scalar(255, 0, 255), 2, cv::LINE_8);
        // Truncated, not rounded: 1 radian is 57.29 degrees and prints as 57. The remainder turns
        // a full 360 into 0.
        const long degrees = long(double(point.angle) * 180.0 / M_PI) % 360;
        cv::putText(image, fmt::format("z={:.4f}; {}*", point.axial, degrees),
                    at + cv::Point(10, 65), cv::FONT_HERSHEY_DUPLEX, double(0.6f),
                    cv::Scalar(128, 128, 128), 1, cv::LINE_8);
    }
    // Subdiv2D keeps id 0 as a placeholder and ids 1 to 3 for its outer bounding triangle, so
    // inserted points start at 4. vertexCount is an exclusive upper bound: 14 labels the ids 4 to
    // 13. The pixel offset differs from those above to keep the texts of one point apart.
    for (std::uint64_t id = 4; id < vertexCount; ++id) {
        const cv::Point2f vertex = subdivision.getVertex(int(id));
        cv::putText(image, std::to_string(id), pixel(vertex.x, vertex.y) + cv::Point(20, 35),
                    cv::FONT_HERSHEY_DUPLEX, 1.0, cv::Scalar(40, 180, 60), 2, cv::LINE_8);
    }
}

static void drawTofTessellationImage(cv::Mat &image, const TofPreviewCanvas &canvas,
                                     TofSubdivision &subdivision,
                                     const CylindricalPointsStruct &cylindrical)
{
    // Seeded once per process, so the cell colours differ from run to run and carry no meaning.
    static std::mt19937 generator{std::random_device{}()};
    // Three pixels: three length units would bury every cell under its disc.
    constexpr int discRadius = 3;
    std::uniform_real_distribution<double> channel(0.0, 255.0);

    std::vector<std::vector<cv::Point2f>> facets;
    std::vector<cv::Point2f> centres;
    // An empty index list asks for the cells of all inserted vertices. facets[f] and centres[f]
    // belong together, and both are converted in place because the filters below compare in wall
    // units.
    subdivision.getVoronoiFacetList({}, facets, centres);
    for (std::size_t f = 0; f < facets.size(); ++f) {
        centres[f] = subdivision.toWall(centres[f]);
        for (cv::Point2f &corner : facets[f])
            corner = subdivision.toWall(corner);
    }
    const float circumference = 6.2831855f * cylindrical.meanRadius;
    for (std::size_t f = 0; f < facets.size(); ++f) {
        const cv::Point2f &centre = centres[f];
        // Keeps the cells centred within one turn, both ends included; those centred in the
        // margins above and below are dropped.
        if (centre.y < 0.f || centre.y > circumference)
            continue;
        // A single corner beyond the scanned axial range drops the whole cell, so the open-ended
        // cells at the ends of the scan do not spread over the image.
        if (std::any_of(facets[f].begin(), facets[f].end(), [&](const cv::Point2f &corner) {
                return corner.x < cylindrical.axialRange.min
                       || corner.x > cylindrical.axialRange.max;
            }))
            continue;
        std::vector<cv::Point> corners;
        corners.reserve(facets[f].size());
        for (const cv::Point2f &corner : facets[f])
            corners.push_back(canvas.toPixel(corner.x, corner.y));
        const double blue = channel(generator);
        const double green = channel(generator);
        const double red = channel(generator);
        // Voronoi cells are convex, which fillConvexPoly relies on. The outline and the centre
        // disc come after the fill, or it would cover them.
        cv::fillConvexPoly(image, corners, cv::Scalar(blue, green, red), cv::LINE_8);
        cv::polylines(image, std::vector<std::vector<cv::Point>>{corners}, true,
                      cv::Scalar(0, 0, 0), 1, cv::LINE_AA);
        cv::circle(image, canvas.toPixel(centre.x, centre.y), discRadius, cv::Scalar(0, 0, 0),
                   cv::FILLED, cv::LINE_AA);
    }
}

void saveTriangulationPreviews(TofSubdivision &subdivision, std::uint64_t vertexCount,
                               const TriangulationRectangle &rectangle,
                               const CylindricalPointsStruct &cylindrical, const std::string &name,
                               double scale)
{
    const double usedScale = triangulationPreviewScale(rectangle, scale);
    // An unreduced scale is returned unchanged, so the exact comparison detects a reduction.
    if (usedScale != scale)
        SPDLOG_WARN("Triangulation preview scaled down to {} pixels per unit (requested: {}).",
                    usedScale, scale);
    const TofPreviewCanvas canvas{rectangle, cylindrical.axialRange.min, usedScale};
    cv::Mat triangulation = canvas.blank();
    // Also reached when the scale came back as 0. Leaving here means neither image is written.
    if (triangulation.empty()) {
        SPDLOG_WARN("The triangulation preview \"{}\" has no area and is not written.", name);
        return;
    }
    const std::string runName = getProcessingRunName();
    const Path directory = settings.AnalyzedFramesOutputRootDirectory / runName;

    drawTofTriangulationImage(triangulation, canvas, subdivision, vertexCount, cylindrical);
    saveDebugFrame(triangulation, directory, runName, fmt::format("triangulation_{}", name),
                   "Triangulation", ".png");

    // Same canvas and so the same size as the first image, which is known not to be empty.
    cv::Mat tessellation = canvas.blank();
    drawTofTessellationImage(tessellation, canvas, subdivision, cylindrical);
    saveDebugFrame(tessellation, directory, runName, fmt::format("tessellation_{}", name),
                   "Tessellation", ".png");
}

} // namespace Tavrin::Torvik::PipeGeometry
