/*
 * Reduces a scan to one median wall distance per degree of rotation, then uses these medians while
 * judging and repairing the points. The constructor builds the medians, and extractData relies on
 * them through getMedianDistanceAtAngle. Repair works on m_workingPoints, a copy of the input, and
 * keeps its verdicts and corrected distances in m_outlierEntries under the same indexes. The
 * result goes to m_finalPoints, which is converted together with the entries.
 */
#include "HelixGeometryPreprocessor.h"

#include "HelixAngles.h"
#include "RobotDataConversion.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Tavrin::Torvik::PipeGeometry {

namespace {
constexpr float degreeInRadians = 0.017453292f;
// Equals 30 degrees; doubled where it is used, it gives a window of 60 degrees.
constexpr float localNeighborhoodHalfSize = 0.5235988f;
} // namespace

HelixGeometryPreprocessor::HelixGeometryPreprocessor(const RobotData::RobotLiveDataSeries &series)
    : m_inputPoints(series.points),
      m_twistDirection(series.twistDirection),
      m_movementDirection(series.movementDirection)
{
    // Must come before the first use of back(), which is undefined on an empty vector.
    if (m_inputPoints.empty())
        throw TorvikError("Data container is empty.", 5);
    SPDLOG_INFO("Rover movement direction (deduced from VIF indexes): {}",
                roverMovementDirectionLabels.at(m_movementDirection));
    // The sign of the last angle stands for the whole scan. NaN fails both comparisons and ends up
    // as -1.
    const float last = m_inputPoints.back().cameraCurrentAngle;
    if (last > 0.f)
        m_rotationSign = 1.f;
    else if (last == 0.f)
        m_rotationSign = 0.f;
    else
        m_rotationSign = -1.f;
    m_signedDegreeStep = m_rotationSign * degreeInRadians;
    // The medians are taken from the groups, so this order is fixed.
    groupDistancesByDegree();
    computePerDegreeMedians();
}

// One distance per pair of consecutive points: the one interpolated at the
// first whole-degree boundary the pair reaches past. The boundary is the
// accumulated float sum of degree steps.
void HelixGeometryPreprocessor::groupDistancesByDegree()
{
    const std::size_t n = m_inputPoints.size();
    // A scan ending at angle 0 has no sense of rotation to count degrees in.
    if (n <= 1 || m_signedDegreeStep == 0.f)
        return;
    float sum = 0.f;
    float boundary = 0.f;
    std::uint64_t degree = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const RobotData::RobotLiveDataPoint &p = m_inputPoints[i];
        const RobotData::RobotLiveDataPoint &q = m_inputPoints[i + 1];
        // Absolute angles let scans of either rotation count degrees upwards.
        const float e = std::abs(p.cameraCurrentAngle);
        const float f = std::abs(q.cameraCurrentAngle);
        // An infinite angle would drive the loop below until the sum stops growing and so end the
        // grouping; this way only the one pair is lost.
        if (std::isinf(e))
            continue;
        // Moves on to the first boundary not below e; it carries over between pairs and never goes
        // back. For e = 0.05 three steps give about 0.0524 and degree 3.
        while (boundary < e) {
            const float next = sum + m_signedDegreeStep;
            // Past this angle a float sum of degree steps stops growing.
            if (next == sum) {
                SPDLOG_WARN("Camera angle {} of point #{} is beyond the range of the per-degree "
                            "distances; the rest of the scan is left out of them.",
                            p.cameraCurrentAngle, i);
                return;
            }
            // The degree wraps while the sum keeps growing, so all revolutions share the same 360
            // groups.
            degree = (degree + 1) % 360;
            sum = next;
            boundary = std::abs(sum);
        }
        // With e = 0.05, f = 0.06 and the boundary at 0.0524, t is about 0.24, so distances 1.0
        // and 1.1 give about 1.024. A pair spanning several degrees adds only one value.
        if (f > boundary) {
            const float t = (boundary - e) / (f - e);
            const double td = t;
            const double value =
                    double(p.distanceToWall) * (1.0 - td) + double(q.distanceToWall) * td;
            m_perDegreeDistances[degree].push_back(static_cast<float>(value));
        }
    }
}

void HelixGeometryPreprocessor::computePerDegreeMedians()
{
    // Degrees without a distance stay NaN, so they can't be mistaken for a distance of 0.
    m_perDegreeMedianDistances.fill(NAN);
    for (auto &[degree, distances] : m_perDegreeDistances) {
        if (distances.empty() || degree >= m_perDegreeMedianDistances.size())
            continue;
        // nth_element reorders its range; the copy keeps the groups that getPerDegreeDistances
        // returns in recording order.
        std::vector<float> sorted = distances;
        // For an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
        const auto middle = sorted.begin() + std::ptrdiff_t(sorted.size() / 2);
        std::nth_element(sorted.begin(), middle, sorted.end());
        m_perDegreeMedianDistances[degree] = *middle;
    }
}

// Gives NaN when the scan has no sense of rotation or the degree received no distance.
float HelixGeometryPreprocessor::getMedianDistanceAtAngle(float angle) const
{
    if (m_signedDegreeStep == 0.f)
        return NAN;
    // Dividing by the signed step counts degrees along the rotation: in a negative scan -0.1 gives
    // 5.73, hence degree 5.
    const float q = std::floor(angle / m_signedDegreeStep);
    // Written as a negation so that NaN is caught too; it shares degree 0 with infinite angles and
    // those against the rotation.
    if (!(q >= 0.f) || std::isinf(q))
        return m_perDegreeMedianDistances[0];
    // Folds later revolutions back, so 725 becomes degree 5.
    return m_perDegreeMedianDistances[static_cast<std::size_t>(std::fmod(q, 360.f))];
}

// Conversion comes last because it takes the final points and outlier entries that the earlier
// steps leave behind.
void HelixGeometryPreprocessor::extractData()
{
    SPDLOG_INFO("Verifying and repairing data points...");
    verifyAndRepairRobotData();
    SPDLOG_INFO("Verified and repaired data points.");
    if (settings.UseMeshDataAugmentation) {
        SPDLOG_INFO("Augmenting helix data...");
        augmentHelixData();
        SPDLOG_INFO("Augmented helix data.");
    }
    SPDLOG_INFO("Converting data points from robot to Cartesian coordinate system...");
    m_convertedPoints = convertData(m_finalPoints, m_outlierEntries);
    SPDLOG_INFO("Converted data points from robot to Cartesian coordinate system.");
}

void HelixGeometryPreprocessor::verifyAndRepairRobotData()
{
    m_workingPoints = m_inputPoints;
    const float trimmingDistance =
            computeTrimmingDistance(computeDistancePercentile(m_inputPoints, 95));
    SPDLOG_INFO(
            "Outliers handling strategy: outsiders - {}, insiders - {}.",
            outliersHandlingStrategyLabels.at(settings.OutsiderDataPointsHandlingStrategyForVideo),
            outliersHandlingStrategyLabels.at(settings.InsiderDataPointsHandlingStrategy));
    NeighborhoodIterator iterator(m_workingPoints, m_twistDirection, 1);
    if (settings.DetectOutliers) {
        iterator.m_neighborhoodSize = 2.f * localNeighborhoodHalfSize;
        iterator.determineNeighborhoodEnd();
    }
    // Starts afresh with one entry per point. The two ends are settled here because the local test
    // needs a neighbour on both sides.
    m_outlierEntries.assign(m_workingPoints.size(), OutlierEntry{});
    if (!m_outlierEntries.empty()) {
        m_outlierEntries.front().status = OutlierStatuses::None;
        m_outlierEntries.back().status = OutlierStatuses::None;
    }
    // The last angle must exceed the setting strictly: for 3 revolutions, about 18.85 radians in
    // either direction.
    const bool globalDetectionEnabled =
            settings.MinNumberOfRevolutionsForGlobalOutliersDetection * helixRevolution
            < std::abs(m_workingPoints.back().cameraCurrentAngle);
    // Runs before the local pass, which turns each Unknown entry it visits into None unless it
    // finds a spike.
    detectGlobalOutsiderOutliers(
            m_workingPoints, m_outlierEntries,
            [this](float angle) { return getMedianDistanceAtAngle(angle); }, globalDetectionEnabled,
            trimmingDistance);
    detectLocalOutliers(iterator, m_workingPoints);
    applyOutsiderHandlingStrategy(m_workingPoints);
    assertNoUnknownOutlierStatuses();
    // Copied after the strategy has run, so removal marks are included. Corrected distances are
    // not written into the points; they stay in the entries.
    m_finalPoints = m_workingPoints;
}

// Expects both detection passes to be done. Correct and Keep write only to the entries, Keep
// recording the measured distance as the corrected one.
void HelixGeometryPreprocessor::applyOutsiderHandlingStrategy(
        const std::vector<RobotData::RobotLiveDataPoint> &points)
{
    switch (settings.OutsiderDataPointsHandlingStrategyForVideo) {
    case OutliersHandlingStrategy::Correct:
        correctDistances(points);
        break;
    case OutliersHandlingStrategy::Keep:
        for (std::size_t i = 0; i < m_outlierEntries.size() && i < points.size(); ++i) {
            if (m_outlierEntries[i].status != OutlierStatuses::None)
                m_outlierEntries[i].correctedDistance = points[i].distanceToWall;
        }
        break;
    case OutliersHandlingStrategy::Remove:
        // Removal only marks a point. Erasing it would shift the indexes shared with
        // m_outlierEntries and disturb points, which refers to this same vector when called from
        // verifyAndRepairRobotData.
        for (std::size_t i = 0; i < m_outlierEntries.size() && i < m_workingPoints.size(); ++i) {
            if (m_outlierEntries[i].status != OutlierStatuses::None)
                m_workingPoints[i].status = PointValidityStatus::RemovedOutlier;
        }
        break;
    }
}

// Registers and logs each unknown point before raising the error, so the registry holds the full
// list even if this throws.
void HelixGeometryPreprocessor::assertNoUnknownOutlierStatuses() const
{
    bool anyUnknown = false;
    for (std::size_t i = 0; i < m_outlierEntries.size(); ++i) {
        if (m_outlierEntries[i].status != OutlierStatuses::Unknown)
            continue;
        anyUnknown = true;
        ErrorsRegistry::getInstance().unknownOutlierStatusPoints.push_back(i);
        SPDLOG_WARN("Point # {} has 'UNKNOWN' outlier status!", i);
    }
    if (!anyUnknown)
        return;
    const std::string message = "At least one data points has 'UNKNOWN' outlier status! - All "
                                "outliers should be revised before proceeding.";
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 2);
}

} // namespace Tavrin::Torvik::PipeGeometry
