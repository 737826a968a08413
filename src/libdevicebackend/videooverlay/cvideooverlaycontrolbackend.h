#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"

namespace Velk::VideoOverlay {

// The overlay control front's way to the painter of the live picture; owns the painter.
class LIBDEVICEBACKEND_EXPORT CVideoOverlayControlBackend
    : public Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend
{
    Q_OBJECT

public:
    explicit CVideoOverlayControlBackend(QObject *parent = nullptr);

    bool isInitialized() const override { return true; }
    bool isControlAccessEnabled() const override { return true; }
    bool displayVideoOverlayElement(
            const Tavrin::VideoOverlay::CVideoOverlayElement &element) override;
    bool deleteVideoOverlayElement(
            const Tavrin::VideoOverlay::CVideoOverlayElement &element) override;
    void setPaintMargins(const QRectF &margins) override;
    bool videoOverlayEnabled() const override;
    // The front reads the value back itself; no change signal.
    void setVideoOverlayEnabled(bool enabled) override;
    // Elements leave one by one through deleteVideoOverlayElement.
    void clearVideoOverlay() override { }

    VideoOverlayPainter *getVideoOverlayPainter() { return &m_painter; }

private:
    VideoOverlayPainter m_painter;
};

} // namespace Velk::VideoOverlay
