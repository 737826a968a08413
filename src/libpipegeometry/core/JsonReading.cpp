#include "JsonReading.h"

#include "ErrorSite.h"
#include "ErrorsRegistry.h"
#include "FileChecks.h"
#include "Settings.h"
#include "TorvikError.h"

#include <boost/lexical_cast.hpp>
#include <spdlog/spdlog.h>

#include <cctype>
#include <cstdio>
#include <fstream>

namespace Tavrin::Torvik {

namespace {

std::string title(std::string_view label)
{
    std::string result(label);
    if (!result.empty())
        result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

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
    assertFileExtensionCorrect(allowed, path.toStdPath().extension().string());

    std::ifstream stream(path.getAbsoluteWithLongPathIfNeeded());
    assertFileOpened(stream, path, label);

    nlohmann::json value;
    try {
        value = nlohmann::json::parse(stream, nullptr, true, false);
    } catch (const nlohmann::json::parse_error &error) {
        stream.close();
        throw TorvikError(
                fmt::format("{} file is corrupted: {} (path: {})", fileTitle, error.what(), path),
                13);
    }
    stream.close();
    if (value.is_discarded())
        throw TorvikError(fmt::format("{} file is corrupted - JSON is discarded (path: {}).",
                                      fileTitle, path),
                          13);
    if (value.empty())
        throw TorvikError(fmt::format("{} file is empty (path: {}).", fileTitle, path), 14);
    SPDLOG_DEBUG("JSON object parsed from file {}:\n{}", path, value.dump(2));
    return value;
}

template<typename T>
T extractValueFromJsonInternal(const nlohmann::json &object, std::string_view key, T defaultValue)
{
    SPDLOG_TRACE("Parsing key `{}`...", key);
    if (!object.is_object())
        object.at(std::string(key)); // the JSON library's type error for a key look-up
    const auto found = object.find(key);
    if (found == object.end()) {
        SPDLOG_WARN("Missing value for key `{}` - using the default value ({}).", key,
                    defaultText(defaultValue));
        return defaultValue;
    }
    if (convertsDirectly<T>(*found))
        return found->template get<T>();

    const std::string text = found->dump();
    SPDLOG_WARN("Value for key `{}` could not be casted directly to the desired type (result of a "
                "cast to string: "
                "'{}').",
                key, text);
    const std::string stripped = stripDoubleQuotes(text);
    try {
        return boost::lexical_cast<T>(stripped);
    } catch (const boost::bad_lexical_cast &) { }
    ErrorsRegistry::getInstance().unparsableJsonKeys.emplace_back(key);
    const std::string message =
            fmt::format("Could not parse value for key `{}`: {}.", key, stripped);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 1);
    SPDLOG_WARN("{} Using a default value: {}.", "[FB]", defaultValue);
    return defaultValue;
}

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

std::string extractValueFromJson(const nlohmann::json &object, std::string_view key,
                                 const char *defaultValue)
{
    return extractValueFromJsonInternal<std::string>(object, key, std::string(defaultValue));
}

Path extractValueFromJson(const nlohmann::json &object, std::string_view key,
                          const Path &defaultValue)
{
    return Path(extractValueFromJsonInternal<std::string>(object, key,
                                                          fmt::format("{}", defaultValue)));
}

} // namespace Tavrin::Torvik
