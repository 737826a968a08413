#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// The red channel (the third) of an 8-bit blue-green-red frame with or without
// alpha, as cv::extractChannel gives it; three-channel rows are split with byte
// shuffles where the processor has them, several times faster.
LIBPIPEGEOMETRY_EXPORT cv::Mat extractRedChannel(const cv::Mat &frame);

} // namespace Tavrin::Torvik::ImageProcessing
