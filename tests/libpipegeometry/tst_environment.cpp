/*
 * Checks how logging is set up and closed, how the environment starts or refuses to start, how
 * debug images reach the disk and which point status counts as valid. The environment cases write
 * a settings file into the case's own folder, call tryInitialize with an output path, then compare
 * captured stdout, torvik.log and the global state with what is expected. The logger singleton,
 * the global settings and the latched level outlast a single call, so the order of calls inside a
 * case is part of what it tests. Log files are read after shutdown has closed the loggers.
 */
#include "TestSupport.h"

#include "libpipegeometry/core/DebugImages.h"
#include "libpipegeometry/core/DebugLog.h"
#include "libpipegeometry/core/Environment.h"
#include "libpipegeometry/core/PointValidityMixin.h"
#include "libpipegeometry/core/Settings.h"

#include <opencv2/imgcodecs.hpp>
#include <spdlog/spdlog.h>

#include <cstdlib>

using namespace Tavrin::Torvik;
using TestSupport::readFile;
using TestSupport::writeFile;
namespace fs = std::filesystem;

// Gives each case a private folder, m_dir. The relative paths used in the cases, such as "out" or
// "frames/deep", are expected to end up below it.
class EnvironmentTest : public TestSupport::WorkDirTest
{
protected:
    void SetUp() override
    {
        TestSupport::WorkDirTest::SetUp();
        // The fall-back directory must stay inside this case's folder.
        fs::create_directory(m_dir / "tmp");
        // The last argument, 1, overwrites a TMPDIR that is already set; with 0 the machine's own
        // value would win and the fall-back case would not find its log under m_dir.
        setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
        // This schema accepts any JSON object, so a case can write just the settings it needs.
        writeFile(m_dir / "TorvikSettingsSchema.json", R"({"type": "object"})");
    }
    static bool has(const std::string &text, const std::string &part)
    {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(EnvironmentTest, ConsoleLoggerInFreshProcess)
{
    // The capture has to start before initialize, because the messages under test are printed
    // during that call.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(DebugLog::getInstance().initialize(spdlog::level::trace, false));
    SPDLOG_INFO("after set-up");
    const std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at position 0, so this is a "starts with"
    // test: any output ahead of these two lines gives npos and fails.
    EXPECT_EQ(
            out.rfind(
                    "Setting logging level to: trace\nCombined Logger registered and configured.\n",
                    0),
            0u)
            << out;
    EXPECT_FALSE(has(out, "Log file directory was not defined!"));
    EXPECT_TRUE(has(out, "after set-up"));
    EXPECT_NE(spdlog::get(consoleLoggerName), nullptr);
    EXPECT_EQ(spdlog::default_logger()->name(), consoleLoggerName);

    // The second call asks for a log file and level err while no log directory is set. It still
    // succeeds, but only warns: no level message is printed and the default logger stays at trace.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(DebugLog::getInstance().initialize(spdlog::level::err, true));
    const std::string again = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(has(again, "Setting logging level to:"));
    EXPECT_TRUE(has(again,
                    "Log file directory was not defined! - Only stdout logger will be available."));
    EXPECT_EQ(spdlog::default_logger()->level(), spdlog::level::trace);
}

TEST_F(EnvironmentTest, CombinedLoggerReplacesConsoleAndShutdownClosesIt)
{
    ASSERT_TRUE(DebugLog::getInstance().initialize(spdlog::level::trace, false));
    // Defining the directory between the two calls is what lets the second one build the combined
    // logger; without it the console logger would stay, as in the previous case.
    settings.LogsDirectory = Path::fromStdPath(m_dir / "logs");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(DebugLog::getInstance().initialize(spdlog::level::info, true));
    SPDLOG_DEBUG("filtered out");
    SPDLOG_WARN("kept");
    DebugLog::getInstance().shutdown();
    // The second shutdown is deliberate: it finds nothing registered, reports "No loggers to
    // close." and must otherwise do nothing.
    DebugLog::getInstance().shutdown();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(has(out, "Setting logging level to: info\nCombined Logger registered and "
                         "configured.\nConsole-only "
                         "logger dropeed.\n"))
            << out;
    EXPECT_TRUE(has(out, "Shutting down all loggers.\nNo loggers to close.\n"));
    const std::string file = readFile(m_dir / "logs" / "torvik.log");
    EXPECT_TRUE(has(file, "Log file location: " + (m_dir / "logs" / "torvik.log").string()));
    EXPECT_TRUE(has(file, "kept"));
    EXPECT_FALSE(has(file, "filtered out"));
    EXPECT_EQ(spdlog::get(combinedLoggerName), nullptr);
    EXPECT_EQ(spdlog::get(consoleLoggerName), nullptr);
    // Logging after the shutdown must not crash.
    SPDLOG_WARN("after shutdown");
}

TEST_F(EnvironmentTest, UnopenableLogFileFailsTheSetUp)
{
    // A regular file named blocker stands where a parent directory is needed, so blocker/logs
    // cannot be created and the log file cannot be opened. tryInitialize has to report this by
    // returning false.
    writeFile(m_dir / "blocker", "x");
    writeFile(m_dir / "TorvikSettings.json", R"({"LogsDirectory": "blocker/logs"})");
    Path output("out");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(getEnvironment().tryInitialize(output));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(has(out, "Logger initialization failed: ")) << out;
    EXPECT_TRUE(has(
            out, "Could not initialize Torvik's working envirnment. Torvik will now terminate."));
}

TEST_F(EnvironmentTest, FileAsOutputDirectoryFallsBackOnFirstCall)
{
    writeFile(m_dir / "not-a-dir", "x");
    // ThrowOnError is already true in this file, yet the first call must still fall back to the
    // temporary directory and succeed. Only the second call below is held to it.
    writeFile(m_dir / "TorvikSettings.json", R"({"ThrowOnError": true, "LoggingLevel": "info"})");
    Path output("not-a-dir");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(getEnvironment().tryInitialize(output));
    DebugLog::getInstance().shutdown();
    const std::string out = testing::internal::GetCapturedStdout();
    // tryInitialize rewrites its argument: the caller passes not-a-dir and gets back the directory
    // really in use, so code that runs later must use the changed path.
    EXPECT_EQ(output.toStdPath(), m_dir / "tmp");
    EXPECT_TRUE(has(out, "Torvik version (from Git): 1.6.1\n"));
    const std::string log = readFile(m_dir / "tmp" / "torvik.log");
    EXPECT_TRUE(has(log, "[info] [Environment.cpp:")) << log;
    EXPECT_TRUE(has(log, "Intended output directory: not-a-dir"));
    EXPECT_TRUE(has(log, "[warning] [Environment.cpp:"));
    EXPECT_TRUE(has(log, "Actual output directory: " + (m_dir / "tmp").string()));
    EXPECT_TRUE(has(log, "Current configuration:\n\tAdjustHelixEnds : 1\n"));
    EXPECT_TRUE(has(log, "\tThrowOnError : 1\n"));

    // Now ThrowOnError is on: the same directory makes the set-up fail.
    Path again("not-a-dir");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(getEnvironment().tryInitialize(again));
    const std::string second = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(has(second, "The path leads to a file instead of a directory: not-a-dir."))
            << second;
    EXPECT_TRUE(
            has(second,
                "Could not initialize Torvik's working envirnment. Torvik will now terminate."));
    EXPECT_TRUE(has(second, "Shutting down all loggers."));
}

// A refused level that ThrowOnError turns into an error fails every call until the file is
// mended; no later call may run at the refused level.
TEST_F(EnvironmentTest, TooStrictLevelWithThrowOnErrorFailsEveryCall)
{
    writeFile(m_dir / "TorvikSettings.json", R"({"LoggingLevel": "off", "ThrowOnError": true})");
    // Two rounds are needed, since a level remembered from the first failure would show only in
    // the second call.
    for (int call = 0; call < 2; ++call) {
        Path output("out");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(getEnvironment().tryInitialize(output)) << call;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(has(out, "Logging level too strict: off. Use a different value.")) << out;
        EXPECT_TRUE(has(out, "Could not initialize Torvik's working envirnment.")) << out;
    }
    // A failed call must leave no trace: alreadyRead stays false so that the file is read again,
    // and the latch stays empty so that the refused level "off" is not kept.
    EXPECT_FALSE(settings.alreadyRead);
    EXPECT_FALSE(latchedLoggingLevel.has_value());

    // Mended, the file is read by the next call and its level is used.
    writeFile(m_dir / "TorvikSettings.json", R"({"LoggingLevel": "info", "ThrowOnError": true})");
    Path output("out");
    EXPECT_TRUE(getEnvironment().tryInitialize(output));
    DebugLog::getInstance().shutdown();
    EXPECT_EQ(latchedLoggingLevel, std::optional(spdlog::level::info));
}

TEST_F(EnvironmentTest, LaterCallsKeepFirstLogDirectoryAndLevel)
{
    writeFile(m_dir / "TorvikSettings.json", R"({"LoggingLevel": "info"})");
    Path first("first");
    ASSERT_TRUE(getEnvironment().tryInitialize(first));
    DebugLog::getInstance().shutdown();

    // Settings and file both say trace from here on, so a debug line in the log would show that
    // the level was taken from one of them and not from the first call's info.
    settings.LoggingLevel = spdlog::level::trace;
    writeFile(m_dir / "TorvikSettings.json",
              R"({"LoggingLevel": "trace", "GenerateReport": true})");
    Path second("second");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(getEnvironment().tryInitialize(second));
    SPDLOG_DEBUG("debug of the second call");
    SPDLOG_INFO("info of the second call");
    DebugLog::getInstance().shutdown();
    const std::string out = testing::internal::GetCapturedStdout();
    // GenerateReport stands only in the rewritten file; that it is still false shows that the
    // second call did not read the file again.
    EXPECT_FALSE(settings.GenerateReport);
    EXPECT_TRUE(fs::is_directory(m_dir / "second"));
    // The second output directory is created, but logging goes on in the first one, which is why
    // the messages of the second call are looked up in first/torvik.log.
    EXPECT_FALSE(fs::exists(m_dir / "second" / "torvik.log"));
    const std::string log = readFile(m_dir / "first" / "torvik.log");
    EXPECT_TRUE(has(log, "Output directory: second"));
    EXPECT_TRUE(has(log, "info of the second call"));
    EXPECT_FALSE(has(log, "debug of the second call"));
}

TEST_F(EnvironmentTest, DebugFramesAreWritten)
{
    const cv::Mat image(8, 6, CV_8UC3, cv::Scalar(10, 20, 30));
    TestSupport::LogCapture log;
    // The empty fourth argument leaves its separator in place, so the name becomes "video" + "_" +
    // "" + ".png" = video_.png.
    saveDebugFrame(image, Path("frames/deep"), "video", "", "Input", ".png");
    EXPECT_TRUE(log.contains("[trace] Input frame written to: frames/deep/video_.png."))
            << log.text();
    const fs::path file = m_dir / "frames" / "deep" / "video_.png";
    ASSERT_TRUE(fs::exists(file));
    const cv::Mat back = cv::imread(file.string());
    EXPECT_EQ(back.size(), image.size());
    // PNG is lossless, so the largest difference over all pixels and channels has to be exactly
    // zero.
    EXPECT_EQ(cv::norm(back, image, cv::NORM_INF), 0.0);
    EXPECT_EQ(saveImageToDirectory(image, Path("frames"), "x.png").toStdPath(),
              fs::path("frames/x.png"));
}

// A preview image that cannot be encoded is told in the log and does not fail the whole run.
TEST_F(EnvironmentTest, UnencodableDebugFrameIsLoggedNotThrown)
{
    const cv::Mat image(8, 6, CV_8UC3, cv::Scalar(10, 20, 30));
    TestSupport::LogCapture log;
    fs::path written;
    EXPECT_NO_THROW(
            written = saveImageToDirectory(image, Path("frames"), "x.nosuchcodec").toStdPath());
    // The path comes back even though nothing was written, so a returned path is no proof that the
    // file exists.
    EXPECT_EQ(written, fs::path("frames/x.nosuchcodec"));
    EXPECT_FALSE(fs::exists(m_dir / "frames" / "x.nosuchcodec"));
    EXPECT_TRUE(log.contains("[warning] Image not written: frames/x.nosuchcodec")) << log.text();
    // An empty image cannot be encoded either, even with a known extension, and must not throw.
    EXPECT_NO_THROW(saveDebugFrame(cv::Mat(), Path("frames"), "empty", "q", "Input", ".png"));
    EXPECT_FALSE(fs::exists(m_dir / "frames" / "empty_q.png"));
}

TEST(PointValidityTest, OnlyValidIsValid)
{
    // Stored and printed statuses rely on this numbering.
    EXPECT_EQ(static_cast<int>(PointValidityStatus::Unknown), 0);
    EXPECT_EQ(static_cast<int>(PointValidityStatus::RemovedOutlier), 12);
    EXPECT_EQ(static_cast<int>(PointValidityStatus::Valid), 13);
    EXPECT_EQ(static_cast<int>(PointValidityStatus::GenericInvalid), 14);
    // Runs through the numbers 0 to 14 and expects true for 13 alone, so 12 and 14 on either side
    // must give false. A status numbered above GenericInvalid would not be reached by this loop.
    for (int value = 0; value <= static_cast<int>(PointValidityStatus::GenericInvalid); ++value) {
        const PointValidityMixin point(static_cast<PointValidityStatus>(value));
        EXPECT_EQ(point.isValid(), value == static_cast<int>(PointValidityStatus::Valid)) << value;
    }
}
