#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "BaseIndexFileIndexEntry.h"

namespace Tavrin::Torvik::RobotData {

// One index line of a video index file: time in the video, meter counter,
// observation code, pan and tilt in degrees.
class LIBPIPEGEOMETRY_EXPORT VideoIndexFileIndexEntry : public BaseIndexFileIndexEntry
{
public:
    VideoIndexFileIndexEntry(std::uint64_t index = 0, float meterCounter = 0.f, float time = 0.f,
                             std::uint32_t observationCode = 0, float panAngle = 0.f,
                             float tiltAngle = 90.f)
        : BaseIndexFileIndexEntry(index, meterCounter),
          time(time),
          observationCode(observationCode),
          panAngle(panAngle),
          tiltAngle(tiltAngle)
    { }
    ~VideoIndexFileIndexEntry() override;

    bool isApproximatelyEqual(const VideoIndexFileIndexEntry &other, float timeTolerance,
                              float distanceTolerance, float angleTolerance) const;

    float time;
    std::uint32_t observationCode;
    float panAngle;
    float tiltAngle;
};

LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream,
                                                const VideoIndexFileIndexEntry &entry);

} // namespace Tavrin::Torvik::RobotData
