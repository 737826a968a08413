#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ToFMeshGenerator.h"
#include "libpipegeometry/Generics/NumSequenceStats.h"
#include "libpipegeometry/GeometryProcessing/Mesh/Model3D.h"
#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <opencv2/core/types.hpp>

namespace Tavrin::Torvik::PipeGeometry {

class TofSubdivision;

using SensorIds = std::vector<std::optional<std::uint64_t>>;

struct CylindricalPoint
{
    float radius = 0.f;
    // Radians in [0, 2π).
    float angle = 0.f;
    float axial = 0.f;
};

struct LIBPIPEGEOMETRY_EXPORT CylindricalPointsStruct
{
    std::vector<CylindricalPoint> points;
    // For each kept point its position in the data-point list it was made
    // from: omitted points leave gaps there.
    std::vector<std::size_t> sourceIndexes;
    NumSequenceStats axialRange{0.f, 0.f};
    float meanRadius = 0.f;
};

// The unrolled wall (x axial, y arc length on the mean cylinder) with a margin
// of 0.75 lengths and circumferences on every side.
struct LIBPIPEGEOMETRY_EXPORT TriangulationRectangle
{
    TriangulationRectangle(const NumSequenceStats &axialRange, float meanRadius);

    float axialLength;
    float circumference;
    float axialMargin;
    float circumferentialMargin;
    float x;
    float y;
    float width;
    float height;
    NumSequenceStats axialRange;
    float meanRadius;
};

enum class InsertionKind { Primary = 0, Repeat = 1, Mirror = 2, MirrorRepeat = 3 };

struct TriangulationVertex
{
    std::uint64_t pointIndex = 0;
    float x = 0.f;
    float y = 0.f;
    bool isPrimary = false;
};

struct TriangulationData
{
    // Subdivision vertex id to the data point it stands for.
    std::map<int, TriangulationVertex> vertices;
    // Primary data points and mirror points, in insertion order.
    std::vector<RobotData::RobotLiveDataPoint> points;
    SensorIds sensorIds;
};

struct TofTriangulationResult
{
    Mesh::Model3D model;
    TriangulationData data;
};

// Points with a NaN or infinite coordinate or a negative radius are omitted
// ("[FB]") or thrown under ThrowOnError; code 3 when no point is left.
LIBPIPEGEOMETRY_EXPORT CylindricalPointsStruct convertRobotDataPointsToCylindricalPointsStruct(
        const std::vector<RobotData::RobotLiveDataPoint> &points);

// The subdivision's rectangle, in the frame it triangulates in (TofSubdivision).
LIBPIPEGEOMETRY_EXPORT cv::Rect toSubdivisionRectangle(const TriangulationRectangle &rectangle);

LIBPIPEGEOMETRY_EXPORT TriangulationData computeTriangulationData(
        const std::vector<RobotData::RobotLiveDataPoint> &points, const SensorIds &sensorIds,
        const CylindricalPointsStruct &cylindrical, TofSubdivision &subdivision,
        const TriangulationRectangle &rectangle, ToFMeshGenerator::TriangulationMode mode);

LIBPIPEGEOMETRY_EXPORT TofTriangulationResult generateTofModelInternal(
        const std::vector<RobotData::RobotLiveDataPoint> &points, const SensorIds &sensorIds,
        ToFMeshGenerator::TriangulationMode mode = ToFMeshGenerator::TriangulationMode::RepeatOnly);

// One face at most per triangle, made only when a corner is a Primary vertex.
LIBPIPEGEOMETRY_EXPORT std::vector<Mesh::TriangularFace> getMeshFacesFromTriangulation(
        const TofSubdivision &subdivision, const TriangulationData &data);

LIBPIPEGEOMETRY_EXPORT Mesh::Model3D buildModelFromTriangulation(const TriangulationData &data,
                                                                 const TofSubdivision &subdivision);

LIBPIPEGEOMETRY_EXPORT std::vector<Vector3> convertRobotDataPointsToVertices(
        const std::vector<RobotData::RobotLiveDataPoint> &points);

// 1-based positions of the points of each sensor, groups in the order of
// their first point.
LIBPIPEGEOMETRY_EXPORT std::vector<std::vector<std::uint64_t>> groupPointIndexesBySensorId(
        const SensorIds &sensorIds);

} // namespace Tavrin::Torvik::PipeGeometry
