/*
 * Cleans the values of a change set and finds numbers that must not be stored.
 * updateChangesetFields edits the set in place, turning unusable dates into null and rounding the
 * columns listed in roundingRules. The check for NaN and infinity changes nothing: nonFiniteColumn
 * names a column at fault, and refusesNonFiniteNumbers turns that into a logged yes or no.
 * Rounding lets such numbers through, so it does not replace the check.
 */
#include "libprojectdb/accessors/changesetvalueshelper.h"

#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/schema/tablecolumns.h"

#include "liblogging/clogger.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

namespace Tavrin::Database {

namespace {

// Maps a column name to its number of decimal places. Names are matched whole and
// case-sensitively; a column not listed is never rounded.
const QHash<QString, int> &roundingRules()
{
    static const QHash<QString, int> rules{
            {QStringLiteral("OBJ_Length"), 5},
            {QStringLiteral("OBJ_FromNodeDepth"), 5},
            {QStringLiteral("OBJ_FromNodeInvert"), 5},
            {QStringLiteral("OBJ_ToNodeDepth"), 5},
            {QStringLiteral("OBJ_ToNodeInvert"), 5},
            {QStringLiteral("OBJ_DepthToInvert"), 5},
            {QStringLiteral("OBJ_NodeInvert"), 5},
            {QStringLiteral("OBJ_RimToInvert"), 5},
            {QStringLiteral("OBJ_GradeToInvert"), 5},
            {QStringLiteral("OBJ_RimToGrade"), 5},
            {QStringLiteral("OBJ_RimToGradeExposed"), 5},
            {QStringLiteral("INS_InspectedLength"), 5},
            {QStringLiteral("OBS_Distance"), 5},
            {QStringLiteral("OBS_DistanceToGo"), 5},
            {QStringLiteral("OBS_Depth"), 5},
            {QStringLiteral("OBS_DepthToGo"), 5},
    };
    return rules;
}

QDateTime toDateTime(const QVariant &value)
{
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime();
    // Text is first given to Qt's own conversion, and only if that fails is it parsed as for
    // example "2021-03-04 10:20:30.500". A value neither can read stays an invalid QDateTime.
    QDateTime dateTime = value.toDateTime();
    if (!dateTime.isValid() && value.userType() == QMetaType::QString) {
        // The databases' own form, which the variant conversion does not read.
        dateTime = QDateTime::fromString(value.toString(),
                                         QStringLiteral("yyyy-MM-dd' 'HH:mm:ss.zzz"));
    }
    return dateTime;
}

// Formatting and parsing back with one pattern reduces the value to plain date and time fields. A
// null or unreadable value formats to an empty text, which parses as invalid, so it counts as
// outside the limits.
bool isWithinDateLimits(const QVariant &value)
{
    static const QString pattern = QStringLiteral("yyyy-MM-dd hh:mm:ss::zzz");
    const QDateTime checked = QDateTime::fromString(toDateTime(value).toString(pattern), pattern);
    if (!checked.isValid())
        return false;
    const QDateTime lowest =
            QDateTime::fromString(QStringLiteral("1753-01-01"), QStringLiteral("yyyy-MM-dd"));
    const QDateTime highest =
            QDateTime::fromString(QStringLiteral("9999-01-01"), QStringLiteral("yyyy-MM-dd"));
    // Both ends belong to the range, and both are midnight: 9999-01-01 00:00:00.000 passes, one
    // millisecond later does not.
    return checked >= lowest && checked <= highest;
}

} // namespace

void ChangesetValuesHelper::updateChangesetFields(CDomainObjectChangeSetPrivate *changeSet)
{
    if (!changeSet)
        return;
    for (auto table = changeSet->data().begin(); table != changeSet->data().end(); ++table) {
        // Values are replaced through the iterator and no key is added or removed, which keeps
        // both loops' iterators valid.
        for (auto column = table->begin(); column != table->end(); ++column) {
            // Only the end of the name counts: a column ending in "DateTime" is not touched.
            if (column.key().endsWith(QLatin1String("Date")) && !isWithinDateLimits(*column))
                *column = QVariant();
            bool rounded = false;
            const QVariant value = roundLengthValue(column.key(), *column, &rounded);
            if (rounded)
                *column = value;
        }
    }
}

QVariant ChangesetValuesHelper::roundLengthValue(const QString &name, const QVariant &value,
                                                 bool *rounded)
{
    const auto rule = roundingRules().constFind(name);
    // A null is returned as it is, so that an unset length does not turn into 0.
    if (rule == roundingRules().constEnd() || value.isNull())
        return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    const double factor = std::pow(10.0, rule.value());
    // Set for every number that has a rule, even if rounding leaves it equal, because the type may
    // change: the text "3.5" comes back as the double 3.5.
    if (rounded)
        *rounded = true;
    // A number so large that scaling it overflows has no places left to round; scaled it would
    // be stored as an infinity.
    const double scaled = number * factor;
    if (!std::isfinite(scaled))
        return QVariant(number);
    // With 5 places, 12.3456789 is scaled to 1234567.89, rounded to 1234568 and divided back to
    // 12.34568. Halves go away from zero.
    return QVariant(std::round(scaled) / factor);
}

bool ChangesetValuesHelper::isNonFiniteNumber(const QString &name, const QVariant &value)
{
    const int type = value.userType();
    // A floating-point value is judged whatever its column; the column name matters only for other
    // types, so a text "nan" in a non-decimal column remains ordinary text.
    if (type == QMetaType::Double || type == QMetaType::Float)
        return !std::isfinite(value.toDouble());
    if (value.isNull() || !IsDecimalColumn(name))
        return false;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && !std::isfinite(number);
}

QString ChangesetValuesHelper::nonFiniteColumn(const CDomainObjectChangeSetPrivate &changeSet)
{
    // Returns the first match in hash order, so with several such values the column named is not
    // fixed.
    const auto find = [](const QHash<QString, QVariant> &values) {
        for (auto value = values.constBegin(); value != values.constEnd(); ++value) {
            if (isNonFiniteNumber(value.key(), value.value()))
                return value.key();
        }
        return QString();
    };
    for (const QHash<QString, QVariant> &values : changeSet.data()) {
        const QString column = find(values);
        if (!column.isEmpty())
            return column;
    }
    // Values meant for external objects are kept apart from data() and need their own pass.
    for (const auto *external : changeSet.externalObjectValueSets()) {
        const QString column = find(external->values);
        if (!column.isEmpty())
            return column;
    }
    return QString();
}

bool refusesNonFiniteNumbers(const CDomainObjectChangeSet &changeSet)
{
    // A set without a private part has no values to object to and is not refused.
    const CDomainObjectChangeSetPrivate *values =
            CDomainObjectChangeSetPrivate::fromChangeSet(changeSet);
    const QString column = values ? ChangesetValuesHelper::nonFiniteColumn(*values) : QString();
    if (column.isEmpty())
        return false;
    Logging::CLogger::logMessage(Logging::CLogger::Warning, QStringLiteral("DatabaseLibrary"),
                                 QStringLiteral("Change set refused, not a finite number: ")
                                         + column);
    return true;
}

} // namespace Tavrin::Database
