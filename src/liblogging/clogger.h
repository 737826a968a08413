/*
 * Offers logging without an object to create or pass around: set a level, then log messages with
 * optional values.
 */
#pragma once

#include "liblogging/liblogging_export.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace Tavrin::Logging {

// Static front of the process-wide logger; callable from any thread.
class LIBLOGGING_EXPORT CLogger
{
public:
    // The numbers are ordered: a message passes if its level is not above the one set, so Warning
    // lets Error through and drops Info.
    enum LogLevel : int32_t { None = 0, Error = 1, Warning = 2, Info = 3, Debug = 4 };

    CLogger() = delete;

    static void setLogLevel(LogLevel level);
    static LogLevel logLevel();

    static void logMessage(LogLevel level, const QString &source, const QString &text);
    static void logMessage(LogLevel level, const QString &source, const QString &text,
                           const QVariant *value);
    // values must point to at least count elements; they are read only during the call.
    static void logMessage(LogLevel level, const QString &source, const QString &text,
                           const QVariant *values, uint64_t count);
};

} // namespace Tavrin::Logging
