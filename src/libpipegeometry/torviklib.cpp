/*
 * Turns the exported calls into runs of the internal pipelines: paths are converted to Path,
 * missing arguments are filled in, and the pipeline's outcome is reduced to a bool. The exports
 * other than generateRecalculatedCsvFromRawCsv do their pipeline work inside runExportGuarded,
 * which turns exceptions into a logged false and then shuts the logging down. The video overloads
 * call one another, each adding arguments, until the one with a run name starts the pipeline. The
 * calls share the process-wide environment, log and run name, so what one call leaves there can
 * affect the next.
 */
#include "torviklib.h"

#include "TorvikPipelineHelpers.h"
#include "libpipegeometry/core/DebugLog.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/Environment.h"
#include "libpipegeometry/core/Path.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/WidePath.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>

namespace Tavrin::Torvik {

namespace {

// Runs one export on its output directory and shuts the logging down after
// it; nothing is thrown out. The exports that set up the environment
// themselves stop at once when it cannot be set up (tryInitialize has then
// shut the logging down); the video and time-of-flight pipelines set it up on
// their own (setUp false). The run name outlives the call: later calls of the
// process go on with it until one replaces it.
template<typename Work>
bool runExportGuarded(const std::filesystem::path &outputDirectory, Work &&work, bool setUp = true)
{
    bool result = false;
    try {
        // Converted inside the try, so an exception from the conversion is logged and gives false
        // like one from the work.
        Path output = Path::fromStdPath(outputDirectory);
        if (setUp && !getEnvironment().tryInitialize(output))
            return false;
        // The work makes its own path conversions when it is called here, which puts them under
        // the same catch clauses.
        result = work(output);
    } catch (const std::exception &error) {
        // Logged before the shutdown below, while the logging set up for the run is still there.
        SPDLOG_CRITICAL("{}", error.what());
        result = false;
    } catch (...) {
        SPDLOG_CRITICAL("Some error occurred...");
        result = false;
    }
    // Reached after success and failure alike. The separate try keeps an exception from the
    // shutdown from leaving the export or changing the result already decided.
    try {
        DebugLog::getInstance().shutdown();
    } catch (...) { }
    return result;
}

} // namespace

// The overload where the other video overloads end. The lambda captures the arguments by
// reference, which holds because runExportGuarded calls it before this function returns and keeps
// no copy.
bool generatePipeGeometryObjFileFromVideo(
        const std::filesystem::path &video, const std::filesystem::path &vif,
        const std::filesystem::path &outputDirectory, const std::filesystem::path &cameraConfig,
        const std::filesystem::path &imageProcessingConfig, const std::string &cameraName,
        double videoStartTime, double videoEndTime, std::optional<double> calibrationSlope,
        std::optional<double> calibrationIntercept, std::string runName)
{
    return runExportGuarded(
            outputDirectory,
            [&](Path &output) {
                // Only whether the pipeline returned a value is reported; the value itself is
                // dropped. The times narrow to float, so near 100000 neighbouring values are
                // 0.0078125 apart, while NaN stays NaN. Moving runName out is fine because the
                // work runs once.
                return generatePipeGeometryObjFileFromVideoInternal(
                               getEnvironment(), Path::fromStdPath(video), Path::fromStdPath(vif),
                               output, Path::fromStdPath(cameraConfig),
                               Path::fromStdPath(imageProcessingConfig), cameraName,
                               calibrationSlope, static_cast<float>(videoStartTime),
                               static_cast<float>(videoEndTime), calibrationIntercept,
                               std::move(runName))
                        .has_value();
            },
            false);
}

bool generatePipeGeometryObjFileFromVideo(
        const std::filesystem::path &video, const std::filesystem::path &vif,
        const std::filesystem::path &outputDirectory, const std::filesystem::path &cameraConfig,
        const std::filesystem::path &imageProcessingConfig, const std::string &cameraName,
        double videoStartTime, double videoEndTime, std::optional<double> calibrationSlope,
        std::optional<double> calibrationIntercept)
{
    // Without a given name the run is called after the video file, with only the last extension
    // removed: "pipe.a.mp4" gives "pipe.a".
    return generatePipeGeometryObjFileFromVideo(video, vif, outputDirectory, cameraConfig,
                                                imageProcessingConfig, cameraName, videoStartTime,
                                                videoEndTime, calibrationSlope,
                                                calibrationIntercept, video.stem().string());
}

bool generatePipeGeometryObjFileFromVideo(const std::filesystem::path &video,
                                          const std::filesystem::path &vif,
                                          const std::filesystem::path &outputDirectory,
                                          const std::filesystem::path &cameraConfig,
                                          const std::filesystem::path &imageProcessingConfig,
                                          const std::string &cameraName, double videoStartTime,
                                          double videoEndTime)
{
    // The two empty optionals tell the pipeline that the caller gave no calibration slope or
    // intercept, which differs from giving 0.
    return generatePipeGeometryObjFileFromVideo(video, vif, outputDirectory, cameraConfig,
                                                imageProcessingConfig, cameraName, videoStartTime,
                                                videoEndTime, std::nullopt, std::nullopt);
}

bool generatePipeGeometryObjFileFromVideo(const std::filesystem::path &video,
                                          const std::filesystem::path &vif,
                                          const std::filesystem::path &outputDirectory,
                                          const std::filesystem::path &cameraConfig,
                                          const std::filesystem::path &imageProcessingConfig,
                                          const std::string &cameraName)
{
    // The start is 0 and NaN stands for an end time that was not given. Code that looks for it
    // needs std::isnan, because NaN compares unequal even to itself.
    return generatePipeGeometryObjFileFromVideo(video, vif, outputDirectory, cameraConfig,
                                                imageProcessingConfig, cameraName, 0.0,
                                                std::numeric_limits<double>::quiet_NaN());
}

bool generatePipeGeometryObjFileFromVideo(const wchar_t *video, const wchar_t *vif,
                                          const wchar_t *outputDirectory,
                                          const wchar_t *cameraConfig,
                                          const wchar_t *imageProcessingConfig,
                                          const char *cameraName)
{
    // The wide pointers match the wide overload with times exactly, so that one is chosen over the
    // path overload and its null checks cover this call too.
    return generatePipeGeometryObjFileFromVideo(video, vif, outputDirectory, cameraConfig,
                                                imageProcessingConfig, cameraName, 0.0,
                                                std::numeric_limits<double>::quiet_NaN());
}

bool generatePipeGeometryObjFileFromVideo(const wchar_t *video, const wchar_t *vif,
                                          const wchar_t *outputDirectory,
                                          const wchar_t *cameraConfig,
                                          const wchar_t *imageProcessingConfig,
                                          const char *cameraName, double videoStartTime,
                                          double videoEndTime)
{
    // A null argument is a failed call. A path that does not convert leaves
    // as the converter's filesystem_error, for the host to tell apart.
    const wchar_t *wide[] = {video, vif, outputDirectory, cameraConfig, imageProcessingConfig};
    // Tested before any conversion: widePathToStdPath would throw on a null pointer instead of
    // returning false, and building a std::string from a null cameraName is undefined.
    if (!cameraName || std::find(std::begin(wide), std::end(wide), nullptr) != std::end(wide))
        return false;
    std::filesystem::path paths[5];
    // The array keeps the order of the parameters, so paths[2] is the output directory. A new path
    // parameter must be added to both arrays, the loop bound and the call below.
    for (std::size_t i = 0; i < 5; ++i)
        paths[i] = widePathToStdPath(wide[i]);
    // Path arguments select the path overload with times, which goes on to add the empty
    // calibration and the run name taken from the video.
    return generatePipeGeometryObjFileFromVideo(paths[0], paths[1], paths[2], paths[3], paths[4],
                                                std::string(cameraName), videoStartTime,
                                                videoEndTime);
}

bool generatePipeGeometryObjFileFromDistancesCsv(const std::filesystem::path &distancesCsv,
                                                 const std::filesystem::path &videoParameters,
                                                 const std::filesystem::path &cameraConfig,
                                                 const std::string &cameraName,
                                                 const std::filesystem::path &vif,
                                                 const std::filesystem::path &outputDirectory,
                                                 std::optional<std::string> runName)
{
    // A return false in this lambda ends only the work, so a refused run name still passes through
    // the logging shutdown in runExportGuarded.
    return runExportGuarded(outputDirectory, [&](Path &output) {
        // The name given counts only while the process has none: a name set
        // by an earlier call stays. Without either the run is "UNDEFINED".
        if (runName && !processingRunName
            && !applyProcessingRunName(runName, Path::fromStdPath(distancesCsv)))
            return false;
        return generatePipeGeometryObjFileFromDistancesCsvInternal(
                       Path::fromStdPath(distancesCsv), Path::fromStdPath(videoParameters),
                       Path::fromStdPath(cameraConfig), cameraName, Path::fromStdPath(vif),
                       std::nullopt, output)
                .has_value();
    });
}

bool generatePipeGeometryObjFileFromRawCsv(const std::filesystem::path &rawCsv,
                                           const std::filesystem::path &outputDirectory)
{
    // Sets no run name itself, so a name left by an earlier call is still in processingRunName
    // during this one.
    return runExportGuarded(outputDirectory, [&](Path &output) {
        return generatePipeGeometryObjFileFromRawCsvInternal(Path::fromStdPath(rawCsv),
                                                             std::nullopt, output)
                .has_value();
    });
}

bool generatePipeGeometryObjFileFromTofData(const std::filesystem::path &tofIndexFile,
                                            const std::filesystem::path &outputDirectory)
{
    // Without a label the strategy stays empty, and without a name the pipeline receives none.
    return generatePipeGeometryObjFileFromTofData(tofIndexFile, outputDirectory, std::nullopt,
                                                  std::nullopt);
}

bool generatePipeGeometryObjFileFromTofData(const std::filesystem::path &tofIndexFile,
                                            const std::filesystem::path &outputDirectory,
                                            std::optional<std::string> runName,
                                            std::optional<std::string> strategyLabel)
{
    return runExportGuarded(
            outputDirectory,
            [&](Path &output) {
                // An unknown label falls back as the settings reader does; only
                // when that fall-back throws does the setting apply to this call.
                std::optional<OutliersHandlingStrategy> strategy;
                // The inner try keeps a label that cannot be parsed from ending the call: without
                // it the exception would reach runExportGuarded and the result would be false.
                if (strategyLabel) {
                    try {
                        strategy = handlingStrategyFromStr(*strategyLabel);
                    } catch (...) {
                        SPDLOG_ERROR("Could not parse label for outsider datapoints handling "
                                     "strategy -- will use the default value.");
                    }
                }
                // The strategy is empty here both when no label was given and when parsing it
                // threw, so the pipeline cannot tell the two apart.
                return generatePipeGeometryObjFileFromTofDataInternal(
                               getEnvironment(), Path::fromStdPath(tofIndexFile), output,
                               std::move(runName), strategy)
                        .has_value();
            },
            false);
}

bool generateRecalculatedCsvFromRawCsv(const std::filesystem::path &rawCsv,
                                       const std::filesystem::path &outputDirectory)
{
    // Unguarded: a failure of the work leaves to the caller as its exception,
    // and the logging then stays up.
    Path output = Path::fromStdPath(outputDirectory);
    if (!getEnvironment().tryInitialize(output))
        return false;
    // Nothing is taken from the call, so the true below means only that the work ended without an
    // exception.
    generateRecalculatedCsvFromRawCsvInternal(Path::fromStdPath(rawCsv), output);
    DebugLog::getInstance().shutdown();
    return true;
}

bool generateStartAndStopTimesForParallelLaser(const std::filesystem::path &vif,
                                               const std::filesystem::path &outputDirectory)
{
    return runExportGuarded(outputDirectory, [&](Path &output) {
        // Converted once, because the same path serves both the run name and the work.
        const Path vifPath = Path::fromStdPath(vif);
        // Unlike the distances export, this one does not look at processingRunName first: it
        // applies a name on each call, passing no name and only the path.
        if (!applyProcessingRunName(std::nullopt, vifPath))
            return false;
        // This pipeline's result is returned directly, with no has_value test as in the mesh
        // exports.
        return generateStartAndStopTimesForParallelLaserInternal(vifPath, output);
    });
}

} // namespace Tavrin::Torvik
