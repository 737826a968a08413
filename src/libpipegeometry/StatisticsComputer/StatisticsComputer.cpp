/*
 * Computes diameter, ovality and area statistics of pipe cross-sections, first for one contour and
 * then over a distance range. For a contour, a conic fit in the y-z plane gives the centre, radii
 * are collected on evenly spaced rays, gaps are filled from neighbouring rays and opposite radii
 * are paired into diameters. For a range, the closest cross-section is taken at regular steps,
 * isolated weak samples are repaired from their neighbours, and the remaining values are reduced
 * to medians, means, extremes and a quantile. NaN stands for "no value" in the results, so it has
 * to be filtered out before sorting or averaging. Data errors set a flag in the shared
 * ErrorsRegistry and, with ThrowOnError off, continue with a fall-back.
 */
#include "StatisticsComputer.h"

#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/core.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Tavrin::Torvik {

namespace {

constexpr float statisticsNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float statisticsPi = 3.1415927f;
constexpr float statisticsFeetPerMetre = 3.28084f;
// Step between two samples, in the unit of the range itself, before findClosestCrossSection
// converts to the project unit.
constexpr float samplingStep = 0.05f;

// The error sites of this file: flag, error, code; the fall-back warning
// with ThrowOnError off.
void failStatisticsSite(std::optional<bool> &flag, const std::string &message, int code,
                        const std::string &fallBack)
{
    // The flag is set before the possible throw, so the registry records the failure in both
    // modes. When this function returns, the caller still has to supply the fall-back itself.
    flag = true;
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, code);
    SPDLOG_WARN("{} {}", "[FB]", fallBack);
}

// Takes a copy because nth_element reorders its input. The index must be below the size, so
// callers rule out an empty vector first. With index size / 2 an even count gives the upper middle
// value, not an average: {1, 2, 3, 4} gives 3.
float statisticsElementAt(std::vector<float> values, std::size_t index)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

std::vector<float> statisticsWithoutNaN(std::vector<float> values)
{
    values.erase(std::remove_if(values.begin(), values.end(),
                                [](float value) { return std::isnan(value); }),
                 values.end());
    return values;
}

} // namespace

CrossSectionStatistics CrossSectionStatistics::dummy()
{
    // The list of radii is empty and the numbers are NaN. Computations start from this value and
    // overwrite what they can determine, so a field that is left alone reads as missing.
    return {{},
            statisticsNaN,
            statisticsNaN,
            statisticsNaN,
            statisticsNaN,
            statisticsNaN,
            statisticsNaN,
            statisticsNaN,
            statisticsNaN,
            statisticsNaN};
}

CrossSectionsOverallStatistics CrossSectionsOverallStatistics::dummy()
{
    return {statisticsNaN, statisticsNaN, statisticsNaN, statisticsNaN, statisticsNaN,
            statisticsNaN, statisticsNaN, statisticsNaN, statisticsNaN, statisticsNaN};
}

DistanceRange makeUndefinedRange()
{
    return {statisticsNaN, statisticsNaN};
}

bool isUndefinedRange(const DistanceRange &range)
{
    // NaN compares unequal even to itself, so == against makeUndefinedRange() would not work. One
    // NaN bound is enough to make the range undefined.
    return std::isnan(range.first) || std::isnan(range.second);
}

// A conic has six coefficients but is fixed only up to a common factor, so five points are the
// minimum. This throws whatever ThrowOnError says; getEllipseCenter decides whether the error goes
// further.
void assertEnoughPointsForEllipseCenter(std::size_t count)
{
    if (count >= 5)
        return;
    ErrorsRegistry::getInstance().tooFewEllipsePoints = true;
    throw TorvikError(fmt::format("Not enough points for ellipse's center computation. At least "
                                  "{} points are required to compute ellipse's center (actual: "
                                  "{}).",
                                  5, count),
                      3);
}

// Each row holds the terms of a*y^2 + b*y*z + c*z^2 + d*y + e*z + f for one point, so a row times
// the coefficients is zero when the point lies on the conic. The column order must match the way
// getEllipseCenter unpacks the result. The x coordinate is left out: the contour is treated as
// lying in a plane across the x axis.
cv::Mat buildConicDesignMatrix(const std::vector<Vector3> &points)
{
    cv::Mat matrix(static_cast<int>(points.size()), 6, CV_64F);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float y = points[i].y;
        const float z = points[i].z;
        double *row = matrix.ptr<double>(static_cast<int>(i));
        row[0] = static_cast<double>(y * y);
        row[1] = static_cast<double>(y * z);
        row[2] = static_cast<double>(z * z);
        row[3] = static_cast<double>(y);
        row[4] = static_cast<double>(z);
        row[5] = 1.0;
    }
    return matrix;
}

cv::Vec6d fitConic(const cv::Mat &designMatrix)
{
    // With five points the conic through them is the sixth right singular
    // vector, which only the full decomposition computes.
    const int flags = designMatrix.rows < 6 ? cv::SVD::FULL_UV : 0;
    cv::Mat singularValues;
    cv::Mat left;
    cv::Mat rightTransposed;
    cv::SVD::compute(designMatrix, singularValues, left, rightTransposed, flags);
    // Singular values come in descending order, so the last row is the unit vector with the
    // smallest residual, the least-squares conic. Its sign is arbitrary, which does no harm as it
    // cancels in the quotients for the centre.
    const cv::Mat last = rightTransposed.row(rightTransposed.rows - 1);
    return cv::Vec6d(last.at<double>(0), last.at<double>(1), last.at<double>(2), last.at<double>(3),
                     last.at<double>(4), last.at<double>(5));
}

Vector3 getEllipseCenter(const std::vector<Vector3> &points)
{
    try {
        assertEnoughPointsForEllipseCenter(points.size());
    } catch (const TorvikError &) {
        // With ThrowOnError off the zero vector is used as the centre, and getRadii goes on to
        // measure its radii from there.
        if (settings.ThrowOnError)
            throw;
        const Vector3 zero;
        SPDLOG_WARN("{} Using a fall-back value: {}", "[FB]", zero.toString());
        return zero;
    }
    const cv::Vec6d c = fitConic(buildConicDesignMatrix(points));
    const double a = c[0], b = c[1], cc = c[2], d = c[3], e = c[4];
    // The centre is where both partial derivatives of the conic vanish. For a = 1, b = 0, cc = 1,
    // d = -2, e = -4 the denominator is -4, giving y = -4 / -4 = 1 and z = -8 / -4 = 2. A zero
    // denominator makes the centre non-finite; getRadii then skips the points and ends without
    // radii.
    const double den = b * b - 4.0 * a * cc;
    return {points.front().x, static_cast<float>((2.0 * cc * d - b * e) / den),
            static_cast<float>((2.0 * a * e - b * d) / den)};
}

// Replaces each gap by the mean of the nearest radii on both sides, in place, so a filled slot
// serves as neighbour for the next gap: {2, none, none, 4} becomes {2, 3, 3.5, 4}. On false the
// slots may be partly filled and must not be used.
bool fillMissingRadii(std::vector<std::optional<float>> &radii)
{
    const std::size_t n = radii.size();
    if (n == 0)
        return true;
    if (n < 2) {
        if (!radii[0]) {
            radii[0] = 0.f;
            return false;
        }
        return true;
    }
    // Going upwards from slot 0 matters. Slot 0 searches the whole circle in both directions and
    // is settled first, so the forward search of a later gap, which ends at slot 0, finds a value
    // there at the latest.
    for (std::size_t i = 0; i < n; ++i) {
        if (radii[i])
            continue;
        std::optional<float> before;
        std::optional<float> after;
        for (std::size_t j = 1; j < n && (!before || !after); ++j) {
            if (!before) {
                // Adding n before subtracting j keeps the unsigned index from wrapping below zero.
                const std::size_t index = (i + n - j) % n;
                if (radii[index])
                    before = radii[index];
            }
            if (!after) {
                // Past the end only slot 0 is looked at.
                const std::size_t index = i + j < n ? i + j : 0;
                if (radii[index])
                    after = radii[index];
            }
        }
        const float sum = before.value_or(0.f) + after.value_or(0.f);
        const auto value = static_cast<float>(static_cast<double>(sum) / 2.0);
        radii[i] = value;
        // A mean of about zero arises when no slot holds a radius, so there is nothing to fill
        // from.
        if (std::abs(value) < 1e-6f)
            return false;
    }
    return true;
}

// Returns one radius per ray, with ray k at k * 360 / count degrees, or nullopt when the gaps
// cannot be filled. A contour with too few points throws or uses the fall-back centre, as
// getEllipseCenter decides.
std::optional<std::vector<float>> getRadii(const std::vector<Vector3> &points, std::size_t count)
{
    if (count == 0) {
        failStatisticsSite(ErrorsRegistry::getInstance().nonPositiveRadiusCount,
                           "The desired number of radii must be positive.", 3,
                           "Using a fall-back value: 72");
        // Changes the local copy only; the caller's count stays 0, which
        // computeCrossSectionStatistics relies on.
        count = 72;
    }
    const Vector3 centre = getEllipseCenter(points);
    const double width = 360.0 / static_cast<double>(count);
    std::vector<float> rayAngles(count);
    for (std::size_t k = 0; k < count; ++k)
        rayAngles[k] = static_cast<float>(static_cast<double>(k) * width);
    std::vector<std::optional<float>> slots(count);
    // 720 lies above any angle a point can have here, so the first point that reaches a ray is
    // accepted.
    std::vector<float> chosen(count, 720.f);
    for (const Vector3 &point : points) {
        const float y = point.y - centre.y;
        const float z = point.z - centre.z;
        // Zero degrees points along +z and the angle grows towards +y. atan2 gives -180 to 180,
        // and negative results are moved up a turn: y = -1, z = 0 gives -90, then 270.
        float angle = std::atan2(y, z) * 180.f / statisticsPi;
        if (angle < 0.f)
            angle += 360.f;
        const float dx = point.x - centre.x;
        const float radius = std::sqrt(dx * dx + y * y + z * z);
        // A point at NaN or infinity has no bin (its cast would be undefined).
        if (!std::isfinite(angle) || !std::isfinite(radius))
            continue;
        auto bin = static_cast<std::size_t>(static_cast<double>(angle) / width);
        // A tiny negative angle plus 360 can round to exactly 360, which would give bin 72 of 72.
        // It belongs to the ray at 0 degrees, and the wrap also keeps the index in range.
        if (bin >= count)
            bin = 0;
        // A point is offered to the rays on both sides of it: with 72 rays, 7 degrees falls in bin
        // 1 and reaches the rays at 5 and 10 degrees. The modulo joins the last bin to ray 0.
        for (const std::size_t ray : {bin, (bin + 1) % count}) {
            if (chosen[ray] - rayAngles[ray] > angle - rayAngles[ray]) {
                chosen[ray] = angle;
                slots[ray] = radius;
            }
        }
    }
    if (!fillMissingRadii(slots))
        return std::nullopt;
    std::vector<float> radii;
    radii.reserve(count);
    // Dereferencing is valid because fillMissingRadii returned true, so each slot holds a value.
    for (const std::optional<float> &slot : slots)
        radii.push_back(*slot);
    return radii;
}

// Shoelace formula in the y-z plane, so the points must follow each other around the contour. The
// modulo closes the polygon and the absolute value makes the direction irrelevant. A unit square
// sums to 2 and gives 1; an empty contour gives 0.
float computeContourArea(const std::vector<Vector3> &points)
{
    const std::size_t n = points.size();
    float sum = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 &p = points[i];
        const Vector3 &q = points[(i + 1) % n];
        sum += p.y * q.z - q.y * p.z;
    }
    return std::abs(sum) / 2.f;
}

CrossSectionStatistics computeCrossSectionStatistics(const std::vector<Vector3> &points,
                                                     std::size_t count)
{
    const std::optional<std::vector<float>> radii = getRadii(points, count);
    if (!radii)
        return CrossSectionStatistics::dummy();
    std::vector<float> positive;
    positive.reserve(radii->size());
    std::copy_if(radii->begin(), radii->end(), std::back_inserter(positive),
                 [](float radius) { return radius > 0.f; });
    if (positive.empty()) {
        failStatisticsSite(ErrorsRegistry::getInstance().noPositiveRadii, "No positive radii.", 2,
                           "Returning dummy data.");
        return CrossSectionStatistics::dummy();
    }
    CrossSectionStatistics result = CrossSectionStatistics::dummy();
    const auto [smallest, largest] = std::minmax_element(positive.begin(), positive.end());
    result.minRadius = *smallest;
    result.maxRadius = *largest;
    result.meanRadius = std::accumulate(positive.begin(), positive.end(), 0.f)
                        / static_cast<float>(positive.size());
    // Ray pairs of the request: a request for no ray gives no diameter, even
    // though the fall-back computed 72 radii.
    const std::size_t half = count / 2;
    std::vector<float> diameters;
    diameters.reserve(half);
    // Ray k and ray k + half face each other: with 72 rays, ray 0 at 0 degrees pairs with ray 36
    // at 180 degrees.
    for (std::size_t k = 0; k < half; ++k) {
        const float first = (*radii)[k];
        const float second = (*radii)[k + half];
        if (first >= 0.f && second >= 0.f)
            diameters.push_back(first + second);
    }
    if (!diameters.empty()) {
        const auto [minDiameter, maxDiameter] =
                std::minmax_element(diameters.begin(), diameters.end());
        result.minDiameter = *minDiameter;
        result.maxDiameter = *maxDiameter;
        // Spread relative to the sum of the extremes: diameters from 9.5 to 10.5 give 1 / 20 * 100
        // = 5 percent. Without a pair of rays this stays NaN.
        result.ovalityPercent = (result.maxDiameter - result.minDiameter)
                                / (result.maxDiameter + result.minDiameter) * 100.f;
    }
    // Twice the median radius, not the median of the paired diameters, so it exists even when no
    // pair was formed.
    result.medianDiameter = 2.f * statisticsElementAt(positive, positive.size() / 2);
    result.area = computeContourArea(points);
    // A request for 0 rays is answered before the division, which would otherwise divide the 72
    // fall-back radii by zero.
    const std::size_t found = count == 0 ? 0 : radii->size() / count;
    result.radiiFoundPercent = static_cast<float>(found * 100);
    result.radii = *radii;
    return result;
}

PipeGeometry::CrossSectionsContainerEntry findClosestCrossSection(
        const CrossSectionsList &crossSections, float position)
{
    // The range comes in metres (getProcessingDistanceRangeInMeters) while the
    // cross-sections lie in the project unit: a position in feet is the metres
    // times 3.28084 (dividing would sample cross-sections near the start).
    float target = position;
    // A position of 10 m becomes 32.8084 in a project in feet. A unit other than these two throws
    // even with ThrowOnError off.
    if (settings.projectDistanceUnit == DistanceUnit::ft)
        target = position * statisticsFeetPerMetre;
    else if (settings.projectDistanceUnit != DistanceUnit::m)
        throw TorvikError("Unsupported distance unit.", 9);
    std::size_t best = 0;
    float bestDifference = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < crossSections.size(); ++i) {
        const float difference = std::abs(crossSections[i].distance - target);
        // The strict comparison keeps the earlier entry on a tie. The list must not be empty, or
        // at() below throws; computePartialStatisticsForCrossSections checks this beforehand.
        if (difference < bestDifference) {
            bestDifference = difference;
            best = i;
        }
    }
    return crossSections.at(best);
}

std::vector<PartialCrossSectionStatistics> computePartialStatisticsForCrossSections(
        const CrossSectionsList &crossSections, const DistanceRange &range, std::size_t count)
{
    ErrorsRegistry &registry = ErrorsRegistry::getInstance();
    if (crossSections.empty()) {
        failStatisticsSite(registry.noCrossSections,
                           "Cross-sections container contains no entries - cannot compute "
                           "overall cross-sections statistics.",
                           3, "Returning empty partial statistics.");
        return {};
    }
    if (isUndefinedRange(range)) {
        failStatisticsSite(registry.dummyDistanceRange,
                           "Distance range is a dummy value - cannot compute overall "
                           "cross-sections statistics.",
                           3, "Returning empty partial statistics.");
        return {};
    }
    const float start = range.first;
    const float end = range.second;
    // The range may be given in either direction. Equal bounds give length 0 and therefore no
    // samples.
    const float length = std::abs(end - start);
    std::size_t sampleCount = static_cast<std::size_t>(length / samplingStep);
    // A remainder gets a sample of its own: a length of 0.12 gives 2 full steps plus one, at
    // offsets 0, 0.05 and 0.1.
    if (std::fmod(length, samplingStep) >= 1e-6f)
        ++sampleCount;
    std::vector<PartialCrossSectionStatistics> samples;
    samples.reserve(sampleCount);
    float offset = 0.f;
    // Rounding in the remainder can raise the count by one; the check on the offset then ends the
    // loop once the length is reached.
    for (std::size_t i = 0; i < sampleCount && offset < length; ++i) {
        // Both branches read from the larger bound downwards and label from the smaller bound
        // upwards, so a reversed range yields the same samples. For 2 to 5 the first sample is
        // read at 5 and labelled 2.
        const float position = start < end ? end - offset : start - offset;
        const float label = start < end ? start + offset : end + offset;
        const PipeGeometry::CrossSectionsContainerEntry entry =
                findClosestCrossSection(crossSections, position);
        const CrossSectionStatistics statistics =
                computeCrossSectionStatistics(entry.contour, count);
        // Failed cross-sections are stored too, with NaN values, so that neighbours in the list
        // stay neighbours along the pipe for repairPartialStatistics.
        samples.push_back({label, statistics.medianDiameter, statistics.ovalityPercent,
                           statistics.area, statistics.radiiFoundPercent});
        offset += samplingStep;
    }
    return samples;
}

// Averages the median diameters of samples labelled below 1 or within 1 of the largest label, and
// returns the area of a circle with that diameter.
float getExpectedCrossSectionArea(const std::vector<PartialCrossSectionStatistics> &samples)
{
    // Failed samples tell nothing about the expected diameter.
    std::vector<PartialCrossSectionStatistics> usable;
    std::copy_if(
            samples.begin(), samples.end(), std::back_inserter(usable),
            [](const PartialCrossSectionStatistics &s) { return !std::isnan(s.medianDiameter); });
    if (usable.empty()) {
        failStatisticsSite(ErrorsRegistry::getInstance().noStatisticsData,
                           "No data to compute expected cross-section area!", 3,
                           "Using a fall-back value: 1");
        return 1.f;
    }
    float largest = usable.front().distance;
    for (const PartialCrossSectionStatistics &sample : usable)
        largest = std::max(largest, sample.distance);
    float sum = 0.f;
    std::size_t ends = 0;
    for (const PartialCrossSectionStatistics &sample : usable) {
        const auto distance = static_cast<double>(sample.distance);
        if (distance < 1.0 || distance > static_cast<double>(largest) - 1.0) {
            sum += sample.medianDiameter;
            ++ends;
        }
    }
    // The sample with the largest label meets the condition itself, so ends is at least 1 here.
    const float mean = sum / static_cast<float>(ends);
    // A mean diameter of 2 gives radius 1 and an area of about 3.14.
    const double radius = static_cast<double>(mean) * 0.5;
    return static_cast<float>(radius * static_cast<double>(statisticsPi) * radius);
}

// Repairs a weak sample between two good ones by averaging them: medians of 10 and 12 give 11. The
// first and last samples are left as they are, having one neighbour each.
void repairPartialStatistics(std::vector<PartialCrossSectionStatistics> &samples)
{
    if (samples.size() < 3)
        return;
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        PartialCrossSectionStatistics &previous = samples[i - 1];
        PartialCrossSectionStatistics &current = samples[i];
        PartialCrossSectionStatistics &next = samples[i + 1];
        // The negated comparison also catches NaN, for which "< 50" would be false. The percentage
        // is not raised by a repair, so in a run of two weak samples neither gets repaired.
        if (previous.radiiFoundPercent >= 50.f && next.radiiFoundPercent >= 50.f
            && !(current.radiiFoundPercent >= 50.f)) {
            current.medianDiameter = (previous.medianDiameter + next.medianDiameter) / 2.f;
            current.ovalityPercent = (previous.ovalityPercent + next.ovalityPercent) / 2.f;
            current.area = (previous.area + next.area) / 2.f;
        }
    }
}

CrossSectionsOverallStatistics computeOverallCrossSectionsStatistics(
        const CrossSectionsList &crossSections, std::size_t count, float rangeStart, float rangeEnd)
{
    std::vector<PartialCrossSectionStatistics> samples =
            computePartialStatisticsForCrossSections(crossSections, {rangeStart, rangeEnd}, count);
    // Has to run before NaN values are removed, because it depends on the samples' original
    // neighbours.
    repairPartialStatistics(samples);
    std::vector<float> diameters;
    std::vector<float> ovalities;
    std::vector<float> areas;
    for (const PartialCrossSectionStatistics &sample : samples) {
        diameters.push_back(sample.medianDiameter);
        ovalities.push_back(sample.ovalityPercent);
        areas.push_back(sample.area);
    }
    // A median or extreme over NaN is undefined: failed samples are left out.
    diameters = statisticsWithoutNaN(std::move(diameters));
    // The lists are filtered separately and may end up with different lengths: a sample can have a
    // diameter but no ovality. That is why the ovality figures divide by their own count.
    ovalities = statisticsWithoutNaN(std::move(ovalities));
    areas = statisticsWithoutNaN(std::move(areas));
    if (diameters.empty()) {
        failStatisticsSite(ErrorsRegistry::getInstance().noStatisticsData,
                           "No partial statistics to compute overall cross-sections statistics!", 2,
                           "Returning dummy statistics.");
        return CrossSectionsOverallStatistics::dummy();
    }
    CrossSectionsOverallStatistics result = CrossSectionsOverallStatistics::dummy();
    const auto n = static_cast<float>(diameters.size());
    result.diameterMedianInProjectUnits = statisticsElementAt(diameters, diameters.size() / 2);
    result.diameterMeanInProjectUnits =
            std::accumulate(diameters.begin(), diameters.end(), 0.f) / n;
    result.diameterMinInProjectUnits = *std::min_element(diameters.begin(), diameters.end());
    result.diameterMaxInProjectUnits = *std::max_element(diameters.begin(), diameters.end());
    if (!ovalities.empty()) {
        const auto m = static_cast<float>(ovalities.size());
        result.ovalityAverageInPercent =
                std::accumulate(ovalities.begin(), ovalities.end(), 0.f) / m;
        result.ovalityMaxInPercent = *std::max_element(ovalities.begin(), ovalities.end());
        // Index of the 90 percent quantile, rounded down: 20 ovalities give index 18, the second
        // largest.
        const auto quantile =
                static_cast<std::size_t>(static_cast<double>(ovalities.size()) * 90.0 / 100.0);
        result.ovality90QuantileInPercent =
                statisticsElementAt(ovalities, std::min(quantile, ovalities.size() - 1));
        // Share of samples with an ovality strictly above 5 percent: 3 of 20 give 15.
        const auto over = std::count_if(ovalities.begin(), ovalities.end(),
                                        [](float ovality) { return ovality > 5.f; });
        result.ovalityOver05PercentInPercent = static_cast<float>(over) / m * 100.f;
    }
    if (!areas.empty()) {
        // Taken from the repaired samples, since it needs diameters and labels as well. At least
        // one diameter is valid at this point, so the fall-back area of 1 is not reached.
        const float expected = getExpectedCrossSectionArea(samples);
        // From here on the areas are percentages of the expected area: 0.12 against 0.125 becomes
        // 96.
        for (float &area : areas)
            area = area / expected * 100.f;
        result.areaMinInPercent = *std::min_element(areas.begin(), areas.end());
        result.areaMaxInPercent = *std::max_element(areas.begin(), areas.end());
    }
    return result;
}

} // namespace Tavrin::Torvik
