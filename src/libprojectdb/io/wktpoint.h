#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// One point of a WKT shape as the project database stores it: east, north, height and
// the measurement-type flags, each as text.
struct WktPoint
{
    // Bit flags of the M value; the 3D view gives the bits their meaning.
    enum MeasurementType : int {};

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
