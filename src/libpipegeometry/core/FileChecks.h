/*
 * Declares the checks that guard file access, from existence and opening to extension and output
 * directory.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Enums.h"
#include "Path.h"

#include <fstream>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace Tavrin::Torvik {

// The label names the kind of file in the message, for example "settings".
LIBPIPEGEOMETRY_EXPORT void assertFileExists(const Path &path, std::string_view label);
// Call it right after constructing the stream, which does not throw by itself when opening fails.
LIBPIPEGEOMETRY_EXPORT void assertFileOpened(const std::ifstream &stream, const Path &path,
                                             std::optional<std::string_view> label = std::nullopt);
LIBPIPEGEOMETRY_EXPORT void assertFileOpened(const std::ofstream &stream, const Path &path,
                                             std::optional<std::string_view> label = std::nullopt);
// Returns normally on a mismatch unless ThrowOnError is on.
LIBPIPEGEOMETRY_EXPORT void assertFileExtensionCorrect(Presets::FileIO::FileType wanted,
                                                       std::string_view extension);
// Any of several types: the video reader takes each of its container formats.
LIBPIPEGEOMETRY_EXPORT void assertFileExtensionCorrect(
        std::initializer_list<Presets::FileIO::FileType> allowed, std::string_view extension);
// The result can differ from the argument, so callers must go on with the returned path.
LIBPIPEGEOMETRY_EXPORT Path getValidOutputDirectory(const Path &wanted);

} // namespace Tavrin::Torvik
