#include "TorvikPipelineHelpers.h"

#include "libpipegeometry/FileIO/CrossSectionsOutputFileGenerator.h"
#include "libpipegeometry/FileIO/EstimatedVideoRangeIO.h"
#include "libpipegeometry/FileIO/WavefrontObjOutputFileGenerator.h"
#include "libpipegeometry/GeometryProcessing/ToF/ToFMeshGenerator.h"
#include "libpipegeometry/RobotData/ToFIndexFileExtractor.h"
#include "libpipegeometry/RobotData/VideoIndexFileDataAnalyzer.h"
#include "libpipegeometry/RobotData/VideoIndexFileExtractor.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace Tavrin::Torvik {

namespace {

const char defaultObjectName[] = "Pipe Geometry";

// The outputs a run always promises must not be reported written when they
// are not.
template<typename Writer>
void writeOutput(Writer &&writer, const char *what)
{
    if (!writer.writeToFile())
        throw TorvikError(std::string("Could not write the ") + what + ".", 12);
}

// The end of every pipeline guard: the failure logged, no output.
void logCaughtFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        SPDLOG_CRITICAL("{}", error.what());
    } catch (...) {
        SPDLOG_CRITICAL("Some error occurred...");
    }
}

} // namespace

std::pair<float, float> estimateVideoTimeRange(const Path &vifPath)
{
    RobotData::VideoIndexFileExtractor vif(vifPath);
    vif.extractData();
    const RobotData::VideoIndexFileDataAnalyzer analyzer(vif.getData());
    float start = RobotData::findMovementStartTime(vif.getData());
    float stop = analyzer.getRangeEnd();
    if (start + 0.1f >= stop) {
        start = analyzer.getRangeStart();
        stop = analyzer.getRangeEnd();
    }
    if (vif.getTimeStartSec())
        start = std::max(start, *vif.getTimeStartSec());
    if (vif.getTimeEndSec())
        stop = std::min(stop, *vif.getTimeEndSec());
    return {start, stop};
}

bool generateStartAndStopTimesForParallelLaserInternal(const Path &vifPath,
                                                       const Path &outputDirectory)
{
    SPDLOG_INFO("Estimating start and stop times...");
    const auto [start, stop] = estimateVideoTimeRange(vifPath);
    if (!saveEstimatedVideoRangeToFile(outputDirectory, start, stop))
        throw TorvikError("The estimated video range could not be written.", 12);
    SPDLOG_INFO("Estimated start and stop times.");
    return true;
}

bool applyProcessingRunName(std::optional<std::string> runName, const Path &inputPath)
{
    const std::string wanted =
            runName && !runName->empty() ? *runName : inputPath.toStdPath().stem().string();
    const std::optional<std::string> safe = makeSafeRunName(wanted);
    if (!safe) {
        SPDLOG_ERROR("The run name `{}` cannot name files: a run name holds no path separator "
                     "and no \"..\".",
                     wanted);
        return false;
    }
    processingRunName = *safe;
    return true;
}

PipelineOutput computeMeshAndCrossSections(PipeGeometry::AbstractMeshGenerator &generator,
                                           const std::optional<std::vector<float>> &positions,
                                           const Path &outputDirectory,
                                           const std::optional<std::string> &stem)
{
    SPDLOG_INFO("Computing mesh and cross sections...");
    generator.generateModel();
    PipelineOutput output;
    output.model = generator.getModel();
    const PipeGeometry::Mesh::Model3D &mesh = output.model;

    if (settings.CheckMeshIntegrity)
        runMeshIntegrityCheck(mesh);

    const std::string objectName = stem ? *stem : defaultObjectName;
    if (settings.SavePipeMeshDebugObjFile) {
        SPDLOG_INFO("Saving pipe's mesh to a 'debug' OBJ file...");
        writeOutput(Output::WavefrontObjOutputFileGenerator(outputDirectory,
                                                            generator.getDebugModel(), objectName,
                                                            objectName + "_debug", true),
                    "debug mesh OBJ file");
        SPDLOG_INFO("Saved pipe's mesh to a 'debug' OBJ file.");
    }

    if (settings.SavePipeMeshPointsData)
        saveMeshPointsStatisticsToCsvFile(mesh, outputDirectory);

    SPDLOG_INFO("Saving pipe's mesh to an OBJ file...");
    writeOutput(
            Output::WavefrontObjOutputFileGenerator(outputDirectory, mesh, objectName, stem, false),
            "mesh OBJ file");
    SPDLOG_INFO("Saved pipe's mesh to an OBJ file.");

    const PipeGeometry::CrossSectionsGenerator slicer(mesh);
    SPDLOG_INFO("Generating cross-sections...");
    const std::vector<PipeGeometry::CrossSectionsContainerEntry> sections =
            positions ? slicer.generateCrossSections(*positions)
                      : slicer.generateCrossSections(settings.CrossSectionsStepSizeInProjectUnits);
    output.crossSections = PipeGeometry::reduceNumberOfPointsPerCrossSection(
            sections, settings.MaxNumPointsPerCrossSection);
    SPDLOG_INFO("Generated cross-sections.");

    SPDLOG_INFO("Saving cross-sections to a .cross file...");
    writeOutput(
            Output::CrossSectionsOutputFileGenerator(outputDirectory, output.crossSections,
                                                     stem ? *stem : std::string("cross_sections")),
            "cross-sections file");
    SPDLOG_INFO("Saved cross-sections to a .cross file.");

    if (settings.SaveCrossSectionPreview) {
        for (const PipeGeometry::CrossSectionsContainerEntry &section : output.crossSections)
            saveCrossSectionPreview(section);
    }

    if (settings.GenerateReport)
        generateCrossSectionsReport(output.crossSections, outputDirectory, getProcessingRunName());

    if (settings.SaveCrossSectionsObjFile) {
        const PipeGeometry::Mesh::Model3D contours(
                PipeGeometry::CrossSectionsGenerator::getCrossSectionsAsMesh(output.crossSections));
        SPDLOG_INFO("Saving cross-sections to an OBJ file...");
        writeOutput(Output::WavefrontObjOutputFileGenerator(
                            outputDirectory, contours, "Cross_Sections", "cross_sections", false),
                    "cross-sections OBJ file");
        SPDLOG_INFO("Saved cross-sections to an OBJ file.");
    }
    return output;
}

std::vector<RobotData::RobotLiveDataPoint> convertTofIndexEntriesToRobotDataPoints(
        const std::vector<RobotData::ToFIndexFileIndexEntry> &entries)
{
    std::vector<RobotData::RobotLiveDataPoint> points;
    points.reserve(entries.size());
    for (const RobotData::ToFIndexFileIndexEntry &entry : entries)
        points.emplace_back(std::array<float, 3>{1.f, 1.f, 1.f}, entry.tofDistance,
                            entry.sensorPanAngle, entry.meterCounter, std::nullopt);
    return points;
}

std::optional<PipelineOutput> generatePipeGeometryObjFileFromTofDataInternal(
        EnvironmentInterface &environment, const Path &tofFile, Path outputDirectory,
        std::optional<std::string> runName, std::optional<OutliersHandlingStrategy> strategy)
{
    if (!environment.tryInitialize(outputDirectory))
        return std::nullopt;
    SPDLOG_INFO("ToF data path: {}", tofFile);
    if (strategy && *strategy != settings.OutsiderDataPointsHandlingStrategyForTof) {
        SPDLOG_WARN("Torvik was called with OutsiderDataPointsHandlingStrategy=\"{}\", which is "
                    "different from the user settings (=\"{}\") -- user settings will be "
                    "overridden.",
                    outliersHandlingStrategyLabels.at(*strategy),
                    outliersHandlingStrategyLabels.at(
                            settings.OutsiderDataPointsHandlingStrategyForTof));
        settings.OutsiderDataPointsHandlingStrategyForTof = *strategy;
    }
    if (!applyProcessingRunName(std::move(runName), tofFile))
        return std::nullopt;
    settings.projectDistanceUnit = DistanceUnit::m;

    std::optional<PipelineOutput> output;
    try {
        RobotData::ToFIndexFileExtractor reader(tofFile);
        reader.extractData();
        const std::vector<RobotData::ToFIndexFileIndexEntry> &entries = reader.getData();
        const std::vector<RobotData::RobotLiveDataPoint> points =
                convertTofIndexEntriesToRobotDataPoints(entries);
        PipeGeometry::ToFMeshGenerator generator(points, entries);
        output = computeMeshAndCrossSections(generator, std::nullopt, outputDirectory,
                                             getProcessingRunName());
        postprocessPipeGeometry(output, getProcessingDistanceRangeInMeters(entries),
                                outputDirectory);
    } catch (...) {
        logCaughtFailure(std::current_exception());
    }
    return output;
}

} // namespace Tavrin::Torvik
