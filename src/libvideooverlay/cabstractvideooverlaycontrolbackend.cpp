/*
 * Supplies only construction and destruction for the abstract painter interface; a subclass does
 * the drawing.
 */
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"

namespace Tavrin::VideoOverlay {

CAbstractVideoOverlayControlBackend::CAbstractVideoOverlayControlBackend(QObject *parent)
    : QObject(parent)
{ }

CAbstractVideoOverlayControlBackend::~CAbstractVideoOverlayControlBackend() = default;

} // namespace Tavrin::VideoOverlay
