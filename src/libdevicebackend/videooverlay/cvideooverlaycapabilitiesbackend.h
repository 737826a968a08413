/*
 * Answers the overlay's capability queries with constants.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libvideooverlay/cabstractvideooverlaycapabilitiesbackend.h"

namespace Velk::VideoOverlay {

// The fixed overlay grid and picture size of the live pipeline.
class LIBDEVICEBACKEND_EXPORT CVideoOverlayCapabilitiesBackend
    : public Tavrin::VideoOverlay::CAbstractVideoOverlayCapabilitiesBackend
{
    Q_OBJECT

public:
    explicit CVideoOverlayCapabilitiesBackend(QObject *parent = nullptr)
        : CAbstractVideoOverlayCapabilitiesBackend(parent)
    { }

    // Spread evenly over the picture, a column is 1920 / 320 = 6 pixels wide, but a row 1080 / 160
    // = 6.75 high.
    int maximumColumnCount() const override { return 320; }
    int maximumRowCount() const override { return 160; }
    // Width and height equal the frame to which VideoOverlayPainter cuts its elements; change them
    // together.
    int imageWidth() const override { return 1920; }
    int imageHeight() const override { return 1080; }
};

} // namespace Velk::VideoOverlay
