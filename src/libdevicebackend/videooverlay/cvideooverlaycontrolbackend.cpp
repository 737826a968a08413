/*
 * Passes the overlay calls straight to the painter it owns and keeps no state of its own.
 */
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"

namespace Velk::VideoOverlay {

CVideoOverlayControlBackend::CVideoOverlayControlBackend(QObject *parent)
    : CAbstractVideoOverlayControlBackend(parent)
{ }

bool CVideoOverlayControlBackend::displayVideoOverlayElement(
        const Tavrin::VideoOverlay::CVideoOverlayElement &element)
{
    // The painter reports no result, so true means the element was handed over, not that it is
    // visible: a hidden one or one outside the frame gets no rectangle.
    m_painter.updateElement(element);
    return true;
}

bool CVideoOverlayControlBackend::deleteVideoOverlayElement(
        const Tavrin::VideoOverlay::CVideoOverlayElement &element)
{
    // True also for an id the painter does not hold.
    return m_painter.deleteElement(element);
}

void CVideoOverlayControlBackend::setPaintMargins(const QRectF &margins)
{
    m_painter.setPaintMargins(margins);
}

bool CVideoOverlayControlBackend::videoOverlayEnabled() const
{
    return m_painter.getEnabled();
}

void CVideoOverlayControlBackend::setVideoOverlayEnabled(bool enabled)
{
    m_painter.setEnabled(enabled);
}

} // namespace Velk::VideoOverlay
