/*
 * Cuts a triangle mesh with planes across the x axis and turns the cuts into ordered contours,
 * which can then be thinned out, joined into a line mesh or drawn as an image. The constructor
 * sorts the faces into buckets along x once; each cut asks candidateFaces() for the faces near its
 * plane, intersects their edges and sorts the points by angle around their mean. Both
 * generateCrossSections() overloads feed positions to one shared loop, which leaves out those on
 * or beyond the mesh's ends. The index describes the mesh as it was at construction, so later
 * changes to it could make cuts miss geometry.
 */
#include "CrossSectionsGenerator.h"

#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/TorvikError.h"

#include <fmt/format.h>
#include <opencv2/imgproc.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavrin::Torvik {

namespace {

constexpr float twoPi = 6.2831855f;
// Slack around a plane when picking the faces it can meet: far above the
// in-plane tolerance of the cut itself.
constexpr float candidateMargin = 1e-4f;
// A face spanning more buckets than this is tested against every plane.
constexpr std::size_t maxBucketsPerFace = 8;
// Reservation cap: the count of a long run only sizes the result up to this.
constexpr std::uint64_t maxReservedCrossSections = 1u << 16;

Vector3 meanWithFactor(const std::vector<Vector3> &points, float factor)
{
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    for (const Vector3 &point : points) {
        x += point.x;
        y += point.y;
        z += point.z;
    }
    return {x * factor, y * factor, z * factor};
}

} // namespace

Vector3 computeMeanPoint(const std::vector<Vector3> &points)
{
    // For an empty list the factor is infinite, and 0 times infinity makes all three coordinates
    // NaN.
    return meanWithFactor(points, static_cast<float>(1.0 / static_cast<double>(points.size())));
}

namespace PipeGeometry {

namespace {

// The cut of the faces faceAt(0 .. faceCount - 1), in that order.
template<typename FaceAt>
MeshSlice sliceFaces(const Mesh::Object3D &object, std::size_t faceCount, FaceAt faceAt,
                     const PlaneEquation &plane)
{
    MeshSlice slice;
    slice.points.reserve(2000);
    slice.cutEdges.reserve(2000);
    // Walks the edges of each face, the last one closing back to the first vertex. Points go into
    // the slice in the order they are found, which is not yet the order along the contour.
    for (std::size_t f = 0; f < faceCount; ++f) {
        const std::vector<Mesh::VertexIndex> &v = faceAt(f).getVertices();
        const std::size_t n = v.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Mesh::VertexIndex a = v[k];
            const Mesh::VertexIndex b = v[(k + 1) % n];
            const Vector3 &pa = object.vertices[a.value()];
            const Vector3 &pb = object.vertices[b.value()];
            const float dA = plane.evaluate(pa);
            const float dB = plane.evaluate(pb);
            if (a == b) {
                const std::string message =
                        fmt::format("Edge vertices must have different indexes (is 2x: {} [C++ "
                                    "inx])!",
                                    a.value());
                SPDLOG_ERROR(message);
                throwIfThrowOnError(message, 3);
                SPDLOG_WARN("{} Skipping this 'edge'.", "[FB]");
                continue;
            }
            // Neighbouring faces can meet the same edge in opposite directions, so the smaller
            // index goes first to give both one key. The second face then finds the key of a cut
            // edge below and adds no duplicate points.
            const Mesh::Edge key = a < b ? Mesh::Edge{a, b} : Mesh::Edge{b, a};
            const bool inPlane = std::abs(dA) < 1e-6f && std::abs(dB) < 1e-6f;
            if (slice.cutEdges.count(key) > 0)
                continue;
            if (inPlane) {
                slice.points.push_back(pa);
                slice.points.push_back(pb);
                std::vector<Vector3> &cut = slice.cutEdges[key];
                cut.push_back(pa);
                cut.push_back(pb);
            }
            // A distance of 0 counts as not positive. A triangle at distances 0, 1 and -1 is cut
            // on its edges 0 to 1 and 1 to -1 but not on -1 to 0, so the corner on the plane is
            // recorded once.
            if ((dA > 0.f) != (dB > 0.f)) {
                const Vector3 q = plane.intersectSegment(pa, pb);
                slice.points.push_back(q);
                slice.cutEdges[key].push_back(q);
            }
        }
    }
    return slice;
}

} // namespace

CrossSectionsGenerator::CrossSectionsGenerator(const Mesh::Model3D &model)
    : m_model(model), m_planeNormal{1.f, 0.f, 0.f}
{
    buildFaceIndex();
}

CrossSectionsGenerator::~CrossSectionsGenerator() = default;

// Notes the x range of each face and lists the face in each bucket that its range, widened by the
// margin, touches, so candidateFaces() needs to read only one bucket per plane. Faces that are too
// long or not finite go to m_wideFaces, which is read for every plane. Expects empty containers,
// so it runs once, from the constructor.
void CrossSectionsGenerator::buildFaceIndex()
{
    const Mesh::Object3D &object = m_model.mainObject;
    const std::size_t faceCount = object.faces.size();
    m_faceRanges.resize(faceCount);
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < faceCount; ++i) {
        float faceLow = std::numeric_limits<float>::infinity();
        float faceHigh = -std::numeric_limits<float>::infinity();
        for (const Mesh::VertexIndex &vertex : object.faces[i].getVertices()) {
            const float x = object.vertices[vertex.value()].x;
            // A face with a vertex off the number line stays a candidate of every plane.
            if (!std::isfinite(x)) {
                faceLow = -std::numeric_limits<float>::infinity();
                faceHigh = std::numeric_limits<float>::infinity();
                break;
            }
            faceLow = std::min(faceLow, x);
            faceHigh = std::max(faceHigh, x);
        }
        m_faceRanges[i] = {faceLow, faceHigh};
        if (std::isfinite(faceLow) && std::isfinite(faceHigh)) {
            low = std::min(low, faceLow);
            high = std::max(high, faceHigh);
        }
    }
    // No finite face, or all of them in one plane across x: there is no length to divide, and a
    // width of 0 tells candidateFaces() to use m_wideFaces alone.
    if (!(high > low)) {
        m_bucketWidth = 0.f;
        for (std::size_t i = 0; i < faceCount; ++i)
            m_wideFaces.push_back(static_cast<std::uint32_t>(i));
        return;
    }
    // Buckets about as wide as most faces are long along x (a helix mesh's
    // faces span a whole turn's pitch), but no more buckets than faces / 4.
    std::vector<float> extents;
    extents.reserve(faceCount);
    for (const auto &[faceLow, faceHigh] : m_faceRanges) {
        if (std::isfinite(faceLow) && std::isfinite(faceHigh))
            extents.push_back(faceHigh - faceLow);
    }
    float typicalExtent = 0.f;
    if (!extents.empty()) {
        // The extent that about nine tenths of the faces do not exceed: of 40 extents, the one at
        // sorted position 36. nth_element puts it in place without a full sort.
        const auto at = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() * 9 / 10);
        std::nth_element(extents.begin(), at, extents.end());
        typicalExtent = *at;
    }
    const std::size_t maxBuckets = std::max<std::size_t>(1, faceCount / 4);
    // For 400 faces over x = 0 to 100, at most 100 buckets are allowed, so the width is at least
    // 1. A typical extent of 2.5 raises it to 2.5 and gives 40 buckets.
    m_bucketWidth = std::max(typicalExtent, (high - low) / static_cast<float>(maxBuckets));
    const std::size_t bucketCount = std::clamp<std::size_t>(
            static_cast<std::size_t>(std::ceil((high - low) / m_bucketWidth)), 1, maxBuckets);
    m_bucketOrigin = low;
    m_buckets.assign(bucketCount, {});
    const auto bucketOf = [&](float x) {
        const float slot = std::floor((x - m_bucketOrigin) / m_bucketWidth);
        // Clamped before the cast: a position just below the origin gives slot -1, which
        // std::size_t cannot hold, and the far end can give bucketCount, one past the last bucket.
        return static_cast<std::size_t>(std::clamp(slot, 0.f, static_cast<float>(bucketCount - 1)));
    };
    for (std::size_t i = 0; i < faceCount; ++i) {
        const auto [faceLow, faceHigh] = m_faceRanges[i];
        if (!std::isfinite(faceLow) || !std::isfinite(faceHigh)) {
            m_wideFaces.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        // With origin 0 and width 2.5, a face from 2.4 to 2.49995 reaches 2.50005 with the margin
        // and is listed in buckets 0 and 1, so a plane at 2.50001, which reads only bucket 1,
        // still finds it.
        const std::size_t first = bucketOf(faceLow - candidateMargin);
        const std::size_t last = bucketOf(faceHigh + candidateMargin);
        if (last - first + 1 > maxBucketsPerFace) {
            m_wideFaces.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        for (std::size_t bucket = first; bucket <= last; ++bucket)
            m_buckets[bucket].push_back(static_cast<std::uint32_t>(i));
    }
}

std::vector<std::uint32_t> CrossSectionsGenerator::candidateFaces(float position) const
{
    std::vector<std::uint32_t> picked;
    const auto consider = [&](std::uint32_t face) {
        // A bucket also lists faces that only share it with the plane, so the range is tested
        // again here. A NaN position fails the comparisons and picks nothing.
        const auto [faceLow, faceHigh] = m_faceRanges[face];
        if (faceLow <= position + candidateMargin && faceHigh >= position - candidateMargin)
            picked.push_back(face);
    };
    for (std::uint32_t face : m_wideFaces)
        consider(face);
    if (m_bucketWidth > 0.f && !std::isnan(position)) {
        // Clamped: a plane just outside the mesh can still touch its end faces.
        const float slot = std::clamp(std::floor((position - m_bucketOrigin) / m_bucketWidth), 0.f,
                                      static_cast<float>(m_buckets.size() - 1));
        for (std::uint32_t face : m_buckets[static_cast<std::size_t>(slot)])
            consider(face);
    }
    // Face order as in the mesh, so the cut points come in the order a
    // slice of all faces would find them.
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    return picked;
}

std::vector<CrossSectionsContainerEntry> CrossSectionsGenerator::generateCrossSections(
        float stepSize) const
{
    if (!std::isfinite(stepSize) || stepSize <= 0.f)
        throw TorvikError(fmt::format("The step between cross-sections must be a positive "
                                      "number (is: {}).",
                                      stepSize),
                          3);
    const auto [min, max] = getMeshRangeAlongX();
    const float quotient = std::abs(max - min) / stepSize;
    // A step below the float spacing at the mesh's far end cannot move the plane there: the run
    // would cut the same places for hours.
    const float reach = std::max(std::abs(min), std::abs(max));
    // Near 1000, neighbouring floats are about 6.1e-5 apart, so a step of 1e-5 is refused there.
    const bool belowSpacing =
            std::isfinite(reach)
            && stepSize < std::nextafter(reach, std::numeric_limits<float>::infinity()) - reach;
    // Tested before the cast below, which is undefined for a value that a 64-bit count cannot
    // hold.
    if (std::isinf(quotient) || quotient >= 1.8e19f || belowSpacing)
        throw TorvikError(fmt::format("The step between cross-sections is too small for a mesh "
                                      "of length {} (is: {}).",
                                      std::abs(max - min), stepSize),
                          3);
    // For a mesh from 0 to 10 and a step of 3, the quotient 3.33 gives a count of 4 and the
    // positions 0, 3, 6 and 9; the one at 0 is dropped later as it lies on the mesh's end. A mesh
    // without vertices has a NaN length, which fails the test and gives a count of 0.
    const std::uint64_t count =
            quotient > 0.f ? static_cast<std::uint64_t>(std::ceil(quotient)) : 0;
    // Each section holds its contour until the run ends: a corrupt length must
    // not take the memory with it.
    if (count > maxCrossSectionsPerRun)
        throw TorvikError(fmt::format("A mesh of length {} would give {} cross-sections at a step "
                                      "of {}; one run makes at most {}.",
                                      std::abs(max - min), count, stepSize, maxCrossSectionsPerRun),
                          3);
    std::uint64_t i = 0;
    const float start = min;
    return generateCrossSectionsInternal(
            [&]() -> std::optional<float> {
                if (i >= count)
                    return std::nullopt;
                // Computed from the index instead of by repeated addition, so rounding errors do
                // not build up along the mesh.
                return static_cast<float>(i++) * stepSize + start;
            },
            count);
}

// Positions are cut in the caller's order, duplicates included. One that gives no contour has no
// entry, so entries match positions by their distance and not by index.
std::vector<CrossSectionsContainerEntry> CrossSectionsGenerator::generateCrossSections(
        const std::vector<float> &positions) const
{
    std::size_t i = 0;
    return generateCrossSectionsInternal(
            [&]() -> std::optional<float> {
                if (i >= positions.size())
                    return std::nullopt;
                return positions[i++];
            },
            positions.size());
}

std::vector<CrossSectionsContainerEntry> CrossSectionsGenerator::generateCrossSectionsInternal(
        const std::function<std::optional<float>()> &nextPosition, std::uint64_t count) const
{
    SPDLOG_DEBUG("Number of cross-sections to generate: {}", count);
    const auto [min, max] = getMeshRangeAlongX();
    std::vector<CrossSectionsContainerEntry> result;
    result.reserve(static_cast<std::size_t>(std::min(count, maxReservedCrossSections)));
    std::uint64_t handled = 0;
    int lastPercent = 0;
    while (const std::optional<float> position = nextPosition()) {
        const int percent =
                static_cast<int>(static_cast<float>(handled) / static_cast<float>(count) * 100.f);
        if (percent > lastPercent) {
            SPDLOG_DEBUG("Completed {}%", percent);
            lastPercent = percent;
        }
        if (*position <= min || *position >= max) {
            ++handled;
            continue;
        }
        if (std::optional<CrossSectionsContainerEntry> entry = generateCrossSection(*position))
            result.push_back(std::move(*entry));
        ++handled;
    }
    return result;
}

// Picks the faces near the plane, cuts them and orders the points. Returns nothing when no edge is
// cut; a lone point is kept as it is.
std::optional<CrossSectionsContainerEntry> CrossSectionsGenerator::generateCrossSection(
        float position) const
{
    const PlaneEquation plane =
            PlaneEquation::fromNormalAndPoint(Vector3{position, 0.f, 0.f}, m_planeNormal);
    const std::vector<std::uint32_t> faces = candidateFaces(position);
    const std::vector<Mesh::TriangularFace> &all = m_model.mainObject.faces;
    MeshSlice slice = sliceFaces(
            m_model.mainObject, faces.size(),
            [&](std::size_t i) -> const Mesh::TriangularFace & { return all[faces[i]]; }, plane);
    if (slice.points.empty())
        return std::nullopt;
    if (slice.points.size() > 1)
        sortContourPointsByAngle(slice.points);
    return CrossSectionsContainerEntry{position, std::move(slice.points)};
}

std::pair<float, float> CrossSectionsGenerator::getMeshRangeAlongX() const
{
    // NaN at the start makes both negated comparisons true for the first usable vertex, which sets
    // both ends. Without one the result stays NaN, and callers must allow for that.
    float min = std::numeric_limits<float>::quiet_NaN();
    float max = std::numeric_limits<float>::quiet_NaN();
    for (const Vector3 &vertex : m_model.mainObject.vertices) {
        if (std::isnan(vertex.x))
            continue;
        if (!(vertex.x >= min))
            min = vertex.x;
        if (!(vertex.x <= max))
            max = vertex.x;
    }
    return {min, max};
}

MeshSlice CrossSectionsGenerator::sliceMeshWithPlane(const Mesh::Object3D &object,
                                                     const std::vector<Mesh::TriangularFace> &faces,
                                                     const PlaneEquation &plane)
{
    return sliceFaces(
            object, faces.size(),
            [&](std::size_t i) -> const Mesh::TriangularFace & { return faces[i]; }, plane);
}

Mesh::Object3D CrossSectionsGenerator::getCrossSectionsAsMesh(
        const std::vector<CrossSectionsContainerEntry> &crossSections)
{
    SPDLOG_INFO("Generating cross-sections' mesh...");
    std::size_t total = 0;
    for (const CrossSectionsContainerEntry &entry : crossSections)
        total += entry.contour.size();
    std::vector<Vector3> vertices;
    vertices.reserve(total);
    std::vector<std::vector<std::uint64_t>> lines;
    lines.reserve(crossSections.size());
    std::uint64_t base = 0;
    for (const CrossSectionsContainerEntry &entry : crossSections) {
        vertices.insert(vertices.end(), entry.contour.begin(), entry.contour.end());
        std::vector<std::uint64_t> line;
        line.reserve(entry.contour.size() + 1);
        // Indexes count from 1 across all contours, and the first is repeated to close the loop:
        // contours of 3 and 2 points give 1 2 3 1 and 4 5 4.
        for (std::uint64_t k = 1; k <= entry.contour.size(); ++k)
            line.push_back(base + k);
        line.push_back(base + 1);
        lines.push_back(std::move(line));
        base += entry.contour.size();
    }
    Mesh::Object3D object(std::move(vertices), std::move(lines), {},
                          Mesh::ObjectSource::CrossSections, Mesh::ObjectType::cross_sections);
    SPDLOG_INFO("Generated cross-sections' mesh.");
    return object;
}

// Sorts by the angle in the y-z plane around the mean, from +y towards +z. This follows the
// outline only where each ray from the mean meets it once; points at equal angles come in no fixed
// order.
void sortContourPointsByAngle(std::vector<Vector3> &points)
{
    if (points.size() <= 1)
        return;
    const Vector3 centre = meanWithFactor(points, 1.f / static_cast<float>(points.size()));
    const auto key = [&](const Vector3 &point) {
        float angle = std::atan2(point.z - centre.z, point.y - centre.y);
        if (angle < 0.f)
            angle += twoPi;
        return angle;
    };
    std::vector<std::pair<float, Vector3>> keyed;
    keyed.reserve(points.size());
    for (const Vector3 &point : points)
        keyed.emplace_back(key(point), point);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &left, const auto &right) { return left.first < right.first; });
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = keyed[i].second;
}

// The cosine takes all three coordinates, but the sine only the x part of the cross product, which
// gives the turn its sign about the x axis. From +y to -z the sine is -1 and the angle 4.712, not
// 1.571. A point on the centre makes r 0 and the angle NaN.
float computeSweepAngle(const Vector3 &a, const Vector3 &b, const Vector3 &centre)
{
    const Vector3 u{a.x - centre.x, a.y - centre.y, a.z - centre.z};
    const Vector3 v{b.x - centre.x, b.y - centre.y, b.z - centre.z};
    const float r = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z)
                    * std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    const float cosine = (u.x * v.x + u.y * v.y + u.z * v.z) / r;
    const float sine = (u.y * v.z - u.z * v.y) / r;
    float angle = std::atan2(sine, cosine);
    if (angle < 0.f)
        angle += twoPi;
    return angle;
}

std::vector<CrossSectionsContainerEntry> reduceNumberOfPointsPerCrossSection(
        const std::vector<CrossSectionsContainerEntry> &crossSections, int maxNumPoints)
{
    const float step = twoPi / static_cast<float>(maxNumPoints);
    // Sign extension on purpose: a negative limit is a huge one.
    const auto limit = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxNumPoints));
    std::vector<CrossSectionsContainerEntry> result;
    result.reserve(crossSections.size());
    for (const CrossSectionsContainerEntry &entry : crossSections) {
        const std::vector<Vector3> &points = entry.contour;
        const std::size_t n = points.size();
        // An empty contour is copied here at any limit, so points[0] exists below.
        if (n <= limit) {
            result.push_back(entry);
            continue;
        }
        Vector3 centre = computeMeanPoint(points);
        // The length includes x, so a section more than 0.5 along x is swept around the x axis,
        // while a mean within 0.5 of the origin stays the centre.
        if (std::sqrt(centre.x * centre.x + centre.y * centre.y + centre.z * centre.z) > 0.5f) {
            centre.y = 0.f;
            centre.z = 0.f;
        }
        CrossSectionsContainerEntry reduced{entry.distance, {points[0]}};
        std::size_t last = 0;
        // Measures each point from the last kept one. With a limit of 4 the step is 1.571; for
        // points 0.5 apart, the angles 0.5, 1.0 and 1.5 keep nothing yet, and 2.0 goes over, so
        // the point at 1.5 is kept and becomes the new start.
        for (std::size_t i = 1; i < n; ++i) {
            const float angle = computeSweepAngle(points[last], points[i], centre);
            const bool onStep = std::abs(angle - step) < 0.001f;
            if (angle <= step) {
                if (onStep) {
                    reduced.contour.push_back(points[i]);
                    last = i;
                }
            } else if (angle > step) {
                // When the very next point already lies beyond the step, that point itself is
                // kept, since the one before it is already in the contour. A NaN angle reaches
                // neither branch and the point is left out.
                if (i == last + 1 || onStep) {
                    reduced.contour.push_back(points[i]);
                    last = i;
                } else {
                    reduced.contour.push_back(points[i - 1]);
                    last = i - 1;
                }
            }
        }
        result.push_back(std::move(reduced));
    }
    return result;
}

cv::Mat drawCrossSectionContour(const std::vector<Vector3> &contour, int imageSize, bool markPoints)
{
    if (imageSize <= 0)
        throw TorvikError(fmt::format("A contour image needs a positive size (is: {}).", imageSize),
                          3);
    cv::Mat image(imageSize, imageSize, CV_8UC3, cv::Scalar(255, 255, 255));
    // Leaves room on the right and at the bottom: size 100 gives half 45 and pixels from 0 to 90.
    // Below size 10 it is negative, which the bounds test in setPixel allows for.
    const int half = imageSize / 2 - 5;
    const auto setPixel = [&](int row, int column, const cv::Vec3b &colour) {
        if (row >= 0 && row < imageSize && column >= 0 && column < imageSize)
            image.at<cv::Vec3b>(row, column) = colour;
    };
    const Vector3 mean = computeMeanPoint(contour);
    float largest = std::numeric_limits<float>::lowest();
    for (const Vector3 &point : contour)
        largest = std::max({largest, std::abs(point.y - mean.y), std::abs(point.z - mean.z)});
    // A contour without extent (radius 0, one point) or with points off the
    // number line has no scale: only its centre is drawn.
    if (std::isfinite(largest) && largest > 0.f) {
        const double scale = largest;
        std::vector<std::optional<cv::Point>> pixels;
        pixels.reserve(contour.size());
        for (const Vector3 &point : contour) {
            // Offsets from -scale to scale map to 0 to 2 * half, with z pointing up in the image.
            // For half 45 and scale 2, a y offset of 1 gives column 67 and a z offset of 2 gives
            // row 0.
            const double column = (static_cast<double>(point.y - mean.y) / scale + 1.0) * half;
            const double row = (1.0 - static_cast<double>(point.z - mean.z) / scale) * half;
            // A point that is not finite keeps its place as an empty entry, so the lines next to
            // it are left out instead of its neighbours being joined.
            if (std::isfinite(column) && std::isfinite(row))
                pixels.emplace_back(cv::Point(static_cast<int>(column), static_cast<int>(row)));
            else
                pixels.emplace_back();
        }
        const std::size_t n = pixels.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::optional<cv::Point> &from = pixels[i];
            const std::optional<cv::Point> &to = pixels[(i + 1) % n];
            if (from && to)
                cv::line(image, *from, *to, cv::Scalar(0, 0, 0), 1, cv::LINE_8, 0);
            if (markPoints && from)
                setPixel(from->y, from->x, cv::Vec3b(40, 180, 60));
        }
    }
    // The mean maps to (half, half); it is drawn last so that no line covers it.
    setPixel(half, half, cv::Vec3b(0, 0, 0));
    return image;
}

} // namespace PipeGeometry
} // namespace Tavrin::Torvik
