#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Vector3.h"

#include <vector>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik {

// The mean of the points; NaN coordinates for an empty list.
LIBPIPEGEOMETRY_EXPORT Vector3 computeMeanPoint(const std::vector<Vector3> &points);

namespace PipeGeometry {

// One cross-section: the x of its cutting plane and the contour found there.
struct CrossSectionsContainerEntry
{
    float distance = 0.f;
    std::vector<Vector3> points;
};

// The contour's (y, z) points centred on their mean, as a closed polygon in
// a square 8-bit three-channel image.
LIBPIPEGEOMETRY_EXPORT cv::Mat drawCrossSectionContour(const std::vector<Vector3> &contour,
                                                       int imageSize, bool markPoints);

} // namespace PipeGeometry
} // namespace Tavrin::Torvik
