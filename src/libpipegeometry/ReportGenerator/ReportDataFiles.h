#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ReportMath.h"
#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/Path.h"
#include "libpipegeometry/core/Vector3.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin::Torvik::Reporting {

// x: distance along the pipe in project units; y: the plotted value.
struct PlotPoint
{
    double x = 0.0;
    double y = 0.0;
};
using PlotSeries = std::vector<PlotPoint>;

struct AxisRange
{
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
};

enum class AxisMargin { None = 0, Upper = 1, Lower = 2, Both = 3 };

// Diameters from the project unit to its radius unit (m to mm, ft to in);
// code 9 for any other project unit.
LIBPIPEGEOMETRY_EXPORT float toRadiusUnit(float length);

// The ends of x are the series' first and last points; code 8 for no points.
LIBPIPEGEOMETRY_EXPORT AxisRange computeAxisRange(const PlotSeries &series, AxisMargin margin);
// The value at index n * q / 100 of the ascending y values (0 <= q < 100).
LIBPIPEGEOMETRY_EXPORT double computeQuantile(const PlotSeries &series, double q);
LIBPIPEGEOMETRY_EXPORT double computeMedian(const PlotSeries &series);

LIBPIPEGEOMETRY_EXPORT std::string makePointsCsvText(const PlotSeries &series);
// Writes NAME_stats.tex, then NAME_points.csv.
LIBPIPEGEOMETRY_EXPORT void writePlotDataFiles(std::string_view name, const Path &directory,
                                               std::string_view statsText,
                                               const PlotSeries &series);

// The cross-section at one local maximum of the ovality.
struct LIBPIPEGEOMETRY_EXPORT CrossSectionReportEntry
{
    double radiiFound = 100.0;
    double videoTime = 9999.0;
    double distance = 0.0;
    double ovality = 0.0;
    double fiMin = 0.0;
    double fiAvg = 0.0;
    double fiMax = 0.0;
    double fiMaxXa = 0.0;
    double fiMaxYa = 0.0;
    double fiMaxXb = 0.0;
    double fiMaxYb = 0.0;
    double fiMinXa = 0.0;
    double fiMinYa = 0.0;
    double fiMinXb = 0.0;
    double fiMinYb = 0.0;
    std::vector<Vector3> contour;
    PlotSeries normalisedContour;

    // diameterPlotINDEX_stats.tex and diameterPlotINDEX_points.csv
    void writeDataFiles(const Path &directory, std::string_view index) const;
};

struct LIBPIPEGEOMETRY_EXPORT OvalityPlotData
{
    PlotSeries points;
    double maxOvalityAuthorized = 0.0;
    int quantN = 90;

    void writeDataFiles(const Path &directory) const;
};

struct LIBPIPEGEOMETRY_EXPORT DiameterPlotData
{
    PlotSeries points;
    double percTolerance = 0.0;

    void writeDataFiles(const Path &directory) const;
};

struct CapacityPlotData
{
    PlotSeries points;
    double capacityPercTolerance = 0.0;
};

// No capacity computation exists yet: fixed axes around the given points.
LIBPIPEGEOMETRY_EXPORT void generateCapacityDataFiles(const CapacityPlotData &data,
                                                      const Path &directory);
LIBPIPEGEOMETRY_EXPORT void writeReportUnitsFile(DistanceUnit distanceUnit, DistanceUnit radiusUnit,
                                                 const Path &directory);

// The fi statistics as a CSV file in the directory (created when missing),
// diameters passed through the converter.
LIBPIPEGEOMETRY_EXPORT void saveFiStatsToCsvFile(
        std::reference_wrapper<const std::vector<FiStatsEntry>> entries, const Path &directory,
        std::function<float(float)> converter);

} // namespace Tavrin::Torvik::Reporting
