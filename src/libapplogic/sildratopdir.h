#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QString>

namespace Tavrin::Sildra {

// The fixed names of a viewer export.
LIBAPPLOGIC_EXPORT QString projectsFolderName();
LIBAPPLOGIC_EXPORT QString systemFolderName();
LIBAPPLOGIC_EXPORT QString temporaryReportsFolderName();
LIBAPPLOGIC_EXPORT QString viewerProgramFileName();

// True for the top folder of a viewer export: its "System" folder holds the viewer's launcher.
LIBAPPLOGIC_EXPORT bool isSildraTopDir(const QString &path);

} // namespace Tavrin::Sildra
