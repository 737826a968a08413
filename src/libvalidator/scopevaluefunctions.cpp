/*
 * Derives values from single cells: parts of a date-time, numbers, sums and quotients, pieces of a
 * text and the coordinates of a WKT shape. The date methods pass a small lambda to partOf, which
 * gets its date-time from dateTimeOf; the arithmetic methods share operands, which reads both
 * sides through calculateNumericValueOf. No state is kept between calls. Having no result is told
 * by an invalid QVariant, or by a null QString from the text method.
 */
#include "libprojectdb/io/shapewkthelper.h"
#include "libvalidator/rule.h"
#include "libvalidator/scope.h"
#include "libvalidator/variable.h"

#include <QDateTime>

namespace Tavrin::Validator {

namespace {

// The date-time of a value, or no value. A type that converts is converted (texts read in ISO
// form), even into an invalid date-time; anything else is read in Qt's text date form.
bool dateTimeOf(const QVariant &value, QDateTime &result)
{
    if (!value.isValid())
        return false;
    if (value.canConvert<QDateTime>()) {
        result = value.toDateTime();
        return true;
    }
    result = QDateTime::fromString(value.toString(), Qt::TextDate);
    return result.isValid();
}

} // namespace

namespace {

// One part of the value's date-time, or no value.
template<typename Part>
QVariant partOf(const QVariant &value, Part part)
{
    QDateTime dateTime;
    return dateTimeOf(value, dateTime) ? QVariant(part(dateTime)) : QVariant();
}

// Both operands of an arithmetic method as numbers; false when either has no numeric form.
bool operands(const QVariant &value, const QString &operand, double &left, double &right)
{
    if (!value.isValid())
        return false;
    const QVariant l = Scope::calculateNumericValueOf(value);
    const QVariant r = Scope::calculateNumericValueOf(QVariant(operand));
    if (!l.isValid() || !r.isValid())
        return false;
    left = l.toDouble();
    right = r.toDouble();
    return true;
}

} // namespace

QVariant Scope::calculateDateOf(const QVariant &value)
{
    return partOf(value, [](const QDateTime &dateTime) { return dateTime; });
}

QVariant Scope::calculateTimeOf(const QVariant &value)
{
    return partOf(value, [](const QDateTime &dateTime) { return dateTime.time(); });
}

QVariant Scope::calculateHourOf(const QVariant &value)
{
    return calculateTimeOf(value);
}

QVariant Scope::calculateMinuteOf(const QVariant &value)
{
    return partOf(value, [](const QDateTime &dateTime) { return dateTime.time().minute(); });
}

QVariant Scope::calculateYearOf(const QVariant &value)
{
    return partOf(value, [](const QDateTime &dateTime) { return dateTime.date().year(); });
}

QVariant Scope::calculateMonthOf(const QVariant &value)
{
    return partOf(value, [](const QDateTime &dateTime) { return dateTime.date().month(); });
}

QVariant Scope::calculateDayOf(const QVariant &value)
{
    return partOf(value, [](const QDateTime &dateTime) { return dateTime.date().day(); });
}

// Only a text that parses changes its type here. The parse uses the C locale whatever the user's
// settings are: "12.5" becomes the double 12.5, while "12,5" fails and comes back as the text it
// was.
QVariant Scope::calculateNumericValueOf(const QVariant &value)
{
    if (!value.isValid())
        return QVariant();
    if (value.userType() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value;
    if (value.userType() == QMetaType::QUuid)
        return QVariant();
    if (value.userType() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        if (ok)
            return number;
    }
    return value;
}

QVariant Scope::calculateAddSubtract(const QVariant &value, bool add, const QString &operand)
{
    double l = 0.0;
    double r = 0.0;
    if (!operands(value, operand, l, r))
        return QVariant();
    return add ? l + r : l - r;
}

QVariant Scope::calculateMultiplyDivide(const QVariant &value, bool multiply,
                                        const QString &operand)
{
    double l = 0.0;
    double r = 0.0;
    if (!operands(value, operand, l, r))
        return QVariant();
    if (multiply)
        return l * r;
    // Adding 1 to both sides makes the fuzzy comparison usable near zero, where qFuzzyCompare on
    // its own does not work. A divisor of practically zero leaves the left operand as the result,
    // so 8 divided by 0 gives 8 and not infinity.
    if (qFuzzyCompare(1.0 + r, 1.0))
        return l;
    return l / r;
}

QString Scope::calculateTextValue(int method, const QString &text, const QString &parameters)
{
    const QStringList parts = parameters.split(QLatin1Char(','));
    int numbers[5] = {0, 0, 0, 0, 0};
    // A part that is missing or not an integer keeps the 0 it was initialised with, and parts
    // after the fifth are ignored.
    for (int i = 0; i < 5 && i < parts.size(); ++i) {
        if (Rule::canConvertToInt(parts.at(i)))
            numbers[i] = parts.at(i).toInt(nullptr, 10);
    }
    const int p1 = numbers[0];
    const int p2 = numbers[1];
    // Applies to every method before the switch: a text shorter than the first number gives a null
    // string. Without it QString::left(3) on "AB" would give "AB".
    if (text.size() < p1)
        return QString();
    switch (method) {
    case Variable::TextLeft:
        return text.left(p1);
    case Variable::TextRight:
        return text.right(p1);
    // The start position counts from 1, hence the - 1. On "ABCDE" the parameters "2,3" give "BCD",
    // and "2" alone gives the rest, "BCDE".
    case Variable::TextSubstr:
        return parts.size() == 1 ? text.mid(p1 - 1) : text.mid(p1 - 1, p2);
    default:
        return QString();
    }
}

// Upper case and the removal of blanks let "= getX( )" match "=GETX()". The coordinate is that of
// the shape's first point, however many points follow; the check for an empty list has to precede
// first(). An unknown expression gives an invalid QVariant.
QVariant Scope::calculateWktValue(const QVariant &value, const QString &expression)
{
    if (!value.isValid())
        return QVariant();
    QString picked = expression.toUpper();
    picked.remove(QLatin1Char(' '));
    QVector<Database::WktPoint> points;
    QString shapeType;
    if (!Database::ShapeWKTHelper::wktStringToWktPoints(value.toString(), points, shapeType)
        || points.isEmpty())
        return QVariant();
    if (picked == QLatin1String("=GETX()"))
        return points.first().X;
    if (picked == QLatin1String("=GETY()"))
        return points.first().Y;
    if (picked == QLatin1String("=GETZ()"))
        return points.first().Z;
    return QVariant();
}

} // namespace Tavrin::Validator
