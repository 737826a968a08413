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

QVariant Scope::calculateDateOf(const QVariant &value)
{
    QDateTime dateTime;
    return dateTimeOf(value, dateTime) ? QVariant(dateTime) : QVariant();
}

QVariant Scope::calculateTimeOf(const QVariant &value)
{
    QDateTime dateTime;
    return dateTimeOf(value, dateTime) ? QVariant(dateTime.time()) : QVariant();
}

QVariant Scope::calculateHourOf(const QVariant &value)
{
    return calculateTimeOf(value);
}

QVariant Scope::calculateMinuteOf(const QVariant &value)
{
    QDateTime dateTime;
    return dateTimeOf(value, dateTime) ? QVariant(dateTime.time().minute()) : QVariant();
}

QVariant Scope::calculateYearOf(const QVariant &value)
{
    QDateTime dateTime;
    return dateTimeOf(value, dateTime) ? QVariant(dateTime.date().year()) : QVariant();
}

QVariant Scope::calculateMonthOf(const QVariant &value)
{
    QDateTime dateTime;
    return dateTimeOf(value, dateTime) ? QVariant(dateTime.date().month()) : QVariant();
}

QVariant Scope::calculateDayOf(const QVariant &value)
{
    QDateTime dateTime;
    return dateTimeOf(value, dateTime) ? QVariant(dateTime.date().day()) : QVariant();
}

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
    if (!value.isValid())
        return QVariant();
    const QVariant left = calculateNumericValueOf(value);
    const QVariant right = calculateNumericValueOf(QVariant(operand));
    if (!left.isValid() || !right.isValid())
        return QVariant();
    return add ? left.toDouble() + right.toDouble() : left.toDouble() - right.toDouble();
}

QVariant Scope::calculateMultiplyDivide(const QVariant &value, bool multiply,
                                        const QString &operand)
{
    if (!value.isValid())
        return QVariant();
    const QVariant left = calculateNumericValueOf(value);
    const QVariant right = calculateNumericValueOf(QVariant(operand));
    if (!left.isValid() || !right.isValid())
        return QVariant();
    const double l = left.toDouble();
    const double r = right.toDouble();
    if (multiply)
        return l * r;
    if (qFuzzyCompare(1.0 + r, 1.0))
        return l;
    return l / r;
}

QString Scope::calculateTextValue(int method, const QString &text, const QString &parameters)
{
    const QStringList parts = parameters.split(QLatin1Char(','));
    int numbers[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5 && i < parts.size(); ++i) {
        if (Rule::canConvertToInt(parts.at(i)))
            numbers[i] = parts.at(i).toInt(nullptr, 10);
    }
    const int p1 = numbers[0];
    const int p2 = numbers[1];
    if (text.size() < p1)
        return QString();
    switch (method) {
    case Variable::TextLeft:
        return text.left(p1);
    case Variable::TextRight:
        return text.right(p1);
    case Variable::TextSubstr:
        return parts.size() == 1 ? text.mid(p1 - 1) : text.mid(p1 - 1, p2);
    default:
        return QString();
    }
}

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
