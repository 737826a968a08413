#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Enums.h"
#include "Path.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <spdlog/common.h>

namespace Tavrin::Torvik {

extern LIBPIPEGEOMETRY_EXPORT const Path undefinedPath;
extern LIBPIPEGEOMETRY_EXPORT const Path defaultAnalyzedFramesOutputRootDirectory;
extern LIBPIPEGEOMETRY_EXPORT const Path defaultReportSkeletonFilesRootDirectory;
extern LIBPIPEGEOMETRY_EXPORT const Path defaultVideoAnalysisAuxiliaryFilesRootDirectory;
extern LIBPIPEGEOMETRY_EXPORT const std::optional<Path> defaultLogsDirectory;
extern LIBPIPEGEOMETRY_EXPORT const Path settingsFileName;
extern LIBPIPEGEOMETRY_EXPORT const char settingsSchemaFileName[];
extern LIBPIPEGEOMETRY_EXPORT bool settingsReadingEnabled;
extern LIBPIPEGEOMETRY_EXPORT std::optional<std::string> processingRunName;

// The library's process-wide tuning and switches, read once per process from
// "TorvikSettings.json" in the working directory. Read without locks by the
// thread of the exported call.
struct LIBPIPEGEOMETRY_EXPORT Settings
{
    bool AdjustHelixEnds = true;
    Path AnalyzedFramesOutputRootDirectory = defaultAnalyzedFramesOutputRootDirectory;
    bool CheckMeshIntegrity = true;
    bool CompensateDistortion = false;
    float CrossSectionsStepSizeInProjectUnits = 0.01f;
    DataPointProcessingReferencePoint DataPointsProcessingReferencePoint =
            DataPointProcessingReferencePoint::GlobalOrigin;
    bool DetectOutliers = true;
    bool EnforceCameraCcwRotation = true;
    bool GenerateReport = false;
    float HelixEndAdjustmentRangeInDegrees = 15.0f;
    OutliersHandlingStrategy InsiderDataPointsHandlingStrategy = OutliersHandlingStrategy::Keep;
    spdlog::level::level_enum LoggingLevel = spdlog::level::debug;
    std::optional<Path> LogsDirectory = defaultLogsDirectory;
    float MaxDistanceFromCameraToWallInMeters = 10.0f;
    std::int32_t MaxNumPointsPerCrossSection = 72;
    float MinFacesDihedralAngleInDegrees = 10.0f;
    float MinNumberOfRevolutionsForGlobalOutliersDetection = 5.0f;
    std::int32_t NumToFAugmentationIterations = 1;
    OutliersHandlingStrategy OutsiderDataPointsHandlingStrategyForTof =
            OutliersHandlingStrategy::Correct;
    OutliersHandlingStrategy OutsiderDataPointsHandlingStrategyForVideo =
            OutliersHandlingStrategy::Correct;
    Path ReportSkeletonFilesRootDirectory = defaultReportSkeletonFilesRootDirectory;
    bool SaveCrossSectionsObjFile = false;
    bool SaveCrossSectionPreview = false;
    bool SaveDiameterStatistics = false;
    bool SaveInputVideoFrames = false;
    bool SaveLaserSpotsDetectionStepsVideoFrames = false;
    bool SaveLaserSpotsDetectionVisualization = false;
    bool SavePipeMeshDebugObjFile = true;
    bool SavePipeMeshPointsData = false;
    bool SavePreprocessingStagesVideoFrames = false;
    bool SaveTofTriangulationObjMesh = false;
    bool SaveTriangulationPreview = false;
    bool ShowTriangulationPreview = false;
    bool ThrowOnError = false;
    float TofAugmentationMinimalCylindricalDistanceBetweenPoints = 0.01f;
    float TofAugmentationPipeEndsMarginInMeters = 0.05f;
    bool UseMeshDataAugmentation = true;
    Path VideoAnalysisAuxiliaryFilesRootDirectory = defaultVideoAnalysisAuxiliaryFilesRootDirectory;

    bool alreadyRead = false;

    // Not read from the file: set by the readers that learn the unit.
    DistanceUnit projectDistanceUnit = DistanceUnit::m;

    void readFromFile(bool force);
    void logCurrentState() const;
    std::string currentStateText() const;

private:
    void readFromPath(const Path &path);
};

extern LIBPIPEGEOMETRY_EXPORT Settings settings;

LIBPIPEGEOMETRY_EXPORT std::string getProcessingRunName();

// An empty run name becomes the stem of the run's input file.
LIBPIPEGEOMETRY_EXPORT void setProcessingRunName(std::optional<std::string> &runName,
                                                 const Path &inputPath);

// The run name becomes file and folder names: letters, digits, ".", "-" and
// "_" are kept, every other character and a leading "." become "_", the name
// is cut to 100 characters. A name with a path separator or "..", or an empty one, is
// refused (nothing).
LIBPIPEGEOMETRY_EXPORT std::optional<std::string> makeSafeRunName(std::string_view name);

} // namespace Tavrin::Torvik
