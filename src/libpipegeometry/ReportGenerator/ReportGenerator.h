#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ReportDataFiles.h"
#include "ReportInfo.h"
#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/core/Path.h"

#include <vector>

namespace Tavrin::Torvik::Reporting {

// Builds the report directory, a LaTeX document ready to typeset, from the
// cross-sections of a pipe (ascending distance): a fresh copy of the skeleton
// named by the setting ReportSkeletonFilesRootDirectory, its data files and
// filled blocks, and a copy of it all in the sibling "report_gen". Runs on the
// caller's thread; every failure is thrown (TorvikError or a file-system error).
// The shared library's interface is its twelve pipeline entry points, so this
// is reached through the pipelines (and the static archive), not the .so.
LIBPIPEGEOMETRY_EXPORT void generateReport(
        const ReportInfo &info,
        const std::vector<PipeGeometry::CrossSectionsContainerEntry> &crossSections,
        double maxOvalityAuthorized, int quantN, double percTolerance, double capacityPercTolerance,
        const Path &reportDirectory);

// Points whose y is not below any of the five before and four after them.
LIBPIPEGEOMETRY_EXPORT std::vector<PlotPoint> findLocalMaxima(const PlotSeries &series);

} // namespace Tavrin::Torvik::Reporting
