/*
 * Builds the abstract base; a parent, when given, owns the backend through QObject.
 */
#include "libsystemcontrol/cabstractsystemcapabilitiesbackend.h"

namespace Tavrin::SystemControl {

CAbstractSystemCapabilitiesBackend::CAbstractSystemCapabilitiesBackend(QObject *parent)
    : QObject(parent)
{ }

} // namespace Tavrin::SystemControl
