#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <memory>

#include <spdlog/common.h>
#include <spdlog/logger.h>

namespace Tavrin::Torvik {

extern LIBPIPEGEOMETRY_EXPORT const char combinedLoggerName[];
extern LIBPIPEGEOMETRY_EXPORT const char consoleLoggerName[];

// Sets up spdlog's default logger (console, and once a log directory is known
// the rotating "torvik.log" beside it) and takes it down at the end of a call.
// Used only from the thread of the exported call.
class LIBPIPEGEOMETRY_EXPORT DebugLog
{
public:
    static DebugLog &getInstance();

    bool initialize(spdlog::level::level_enum level, bool warnIfNoLogDirectory);
    void configureLogger(const std::shared_ptr<spdlog::logger> &logger,
                         spdlog::level::level_enum level);
    void shutdown();

    bool loggersExist() const { return m_loggersExist; }

private:
    DebugLog();
    ~DebugLog();

    bool m_loggersExist = false;
};

} // namespace Tavrin::Torvik
