#pragma once

#include "liblogging/clogger.h"

namespace Velk::Pelagon {

// Every line of the remote overlay server goes under one source name.
inline void remoteLog(Tavrin::Logging::CLogger::LogLevel level, const QString &text)
{
    static const QString source = QStringLiteral("RemoteOverlayServer");
    Tavrin::Logging::CLogger::logMessage(level, source, text);
}

} // namespace Velk::Pelagon
