/*
 * Checks files and directories before they are used and turns failures into coded errors. A
 * missing or unopened file always throws TorvikError, whereas a wrong extension or an unusable
 * output directory goes through throwIfThrowOnError and is otherwise survived with a warning or a
 * fall-back. The overloads for streams and for a single file type only forward to one shared
 * implementation each.
 */
#include "FileChecks.h"

#include "EnumLabels.h"
#include "ErrorSite.h"
#include "Settings.h"
#include "TorvikError.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>

namespace Tavrin::Torvik {

namespace {

// Without a label the message reads "Unable to open the file", because the word "the" takes the
// label's place.
void assertOpen(bool open, const Path &path, std::optional<std::string_view> label)
{
    if (!open) {
        throw TorvikError(
                fmt::format(
                        "Unable to open {} file: `{}`. Check if it isn't opened by another program "
                        "and you have proper permissions.",
                        label.value_or("the"), path),
                12);
    }
}

} // namespace

void assertFileExists(const Path &path, std::string_view label)
{
    if (!path.exists()) {
        throw TorvikError(
                fmt::format("Incorrect {} file path or the file does not exist (path: `{}`).",
                            label, path),
                10);
    }
}

void assertFileOpened(const std::ifstream &stream, const Path &path,
                      std::optional<std::string_view> label)
{
    assertOpen(stream.is_open(), path, label);
}

void assertFileOpened(const std::ofstream &stream, const Path &path,
                      std::optional<std::string_view> label)
{
    assertOpen(stream.is_open(), path, label);
}

void assertFileExtensionCorrect(Presets::FileIO::FileType wanted, std::string_view extension)
{
    // The braces select the initializer-list overload; a bare argument would call this function
    // again.
    assertFileExtensionCorrect({wanted}, extension);
}

void assertFileExtensionCorrect(std::initializer_list<Presets::FileIO::FileType> allowed,
                                std::string_view extension)
{
    // The whole extension is compared as text; readJson passes it with the leading dot, such as
    // ".json".
    const bool matches = std::any_of(
            allowed.begin(), allowed.end(), [extension](Presets::FileIO::FileType type) {
                return Presets::FileIO::fileTypeExtensions.at(type) == extension;
            });
    if (matches)
        return;
    const std::string message =
            fmt::format("Invalid file extension. {} files are not supported.", extension);
    // The message is logged before the possible throw, so it is on record in both modes.
    SPDLOG_WARN(message);
    throwIfThrowOnError(message, 15);
}

// Returns the wanted directory if it exists or can be created, otherwise the system's temporary
// directory. With ThrowOnError on, a path to a file ends in code 17 and a failed creation in code
// 16.
Path getValidOutputDirectory(const Path &wanted)
{
    if (wanted.exists()) {
        if (wanted.isDirectory())
            return wanted;
        const std::string message =
                fmt::format("The path leads to a file instead of a directory: {}.", wanted);
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 17);
    } else {
        bool created = false;
        try {
            created = wanted.createDirectories();
        } catch (const std::filesystem::filesystem_error &) {
            // An exception and a plain false result are treated alike, so both reach the same
            // message and fall-back.
            created = false;
        }
        if (created)
            return wanted;
        const std::string message =
                fmt::format("Failed to create output directory: {}. Check permissions.", wanted);
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 16);
    }
    const Path fallBack = Path::tempDirectory();
    SPDLOG_WARN("{} Using fall-back directory: {}.", "[FB]", fallBack);
    return fallBack;
}

} // namespace Tavrin::Torvik
