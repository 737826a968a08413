/*
 * Routes log lines of the camera settings code to CLogger under one shared source, so callers pass
 * just a level and a text.
 */
#pragma once

#include "libdevicebackend/backend/backendconstants.h"
#include "liblogging/clogger.h"

namespace Velk::CameraSettings {

inline void logCameraSettings(Tavrin::Logging::CLogger::LogLevel level, const QString &text)
{
    Tavrin::Logging::CLogger::logMessage(level, Backend::LogSourceCameraSettings, text);
}

inline void logCameraSettingsError(const QString &text)
{
    logCameraSettings(Tavrin::Logging::CLogger::Error, text);
}

} // namespace Velk::CameraSettings
