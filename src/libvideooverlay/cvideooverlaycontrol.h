#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

namespace Tavrin::VideoOverlay {

class CAbstractVideoOverlayControlBackend;
class CVideoOverlayElement;

// Front through which the overlay hands elements to the painter. Inactive (neutral answers,
// no calls) until an attached backend is initialized with control access. GUI thread.
class LIBVIDEOOVERLAY_EXPORT CVideoOverlayControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool videoOverlayEnabled READ videoOverlayEnabled WRITE setVideoOverlayEnabled NOTIFY
                       videoOverlayEnabledChanged)
    Q_PROPERTY(bool controlActive READ controlActive NOTIFY controlActiveChanged)

public:
    CVideoOverlayControl();

    bool controlActive() const;
    bool displayElement(Tavrin::VideoOverlay::CVideoOverlayElement &element);
    bool deleteElement(Tavrin::VideoOverlay::CVideoOverlayElement &element);
    bool videoOverlayEnabled() const;
    void setVideoOverlayEnabled(bool enabled);
    bool setPaintMargins(const QRectF &margins) const;
    void setBackend(Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend *backend);

signals:
    void controlActiveChanged();
    void videoOverlayEnabledChanged();

private slots:
    void onBackendInitialized();
    void onBackendFinalized();

private:
    QPointer<CAbstractVideoOverlayControlBackend> m_backend;
    // "QJ2_DISABLE_OSD_RENDER": elements never reach the painter; read once.
    const bool m_renderOff;
};

} // namespace Tavrin::VideoOverlay
