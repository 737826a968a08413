/*
 * Image helpers: two ways to reconstruct a region inside a mask, exact matrix comparison, a type
 * check that throws TorvikError, and text forms of matrix types and frame numbers. imreconstruct
 * walks outwards from one seed pixel, while reconstructByDilation grows a whole marker image until
 * areMatricesEqual sees no change. Both check their inputs through requireImageType before
 * touching pixels.
 */
#include "Utilities.h"

#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Tavrin::Torvik::ImageProcessing {

// The size is noted at construction, and imreconstruct compares it with the mask's size before
// indexing.
ReconstructionMask::ReconstructionMask(cv::Mat &mask)
    : mask(mask), width(mask.cols), height(mask.rows)
{ }

// Flood fill over the non-zero mask pixels joined to the seed by an edge; diagonal contact does
// not join. The result holds 0 and 1, not 0 and 255. An explicit stack replaces recursion, so a
// large region does not exhaust the call stack.
cv::Mat imreconstruct(const ReconstructionMask &mask, cv::Point seed)
{
    const int width = mask.width;
    const int height = mask.height;
    cv::Mat result = cv::Mat::zeros(height, width, CV_8UC1);
    if (seed.x < 0 || seed.x >= width || seed.y < 0 || seed.y >= height) {
        ErrorsRegistry::getInstance().markerOutsideMask = true;
        const std::string message = fmt::format(
                "Marker must be positioned within mask image (is: [x={}, y={}])!", seed.x, seed.y);
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 3);
        SPDLOG_WARN("{} Returning empty matrix as reconstruction.", "[FB]");
        return result;
    }
    requireImageType(mask.mask, CV_8UC1, "reconstruction mask");
    if (mask.mask.rows != height || mask.mask.cols != width)
        throw TorvikError("The reconstruction mask changed its size.", 3);
    // The walk reads the mask through linear indexes; a view into a larger
    // image would make it read pixels of other rows.
    const cv::Mat continuous = mask.mask.isContinuous() ? mask.mask : mask.mask.clone();
    const std::uint8_t *in = continuous.ptr<std::uint8_t>();
    std::uint8_t *out = result.ptr<std::uint8_t>();
    // Row-major index: seed (3, 2) in a mask 10 wide gives 23.
    const std::size_t seedIndex = static_cast<std::size_t>(seed.y) * width + seed.x;
    // A seed on a zero pixel selects nothing, and the result is all zeros.
    if (in[seedIndex] == 0)
        return result;

    std::vector<std::size_t> stack;
    stack.reserve(1024);
    stack.push_back(seedIndex);
    out[seedIndex] = 1;
    std::uint64_t taken = 0;
    auto visit = [&](std::size_t index) {
        if (in[index] != 0 && out[index] == 0) {
            // Marked when pushed, not when taken, so no pixel enters the stack twice and the walk
            // ends.
            out[index] = 1;
            stack.push_back(index);
        }
    };
    while (!stack.empty()) {
        if (taken > mask.iterationLimit) {
            ErrorsRegistry::getInstance().reconstructionIterationLimit = true;
            const std::string message = "Too many iterations in imreconstruct()!";
            SPDLOG_ERROR(message);
            throwIfThrowOnError(message, 22);
            SPDLOG_WARN("{} Returning a partial result as reconstruction.", "[FB]");
            // Pixels still waiting on the stack are already set in this partial result.
            return result;
        }
        const std::size_t index = stack.back();
        stack.pop_back();
        const std::size_t row = index / width;
        const std::size_t column = index % width;
        // The edge tests keep linear indexes from wrapping: in a mask 10 wide, index 19 ends its
        // row and 20 is the start of the next.
        if (row > 0)
            visit(index - width);
        if (column + 1 < static_cast<std::size_t>(width))
            visit(index + 1);
        if (row + 1 < static_cast<std::size_t>(height))
            visit(index + width);
        if (column > 0)
            visit(index - 1);
        ++taken;
    }
    return result;
}

cv::Mat reconstructByDilation(const cv::Mat &marker, const cv::Mat &mask, const cv::Mat &kernel)
{
    // On 8-bit single-channel images every pass can only raise values up to
    // 255, so the loop ends; on other types it may never settle.
    requireImageType(marker, CV_8UC1, "reconstruction marker");
    requireImageType(mask, CV_8UC1, "reconstruction mask");
    if (marker.size() != mask.size())
        throw TorvikError("Reconstruction marker and mask differ in size.", 3);
    if (marker.empty())
        return cv::Mat();
    cv::Mat result = marker.clone();
    cv::Mat previous;
    do {
        // A separate copy, since the loop condition needs the state before this pass.
        previous = result.clone();
        cv::dilate(previous, result, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                   cv::morphologyDefaultBorderValue());
        // Zero mask pixels stop the growth and ones keep the dilated value; larger mask values
        // scale it, saturating at 255.
        cv::multiply(result, mask, result, 1);
    } while (!areMatricesEqual(previous, result));
    return result;
}

bool areMatricesEqual(const cv::Mat &a, const cv::Mat &b)
{
    // Matrices of different sizes or types are simply not equal: the image
    // library's own exception would escape callers that catch ours.
    if (a.size() != b.size() || a.type() != b.type())
        return false;
    // The L1 norm sums the absolute differences, so for images with integer values only identical
    // ones pass.
    return std::abs(cv::norm(a, b, cv::NORM_L1)) < std::numeric_limits<double>::min();
}

std::string matTypeToString(int type)
{
    static const char *const depths[] = {"8U", "8S", "16U", "16S", "32S", "32F", "64F"};
    // OpenCV keeps the depth in the low three bits and the channel count minus one above them:
    // CV_8UC3 is 16, giving depth 0, 16 >> 3 = 2 and "8UC3".
    const int depth = type & 7;
    std::string text = depth < 7 ? depths[depth] : "User";
    text += 'C';
    text += static_cast<char>('1' + (type >> 3));
    return text;
}

// The word passed as what goes into the message, as in "Unsupported reconstruction mask type 8UC3:
// 8UC1 is processed."
void requireImageType(const cv::Mat &image, int type, std::string_view what)
{
    if (image.type() == type)
        return;
    throw TorvikError(fmt::format("Unsupported {} type {}: {} is processed.", what,
                                  matTypeToString(image.type()), matTypeToString(type)),
                      3);
}

std::string frameIdToString(unsigned frameId)
{
    // Pads to five digits without cutting longer numbers: 42 becomes f00042 and 123456 becomes
    // f123456.
    return fmt::format("f{:05}", frameId);
}

std::string frameLabel(std::optional<unsigned> frameId)
{
    // Frame 0 is a real number here and gives f00000; only an absent one gives the placeholder.
    return frameId ? frameIdToString(*frameId) : std::string("FRAMEID");
}

} // namespace Tavrin::Torvik::ImageProcessing
