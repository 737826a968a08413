#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ToFTriangulation.h"

#include <cstdint>
#include <string>

namespace Tavrin::Torvik::PipeGeometry {

// Neither side of a preview image exceeds this many pixels: a long pipe at the
// requested scale would need gigabytes.
inline constexpr double maxTriangulationPreviewSide = 8000.0;

// The scale actually used: the requested one, reduced so that both sides fit.
LIBPIPEGEOMETRY_EXPORT double triangulationPreviewScale(const TriangulationRectangle &rectangle,
                                                        double scale);

// Writes "<run>_triangulation_<name>.png" and "<run>_tessellation_<name>.png"
// of the unrolled wall into the analysed-frames directory of the run.
LIBPIPEGEOMETRY_EXPORT void saveTriangulationPreviews(TofSubdivision &subdivision,
                                                      std::uint64_t vertexCount,
                                                      const TriangulationRectangle &rectangle,
                                                      const CylindricalPointsStruct &cylindrical,
                                                      const std::string &name, double scale);

} // namespace Tavrin::Torvik::PipeGeometry
