#pragma once

#include "libapplogic/libapplogic_export.h"

namespace Tavrin::AppLogic {

class CDistanceCounter;
class PanTiltProvider;

// The core application's section counter and pan and tilt provider, for libraries below the core
// that must not see the application class; null while no core application exists. GUI thread.
LIBAPPLOGIC_EXPORT CDistanceCounter *applicationSectionDistanceCounter();
LIBAPPLOGIC_EXPORT PanTiltProvider *applicationPanTiltProvider();

} // namespace Tavrin::AppLogic
