#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "TorvikPipelineSteps.h"
#include "libpipegeometry/GeometryProcessing/AbstractMeshGenerator.h"
#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/Environment.h"
#include "libpipegeometry/core/Path.h"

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

LIBPIPEGEOMETRY_EXPORT std::vector<RobotData::RobotLiveDataPoint>
convertTofIndexEntriesToRobotDataPoints(
        const std::vector<RobotData::ToFIndexFileIndexEntry> &entries);
// The time-of-flight pipeline; nothing is thrown, no output means failure.
LIBPIPEGEOMETRY_EXPORT std::optional<PipelineOutput> generatePipeGeometryObjFileFromTofDataInternal(
        EnvironmentInterface &environment, const Path &tofFile, Path outputDirectory,
        std::optional<std::string> runName, std::optional<OutliersHandlingStrategy> strategy);

} // namespace Tavrin::Torvik
