#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Path.h"

#include <optional>
#include <string>

namespace Tavrin::Torvik::Reporting {

// The header of the report; each field fills the LaTeX macro of its name.
struct LIBPIPEGEOMETRY_EXPORT ReportInfo
{
    std::optional<std::string> reportDate;
    std::optional<std::string> reportJobName;
    std::optional<std::string> reportWeather;
    std::optional<std::string> reportOperator;
    std::optional<std::string> reportPLR;
    std::optional<std::string> reportSection;
    std::optional<std::string> reportPipeType;
    std::optional<std::string> reportVehicle;
    std::optional<std::string> reportCamera;
    std::optional<double> reportPresetLength;
    std::optional<std::string> reportPreCleaned;
    std::optional<std::string> reportJobDescription;
    std::optional<std::string> mhStart;
    std::optional<std::string> mhEnd;

    // True when no field holds a value.
    bool isEmpty() const;
    // report_info.tex: one \renewcommand line per field, every text escaped for LaTeX.
    void writeReportInfoFile(const Path &directory) const;
};

} // namespace Tavrin::Torvik::Reporting
