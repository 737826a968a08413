#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "FrameProcessor.h"
#include "ImageProcessingConfig.h"
#include "LaserSpotsPositionValidator.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// How one candidate is picked when a frame half holds several.
enum CandidateChoiceStrategyValue : int {
    RejectAmbiguous = 0,
    BestScore = 1,
    BestScoreWithMargin = 2
};

extern LIBPIPEGEOMETRY_EXPORT const int CandidateChoiceStrategy;
extern LIBPIPEGEOMETRY_EXPORT const double MinCandidateScoreMargin;

// The per-frame step of the laser spots distance extraction.
class LIBPIPEGEOMETRY_EXPORT LaserSpotsDistanceDataExtractor
{
public:
    static DistanceEntry extractDistanceFromFrameStatic(const cv::Mat &frame,
                                                        std::uint32_t frameNumber,
                                                        FrameProcessor &frameProcessor,
                                                        LasersOrientation orientation);
    static std::vector<cv::Point2f> chooseLaserSpotsPositions(
            const std::optional<std::vector<LaserSpotCandidate>> &candidates, cv::Size frameSize,
            const ImageProcessingConfig &config, LasersOrientation orientation);
    static std::optional<cv::Point2f> chooseBestCandidateFromFrameHalf(
            const std::vector<LaserSpotCandidate> &half, const ImageProcessingConfig &config);
    // The same choice under a given strategy value.
    static std::optional<cv::Point2f> chooseBestCandidateFromFrameHalf(
            const std::vector<LaserSpotCandidate> &half, const ImageProcessingConfig &config,
            int strategy);
};

} // namespace Tavrin::Torvik::ImageProcessing
