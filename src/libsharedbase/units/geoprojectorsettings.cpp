/*
 * Supplies three WKT descriptions of the pseudo-Mercator projection as constant strings. Each
 * getter builds its text on the first call, keeps it in a function-local static and returns a
 * QString that shares the data. The texts differ in prefix, projection name, parameters and
 * layout, so they cannot be compared as strings to find out whether two projections are the same.
 */
#include "libsharedbase/units/geoprojectorsettings.h"

namespace Tavrin::View3d {

QString GeoProjectorSettings::getDefaultPseudoMercatorWKT()
{
    // Initialisation of a local static is thread-safe in C++11, so concurrent first calls still
    // build one text. The literal pieces are joined without separators, so the commas at their
    // ends belong to the WKT syntax.
    static const QString text = QStringLiteral(
            "WKT:PROJCS[\"WGS_84_Pseudo_Mercator\",GEOGCS[\"GCS_WGS_1984\","
            "DATUM[\"World_Geodetic_System_1984\",SPHEROID[\"WGS_84\",6378137,298.257223563],"
            "TOWGS84[0,0,0,0,0,0,0]],PRIMEM[\"Greenwich\",0],"
            "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Mercator_Auxiliary_Sphere\"],"
            "PARAMETER[\"Central_Meridian\",0],PARAMETER[\"False_Easting\",0],"
            "PARAMETER[\"False_Northing\",0],PARAMETER[\"Standard_Parallel_1\",0],"
            "PARAMETER[\"Scale_Factor\",1],UNIT[\"Meter\",1,AUTHORITY[\"EPSG\",\"9001\"]],"
            "AUTHORITY[\"EPSG\",\"3857\"]]");
    return text;
}

QString GeoProjectorSettings::getValidPseudoMercatorWKT()
{
    // Starts directly with PROJCS and carries no AUTHORITY entries, so no EPSG code can be read
    // out of this text, unlike the other two.
    static const QString text = QStringLiteral(
            "PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\",GEOGCS[\"GCS_WGS_1984\","
            "DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
            "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
            "PROJECTION[\"Mercator_Auxiliary_Sphere\"],PARAMETER[\"False_Easting\",0.0],"
            "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",0.0],"
            "PARAMETER[\"Standard_Parallel_1\",0.0],PARAMETER[\"Auxiliary_Sphere_Type\",0.0],"
            "UNIT[\"Meter\",1.0]]");
    return text;
}

QString GeoProjectorSettings::getValidPseudoMercatorWKT_2()
{
    // Line breaks and indentation are part of the string. This form names Mercator_1SP, and its
    // PROJ4 extension sets +a and +b both to 6378137, which makes the projection spherical
    // although the SPHEROID entry describes a flattened ellipsoid.
    static const QString text = QStringLiteral(
            "PROJCS[\"WGS 84 / Pseudo-Mercator\",\n"
            "    GEOGCS[\"WGS 84\",\n"
            "        DATUM[\"WGS_1984\",\n"
            "            SPHEROID[\"WGS 84\",6378137,298.257223563,\n"
            "                AUTHORITY[\"EPSG\",\"7030\"]],\n"
            "            AUTHORITY[\"EPSG\",\"6326\"]],\n"
            "        PRIMEM[\"Greenwich\",0,\n"
            "            AUTHORITY[\"EPSG\",\"8901\"]],\n"
            "        UNIT[\"degree\",0.0174532925199433,\n"
            "            AUTHORITY[\"EPSG\",\"9122\"]],\n"
            "        AUTHORITY[\"EPSG\",\"4326\"]],\n"
            "    PROJECTION[\"Mercator_1SP\"],\n"
            "    PARAMETER[\"central_meridian\",0],\n"
            "    PARAMETER[\"scale_factor\",1],\n"
            "    PARAMETER[\"false_easting\",0],\n"
            "    PARAMETER[\"false_northing\",0],\n"
            "    UNIT[\"metre\",1,\n"
            "        AUTHORITY[\"EPSG\",\"9001\"]],\n"
            "    AXIS[\"Easting\",EAST],\n"
            "    AXIS[\"Northing\",NORTH],\n"
            "    EXTENSION[\"PROJ4\",\"+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 "
            "+x_0=0 +y_0=0 +k=1 +units=m +nadgrids=@null +wktext +no_defs\"],\n"
            "    AUTHORITY[\"EPSG\",\"3857\"]]");
    return text;
}

} // namespace Tavrin::View3d
