/*
 * Looks up the active project and returns its database file name; an object that is not a
 * CProjectObject counts as no project.
 */
#include "libscene3d/data/activeprojectdatabase.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libsettings/appstate.h"

namespace Tavrin::View3d {

QString activeProjectDatabaseFileName()
{
    const auto project =
            AppState::instance()->getActiveProject().dynamicCast<Database::CProjectObject>();
    return project ? project->databaseFileName() : QString();
}

} // namespace Tavrin::View3d
