#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "GlobalOutsiderOutliers.h"
#include "ValueEstimators.h"
#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <spdlog/common.h>

namespace Tavrin::Torvik::PipeGeometry {

// A window over the robot points around an angle (or angle range): the valid,
// non-outlier points within halfRange, whose angles are the nodes of a fit.
// The caller keeps the node values in step through the two callbacks. Moves
// only forward; refers to lists that outlive it; one call, one thread.
class LIBPIPEGEOMETRY_EXPORT AngularApproximator
{
public:
    AngularApproximator(const std::vector<RobotData::RobotLiveDataPoint> &points,
                        const std::vector<OutlierEntry> &outlierEntries,
                        std::uint64_t minNumberOfNodes, int polynomialDegree,
                        std::function<void(std::size_t)> onNodeAdded,
                        std::function<void()> onNodeRemoved, float halfRange);

    // Covers [left - halfRange, right + halfRange) in the sense of rotation;
    // false when the left end runs off the list.
    bool updateRange(float leftAngle, float rightAngle);
    bool tryAdmitPoint(std::size_t position);

    // A polynomial fit of the node values at the angle, accepted between the
    // smallest and the largest node value; the case estimators answer otherwise.
    std::optional<float> tryFitValue(const std::list<float> &values, const std::string &pointLabel,
                                     const NodeValueEstimator &notEnoughNodes,
                                     const NodeValueEstimator &outOfRange,
                                     const NodeValueEstimator &onError, float angle) const;
    // The window's nodes with the caller's values, for the log.
    std::string getInterpolationNodesAsString(const std::list<float> &values) const;
    void logInterpolationSetup(const std::list<float> &values, spdlog::level::level_enum level,
                               float angle) const;

    const std::vector<RobotData::RobotLiveDataPoint> &points;
    const std::vector<OutlierEntry> &outlierEntries;
    float rotationSign = 0.f;
    float halfRange;
    std::uint64_t minNumberOfNodes;
    int polynomialDegree;
    std::list<float> nodeAngles;
    bool anyNodeAdmitted = false;
    std::size_t leftRangeEnd = 0;
    std::size_t rightRangeEnd = 0;
    std::size_t nextToAdmit = 0;

private:
    float u(float angle) const { return rotationSign * angle; }
    float angleAt(std::size_t position) const { return points[position].cameraCurrentAngle; }

    std::function<void(std::size_t)> m_onNodeAdded;
    std::function<void()> m_onNodeRemoved;
    // Points admitted ahead of the admission walk (to keep a node on the right
    // side); the walk does not admit them a second time.
    std::set<std::size_t> m_admittedAhead;
};

} // namespace Tavrin::Torvik::PipeGeometry
