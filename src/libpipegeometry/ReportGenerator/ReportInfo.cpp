/*
 * Writes the job details of a report as LaTeX command redefinitions and tells whether there are
 * any. Absent values are written as empty text, so the file has the same set of commands in each
 * run.
 */
#include "ReportInfo.h"

#include "ReportText.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>
#include <utility>

namespace Tavrin::Torvik::Reporting {

// Tests presence, not content: an empty string or a length of 0 counts as filled in. A new field
// has to be added both here and in writeReportInfoFile.
bool ReportInfo::isEmpty() const
{
    return !reportDate && !reportJobName && !reportWeather && !reportOperator && !reportPLR
           && !reportSection && !reportPipeType && !reportVehicle && !reportCamera
           && !reportPresetLength && !reportPreCleaned && !reportJobDescription && !mhStart
           && !mhEnd;
}

void ReportInfo::writeReportInfoFile(const Path &directory) const
{
    // Every text comes from outside (operator input, run names): none may reach
    // LaTeX as markup.
    const auto line = [](std::string_view name, const std::optional<std::string> &value) {
        return makeRenewCommand(name, value ? escapeLatexText(*value) : std::string()) + '\n';
    };
    // A length that is not a number would stop the fp package; it prints as empty.
    const std::string presetLength = reportPresetLength && std::isfinite(*reportPresetLength)
                                             ? fmt::format("{:f}", *reportPresetLength)
                                             : std::string();
    // The preset length skips the escaping because its fixed-point form holds only digits, a point
    // and perhaps a minus sign: 12.5 becomes "12.500000".
    const std::string text =
            line("reportDate", reportDate) + line("reportJobName", reportJobName)
            + line("reportWeather", reportWeather) + line("reportOperator", reportOperator)
            + line("reportPLR", reportPLR) + line("reportSection", reportSection)
            + line("reportPipeType", reportPipeType) + line("reportVehicle", reportVehicle)
            + line("reportCamera", reportCamera)
            + makeRenewCommand("reportPresetLength", presetLength) + '\n'
            + line("reportPreCleaned", reportPreCleaned)
            + line("reportJobDescription", reportJobDescription) + line("mhStart", mhStart)
            + line("mhEnd", mhEnd);
    writeTextFile(directory / "report_info.tex", text);
}

} // namespace Tavrin::Torvik::Reporting
