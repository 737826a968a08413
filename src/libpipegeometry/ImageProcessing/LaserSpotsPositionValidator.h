/*
 * Declares the per-frame laser-spot record and the free functions that check and measure a pair of
 * spots. The functions keep no state between calls and take spot positions in frame pixels.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "FrameProcessor.h"
#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/PointValidityMixin.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// The laser-spot measurement of one frame; kept in a map keyed by frame number.
class LIBPIPEGEOMETRY_EXPORT DistanceEntry : public PointValidityMixin
{
public:
    // Marks an empty video frame: no distance, no positions and no candidates.
    DistanceEntry();
    DistanceEntry(std::optional<float> distanceInPixels, PointValidityStatus status,
                  std::vector<cv::Point2f> laserSpotsPositions,
                  std::optional<std::vector<LaserSpotCandidate>> laserSpotsCandidates);

    // Exact comparison without tolerance, candidates included; the order of the positions matters.
    bool operator==(const DistanceEntry &other) const;
    bool operator!=(const DistanceEntry &other) const { return !(*this == other); }

    // An absent distance is not the same as 0 and compares unequal to it.
    std::optional<float> distanceInPixels;
    std::vector<cv::Point2f> laserSpotsPositions;
    // An absent list also differs from a present but empty one.
    std::optional<std::vector<LaserSpotCandidate>> laserSpotsCandidates;
};

// Distance entries by frame number, ascending.
using DistanceEntries = std::map<std::uint32_t, DistanceEntry>;

// Throws TorvikError unless there are exactly two positions, as does the next function.
LIBPIPEGEOMETRY_EXPORT bool areSpotsInMiddleThird(const std::vector<cv::Point2f> &positions,
                                                  const cv::Mat &frame,
                                                  LasersOrientation orientation);
LIBPIPEGEOMETRY_EXPORT bool areSpotsInOppositeHalves(const std::vector<cv::Point2f> &positions,
                                                     const cv::Mat &frame,
                                                     LasersOrientation orientation);
// With a wrong count this throws only if settings.ThrowOnError is set, and otherwise logs and
// returns false.
LIBPIPEGEOMETRY_EXPORT bool areSpotsCorrectlyDistributed(const std::vector<cv::Point2f> &positions,
                                                         const cv::Mat &frame,
                                                         LasersOrientation orientation);
LIBPIPEGEOMETRY_EXPORT float computeSpotsDistance(const std::vector<cv::Point2f> &positions);

} // namespace Tavrin::Torvik::ImageProcessing
