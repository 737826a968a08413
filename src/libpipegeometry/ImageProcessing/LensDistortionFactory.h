#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <optional>
#include <string>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// OpenCV's pinhole model: five coefficients (k1, k2, p1, p2, k3) and the
// camera matrix. Copies share the matrix data; nothing changes it after build.
struct LIBPIPEGEOMETRY_EXPORT LensDistortionParameters
{
    LensDistortionParameters();
    LensDistortionParameters(cv::Mat coefficients, cv::Mat cameraMatrix);

    cv::Mat coefficients;
    cv::Mat cameraMatrix;
};

class LIBPIPEGEOMETRY_EXPORT LensDistortionFactory
{
public:
    // The "LensDistortion" text: 14 numbers separated by "," or ";".
    static std::optional<LensDistortionParameters> fromString(const std::string &text);
    static std::optional<LensDistortionParameters> createIdentity();
};

} // namespace Tavrin::Torvik::ImageProcessing
