/*
 * Converts video parameters to JSON and back, and saves them through writeJsonDataFile. Reading
 * goes from the parsed document to the single fields and ends with a check of the frame rate, so a
 * caller never receives a rate outside the accepted bounds. The other values are returned without
 * a range check.
 */
#include "VideoParametersIO.h"

#include "JsonDataFile.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/JsonReading.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

namespace Tavrin::Torvik {

nlohmann::json videoParametersToJson(const VideoParameters &parameters)
{
    // readVideoParametersFromFile looks up these same keys, with the height and width nested under
    // "FrameSize", so a renamed key must change in both places.
    return {{"FPS", parameters.fps},
            {"FrameCount", parameters.frameCount},
            {"FrameSize", {{"Height", parameters.height}, {"Width", parameters.width}}}};
}

bool saveVideoParametersToFile(const VideoParameters &parameters, const Path &outputDirectory)
{
    return writeJsonDataFile(outputDirectory, "video_params", videoParametersToJson(parameters),
                             "Saving video parameters to a file...",
                             "Saved video parameters to a file.");
}

VideoParameters readVideoParametersFromFile(const Path &path)
{
    nlohmann::json json;
    try {
        json = readJson(path, "video parameters", Presets::FileIO::FileType::Json);
    } catch (...) {
        // Whatever the kind of failure, the path is recorded before the same exception goes on to
        // the caller. Errors raised further down are not recorded here.
        ErrorsRegistry::getInstance().unusableFiles.push_back(path.absoluteFor3rdPartyLib());
        throw;
    }
    // This lookup has no fallback: without "FrameSize", `at` throws.
    const nlohmann::json &frameSize = json.at("FrameSize");
    VideoParameters parameters;
    parameters.width = extractValueFromJsonInternal<int>(frameSize, "Width", 0);
    parameters.height = extractValueFromJsonInternal<int>(frameSize, "Height", 0);
    parameters.frameCount = extractValueFromJsonInternal<unsigned>(json, "FrameCount", 0u);
    // Both bounds are inclusive: 1.0 and 1000.0 pass, while 0.5 is refused. The negated form of
    // the check refuses NaN as well.
    parameters.fps = extractValueFromJsonInternal<double>(json, "FPS", 0.0);
    // Frame times are frame numbers divided by the rate: a rate of 0, a tiny
    // one or a missing one would put every frame at the end of the recording.
    if (!(parameters.fps >= minPlausibleFps && parameters.fps <= maxPlausibleFps))
        throw TorvikError(fmt::format("The video parameters file {} gives an impossible frame "
                                      "rate: {} (expected {} to {} frames per second).",
                                      path, parameters.fps, minPlausibleFps, maxPlausibleFps),
                          1);
    return parameters;
}

} // namespace Tavrin::Torvik
