#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QObject>

namespace Tavrin::VideoOverlay {

// What the painter of the video backend can place: grid limits and the picture size.
class LIBVIDEOOVERLAY_EXPORT CAbstractVideoOverlayCapabilitiesBackend : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractVideoOverlayCapabilitiesBackend(QObject *parent = nullptr);
    ~CAbstractVideoOverlayCapabilitiesBackend() override;

    virtual int maximumColumnCount() const = 0;
    virtual int maximumRowCount() const = 0;
    virtual int imageWidth() const = 0;
    virtual int imageHeight() const = 0;

signals:
    void maximumColumnCountChanged();
    void maximumRowCountChanged();
    void imageWidthChanged();
    void imageHeightChanged();
};

} // namespace Tavrin::VideoOverlay
