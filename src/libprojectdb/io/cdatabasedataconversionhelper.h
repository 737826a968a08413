#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

// Conversions of values as the project database stores them. Stateless.
class LIBPROJECTDB_EXPORT CDatabaseDataConversionHelper
{
public:
    CDatabaseDataConversionHelper() = delete;

    // "h:m:s" in milliseconds; 0 without a colon or with a field that is no decimal integer.
    static qint64 videoTimeFromString(const QString &text);
    // The platform's conversion, or for text the databases' own "yyyy-MM-dd HH:mm:ss.zzz" form,
    // which the platform does not read; invalid when neither gives a date-time.
    static QDateTime dateTimeFromValue(const QVariant &value);
    // "HH:MM:SS", each field at least two digits; hours are not cut at 24.
    static QString videoTimeToString(qint64 milliseconds);
};

} // namespace Tavrin::Database
