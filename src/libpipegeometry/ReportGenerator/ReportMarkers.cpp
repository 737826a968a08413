/*
 * Turns LaTeX files into finished report parts by swapping marked blocks for generated text. The
 * fill functions read a file whole, delete it, replace blocks in memory through replaceMarkedBlock
 * and write the result back to the same path. The plot and the main report are tied by
 * makeNodeMacroName: fillOvalityPlotNodes defines one macro per maximum and fillOvalityReports
 * refers to it by the same index, so both need the same maxima in the same order.
 */
#include "ReportMarkers.h"

#include "ReportText.h"
#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/TorvikError.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Tavrin::Torvik::Reporting {

namespace {

std::string takeTextFile(const Path &path)
{
    std::string text = readTextFile(path);
    path.remove();
    return text;
}

} // namespace

void replaceMarkedBlock(std::string &content, std::string_view markerName,
                        std::string_view replacement)
{
    const std::string start = fmt::format("@{}_START@", markerName);
    const std::string end = fmt::format("@{}_END@", markerName);
    // The checks all come before the replace, so a call that throws leaves the content as it was.
    for (const std::string &marker : {start, end}) {
        if (content.find(marker) == std::string::npos) {
            throw TorvikError(
                    fmt::format("Replacement marker {} not found in content:\n{}", marker, content),
                    3);
        }
    }
    // The "% " in front of the marker goes with the block; left behind, it would comment out the
    // first line of the replacement.
    const std::size_t from = content.find("% " + start);
    if (from == std::string::npos)
        throw std::out_of_range("Replacement start marker is not in a comment.");
    // The extra character is normally the line break after the end marker; min covers content that
    // stops right at the marker.
    const std::size_t to = std::min(content.find(end) + end.size() + 1, content.size());
    if (to < from)
        throw std::out_of_range("Replacement end marker precedes its start marker.");
    content.replace(from, to - from, replacement);
}

void fillDataSubtable(const Path &mainTable, const Path &directory, bool reportInfoIsEmpty)
{
    std::string table = takeTextFile(mainTable);
    const Path subtable = directory / "data_subtable.tex";
    const Path empty = directory / "data_empty.tex";
    // Both files are read whichever one is used, so both must exist.
    const std::string subtableText = readTextFile(subtable);
    const std::string emptyText = readTextFile(empty);
    replaceMarkedBlock(table, "DATA_SUBTABLE", reportInfoIsEmpty ? emptyText : subtableText);
    writeTextFile(mainTable, table);
    subtable.remove();
    empty.remove();
}

std::string makeNodeMacroName(std::size_t index)
{
    std::string letters;
    // Counts in base 26 without a zero digit, hence the rest - 1: index 26 gives rest 27 and the
    // letter 'A', then rest 1 and 'A' again, so "AA".
    for (std::size_t rest = index + 1; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    return "\\" + Presets::latexColumnType + letters;
}

void fillOvalityPlotNodes(const Path &plotFile, const std::vector<PlotPoint> &maxima)
{
    std::string plot = takeTextFile(plotFile);
    // Defined as empty because fillOvalityReports puts this macro into the unused places of its
    // last group.
    std::string nodes = makeNewCommandLine(Presets::latexNone, "");
    for (std::size_t i = 0; i < maxima.size(); ++i) {
        nodes += makeNewCommandLine(makeNodeMacroName(i),
                                    fmt::format("\\node (cs{:d}p) at (axis cs:{:f},{:f}) {{}};",
                                                i + 1, maxima[i].x, maxima[i].y));
    }
    replaceMarkedBlock(plot, "NODES", nodes);
    writeTextFile(plotFile, plot);
}

void fillOvalityReports(const Path &mainReport, const std::vector<PlotPoint> &maxima)
{
    const std::size_t count = maxima.size();
    // Rounds up to groups of three: 4 maxima give (4 + 2) / 3 = 2 groups, the second numbered
    // {4}{}{}. Without maxima the block is replaced by nothing.
    const std::size_t groups = (count + 2) / 3;
    std::string reports;
    for (std::size_t group = 0; group < groups; ++group) {
        std::string numbers;
        std::string nodes;
        for (std::size_t index = 3 * group; index < 3 * group + 3; ++index) {
            const bool exists = index < count;
            numbers += "{" + (exists ? fmt::format("{:d}", index + 1) : std::string()) + "}";
            nodes += "{" + (exists ? makeNodeMacroName(index) : Presets::latexNone) + "}";
        }
        reports += "\\ovalityReport" + numbers + nodes + "\n";
        if (group + 1 < groups)
            reports += "\\newpage\n";
    }
    std::string report = takeTextFile(mainReport);
    replaceMarkedBlock(report, "OVALITY_REPORTS", reports);
    replaceMarkedBlock(report, "BENCHMARK", "");
    writeTextFile(mainReport, report);
}

} // namespace Tavrin::Torvik::Reporting
