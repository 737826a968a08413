#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QVariant>

namespace Tavrin::Base {

// Booleans of the project database layer travel as QVariant of type bool.
class LIBSHAREDBASE_EXPORT CBaseTypeConversion
{
public:
    CBaseTypeConversion() = delete;

    static bool tavrinBoolToBool(const QVariant &value);
    static QVariant boolToTavrinBool(bool value);
};

} // namespace Tavrin::Base
