#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QString>

namespace Tavrin::View3d {

// The project database file of the active project, empty without one. The 3D view's statements
// read and write this file: several projects may be loaded, and the process-wide data role names
// only one of them. GUI thread.
LIBSCENE3D_EXPORT QString activeProjectDatabaseFileName();

} // namespace Tavrin::View3d
