#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "VideoIndexFileIndexEntry.h"

#include <optional>
#include <vector>

namespace Tavrin::Torvik::RobotData {

// Maps a video time to the travelled distance from the index lines of a video
// index file: an increasing and a decreasing series of (time, distance) nodes.
class LIBPIPEGEOMETRY_EXPORT VideoIndexFileDataAnalyzer
{
public:
    explicit VideoIndexFileDataAnalyzer(const std::vector<VideoIndexFileIndexEntry> &entries);

    bool readDataAndMakeContinuousDistances();
    // In the project distance unit; code 2 (always) when no series covers the time.
    float videoTimeToDistance(float time) const;
    float getRangeStart() const;
    float getRangeEnd() const;

private:
    std::vector<VideoIndexFileIndexEntry> m_vifData;
    std::optional<std::vector<float>> m_distInc;
    std::optional<std::vector<float>> m_distDec;
    std::optional<std::vector<float>> m_timeDistInc;
    std::optional<std::vector<float>> m_timeDistDec;
};

// The time at which the rover starts to move (0.05 m/s and 0.05 m or 5 degrees
// away from the first index).
LIBPIPEGEOMETRY_EXPORT float findMovementStartTime(
        const std::vector<VideoIndexFileIndexEntry> &entries);
LIBPIPEGEOMETRY_EXPORT bool isRoverMoving(const VideoIndexFileIndexEntry &first,
                                          const VideoIndexFileIndexEntry &previous,
                                          const VideoIndexFileIndexEntry &next);

} // namespace Tavrin::Torvik::RobotData
