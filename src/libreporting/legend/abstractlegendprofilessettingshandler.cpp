/*
 * By default the combined change is two separate calls to the store: the deletions first, then the
 * new current profile.
 */
#include "libreporting/legend/abstractlegendprofilessettingshandler.h"

namespace Tavrin::Reporting {

AbstractLegendProfilesSettingsHandler::~AbstractLegendProfilesSettingsHandler() = default;

void AbstractLegendProfilesSettingsHandler::deleteProfilesAndUpdateCurrent(
        const QStringList &captions, const QString &currentCaption) const
{
    deleteProfileSettings(captions);
    updateCurrentProfile(currentCaption);
}

} // namespace Tavrin::Reporting
