/*
 * Runs the start-up steps ahead of an exported call and reports the result as a bool.
 * tryInitialize wraps initializeEnvironment, turns its exceptions into log entries and leaves the
 * directory really in use in the caller's argument. The steps share the global settings and the
 * latched logging level, so a later call reuses what an earlier one stored there.
 */
#include "Environment.h"

#include "DebugLog.h"
#include "FileChecks.h"
#include "Settings.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <iostream>

namespace Tavrin::Torvik {

const char torvikVersion[] = "1.6.1";
std::optional<spdlog::level::level_enum> latchedLoggingLevel;

namespace {
Environment environment;
}

Environment &getEnvironment()
{
    return environment;
}

void printVersion()
{
    std::cout << "Torvik version (from Git): " << torvikVersion << std::endl;
}

bool initializeEnvironment(Path &outputDirectory, std::optional<spdlog::level::level_enum> level)
{
    DebugLog &log = DebugLog::getInstance();
    // The log is started at trace level first, because the directory check and the settings
    // reading below already write to it.
    if (!log.initialize(spdlog::level::trace, false))
        return false;
    outputDirectory = getValidOutputDirectory(outputDirectory);
    printVersion();
    if (!settings.alreadyRead)
        settings.readFromFile(false);
    // Without a directory from the settings file, the output directory of this call is kept for
    // later calls too.
    if (!settings.LogsDirectory)
        settings.LogsDirectory = outputDirectory;
    // Once a level is latched, later level arguments and settings no longer change it.
    if (!latchedLoggingLevel)
        latchedLoggingLevel = level.value_or(settings.LoggingLevel);
    const bool ready = log.initialize(*latchedLoggingLevel, true);
    if (ready)
        SPDLOG_INFO("Torvik version (from Git): {}", torvikVersion);
    return ready;
}

bool Environment::tryInitialize(Path &outputDirectory)
{
    // Copied first, because initializeEnvironment may replace the argument with a fall-back
    // directory.
    const Path intended = outputDirectory;
    bool ready = false;
    try {
        ready = initializeEnvironment(outputDirectory);
    } catch (const std::exception &error) {
        SPDLOG_CRITICAL("{}", error.what());
    } catch (...) {
        SPDLOG_CRITICAL("Some error occurred...");
    }
    if (!ready) {
        SPDLOG_CRITICAL(
                "Could not initialize Torvik's working envirnment. Torvik will now terminate.");
        DebugLog::getInstance().shutdown();
        return false;
    }
    if (outputDirectory.toStdPath() != intended.toStdPath()) {
        SPDLOG_INFO("Intended output directory: {}", intended);
        SPDLOG_WARN("Actual output directory: {}", outputDirectory);
    } else {
        SPDLOG_INFO("Output directory: {}", outputDirectory);
    }
    settings.logCurrentState();
    return true;
}

} // namespace Tavrin::Torvik
