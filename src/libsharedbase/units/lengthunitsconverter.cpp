/*
 * Converts lengths in two steps, source unit to metres and metres to target unit, so each unit
 * needs one table row instead of a formula for every pair. The early returns in convert come
 * before the table lookups.
 */
#include "libsharedbase/units/lengthunitsconverter.h"

#include "liblogging/clogger.h"

#include <cmath>
#include <limits>

namespace Tavrin::Shared {

namespace {

struct UnitRow
{
    // Must match the caller's unit text exactly.
    const char *unit;
    double (*toMeters)(double);
    double (*fromMeters)(double);
};

// The lambdas capture nothing, which lets them convert to plain function pointers. Both functions
// of a row must stay inverse to each other.
const UnitRow units[] = {
        {"m", [](double v) { return v; },
         [](double m) {
             return m;
         }},
        {"ft", [](double v) { return v * 0.3048; },
         [](double m) {
             return m / 0.3048;
         }},
        {"inch", [](double v) { return v * 0.0254; },
         [](double m) {
             return m / 0.0254;
         }},
        {"mm", [](double v) { return v / 1000; },
         [](double m) {
             return m * 1000;
         }},
        {"cm", [](double v) { return v / 100; },
         [](double m) {
             return m * 100;
         }},
};

// Case-sensitive linear search; "M" or "in" finds no row and gives nullptr.
const UnitRow *findUnit(const QString &unit)
{
    for (const UnitRow &row : units) {
        if (unit == QLatin1String(row.unit))
            return &row;
    }
    return nullptr;
}

} // namespace

double LengthUnitsConverter::convert(const QString &sourceUnit, const QString &targetUnit,
                                     double value)
{
    if (sourceUnit.isEmpty() || targetUnit.isEmpty() || std::isnan(value))
        return std::numeric_limits<double>::quiet_NaN();
    // Runs before any lookup, so equal texts return the exact value without rounding, even when
    // the table lacks the unit.
    if (sourceUnit == targetUnit)
        return value;

    const UnitRow *source = findUnit(sourceUnit);
    const double meters = source ? source->toMeters(value) : 0.0;
    const UnitRow *target = findUnit(targetUnit);
    if (!target) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, QStringLiteral("LengthUnitsConverter"),
                QStringLiteral("DistanceUnitsConverter - Units converter not found"));
        return value;
    }
    // 12 "inch" to "ft": 12 * 0.0254 = 0.3048 m, and 0.3048 / 0.3048 = 1.
    return target->fromMeters(meters);
}

} // namespace Tavrin::Shared
