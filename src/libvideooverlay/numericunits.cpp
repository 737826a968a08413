/*
 * Converts a number between two units by way of a base unit, using rows of function pointers
 * supplied by the concrete converter. The convert method fills in the source unit, checks the
 * number, goes through toBase and then the target row's fromBase, and formats last. Unknown units
 * and non-numeric input are logged, not reported to the caller.
 */
#include "libvideooverlay/numericunits.h"

#include "libvideooverlay/overlaylog.h"

namespace Tavrin::VideoOverlay {

// Exact, case-sensitive match; the pointer leads into the table's own rows, so the caller must not
// delete it.
const NumericUnit *NumericUnitTable::find(const QString &unit) const
{
    for (int i = 0; i < count; ++i) {
        if (unit == QString::fromUtf8(units[i].unit))
            return &units[i];
    }
    return nullptr;
}

double NumericUnitTable::toBase(double value, const QString &unit) const
{
    if (const NumericUnit *row = find(unit))
        return row->toBase(value);
    overlayLog(unknownSourceLevel, QLatin1String(message));
    // An unknown source unit is treated as if the value were already in the base unit.
    return value;
}

QString NumericUnitTable::convert(const QVariant &value, QString from, const QString &to,
                                  int decimals) const
{
    if (from.isEmpty())
        from = QString::fromUtf8(defaultSource);
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber) {
        overlayLog(Logging::CLogger::Debug, QLatin1String(message));
        return value.toString();
    }
    double result = number;
    // Equal units skip both lookups, so even a unit missing from the table passes and is merely
    // formatted.
    if (from != to) {
        const double base = toBase(number, from);
        if (const NumericUnit *target = find(to)) {
            result = target->fromBase(base);
        } else {
            overlayLog(Logging::CLogger::Debug, QLatin1String(message));
            // Goes back to the number as given, not the base value, so an unknown target leaves
            // the input unscaled.
            result = number;
        }
    }
    return QString::number(result, 'f', decimals);
}

} // namespace Tavrin::VideoOverlay
