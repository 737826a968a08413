/*
 * Copies the third channel of a frame into a new single-channel image. Three-channel 8-bit frames
 * go through a byte-shuffle loop when the processor supports it, and other frames through
 * cv::extractChannel.
 */
#include "RedChannel.h"

#include <opencv2/core.hpp>

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CORVANE_RED_SHUFFLES 1
#endif

namespace Tavrin::Torvik::ImageProcessing {

namespace {

#ifdef CORVANE_RED_SHUFFLES
// Sixteen pixels (48 bytes) at a time: the red bytes 2, 5, ..., 47 gathered
// from the three 16-byte parts.
__attribute__((target("ssse3"))) void splitRedRow(const std::uint8_t *in, std::uint8_t *out,
                                                  int width)
{
    const __m128i fromFirst =
            _mm_setr_epi8(2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    // Pixel 5 has its red at byte 3 * 5 + 2 = 17, which is byte 1 of the second part. The -1
    // entries give zero bytes, so the three parts can be joined with OR.
    const __m128i fromSecond =
            _mm_setr_epi8(-1, -1, -1, -1, -1, 1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1);
    const __m128i fromThird =
            _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        // The three loads cover exactly the 48 bytes of these 16 pixels, so they never pass the
        // end of the row.
        const auto *p = reinterpret_cast<const __m128i *>(in + 3 * x);
        const __m128i red =
                _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(_mm_loadu_si128(p), fromFirst),
                                          _mm_shuffle_epi8(_mm_loadu_si128(p + 1), fromSecond)),
                             _mm_shuffle_epi8(_mm_loadu_si128(p + 2), fromThird));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), red);
    }
    // Up to 15 remaining pixels.
    for (; x < width; ++x)
        out[x] = in[3 * x + 2];
}
#endif

} // namespace

cv::Mat extractRedChannel(const cv::Mat &frame)
{
    cv::Mat red;
#ifdef CORVANE_RED_SHUFFLES
    // splitRedRow steps three bytes per pixel, so frames with alpha must not enter here.
    if (frame.type() == CV_8UC3 && __builtin_cpu_supports("ssse3")) {
        red.create(frame.size(), CV_8UC1);
        for (int row = 0; row < frame.rows; ++row)
            splitRedRow(frame.ptr<std::uint8_t>(row), red.ptr<std::uint8_t>(row), frame.cols);
        return red;
    }
#endif
    cv::extractChannel(frame, red, 2);
    return red;
}

} // namespace Tavrin::Torvik::ImageProcessing
