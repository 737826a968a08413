/*
 * Turns shape text into numbers and back. Both readers first cut the text down to its first
 * innermost bracket group: virtCoordsfromWKT() takes one point from it into a hash under the
 * virtual names, while extractShapeCoords() takes all its points into a flat list, four numbers to
 * a point. wktStringToWktPoints() and hasPosition() work on that list, so they share its handling
 * of short or incomplete text.
 */
#include "libprojectdb/io/shapewkthelper.h"

#include <cmath>

namespace Tavrin::Database {

const QString ShapeWKTHelper::WKT_POINT_PREFIX = QStringLiteral("POINT ZM");
const QString ShapeWKTHelper::WKT_LINESTRING_PREFIX = QStringLiteral("LINESTRING ZM");

namespace {

// Keeps what lies between the first "(" and the first ")" until no "(" is left: what repeated
// removeParentheses gives, found in one pass over the window [begin, end). Shapes come from
// project files; a text copied per "(" made one of many "(" stall its reader for hours.
QString firstParenthesisedGroup(const QString &text)
{
    int begin = 0;
    int end = text.size();
    int close = text.indexOf(QLatin1Char(')'));
    for (;;) {
        const int open = text.indexOf(QLatin1Char('('), begin);
        if (open < 0 || open >= end)
            break;
        if (close >= 0 && close < begin)
            close = text.indexOf(QLatin1Char(')'), begin);
        // A "(" without a usable ")" only moves the start; otherwise both ends close in. "((1 2),
        // (3 4))" first becomes "(1 2" and then "1 2", and the next "(" lies past the end, which
        // stops the loop.
        if (close < 0 || close >= end || close < open) {
            begin = open + 1;
        } else {
            begin = open + 1;
            end = close;
        }
    }
    return text.mid(begin, end - begin);
}

} // namespace

const QStringList &ShapeWKTHelper::virtualCoordinateNames()
{
    static const QStringList names = {
            QStringLiteral("V_OBJ_Shape_WKT_X"), QStringLiteral("V_OBJ_Shape_WKT_Y"),
            QStringLiteral("V_OBJ_Shape_WKT_Z"), QStringLiteral("V_OBJ_Shape_WKT_M")};
    return names;
}

QString ShapeWKTHelper::coordinateText(double value)
{
    return QString::number(value, 'g', 13);
}

QString ShapeWKTHelper::flagsText(double value)
{
    return QString::number(value, 'g', 6);
}

QString ShapeWKTHelper::removeParentheses(QString text)
{
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'));
    // Without a ")" after the "(" everything behind the "(" is kept: "(1 2" gives "1 2". Text
    // without brackets comes back whole, because open is then -1 and the cut starts at 0.
    if (close < 0 || close < open)
        return text.mid(open + 1);
    return text.mid(open + 1, close - open - 1);
}

void ShapeWKTHelper::virtCoordsfromWKT(QString text, QHash<QString, double> &coordinates)
{
    coordinates.clear();
    text = text.trimmed();
    // Text of up to seven characters is too short even for "POINT ZM"; the hash is then left
    // empty, not filled with zeros.
    if (text.isNull() || text.size() <= 7)
        return;
    const QString firstPoint =
            firstParenthesisedGroup(text).split(QLatin1Char(','), Qt::KeepEmptyParts).first();
    const QStringList fields = firstPoint.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    const QStringList &names = virtualCoordinateNames();
    for (int i = 0; i < fields.size() && i < names.size(); ++i) {
        if (!fields.at(i).isEmpty())
            coordinates.insert(names.at(i), fields.at(i).toDouble());
    }
}

QString ShapeWKTHelper::toWKTString(const QHash<QString, double> &coordinates, bool anyCoordinate)
{
    if (coordinates.isEmpty())
        return QString();
    const QStringList &names = virtualCoordinateNames();
    auto nonZero = [&coordinates](const QString &name) {
        return coordinates.contains(name) && coordinates.value(name) != 0.0;
    };
    // With anyCoordinate false both X and Y must be non-zero; with true one of X, Y and Z is
    // enough. X=5 alone gives an empty text in the first case and "POINT ZM(5 0 0 0)" in the
    // second. M alone is not enough in either.
    if (!anyCoordinate && !(nonZero(names.at(0)) && nonZero(names.at(1))))
        return QString();
    if (anyCoordinate && !nonZero(names.at(0)) && !nonZero(names.at(1)) && !nonZero(names.at(2)))
        return QString();
    return QStringLiteral("POINT ZM(%1 %2 %3 %4)")
            .arg(coordinateText(coordinates.value(names.at(0))),
                 coordinateText(coordinates.value(names.at(1))),
                 coordinateText(coordinates.value(names.at(2))),
                 flagsText(coordinates.value(names.at(3))));
}

QVector<double> ShapeWKTHelper::extractShapeCoords(QString text, QString &shapeType)
{
    // Short text counts as one point of zeros, so the list holds at least four numbers. The shape
    // type is cleared here, but text without "(" further down leaves the caller's value untouched.
    if (text.trimmed().isEmpty() || text.size() <= 7) {
        shapeType = QString();
        return QVector<double>(4, 0.0);
    }
    if (text.contains(QLatin1Char('(')))
        shapeType = text.left(text.indexOf(QLatin1Char('('))).trimmed();
    const QStringList points =
            firstParenthesisedGroup(text).split(QLatin1Char(','), Qt::KeepEmptyParts);
    QVector<double> numbers(points.size() * 4, 0.0);
    int next = 0;
    for (const QString &point : points) {
        for (const QString &field : point.trimmed().split(QLatin1Char(' '), Qt::KeepEmptyParts)) {
            const QString number = field.trimmed();
            if (number.isEmpty())
                continue;
            // The list has room for four numbers per point; what exceeds that in total is dropped,
            // and places not reached stay 0.
            if (next < numbers.size())
                numbers[next++] = number.toDouble();
        }
    }
    return numbers;
}

bool ShapeWKTHelper::wktStringToWktPoints(const QString &text, QVector<WktPoint> &points,
                                          QString &shapeType)
{
    const QVector<double> numbers = extractShapeCoords(text, shapeType);
    if (numbers.size() % 4 != 0)
        return false;
    // Points are appended, so what the caller already holds in the vector stays. Empty text adds
    // one point of zeros.
    for (int i = 0; i < numbers.size(); i += 4)
        points.append(WktPoint(coordinateText(numbers.at(i)), coordinateText(numbers.at(i + 1)),
                               coordinateText(numbers.at(i + 2)), flagsText(numbers.at(i + 3))));
    return true;
}

bool ShapeWKTHelper::hasPosition(const QString &text)
{
    QString shapeType;
    const QVector<double> numbers = extractShapeCoords(text, shapeType);
    // The tolerance lets rounding noise around 0 count as 0. Index 3 is M; a height alone gives
    // false.
    return std::fabs(numbers.value(0)) > 1e-12 || std::fabs(numbers.value(1)) > 1e-12
           || std::fabs(numbers.value(3)) > 1e-12;
}

QString ShapeWKTHelper::toWktShape(const QVector<WktPoint> &points, const QString &shapeType)
{
    if (points.isEmpty())
        return QString();
    QString shape = shapeType + QStringLiteral(" (");
    // The arg() call with four texts replaces all markers in one pass, so a "%" inside a
    // coordinate text is not taken for a marker.
    for (const WktPoint &point : points)
        shape += QStringLiteral("%1 %2 %3 %4, ").arg(point.X, point.Y, point.Z, point.M);
    // Removes the ", " after the last point. The early return for an empty list matters here,
    // since the chop would otherwise take the opening " (".
    shape.chop(2);
    return shape + QLatin1Char(')');
}

} // namespace Tavrin::Database
