#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Path.h"

#include <string>

namespace Tavrin::Torvik::ImageProcessing {

// Thresholds and spot sizes of the laser-spot detection.
struct LIBPIPEGEOMETRY_EXPORT ImageProcessingConfig
{
    int contrast = 2;
    int minThreshold = 60;
    int maxThreshold = 255;
    int thresholdStep = 97;
    int filterSize = 5;
    int minSpotSize = 10;
    int maxSpotSize = 10000;
    bool useManualThresholding = false;
};

LIBPIPEGEOMETRY_EXPORT ImageProcessingConfig
readImageProcessingConfig(const Path &path, const std::string &cameraName);

// Throws TorvikError (code 2) naming the first value out of its range.
LIBPIPEGEOMETRY_EXPORT void validateImageProcessingConfig(const ImageProcessingConfig &config);

} // namespace Tavrin::Torvik::ImageProcessing
