#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/GeometryProcessing/ConvertedDataPoint.h"
#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/GeometryProcessing/Mesh/Model3D.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsPositionValidator.h"
#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"
#include "libpipegeometry/RobotData/ToFIndexFileIndexEntry.h"
#include "libpipegeometry/RobotData/VideoIndexFileIndexEntry.h"
#include "libpipegeometry/StatisticsComputer/StatisticsComputer.h"
#include "libpipegeometry/core/Path.h"

#include <optional>
#include <string>
#include <vector>

namespace Tavrin::Torvik {

// What a mesh pipeline made: the pipe mesh with the generator's further
// objects, and the reduced cross-sections in position order.
struct PipelineOutput
{
    PipeGeometry::Mesh::Model3D model;
    std::vector<PipeGeometry::CrossSectionsContainerEntry> crossSections;
};

// The helix preprocessing of the robot points: the valid converted points
// that are no outliers, or every valid point when outsiders are corrected.
LIBPIPEGEOMETRY_EXPORT PipeGeometry::ConvertedDataSeries preparePreprocessedHelixData(
        const std::vector<RobotData::RobotLiveDataPoint> &points);
// The "robot" CSV of the valid points, in their order.
LIBPIPEGEOMETRY_EXPORT void saveRobotPointsToCsvFile(
        const std::vector<RobotData::RobotLiveDataPoint> &points, const Path &outputDirectory);
// The "dist_px" CSV of the valid frames, by frame number.
LIBPIPEGEOMETRY_EXPORT void saveDistancesInPixelsToCsvFile(
        const ImageProcessing::DistanceEntries &distances, const Path &outputDirectory);
LIBPIPEGEOMETRY_EXPORT ImageProcessing::DistanceEntries selectValidDistanceEntries(
        const ImageProcessing::DistanceEntries &distances);
// The "mesh_points" CSV of the main object's vertex records, valid or not.
LIBPIPEGEOMETRY_EXPORT void saveMeshPointsStatisticsToCsvFile(
        const PipeGeometry::Mesh::Model3D &model, const Path &outputDirectory);
// With SaveCrossSectionPreview on, the contour image of one cross-section under
// AnalyzedFramesOutputRootDirectory / run name / "cross-sections".
LIBPIPEGEOMETRY_EXPORT void saveCrossSectionPreview(
        const PipeGeometry::CrossSectionsContainerEntry &crossSection);
// The report in "report_" + job name (the run name when none is given).
LIBPIPEGEOMETRY_EXPORT void generateCrossSectionsReport(
        const std::vector<PipeGeometry::CrossSectionsContainerEntry> &crossSections,
        const Path &outputDirectory, std::optional<std::string> jobName);
// Local time as "%d-%m-%Y %H:%M:%S".
LIBPIPEGEOMETRY_EXPORT std::string getCurrentDateAndTime();

// The stretch of pipe, in metres, that the video time range covers; the
// undefined range (NaN at the ends not computed) when it cannot be told.
LIBPIPEGEOMETRY_EXPORT DistanceRange
getProcessingDistanceRangeInMeters(const std::vector<RobotData::VideoIndexFileIndexEntry> &entries,
                                   float startTime, float endTime);
// The smallest and largest meter counter of the time-of-flight entries.
LIBPIPEGEOMETRY_EXPORT DistanceRange
getProcessingDistanceRangeInMeters(const std::vector<RobotData::ToFIndexFileIndexEntry> &entries);
// Writes the cs_stats JSON of the output's cross-sections over the range.
LIBPIPEGEOMETRY_EXPORT void postprocessPipeGeometry(const std::optional<PipelineOutput> &output,
                                                    const DistanceRange &range,
                                                    const Path &outputDirectory);
// Logs what the mesh integrity checker finds in the main object.
LIBPIPEGEOMETRY_EXPORT void runMeshIntegrityCheck(const PipeGeometry::Mesh::Model3D &model);

} // namespace Tavrin::Torvik
