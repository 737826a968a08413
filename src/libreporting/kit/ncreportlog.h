#pragma once

#include "liblogging/clogger.h"

#include <QString>

// One log line of the report layer.
inline void reportKitLog(Tavrin::Logging::CLogger::LogLevel level, const QString &text)
{
    Tavrin::Logging::CLogger::logMessage(level, QStringLiteral("ReportKit"), text);
}
