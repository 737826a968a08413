#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// One point of a WKT shape as the project database stores it: east, north, height and
// the measurement-type flags, each as text.
struct WktPoint
{
    // Bit flags of the M value: where a point's position came from, one bit per source.
    enum MeasurementType : int {
        Unknown = 0,
        Observations = 1,
        CAD = 2,
        Manual = 4,
        GPS = 8,
        GIS = 16,
        Geosensor = 32,
        PipeShape = 64
    };

    WktPoint() = default;
    WktPoint(const QString &x, const QString &y, const QString &z, const QString &m)
        : X(x), Y(y), Z(z), M(m)
    { }
    // The first point of a WKT text; absent coordinates are 0.
    LIBPROJECTDB_EXPORT explicit WktPoint(const QString &wkt);

    // "POINT ZM(x y z m)", or empty when X or Y is 0.
    LIBPROJECTDB_EXPORT QString toWktString() const;

    QString X;
    QString Y;
    QString Z;
    QString M;
};

} // namespace Tavrin::Database
