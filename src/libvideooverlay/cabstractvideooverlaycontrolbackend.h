#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QObject>
#include <QRectF>

namespace Tavrin::VideoOverlay {

class CVideoOverlayElement;

// The painter side of the overlay, implemented by the video backend. deleteVideoOverlayElement
// is called with the element's own lock held, just before the element goes away.
class LIBVIDEOOVERLAY_EXPORT CAbstractVideoOverlayControlBackend : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractVideoOverlayControlBackend(QObject *parent = nullptr);
    ~CAbstractVideoOverlayControlBackend() override;

    virtual bool isInitialized() const = 0;
    virtual bool isControlAccessEnabled() const = 0;
    virtual bool displayVideoOverlayElement(const CVideoOverlayElement &element) = 0;
    virtual bool deleteVideoOverlayElement(const CVideoOverlayElement &element) = 0;
    virtual void setPaintMargins(const QRectF &margins) = 0;
    virtual bool videoOverlayEnabled() const = 0;
    virtual void setVideoOverlayEnabled(bool enabled) = 0;
    virtual void clearVideoOverlay() = 0;

signals:
    void initialized();
    void finalized();
    void videoOverlayEnabledChanged();
};

} // namespace Tavrin::VideoOverlay
