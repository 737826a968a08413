/*
 * Wraps and unwraps booleans as QVariant; reading back relies on QVariant::toBool, which gives
 * false for an invalid variant.
 */
#include "libsharedbase/units/cbasetypeconversion.h"

namespace Tavrin::Base {

bool CBaseTypeConversion::tavrinBoolToBool(const QVariant &value)
{
    return value.toBool();
}

QVariant CBaseTypeConversion::boolToTavrinBool(bool value)
{
    return QVariant(value);
}

} // namespace Tavrin::Base
