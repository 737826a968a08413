#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Vector3.h"

namespace Tavrin::Torvik::PipeGeometry {

// The plane a·x + b·y + c·z + d = 0 with its normal as given (not normalised).
struct LIBPIPEGEOMETRY_EXPORT PlaneEquation
{
    float a = 0.f;
    float b = 0.f;
    float c = 0.f;
    float d = 0.f;

    static PlaneEquation fromNormalAndPoint(const Vector3 &point, const Vector3 &normal);
    float evaluate(const Vector3 &point) const;
    // Where the segment's line meets the plane; P when the segment lies in it,
    // NaN coordinates when it runs parallel beside it.
    Vector3 intersectSegment(const Vector3 &p, const Vector3 &q) const;
};

} // namespace Tavrin::Torvik::PipeGeometry
