/*
 * Plain value type, filled by its constructor and read through getters. The repaint flag alone has
 * a setter, an overload of its getter.
 */
#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QImage>

namespace Tavrin::VideoOverlay {

// A snapshot of one element for the painter: identity, position, visibility and picture.
class LIBVIDEOOVERLAY_EXPORT RenderedElement
{
public:
    RenderedElement() = default;
    RenderedElement(int id, int type, double x, double y, bool visible, const QImage &image);

    int id() const { return m_id; }
    int type() const { return m_type; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    bool visible() const { return m_visible; }
    bool repaint() const { return m_repaint; }
    void repaint(bool repaint) { m_repaint = repaint; }
    // The reference is good only as long as this object lives.
    const QImage &getImage() const { return m_image; }

private:
    // A default-built element has id -1, is not visible and holds a null image.
    int m_id = -1;
    int m_type = 0;
    double m_x = 0;
    double m_y = 0;
    bool m_visible = false;
    bool m_repaint = false;
    QImage m_image;
};

} // namespace Tavrin::VideoOverlay
