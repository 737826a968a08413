#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ConvertedDataPoint.h"
#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/Vector3.h"

#include <optional>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

// Moves the helix points into a frame centred on the local pipe centre (the
// mean of a few turns around each point) and marks points that run back along
// the pipe or back in pan angle. Holds the series' points by reference: the
// series must outlive it. One thread.
class LIBPIPEGEOMETRY_EXPORT GeometryProcessor
{
public:
    // Code 5 (always) for a series without points.
    explicit GeometryProcessor(const ConvertedDataSeries &series);

    // Appends one processed point per input point; call once.
    void processDataPoints(DataPointProcessingReferencePoint referencePoint,
                           std::optional<float> requestedNumberOfTurns = std::nullopt);
    // Code 8 (always) when the data holds less than one revolution.
    float determineActualTotalNumberOfTurnsForCentroidCorrection(
            std::optional<float> requestedNumberOfTurns) const;
    // The mean position of the points of the full revolutions.
    Vector3 computeWholePipeCentroid() const;
    const std::vector<ConvertedDataPoint> &getProcessedData() const { return m_processedData; }

private:
    std::vector<ConvertedDataPoint> m_processedData;
    const std::vector<ConvertedDataPoint> &m_inputData;
    HelixTwistDirection m_twistDirection;
    RoverMovementDirection m_movementDirection;
};

} // namespace Tavrin::Torvik::PipeGeometry
