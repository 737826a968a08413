/*
 * Compiles OpenCV's fixed-point remap tables into a list of eight-pixel groups and a list of
 * single pixels, then replays both lists on each frame. The constructor sorts the destination
 * pixels into the lists and compares a trial run with cv::remap before the plan may be used. remap
 * clears the destination and lets remapGroups and remapSingles write their separate pixels, so
 * skipped pixels stay 0. Source and destination positions are stored as linear indexes or
 * coordinates for one frame size.
 */
#include "LensRemapPlan.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CORVANE_REMAP_SHUFFLES 1
#endif

namespace Tavrin::Torvik::ImageProcessing {

namespace {

// The fixed-point tables split each source position into whole pixels and a
// fraction of 1/32 pixel in each direction (fraction = 32 * fy + fx). OpenCV
// weighs the four neighbours with 32 * (32 - fx) * (32 - fy) and so on, in
// units of 1/32768, and rounds; dividing by 32 first gives the same result.
constexpr int fractionBits = 5;
constexpr int fractionMask = (1 << fractionBits) - 1;
constexpr int one = 1 << fractionBits;
// The four weights of a pixel add up to 32 * 32 = 1024, so a shift by 10 bits divides by their
// sum.
constexpr int weightBits = 2 * fractionBits;

// Asked at run time, because remapGroups is built for SSE4.1 whatever the rest targets and must
// not run on a processor without it.
bool hasShuffles()
{
#ifdef CORVANE_REMAP_SHUFFLES
    return __builtin_cpu_supports("sse4.1");
#else
    return false;
#endif
}

} // namespace

LensRemapPlan::LensRemapPlan(const cv::Mat &map1, const cv::Mat &map2, cv::Size sourceSize)
    : m_size(map1.size())
{
    // Returning here leaves m_usable false, so remap refuses every frame. The width of at least 16
    // keeps the window start computed below from going negative.
    if (!hasShuffles() || map1.type() != CV_16SC2 || map2.type() != CV_16UC1
        || map2.size() != map1.size() || sourceSize != m_size || m_size.width < 16
        || m_size.height < 2)
        return;
    const int width = m_size.width;
    const int height = m_size.height;
    // Stricter than being in the frame: the right and lower neighbours must exist too, since a
    // group reads them without bounds checks.
    auto inside = [&](int x, int y) {
        return x >= 0 && x < width - 1 && y >= 0 && y < height - 1;
    };
    for (int row = 0; row < height; ++row) {
        const cv::Vec2s *sources = map1.ptr<cv::Vec2s>(row);
        const std::uint16_t *fractions = map2.ptr<std::uint16_t>(row);
        for (int first = 0; first < width; first += 8) {
            const int count = std::min(8, width - first);
            // A short run at the end of a row never forms a group, because a group stores eight
            // pixels at once.
            bool fits = count == 8;
            int left = width;
            int right = -1;
            int top = height;
            int bottom = -1;
            for (int i = first; i < first + count; ++i) {
                const int x = sources[i][0];
                const int y = sources[i][1];
                fits = fits && inside(x, y);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            // Sixteen bytes read from the window's start must stay in the row.
            const int start = std::min(left, width - 16);
            // The right neighbour of the rightmost source must lie in the window too. With width
            // 640 and sources from 630 to 638, start is 624 and 638 + 1 - 624 = 15 just fits.
            if (fits && right + 1 - start < 16 && bottom - top <= 1) {
                Group group{};
                group.rowA = top * width + start;
                // If all sources share one row, row B repeats row A and its shuffle is empty, so
                // the load has a valid address and adds nothing.
                group.rowB = bottom > top ? group.rowA + width : group.rowA;
                group.destination = row * width + first;
                for (int i = 0; i < 8; ++i) {
                    const cv::Vec2s source = sources[first + i];
                    const bool inRowA = source[1] == top;
                    // The window test above keeps this between 0 and 14, so offset + 1 is still a
                    // valid byte index.
                    const auto offset = static_cast<std::uint8_t>(source[0] - start);
                    const std::uint8_t lanes[2] = {offset, static_cast<std::uint8_t>(offset + 1)};
                    for (int lane = 0; lane < 2; ++lane) {
                        // A shuffle index with the high bit set yields a zero byte, which lets the
                        // two rows be merged with a plain OR.
                        group.shuffleA[2 * i + lane] = inRowA ? lanes[lane] : 0x80;
                        group.shuffleB[2 * i + lane] = inRowA ? 0x80 : lanes[lane];
                    }
                    // Keeps the low ten bits, five for each direction.
                    group.fractions[i] = fractions[first + i] & (one * one - 1);
                }
                m_groups.push_back(group);
                continue;
            }
            for (int i = first; i < first + count; ++i) {
                const int x = sources[i][0];
                const int y = sources[i][1];
                // A source at x = -1 is kept, as its right neighbour is column 0 and may still
                // contribute.
                if (x + 1 < 0 || x >= width || y + 1 < 0 || y >= height)
                    continue; // the whole source square is outside: 0
                m_singles.push_back({row * width + i, sources[i][0], sources[i][1],
                                     static_cast<std::uint16_t>(fractions[i] & (one * one - 1))});
            }
        }
    }

    // Proof on a noise frame that every pixel is cv::remap's.
    m_usable = true;
    cv::Mat noise(m_size, CV_8UC1);
    // The fixed seed makes the trial frame the same on each run.
    cv::RNG random(0x5eed);
    random.fill(noise, cv::RNG::UNIFORM, 0, 256);
    cv::Mat expected;
    cv::remap(noise, expected, map1, map2, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::Mat actual;
    if (!remap(noise, actual) || cv::norm(actual, expected, cv::NORM_INF) != 0.0) {
        SPDLOG_WARN("The shuffled remap differs from OpenCV's; frames are remapped by OpenCV.");
        m_usable = false;
        m_groups.clear();
        m_singles.clear();
    }
}

bool LensRemapPlan::remap(const cv::Mat &source, cv::Mat &destination) const
{
    // The stored indexes assume rows without padding, hence the demand for a continuous source.
    if (!m_usable || source.type() != CV_8UC1 || source.size() != m_size || !source.isContinuous())
        return false;
    destination.create(m_size, CV_8UC1);
    // Needed for the pixels in neither list. It runs before the source is read, so the two
    // matrices must not share data.
    destination.setTo(cv::Scalar(0));
    remapGroups(source.ptr<std::uint8_t>(), destination.ptr<std::uint8_t>());
    remapSingles(source.ptr<std::uint8_t>(), destination.ptr<std::uint8_t>());
    return true;
}

#ifdef CORVANE_REMAP_SHUFFLES
// Computes eight pixels per group: the shuffles collect the left and right bytes, and multiply-add
// instructions weigh them with the same integers as remapSingles.
__attribute__((target("sse4.1"))) void LensRemapPlan::remapGroups(const std::uint8_t *source,
                                                                  std::uint8_t *destination) const
{
    const int width = m_size.width;
    const __m128i mask = _mm_set1_epi16(fractionMask);
    const __m128i whole = _mm_set1_epi16(one);
    // Half of 1024, added before the shift so that it rounds to nearest.
    const __m128i half = _mm_set1_epi32(1 << (weightBits - 1));
    auto load = [](const std::uint8_t *p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    };
    for (const Group &group : m_groups) {
        const __m128i shuffleA = load(group.shuffleA);
        const __m128i shuffleB = load(group.shuffleB);
        const std::uint8_t *a = source + group.rowA;
        const std::uint8_t *b = source + group.rowB;
        // Byte pairs (left, right) of each pixel's upper and lower source row.
        const __m128i upper = _mm_or_si128(_mm_shuffle_epi8(load(a), shuffleA),
                                           _mm_shuffle_epi8(load(b), shuffleB));
        // The lower neighbours sit one row further on at the same offsets, so the same shuffles
        // serve again.
        const __m128i lower = _mm_or_si128(_mm_shuffle_epi8(load(a + width), shuffleA),
                                           _mm_shuffle_epi8(load(b + width), shuffleB));
        const __m128i fractions =
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(group.fractions));
        const __m128i fx = _mm_and_si128(fractions, mask);
        // The fractions hold ten bits, so the shift alone leaves fy between 0 and 31.
        const __m128i fy = _mm_srli_epi16(fractions, fractionBits);
        const __m128i gx = _mm_sub_epi16(whole, fx);
        const __m128i gy = _mm_sub_epi16(whole, fy);
        // No product exceeds 32 * 32 = 1024, so 16-bit lanes hold them.
        const __m128i topLeft = _mm_mullo_epi16(gx, gy);
        const __m128i topRight = _mm_mullo_epi16(fx, gy);
        const __m128i bottomLeft = _mm_mullo_epi16(gx, fy);
        const __m128i bottomRight = _mm_mullo_epi16(fx, fy);
        // Pixels 0 to 3. Each multiply-add gives left times its weight plus right times its weight
        // in 32 bits. For fx = 8 and fy = 16 the weights are 384 and 128 above, and the same
        // below.
        __m128i first = _mm_add_epi32(
                _mm_madd_epi16(_mm_cvtepu8_epi16(upper), _mm_unpacklo_epi16(topLeft, topRight)),
                _mm_madd_epi16(_mm_cvtepu8_epi16(lower),
                               _mm_unpacklo_epi16(bottomLeft, bottomRight)));
        // Pixels 4 to 7, from the upper eight bytes and the upper weights.
        __m128i second = _mm_add_epi32(_mm_madd_epi16(_mm_cvtepu8_epi16(_mm_srli_si128(upper, 8)),
                                                      _mm_unpackhi_epi16(topLeft, topRight)),
                                       _mm_madd_epi16(_mm_cvtepu8_epi16(_mm_srli_si128(lower, 8)),
                                                      _mm_unpackhi_epi16(bottomLeft, bottomRight)));
        // The largest case, (255 * 1024 + 512) >> 10, is 255, so the packing below never has to
        // clip.
        first = _mm_srai_epi32(_mm_add_epi32(first, half), weightBits);
        second = _mm_srai_epi32(_mm_add_epi32(second, half), weightBits);
        const __m128i pixels =
                _mm_packus_epi16(_mm_packs_epi32(first, second), _mm_setzero_si128());
        // Writes exactly eight bytes, leaving the pixels of neighbouring groups and singles alone.
        _mm_storel_epi64(reinterpret_cast<__m128i *>(destination + group.destination), pixels);
    }
}
#else
// Without the shuffles the constructor returns before making groups, so there is nothing to do.
void LensRemapPlan::remapGroups(const std::uint8_t *, std::uint8_t *) const { }
#endif

void LensRemapPlan::remapSingles(const std::uint8_t *source, std::uint8_t *destination) const
{
    const int width = m_size.width;
    const int height = m_size.height;
    // Neighbours outside the frame count as 0, like the constant border of the cv::remap call in
    // the constructor.
    auto pixel = [&](int x, int y) -> int {
        return x >= 0 && x < width && y >= 0 && y < height ? source[y * width + x] : 0;
    };
    for (const Single &single : m_singles) {
        const int fx = single.fraction & fractionMask;
        const int fy = single.fraction >> fractionBits;
        // With fx = 8, fy = 16, left neighbours 100 and right neighbours 200, the sum is 128000
        // and the result 125.
        const int sum = pixel(single.x, single.y) * (one - fx) * (one - fy)
                        + pixel(single.x + 1, single.y) * fx * (one - fy)
                        + pixel(single.x, single.y + 1) * (one - fx) * fy
                        + pixel(single.x + 1, single.y + 1) * fx * fy;
        destination[single.destination] =
                static_cast<std::uint8_t>((sum + (1 << (weightBits - 1))) >> weightBits);
    }
}

} // namespace Tavrin::Torvik::ImageProcessing
