#pragma once

#include "libprojectdb/io/wktpoint.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Tavrin::Database {

// Geometry as the project database stores it: WKT text in the ZM form, X, Y, Z and the
// measurement flags as M. Stateless and reentrant; malformed text gives partial results, never
// an error.
class LIBPROJECTDB_EXPORT ShapeWKTHelper
{
public:
    ShapeWKTHelper() = delete;

    static const QString WKT_POINT_PREFIX;
    static const QString WKT_LINESTRING_PREFIX;

    // "V_OBJ_Shape_WKT_X", "_Y", "_Z" and "_M", in that order.
    static const QStringList &virtualCoordinateNames();
    // X, Y and Z with 13 significant digits, M with 6.
    static QString coordinateText(double value);
    static QString flagsText(double value);

    static QString removeParentheses(QString text);
    static void virtCoordsfromWKT(QString text, QHash<QString, double> &coordinates);
    static QString toWKTString(const QHash<QString, double> &coordinates, bool anyCoordinate);
    static QVector<double> extractShapeCoords(QString text, QString &shapeType);
    static bool wktStringToWktPoints(const QString &text, QVector<WktPoint> &points,
                                     QString &shapeType);
    static bool hasPosition(const QString &text);
    static QString toWktShape(const QVector<WktPoint> &points, const QString &shapeType);
};

} // namespace Tavrin::Database
