/*
 * Runs the pipelines that turn a video, a distances CSV, a raw CSV or time-of-flight data into a
 * pipe mesh, its cross-sections and their files. The routes feed one another: video gives
 * distances in pixels, these give robot points, and those become helix points; helix and ToF
 * routes meet in computeMeshAndCrossSections. Inner steps throw, and the functions returning an
 * optional PipelineOutput log what their guarded part throws. The settings and the processing run
 * name are shared by the whole process, so both must be settled before the steps that read them.
 */
#include "TorvikPipelineHelpers.h"

#include "libpipegeometry/FileIO/CrossSectionsOutputFileGenerator.h"
#include "libpipegeometry/FileIO/CsvMeasurementDataExtractor.h"
#include "libpipegeometry/FileIO/CsvOutputFileGenerator.h"
#include "libpipegeometry/FileIO/DistancesInPixelsDataExtractor.h"
#include "libpipegeometry/FileIO/EstimatedVideoRangeIO.h"
#include "libpipegeometry/FileIO/WavefrontObjOutputFileGenerator.h"
#include "libpipegeometry/GeometryProcessing/GeometryProcessor.h"
#include "libpipegeometry/GeometryProcessing/HelixMeshGenerator.h"
#include "libpipegeometry/GeometryProcessing/ToF/ToFMeshGenerator.h"
#include "libpipegeometry/ImageProcessing/ImageProcessingConfig.h"
#include "libpipegeometry/ImageProcessing/LaserSpotsDistanceDataExtractor.h"
#include "libpipegeometry/ImageProcessing/LensDistortionFactory.h"
#include "libpipegeometry/RobotData/ToFIndexFileExtractor.h"
#include "libpipegeometry/RobotData/VideoIndexFileDataAnalyzer.h"
#include "libpipegeometry/RobotData/VideoIndexFileExtractor.h"
#include "libpipegeometry/RobotData/VideoMeasurementDataExtractor.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

namespace Tavrin::Torvik {

namespace {

const char defaultObjectName[] = "Pipe Geometry";

// The outputs a run always promises must not be reported written when they
// are not.
template<typename Writer>
void writeOutput(Writer &&writer, const char *what)
{
    // The text passed as `what` completes the message, as in "Could not write the mesh OBJ file.",
    // and 12 is the code that the other failed writes in the pipelines carry too.
    if (!writer.writeToFile())
        throw TorvikError(std::string("Could not write the ") + what + ".", 12);
}

// A run succeeds only with a mesh worth writing: faces to slice and every
// vertex at a finite position.
void assertUsableMesh(const PipeGeometry::Mesh::Object3D &mesh)
{
    // The vertex count in the message tells a mesh that is empty altogether (0 vertices) from one
    // whose vertices were never joined into faces.
    if (mesh.faces.empty())
        throw TorvikError(
                fmt::format("The pipe mesh has no faces ({} vertices).", mesh.vertices.size()), 3);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // The reported number is one-based, as vertex indices in OBJ files are: a bad element at i
        // = 0 is called vertex 1. The first bad vertex ends the check.
        const Vector3 &v = mesh.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw TorvikError(fmt::format("Vertex {} of the pipe mesh is not a finite position: "
                                          "({}, {}, {}).",
                                          i + 1, v.x, v.y, v.z),
                              3);
    }
}

// The end of every pipeline guard: the failure logged, no output.
void logCaughtFailure(std::exception_ptr failure)
{
    // Rethrowing is the only way to get the type back out of an exception_ptr. The pointer must
    // not be null, which holds because callers pass std::current_exception() from inside a catch
    // block.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        SPDLOG_CRITICAL("{}", error.what());
    } catch (...) {
        // Something thrown that does not derive from std::exception carries no text that could be
        // logged.
        SPDLOG_CRITICAL("Some error occurred...");
    }
}

} // namespace

std::pair<float, float> estimateVideoTimeRange(const Path &vifPath)
{
    RobotData::VideoIndexFileExtractor vif(vifPath);
    // The analyzer and the movement search below both work on getData(), so the extraction has to
    // come first.
    vif.extractData();
    const RobotData::VideoIndexFileDataAnalyzer analyzer(vif.getData());
    float start = RobotData::findMovementStartTime(vif.getData());
    float stop = analyzer.getRangeEnd();
    // Falls back to the full index range when the movement found leaves no more than about 0.1 s
    // before the end. With a start of 59.95 and a stop of 60, 60.05 >= 60 holds and the start
    // moves back to getRangeStart(). A start of 12 stays as it is.
    if (start + 0.1f >= stop) {
        start = analyzer.getRangeStart();
        stop = analyzer.getRangeEnd();
    }
    // Limits given by the index file can only narrow the estimate. A start of 2 with a limit of 5
    // becomes 5, and a stop of 60 with a limit of 50 becomes 50; limits outside the estimate
    // change nothing.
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
    // Reached only after a successful write, so callers get true or an exception, but not false.
    return true;
}

bool applyProcessingRunName(std::optional<std::string> runName, const Path &inputPath)
{
    // An empty name cannot name the run's files: it counts as no name.
    const std::string wanted =
            runName && !runName->empty() ? *runName : inputPath.toStdPath().stem().string();
    // Without a name, an input of "/data/run7.avi" gives "run7" here, because stem() drops the
    // folder and the last extension. The check covers names derived from the input as well as
    // those given by the caller.
    const std::optional<std::string> safe = makeSafeRunName(wanted);
    if (!safe) {
        SPDLOG_ERROR("The run name `{}` cannot name files: a run name holds no path separator "
                     "and no \"..\".",
                     wanted);
        // A refused name leaves the processingRunName of an earlier run untouched, so the caller
        // has to stop here rather than go on under the old name.
        return false;
    }
    processingRunName = *safe;
    return true;
}

// Takes the sections at `positions` when they are given and at the step size from the settings
// otherwise. An empty `stem` selects default names for the outputs. There is no guard in here, so
// callers must catch; files written before a failure stay on disk.
PipelineOutput computeMeshAndCrossSections(PipeGeometry::AbstractMeshGenerator &generator,
                                           const std::optional<std::vector<float>> &positions,
                                           const Path &outputDirectory,
                                           const std::optional<std::string> &stem)
{
    SPDLOG_INFO("Computing mesh and cross sections...");
    // The model, and the debug model used further down, are read from the generator after this
    // call, so it has to come before both.
    generator.generateModel();
    PipelineOutput output;
    output.model = generator.getModel();
    // A reference into `output`, not a second copy of the mesh. It stays valid as long as
    // output.model is neither moved nor replaced, so leave `output` alone until the return.
    const PipeGeometry::Mesh::Model3D &mesh = output.model;
    // Checked before anything is written, so an unusable mesh leaves no OBJ file behind.
    assertUsableMesh(mesh.mainObject);

    if (settings.CheckMeshIntegrity)
        runMeshIntegrityCheck(mesh);

    // With a stem of "run7" the debug file is named after "run7_debug". Without one, both the
    // object and the debug name start from the default, while the main OBJ writer below is handed
    // the empty stem itself.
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
    // What counts is whether `positions` holds a vector, not whether that vector has elements: an
    // empty list still takes the first branch and does not fall back to the step size.
    const std::vector<PipeGeometry::CrossSectionsContainerEntry> sections =
            positions ? slicer.generateCrossSections(*positions)
                      : slicer.generateCrossSections(settings.CrossSectionsStepSizeInProjectUnits);
    // The reduction happens once, before any use. The .cross file, previews, report, contours OBJ
    // and the returned output thus all share the same reduced contours, and so do the statistics
    // computed later.
    output.crossSections = PipeGeometry::reduceNumberOfPointsPerCrossSection(
            sections, settings.MaxNumPointsPerCrossSection);
    // Without a cross-section the run has nothing to hand on: a failure, not
    // an empty .cross file reported as done.
    if (output.crossSections.empty())
        throw TorvikError("No cross-section could be cut from the pipe mesh.", 3);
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

    // The report is named after the processing run name and not after `stem`, so a run without a
    // stem still uses whatever run name is set at that moment.
    if (settings.GenerateReport)
        generateCrossSectionsReport(output.crossSections, outputDirectory, getProcessingRunName());

    if (settings.SaveCrossSectionsObjFile) {
        const PipeGeometry::Mesh::Model3D contours(
                PipeGeometry::CrossSectionsGenerator::getCrossSectionsAsMesh(output.crossSections));
        SPDLOG_INFO("Saving cross-sections to an OBJ file...");
        // A run named "cross_sections" has its pipe mesh under this file's
        // name: the contours then get a time stamp rather than replace it.
        const std::string contoursStem = "cross_sections";
        // Comparing an empty optional with a string gives false, so a run without a stem does not
        // ask for the time stamp.
        writeOutput(Output::WavefrontObjOutputFileGenerator(outputDirectory, contours,
                                                            "Cross_Sections", contoursStem,
                                                            stem == contoursStem),
                    "cross-sections OBJ file");
        SPDLOG_INFO("Saved cross-sections to an OBJ file.");
    }
    return output;
}

// With 400 of 1000 points returned, the rejection is 1 - 0.4 = 0.6 and is logged as a 60.0%
// warning. Exactly one half is still logged as information. If both counts are 0, the division
// gives NaN, which is not greater than 0.5, so this too goes to the information branch.
void logPointsRejectionRate(std::size_t processed, std::size_t given)
{
    const double rejection = 1.0 - static_cast<double>(processed) / static_cast<double>(given);
    if (rejection > 0.5)
        SPDLOG_WARN("High points rejection rate: {:.1f}%", static_cast<float>(rejection * 100));
    else
        SPDLOG_INFO("Points rejection rate: {:.1f}%", static_cast<float>(rejection * 100));
}

std::optional<PipelineOutput> generatePipeGeometryObjFileFromConvertedData(
        const PipeGeometry::ConvertedDataSeries &series,
        const std::optional<std::vector<float>> &positions, Path outputDirectory,
        const std::optional<std::string> &stem)
{
    // `outputDirectory` is this function's own copy, so nothing done to it here reaches the
    // caller. The pixel-distance route has already initialised the environment with the same
    // directory when it gets here, so tryInitialize must put up with repeated calls.
    if (!getEnvironment().tryInitialize(outputDirectory))
        return std::nullopt;
    try {
        PipeGeometry::GeometryProcessor processor(series);
        // Has to run before getProcessedData(), whose points are the result of this step.
        processor.processDataPoints(settings.DataPointsProcessingReferencePoint, std::nullopt);
        const std::vector<PipeGeometry::ConvertedDataPoint> processed =
                processor.getProcessedData();
        SPDLOG_INFO("Extracted processed data.");
        // The rate compares the points the processor returned with those given. Points dropped by
        // the validity filter below are not part of it, so the mesh may rest on fewer points than
        // the logged rate suggests.
        logPointsRejectionRate(processed.size(), series.points.size());
        std::vector<PipeGeometry::ConvertedDataPoint> valid;
        std::copy_if(processed.begin(), processed.end(), std::back_inserter(valid),
                     [](const PipeGeometry::ConvertedDataPoint &point) { return point.isValid(); });
        SPDLOG_INFO("Prepared the subset containing only valid data.");
        PipeGeometry::HelixMeshGenerator generator(valid);
        SPDLOG_INFO("Initialized a mesh generator.");
        // The generator and the valid points are locals of this block; the mesh outlives them
        // because it is returned inside the PipelineOutput.
        return computeMeshAndCrossSections(generator, positions, outputDirectory, stem);
    } catch (...) {
        logCaughtFailure(std::current_exception());
        return std::nullopt;
    }
}

PipeGeometry::ConvertedDataSeries generateConvertedDataFromCsv(const Path &csvPath)
{
    SPDLOG_INFO("Received CSV path: {}", csvPath);
    Input::CsvMeasurementDataExtractor reader(csvPath);
    reader.extractData();
    const std::vector<RobotData::RobotLiveDataPoint> &points = reader.getData();
    SPDLOG_DEBUG("Extracted {} lines of data.", points.size());
    // Besides giving a clear message, this check protects the calls of front() and back() below,
    // which are undefined on an empty vector.
    if (points.empty())
        throw TorvikError("No entries were extracted. Check if the file is empty.", 5);
    // Goes through the point's stream operator, so the log shows a point in the same form as any
    // other stream output of it.
    const auto text = [](const RobotData::RobotLiveDataPoint &point) {
        std::ostringstream out;
        out << point;
        return out.str();
    };
    SPDLOG_DEBUG("First data point: {}", text(points.front()));
    SPDLOG_DEBUG("Last data point:  {}", text(points.back()));
    // The result is already filtered: invalid points are gone, and outliers too unless the
    // settings keep them.
    return preparePreprocessedHelixData(points);
}

std::optional<PipelineOutput> generatePipeGeometryObjFileFromRawCsvInternal(
        const Path &csvPath, const std::optional<std::vector<float>> &positions,
        const Path &outputDirectory)
{
    try {
        // The inner function has its own guard, but its argument is evaluated out here, so errors
        // in reading the CSV are caught by this one. The empty stem selects the default output
        // names.
        return generatePipeGeometryObjFileFromConvertedData(
                generateConvertedDataFromCsv(csvPath), positions, outputDirectory, std::nullopt);
    } catch (...) {
        logCaughtFailure(std::current_exception());
        return std::nullopt;
    }
}

void generateRecalculatedCsvFromRawCsvInternal(const Path &csvPath, const Path &outputDirectory)
{
    // There is no guard here, so reading, preprocessing and writing errors all reach the caller.
    // The points written are those that survived preprocessing; the GeometryProcessor and the mesh
    // generator have not touched them.
    const PipeGeometry::ConvertedDataSeries series = generateConvertedDataFromCsv(csvPath);
    SPDLOG_TRACE("Writing to file...");
    writeOutput(Output::makeCartesianCsvOutputFileGenerator(outputDirectory, "cartesian",
                                                            series.points),
                "cartesian CSV file");
}

ImageProcessing::DistanceEntries obtainDistancesInPixelsFromCsv(const Path &csvPath)
{
    SPDLOG_INFO("Received distances CSV path: {}", csvPath);
    Input::DistancesInPixelsDataExtractor reader(csvPath);
    reader.extractData();
    SPDLOG_DEBUG("Extracted {} lines of data.", reader.getData().size());
    // Returned by value, so the entries outlive the local reader.
    return reader.getData();
}

std::optional<PipelineOutput> generatePipeGeometryObjFileFromDistancesInPixels(
        const ImageProcessing::DistanceEntries &distances, const VideoParameters &videoParameters,
        const ImageProcessing::CameraConfig &cameraConfig,
        const std::optional<std::pair<float, float>> &calibration, const Path &vifPath,
        const std::optional<std::vector<float>> &positions, Path outputDirectory,
        const std::optional<std::string> &stem)
{
    if (!getEnvironment().tryInitialize(outputDirectory))
        return std::nullopt;
    try {
        const RobotData::VideoIndexFileExtractor vif(vifPath);
        RobotData::VideoMeasurementDataExtractor extractor(distances, cameraConfig, videoParameters,
                                                           vif);
        // Must be set before extractData(), the step that does the conversion. With no calibration
        // given, the extractor keeps the value it was constructed with.
        if (calibration)
            extractor.m_calibration = calibration;
        extractor.extractData();
        const std::vector<RobotData::RobotLiveDataPoint> &points = extractor.getData();
        SPDLOG_INFO("Extracted {} data points.", points.size());
        // Saved ahead of the mesh work, so the robot points remain available on disk if a later
        // step fails. A failure to write them ends the run before any mesh is built.
        saveRobotPointsToCsvFile(points, outputDirectory);
        // The nested call catches its own failures and returns an empty optional, which is passed
        // on as it is. The guard here covers the steps before it, including the preprocessing in
        // its argument.
        return generatePipeGeometryObjFileFromConvertedData(preparePreprocessedHelixData(points),
                                                            positions, outputDirectory, stem);
    } catch (...) {
        logCaughtFailure(std::current_exception());
        return std::nullopt;
    }
}

std::optional<PipelineOutput> generatePipeGeometryObjFileFromDistancesCsvInternal(
        const Path &distancesCsv, const Path &videoParametersJson, const Path &cameraConfigJson,
        const std::string &cameraName, const Path &vifPath,
        const std::optional<std::vector<float>> &positions, const Path &outputDirectory)
{
    try {
        // All three inputs are read inside the guard, so an unreadable file is logged and gives no
        // output. This route takes no calibration and no stem: both are passed as std::nullopt.
        const ImageProcessing::DistanceEntries distances =
                obtainDistancesInPixelsFromCsv(distancesCsv);
        const VideoParameters parameters = readVideoParametersFromFile(videoParametersJson);
        const ImageProcessing::CameraConfig camera =
                ImageProcessing::readCameraConfig(cameraConfigJson, cameraName);
        return generatePipeGeometryObjFileFromDistancesInPixels(distances, parameters, camera,
                                                                std::nullopt, vifPath, positions,
                                                                outputDirectory, std::nullopt);
    } catch (...) {
        logCaughtFailure(std::current_exception());
        return std::nullopt;
    }
}

std::vector<RobotData::VideoIndexFileIndexEntry> checkIfVideoIndexFileConformsToSpecification(
        const Path &vifPath)
{
    SPDLOG_INFO("Checking the VIF against the index file format...");
    RobotData::VideoIndexFileExtractor vif(vifPath);
    // Conformance shows in this call returning at all: a file that breaks the format makes it
    // throw, and the success message below is then not reached.
    vif.extractData();
    SPDLOG_INFO("VIF follows the index file format.");
    return vif.getData();
}

namespace {

// Returns (slope, intercept) only when both are given and the slope is usable. In every other case
// the run goes on without calibration, and the log tells why if at least one value was given.
std::optional<std::pair<float, float>> settleCalibration(std::optional<double> slope,
                                                         std::optional<double> intercept)
{
    const char label[] = "Calibration parameters";
    std::optional<std::pair<float, float>> calibration;
    if (slope && intercept) {
        // The size of the slope is compared, so negative slopes pass: -0.02 is used, while 0.0 is
        // skipped. A NaN slope fails the comparison and is skipped as well. The limit keeps out
        // slopes that are practically zero.
        if (std::abs(*slope) >= static_cast<double>(1e-6f)) {
            calibration.emplace(static_cast<float>(*slope), static_cast<float>(*intercept));
            SPDLOG_INFO("{}: slope = {:.5f}, intercept = {:.5f}", label, calibration->first,
                        calibration->second);
            return calibration;
        }
        SPDLOG_WARN("Calibration slope cannot be 0.0! Skipping RT850 calibration.");
    } else if (slope || intercept) {
        SPDLOG_CRITICAL("Only one of calibration parameters was provided - NOT using calibration!");
    }
    SPDLOG_INFO("{}: NONE", label);
    return calibration;
}

// A configuration that cannot be read is replaced by its fall-back, or ends
// the run under ThrowOnError.
template<typename Config, typename Read>
Config readConfigWithFallBack(const Config &fallBack, std::optional<bool> &errorFlag, Read read,
                              const char *fallBackMessage)
{
    try {
        return read();
    } catch (const std::exception &error) {
        // Set before the ThrowOnError test, so the registry records the failed read whether the
        // run goes on with the fall-back or ends.
        errorFlag = true;
        SPDLOG_ERROR(error.what());
        // A bare throw passes on the original exception with its type; throwing `error` would cut
        // it down to std::exception.
        if (settings.ThrowOnError)
            throw;
        // The message arrives as a plain pointer, which fmt cannot check at compile time, hence
        // fmt::runtime. Its "{}" takes the "[FB]" tag, so each fall-back message needs exactly one
        // placeholder.
        SPDLOG_WARN(fmt::runtime(fallBackMessage), "[FB]");
        return fallBack;
    }
}

} // namespace

std::optional<PipelineOutput> generatePipeGeometryObjFileFromVideoInternal(
        EnvironmentInterface &environment, const Path &video, const Path &vifPath,
        Path outputDirectory, const Path &cameraConfigJson, const Path &imageProcessingConfigJson,
        const std::string &cameraName, std::optional<double> calibrationSlope, float startTime,
        float endTime, std::optional<double> calibrationIntercept, std::string runName)
{
    if (!environment.tryInitialize(outputDirectory))
        return std::nullopt;
    SPDLOG_INFO("Video path: {}", video);
    SPDLOG_INFO("Output directory: {}", outputDirectory);
    SPDLOG_INFO("Camera config path: {}", cameraConfigJson);
    SPDLOG_INFO("Image processing config path: {}", imageProcessingConfigJson);
    SPDLOG_INFO("Camera name: {}", cameraName);
    // An end time of NaN stands for the end of the recording, here in the log and again when the
    // distance range is computed.
    SPDLOG_INFO("Video time range [s]: {}-{}", startTime,
                std::isnan(endTime) ? std::string("END") : fmt::format("{:.6f}", endTime));
    const std::optional<std::pair<float, float>> calibration =
            settleCalibration(calibrationSlope, calibrationIntercept);
    // Must succeed before the processing starts, because the run name later serves as the stem of
    // the output files and names the report and preview folders.
    if (!applyProcessingRunName(std::move(runName), video))
        return std::nullopt;

    // Declared outside the try block on purpose of its lifetime: if the statistics step throws
    // after the assignment, the failure is logged and the finished mesh and cross-sections are
    // still returned.
    std::optional<PipelineOutput> output;
    try {
        ErrorsRegistry &registry = ErrorsRegistry::getInstance();
        const ImageProcessing::ImageProcessingConfig processing = readConfigWithFallBack(
                ImageProcessing::ImageProcessingConfig{}, registry.defaultImageProcessingConfigUsed,
                [&] {
                    return ImageProcessing::readImageProcessingConfig(imageProcessingConfigJson,
                                                                      cameraName);
                },
                "{} Using default image processing configuration.");
        ImageProcessing::CameraConfig fallBackCamera;
        // Completed before the read, since the helper hands back this very configuration when the
        // camera file cannot be read. The identity distortion means that no lens correction is
        // applied in that case.
        fallBackCamera.lensDistortion = ImageProcessing::LensDistortionFactory::createIdentity();
        const ImageProcessing::CameraConfig camera = readConfigWithFallBack(
                fallBackCamera, registry.defaultCameraConfigUsed,
                [&] { return ImageProcessing::readCameraConfig(cameraConfigJson, cameraName); },
                "{} Using default camera configuration.");

        // Done ahead of the video, so a malformed index file ends the run before any time goes
        // into processing frames. The entries are needed again for the distance range at the end.
        const std::vector<RobotData::VideoIndexFileIndexEntry> entries =
                checkIfVideoIndexFileConformsToSpecification(vifPath);
        ImageProcessing::LaserSpotsDistanceDataExtractor spots(video, processing, camera);
        spots.processVideoFile(startTime, endTime);
        // Read only after processVideoFile(); a frame count of 0 is taken as a sign that no
        // parameters were obtained.
        const VideoParameters parameters = spots.videoParameters();
        if (parameters.frameCount == 0)
            throw TorvikError("Video parameters were not yet obtained!", 2);
        saveDistancesInPixelsToCsvFile(spots.getData(), outputDirectory);
        if (!saveVideoParametersToFile(parameters, outputDirectory))
            throw TorvikError("Could not write the video parameters file.", 12);

        // Passing no positions makes the cross-sections follow the step size from the settings.
        output = generatePipeGeometryObjFileFromDistancesInPixels(
                spots.getData(), parameters, camera, calibration, vifPath, std::nullopt,
                outputDirectory, getProcessingRunName());
        // The range is computed as an argument, so this happens even when `output` is empty; the
        // function itself then only logs a warning.
        postprocessPipeGeometry(output,
                                getProcessingDistanceRangeInMeters(entries, startTime, endTime),
                                outputDirectory);
    } catch (...) {
        logCaughtFailure(std::current_exception());
    }
    return output;
}

// Builds one point per entry in the same order, so index i means the same measurement in both
// lists that the ToF mesh generator receives. The three leading values are the constant 1 for
// every point, and the last field stays empty.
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
        // Overwrites the shared setting, not a copy for this run, so the strategy stays in force
        // for whatever runs later in the process.
        settings.OutsiderDataPointsHandlingStrategyForTof = *strategy;
    }
    if (!applyProcessingRunName(std::move(runName), tofFile))
        return std::nullopt;
    // Has to come before the mesh and the statistics, which depend on the project unit. The ToF
    // distance range is taken straight from the meter counter without conversion and so relies on
    // metres. Like the strategy, this changes the shared settings.
    settings.projectDistanceUnit = DistanceUnit::m;

    std::optional<PipelineOutput> output;
    try {
        RobotData::ToFIndexFileExtractor reader(tofFile);
        reader.extractData();
        const std::vector<RobotData::ToFIndexFileIndexEntry> &entries = reader.getData();
        const std::vector<RobotData::RobotLiveDataPoint> points =
                convertTofIndexEntriesToRobotDataPoints(entries);
        PipeGeometry::ToFMeshGenerator generator(points, entries);
        // Assigned before the statistics are computed, so a failure there is logged but does not
        // take away the model already built, as in the video pipeline.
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
