#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// The 0/1 mask (8-bit, one channel) that imreconstruct fills in; the mask must outlive the record
// and its data must be continuous.
struct LIBPIPEGEOMETRY_EXPORT ReconstructionMask
{
    explicit ReconstructionMask(cv::Mat &mask);

    cv::Mat &mask;
    int width;
    int height;
    std::uint64_t iterationLimit = 70650;
};

// The 4-connected region of mask pixels that holds the seed, as a 0/1 matrix.
LIBPIPEGEOMETRY_EXPORT cv::Mat imreconstruct(const ReconstructionMask &mask, cv::Point seed);
LIBPIPEGEOMETRY_EXPORT cv::Mat reconstructByDilation(const cv::Mat &marker, const cv::Mat &mask,
                                                     const cv::Mat &kernel);
LIBPIPEGEOMETRY_EXPORT bool areMatricesEqual(const cv::Mat &a, const cv::Mat &b);
LIBPIPEGEOMETRY_EXPORT std::string matTypeToString(int type);
// Refuses an image of another type with code 3 (always), naming what it is.
LIBPIPEGEOMETRY_EXPORT void requireImageType(const cv::Mat &image, int type, std::string_view what);
LIBPIPEGEOMETRY_EXPORT std::string frameIdToString(unsigned frameId);
LIBPIPEGEOMETRY_EXPORT std::string frameLabel(std::optional<unsigned> frameId);

} // namespace Tavrin::Torvik::ImageProcessing
