/*
 * Runs through a video frame by frame, looks for two laser spots in each selected frame and stores
 * their distance with a status that tells why a frame gave none. A selection becomes a set of
 * frame numbers, and the read loop removes each number as it meets it, so whatever remains was not
 * in the video. The per-frame work is static and keeps its results in the returned entry, while
 * the instance methods sort frame numbers into sets by outcome. Those sets feed the rejection rate
 * and the closing statistics. The save callback runs last, after a run that did not throw.
 */
#include "LaserSpotsDistanceDataExtractor.h"

#include "Utilities.h"

#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavrin::Torvik::ImageProcessing {

// With this strategy a half with several usable candidates gives a spot only if the best score
// leads the second by more than the margin: 0.9 against 0.6 is accepted, 0.9 against 0.8 is not.
const int CandidateChoiceStrategy = BestScoreWithMargin;
const double MinCandidateScoreMargin = 0.2;

// Checks the file extension only. The video itself is opened when processing starts, so a missing
// or locked file shows up there.
LaserSpotsDistanceDataExtractor::LaserSpotsDistanceDataExtractor(
        const Path &videoPath, const ImageProcessingConfig &imageProcessingConfig,
        const CameraConfig &cameraConfig, SaveResultFunction saveResult)
    : MeasurementFileDataExtractor(videoPath),
      m_imageProcessingConfig(imageProcessingConfig),
      m_cameraConfig(cameraConfig),
      m_frameProcessor(imageProcessingConfig, cameraConfig),
      m_saveResultFunc(std::move(saveResult))
{
    using Presets::FileIO::FileType;
    assertFileExtensionCorrect({FileType::Video3gp, FileType::VideoAvi, FileType::VideoFlv,
                                FileType::VideoMkv, FileType::VideoMov, FileType::VideoMp4,
                                FileType::VideoMpeg, FileType::VideoMpg, FileType::VideoWmv},
                               m_path.toStdPath().extension().string());
}

LaserSpotsDistanceDataExtractor::~LaserSpotsDistanceDataExtractor() = default;

void LaserSpotsDistanceDataExtractor::extractData()
{
    // An empty set stands for every frame.
    processVideoFile(std::set<std::uint32_t>());
}

void LaserSpotsDistanceDataExtractor::processVideoFile(float startTime, float endTime)
{
    processVideoFile(std::make_pair(startTime, endTime));
}

// Opens the video anew for each call, but the result sets and counters of the instance are not
// reset.
void LaserSpotsDistanceDataExtractor::processVideoFile(const FrameSelection &selection)
{
    cv::VideoCapture capture(m_path.absoluteFor3rdPartyLib(), cv::CAP_ANY);
    if (!capture.isOpened()) {
        const std::string message =
                fmt::format("Unable to open video file: `{}`. Check if it isn't open in another "
                            "program and you have permissions.",
                            m_path);
        SPDLOG_CRITICAL(message);
        throw TorvikError(message, 12);
    }
    extractDataPoints(capture, selection);
    // Not reached when the extraction throws, so partial results are never saved. The callback
    // gets a mutable reference to the member, and changes it makes are visible through
    // laserSpotsPositions() afterwards.
    m_saveResultFunc(m_laserSpotsPositions);
}

// Needs the frame count and frame rate in m_videoParameters, which extractDataPoints fills in
// first. Explicit frame numbers are returned as given, without a check against the frame count,
// and those the video lacks are reported after the loop. A time range is cut to the frame count.
std::set<std::uint32_t> LaserSpotsDistanceDataExtractor::determineFramesToProcess(
        const FrameSelection &selection) const
{
    const std::uint64_t frameCount = m_videoParameters.frameCount;
    std::set<std::uint32_t> frames;
    if (const auto *numbers = std::get_if<std::set<std::uint32_t>>(&selection)) {
        if (!numbers->empty())
            return *numbers;
        // Numbers arrive in ascending order, so the hint at the end makes each insertion constant
        // time on average.
        for (std::uint64_t f = 0; f < frameCount; ++f)
            frames.insert(frames.end(), static_cast<std::uint32_t>(f));
        return frames;
    }
    const auto [start, end] = std::get<std::pair<float, float>>(selection);
    const double fps = m_videoParameters.fps;
    // The start is rounded down and the end up, so frames touched partly by the range are
    // included. The last number is exclusive: at 25 frames per second, 1.5 s to 2.5 s gives
    // floor(37.5) = 37 and ceil(62.5) = 63, hence frames 37 to 62.
    const double firstProduct = std::floor(static_cast<double>(start) * fps);
    // A NaN or negative start begins at frame 0; products beyond 32 bits are the end.
    const std::uint64_t first =
            firstProduct > 0 ? static_cast<std::uint64_t>(std::min(firstProduct, 4294967295.0)) : 0;
    std::uint64_t last = frameCount;
    if (!std::isnan(end)) {
        const double endProduct = std::ceil(static_cast<double>(end) * fps);
        const std::uint64_t endFrame =
                endProduct > 0 ? static_cast<std::uint64_t>(std::min(endProduct, 4294967295.0)) : 0;
        last = std::min(endFrame, frameCount);
    }
    // A start at or past the end yields an empty set, which extractDataPoints turns into error 25.
    for (std::uint64_t f = first; f < last; ++f)
        frames.insert(frames.end(), static_cast<std::uint32_t>(f));
    return frames;
}

void LaserSpotsDistanceDataExtractor::extractDataPoints(cv::VideoCapture &capture,
                                                        const FrameSelection &selection)
{
    // The count is a double taken from the container. Zero, negative and NaN values become 0, and
    // the upper clamp keeps the conversion to an integer defined.
    const double reportedCount = capture.get(cv::CAP_PROP_FRAME_COUNT);
    m_videoParameters.frameCount =
            reportedCount > 0 ? static_cast<std::uint64_t>(std::min(reportedCount, 4294967295.0))
                              : 0;
    // The selection holds one node per frame: a corrupted header must not
    // claim billions of them.
    if (m_videoParameters.frameCount > maxVideoFrameCount) {
        SPDLOG_WARN("The video reports {} frames; only the first {} are read.",
                    m_videoParameters.frameCount, maxVideoFrameCount);
        m_videoParameters.frameCount = maxVideoFrameCount;
    }
    m_videoParameters.fps = capture.get(cv::CAP_PROP_FPS);
    // Must follow the frame count and frame rate above, since time ranges and the "every frame"
    // case are computed from them.
    std::set<std::uint32_t> frames = determineFramesToProcess(selection);
    if (frames.empty())
        throw TorvikError("No frame IDs provided for the analysis!", 25);
    SPDLOG_INFO("Video information: #frames = {};  FPS = {:.2f};  duration = {:.3f} s  [= #frames "
                "/ FPS]",
                m_videoParameters.frameCount, m_videoParameters.fps,
                static_cast<double>(m_videoParameters.frameCount) / m_videoParameters.fps);
    SPDLOG_INFO("Frames to process: total = {} ; min-max = # {} - # {}", frames.size(),
                *frames.begin(), *frames.rbegin());
    // Taken before the loop, because the set shrinks with each frame found.
    const std::size_t total = frames.size();
    std::size_t processed = 0;
    int lastProgress = 0;
    std::uint64_t frameNumber = 0;
    // Nothing left to select: no further frame is decoded.
    while (!frames.empty() && capture.grab()) {
        // Based on the frames finished so far, so the loop itself never reports 100%. With 4
        // selected frames it logs 25, 50 and 75, and the line after the loop adds the last step.
        const auto progress = static_cast<int>(
                static_cast<float>(static_cast<double>(processed) / total * 100.0));
        if (progress > lastProgress) {
            SPDLOG_INFO("{}: {}%", "Processing progress", progress);
            lastProgress = progress;
        }
        const auto number = static_cast<std::uint32_t>(frameNumber);
        // The erase both tests whether the frame is selected and marks it as found. The range test
        // comes first, so a number wrapped to 32 bits cannot match a low frame.
        if (frameNumber <= 4294967295u && frames.erase(number) > 0) {
            tryRetrieveFrameData(capture, number);
            ++processed;
            ++m_processedFrameCount;
        } else {
            // Frames passed over are grabbed but not retrieved, which spares their decoding into
            // an image. For a selection of 3 and 5, frames 0, 1, 2 and 4 land here, and nothing
            // after 5 is read.
            m_skippedFrames.insert(number);
        }
        ++frameNumber;
    }
    SPDLOG_INFO("{}: 100%", "Processing progress");
    assertAllFramesWereProcessed(frames);
    // Every selected frame that was reached has an entry, even an empty or rejected one, so this
    // means that none was reached.
    if (m_data.empty())
        throw TorvikError("No data points were extracted by LaserSpotsDistanceDataExtractor! Try "
                          "to adjust image processing settings and retry.",
                          5);
    verrifyRejectionRate();
    SPDLOG_INFO("Frames processing statistics: total processed - {},  rejected - {},  black - {}, "
                "regular camera? - {}, empty - {}    (skipped - {})",
                processed, m_rejectedFrames.size(), m_blackFrames.size(),
                m_regularCameraFrames.size(), m_emptyFrames.size(), m_skippedFrames.size());
    logFramesWithErrors();
    // Set last, so a run that throws does not count as extracted here.
    dataExtracted = true;
}

// Stores an entry for the frame in any case that does not throw. An empty frame gets a default
// entry and no record among the spot positions, yet the caller still counts it as processed.
void LaserSpotsDistanceDataExtractor::tryRetrieveFrameData(cv::VideoCapture &capture,
                                                           std::uint32_t frameNumber)
{
    cv::Mat frame;
    capture.retrieve(frame);
    if (frame.empty()) {
        m_emptyFrames.insert(frameNumber);
        m_data[frameNumber] = DistanceEntry();
        SPDLOG_WARN("Frame {} is empty. Skipping.", frameNumber);
        return;
    }
    m_videoParameters.width = frame.cols;
    m_videoParameters.height = frame.rows;
    // The corrector needs the size of the actual frame, so this comes before the search.
    m_frameProcessor.setupLensDistortionCorrector(frame.size());
    SPDLOG_TRACE("Extracting from frame # {} ...", frameNumber);
    const DistanceEntry entry = extractDistanceEntryFromFrame(frame, frameNumber);
    // Stored whatever the status, so a rejected frame can appear with no spots or just one.
    m_laserSpotsPositions[frameNumber] = entry.laserSpotsPositions;
    m_data[frameNumber] = entry;
}

DistanceEntry LaserSpotsDistanceDataExtractor::extractDistanceEntryFromFrame(
        const cv::Mat &frame, std::uint32_t frameNumber)
{
    const DistanceEntry entry = extractDistanceFromFrameStatic(frame, frameNumber, m_frameProcessor,
                                                               m_cameraConfig.lasersOrientation);
    SPDLOG_TRACE("Status for frame #{}: {}", frameNumber,
                 pointValidityStatusLabels.at(entry.status));
    // Only the three spot failures count as rejected and enter the rejection rate. Black and
    // zero-moment frames have sets of their own, and empty frames were already noted by
    // tryRetrieveFrameData.
    switch (entry.status) {
    case PointValidityStatus::BlackVideoFrame:
        m_blackFrames.insert(frameNumber);
        break;
    case PointValidityStatus::InvalidLaserSpotsPosition:
    case PointValidityStatus::NoLaserSpotsDetected:
    case PointValidityStatus::InvalidNumberOfLaserSpotsDetected:
        m_rejectedFrames.insert(frameNumber);
        break;
    case PointValidityStatus::ImageMomentIsZero:
        m_regularCameraFrames.insert(frameNumber);
        break;
    case PointValidityStatus::EmptyVideoFrame:
    case PointValidityStatus::Valid:
        break;
    // Reached by GenericInvalid, the status of an unsupported frame type. The value is recorded
    // before the call that may throw.
    default: {
        ErrorsRegistry::getInstance().irregularDistanceResults.push_back(
                static_cast<std::uint32_t>(entry.status));
        const std::string message = "Unexpected distance extraction result.";
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 26);
    }
    }
    return entry;
}

// Takes what the read loop left in the selection, for example frame 900 of a video that ended at
// 800.
void LaserSpotsDistanceDataExtractor::assertAllFramesWereProcessed(
        const std::set<std::uint32_t> &missing) const
{
    if (missing.empty())
        return;
    // Recorded before the possible throw, so the numbers survive either way.
    ErrorsRegistry::getInstance().framesNotFound = missing;
    std::string message = "The following frames were not found: ";
    for (const std::uint32_t frame : missing)
        message += "#" + std::to_string(frame) + " ";
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 24);
}

void LaserSpotsDistanceDataExtractor::verrifyRejectionRate() const
{
    // Relative to the frames processed: a short range of a long video must
    // not hide its rejections.
    if (m_processedFrameCount == 0)
        return;
    // Black and empty frames enlarge the divisor but not the count: 6 rejected among 100 processed
    // give 6% and a warning, 10 give an error entry.
    const auto rate = static_cast<float>(static_cast<double>(m_rejectedFrames.size())
                                         / static_cast<double>(m_processedFrameCount) * 100.0);
    if (rate >= 10.f)
        SPDLOG_ERROR("Critical rate of rejected frames: {:.1f}% ({} frames)", rate,
                     m_rejectedFrames.size());
    else if (rate >= 5.f)
        SPDLOG_WARN("High rate of rejected frames: {:.1f}% ({} frames)", rate,
                    m_rejectedFrames.size());
}

void LaserSpotsDistanceDataExtractor::logFramesWithErrors() const
{
    if (!m_rejectedFrames.empty())
        SPDLOG_DEBUG("Rejected frame IDs:\n{}", frameIdsToString(m_rejectedFrames));
    if (!m_blackFrames.empty())
        SPDLOG_DEBUG("Black frame IDs:\n{}", frameIdsToString(m_blackFrames));
    if (!m_regularCameraFrames.empty())
        SPDLOG_DEBUG("(Likely) regular camera frames IDs:\n{}",
                     frameIdsToString(m_regularCameraFrames));
}

// The set is ordered, so the numbers come out ascending: 3 and 7 become "3, 7". No frames give an
// empty string.
std::string LaserSpotsDistanceDataExtractor::frameIdsToString(const std::set<std::uint32_t> &frames)
{
    std::string text;
    for (const std::uint32_t frame : frames)
        text += (text.empty() ? "" : ", ") + std::to_string(frame);
    return text;
}

// Goes from cheap checks to the full search: empty, unsupported type, black screen, then
// candidates, one choice per frame half and the check of the pair. The orientation steers the
// choice, while the pair check reads the processor's own camera config, so both should agree, as
// they do in extractDistanceEntryFromFrame.
DistanceEntry LaserSpotsDistanceDataExtractor::extractDistanceFromFrameStatic(
        const cv::Mat &frame, std::uint32_t frameNumber, FrameProcessor &frameProcessor,
        LasersOrientation orientation)
{
    const std::string label = "Frame #" + std::to_string(frameNumber);
    // An empty frame or one of a type the processor refuses gets a status of
    // its own here rather than an error of the image library from the search.
    if (frame.empty())
        return DistanceEntry();
    if (!FrameProcessor::isSupportedFrame(frame)) {
        SPDLOG_ERROR("{}: Unsupported frame type {}. Skipping.", label,
                     matTypeToString(frame.type()));
        return DistanceEntry(std::nullopt, PointValidityStatus::GenericInvalid, {}, std::nullopt);
    }
    const cv::Mat channel = FrameProcessor::laserChannel(frame);
    if (frameProcessor.detectBlackScreenInChannel(channel)) {
        SPDLOG_DEBUG("{}: Black screen detected.", label);
        return DistanceEntry(std::nullopt, PointValidityStatus::BlackVideoFrame, {}, std::nullopt);
    }

    // Declared outside the try block so that candidates found before a failure still reach the
    // returned entry.
    std::optional<std::vector<LaserSpotCandidate>> candidates;
    std::vector<cv::Point2f> positions;
    std::optional<float> distance;
    PointValidityStatus status = PointValidityStatus::Unknown;
    bool classify = true;
    try {
        cv::Mat preprocessed;
        candidates = frameProcessor.processFrame(frame, channel, preprocessed, frameNumber);
        positions = chooseLaserSpotsPositions(candidates, frame.size(),
                                              frameProcessor.imageProcessingConfig, orientation);
        if (settings.SaveLaserSpotsDetectionVisualization && !candidates)
            SPDLOG_WARN("Undefined laser spots candidates -- cannot visualize.");
    } catch (const TorvikError &error) {
        SPDLOG_ERROR("{}", error.what());
        // Code 19 gets its own status and is not rethrown, even when ThrowOnError is set. Other
        // codes are rethrown under that setting. Without it they fall through to the
        // classification, where the missing positions read as no spots detected.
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
                // The distance is set only here, so an entry from this function holds one only
                // when its status is Valid.
                distance = computeSpotsDistance(positions);
                status = PointValidityStatus::Valid;
            } else {
                status = PointValidityStatus::InvalidLaserSpotsPosition;
            }
        } else {
            SPDLOG_WARN("{}: Wrong number of detected laser spots ({}). Skipping.", label,
                        positions.size());
            // The choice gives at most one spot per half, so this is the case of a single spot.
            status = PointValidityStatus::InvalidNumberOfLaserSpotsDetected;
        }
    }
    return DistanceEntry(distance, status, positions, candidates);
}

// Splits the candidates at the middle of the frame, left and right for horizontal lasers,
// otherwise top and bottom, and picks at most one from each half. The left or upper spot comes
// first. Two spots in the same half therefore never form a pair.
std::vector<cv::Point2f> LaserSpotsDistanceDataExtractor::chooseLaserSpotsPositions(
        const std::optional<std::vector<LaserSpotCandidate>> &candidates, cv::Size frameSize,
        const ImageProcessingConfig &config, LasersOrientation orientation)
{
    std::vector<cv::Point2f> positions;
    if (!candidates)
        return positions;
    const bool horizontal = orientation == LasersOrientation::Horizontal;
    // Integer division: a width of 641 puts the border at 320, and a candidate exactly on it
    // belongs to the second half.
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

// Drops candidates below the minimum spot size, then ranks the rest by score. No result means that
// the half is empty, has nothing large enough or is too ambiguous for the strategy.
std::optional<cv::Point2f> LaserSpotsDistanceDataExtractor::chooseBestCandidateFromFrameHalf(
        const std::vector<LaserSpotCandidate> &half, const ImageProcessingConfig &config,
        int strategy)
{
    if (half.empty())
        return std::nullopt;
    // A lone candidate needs no score, only the minimum size.
    if (half.size() == 1) {
        if (half.front().spotSize < config.minSpotSize)
            return std::nullopt;
        return half.front().position;
    }
    // Comes before the size filter, so two candidates are refused even if only one is large
    // enough.
    if (strategy == RejectAmbiguous)
        return std::nullopt;

    int maxSpotSize = 0;
    for (const LaserSpotCandidate &candidate : half)
        maxSpotSize = std::max(maxSpotSize, candidate.spotSize);
    // Holds indices into the half, as filtering shifts the positions in this list.
    std::vector<std::pair<std::size_t, double>> scored;
    for (std::size_t i = 0; i < half.size(); ++i) {
        if (half[i].spotSize >= config.minSpotSize)
            scored.emplace_back(i, half[i].score(maxSpotSize));
    }
    if (scored.empty())
        return std::nullopt;
    if (scored.size() == 1)
        return half[scored.front().first].position;

    // lowest() is the most negative double, so zero and negative scores can still win.
    double best = std::numeric_limits<double>::lowest();
    double second = std::numeric_limits<double>::lowest();
    std::optional<std::size_t> bestIndex;
    // Finds the two highest scores in one pass. Scores 0.5, 0.9 and 0.6 end with best 0.9 and
    // second 0.6. An equal score goes to second, so a tie has a margin of 0 and the earlier
    // candidate stays best.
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
    // Cases with fewer than two large enough candidates have returned above, so an unknown
    // strategy is noticed only when a real choice is needed. If the call below returns, the best
    // candidate is used as with BestScore.
    ErrorsRegistry::getInstance().unsupportedCandidateStrategy = strategy;
    const std::string message = fmt::format("Unsupported strategy: {}", strategy);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 2);
    SPDLOG_WARN("{} Using fall-back strategy: return best candidate", "[FB]");
    return bestPosition;
}

} // namespace Tavrin::Torvik::ImageProcessing
