#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>

namespace Tavrin::Shared {

// Writes a number by the display format of a catalog input field, always with "." as decimal
// mark and without group separators, whatever the locale. Stateless.
class LIBSHAREDBASE_EXPORT DoubleFormater
{
public:
    DoubleFormater() = default;

    static QString toString(const double &value, const QString &displayFormat);
    // A text that is not a number comes back unchanged.
    static QString toString(const QString &value, const QString &displayFormat);
    // Drops trailing zeros of a decimal text, and the decimal mark when nothing follows it.
    static QString TrimString(QString text);
};

} // namespace Tavrin::Shared
