#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Path.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Tavrin::Torvik {

// The properties of an analysed video as the video reports them.
struct LIBPIPEGEOMETRY_EXPORT VideoParameters
{
    int width = 0;
    int height = 0;
    std::uint64_t frameCount = 0;
    double fps = 0.0;

    bool operator==(const VideoParameters &other) const
    {
        return width == other.width && height == other.height && frameCount == other.frameCount
               && fps == other.fps;
    }
};

// Frame rates outside these bounds are not a video's: they are refused.
inline constexpr double minPlausibleFps = 1.0;
inline constexpr double maxPlausibleFps = 1000.0;

LIBPIPEGEOMETRY_EXPORT nlohmann::json videoParametersToJson(const VideoParameters &parameters);
// The "video_params" file; false when it could not be written.
LIBPIPEGEOMETRY_EXPORT bool saveVideoParametersToFile(const VideoParameters &parameters,
                                                      const Path &outputDirectory);
// Throws when the file cannot be read or gives an impossible frame rate.
LIBPIPEGEOMETRY_EXPORT VideoParameters readVideoParametersFromFile(const Path &path);

} // namespace Tavrin::Torvik
