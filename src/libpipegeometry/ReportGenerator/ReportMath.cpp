/*
 * Measures the diameters of a closed contour in the YZ plane; x plays no part in the distances.
 * computeFiStats sends two opposite probes from the centroid for each direction and adds up their
 * lengths to the nearest contact. computeClosestCrossPointDistance finds that contact by testing
 * the probe against each contour segment: classifySegmentIntersection names the kind of contact,
 * and the code it returns decides which distance counts or which error is thrown. The functions
 * share no mutable state.
 */
#include "ReportMath.h"

#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tavrin::Torvik::Reporting {

namespace {

constexpr double reportPi = 3.14159265358979323846;

const char crossPointNotFound[] = "Could not determine the closest cross-point! (Hint: Re-try "
                                  "with larger PROBING_RADIUS_COEFFICIENT.)";

// Half a turn is enough because computeFiStats probes both ways along each direction. A count of 4
// gives 0, pi/4, pi/2 and 3pi/4; pi itself is left out, as it would measure the same diameter as
// 0. An explicit list is taken unchanged.
std::vector<float> probingDirections(const ProbingAngles &angles)
{
    if (const auto *list = std::get_if<std::vector<float>>(&angles))
        return *list;
    const int count = std::get<int>(angles);
    // Checked before the cast to size_t below, which would turn a negative count into a huge one.
    if (count < 0)
        throw std::length_error("Negative number of probing directions.");
    std::vector<float> directions;
    directions.reserve(static_cast<std::size_t>(count));
    // The counter is the call's own, not a process-wide one: two threads may
    // measure contours at once.
    for (int k = 0; k < count; ++k) {
        directions.push_back(
                static_cast<float>(static_cast<double>(static_cast<float>(k)) * reportPi
                                   / static_cast<double>(static_cast<float>(count))));
    }
    return directions;
}

} // namespace

FiStats computeFiStats(const std::vector<Vector3> &contour, const ProbingAngles &angles)
{
    FiStats stats;
    const std::vector<float> directions = probingDirections(angles);
    std::vector<float> diameters;
    diameters.reserve(directions.size());

    // The length depends on the contour alone, so one value serves all directions.
    const float length = static_cast<float>(computeProbingRadius(contour));
    const Vector3 centroid = computeMeanPoint(contour);
    SPDLOG_TRACE("Contour centroid: {}", centroid);

    double sum = 0.0;
    for (const float phi : directions) {
        const float dy = length * std::cos(phi);
        const float dz = length * std::sin(phi);
        const Vector3 ahead{centroid.x, centroid.y + dy, centroid.z + dz};
        const Vector3 behind{centroid.x, centroid.y - dy, centroid.z - dz};
        // The two half lengths may differ, as the centroid need not lie midway between the two
        // contacts.
        const double diameter = computeClosestCrossPointDistance(contour, centroid, ahead)
                                + computeClosestCrossPointDistance(contour, centroid, behind);
        diameters.push_back(static_cast<float>(diameter));
        sum += static_cast<float>(diameter);
        if (static_cast<double>(stats.fiMax) < diameter) {
            stats.fiMax = static_cast<float>(diameter);
            stats.fiMaxAngle = phi;
        }
        if (static_cast<double>(stats.fiMin) > diameter) {
            stats.fiMin = static_cast<float>(diameter);
            stats.fiMinAngle = phi;
        }
    }

    // With no direction this is 0.0 / 0.0, so the average stays NaN like the median.
    stats.fiAvg = static_cast<float>(sum / static_cast<double>(diameters.size()));
    // Without a direction there is no median to read.
    if (!diameters.empty()) {
        // For an even number this picks the upper of the two middle values, not their mean: of 4
        // sorted diameters, the one at index 2. nth_element reorders the list, which is harmless
        // because the sum and the extremes are already taken.
        const auto middle = diameters.begin() + static_cast<std::ptrdiff_t>(diameters.size() / 2);
        std::nth_element(diameters.begin(), middle, diameters.end());
        stats.fiMed = *middle;
    }
    return stats;
}

double computeClosestCrossPointDistance(const std::vector<Vector3> &contour, const Vector3 &start,
                                        const Vector3 &end)
{
    if (contour.empty())
        throw TorvikError(crossPointNotFound, 27);

    constexpr double none = std::numeric_limits<double>::max();
    // A bent contour can meet the probe several times, so the smallest distance is kept; the
    // starting value also marks "no contact yet".
    double best = none;
    const auto consider = [&best](float candidate) {
        best = std::min(best, static_cast<double>(candidate));
    };
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 &r = contour[i];
        // The modulo closes the contour: with 4 points the last segment runs from point 3 back to
        // point 0.
        const Vector3 &s = contour[(i + 1) % n];
        switch (classifySegmentIntersection(start, end, r, s)) {
        case 0:
            break;
        case 1:
            consider(distanceYZ(start, computeLineIntersection(start, end, r, s)));
            break;
        case 2:
            throw TorvikError("Countour touches its centroid - likely an error!", 30);
        case 3:
            SPDLOG_WARN("End of the 'probing radius' touches the contour - increase its scaling "
                        "coefficient to avoid potential errors.");
            consider(distanceYZ(start, end));
            break;
        case 4:
            consider(distanceYZ(start, r));
            break;
        case 5:
            consider(distanceYZ(start, s));
            break;
        case 6:
            throw TorvikError("'Probing radius' within one of contour's segments - that is not "
                              "possible!",
                              31);
        // The segment lies along the probe, so its nearer end is the contact.
        case 7:
            consider(distanceYZ(start, r));
            consider(distanceYZ(start, s));
            break;
        default:
            break;
        }
    }
    if (best == none)
        throw TorvikError(crossPointNotFound, 27);
    return best;
}

int classifySegmentIntersection(const Vector3 &p, const Vector3 &q, const Vector3 &r,
                                const Vector3 &s)
{
    // o1 and o2 tell on which side of the probe r and s lie, o3 and o4 on which side of the
    // segment p and q lie; 0 is treated as being on the line.
    const int o1 = Vector3::orientationYZ(p, q, r);
    const int o2 = Vector3::orientationYZ(p, q, s);
    const int o3 = Vector3::orientationYZ(r, s, p);
    const int o4 = Vector3::orientationYZ(r, s, q);
    // A zero differs from a non-zero side too, so a vertex lying exactly on the probe (o1 = 0, o2
    // not 0) is also reported as 1 when p and q are on different sides. What remains below is
    // mainly the collinear layouts.
    if (o1 != o2 && o3 != o4)
        return 1;

    bool vertexOnProbe = false;
    int code = 0;
    // The box test only proves contact together with a zero orientation; a point inside the box
    // may well lie off the line.
    if (o1 == 0 && isWithinSegmentBox(p, r, q)) {
        vertexOnProbe = true;
        code = 4;
    }
    if (o2 == 0 && isWithinSegmentBox(p, s, q)) {
        if (vertexOnProbe)
            return 7;
        vertexOnProbe = true;
        code = 5;
    }
    const bool startOnContour = o3 == 0 && isWithinSegmentBox(r, p, s);
    const char unsupported[] =
            "Such a combination of intersection results in not yet supported! - Implement it.";
    if (o4 == 0 && isWithinSegmentBox(r, q, s)) {
        if (startOnContour)
            return 6;
        if (!vertexOnProbe)
            return 3;
        // Reached when the segment overlaps the far end of the probe: for a probe from y = 0 to 10
        // and a segment from 2 to 12 on the same line, r is on the probe and q on the segment.
        throw TorvikError(unsupported, 0);
    }
    if (vertexOnProbe && startOnContour)
        throw TorvikError(unsupported, 0);
    if (vertexOnProbe)
        return code;
    return startOnContour ? 2 : 0;
}

bool isWithinSegmentBox(const Vector3 &p, const Vector3 &q, const Vector3 &r)
{
    return std::min(p.y, r.y) <= q.y && q.y <= std::max(p.y, r.y) && std::min(p.z, r.z) <= q.z
           && q.z <= std::max(p.z, r.z);
}

// Intersects the infinite lines, not the segments, so the caller must first know that they cross.
// For (0,0)-(4,0) and (2,-1)-(2,1) in y and z, den is 8, m is 0 and o is 4, which gives y = 16 / 8
// = 2 and z = 0.
Vector3 computeLineIntersection(const Vector3 &p1, const Vector3 &p2, const Vector3 &p3,
                                const Vector3 &p4)
{
    const double dy12 = p1.y - p2.y;
    const double dz12 = p1.z - p2.z;
    const double dy34 = p3.y - p4.y;
    const double dz34 = p3.z - p4.z;
    const double den = determinant(dy12, dz12, dy34, dz34);
    // Parallel lines give a determinant of 0; the tolerance also refuses nearly parallel or very
    // short ones before the division.
    if (std::abs(den) < 1e-7)
        throw TorvikError("Lines do not intersect!", 29);
    const double m = determinant(p1.y, p1.z, p2.y, p2.z);
    const double o = determinant(p3.y, p3.z, p4.y, p4.z);
    return {0.f, static_cast<float>((dy34 * m - dy12 * o) / den),
            static_cast<float>((dz34 * m - dz12 * o) / den)};
}

double determinant(double a, double b, double c, double d)
{
    return a * d - b * c;
}

float distanceYZ(const Vector3 &a, const Vector3 &b)
{
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dy * dy + dz * dz);
}

// Takes the largest |y| and |z| separately, so the corner need not be a contour point: (3,0) and
// (0,-4) give 2 * 5 = 10. Distances count from the origin; a start no farther out than the corner
// has every contour point within twice that distance, hence a coefficient of at least 2.
double computeProbingRadius(const std::vector<Vector3> &contour)
{
    if (contour.empty())
        return std::numeric_limits<double>::infinity();
    double yMax = 0.0;
    double zMax = 0.0;
    for (const Vector3 &point : contour) {
        yMax = std::max(yMax, std::abs(static_cast<double>(point.y)));
        zMax = std::max(zMax, std::abs(static_cast<double>(point.z)));
    }
    return PROBING_RADIUS_COEFFICIENT * std::sqrt(yMax * yMax + zMax * zMax);
}

} // namespace Tavrin::Torvik::Reporting
