/*
 * Holds coordinates in double precision and narrows them to float only when a QVector3D is
 * requested.
 */
#include "libsharedbase/units/geocoord.h"

namespace Tavrin::View3d {

GeoCoord::GeoCoord(double lon, double lat, double alt) : m_lon(lon), m_lat(lat), m_alt(alt) { }

QVector3D GeoCoord::toQVector3D() const
{
    return QVector3D(float(m_lon), float(m_lat), float(m_alt));
}

} // namespace Tavrin::View3d
