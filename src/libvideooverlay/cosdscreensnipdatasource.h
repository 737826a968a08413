#pragma once

#include "libvideooverlay/cosdelementdatasource.h"

#include <QImage>

namespace Tavrin::VideoOverlay {

class CVideoOverlayImage;

// A picture fed from outside (the camera's pan and tilt drawn by the program).
class LIBVIDEOOVERLAY_EXPORT COsdScreenSnipDatasource : public COsdElementDatasource
{
    Q_OBJECT

public:
    COsdScreenSnipDatasource(CVideoOverlayImage *element, ElementParam &param);

    // Hands the picture to the element; any rate.
    void update(const QImage &image);

private:
    CVideoOverlayImage *m_imageElement;
};

} // namespace Tavrin::VideoOverlay
