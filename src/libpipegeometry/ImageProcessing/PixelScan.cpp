/*
 * Scans 8-bit single-channel images row by row for their value range, for a given value, or for
 * the box around bright pixels. Full vectors are handled first and a scalar loop finishes each
 * row, so widths need not be a multiple of the vector size. Rows are reached through their own
 * pointers, so views into larger images work too.
 */
#include "PixelScan.h"

#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Tavrin::Torvik::ImageProcessing {

namespace {

// Widens the given range and does not reset it, so callers start with 255 and 0 and can carry the
// range from row to row.
void rowRange(const std::uint8_t *row, int width, std::uint8_t &lowest, std::uint8_t &highest)
{
    int x = 0;
#if CV_SIMD
    // The first load reads a whole vector, so narrower rows go straight to the scalar loop.
    if (width >= cv::v_uint8::nlanes) {
        cv::v_uint8 low = cv::vx_load(row);
        cv::v_uint8 high = low;
        for (; x + cv::v_uint8::nlanes <= width; x += cv::v_uint8::nlanes) {
            const cv::v_uint8 values = cv::vx_load(row + x);
            low = cv::v_min(low, values);
            high = cv::v_max(high, values);
        }
        lowest = std::min(lowest, cv::v_reduce_min(low));
        highest = std::max(highest, cv::v_reduce_max(high));
    }
#endif
    // With 32 lanes and a width of 70, the vectors cover 0 to 63 and this loop 64 to 69.
    for (; x < width; ++x) {
        lowest = std::min(lowest, row[x]);
        highest = std::max(highest, row[x]);
    }
}

std::uint8_t rowMaximum(const std::uint8_t *row, int width)
{
    std::uint8_t lowest = 255;
    std::uint8_t highest = 0;
    rowRange(row, width, lowest, highest);
    return highest;
}

} // namespace

std::pair<std::uint8_t, std::uint8_t> pixelRange(const cv::Mat &image)
{
    CV_Assert(image.type() == CV_8UC1);
    if (image.empty())
        return {0, 0};
    std::uint8_t lowest = 255;
    std::uint8_t highest = 0;
    for (int y = 0; y < image.rows; ++y)
        rowRange(image.ptr<std::uint8_t>(y), image.cols, lowest, highest);
    return {lowest, highest};
}

cv::Point firstPixelWithValue(const cv::Mat &image, std::uint8_t value)
{
    CV_Assert(image.type() == CV_8UC1);
    for (int y = 0; y < image.rows; ++y) {
        const std::uint8_t *row = image.ptr<std::uint8_t>(y);
        // memchr finds the leftmost match, and rows run from the top, which gives reading order.
        if (const void *found = std::memchr(row, value, static_cast<std::size_t>(image.cols)))
            return {static_cast<int>(static_cast<const std::uint8_t *>(found) - row), y};
    }
    return {-1, -1};
}

cv::Rect brightPixelsBox(const cv::Mat &image, int threshold)
{
    CV_Assert(image.type() == CV_8UC1);
    // No byte exceeds 255 and every byte exceeds a negative threshold. Both cases must leave
    // before the cast below, which would wrap 256 to 0 and -1 to 255.
    if (image.empty() || threshold >= 255)
        return {};
    if (threshold < 0)
        return {0, 0, image.cols, image.rows};
    const auto limit = static_cast<std::uint8_t>(threshold);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.rows; ++y) {
        if (rowMaximum(image.ptr<std::uint8_t>(y), image.cols) > limit) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (top < 0)
        return {};
    // Column maxima over the rows that hold bright pixels.
    std::vector<std::uint8_t> columns(image.ptr<std::uint8_t>(top),
                                      image.ptr<std::uint8_t>(top) + image.cols);
    // Dark rows in between do no harm, as their values cannot lift a column above the limit.
    for (int y = top + 1; y <= bottom; ++y) {
        const std::uint8_t *row = image.ptr<std::uint8_t>(y);
        int x = 0;
#if CV_SIMD
        for (; x + cv::v_uint8::nlanes <= image.cols; x += cv::v_uint8::nlanes)
            cv::v_store(columns.data() + x,
                        cv::v_max(cv::vx_load(columns.data() + x), cv::vx_load(row + x)));
#endif
        for (; x < image.cols; ++x)
            columns[x] = std::max(columns[x], row[x]);
    }
    const auto bright = [limit](std::uint8_t value) {
        return value > limit;
    };
    // The top row has a bright pixel, so both searches succeed.
    const int left = static_cast<int>(std::find_if(columns.begin(), columns.end(), bright)
                                      - columns.begin());
    // With 10 columns and the last bright one at 6, the reverse search stops after 3 steps, and 10
    // - 3 - 1 = 6.
    const int right = static_cast<int>(columns.rend()
                                       - std::find_if(columns.rbegin(), columns.rend(), bright))
                      - 1;
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace Tavrin::Torvik::ImageProcessing
