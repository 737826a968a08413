/*
 * Assembles the complete report directory from a skeleton and the measured cross-sections.
 * generateReport checks the paths, copies the skeleton into a hidden staging directory, lets
 * fillReportDirectory add the data to it, moves the result into place and then repeats the move
 * for the duplicate. The fi statistics are computed once per cross-section and feed the CSV table,
 * both plots and the search for local ovality maxima, each of which leads to a detailed entry.
 * Diameters stay in the project unit until the data file writers convert them. Staging names
 * derive from the target name, so two runs for one target must not overlap in time.
 */
#include "ReportGenerator.h"

#include "ReportMarkers.h"
#include "ReportMath.h"
#include "libpipegeometry/core/FileChecks.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <fmt/format.h>
#include <opencv2/imgcodecs.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace Tavrin::Torvik::Reporting {

namespace {

constexpr int reportProbingDirections = 72;
constexpr int reportContourImageSize = 600;

float reportAngleInDegrees(float angle)
{
    return angle * 180.f / 3.1415927f;
}

float ovalityPercentOf(const FiStatsEntry &entry)
{
    // Half the spread over the middle diameter: 290 and 310 give 10 / 300, about 3.33 percent.
    // Both diameters must share a unit, but which one does not matter. Their sum must not be zero.
    const float middle = (entry.fiMin + entry.fiMax) / 2.f;
    return (entry.fiMax - middle) / middle * 100.f;
}

// True when `inner` is `outer` or lies below it.
bool reportPathIsWithin(const std::filesystem::path &inner, const std::filesystem::path &outer)
{
    // The comparison is purely textual, so both paths must already be canonical. Seen from /a, the
    // path /a/b gives "b", /a itself gives "." and /x gives "../x"; paths with different roots
    // give an empty result and count as separate.
    const auto relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

// Absolute, without "." and "..", links resolved, and without a trailing separator.
std::filesystem::path reportCanonicalPath(const Path &path)
{
    // The weak form also accepts a path whose last parts do not exist yet, as is normal for a
    // report directory before its first run.
    std::filesystem::path canonical =
            std::filesystem::weakly_canonical(path.getAbsoluteWithLongPathIfNeeded())
                    .lexically_normal();
    // A path such as /out/report/ has an empty file name, and its parent is /out/report. Without
    // this step the staging and duplicate paths, built from parent and file name, would land
    // inside the report directory.
    if (!canonical.has_filename() && canonical.has_parent_path())
        canonical = canonical.parent_path();
    return canonical;
}

// The report and its duplicate are deleted before they are written: neither
// may hold the skeleton, and the skeleton must not hold them (a copy into itself).
void checkReportDirectories(const Path &skeleton, std::initializer_list<Path> targets)
{
    const std::filesystem::path source = reportCanonicalPath(skeleton);
    for (const Path &target : targets) {
        const std::filesystem::path place = reportCanonicalPath(target);
        if (reportPathIsWithin(source, place) || reportPathIsWithin(place, source)) {
            throw TorvikError(
                    fmt::format("The report directory {} overlaps the report skeleton {}.", target,
                                skeleton),
                    3);
        }
    }
}

// Keeps y and z, the coordinates used for the plot, and drops x. The average must be nonzero and
// in the unit of the contour: with fiAvg = 0.3 a y of 0.15 becomes 0.5.
std::vector<PlotPoint> normaliseContour(const std::vector<Vector3> &points, float fiAvg)
{
    std::vector<PlotPoint> normalised;
    normalised.reserve(points.size());
    for (const Vector3 &point : points)
        normalised.push_back(
                {static_cast<double>(point.y / fiAvg), static_cast<double>(point.z / fiAvg)});
    return normalised;
}

// The report includes every contour image: unlike a debug image, one that is
// not written whole fails the report.
void writeContourImage(const cv::Mat &image, const Path &file)
{
    // Encoding into memory first separates an encoding failure from a write failure, and no file
    // is opened when encoding fails.
    std::vector<unsigned char> bytes;
    if (!cv::imencode(".png", image, bytes))
        throw TorvikError(fmt::format("Encoding the contour image {} failed.", file), 12);
    std::ofstream stream(file.getAbsoluteWithLongPathIfNeeded(),
                         std::ios::out | std::ios::trunc | std::ios::binary);
    assertFileOpened(stream, file, "contour image");
    stream.write(reinterpret_cast<const char *>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check has to follow it; an earlier check could
    // miss a disk that fills up during the flush.
    stream.close();
    if (stream.fail())
        throw TorvikError(fmt::format("Writing the file {} failed.", file), 12);
}

// The diameters are copied unconverted because CrossSectionReportEntry::writeDataFiles converts
// them; converting here as well would scale them twice. The fields radiiFound and videoTime are
// not set and keep their defaults.
CrossSectionReportEntry makeReportEntry(const FiStatsEntry &entry,
                                        const PipeGeometry::CrossSectionsContainerEntry &section)
{
    constexpr double c = 0.7071067811865476;
    const double maxAngle = entry.fiMaxAngle;
    const double minAngle = entry.fiMinAngle;
    CrossSectionReportEntry record;
    record.distance = entry.distance;
    record.ovality = ovalityPercentOf(entry);
    record.fiMin = entry.fiMin;
    record.fiAvg = entry.fiAvg;
    record.fiMax = entry.fiMax;
    // Each pair of end points is mirrored through the origin, so the line between them passes
    // through the centre at the given angle in radians. An angle of 0 gives about (0.707, 0) and
    // (-0.707, 0).
    record.fiMaxXa = c * std::cos(maxAngle);
    record.fiMaxYa = c * std::sin(maxAngle);
    record.fiMaxXb = -c * std::cos(maxAngle);
    record.fiMaxYb = -c * std::sin(maxAngle);
    record.fiMinXa = c * std::cos(minAngle);
    record.fiMinYa = c * std::sin(minAngle);
    record.fiMinXb = -c * std::cos(minAngle);
    record.fiMinYb = -c * std::sin(minAngle);
    record.contour = section.contour;
    record.normalisedContour = normaliseContour(section.contour, entry.fiAvg);
    return record;
}

// The hidden sibling in which a report directory is built before it replaces the old one.
Path reportStagingPath(const std::filesystem::path &target)
{
    // Staying in the same parent directory lets the later rename move the whole tree without
    // copying it across file systems. For /out/report the result is /out/.report.partial.
    return Path::fromStdPath(target.parent_path()
                             / ("." + target.filename().string() + ".partial"));
}

void replaceReportDirectory(const Path &built, const std::filesystem::path &target)
{
    // The old directory has to go first, because a rename cannot replace a directory that still
    // has content.
    std::filesystem::remove_all(target);
    std::filesystem::rename(built.getAbsoluteWithLongPathIfNeeded(), target);
}

// Every data file and filled block, into a fresh copy of the skeleton.
void fillReportDirectory(
        const ReportInfo &info,
        const std::vector<PipeGeometry::CrossSectionsContainerEntry> &crossSections,
        double maxOvalityAuthorized, int quantN, double percTolerance, double capacityPercTolerance,
        const Path &reportDirectory)
{
    const Path dataDirectory = reportDirectory / "data";
    const Path reportsDirectory = reportDirectory / "reports";
    fillDataSubtable(reportDirectory / "main_table.tex", reportDirectory, info.isEmpty());

    SPDLOG_TRACE("== Cross-sections analysis ==");
    // Entry i belongs to crossSections[i]; the lookup of the maxima below relies on the two lists
    // having the same order and length.
    std::vector<FiStatsEntry> fiStats;
    fiStats.reserve(crossSections.size());
    for (std::size_t i = 0; i < crossSections.size(); ++i) {
        const PipeGeometry::CrossSectionsContainerEntry &section = crossSections[i];
        const FiStats stats = computeFiStats(section.contour, reportProbingDirections);
        // The values are matched by position and must follow the member order of FiStatsEntry;
        // swapped diameters or angles would still compile.
        fiStats.push_back({section.distance, stats.fiMin, stats.fiAvg, stats.fiMed, stats.fiMax,
                           stats.fiMaxAngle, stats.fiMinAngle});
        // These converted copies serve the trace output only; the stored statistics stay in the
        // project unit. An unsupported project unit already throws here, at the first
        // cross-section.
        const float fiMin = toRadiusUnit(stats.fiMin);
        const float fiAvg = toRadiusUnit(stats.fiAvg);
        const float fiMed = toRadiusUnit(stats.fiMed);
        const float fiMax = toRadiusUnit(stats.fiMax);
        SPDLOG_TRACE("CS # {} (d = {:.3f}) : fiMin = {:.3f} (a = {:.1f} deg.) ; fiAvg = {:.3f} ; "
                     "fiMed = {:.3f} ; fiMax = {:.3f} (a = {:.1f} deg.)",
                     i, section.distance, fiMin, reportAngleInDegrees(stats.fiMinAngle), fiAvg,
                     fiMed, fiMax, reportAngleInDegrees(stats.fiMaxAngle));
    }
    SPDLOG_TRACE("== END of Cross-sections analysis ==");

    // This table goes below the analysed frames directory and not into the staging directory, so
    // it remains even when a later step of the report fails.
    if (settings.SaveDiameterStatistics) {
        // The run name becomes a folder name: it must not lead out of the frames directory.
        const std::string runName = makeSafeRunName(getProcessingRunName())
                                            .value_or(std::string(Presets::undefinedRunName));
        saveFiStatsToCsvFile(std::cref(fiStats),
                             settings.AnalyzedFramesOutputRootDirectory / runName / "fi_stats",
                             toRadiusUnit);
    }

    // Both series take their x from the same entries in the same order. The ovality is in percent,
    // and the median diameter is left for DiameterPlotData to convert.
    PlotSeries ovalitySeries;
    PlotSeries diameterSeries;
    for (const FiStatsEntry &entry : fiStats) {
        ovalitySeries.push_back({entry.distance, ovalityPercentOf(entry)});
        diameterSeries.push_back({entry.distance, entry.fiMed});
    }

    // Without cross-sections the report ends here, since an empty ovality series is refused with
    // code 8.
    OvalityPlotData{ovalitySeries, maxOvalityAuthorized, quantN}.writeDataFiles(dataDirectory);
    info.writeReportInfoFile(dataDirectory);
    // The unit pairs mirror the conversions in toRadiusUnit and have to change together with it.
    if (settings.projectDistanceUnit == DistanceUnit::m)
        writeReportUnitsFile(DistanceUnit::m, DistanceUnit::mm, dataDirectory);
    else if (settings.projectDistanceUnit == DistanceUnit::ft)
        writeReportUnitsFile(DistanceUnit::ft, DistanceUnit::in, dataDirectory);
    else
        throw TorvikError("Unsupported project distance unit!", 9);
    writeTextFile(dataDirectory / "report_labels.tex", "");
    DiameterPlotData{diameterSeries, percTolerance}.writeDataFiles(dataDirectory);
    generateCapacityDataFiles({{}, capacityPercTolerance}, dataDirectory);

    const std::vector<PlotPoint> maxima = findLocalMaxima(ovalitySeries);
    SPDLOG_INFO("Found {} local maxima.", maxima.size());

    std::vector<CrossSectionReportEntry> records;
    for (const PlotPoint &maximum : maxima) {
        // A maximum carries only its point, so its cross-section is found again by distance. The x
        // value came from that same distance, so the small tolerance is ample; if several sections
        // share a distance, the first one is taken.
        const auto found =
                std::find_if(fiStats.begin(), fiStats.end(), [&maximum](const FiStatsEntry &entry) {
                    return std::abs(static_cast<double>(entry.distance) - maximum.x)
                           < static_cast<double>(0.000001f);
                });
        if (found == fiStats.end())
            continue;
        const auto index = static_cast<std::size_t>(found - fiStats.begin());
        records.push_back(makeReportEntry(*found, crossSections[index]));
    }
    // Numbering starts at 1, and the same number goes into the statistics, points and image names,
    // so the files of the first entry all begin with diameterPlot1.
    for (std::size_t k = 1; k <= records.size(); ++k) {
        const CrossSectionReportEntry &record = records[k - 1];
        const std::string number = fmt::format("{:d}", k);
        record.writeDataFiles(dataDirectory, number);
        writeContourImage(PipeGeometry::drawCrossSectionContour(record.contour,
                                                                reportContourImageSize, false),
                          dataDirectory / ("diameterPlot" + number + "_contour.png"));
    }

    fillOvalityPlotNodes(reportsDirectory / "ovality" / "ovality_plot.tikz", maxima);
    fillOvalityReports(reportDirectory / "torvik_report.tex", maxima);
}

} // namespace

// The window runs from i - 5 to i + 4 and is cut off at the ends of the series. Only a strictly
// larger neighbour disqualifies a point, so equal peaks are all returned: 1, 3, 3, 2 yields both
// threes, and a single point is its own maximum. Signed indices are needed because i - 5 would
// wrap around for the first points.
std::vector<PlotPoint> findLocalMaxima(const PlotSeries &series)
{
    std::vector<PlotPoint> maxima;
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(series.size());
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        bool isMaximum = true;
        for (std::ptrdiff_t j = std::max<std::ptrdiff_t>(0, i - 5);
             j <= std::min<std::ptrdiff_t>(count - 1, i + 4) && isMaximum; ++j) {
            if (j != i
                && series[static_cast<std::size_t>(i)].y < series[static_cast<std::size_t>(j)].y)
                isMaximum = false;
        }
        if (isMaximum)
            maxima.push_back(series[static_cast<std::size_t>(i)]);
    }
    return maxima;
}

void generateReport(const ReportInfo &info,
                    const std::vector<PipeGeometry::CrossSectionsContainerEntry> &crossSections,
                    double maxOvalityAuthorized, int quantN, double percTolerance,
                    double capacityPercTolerance, const Path &reportDirectory)
{
    const Path skeleton = settings.ReportSkeletonFilesRootDirectory;
    if (!skeleton.exists()) {
        throw TorvikError(fmt::format("The directory containing report skeleton does not exist: {}",
                                      skeleton),
                          11);
    }
    // The canonical form guarantees a usable parent and file name, from which the duplicate and
    // staging paths are built.
    const std::filesystem::path target = reportCanonicalPath(reportDirectory);
    const Path duplicate = Path::fromStdPath(target.parent_path() / "report_gen");
    // Both are built aside and moved in whole: a kill leaves the previous report
    // (or none), never half of one under the report's name.
    const Path staging = reportStagingPath(target);
    const Path duplicateStaging = reportStagingPath(reportCanonicalPath(duplicate));
    // Runs before anything is created or removed. The staging directories are included because
    // they are emptied and then receive a recursive copy of their own.
    checkReportDirectories(skeleton, {reportDirectory, duplicate, staging, duplicateStaging});

    // Creating the directory first also makes any missing parents; the removal then clears what an
    // interrupted run left behind. The copy below does not overwrite, so a leftover file would
    // make it fail.
    staging.createDirectories();
    staging.removeAll();
    std::filesystem::copy(skeleton.getAbsoluteWithLongPathIfNeeded(),
                          staging.getAbsoluteWithLongPathIfNeeded(),
                          std::filesystem::copy_options::recursive);
    try {
        fillReportDirectory(info, crossSections, maxOvalityAuthorized, quantN, percTolerance,
                            capacityPercTolerance, staging);
    } catch (...) {
        // What was written up to the failure stays under the report's name.
        std::error_code ignored;
        // The overloads with an error code do not throw, so a problem while moving the partial
        // result cannot replace the exception being passed on. The previous report is lost in this
        // case, but the duplicate is not touched unless it is the target itself.
        std::filesystem::remove_all(target, ignored);
        std::filesystem::rename(staging.getAbsoluteWithLongPathIfNeeded(), target, ignored);
        throw;
    }
    replaceReportDirectory(staging, target);

    // A report directory named "report_gen" is its own duplicate.
    if (reportCanonicalPath(duplicate) == target)
        return;
    duplicateStaging.createDirectories();
    duplicateStaging.removeAll();
    // Copies from the finished target, which is already in place, so a failure from here on costs
    // only the duplicate.
    std::filesystem::copy(target, duplicateStaging.getAbsoluteWithLongPathIfNeeded(),
                          std::filesystem::copy_options::recursive);
    replaceReportDirectory(duplicateStaging, reportCanonicalPath(duplicate));
}

} // namespace Tavrin::Torvik::Reporting
