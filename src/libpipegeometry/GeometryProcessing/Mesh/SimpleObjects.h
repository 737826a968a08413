#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Model3D.h"

namespace Tavrin::Torvik::PipeGeometry::Mesh {

// A closed box along x: width along y, height along z; the origin is the
// centre of the face at the smaller x.
LIBPIPEGEOMETRY_EXPORT Object3D createBoxObject(float width, float height, float length,
                                                float originX, float originY, float originZ);
// An open tube along the x axis with an elliptic section (height along z, width
// along y); no segments give an empty object.
LIBPIPEGEOMETRY_EXPORT Object3D createTubeObject(int segments, float height, float width,
                                                 float length);

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
