/*
 * Reads a JSON file into memory under fixed limits and pulls typed values out of it by key.
 * readJson checks existence, extension, size and nesting before it parses, and throws when the
 * content is unusable. extractValueFromJsonInternal then tries a direct conversion, next a
 * conversion from the value's text, and last the caller's default; the plain overloads only choose
 * its type. Numbers that do not fit their target leave through refuseOutOfRange, while unparsable
 * values obey ThrowOnError. Keys with either fault are recorded in ErrorsRegistry.
 */
#include "JsonReading.h"

#include "ErrorSite.h"
#include "ErrorsRegistry.h"
#include "FileChecks.h"
#include "Settings.h"
#include "TorvikError.h"

#include <boost/lexical_cast.hpp>
#include <spdlog/spdlog.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

namespace Tavrin::Torvik {

namespace {

std::string title(std::string_view label)
{
    std::string result(label);
    // The cast to unsigned char is needed because std::toupper is undefined for negative char
    // values.
    if (!result.empty())
        result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

// Gives the text of a default value for the log: a bool prints as 1 or 0 and a real with six
// decimals, so 0.01f reads 0.010000.
template<typename T>
std::string defaultText(const T &value)
{
    char buffer[64];
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        std::snprintf(buffer, sizeof buffer, "%d", value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, unsigned>) {
        std::snprintf(buffer, sizeof buffer, "%u", value);
    } else if constexpr (std::is_integral_v<T>) {
        std::snprintf(buffer, sizeof buffer, "%d", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    }
    return buffer;
}

// Whether arrays and objects nest deeper than the bound; brackets inside strings
// do not count. Unbalanced text is left to the parser to refuse.
bool jsonNestsDeeperThan(std::string_view text, int bound)
{
    // Counts the brackets open at this point. With a bound of 2, [[]] passes, while the third
    // bracket of [[[ ends the scan.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash covers exactly one following character, so an escaped quote does not end
            // the string and a bracket after it stays uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > bound)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Gives a finite number as T, or nothing. For a float, 1e39 lies past the largest value and 1e-50
// would round to 0, so both are refused, while a real 0 passes. A double target only needs the
// number to be finite.
template<typename T>
std::optional<T> narrowJsonReal(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    if constexpr (std::is_same_v<T, float>) {
        if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max()))
            return std::nullopt;
        const float narrowed = static_cast<float>(number);
        if (narrowed == 0.f && number != 0.0)
            return std::nullopt;
        return narrowed;
    }
    return static_cast<T>(number);
}

// A JSON number or boolean as T, or nothing when T cannot hold it. The JSON
// library's own conversion would wrap integers and overflow reals silently.
template<typename T>
std::optional<T> narrowJsonNumber(const nlohmann::json &value)
{
    if (value.is_boolean())
        return static_cast<T>(value.get<bool>());
    if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        // Tested first, because is_number_integer is true for unsigned values as well, and reading
        // a very large one as int64 would change it. 3000000000 fits an unsigned but not an int.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(Limits::max()))
                return std::nullopt;
            return static_cast<T>(number);
        }
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            // This refuses -1 for an unsigned target, whose minimum is 0.
            if (number < static_cast<std::int64_t>(Limits::min())
                || number > static_cast<std::int64_t>(Limits::max()))
                return std::nullopt;
            return static_cast<T>(number);
        }
        // The fraction is dropped before the range check: 2.9 gives 2, and -0.5 gives 0 even for
        // an unsigned target.
        const double truncated = std::trunc(value.get<double>());
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(truncated >= static_cast<double>(Limits::min())
              && truncated <= static_cast<double>(Limits::max())))
            return std::nullopt;
        return static_cast<T>(truncated);
    } else {
        return narrowJsonReal<T>(value.get<double>());
    }
}

// Boost's cast reads "1e-50" as 0, accepts "inf" and "nan", and wraps "-1" for
// an unsigned target; those results are out of range, not values.
template<typename T>
bool lexicalResultFits(const std::string &text, const T &value)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            return false;
        // A zero result counts only if strtod also reads the text as zero: for a float target
        // "0.0" passes and "1e-50" does not.
        return value != 0 || std::strtod(text.c_str(), nullptr) == 0.0;
    } else if constexpr (std::is_unsigned_v<T> && !std::is_same_v<T, bool>) {
        // A minus sign is accepted only together with the value 0, so "-0" passes, while "-1",
        // wrapped to a large number, does not.
        return value == 0 || text.empty() || text.front() != '-';
    }
    return true;
}

// Records the key, logs and throws without asking ThrowOnError, so no default silently replaces
// the number. The direct conversion and the conversion from text both end here when the range is
// exceeded.
[[noreturn]] void refuseOutOfRange(std::string_view key, const std::string &text)
{
    ErrorsRegistry::getInstance().unparsableJsonKeys.emplace_back(key);
    const std::string message =
            fmt::format("Value for key `{}` is out of the range of its type: {}.", key, text);
    SPDLOG_ERROR(message);
    throw JsonValueOutOfRange(message, 1);
}

// Tells whether the JSON kind suits T without a detour through text. A bool key takes only true or
// false, while a numeric key takes a boolean too, with true becoming 1.
template<typename T>
bool convertsDirectly(const nlohmann::json &value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value.is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        return value.is_string();
    else
        return value.is_number() || value.is_boolean();
}

} // namespace

JsonValueOutOfRange::~JsonValueOutOfRange() = default;

// Looks only at the two ends: a quoted 72 becomes 72 and a lone quote becomes an empty text.
// Quotes and escapes inside stay as they are.
std::string stripDoubleQuotes(std::string text)
{
    if (text.empty())
        return text;
    if (text.front() == '"') {
        text.erase(0, 1);
        if (!text.empty() && text.back() == '"')
            text.pop_back();
    } else if (text.back() == '"') {
        text.pop_back();
    }
    return text;
}

nlohmann::json readJson(const Path &path, std::string_view label, Presets::FileIO::FileType wanted)
{
    return readJson(path, label, {wanted});
}

nlohmann::json readJson(const Path &path, std::string_view label,
                        std::initializer_list<Presets::FileIO::FileType> allowed)
{
    const std::string fileTitle = title(label);
    assertFileExists(path, label);
    // A wrong extension only warns unless ThrowOnError is on, so reading may continue with such a
    // file.
    assertFileExtensionCorrect(allowed, path.toStdPath().extension().string());

    const auto tooLarge = [&] {
        return TorvikError(
                fmt::format("{} file is corrupted: it is larger than {} bytes (path: {})",
                            fileTitle, maxJsonFileSize, path),
                13);
    };
    std::error_code sizeError;
    const std::uintmax_t size =
            std::filesystem::file_size(path.getAbsoluteWithLongPathIfNeeded(), sizeError);
    // A failed size query is ignored here, because the read loop below applies the same bound to
    // the bytes it receives. A file of exactly maxJsonFileSize bytes is accepted.
    if (!sizeError && size > maxJsonFileSize)
        throw tooLarge();

    std::ifstream stream(path.getAbsoluteWithLongPathIfNeeded(), std::ios::binary);
    assertFileOpened(stream, path, label);
    // Never more than the bound, whatever size the file claimed.
    std::string text;
    char chunk[65536];
    // The last read usually falls short and puts the stream in its fail state, so gcount has to
    // tell whether bytes are left to add. With 70000 bytes, the first pass adds 65536, the second
    // 4464, and the third gets none and ends the loop.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(stream.gcount()));
        if (text.size() > maxJsonFileSize)
            throw tooLarge();
    }
    stream.close();
    // The parser itself does not recurse, but walking, printing and copying the
    // value does: a deep file could exhaust the stack there.
    if (jsonNestsDeeperThan(text, maxJsonNestingDepth))
        throw TorvikError(fmt::format("{} file is corrupted: nesting deeper than {} levels "
                                      "(path: {})",
                                      fileTitle, maxJsonNestingDepth, path),
                          13);

    nlohmann::json value;
    try {
        // The two flags let a syntax error throw and make comments in the file an error.
        value = nlohmann::json::parse(text, nullptr, true, false);
    } catch (const nlohmann::json::exception &error) {
        // Not only a parse error: a number past a double's range (1e500) is an out_of_range
        // error of its own, and the readers fall back only on this library's error.
        throw TorvikError(
                fmt::format("{} file is corrupted: {} (path: {})", fileTitle, error.what(), path),
                13);
    }
    if (value.is_discarded())
        throw TorvikError(fmt::format("{} file is corrupted - JSON is discarded (path: {}).",
                                      fileTitle, path),
                          13);
    // True for null, {} and [], but not for a bare number or string. A caller that needs an object
    // must still test for one, as Settings::readFromPath does.
    if (value.empty())
        throw TorvikError(fmt::format("{} file is empty (path: {}).", fileTitle, path), 14);
    // The indented text of a large file costs seconds and hundreds of megabytes.
    if (spdlog::default_logger_raw()->should_log(spdlog::level::debug))
        SPDLOG_DEBUG("JSON object parsed from file {}:\n{}", path, value.dump(2));
    return value;
}

template<typename T>
T extractValueFromJsonInternal(const nlohmann::json &object, std::string_view key, T defaultValue)
{
    SPDLOG_TRACE("Parsing key `{}`...", key);
    // Without this test, find would report nothing for an array or a number, and the wrong kind of
    // document would pass for a missing key.
    if (!object.is_object())
        object.at(std::string(key)); // the JSON library's type error for a key look-up
    const auto found = object.find(key);
    // A missing key gives a warning and the default; it leaves no registry entry and does not
    // throw even with ThrowOnError on.
    if (found == object.end()) {
        SPDLOG_WARN("Missing value for key `{}` - using the default value ({}).", key,
                    defaultText(defaultValue));
        return defaultValue;
    }
    if (convertsDirectly<T>(*found)) {
        // Only numbers can exceed their target, so bool and std::string skip the range check.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            const std::optional<T> narrowed = narrowJsonNumber<T>(*found);
            if (!narrowed)
                refuseOutOfRange(key, found->dump());
            return *narrowed;
        } else {
            return found->template get<T>();
        }
    }

    // A value of another kind is read from its JSON text. For an int key the string "72" gives 72,
    // while the string "7.5" cannot be cast and ends in the default; the bare number 7.5 has
    // already taken the direct path and become 7.
    const std::string text = found->dump();
    SPDLOG_WARN("Value for key `{}` could not be casted directly to the desired type (result of a "
                "cast to string: "
                "'{}').",
                key, text);
    const std::string stripped = stripDoubleQuotes(text);
    // Stays empty when the cast fails. For a bool the text 1 converts but the word true does not,
    // whereas a std::string accepts any text, so null becomes the word "null".
    std::optional<T> cast;
    try {
        cast = boost::lexical_cast<T>(stripped);
    } catch (const boost::bad_lexical_cast &) { }
    if (cast) {
        if (!lexicalResultFits(stripped, *cast))
            refuseOutOfRange(key, stripped);
        return *cast;
    }
    // Recorded before the possible throw, so the registry holds the key in both modes.
    ErrorsRegistry::getInstance().unparsableJsonKeys.emplace_back(key);
    const std::string message =
            fmt::format("Could not parse value for key `{}`: {}.", key, stripped);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 1);
    SPDLOG_WARN("{} Using a default value: {}.", "[FB]", defaultValue);
    return defaultValue;
}

// The template's body is in this source file, so other source files can link only to the six
// instances listed here. A further type needs its own line.
template LIBPIPEGEOMETRY_EXPORT bool extractValueFromJsonInternal<bool>(const nlohmann::json &,
                                                                        std::string_view, bool);
template LIBPIPEGEOMETRY_EXPORT int extractValueFromJsonInternal<int>(const nlohmann::json &,
                                                                      std::string_view, int);
template LIBPIPEGEOMETRY_EXPORT unsigned extractValueFromJsonInternal<unsigned>(
        const nlohmann::json &, std::string_view, unsigned);
template LIBPIPEGEOMETRY_EXPORT float extractValueFromJsonInternal<float>(const nlohmann::json &,
                                                                          std::string_view, float);
template LIBPIPEGEOMETRY_EXPORT double extractValueFromJsonInternal<double>(const nlohmann::json &,
                                                                            std::string_view,
                                                                            double);
template LIBPIPEGEOMETRY_EXPORT std::string extractValueFromJsonInternal<std::string>(
        const nlohmann::json &, std::string_view, std::string);

bool extractValueFromJson(const nlohmann::json &object, std::string_view key, bool defaultValue)
{
    return extractValueFromJsonInternal<bool>(object, key, defaultValue);
}

// Takes string literals, which would otherwise convert to bool and select the overload above.
std::string extractValueFromJson(const nlohmann::json &object, std::string_view key,
                                 const char *defaultValue)
{
    return extractValueFromJsonInternal<std::string>(object, key, std::string(defaultValue));
}

// The default is passed on as text and the result is built into a Path again, so file value and
// default go through the same extraction.
Path extractValueFromJson(const nlohmann::json &object, std::string_view key,
                          const Path &defaultValue)
{
    return Path(extractValueFromJsonInternal<std::string>(object, key,
                                                          fmt::format("{}", defaultValue)));
}

} // namespace Tavrin::Torvik
