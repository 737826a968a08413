#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Vector3.h"

#include <limits>
#include <variant>
#include <vector>

namespace Tavrin::Torvik::Reporting {

// The probe reaches this many times the contour's farthest corner.
inline constexpr double PROBING_RADIUS_COEFFICIENT = 2.0;

// Diameter statistics of one contour, measured by probing from its centroid.
struct FiStats
{
    float fiMin = std::numeric_limits<float>::max();
    float fiAvg = std::numeric_limits<float>::quiet_NaN();
    float fiMed = std::numeric_limits<float>::quiet_NaN();
    float fiMax = -std::numeric_limits<float>::max();
    float fiMaxAngle = std::numeric_limits<float>::quiet_NaN();
    float fiMinAngle = std::numeric_limits<float>::quiet_NaN();
};

struct FiStatsEntry
{
    float distance = 0.f;
    float fiMin = 0.f;
    float fiAvg = 0.f;
    float fiMed = 0.f;
    float fiMax = 0.f;
    float fiMaxAngle = 0.f;
    float fiMinAngle = 0.f;
};

// N directions evenly spread over a half turn, or explicit directions in radians.
using ProbingAngles = std::variant<int, std::vector<float>>;

// Throws TorvikError (codes 0, 27, 29, 30, 31) where a probe cannot be measured.
LIBPIPEGEOMETRY_EXPORT FiStats computeFiStats(const std::vector<Vector3> &contour,
                                              const ProbingAngles &angles);
LIBPIPEGEOMETRY_EXPORT double computeClosestCrossPointDistance(const std::vector<Vector3> &contour,
                                                               const Vector3 &start,
                                                               const Vector3 &end);
// 0 no contact, 1 proper crossing, 2 start on segment, 3 end on segment,
// 4 R on probe, 5 S on probe, 6 probe within segment, 7 segment within probe.
LIBPIPEGEOMETRY_EXPORT int classifySegmentIntersection(const Vector3 &p, const Vector3 &q,
                                                       const Vector3 &r, const Vector3 &s);
// True when q lies in the axis-aligned box spanned by p and r (bounds included).
LIBPIPEGEOMETRY_EXPORT bool isWithinSegmentBox(const Vector3 &p, const Vector3 &q,
                                               const Vector3 &r);
LIBPIPEGEOMETRY_EXPORT Vector3 computeLineIntersection(const Vector3 &p1, const Vector3 &p2,
                                                       const Vector3 &p3, const Vector3 &p4);
LIBPIPEGEOMETRY_EXPORT double determinant(double a, double b, double c, double d);
LIBPIPEGEOMETRY_EXPORT float distanceYZ(const Vector3 &a, const Vector3 &b);
LIBPIPEGEOMETRY_EXPORT double computeProbingRadius(const std::vector<Vector3> &contour);

} // namespace Tavrin::Torvik::Reporting
