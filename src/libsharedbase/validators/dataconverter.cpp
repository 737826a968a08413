/*
 * Translates three-letter type codes into InputField::DataType by a chain of exact comparisons.
 */
#include "libsharedbase/validators/dataconverter.h"

namespace Tavrin::Shared {

// QStringRef does not own its characters, so the string behind it must outlive the call.
InputField::DataType DataConverter::stringToDataType(const QStringRef &name)
{
    if (name == QLatin1String("INT"))
        return InputField::DataType::Integer;
    if (name == QLatin1String("DEC"))
        return InputField::DataType::Decimal;
    if (name == QLatin1String("TXT"))
        return InputField::DataType::Text;
    if (name == QLatin1String("BOL"))
        return InputField::DataType::Boolean;
    if (name == QLatin1String("DAT"))
        return InputField::DataType::Date;
    // Reached without logging; "int" or " INT" also ends here, since nothing is trimmed or
    // case-folded.
    return InputField::DataType::Unknown;
}

} // namespace Tavrin::Shared
