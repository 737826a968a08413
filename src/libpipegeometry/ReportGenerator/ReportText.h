#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Path.h"

#include <string>
#include <string_view>

namespace Tavrin::Torvik::Reporting {

// Whole text files of the report; code 12 when the file cannot be opened.
LIBPIPEGEOMETRY_EXPORT std::string readTextFile(const Path &path);
LIBPIPEGEOMETRY_EXPORT void writeTextFile(const Path &path, std::string_view text);

// "\command{\name}{value}"
LIBPIPEGEOMETRY_EXPORT std::string makeLatexCommand(std::string_view command, std::string_view name,
                                                    std::string_view value);
LIBPIPEGEOMETRY_EXPORT std::string makeFpSetLine(std::string_view name, std::string_view value);
LIBPIPEGEOMETRY_EXPORT std::string makeFpSetLine(std::string_view name, double value);
LIBPIPEGEOMETRY_EXPORT std::string makeFpSetLine(std::string_view name, int value);
LIBPIPEGEOMETRY_EXPORT std::string makeRenewCommand(std::string_view name, std::string_view value);
// The name carries its own backslash.
LIBPIPEGEOMETRY_EXPORT std::string makeNewCommandLine(std::string_view name,
                                                      std::string_view value);

// Outside text made safe to typeset: every LaTeX special character prints as
// itself, so no text can run a command, open a group or end the document.
// Control characters become blanks and bytes that are not UTF-8 become "?".
LIBPIPEGEOMETRY_EXPORT std::string escapeLatexText(std::string_view text);

} // namespace Tavrin::Torvik::Reporting
