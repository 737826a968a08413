/*
 * Marks the distances that lie too far out and keeps, corrects or removes their points, while
 * pairing each remaining point with its sensor id by index. The limits come from percentiles of
 * the same points, computed before any of them is changed. When the two inputs differ in length no
 * pairing is possible, so the points come back untouched with empty ids, unless the error is
 * thrown.
 */
#include "ToFOutsiders.h"

#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"

#include <spdlog/spdlog.h>

namespace Tavrin::Torvik::PipeGeometry {

HandledTofData handleGlobalOutliersIfApplicable(
        const std::vector<RobotData::RobotLiveDataPoint> &points,
        const std::vector<RobotData::ToFIndexFileIndexEntry> &tofEntries)
{
    if (points.size() != tofEntries.size()) {
        ErrorsRegistry::getInstance().tofCountMismatch = true;
        const std::string message =
                fmt::format("The number of data points and ToF data differs (robot: {}, ToF: {}).",
                            points.size(), tofEntries.size());
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 3);
        SPDLOG_WARN("{} Returning robot data points with dummy sensor ID data.", "[FB]");
        return {points, std::nullopt, SensorIds(points.size())};
    }

    const float trimmingDistance = computeTrimmingDistance(computeDistancePercentile(points, 95.0));
    std::vector<OutlierEntry> entries(points.size(), {OutlierStatuses::None, std::nullopt});
    const OutliersHandlingStrategy strategy = settings.OutsiderDataPointsHandlingStrategyForTof;
    SPDLOG_INFO("Outliers handling strategy: outsiders - {}.",
                outliersHandlingStrategyLabels.at(strategy));
    // One replacement serves all points: the 75th percentile of the unfiltered distances, whatever
    // distance the callback is asked about.
    const float replacementDistance = computeDistancePercentile(points, 75.0);
    detectGlobalOutsiderOutliers(
            points, entries, [replacementDistance](float) { return replacementDistance; }, true,
            trimmingDistance);

    HandledTofData result;
    result.points.reserve(points.size());
    result.sensorIds.reserve(points.size());
    bool removed = false;
    // Points, entries and tofEntries share the index i, so a removed point must skip both output
    // lists together.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool outsider = entries[i].status == OutlierStatuses::OuterTrim
                              || entries[i].status == OutlierStatuses::OuterGlobal;
        if (outsider && strategy == OutliersHandlingStrategy::Remove) {
            removed = true;
            continue;
        }
        result.points.push_back(points[i]);
        // Only the wall distance of the output copy changes; angle, position and the entry's
        // outlier status stay.
        if (outsider && strategy == OutliersHandlingStrategy::Correct)
            result.points.back().distanceToWall = replacementDistance;
        result.sensorIds.emplace_back(tofEntries[i].sensorId);
    }
    // Entry i describes input point i. Removing one of five points would leave five entries for
    // four points, so the entries are dropped then.
    if (!removed)
        result.outlierEntries = std::move(entries);
    return result;
}

} // namespace Tavrin::Torvik::PipeGeometry
