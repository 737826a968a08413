#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QString>
#include <QStringRef>
#include <QVariant>

#include <cstdint>

namespace Tavrin::Templates {

// Text conversions shared by the template readers and the builder; stateless.
class LIBTEMPLATES_EXPORT CTemplateDataConverter
{
public:
    CTemplateDataConverter() = delete;

    // True only for the exact text "true".
    static bool stringToBool(const QString &text);
    static bool stringToBool(const QStringRef &text);
    // The boolean true, or an invalid variant (never false): a false default is not stored.
    static QVariant stringToTavrinBool(const QString &text);
    static QVariant stringToTavrinBool(const QStringRef &text);
    static int32_t stringToColumnType(const QStringRef &code);
    // Truncates toward zero; beyond the 32-bit range gives the nearest limit, NaN gives 0.
    static int32_t doubleToInt32(double value);
};

} // namespace Tavrin::Templates
