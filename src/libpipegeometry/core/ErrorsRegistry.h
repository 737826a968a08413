/*
 * Collects faults in one shared object so that they can be looked up after the code that met them
 * has gone on with a fall-back. Code that meets a fault gets the object from getInstance and
 * writes to the public fields directly. An empty optional means that nothing was recorded, and a
 * vector keeps one entry per push, so the same file or key can appear several times.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Path.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tavrin::Torvik {

// Process-wide record of the faults met by every exported call; never reset.
// No lock: exported calls must not run at the same time.
struct LIBPIPEGEOMETRY_EXPORT ErrorsRegistry
{
    static ErrorsRegistry &getInstance();

    // Both levels are spdlog's numbers. The first is the level found before any fall-back, the
    // second the level put in its place; 0 is the initial value but also the number of trace.
    int settingsLoggingLevel = 0;
    int loggingLevelFallBack = 0;
    std::vector<std::string> unsupportedReferencePointLabels;
    // Settings::readFromPath adds the absolute path of a settings or schema file that readJson
    // could not deliver.
    std::vector<std::string> unusableFiles;
    // Holds settings files that were read but then failed at a schema step or held a number out of
    // range.
    std::vector<std::string> invalidSettingsFiles;
    std::vector<std::string> filesWithSkippedEntries;
    // Stays true once set: a later successful reading of the settings does not clear it.
    std::optional<bool> defaultSettingsUsed;
    std::optional<bool> defaultCameraConfigUsed;
    std::optional<bool> defaultImageProcessingConfigUsed;
    std::optional<bool> videoIndexFileUnparsable;
    std::optional<bool> calibrationSettingsUnparsable;
    std::vector<std::string> unparsableIndexEntries;
    // Holds keys whose value could not be converted as well as keys whose number was out of range.
    std::vector<std::string> unparsableJsonKeys;
    std::optional<bool> zeroViewAngle;
    std::optional<bool> undistortSizeMismatch;
    std::optional<int> unsupportedCandidateStrategy;
    std::optional<bool> onlyOneCalibrationParameter;
    std::optional<bool> zeroCalibrationSlope;
    std::optional<bool> markerOutsideMask;
    std::optional<bool> reconstructionIterationLimit;
    std::optional<bool> nonPositiveRadiusCount;
    std::optional<bool> noCrossSections;
    std::optional<bool> noStatisticsData;
    std::optional<bool> emptyVifData;
    std::optional<bool> noPositiveRadii;
    std::optional<bool> tooFewEllipsePoints;
    std::vector<std::array<std::uint64_t, 3>> faceAddErrors;
    std::vector<std::array<std::uint64_t, 4>> helixFaceIndexErrors;
    std::optional<double> centroidDataSpan;
    std::optional<bool> neighbourhoodSizeUndefined;
    std::optional<bool> panAngleRangeTooSmall;
    std::optional<bool> tofCountMismatch;
    std::vector<std::pair<double, double>> subdivisionInsertErrors;
    std::vector<std::size_t> edgePointIndexErrors;
    // The optional tells "nothing recorded" from an empty set, and the set keeps a frame number
    // once however often it is added.
    std::optional<std::set<std::uint32_t>> framesNotFound;
    std::optional<double> startIndexFrameTime;
    std::optional<double> stopIndexFrameTime;
    std::optional<std::string> unknownDistanceUnit;
    std::optional<std::string> badDistortionCoefficientsEntry;
    std::vector<Path> closedOutputFiles;
    std::vector<std::size_t> sliceEdgeErrors;
    std::optional<bool> invalidFaceGeneratorInput;
    std::vector<double> planesWithoutCutPoints;
    std::optional<bool> negativeStatisticsRange;
    std::vector<std::uint32_t> irregularDistanceResults;
    std::optional<bool> indexOutOfVideoIndexRange;
    // Records that some frame of the process was smaller than its region of
    // interest; each frame decides about its own offset (FrameProcessor).
    bool frameSmallerThanRoi = false;
    std::vector<std::size_t> unknownOutlierStatusPoints;
    std::vector<std::size_t> contourCandidateErrors;
    std::vector<std::size_t> skippedDataPoints;
    std::optional<bool> missingInterpolationNode;
    std::vector<std::uint32_t> invalidFrames;
    std::optional<bool> centroidFallBack;
    std::optional<bool> unknownHelixTwistDirection;
    std::optional<bool> outlierCountMismatch;
    std::optional<bool> clockwiseCameraSpin;
    std::optional<bool> dummyDistanceRange;
};

} // namespace Tavrin::Torvik
