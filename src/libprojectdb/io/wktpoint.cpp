/*
 * Converts a point between WKT text and its four text fields by way of ShapeWKTHelper's coordinate
 * hash, whose virtual names give the order X, Y, Z, M. Reading also normalises the numbers, so
 * "1.50" is held as "1.5".
 */
#include "libprojectdb/io/wktpoint.h"

#include "libprojectdb/io/shapewkthelper.h"

namespace Tavrin::Database {

WktPoint::WktPoint(const QString &wkt)
{
    QHash<QString, double> coordinates;
    ShapeWKTHelper::virtCoordsfromWKT(wkt, coordinates);
    const QStringList &names = ShapeWKTHelper::virtualCoordinateNames();
    X = ShapeWKTHelper::coordinateText(coordinates.value(names.at(0)));
    Y = ShapeWKTHelper::coordinateText(coordinates.value(names.at(1)));
    Z = ShapeWKTHelper::coordinateText(coordinates.value(names.at(2)));
    M = ShapeWKTHelper::flagsText(coordinates.value(names.at(3)));
}

QString WktPoint::toWktString() const
{
    const QStringList &names = ShapeWKTHelper::virtualCoordinateNames();
    bool ok = false;
    // Flags must read as a whole number: "8" is written as 8, while "1.5" or an empty text is
    // written as 0.
    const int flags = M.toInt(&ok);
    const QHash<QString, double> coordinates = {{names.at(0), X.toDouble()},
                                                {names.at(1), Y.toDouble()},
                                                {names.at(2), Z.toDouble()},
                                                {names.at(3), ok ? double(flags) : 0.0}};
    return ShapeWKTHelper::toWKTString(coordinates, false);
}

} // namespace Tavrin::Database
