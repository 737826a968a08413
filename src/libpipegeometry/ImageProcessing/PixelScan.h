#pragma once

#include <cstdint>
#include <utility>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// Quick passes over 8-bit single-channel images (vector instructions through
// OpenCV's universal intrinsics).

// The smallest and the largest value; (0, 0) for an empty image.
std::pair<std::uint8_t, std::uint8_t> pixelRange(const cv::Mat &image);
// The first pixel in reading order that has the value, (-1, -1) if none has.
cv::Point firstPixelWithValue(const cv::Mat &image, std::uint8_t value);
// The bounding box of the pixels brighter than the threshold, empty if none is.
cv::Rect brightPixelsBox(const cv::Mat &image, int threshold);

} // namespace Tavrin::Torvik::ImageProcessing
