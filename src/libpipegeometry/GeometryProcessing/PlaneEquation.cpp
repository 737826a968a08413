#include "PlaneEquation.h"

#include <cmath>
#include <limits>

namespace Tavrin::Torvik::PipeGeometry {

PlaneEquation PlaneEquation::fromNormalAndPoint(const Vector3 &point, const Vector3 &normal)
{
    return {normal.x, normal.y, normal.z,
            -(normal.x * point.x + normal.y * point.y + normal.z * point.z)};
}

float PlaneEquation::evaluate(const Vector3 &point) const
{
    return a * point.x + b * point.y + c * point.z + d;
}

Vector3 PlaneEquation::intersectSegment(const Vector3 &p, const Vector3 &q) const
{
    const float dp = evaluate(p);
    const float dq = evaluate(q);
    if (std::abs(dp) < 1e-6f && std::abs(dq) < 1e-6f)
        return p;
    if (dp == dq) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }
    const float t = dp / (dp - dq);
    return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)};
}

} // namespace Tavrin::Torvik::PipeGeometry
