/*
 * Formats vectors as text and classifies the turn of three points by y and z alone.
 */
#include "Vector3.h"

#include <cmath>
#include <sstream>

namespace Tavrin::Torvik {

std::string Vector3::toString() const
{
    std::ostringstream out;
    out << '[' << x << ", " << y << ", " << z << ']';
    return out.str();
}

bool Vector3::isCollinearYZ(const Vector3 &p, const Vector3 &q, const Vector3 &r)
{
    return orientationYZ(p, q, r) == 0;
}

int Vector3::orientationYZ(const Vector3 &p, const Vector3 &q, const Vector3 &r)
{
    const float first = (q.z - p.z) * (r.y - q.y);
    const float value = std::fma(-(q.y - p.y), (r.z - q.z), first);
    // The cutoff is absolute, so perpendicular steps of 0.0005 (product 2.5e-7) also count as
    // collinear.
    if (std::abs(value) < 1e-6f)
        return 0;
    // Points (y, z) = (0,0), (1,0), (1,1) give -1, so 2.
    return value > 0.f ? 1 : 2;
}

std::ostream &operator<<(std::ostream &stream, const Vector3 &vector)
{
    return stream << vector.toString();
}

} // namespace Tavrin::Torvik
