/*
 * Packs an estimated start and end time into one JSON record and passes back whether
 * writeJsonDataFile got it onto disk.
 */
#include "EstimatedVideoRangeIO.h"

#include "JsonDataFile.h"

namespace Tavrin::Torvik {

nlohmann::json estimatedVideoRangeToJson(float startTime, float endTime)
{
    return {{"endTime", jsonNumberOrNull(endTime)}, {"startTime", jsonNumberOrNull(startTime)}};
}

bool saveEstimatedVideoRangeToFile(const Path &outputDirectory, float startTime, float endTime)
{
    // The record sits in an array, so the file's top level is a list of one object.
    return writeJsonDataFile(outputDirectory, "video_range",
                             nlohmann::json::array({estimatedVideoRangeToJson(startTime, endTime)}),
                             "Saving estimated video range to a file...",
                             "Saved estimated video range to a file.");
}

} // namespace Tavrin::Torvik
