/*
 * Fills a new element from the arguments; the repaint flag starts false from its member default.
 */
#include "libvideooverlay/renderedelement.h"

namespace Tavrin::VideoOverlay {

RenderedElement::RenderedElement(int id, int type, double x, double y, bool visible,
                                 const QImage &image)
    : m_id(id), m_type(type), m_x(x), m_y(y), m_visible(visible), m_image(image)
{ }

} // namespace Tavrin::VideoOverlay
