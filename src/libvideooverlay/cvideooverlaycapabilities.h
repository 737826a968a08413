#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QObject>
#include <QPointer>

namespace Tavrin::VideoOverlay {

class CAbstractVideoOverlayCapabilitiesBackend;

// Front of the overlay's picture size and grid limits; 0 for every value without a backend.
// GUI thread.
class LIBVIDEOOVERLAY_EXPORT CVideoOverlayCapabilities : public QObject
{
    Q_OBJECT

public:
    explicit CVideoOverlayCapabilities(QObject *parent = nullptr);

    int maximumColumnCount() const;
    int maximumRowCount() const;
    int imageWidth() const;
    int imageHeight() const;

    void setBackend(Tavrin::VideoOverlay::CAbstractVideoOverlayCapabilitiesBackend *backend);

signals:
    void capabilitiesChanged();

private:
    QPointer<CAbstractVideoOverlayCapabilitiesBackend> m_backend;
};

} // namespace Tavrin::VideoOverlay
