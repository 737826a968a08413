/*
 * Forwards each static call to the one CLoggerPrivate instance, creating it on first use. The
 * three logging overloads end in the same method and differ only in the values and count they
 * pass.
 */
#include "liblogging/clogger.h"

#include "liblogging/cloggerprivate.h"

namespace Tavrin::Logging {

void CLogger::setLogLevel(LogLevel level)
{
    CLoggerPrivate::instance()->setLogLevel(level);
}

CLogger::LogLevel CLogger::logLevel()
{
    // The instance keeps the level as a plain int32_t, hence the cast back.
    return static_cast<LogLevel>(CLoggerPrivate::instance()->logLevel());
}

void CLogger::logMessage(LogLevel level, const QString &source, const QString &text)
{
    CLoggerPrivate::instance()->logMessage(level, source, text, nullptr, 0);
}

void CLogger::logMessage(LogLevel level, const QString &source, const QString &text,
                         const QVariant *value)
{
    // Points to a single value, hence the count of 1; a null pointer logs the text alone.
    CLoggerPrivate::instance()->logMessage(level, source, text, value, 1);
}

void CLogger::logMessage(LogLevel level, const QString &source, const QString &text,
                         const QVariant *values, uint64_t count)
{
    CLoggerPrivate::instance()->logMessage(level, source, text, values, count);
}

} // namespace Tavrin::Logging
