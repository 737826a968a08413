#include "libreporting/legend/abstractlegendprofilessettingshandler.h"

namespace Tavrin::Reporting {

AbstractLegendProfilesSettingsHandler::~AbstractLegendProfilesSettingsHandler() = default;

} // namespace Tavrin::Reporting
