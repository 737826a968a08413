/*
 * Provides the path type shared by the file code, with a formatter for log and error messages.
 * Text converts to it implicitly, whereas a standard path has to come in through fromStdPath or
 * the tagged constructor.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include <fmt/ostream.h>

namespace Tavrin::Torvik {

// The file and directory path of the library: the caller's text as given,
// with the queries the library needs, each on the absolute form.
class LIBPIPEGEOMETRY_EXPORT Path
{
public:
    // The extra argument keeps a std::filesystem::path from converting to this class unnoticed.
    struct DummyArgToDisableConversionCtor
    { };

    Path() = default;
    Path(std::filesystem::path path, DummyArgToDisableConversionCtor);
    Path(std::string_view text);
    Path(const char *text);
    Path(const std::string &text);
    Path(std::wstring_view text);

    const std::filesystem::path &toStdPath() const;
    static Path fromStdPath(const std::filesystem::path &path);

    Path parentPath() const;
    Path absolute() const;
    static Path current();
    static Path tempDirectory();
    std::filesystem::path getAbsoluteWithLongPathIfNeeded() const;

    bool exists() const;
    bool isDirectory() const;
    bool createDirectories() const;
    void remove() const;
    void removeAll() const;
    std::string absoluteFor3rdPartyLib() const;

    // Follows the standard operator: an absolute component replaces the left side instead of being
    // appended.
    template<typename T>
    Path operator/(const T &component) const
    {
        return Path(m_path / std::filesystem::path(component), DummyArgToDisableConversionCtor{});
    }

    // Compares the stored paths without touching the disk, so "a" and "./a" differ even though
    // they name the same file.
    bool operator==(const Path &other) const { return m_path == other.m_path; }
    bool operator!=(const Path &other) const { return !(*this == other); }

private:
    std::filesystem::path m_path;
};

LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream, const Path &path);

} // namespace Tavrin::Torvik

// Formats through operator<<, so a Path can be passed straight to fmt and spdlog.
template<>
struct fmt::formatter<Tavrin::Torvik::Path> : fmt::ostream_formatter
{ };
