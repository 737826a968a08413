/*
 * Turns plot series and diameter statistics into the text files of the LaTeX report and a separate
 * CSV table. Each writeDataFiles method derives axis limits and key figures from its points, joins
 * them into one block of definitions and hands that, with the points, to writePlotDataFiles.
 * Diameters arrive in the project unit and are converted here through toRadiusUnit, while
 * distances and ovalities are written as they come. The conversion reads the global settings, so
 * the project unit must be set before the diameter data is written. Series without points are
 * refused wherever a range, quantile or median is needed.
 */
#include "ReportDataFiles.h"

#include "ReportText.h"
#include "libpipegeometry/FileIO/CsvOutputFileGenerator.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <iomanip>

namespace Tavrin::Torvik::Reporting {

namespace {

std::vector<double> reportValuesOf(const PlotSeries &series)
{
    std::vector<double> values;
    values.reserve(series.size());
    for (const PlotPoint &point : series)
        values.push_back(point.y);
    return values;
}

// The detour through float limits the result to about seven significant digits, even though it is
// returned as a double.
double convertedToRadiusUnit(double length)
{
    return static_cast<double>(toRadiusUnit(static_cast<float>(length)));
}

// The order must match the order in which the printer in saveFiStatsToCsvFile streams its values,
// since nothing else ties a heading to its column.
constexpr std::array<std::string_view, 8> fiStatsColumns{"RoverDist",     "fiMin",        "fiAvg",
                                                         "fiMed",         "fiMax",        "Ovality",
                                                         "ang_fiMin_deg", "ang_fiMax_deg"};

float reportRadiansToDegrees(float angle)
{
    return angle * 180.f / 3.1415927f;
}

} // namespace

float toRadiusUnit(float length)
{
    // Only metres and feet are accepted as the project unit: 0.3 m gives 300 and 1.5 ft gives 18.
    // A new unit also needs its pair in the writeReportUnitsFile calls of fillReportDirectory, or
    // labels and values would disagree.
    switch (settings.projectDistanceUnit) {
    case DistanceUnit::m:
        return length * 1000.f;
    case DistanceUnit::ft:
        return length * 12.f;
    default:
        throw TorvikError("Unsupported project distance unit!", 9);
    }
}

AxisRange computeAxisRange(const PlotSeries &series, AxisMargin margin)
{
    // Must come first: front, back and the dereferenced minmax_element results are undefined for
    // an empty series.
    if (series.empty())
        throw TorvikError("No points to compute axis range!", 8);
    AxisRange range;
    // The x limits are taken from the ends and not searched for, so the series has to be in
    // ascending x order to be covered by the range.
    range.minX = series.front().x;
    range.maxX = series.back().x;
    const auto [lowest, highest] =
            std::minmax_element(series.begin(), series.end(),
                                [](const PlotPoint &a, const PlotPoint &b) { return a.y < b.y; });
    range.minY = lowest->y;
    range.maxY = highest->y;
    // The padding is a tenth of the y span: values from 2 to 12 give 1, so both margins make the
    // axis run from 1 to 13. A single point has no span, and the fixed amount keeps its padded
    // limits apart.
    const double padding = series.size() < 2 ? 0.0001 : 0.1 * (range.maxY - range.minY);
    if (margin == AxisMargin::Upper || margin == AxisMargin::Both)
        range.maxY += padding;
    if (margin == AxisMargin::Lower || margin == AxisMargin::Both)
        range.minY -= padding;
    return range;
}

double computeQuantile(const PlotSeries &series, double q)
{
    if (series.empty())
        throw TorvikError("No points to compute a quantile!", 8);
    // Works on a copy because the selection below reorders the values, and the caller's series
    // must keep its x order.
    std::vector<double> values = reportValuesOf(series);
    // Percentages outside [0, 100) have no defined index; they read the nearest end.
    const double wanted = std::trunc(static_cast<double>(values.size()) * q / 100.0);
    // With 20 values and q = 90 the index is 18, the second largest value; q = 100 would give 20
    // and is held at 19. The clamp has to happen before the cast, because converting a negative
    // double to an unsigned index is undefined.
    const auto index = static_cast<std::size_t>(
            std::clamp(wanted, 0.0, static_cast<double>(values.size() - 1)));
    const auto position = values.begin() + static_cast<std::ptrdiff_t>(index);
    // Puts at this position the value a full sort would put there and leaves the rest only
    // partitioned, which is cheaper than sorting.
    std::nth_element(values.begin(), position, values.end());
    return *position;
}

double computeMedian(const PlotSeries &series)
{
    if (series.empty())
        throw TorvikError("No points to compute a median!", 8);
    std::vector<double> values = reportValuesOf(series);
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[half];
    // With an even count the two middle values are averaged: 1, 2, 4, 9 has half = 2 and gives (2
    // + 4) / 2 = 3. Since the series is not empty, half is at least 1 here and half - 1 cannot
    // wrap around.
    return (values[half - 1] + values[half]) / 2.0;
}

std::string makePointsCsvText(const PlotSeries &series)
{
    std::string text = "X,Y\n";
    // Numbers get six decimals, so the point (1.5, 0.25) becomes "1.500000,0.250000". An empty
    // series leaves just the heading line.
    for (const PlotPoint &point : series)
        text += fmt::format("{:f},{:f}\n", point.x, point.y);
    return text;
}

void writePlotDataFiles(std::string_view name, const Path &directory, std::string_view statsText,
                        const PlotSeries &series)
{
    writeTextFile(directory / (std::string(name) + "_stats.tex"), statsText);
    writeTextFile(directory / (std::string(name) + "_points.csv"), makePointsCsvText(series));
}

void CrossSectionReportEntry::writeDataFiles(const Path &directory, std::string_view index) const
{
    // Only the three diameters are converted. The axis end points stay as they are, because they
    // are drawn with the normalised contour, whose coordinates have no length unit.
    const std::string stats =
            makeFpSetLine("radiiFound", radiiFound) + makeFpSetLine("videoTime", videoTime)
            + makeFpSetLine("distance", distance) + makeFpSetLine("ovality", ovality)
            + makeFpSetLine("fiMin", convertedToRadiusUnit(fiMin))
            + makeFpSetLine("fiAvg", convertedToRadiusUnit(fiAvg))
            + makeFpSetLine("fiMax", convertedToRadiusUnit(fiMax))
            + makeFpSetLine("fiMaxXa", fiMaxXa) + makeFpSetLine("fiMaxYa", fiMaxYa)
            + makeFpSetLine("fiMaxXb", fiMaxXb) + makeFpSetLine("fiMaxYb", fiMaxYb)
            + makeFpSetLine("fiMinXa", fiMinXa) + makeFpSetLine("fiMinYa", fiMinYa)
            + makeFpSetLine("fiMinXb", fiMinXb) + makeFpSetLine("fiMinYb", fiMinYb);
    writePlotDataFiles("diameterPlot" + std::string(index), directory, stats, normalisedContour);
}

void OvalityPlotData::writeDataFiles(const Path &directory) const
{
    // computeAxisRange would refuse an empty series with the same code; checking here names the
    // plot in the message.
    if (points.empty())
        throw TorvikError("Ovality plot has no points!", 8);
    const AxisRange range = computeAxisRange(points, AxisMargin::Both);
    const double quant = computeQuantile(points, quantN);
    // Keeps the authorised limit inside the plot by at least 0.005: a limit of 3 with data up to
    // 2.5 gives 3.005, while data up to 4 gives 4.
    const double maxAxis =
            maxOvalityAuthorized + 0.005 > range.maxY ? maxOvalityAuthorized + 0.005 : range.maxY;
    // The lower padding can push the axis below zero, which an ovality cannot reach: values from
    // 0.2 to 4.2 would start at -0.2, so the axis starts at 0 instead.
    const std::string stats = makeFpSetLine("distMinAxis", range.minX)
                              + makeFpSetLine("distMaxAxis", range.maxX)
                              + makeFpSetLine("ovalityMinAxis", range.minY < 0.0 ? 0.0 : range.minY)
                              + makeFpSetLine("ovalityMaxAxis", maxAxis)
                              + makeFpSetLine("maxOvalityAuthorized", maxOvalityAuthorized)
                              + makeFpSetLine("quantN", quantN) + makeFpSetLine("quant", quant);
    writePlotDataFiles("ovality", directory, stats, points);
}

void DiameterPlotData::writeDataFiles(const Path &directory) const
{
    // Converts before anything is derived, so the axis, the median, the extremes and the CSV
    // points share the radius unit. The x values stay in the project unit.
    PlotSeries converted;
    converted.reserve(points.size());
    for (const PlotPoint &point : points)
        converted.push_back({point.x, convertedToRadiusUnit(point.y)});
    // Throws for an empty series, which keeps the dereferences of lowest and highest below valid.
    const AxisRange range = computeAxisRange(converted, AxisMargin::Both);
    // The extremes are searched again because the range is already padded: diameters from 300 to
    // 310 give an axis from 299 to 311, but 300 and 310 must be reported.
    const auto [lowest, highest] =
            std::minmax_element(converted.begin(), converted.end(),
                                [](const PlotPoint &a, const PlotPoint &b) { return a.y < b.y; });
    const std::string stats =
            makeFpSetLine("distMinAxis", range.minX) + makeFpSetLine("distMaxAxis", range.maxX)
            + makeFpSetLine("diameterMinAxis", range.minY)
            + makeFpSetLine("diameterMaxAxis", range.maxY) + makeFpSetLine("minDiameter", lowest->y)
            + makeFpSetLine("medDiameter", computeMedian(converted))
            + makeFpSetLine("maxDiameter", highest->y)
            + makeFpSetLine("percTolerance", percTolerance);
    writePlotDataFiles("diameter_median", directory, stats, converted);
}

// Accepts an empty series, unlike the other plots, because nothing is computed from the points;
// the CSV then holds only its heading.
void generateCapacityDataFiles(const CapacityPlotData &data, const Path &directory)
{
    SPDLOG_WARN("Capacity feature not yet available - using dummy data.");
    const std::string stats = makeFpSetLine("distMinAxis", 0) + makeFpSetLine("distMaxAxis", 1)
                              + makeFpSetLine("capacityMinAxis", 0)
                              + makeFpSetLine("capacityMaxAxis", 1)
                              + makeFpSetLine("capacityPercTolerance", data.capacityPercTolerance);
    writePlotDataFiles("capacity", directory, stats, data.points);
}

// The two units have to be the pair that toRadiusUnit converts between, as the labels describe
// values converted there. The precision is looked up by the radius unit because it applies to
// diameters.
void writeReportUnitsFile(DistanceUnit distanceUnit, DistanceUnit radiusUnit, const Path &directory)
{
    const std::string text =
            makeRenewCommand("distanceUnit", distanceUnitReportLabels.at(distanceUnit)) + '\n'
            + makeRenewCommand("radiusUnit", distanceUnitReportLabels.at(radiusUnit)) + '\n'
            + makeRenewCommand("fiPrecision",
                               fmt::format("{:d}", distanceUnitDiameterPrecision.at(radiusUnit)))
            + '\n';
    writeTextFile(directory / "report_units.tex", text);
}

// The converter is applied to the four diameters only; distance, ovality and angles bypass it. The
// entries are used by reference and are not changed.
void saveFiStatsToCsvFile(std::reference_wrapper<const std::vector<FiStatsEntry>> entries,
                          const Path &directory, std::function<float(float)> converter)
{
    directory.createDirectories();
    SPDLOG_INFO("Saving FI stats to a file...");
    const auto printer = [converter](std::ostream &stream, const FiStatsEntry &entry,
                                     char separator) -> std::ostream & {
        const float middle = (entry.fiMin + entry.fiMax) / 2.f;
        // A fraction, not the percentage used in the ovality plot: diameters 290 and 310 have the
        // middle 300 and give 10 / 300 = 0.0333. The unit cancels out, so unconverted diameters
        // serve here.
        const float ovality = (entry.fiMax - middle) / middle;
        // The precision stays set on the stream until it is changed, so it is reset to three
        // decimals at the start of each row after the angles of the previous row were written with
        // none.
        stream << std::fixed << std::setprecision(3) << entry.distance << separator
               << converter(entry.fiMin) << separator << converter(entry.fiAvg) << separator
               << converter(entry.fiMed) << separator << converter(entry.fiMax) << separator
               << std::setprecision(4) << ovality << separator << std::setprecision(0)
               << reportRadiansToDegrees(entry.fiMinAngle) << separator
               << reportRadiansToDegrees(entry.fiMaxAngle);
        return stream;
    };
    Output::CsvOutputFileGenerator<std::vector<FiStatsEntry>, FiStatsEntry> writer(
            directory, "fiStats", entries.get(), fiStatsColumns, printer);
    // A file cut short (a full disk) is removed by the writer; the report must not
    // go on as if the statistics were saved.
    if (!writer.writeToFile())
        throw TorvikError(fmt::format("Writing the FI stats file in {} failed.", directory), 12);
    SPDLOG_INFO("Saved FI stats to a file (in {}).", directory);
}

} // namespace Tavrin::Torvik::Reporting
