#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ToFMeshGenerator.h"
#include "libpipegeometry/GeometryProcessing/Mesh/Model3D.h"

#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

struct PipeEndsData
{
    std::vector<RobotData::RobotLiveDataPoint> points;
    // The cut mesh with one contour object per pipe end.
    Mesh::Model3D model;
};

// Cuts the mirrored mesh at the smallest and the largest traveled distance of
// the generator's input points; every cut point becomes a point on that end.
LIBPIPEGEOMETRY_EXPORT PipeEndsData
generatePipeEndsRobotDataPoints(const ToFMeshGenerator &generator, const Mesh::Object3D &mesh);

// Appends a one-line object whose vertices move into the main object.
LIBPIPEGEOMETRY_EXPORT void addContourObject(Mesh::Model3D &model, Mesh::Object3D object);

} // namespace Tavrin::Torvik::PipeGeometry
