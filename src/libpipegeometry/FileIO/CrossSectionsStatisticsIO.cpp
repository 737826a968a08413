/*
 * Converts the overall cross-section statistics to JSON and stores them as a data file. The
 * conversion is separate from the saving, so the same object can be had without touching the disk.
 */
#include "CrossSectionsStatisticsIO.h"

#include "JsonDataFile.h"

namespace Tavrin::Torvik {

nlohmann::json crossSectionsOverallStatisticsToJson(const CrossSectionsOverallStatistics &s)
{
    // Every element is a pair that starts with a string, so the JSON library builds an object from
    // the list and not an array of arrays. The keys are part of the file format.
    return {{"diameterMedianInProjectUnits", jsonNumberOrNull(s.diameterMedianInProjectUnits)},
            {"diameterMeanInProjectUnits", jsonNumberOrNull(s.diameterMeanInProjectUnits)},
            {"diameterMinInProjectUnits", jsonNumberOrNull(s.diameterMinInProjectUnits)},
            {"diameterMaxInProjectUnits", jsonNumberOrNull(s.diameterMaxInProjectUnits)},
            {"ovalityAverageInPercent", jsonNumberOrNull(s.ovalityAverageInPercent)},
            {"ovalityMaxInPercent", jsonNumberOrNull(s.ovalityMaxInPercent)},
            {"ovality90QuantileInPercent", jsonNumberOrNull(s.ovality90QuantileInPercent)},
            {"ovalityOver05PercentInPercent", jsonNumberOrNull(s.ovalityOver05PercentInPercent)},
            {"areaMinInPercent", jsonNumberOrNull(s.areaMinInPercent)},
            {"areaMaxInPercent", jsonNumberOrNull(s.areaMaxInPercent)}};
}

bool saveCrossSectionsOverallStatisticsToFile(const CrossSectionsOverallStatistics &statistics,
                                              const Path &outputDirectory)
{
    // The explicit array() makes the file's top level an array holding this one object. The result
    // of the write is passed on to the caller.
    return writeJsonDataFile(
            outputDirectory, "cs_stats",
            nlohmann::json::array({crossSectionsOverallStatisticsToJson(statistics)}),
            "Saving overall cross-sections statistics to a file...",
            "Saved overall cross-sections statistics to a file.");
}

} // namespace Tavrin::Torvik
