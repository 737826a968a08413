/*
 * Caches one yes/no answer about the active project and recomputes it at construction and whenever
 * AppState announces a project change. Listeners hear of it only when the answer flips.
 */
#include "libsettings/featureflags.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/project/projecttypedetection.h"
#include "libsettings/appstate.h"

namespace Tavrin {

FeatureFlags::FeatureFlags()
{
    connect(AppState::instance(), &AppState::activeProjectChanged, this,
            &FeatureFlags::onActiveProjectChanged);
    // Covers a project that was already active before the connection; the signal alone would miss
    // it.
    updateManholeInspectionFlag();
}

FeatureFlags::~FeatureFlags() = default;

FeatureFlags *FeatureFlags::instance()
{
    static FeatureFlags flags;
    return &flags;
}

bool FeatureFlags::manholeInspection() const
{
    return m_manholeInspection;
}

void FeatureFlags::updateManholeInspectionFlag()
{
    const QSharedPointer<Database::CProjectObject> project =
            Database::CastObject<Database::CProjectObject>(AppState::instance()->getActiveProject(),
                                                           Database::ObjectTypeProject);
    // No active project, or an object that does not cast to a project, gives false.
    const bool value = project && Database::isGlenmarProject(project);
    if (value == m_manholeInspection)
        return;
    // Stored before the signal, so a slot that reads the property sees the new value.
    m_manholeInspection = value;
    emit manholeInspectionChanged(value);
}

void FeatureFlags::onActiveProjectChanged()
{
    updateManholeInspectionFlag();
}

} // namespace Tavrin
