#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Path.h"

#include <optional>

#include <spdlog/common.h>

namespace Tavrin::Torvik {

extern LIBPIPEGEOMETRY_EXPORT const char torvikVersion[];
extern LIBPIPEGEOMETRY_EXPORT std::optional<spdlog::level::level_enum> latchedLoggingLevel;

class LIBPIPEGEOMETRY_EXPORT EnvironmentInterface
{
public:
    virtual bool tryInitialize(Path &outputDirectory) = 0;
};

// Prepares every exported call: output directory, loggers, settings, log
// directory and level. Never throws. Used from the thread of the exported call.
class LIBPIPEGEOMETRY_EXPORT Environment : public EnvironmentInterface
{
public:
    bool tryInitialize(Path &outputDirectory) override;
};

LIBPIPEGEOMETRY_EXPORT Environment &getEnvironment();
LIBPIPEGEOMETRY_EXPORT bool initializeEnvironment(
        Path &outputDirectory, std::optional<spdlog::level::level_enum> level = std::nullopt);
LIBPIPEGEOMETRY_EXPORT void printVersion();

} // namespace Tavrin::Torvik
