#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include "libprojectdb/io/wktpoint.h"

namespace Tavrin::View3d {

// How a 3D object's position is fixed: the measurement-type bits of its WKT point.
class LIBSHAREDBASE_EXPORT TransformFlags
{
public:
    using Flags = Tavrin::Database::WktPoint::MeasurementType;

    explicit TransformFlags(int flags);
    virtual ~TransformFlags();

    int getFlags() const { return m_flags; }
    static int allTransformFlags() { return 127; }
    // Any of bits 1 to 6: the position is bound to something.
    bool positionBound() const { return (m_flags & allTransformFlags() & ~1) != 0; }
    bool hasPosition() const { return m_flags != 0; }

private:
    int m_flags;
};

} // namespace Tavrin::View3d
