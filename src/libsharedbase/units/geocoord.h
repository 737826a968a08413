#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QVector3D>

namespace Tavrin::View3d {

// A geographic coordinate: longitude, latitude (degrees) and altitude.
class LIBSHAREDBASE_EXPORT GeoCoord
{
public:
    GeoCoord(double lon, double lat, double alt = 0.0);

    double lon() const { return m_lon; }
    double lat() const { return m_lat; }
    double alt() const { return m_alt; }
    QVector3D toQVector3D() const;

private:
    double m_lon;
    double m_lat;
    double m_alt;
};

} // namespace Tavrin::View3d
