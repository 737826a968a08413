/*
 * Converts template text and numbers to the values that columns store. Unknown input does not
 * raise an error: it falls back to false, an invalid variant, the Invalid type or a clamped
 * number, so callers that care must check the result.
 */
#include "libtemplates/ctemplatedataconverter.h"
#include "libtemplates/ctemplatecolumn.h"

#include <cmath>
#include <limits>

namespace Tavrin::Templates {

bool CTemplateDataConverter::stringToBool(const QString &text)
{
    // The comparison is case-sensitive and does not trim, so "True", "1" and " true" all give
    // false.
    return text == QLatin1String("true");
}

bool CTemplateDataConverter::stringToBool(const QStringRef &text)
{
    return text == QLatin1String("true");
}

QVariant CTemplateDataConverter::stringToTavrinBool(const QString &text)
{
    return stringToBool(text) ? QVariant(true) : QVariant();
}

QVariant CTemplateDataConverter::stringToTavrinBool(const QStringRef &text)
{
    return stringToBool(text) ? QVariant(true) : QVariant();
}

int32_t CTemplateDataConverter::stringToColumnType(const QStringRef &code)
{
    // Two codes map to Text. Matching is case-sensitive, so "txt" ends up as Invalid.
    if (code == QLatin1String("TXT") || code == QLatin1String("GUI"))
        return CTemplateColumn::Text;
    if (code == QLatin1String("INT"))
        return CTemplateColumn::Integer;
    if (code == QLatin1String("DEC"))
        return CTemplateColumn::Decimal;
    if (code == QLatin1String("BOL"))
        return CTemplateColumn::Boolean;
    if (code == QLatin1String("DAT"))
        return CTemplateColumn::Date;
    if (code == QLatin1String("TIM"))
        return CTemplateColumn::Time;
    return CTemplateColumn::Invalid;
}

int32_t CTemplateDataConverter::doubleToInt32(double value)
{
    // Tested first because NaN fails both range comparisons below and would reach the cast, whose
    // result is then undefined.
    if (std::isnan(value))
        return 0;
    // Casting a double outside the target range is undefined, so the limits are handled before the
    // cast: 3e9 gives 2147483647, while -2.9 passes both checks and becomes -2.
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

} // namespace Tavrin::Templates
