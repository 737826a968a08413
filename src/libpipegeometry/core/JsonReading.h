#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Enums.h"
#include "Path.h"
#include "TorvikError.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Tavrin::Torvik {

// Bounds of every JSON file the library reads. No valid file comes near them;
// they keep a hostile file from exhausting the stack or the memory.
inline constexpr int maxJsonNestingDepth = 32;
inline constexpr std::uintmax_t maxJsonFileSize = 64 * 1024 * 1024;

// A number that its target type cannot hold: an integer beyond 32 bits, a
// real beyond the float range, a non-zero real that would become 0, a negative
// value for an unsigned key. Always thrown (code 1), whatever ThrowOnError says.
class LIBPIPEGEOMETRY_EXPORT JsonValueOutOfRange : public TorvikError
{
public:
    using TorvikError::TorvikError;
    ~JsonValueOutOfRange() override;
};

// Reads one JSON file; missing, unopenable, corrupted, empty, too large or too
// deeply nested files always throw.
LIBPIPEGEOMETRY_EXPORT nlohmann::json readJson(const Path &path, std::string_view label,
                                               Presets::FileIO::FileType wanted);
LIBPIPEGEOMETRY_EXPORT nlohmann::json readJson(
        const Path &path, std::string_view label,
        std::initializer_list<Presets::FileIO::FileType> allowed);

// Tolerant key extraction: a missing key gives the default, a value of another
// JSON kind is converted from its text. Instances: bool, int, unsigned,
// float, double, std::string.
template<typename T>
LIBPIPEGEOMETRY_EXPORT T extractValueFromJsonInternal(const nlohmann::json &object,
                                                      std::string_view key, T defaultValue);

LIBPIPEGEOMETRY_EXPORT bool extractValueFromJson(const nlohmann::json &object, std::string_view key,
                                                 bool defaultValue);
LIBPIPEGEOMETRY_EXPORT std::string extractValueFromJson(const nlohmann::json &object,
                                                        std::string_view key,
                                                        const char *defaultValue);
LIBPIPEGEOMETRY_EXPORT Path extractValueFromJson(const nlohmann::json &object, std::string_view key,
                                                 const Path &defaultValue);

// Drops one leading and one trailing double quote of a value's JSON text.
LIBPIPEGEOMETRY_EXPORT std::string stripDoubleQuotes(std::string text);

} // namespace Tavrin::Torvik
