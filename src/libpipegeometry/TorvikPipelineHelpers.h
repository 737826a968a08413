#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "TorvikPipelineSteps.h"
#include "libpipegeometry/FileIO/VideoParametersIO.h"
#include "libpipegeometry/GeometryProcessing/AbstractMeshGenerator.h"
#include "libpipegeometry/ImageProcessing/CameraConfig.h"
#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/Environment.h"
#include "libpipegeometry/core/Path.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavrin::Torvik {

// The part of a recording in which the rover travels, from its video index
// file alone: (start, stop) in seconds.
LIBPIPEGEOMETRY_EXPORT std::pair<float, float> estimateVideoTimeRange(const Path &vifPath);
// Writes the estimate as the video_range JSON; every failure is thrown.
LIBPIPEGEOMETRY_EXPORT bool generateStartAndStopTimesForParallelLaserInternal(
        const Path &vifPath, const Path &outputDirectory);

// Makes the run name (or, without one, the input file's stem) the processing
// run name, made safe for file names; false (logged) when it must be refused.
LIBPIPEGEOMETRY_EXPORT bool applyProcessingRunName(std::optional<std::string> runName,
                                                   const Path &inputPath);

// Generates the generator's mesh, slices it and writes every mesh and
// cross-section output of a run that its switch asks for, in a fixed order.
// Every failure passes through.
LIBPIPEGEOMETRY_EXPORT PipelineOutput
computeMeshAndCrossSections(PipeGeometry::AbstractMeshGenerator &generator,
                            const std::optional<std::vector<float>> &crossSectionPositions,
                            const Path &outputDirectory, const std::optional<std::string> &stem);

// Logs the share of the given points that the geometry processor did not
// return; above one half as a warning.
LIBPIPEGEOMETRY_EXPORT void logPointsRejectionRate(std::size_t processed, std::size_t given);

// Runs the geometry processor over the helix points, builds the helix mesh of
// the valid ones and continues as computeMeshAndCrossSections; nothing is
// thrown, no output means failure.
LIBPIPEGEOMETRY_EXPORT std::optional<PipelineOutput> generatePipeGeometryObjFileFromConvertedData(
        const PipeGeometry::ConvertedDataSeries &series,
        const std::optional<std::vector<float>> &crossSectionPositions, Path outputDirectory,
        const std::optional<std::string> &stem);

// The helix points of a raw robot-data CSV; throws what reading and
// preprocessing throw.
LIBPIPEGEOMETRY_EXPORT PipeGeometry::ConvertedDataSeries generateConvertedDataFromCsv(
        const Path &csvPath);
LIBPIPEGEOMETRY_EXPORT std::optional<PipelineOutput> generatePipeGeometryObjFileFromRawCsvInternal(
        const Path &csvPath, const std::optional<std::vector<float>> &crossSectionPositions,
        const Path &outputDirectory);
// The "cartesian" CSV of the helix points of a raw robot-data CSV; throws.
LIBPIPEGEOMETRY_EXPORT void generateRecalculatedCsvFromRawCsvInternal(const Path &csvPath,
                                                                      const Path &outputDirectory);

LIBPIPEGEOMETRY_EXPORT ImageProcessing::DistanceEntries obtainDistancesInPixelsFromCsv(
        const Path &csvPath);
LIBPIPEGEOMETRY_EXPORT std::optional<PipelineOutput>
generatePipeGeometryObjFileFromDistancesInPixels(
        const ImageProcessing::DistanceEntries &distances, const VideoParameters &videoParameters,
        const ImageProcessing::CameraConfig &cameraConfig,
        const std::optional<std::pair<float, float>> &calibration, const Path &vifPath,
        const std::optional<std::vector<float>> &crossSectionPositions, Path outputDirectory,
        const std::optional<std::string> &stem);
LIBPIPEGEOMETRY_EXPORT std::optional<PipelineOutput>
generatePipeGeometryObjFileFromDistancesCsvInternal(
        const Path &distancesCsv, const Path &videoParametersJson, const Path &cameraConfigJson,
        const std::string &cameraName, const Path &vifPath,
        const std::optional<std::vector<float>> &crossSectionPositions,
        const Path &outputDirectory);

// The VIF's index entries after its checks and fixes; throws when it does not conform.
LIBPIPEGEOMETRY_EXPORT std::vector<RobotData::VideoIndexFileIndexEntry>
checkIfVideoIndexFileConformsToSpecification(const Path &vifPath);
// The video pipeline; nothing is thrown, no output means failure.
LIBPIPEGEOMETRY_EXPORT std::optional<PipelineOutput> generatePipeGeometryObjFileFromVideoInternal(
        EnvironmentInterface &environment, const Path &video, const Path &vifPath,
        Path outputDirectory, const Path &cameraConfigJson, const Path &imageProcessingConfigJson,
        const std::string &cameraName, std::optional<double> calibrationSlope, float startTime,
        float endTime, std::optional<double> calibrationIntercept, std::string runName);

LIBPIPEGEOMETRY_EXPORT std::vector<RobotData::RobotLiveDataPoint>
convertTofIndexEntriesToRobotDataPoints(
        const std::vector<RobotData::ToFIndexFileIndexEntry> &entries);
// The time-of-flight pipeline; nothing is thrown, no output means failure.
LIBPIPEGEOMETRY_EXPORT std::optional<PipelineOutput> generatePipeGeometryObjFileFromTofDataInternal(
        EnvironmentInterface &environment, const Path &tofFile, Path outputDirectory,
        std::optional<std::string> runName, std::optional<OutliersHandlingStrategy> strategy);

} // namespace Tavrin::Torvik
