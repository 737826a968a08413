#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// Conversions of values as the project database stores them. Stateless.
class LIBPROJECTDB_EXPORT CDatabaseDataConversionHelper
{
public:
    CDatabaseDataConversionHelper() = delete;

    // "h:m:s" in milliseconds; 0 without a colon or with a field that is no decimal integer.
    static qint64 videoTimeFromString(const QString &text);
};

} // namespace Tavrin::Database
