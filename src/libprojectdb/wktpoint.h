#pragma once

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

    QString X;
    QString Y;
    QString Z;
    QString M;
};

} // namespace Tavrin::Database
