#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QString>

namespace Tavrin::Sildra {

// True for the top folder of a viewer export: its "System" folder holds the viewer's launcher.
LIBAPPLOGIC_EXPORT bool isSildraTopDir(const QString &path);

} // namespace Tavrin::Sildra
