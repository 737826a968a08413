#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <ostream>
#include <string>

#include <fmt/ostream.h>

namespace Tavrin::Torvik {

// A point or vector of three single-precision floats.
struct LIBPIPEGEOMETRY_EXPORT Vector3
{
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    // "[x, y, z]", six significant digits each.
    std::string toString() const;

    // Turn of p, q, r in the y-z plane: 0 collinear, 1 positive, 2 otherwise.
    static int orientationYZ(const Vector3 &p, const Vector3 &q, const Vector3 &r);
    static bool isCollinearYZ(const Vector3 &p, const Vector3 &q, const Vector3 &r);

    bool operator==(const Vector3 &other) const
    {
        return x == other.x && y == other.y && z == other.z;
    }
    bool operator!=(const Vector3 &other) const { return !(*this == other); }
};

LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream, const Vector3 &vector);

} // namespace Tavrin::Torvik

template<>
struct fmt::formatter<Tavrin::Torvik::Vector3> : fmt::ostream_formatter
{ };
