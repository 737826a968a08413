#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/GeometryProcessing/AbstractMeshGenerator.h"
#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"
#include "libpipegeometry/RobotData/ToFIndexFileIndexEntry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

// Pipe mesh from time-of-flight samples: the wall is unrolled, triangulated by
// Delaunay, densified and closed at both pipe ends. Holds its inputs by
// reference; the caller keeps them alive and unchanged. One thread.
class LIBPIPEGEOMETRY_EXPORT ToFMeshGenerator : public AbstractMeshGenerator
{
public:
    // Raw leaves the seam at angle 0 open, RepeatOnly closes it, RepeatAndMirror
    // also extends the mesh beyond both pipe ends.
    enum class TriangulationMode { Raw = 0, RepeatOnly = 1, RepeatAndMirror = 2 };

    // Code 3 with fewer than 2 points.
    ToFMeshGenerator(const std::vector<RobotData::RobotLiveDataPoint> &points,
                     const std::vector<RobotData::ToFIndexFileIndexEntry> &tofEntries);
    ~ToFMeshGenerator() override;

    const std::vector<RobotData::RobotLiveDataPoint> &inputPoints() const { return m_points; }
    const std::vector<RobotData::ToFIndexFileIndexEntry> &tofEntries() const
    {
        return m_tofEntries;
    }

protected:
    void assertInputIsCorrect() override;
    void generateModelInternal() override;

private:
    void checkEnoughMeasurementPoints() const;

    const std::vector<RobotData::RobotLiveDataPoint> &m_points;
    const std::vector<RobotData::ToFIndexFileIndexEntry> &m_tofEntries;
};

// Appends each pipe-end point unless a point equal to it within 1e-6 is
// already there (an end point appended before included; pan angles whole turns
// apart name one place); the sensor ids grow to the points' count with empty
// ids.
LIBPIPEGEOMETRY_EXPORT void mergePipeEndPoints(
        std::vector<RobotData::RobotLiveDataPoint> &points,
        std::vector<std::optional<std::uint64_t>> &sensorIds,
        const std::vector<RobotData::RobotLiveDataPoint> &endPoints);

// The name of each triangulation mode, as the previews show it.
extern LIBPIPEGEOMETRY_EXPORT const std::map<ToFMeshGenerator::TriangulationMode, std::string>
        triangulationModeLabels;

} // namespace Tavrin::Torvik::PipeGeometry
