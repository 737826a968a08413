/*
 * Builds spdlog's default logger and replaces or tears it down on request, through one shared
 * instance. initialize reuses a registered combined logger if there is one; otherwise it makes a
 * logger with a console sink, plus a rotating file sink when settings name a log directory, and
 * passes it to configureLogger. m_loggersExist records that there is something for shutdown to
 * close.
 */
#include "DebugLog.h"

#include "EnumLabels.h"
#include "Settings.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <iostream>
#include <vector>

namespace Tavrin::Torvik {

const char combinedLoggerName[] = "combined";
const char consoleLoggerName[] = "console";

namespace {
// 200 MiB a file; with the current file and three rotated ones, the logs take up to about 800 MiB.
constexpr std::size_t maxLogFileSize = 200 * 1024 * 1024;
constexpr std::size_t maxRotatedFiles = 3;

// Goes straight to stdout, so these messages appear even while no logger is set up.
void printLine(const std::string &line)
{
    std::cout << line << std::endl;
}
} // namespace

DebugLog &DebugLog::getInstance()
{
    static DebugLog instance;
    return instance;
}

// spdlog's registry must outlive this object, whose destructor still uses it.
DebugLog::DebugLog()
{
    spdlog::default_logger_raw();
}

DebugLog::~DebugLog()
{
    shutdown();
}

void DebugLog::configureLogger(const std::shared_ptr<spdlog::logger> &logger,
                               spdlog::level::level_enum level)
{
    printLine(std::string("Setting logging level to: ") + std::string(loggingLevelToStr(level)));
    spdlog::set_level(level);
    logger->set_level(level);
    spdlog::set_default_logger(logger);
    // Replacing the flusher stops and joins the previous one.
    spdlog::flush_every(std::chrono::seconds(1));
}

bool DebugLog::initialize(spdlog::level::level_enum level, bool warnIfNoLogDirectory)
{
    // Only the level is applied here: the sinks, and with them the log file, stay as first
    // created.
    if (auto combined = spdlog::get(combinedLoggerName)) {
        configureLogger(combined, level);
        printLine("Combined Logger only re-configured.");
        m_loggersExist = true;
        return true;
    }
    try {
        const bool consoleRegistered = spdlog::get(consoleLoggerName) != nullptr;
        std::vector<spdlog::sink_ptr> sinks{
                std::make_shared<spdlog::sinks::stdout_color_sink_mt>()};
        std::string name = consoleLoggerName;
        Path logFile;
        if (settings.LogsDirectory) {
            logFile = *settings.LogsDirectory / "torvik.log";
            // The final false means no rotation on opening, so a new run appends to the existing
            // file.
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                    logFile.absoluteFor3rdPartyLib(), maxLogFileSize, maxRotatedFiles, false));
            name = combinedLoggerName;
        }
        auto logger = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
        const bool combined = name == combinedLoggerName;
        // register_logger throws on a name already taken, so a second console logger is not
        // registered.
        if (combined || !consoleRegistered) {
            spdlog::register_logger(logger);
            configureLogger(logger, level);
            printLine("Combined Logger registered and configured.");
            if (consoleRegistered && combined) {
                // The combined logger is already the default here, so dropping the console one
                // leaves the SPDLOG macros a target.
                spdlog::drop(consoleLoggerName);
                printLine("Console-only logger dropeed.");
            }
            if (combined) {
                SPDLOG_INFO("Log file location: {}", logFile);
                m_loggersExist = true;
                return true;
            }
        }
        if (warnIfNoLogDirectory)
            SPDLOG_WARN(
                    "Log file directory was not defined! - Only stdout logger will be available.");
    } catch (const spdlog::spdlog_ex &error) {
        printLine(std::string("Logger initialization failed: ") + error.what());
        return false;
    }
    m_loggersExist = true;
    return true;
}

void DebugLog::shutdown()
{
    // The destructor calls this as well; after an explicit shutdown it ends here.
    if (!m_loggersExist) {
        printLine("No loggers to close.");
        return;
    }
    printLine("Shutting down all loggers.");
    spdlog::shutdown();
    // A message after the shutdown must not meet a missing default logger.
    spdlog::set_default_logger(std::make_shared<spdlog::logger>(
            "", std::make_shared<spdlog::sinks::stdout_color_sink_mt>()));
    m_loggersExist = false;
}

} // namespace Tavrin::Torvik
