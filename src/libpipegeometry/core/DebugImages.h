/*
 * Declares the two helpers that write an image into a directory, one under a given file name and
 * one under a name put together from parts.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Path.h"

#include <string_view>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik {

LIBPIPEGEOMETRY_EXPORT Path saveImageToDirectory(const cv::Mat &image, const Path &directory,
                                                 std::string_view fileName);
// The label appears only in the trace message, not in the file name.
LIBPIPEGEOMETRY_EXPORT void saveDebugFrame(const cv::Mat &image, const Path &directory,
                                           std::string_view stem, std::string_view qualifier,
                                           std::string_view label, std::string_view extension);

} // namespace Tavrin::Torvik
