#pragma once

#include "libprojectdb/io/wktpoint.h"

#include <QMetaType>
#include <QVector3D>
#include <QtGlobal>

#include <cmath>

namespace Tavrin::View3d {

// A point or vector in scene coordinates (y up). A WKT point maps to it as
// x = -east * scale, y = height, z = north * scale.
template<typename T>
class Vector3D
{
public:
    Vector3D() = default;
    explicit Vector3D(const QVector3D &vector) : x(vector.x()), y(vector.y()), z(vector.z()) { }
    Vector3D(T xValue, T yValue, T zValue) : x(xValue), y(yValue), z(zValue) { }
    // Texts that are not numbers count as 0.
    Vector3D(const Tavrin::Database::WktPoint &point, double scale)
        : x(-point.X.toDouble() * scale), y(point.Z.toDouble()), z(point.Y.toDouble() * scale)
    { }
    Vector3D(const Vector3D &other, double factor)
        : x(other.x * factor), y(other.y), z(other.z * factor)
    { }
    Vector3D(const Vector3D &other) = default;
    Vector3D &operator=(const Vector3D &other) = default;

    Vector3D operator+(const Vector3D &other) const
    {
        return Vector3D(x + other.x, y + other.y, z + other.z);
    }
    Vector3D operator-(const Vector3D &other) const
    {
        return Vector3D(x - other.x, y - other.y, z - other.z);
    }
    Vector3D operator*(double factor) const { return Vector3D(x * factor, y * factor, z * factor); }
    Vector3D operator/(double divisor) const
    {
        return Vector3D(x / divisor, y / divisor, z / divisor);
    }
    // Each component pair compared as qFuzzyCompare does; 0 equals only 0.
    bool operator==(const Vector3D &other) const
    {
        return fuzzyEqual(x, other.x) && fuzzyEqual(y, other.y) && fuzzyEqual(z, other.z);
    }
    bool operator!=(const Vector3D &other) const { return !(*this == other); }

    QVector3D toQVector3D() const { return QVector3D(float(x), float(y), float(z)); }

    Tavrin::Database::WktPoint toWKTPoint(double scale, int m) const
    {
        return Tavrin::Database::WktPoint(QString::number(-x / scale, 'g', 13),
                                          QString::number(z / scale, 'g', 13),
                                          QString::number(y, 'g', 13), QString::number(m));
    }

    T length() const { return std::sqrt(x * x + y * y + z * z); }

    static T dotProduct(const Vector3D &a, const Vector3D &b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }

    T x{};
    T y{};
    T z{};

private:
    static bool fuzzyEqual(T a, T b)
    {
        return std::abs(a - b) * T(1000000000000.) <= qMin(std::abs(a), std::abs(b));
    }
};

} // namespace Tavrin::View3d

// Passed by value in queued signals (the camera sensor position).
Q_DECLARE_METATYPE(Tavrin::View3d::Vector3D<double>)
