#pragma once

#include "liblogging/clogger.h"

namespace Tavrin::VideoOverlay {

// The log source of every line the overlay library writes.
inline const QString &overlayLogSource()
{
    static const QString source = QStringLiteral("VideoOverlayLibrary");
    return source;
}

inline void overlayLog(Logging::CLogger::LogLevel level, const QString &text)
{
    Logging::CLogger::logMessage(level, overlayLogSource(), text);
}

} // namespace Tavrin::VideoOverlay
