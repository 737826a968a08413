/*
 * Keeps a sliding window of node angles over a list of robot points and evaluates a polynomial
 * fitted to them. updateRange() drops nodes that fall behind and admits new ones through
 * tryAdmitPoint(), while the callbacks let the caller change its own value list at the same
 * moments. tryFitValue() then pairs that list with the node angles by position, so a removal must
 * take the front value and an addition must go to the back. Angles are compared after multiplying
 * by the rotation sign, so one set of tests serves both senses.
 */
#include "AngularApproximator.h"

#include "libpipegeometry/core/TorvikError.h"

#include <boost/numeric/ublas/exception.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace Tavrin::Torvik::PipeGeometry {

AngularApproximator::AngularApproximator(const std::vector<RobotData::RobotLiveDataPoint> &points,
                                         const std::vector<OutlierEntry> &outlierEntries,
                                         std::uint64_t minNumberOfNodes, int polynomialDegree,
                                         std::function<void(std::size_t)> onNodeAdded,
                                         std::function<void()> onNodeRemoved, float halfRange)
    : points(points),
      outlierEntries(outlierEntries),
      halfRange(halfRange),
      minNumberOfNodes(minNumberOfNodes),
      polynomialDegree(polynomialDegree),
      leftRangeEnd(0),
      rightRangeEnd(std::min<std::size_t>(1, points.size())),
      nextToAdmit(std::min<std::size_t>(1, points.size())),
      m_onNodeAdded(std::move(onNodeAdded)),
      m_onNodeRemoved(std::move(onNodeRemoved))
{
    // The sign of the last angle sets the sense of the whole list: with a last angle of -6.2 the
    // sign is -1, so -3 compares as 3 and later points compare as larger. A last angle of 0 makes
    // every compared angle 0.
    if (!points.empty()) {
        const float last = points.back().cameraCurrentAngle;
        rotationSign = last > 0.f ? 1.f : (last == 0.f ? 0.f : -1.f);
    }
}

bool AngularApproximator::tryAdmitPoint(std::size_t position)
{
    // A point past the end of the outlier entries counts as an outlier, as does one whose status
    // is anything but None.
    const bool outlier = position >= outlierEntries.size()
                         || outlierEntries[position].status != OutlierStatuses::None;
    if (!points[position].isValid() || outlier)
        return false;
    nodeAngles.push_back(angleAt(position));
    m_onNodeAdded(position);
    return true;
}

bool AngularApproximator::updateRange(float leftAngle, float rightAngle)
{
    const std::size_t end = points.size();
    // With halfRange 0.5 and both angles at 2.0 (sign 1), nodes below 1.5 go, and points from 1.5
    // up to, not including, 2.5 may enter.
    while (!nodeAngles.empty() && u(nodeAngles.front()) < u(leftAngle) - halfRange) {
        nodeAngles.pop_front();
        m_onNodeRemoved();
        ++leftRangeEnd;
    }
    while (leftRangeEnd < end && u(leftAngle) - u(angleAt(leftRangeEnd)) > halfRange)
        ++leftRangeEnd;
    // Nodes removed above stay removed when this returns false; nothing is admitted in that case.
    if (leftRangeEnd >= end) {
        SPDLOG_TRACE("Could not properly update approximator's left range.");
        return false;
    }
    while (rightRangeEnd < end && u(angleAt(rightRangeEnd)) - u(rightAngle) < halfRange) {
        ++rightRangeEnd;
        // When the window has run empty after earlier admissions, the point just past the right
        // end is taken as well, even beyond halfRange. The first such node ends the emptiness, so
        // this loop takes no second one.
        if (rightRangeEnd >= leftRangeEnd && nodeAngles.empty() && anyNodeAdmitted
            && rightRangeEnd < end && tryAdmitPoint(rightRangeEnd))
            m_admittedAhead.insert(rightRangeEnd);
    }
    // Positions passed here are not looked at again, which is enough because the window moves only
    // forward.
    for (; nextToAdmit != rightRangeEnd && nextToAdmit < end; ++nextToAdmit) {
        if (m_admittedAhead.erase(nextToAdmit) > 0)
            continue;
        if (u(angleAt(nextToAdmit)) < u(angleAt(leftRangeEnd)))
            continue;
        if (tryAdmitPoint(nextToAdmit))
            anyNodeAdmitted = true;
    }
    return true;
}

std::string AngularApproximator::getInterpolationNodesAsString(const std::list<float> &values) const
{
    return PipeGeometry::getInterpolationNodesAsString(nodeAngles, values);
}

void AngularApproximator::logInterpolationSetup(const std::list<float> &values,
                                                spdlog::level::level_enum level, float angle) const
{
    // Checked first so that the node string is built only when it will be logged.
    if (!spdlog::default_logger_raw()->should_log(level))
        return;
    spdlog::default_logger_raw()->log(level, "[SETUP] Angle: {:.3f}. Interpolation nodes: {}.",
                                      angle, getInterpolationNodesAsString(values));
}

std::optional<float> AngularApproximator::tryFitValue(const std::list<float> &values,
                                                      const std::string &pointLabel,
                                                      const NodeValueEstimator &notEnoughNodes,
                                                      const NodeValueEstimator &outOfRange,
                                                      const NodeValueEstimator &onError,
                                                      float angle) const
{
    if (minNumberOfNodes > nodeAngles.size()) {
        SPDLOG_DEBUG("Not enough nodes to perform polyfit for point #{} (expected: {}, available: "
                     "{}) - using not-enough-nodes case estimator.",
                     pointLabel, minNumberOfNodes, nodeAngles.size());
        return notEnoughNodes(nodeAngles, values, angle);
    }
    // An exception from outOfRange() is caught here as well and leads to onError(); one from
    // notEnoughNodes() or onError() reaches the caller.
    try {
        const std::vector<float> coefficients = fitPolynomial(nodeAngles, values, polynomialDegree);
        float estimate = 0.f;
        float power = 1.f;
        // The coefficients run from the constant term upwards: {1, 2, 0.5} at angle 2 gives 1 + 4
        // + 2 = 7.
        for (const float coefficient : coefficients) {
            estimate += coefficient * power;
            power *= angle;
        }
        const auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
        if (SPDLOG_ACTIVE_LEVEL <= SPDLOG_LEVEL_TRACE
            && spdlog::default_logger_raw()->should_log(spdlog::level::trace)) {
            std::ostringstream nodes;
            nodes << std::fixed << std::setprecision(4);
            auto value = values.begin();
            for (auto a = nodeAngles.begin(); a != nodeAngles.end() && value != values.end();
                 ++a, ++value)
                nodes << (a == nodeAngles.begin() ? "" : "; ") << '(' << *a << ", " << *value
                      << ')';
            SPDLOG_TRACE("Fit using nodes: {}. val: min={:.5f}, max={:.5f}", nodes.str(), *smallest,
                         *largest);
        }
        if (estimate < *smallest || estimate > *largest) {
            SPDLOG_DEBUG("Estimated new value for point #{} (a={:.5f}) is out-of-range: {:.4f} "
                         "(min={:.4f}; max={:.4f}) . Using out-of-range case estimator.",
                         pointLabel, angle, estimate, *smallest, *largest);
            logInterpolationSetup(values, spdlog::level::trace, angle);
            return outOfRange(nodeAngles, values, angle);
        }
        return estimate;
    } catch (const TorvikError &error) {
        // The error kinds differ in the log text only; each of them continues to onError() below.
        if (error.code() == 32)
            SPDLOG_DEBUG("Singular matrix for point #{} - using error case estimator.", pointLabel);
        else
            SPDLOG_DEBUG("Unknown Torvik error occurred for point #{} - using error case "
                         "estimator.",
                         pointLabel);
    } catch (const boost::numeric::ublas::internal_logic &error) {
        SPDLOG_DEBUG("UBLAS internal exception for point #{} (what: {}) - using error case "
                     "estimator.",
                     pointLabel, error.what());
    } catch (...) {
        SPDLOG_DEBUG("Unknown exception for point #{} - using error case estimator.", pointLabel);
    }
    logInterpolationSetup(values, spdlog::level::trace, angle);
    return onError(nodeAngles, values, angle);
}

} // namespace Tavrin::Torvik::PipeGeometry
