/*
 * Gives the abstract capabilities interface its constructor and destructor; the limits themselves
 * come from the pure virtual getters of a subclass.
 */
#include "libvideooverlay/cabstractvideooverlaycapabilitiesbackend.h"

namespace Tavrin::VideoOverlay {

CAbstractVideoOverlayCapabilitiesBackend::CAbstractVideoOverlayCapabilitiesBackend(QObject *parent)
    : QObject(parent)
{ }

CAbstractVideoOverlayCapabilitiesBackend::~CAbstractVideoOverlayCapabilitiesBackend() = default;

} // namespace Tavrin::VideoOverlay
