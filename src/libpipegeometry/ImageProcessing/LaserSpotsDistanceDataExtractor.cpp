#include "LaserSpotsDistanceDataExtractor.h"

#include "Utilities.h"

#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

namespace Tavrin::Torvik::ImageProcessing {

const int CandidateChoiceStrategy = BestScoreWithMargin;
const double MinCandidateScoreMargin = 0.2;

DistanceEntry LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
        const cv::Mat &frame, std::uint32_t frameNumber, FrameProcessor &frameProcessor,
        LasersOrientation orientation)
{
    const std::string label = "Frame #" + std::to_string(frameNumber);
    if (frame.empty())
        return DistanceEntry();
    if (!FrameProcessor::isSupportedFrame(frame)) {
        SPDLOG_ERROR("{}: Unsupported frame type {}. Skipping.", label,
                     matTypeToString(frame.type()));
        return DistanceEntry(std::nullopt, PointValidityStatus::GenericInvalid, {}, std::nullopt);
    }
    if (frameProcessor.detectBlackScreen(frame)) {
        SPDLOG_DEBUG("{}: Black screen detected.", label);
        return DistanceEntry(std::nullopt, PointValidityStatus::BlackVideoFrame, {}, std::nullopt);
    }

    std::optional<std::vector<LaserSpotCandidate>> candidates;
    std::vector<cv::Point2f> positions;
    std::optional<float> distance;
    PointValidityStatus status = PointValidityStatus::Unknown;
    bool classify = true;
    try {
        cv::Mat preprocessed;
        candidates = frameProcessor.processFrame(frame, preprocessed, frameNumber);
        positions = chooseLaserSpotsPositions(candidates, frame.size(),
                                              frameProcessor.imageProcessingConfig, orientation);
        if (settings.SaveLaserSpotsDetectionVisualization && !candidates)
            SPDLOG_WARN("Undefined laser spots candidates -- cannot visualize.");
    } catch (const TorvikError &error) {
        SPDLOG_ERROR("{}", error.what());
        if (error.code() == 19) {
            if (positions.empty()) {
                status = PointValidityStatus::ImageMomentIsZero;
                classify = false;
            }
        } else if (settings.ThrowOnError) {
            throw;
        }
    }

    if (classify) {
        if (positions.empty()) {
            SPDLOG_WARN("{}: No laser spots detected, but the frame not classified as black "
                        "screen. Skipping.",
                        label);
            status = PointValidityStatus::NoLaserSpotsDetected;
        } else if (positions.size() == 2) {
            if (areSpotsCorrectlyDistributed(positions, frame,
                                             frameProcessor.cameraConfig.lasersOrientation)) {
                distance = computeSpotsDistance(positions);
                status = PointValidityStatus::Valid;
            } else {
                status = PointValidityStatus::InvalidLaserSpotsPosition;
            }
        } else {
            SPDLOG_WARN("{}: Wrong number of detected laser spots ({}). Skipping.", label,
                        positions.size());
            status = PointValidityStatus::InvalidNumberOfLaserSpotsDetected;
        }
    }
    return DistanceEntry(distance, status, positions, candidates);
}

std::vector<cv::Point2f> LaserSpotsDistanceDataExtractor::chooseLaserSpotsPositions(
        const std::optional<std::vector<LaserSpotCandidate>> &candidates, cv::Size frameSize,
        const ImageProcessingConfig &config, LasersOrientation orientation)
{
    std::vector<cv::Point2f> positions;
    if (!candidates)
        return positions;
    const bool horizontal = orientation == LasersOrientation::Horizontal;
    const float half = static_cast<float>(horizontal ? frameSize.width / 2 : frameSize.height / 2);
    std::vector<LaserSpotCandidate> first;
    std::vector<LaserSpotCandidate> second;
    for (const LaserSpotCandidate &candidate : *candidates) {
        const float along = horizontal ? candidate.position.x : candidate.position.y;
        (along < half ? first : second).push_back(candidate);
    }
    for (const auto *halfCandidates : {&first, &second}) {
        if (const auto chosen = chooseBestCandidateFromFrameHalf(*halfCandidates, config))
            positions.push_back(*chosen);
    }
    return positions;
}

std::optional<cv::Point2f> LaserSpotsDistanceDataExtractor::chooseBestCandidateFromFrameHalf(
        const std::vector<LaserSpotCandidate> &half, const ImageProcessingConfig &config)
{
    return chooseBestCandidateFromFrameHalf(half, config, CandidateChoiceStrategy);
}

std::optional<cv::Point2f> LaserSpotsDistanceDataExtractor::chooseBestCandidateFromFrameHalf(
        const std::vector<LaserSpotCandidate> &half, const ImageProcessingConfig &config,
        int strategy)
{
    if (half.empty())
        return std::nullopt;
    if (half.size() == 1) {
        if (half.front().spotSize < config.minSpotSize)
            return std::nullopt;
        return half.front().position;
    }
    if (strategy == RejectAmbiguous)
        return std::nullopt;

    int maxSpotSize = 0;
    for (const LaserSpotCandidate &candidate : half)
        maxSpotSize = std::max(maxSpotSize, candidate.spotSize);
    std::vector<std::pair<std::size_t, double>> scored;
    for (std::size_t i = 0; i < half.size(); ++i) {
        if (half[i].spotSize >= config.minSpotSize)
            scored.emplace_back(i, half[i].score(maxSpotSize));
    }
    if (scored.empty())
        return std::nullopt;
    if (scored.size() == 1)
        return half[scored.front().first].position;

    double best = std::numeric_limits<double>::lowest();
    double second = std::numeric_limits<double>::lowest();
    std::optional<std::size_t> bestIndex;
    for (const auto &[index, score] : scored) {
        if (score > best) {
            second = best;
            best = score;
            bestIndex = index;
        } else if (score > second) {
            second = score;
        }
    }
    // Scores that are all NaN leave no best candidate.
    if (!bestIndex)
        return std::nullopt;
    const cv::Point2f bestPosition = half[*bestIndex].position;
    if (strategy == BestScore)
        return bestPosition;
    if (strategy == BestScoreWithMargin) {
        if (best - second > MinCandidateScoreMargin)
            return bestPosition;
        return std::nullopt;
    }
    ErrorsRegistry::getInstance().unsupportedCandidateStrategy = strategy;
    const std::string message = fmt::format("Unsupported strategy: {}", strategy);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 2);
    SPDLOG_WARN("{} Using fall-back strategy: return best candidate", "[FB]");
    return bestPosition;
}

} // namespace Tavrin::Torvik::ImageProcessing
