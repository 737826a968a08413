#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "FrameProcessor.h"
#include "ImageProcessingConfig.h"
#include "LaserSpotsPositionValidator.h"
#include "libpipegeometry/FileIO/MeasurementDataExtractor.h"
#include "libpipegeometry/FileIO/VideoParametersIO.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include <opencv2/core/mat.hpp>
#include <opencv2/videoio.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// How one candidate is picked when a frame half holds several.
enum CandidateChoiceStrategyValue : int {
    RejectAmbiguous = 0,
    BestScore = 1,
    BestScoreWithMargin = 2
};

extern LIBPIPEGEOMETRY_EXPORT const int CandidateChoiceStrategy;
// About 18 hours at 30 frames per second.
inline constexpr std::uint64_t maxVideoFrameCount = 2'000'000;
extern LIBPIPEGEOMETRY_EXPORT const double MinCandidateScoreMargin;

// The frames of a run: a set of frame numbers (empty: every frame) or a time
// range in seconds (an end of NaN: the end of the video).
using FrameSelection = std::variant<std::set<std::uint32_t>, std::pair<float, float>>;
using LaserSpotsPositions = std::map<std::uint32_t, std::vector<cv::Point2f>>;

// Measures the laser spots of a whole video, one distance entry per processed
// frame. One run per instance, on the caller's thread.
class LIBPIPEGEOMETRY_EXPORT LaserSpotsDistanceDataExtractor
    : public Input::MeasurementFileDataExtractor<DistanceEntries>
{
public:
    using SaveResultFunction = std::function<void(LaserSpotsPositions &)>;

    LaserSpotsDistanceDataExtractor(
            const Path &videoPath, const ImageProcessingConfig &imageProcessingConfig,
            const CameraConfig &cameraConfig,
            SaveResultFunction saveResult = [](LaserSpotsPositions &) {});
    ~LaserSpotsDistanceDataExtractor() override;

    void extractData() override;
    void processVideoFile(const FrameSelection &selection);
    void processVideoFile(float startTime, float endTime);

    std::set<std::uint32_t> determineFramesToProcess(const FrameSelection &selection) const;
    DistanceEntry extractDistanceEntryFromFrame(const cv::Mat &frame, std::uint32_t frameNumber);
    static std::string frameIdsToString(const std::set<std::uint32_t> &frames);

    const VideoParameters &videoParameters() const { return m_videoParameters; }
    const LaserSpotsPositions &laserSpotsPositions() const { return m_laserSpotsPositions; }
    const std::set<std::uint32_t> &rejectedFrames() const { return m_rejectedFrames; }
    const std::set<std::uint32_t> &emptyFrames() const { return m_emptyFrames; }
    std::uint64_t processedFrameCount() const { return m_processedFrameCount; }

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

    // Warns about a high share of rejected frames among those processed.
    void verrifyRejectionRate() const;

private:
    void extractDataPoints(cv::VideoCapture &capture, const FrameSelection &selection);
    void tryRetrieveFrameData(cv::VideoCapture &capture, std::uint32_t frameNumber);
    void assertAllFramesWereProcessed(const std::set<std::uint32_t> &missing) const;
    void logFramesWithErrors() const;

    ImageProcessingConfig m_imageProcessingConfig;
    CameraConfig m_cameraConfig;
    FrameProcessor m_frameProcessor;
    std::set<std::uint32_t> m_skippedFrames;
    std::set<std::uint32_t> m_emptyFrames;
    std::set<std::uint32_t> m_rejectedFrames;
    std::set<std::uint32_t> m_blackFrames;
    std::set<std::uint32_t> m_regularCameraFrames;
    LaserSpotsPositions m_laserSpotsPositions;
    VideoParameters m_videoParameters;
    SaveResultFunction m_saveResultFunc;
    std::uint64_t m_processedFrameCount = 0;
};

} // namespace Tavrin::Torvik::ImageProcessing
