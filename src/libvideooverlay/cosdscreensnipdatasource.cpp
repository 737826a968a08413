/*
 * Prepares an image element from its record and then passes it pictures supplied by the caller; no
 * picture is loaded here.
 */
#include "libvideooverlay/cosdscreensnipdatasource.h"

#include "libvideooverlay/cvideooverlayimage.h"

namespace Tavrin::VideoOverlay {

COsdScreenSnipDatasource::COsdScreenSnipDatasource(CVideoOverlayImage *element, ElementParam &param)
    : COsdElementDatasource(element, param), m_imageElement(element)
{
    element->setScaleFactor(param.value(QStringLiteral("scale")).toDouble());
    element->setVisible(param.value(QStringLiteral("enabled")).toBool());
    element->setCaption(param.value(QStringLiteral("caption")).toString());
}

void COsdScreenSnipDatasource::update(const QImage &image)
{
    // The source keeps no copy of its own; each call simply hands its picture on to the element.
    m_imageElement->setImage(image);
}

} // namespace Tavrin::VideoOverlay
