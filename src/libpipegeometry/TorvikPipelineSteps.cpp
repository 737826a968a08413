/*
 * Supplies the single steps that the pipelines string together: preparing helix points, saving
 * intermediate data, writing previews and reports, and finding the processed distance range for
 * the closing statistics. Failed writes that are checked here become exceptions, which the
 * pipeline guards log. Much of the behaviour hangs on the shared settings: they decide whether
 * outliers stay, which unit distances are converted from, and whether a missing distance range
 * ends the run or is replaced by an undefined one.
 */
#include "TorvikPipelineSteps.h"

#include "libpipegeometry/FileIO/CrossSectionsStatisticsIO.h"
#include "libpipegeometry/FileIO/CsvOutputFileGenerator.h"
#include "libpipegeometry/GeometryProcessing/HelixGeometryPreprocessor.h"
#include "libpipegeometry/GeometryProcessing/Mesh/MeshIntegrityChecker.h"
#include "libpipegeometry/ReportGenerator/ReportGenerator.h"
#include "libpipegeometry/RobotData/RobotLiveDataSeries.h"
#include "libpipegeometry/RobotData/VideoIndexFileDataAnalyzer.h"
#include "libpipegeometry/core/DebugImages.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <ctime>

namespace Tavrin::Torvik {

namespace {

// A run whose output files are not whole must not count as done.
void assertWritten(bool written, const char *what)
{
    // The write has already happened when this is called; only its result arrives here, and false
    // turns into an exception with the write-failure code.
    if (!written)
        throw TorvikError(std::string("Could not write the ") + what + ".", 12);
}

} // namespace

PipeGeometry::ConvertedDataSeries preparePreprocessedHelixData(
        const std::vector<RobotData::RobotLiveDataPoint> &points)
{
    SPDLOG_INFO("Preprocessing robot data...");
    const RobotData::RobotLiveDataSeries series(points);
    PipeGeometry::HelixGeometryPreprocessor preprocessor(series);
    preprocessor.extractData();
    PipeGeometry::ConvertedDataSeries result;
    // Outliers stay only under the Correct strategy; under any other one they are dropped.
    const bool keepOutsiders = settings.OutsiderDataPointsHandlingStrategyForVideo
                               == OutliersHandlingStrategy::Correct;
    for (const PipeGeometry::ConvertedDataPoint &point : preprocessor.getConvertedData()) {
        // Validity comes first and has no exception: an invalid point is dropped even when
        // outliers are kept. A valid point with an outlier status other than None passes only if
        // keepOutsiders is true.
        if (point.isValid() && (point.outlierStatus == OutlierStatuses::None || keepOutsiders))
            result.points.push_back(point);
    }
    // Both directions come from the preprocessor and not from the filtered points, so they are set
    // even if no point was kept.
    result.twistDirection = preprocessor.getHelixTwistDirection();
    result.movementDirection = preprocessor.getRoverMovementDirection();
    SPDLOG_INFO("Preprocessed robot data.");
    return result;
}

void saveRobotPointsToCsvFile(const std::vector<RobotData::RobotLiveDataPoint> &points,
                              const Path &outputDirectory)
{
    SPDLOG_INFO("Saving robot points to a file...");
    std::vector<RobotData::RobotLiveDataPoint> valid;
    // Only valid points reach the CSV, so its rows can be fewer than the points that were
    // extracted.
    std::copy_if(points.begin(), points.end(), std::back_inserter(valid),
                 [](const RobotData::RobotLiveDataPoint &point) { return point.isValid(); });
    assertWritten(Output::makeRobotCsvOutputFileGenerator(outputDirectory, valid).writeToFile(),
                  "robot points CSV file");
    SPDLOG_INFO("Saved robot points to a file.");
}

ImageProcessing::DistanceEntries selectValidDistanceEntries(
        const ImageProcessing::DistanceEntries &distances)
{
    ImageProcessing::DistanceEntries valid;
    for (const auto &[frame, entry] : distances) {
        // Entries are visited in the order of the container, so each new one belongs at the end;
        // the hint spares the search for its place.
        if (entry.isValid())
            valid.emplace_hint(valid.end(), frame, entry);
    }
    return valid;
}

void saveDistancesInPixelsToCsvFile(const ImageProcessing::DistanceEntries &distances,
                                    const Path &outputDirectory)
{
    SPDLOG_INFO("Saving camera-to-wall distances [in pixels] to a file...");
    const ImageProcessing::DistanceEntries valid = selectValidDistanceEntries(distances);
    assertWritten(Output::makeDistancesInPixelsCsvOutputFileGenerator(outputDirectory, valid)
                          .writeToFile(),
                  "distances in pixels CSV file");
    SPDLOG_INFO("Saved camera-to-wall distances [in pixels] to a file.");
}

void saveMeshPointsStatisticsToCsvFile(const PipeGeometry::Mesh::Model3D &model,
                                       const Path &outputDirectory)
{
    SPDLOG_INFO("Saving pipe's mesh points statistics to a CSV file...");
    assertWritten(Output::makeMeshPointsCsvOutputFileGenerator(outputDirectory,
                                                               model.mainObject.auxiliaryData)
                          .writeToFile(),
                  "mesh points CSV file");
    SPDLOG_INFO("Saved pipe's mesh points statistics to a CSV file.");
}

void saveCrossSectionPreview(const PipeGeometry::CrossSectionsContainerEntry &crossSection)
{
    // The switch is tested here as well as in the pipeline, so a direct call also respects it.
    if (!settings.SaveCrossSectionPreview)
        return;
    const Path directory =
            settings.AnalyzedFramesOutputRootDirectory / getProcessingRunName() / "cross-sections";
    // The distance with five decimals makes up the file name: a section at 1.5 becomes
    // "cs_1.50000".
    const std::string name = fmt::format("cs_{:.5f}", crossSection.distance);
    saveDebugFrame(PipeGeometry::drawCrossSectionContour(crossSection.contour, 1000, true),
                   directory, name, "cs", "Cross-section", ".tif");
}

void generateCrossSectionsReport(
        const std::vector<PipeGeometry::CrossSectionsContainerEntry> &crossSections,
        const Path &outputDirectory, std::optional<std::string> jobName)
{
    Reporting::ReportInfo info;
    info.reportDate = getCurrentDateAndTime();
    info.reportJobName = jobName ? *jobName : getProcessingRunName();
    // The job name becomes a folder name: it must not lead out of the output directory.
    const std::string folder =
            "report_" + makeSafeRunName(*info.reportJobName).value_or(getProcessingRunName());
    // Only the folder uses the name made safe for files; the report itself keeps the job name as
    // it was given. If that name is refused, the folder falls back to the processing run name.
    Reporting::generateReport(info, crossSections, 0.05, 90, 5.0, 5.0, outputDirectory / folder);
}

std::string getCurrentDateAndTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, whose shared static buffer another thread
    // could overwrite.
    localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, "%d-%m-%Y %H:%M:%S", &local);
    return text;
}

DistanceRange getProcessingDistanceRangeInMeters(
        const std::vector<RobotData::VideoIndexFileIndexEntry> &entries, float startTime,
        float endTime)
{
    DistanceRange range = makeUndefinedRange();
    const RobotData::VideoIndexFileDataAnalyzer analyzer(entries);
    // Brings a distance from the project unit to metres: 32.8084 ft divided by 3.28084 gives 10 m,
    // and metres pass unchanged. Any other unit throws, and the handler below treats this like a
    // failed lookup.
    const auto toMeters = [&](float time) {
        const float distance = analyzer.videoTimeToDistance(time);
        switch (settings.projectDistanceUnit) {
        case DistanceUnit::m:
            return distance;
        case DistanceUnit::ft:
            return distance / 3.28084f;
        default:
            throw TorvikError("Unsupported distance unit.", 9);
        }
    };
    try {
        range.first = toMeters(startTime);
        // An end time that is not a number stands for the end of the index.
        range.second =
                toMeters(std::isnan(endTime) && !entries.empty() ? entries.back().time : endTime);
    } catch (const TorvikError &error) {
        // Recorded before the ThrowOnError test, so the registry shows the failure in both cases.
        // Only a TorvikError is handled here; other exceptions pass straight through.
        ErrorsRegistry::getInstance().dummyDistanceRange = true;
        SPDLOG_ERROR(error.what());
        if (settings.ThrowOnError)
            throw;
        SPDLOG_WARN("{} Returning dummy distance range for cross-sections statistics "
                    "computation.",
                    "[FB]");
    }
    return range;
}

DistanceRange getProcessingDistanceRangeInMeters(
        const std::vector<RobotData::ToFIndexFileIndexEntry> &entries)
{
    // Must come before the search below: on an empty vector minmax_element returns end iterators,
    // which may not be dereferenced.
    if (entries.empty()) {
        SPDLOG_ERROR("No ToF entries.");
        if (settings.ThrowOnError)
            throw TorvikError("No ToF entries.", 5);
        SPDLOG_WARN("{} Returning dummy distance range for cross-sections statistics "
                    "computation.",
                    "[FB]");
        return makeUndefinedRange();
    }
    // The range spans the smallest to the largest counter, whatever the order of the entries: 3,
    // 1, 2 gives (1, 3). It therefore ascends even if the counter ran backwards.
    const auto [low, high] =
            std::minmax_element(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
                return a.meterCounter < b.meterCounter;
            });
    return {low->meterCounter, high->meterCounter};
}

void postprocessPipeGeometry(const std::optional<PipelineOutput> &output,
                             const DistanceRange &range, const Path &outputDirectory)
{
    // A missing output has already been logged as a failure, so this is a warning and not another
    // exception.
    if (!output) {
        SPDLOG_WARN("Could not generate cross-sections statistics (reason: no cross-sections were "
                    "generated).");
        return;
    }
    // Works on the cross-sections stored in the output, whose contours were already reduced in
    // their number of points.
    const CrossSectionsOverallStatistics statistics = computeOverallCrossSectionsStatistics(
            output->crossSections, 72, range.first, range.second);
    assertWritten(saveCrossSectionsOverallStatisticsToFile(statistics, outputDirectory),
                  "cross-sections statistics file");
}

void runMeshIntegrityCheck(const PipeGeometry::Mesh::Model3D &model)
{
    // Only the main object of the model is checked. Anything thrown passes on to the pipeline,
    // which calls this before it writes the OBJ files.
    PipeGeometry::Mesh::MeshIntegrityChecker(model.mainObject).checkIntegrity();
}

} // namespace Tavrin::Torvik
