#include "TorvikPipelineHelpers.h"

#include "libpipegeometry/FileIO/EstimatedVideoRangeIO.h"
#include "libpipegeometry/RobotData/VideoIndexFileDataAnalyzer.h"
#include "libpipegeometry/RobotData/VideoIndexFileExtractor.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Tavrin::Torvik {

std::pair<float, float> estimateVideoTimeRange(const Path &vifPath)
{
    RobotData::VideoIndexFileExtractor vif(vifPath);
    vif.extractData();
    const RobotData::VideoIndexFileDataAnalyzer analyzer(vif.getData());
    float start = RobotData::findMovementStartTime(vif.getData());
    float stop = analyzer.getRangeEnd();
    if (start + 0.1f >= stop) {
        start = analyzer.getRangeStart();
        stop = analyzer.getRangeEnd();
    }
    if (vif.getTimeStartSec())
        start = std::max(start, *vif.getTimeStartSec());
    if (vif.getTimeEndSec())
        stop = std::min(stop, *vif.getTimeEndSec());
    return {start, stop};
}

bool generateStartAndStopTimesForParallelLaserInternal(const Path &vifPath,
                                                       const Path &outputDirectory)
{
    SPDLOG_INFO("Estimating start and stop times...");
    const auto [start, stop] = estimateVideoTimeRange(vifPath);
    if (!saveEstimatedVideoRangeToFile(outputDirectory, start, stop))
        throw TorvikError("The estimated video range could not be written.", 12);
    SPDLOG_INFO("Estimated start and stop times.");
    return true;
}

} // namespace Tavrin::Torvik
