#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <cstdint>
#include <vector>

#include <opencv2/core/mat.hpp>

namespace Tavrin::Torvik::ImageProcessing {

// A bilinear remap of 8-bit single-channel frames with fixed-point tables
// (CV_16SC2 and CV_16UC1, constant border 0), laid out once so that each run
// of eight pixels reads its sources with a few byte shuffles. Its pixels are
// those of cv::remap bit for bit: the plan checks that against cv::remap on a
// noise frame when it is made and stays unused if a single pixel differs (or
// where the processor lacks the shuffles).
class LIBPIPEGEOMETRY_EXPORT LensRemapPlan
{
public:
    LensRemapPlan(const cv::Mat &map1, const cv::Mat &map2, cv::Size sourceSize);

    bool isUsable() const { return m_usable; }
    // False, leaving the destination alone, where the plan is unusable or the
    // source is not a continuous 8-bit single-channel frame of the planned size.
    bool remap(const cv::Mat &source, cv::Mat &destination) const;

private:
    // Eight neighbouring pixels whose sources lie in two neighbouring rows and
    // within sixteen bytes of one row; the shuffles pick each pixel's two
    // source bytes from row A or row B (0x80 leaves a lane empty).
    struct Group
    {
        std::int32_t rowA;
        std::int32_t rowB;
        std::int32_t destination;
        std::uint8_t shuffleA[16];
        std::uint8_t shuffleB[16];
        std::uint16_t fractions[8];
    };
    // A pixel whose source square reaches over the frame's edge or does not fit a group.
    struct Single
    {
        std::int32_t destination;
        std::int16_t x;
        std::int16_t y;
        std::uint16_t fraction;
    };

    void remapGroups(const std::uint8_t *source, std::uint8_t *destination) const;
    void remapSingles(const std::uint8_t *source, std::uint8_t *destination) const;

    cv::Size m_size;
    std::vector<Group> m_groups;
    std::vector<Single> m_singles;
    bool m_usable = false;
};

} // namespace Tavrin::Torvik::ImageProcessing
