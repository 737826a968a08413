#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ReportDataFiles.h"
#include "libpipegeometry/core/Path.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin::Torvik::Reporting {

// Replaces the block from "% @NAME_START@" through the character after
// "@NAME_END@"; code 3 when a marker is missing.
LIBPIPEGEOMETRY_EXPORT void replaceMarkedBlock(std::string &content, std::string_view markerName,
                                               std::string_view replacement);
// Fills DATA_SUBTABLE of the main table with data_empty.tex or data_subtable.tex
// from the directory, then deletes both.
LIBPIPEGEOMETRY_EXPORT void fillDataSubtable(const Path &mainTable, const Path &directory,
                                             bool reportInfoIsEmpty);
// "\pA" to "\pZ" for the first 26 maxima, then "\pAA", "\pAB", ...: a control
// word of letters only, as LaTeX needs for a macro name.
LIBPIPEGEOMETRY_EXPORT std::string makeNodeMacroName(std::size_t index);
LIBPIPEGEOMETRY_EXPORT void fillOvalityPlotNodes(const Path &plotFile,
                                                 const std::vector<PlotPoint> &maxima);
LIBPIPEGEOMETRY_EXPORT void fillOvalityReports(const Path &mainReport,
                                               const std::vector<PlotPoint> &maxima);

} // namespace Tavrin::Torvik::Reporting
