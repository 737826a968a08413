/*
 * Declares how pipe cross-sections are measured, from the points of a single contour, through
 * samples taken along a distance range, to one summary for a whole run. The pipeline's closing
 * step calls computeOverallCrossSectionsStatistics with a run's cross-sections, a count and the
 * two ends of the processed range. That range is in metres, while the entries are in the project
 * unit.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/core/Vector3.h"

#include <optional>
#include <utility>
#include <vector>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik {

using DistanceRange = std::pair<float, float>;
using CrossSectionsList = std::vector<PipeGeometry::CrossSectionsContainerEntry>;

// The floats have no default initialisers: a plain local variable of this type holds indeterminate
// values until each one is assigned, whereas `{}` zeroes them.
struct LIBPIPEGEOMETRY_EXPORT CrossSectionStatistics
{
    std::vector<float> radii;
    float radiiFoundPercent;
    float maxRadius;
    float meanRadius;
    float minRadius;
    float minDiameter;
    float medianDiameter;
    float maxDiameter;
    float ovalityPercent;
    float area;

    static CrossSectionStatistics dummy();
};

struct LIBPIPEGEOMETRY_EXPORT PartialCrossSectionStatistics
{
    float distance;
    float medianDiameter;
    float ovalityPercent;
    float area;
    float radiiFoundPercent;
};

struct LIBPIPEGEOMETRY_EXPORT CrossSectionsOverallStatistics
{
    float diameterMedianInProjectUnits;
    float diameterMeanInProjectUnits;
    float diameterMinInProjectUnits;
    float diameterMaxInProjectUnits;
    float ovalityAverageInPercent;
    float ovalityMaxInPercent;
    float ovality90QuantileInPercent;
    float ovalityOver05PercentInPercent;
    float areaMinInPercent;
    float areaMaxInPercent;

    static CrossSectionsOverallStatistics dummy();
};

LIBPIPEGEOMETRY_EXPORT DistanceRange makeUndefinedRange();
// Asking this function keeps callers independent of the value that marks an undefined range.
// Comparing pairs with == would not do for every such value, since a NaN never equals itself.
LIBPIPEGEOMETRY_EXPORT bool isUndefinedRange(const DistanceRange &range);

LIBPIPEGEOMETRY_EXPORT void assertEnoughPointsForEllipseCenter(std::size_t count);
LIBPIPEGEOMETRY_EXPORT cv::Mat buildConicDesignMatrix(const std::vector<Vector3> &points);
LIBPIPEGEOMETRY_EXPORT cv::Vec6d fitConic(const cv::Mat &designMatrix);
LIBPIPEGEOMETRY_EXPORT Vector3 getEllipseCenter(const std::vector<Vector3> &points);
// Works in place: an empty optional in the vector stands for a radius that was not found.
LIBPIPEGEOMETRY_EXPORT bool fillMissingRadii(std::vector<std::optional<float>> &radii);
// An empty optional and an empty vector are different results, so test the optional before reading
// the radii.
LIBPIPEGEOMETRY_EXPORT std::optional<std::vector<float>> getRadii(
        const std::vector<Vector3> &points, std::size_t count);
LIBPIPEGEOMETRY_EXPORT float computeContourArea(const std::vector<Vector3> &points);
LIBPIPEGEOMETRY_EXPORT CrossSectionStatistics
computeCrossSectionStatistics(const std::vector<Vector3> &points, std::size_t count);
// The position is in metres (the processed range); the entries are in the
// project unit.
LIBPIPEGEOMETRY_EXPORT PipeGeometry::CrossSectionsContainerEntry findClosestCrossSection(
        const CrossSectionsList &crossSections, float position);
LIBPIPEGEOMETRY_EXPORT std::vector<PartialCrossSectionStatistics>
computePartialStatisticsForCrossSections(const CrossSectionsList &crossSections,
                                         const DistanceRange &range, std::size_t count);
LIBPIPEGEOMETRY_EXPORT float getExpectedCrossSectionArea(
        const std::vector<PartialCrossSectionStatistics> &samples);
// Changes the caller's samples in place and reports nothing back.
LIBPIPEGEOMETRY_EXPORT void repairPartialStatistics(
        std::vector<PartialCrossSectionStatistics> &samples);
// Samples whose statistics failed (NaN) are left out.
LIBPIPEGEOMETRY_EXPORT CrossSectionsOverallStatistics
computeOverallCrossSectionsStatistics(const CrossSectionsList &crossSections, std::size_t count,
                                      float rangeStart, float rangeEnd);

} // namespace Tavrin::Torvik
