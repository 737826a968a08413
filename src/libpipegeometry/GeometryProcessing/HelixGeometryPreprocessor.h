#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "AngularNeighborhoodIterator.h"
#include "ConvertedDataPoint.h"
#include "GlobalOutsiderOutliers.h"
#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"
#include "libpipegeometry/RobotData/RobotLiveDataSeries.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

// Prepares one helical scan for meshing: finds and handles outliers, fills
// wide angular gaps with fitted points and converts the points to Cartesian
// helix points. Built once per scan and used by one thread; reads the global
// settings whenever a step runs.
class LIBPIPEGEOMETRY_EXPORT HelixGeometryPreprocessor
{
public:
    // Code 5 (always) for a series without points.
    explicit HelixGeometryPreprocessor(const RobotData::RobotLiveDataSeries &series);

    // Verification and repair, augmentation (when on), conversion; call once.
    void extractData();

    const std::vector<ConvertedDataPoint> &getConvertedData() const { return m_convertedPoints; }
    HelixTwistDirection getHelixTwistDirection() const { return m_twistDirection; }
    RoverMovementDirection getRoverMovementDirection() const { return m_movementDirection; }
    // The median wall distance of the whole degree of rotation the angle lies in.
    float getMedianDistanceAtAngle(float angle) const;

    const std::vector<RobotData::RobotLiveDataPoint> &getFinalPoints() const
    {
        return m_finalPoints;
    }
    const std::vector<OutlierEntry> &getOutlierEntries() const { return m_outlierEntries; }
    const std::map<std::uint64_t, std::vector<float>> &getPerDegreeDistances() const
    {
        return m_perDegreeDistances;
    }
    float getRotationSign() const { return m_rotationSign; }

private:
    using NeighborhoodIterator = AngularNeighborhoodIterator<RobotData::RobotLiveDataPoint>;

    void groupDistancesByDegree();
    void computePerDegreeMedians();
    void verifyAndRepairRobotData();
    void applyOutsiderHandlingStrategy(const std::vector<RobotData::RobotLiveDataPoint> &points);
    void assertNoUnknownOutlierStatuses() const;
    void detectLocalOutliers(NeighborhoodIterator &iterator,
                             const std::vector<RobotData::RobotLiveDataPoint> &points);
    void correctDistances(const std::vector<RobotData::RobotLiveDataPoint> &points);
    void augmentHelixData();

    std::vector<RobotData::RobotLiveDataPoint> m_inputPoints;
    std::vector<RobotData::RobotLiveDataPoint> m_workingPoints;
    std::vector<RobotData::RobotLiveDataPoint> m_finalPoints;
    std::vector<OutlierEntry> m_outlierEntries;
    std::vector<ConvertedDataPoint> m_convertedPoints;
    float m_rotationSign = 0.f;
    float m_signedDegreeStep = 0.f;
    std::map<std::uint64_t, std::vector<float>> m_perDegreeDistances;
    std::array<float, 360> m_perDegreeMedianDistances{};
    HelixTwistDirection m_twistDirection;
    RoverMovementDirection m_movementDirection;
};

} // namespace Tavrin::Torvik::PipeGeometry
