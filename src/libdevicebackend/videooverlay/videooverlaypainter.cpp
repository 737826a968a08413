/*
 * Keeps a finished picture rectangle for each visible element and one for the background, and
 * gathers them into a composition on request. Rendering happens in updateElement and
 * setBackground, so draw only collects pointers. The hash and m_background own one reference to
 * each rectangle they hold and give it up on replacement, deletion or destruction. The element
 * lock covers these pointers, while the switches and request flags are atomics used without it.
 */
#include "libdevicebackend/videooverlay/videooverlaypainter.h"

#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/cvideooverlayelement.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gst/video/video.h>

using Tavrin::VideoOverlay::CVideoOverlayElement;

namespace Velk::VideoOverlay {

namespace {

constexpr int BackgroundWidth = 1920;
constexpr int BackgroundHeight = 1080;

// A transparent BGRA buffer of the given size with its video meta, drawn into by paint.
template<typename Paint>
GstVideoOverlayRectangle *renderRectangle(int x, int y, int width, int height, Paint paint)
{
    // Rows have no padding: the default stride of the video meta and the QImage below both count
    // on width * 4 bytes. A full frame takes 1920 * 4 * 1080 = 8294400 bytes.
    const gsize size = gsize(width) * 4 * gsize(height);
    GstBuffer *buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
    if (!buffer)
        return nullptr;
    // New buffer memory is not initialised; zero bytes make each pixel that paint leaves out fully
    // transparent.
    gst_buffer_memset(buffer, 0, 0, size);
    gst_buffer_add_video_meta(buffer, GST_VIDEO_FRAME_FLAG_NONE,
                              GST_VIDEO_OVERLAY_COMPOSITION_FORMAT_RGB, guint(width),
                              guint(height));
    GstMapInfo map;
    if (gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
        // The image wraps the mapped memory without a copy, so paint must not keep it beyond the
        // unmap.
        QImage image(map.data, width, height, width * 4, QImage::Format_ARGB32);
        paint(image);
        gst_buffer_unmap(buffer, &map);
    }
    // The flag stands for alpha that is not premultiplied, which matches Format_ARGB32; a
    // premultiplied image format would need the other flag.
    GstVideoOverlayRectangle *rectangle = gst_video_overlay_rectangle_new_raw(
            buffer, x, y, guint(width), guint(height), GST_VIDEO_OVERLAY_FORMAT_FLAG_NONE);
    // The rectangle holds its own reference to the buffer, so the local one is dropped. The
    // rectangle itself belongs to the caller.
    gst_buffer_unref(buffer);
    return rectangle;
}

} // namespace

VideoOverlayPainter::VideoOverlayPainter(QObject *parent) : QObject(parent)
{
    setPaintMargins(QRectF());
    // GStreamer has to be up before setBackground allocates the first buffer below.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    const QByteArray variable = qgetenv("QJ2_VIDEO_OSD_BACKGROUND_FILE");
    const QString fileName =
            variable.isEmpty()
                    ? m_defaultBackgroundFile
                    : QString::fromLatin1(variable.constData(), int(qstrlen(variable.constData())));
    const QString directory = QDir::cleanPath(CApplicationDirectories::readonlyConfigDirectory());
    // With the directory "/cfg", "a/../b.png" becomes "/cfg/b.png" and is kept, while "../b.png"
    // becomes "/b.png" and is replaced.
    m_backgroundPath = QDir::cleanPath(directory + QDir::separator() + fileName);
    // Cleaning resolves "..": a name that climbs out of the directory gets the default.
    if (!m_backgroundPath.startsWith(directory + QLatin1Char('/')))
        m_backgroundPath = directory + QLatin1Char('/') + m_defaultBackgroundFile;
    setBackground(m_backgroundPath);
}

VideoOverlayPainter::~VideoOverlayPainter()
{
    QMutexLocker locker(&m_elementLock);
    if (m_background)
        gst_video_overlay_rectangle_unref(m_background);
    for (GstVideoOverlayRectangle *rectangle : qAsConst(m_rectangles))
        gst_video_overlay_rectangle_unref(rectangle);
    m_rectangles.clear();
}

// Builds a new rectangle for each change instead of painting into the old one, which may still be
// part of a composition the pipeline is using.
void VideoOverlayPainter::updateElement(const CVideoOverlayElement &element)
{
    if (element.type() == CVideoOverlayElement::Invalid)
        return;
    const int id = element.id();
    const bool visible = element.visible();
    const double width = element.width();
    const double height = element.height();
    // Held through the rendering, so draw does not see the gap between taking out the old
    // rectangle and inserting the new one; in return it waits for renderInto.
    QMutexLocker locker(&m_elementLock);
    // Taken out before the checks below: an element that is now hidden, badly sized or outside the
    // frame must not leave its old picture behind.
    if (GstVideoOverlayRectangle *old = m_rectangles.take(id)) {
        gst_video_overlay_rectangle_unref(old);
        if (!visible) {
            m_refreshNeeded = true;
            m_repaintNeeded = true;
        }
    }
    // Written as !(width > 0) so that NaN is refused too. The upper limits also keep the
    // conversions to int in range.
    if (!visible || !(width > 0) || width > CVideoOverlayElement::MaxPictureWidth || !(height > 0)
        || height > CVideoOverlayElement::MaxPictureHeight)
        return;
    m_repaintNeeded = true;
    const int pixelWidth = int(width);
    const int pixelHeight = int(height);
    // A size such as 0.5 passes the test above but is cut to 0 pixels.
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return;
    // Only the part inside the frame is kept: a rectangle reaching past the frame's edge is
    // drawn wrongly or not at all by the blending, in the live picture and the recording.
    const QRect placed(int(element.x()), int(element.y()), pixelWidth, pixelHeight);
    // An element at x = 1900 with a width of 100 keeps columns 1900 to 1919, so shown is 20 pixels
    // wide.
    const QRect shown = placed.intersected(QRect(0, 0, FrameWidth, FrameHeight));
    if (shown.isEmpty())
        return;
    GstVideoOverlayRectangle *rectangle = nullptr;
    if (shown == placed) {
        rectangle = renderRectangle(placed.x(), placed.y(), pixelWidth, pixelHeight,
                                    [&element](QImage &image) { element.renderInto(image); });
    } else {
        // renderInto takes an image but no offset, so an element that crosses the edge is drawn
        // whole first and the visible part copied out.
        QImage whole(pixelWidth, pixelHeight, QImage::Format_ARGB32);
        whole.fill(Qt::transparent);
        element.renderInto(whole);
        rectangle = renderRectangle(
                shown.x(), shown.y(), shown.width(), shown.height(),
                [&whole, &placed, &shown](QImage &image) {
                    // QImage is null when its memory could not be allocated; the rectangle then
                    // stays transparent.
                    if (whole.isNull())
                        return;
                    QPainter painter(&image);
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    // Moves the visible part into the element's own coordinates: placed at x =
                    // -30, shown starts at 0 and the copy at column 30 of the whole image.
                    painter.drawImage(QPoint(0, 0), whole, shown.translated(-placed.topLeft()));
                });
    }
    if (rectangle)
        m_rectangles.insert(id, rectangle);
}

// Only type and id of the element count. An unknown id is no error and still asks for a repaint.
bool VideoOverlayPainter::deleteElement(const CVideoOverlayElement &element)
{
    if (element.type() == CVideoOverlayElement::Invalid)
        return true;
    {
        QMutexLocker locker(&m_elementLock);
        if (GstVideoOverlayRectangle *old = m_rectangles.take(element.id()))
            gst_video_overlay_rectangle_unref(old);
    }
    m_repaintNeeded = true;
    return true;
}

GstVideoOverlayComposition *VideoOverlayPainter::draw()
{
    // Leaves the request flags as they are, so a repaint asked for while disabled is still pending
    // after enabling.
    if (!m_enabled)
        return nullptr;
    GstVideoOverlayComposition *composition = nullptr;
    // The composition is created with its first rectangle, so it stays null if none is added. It
    // takes its own references, which lets the painter release a rectangle while a composition
    // still uses it.
    auto add = [&composition](GstVideoOverlayRectangle *rectangle) {
        if (!composition)
            composition = gst_video_overlay_composition_new(rectangle);
        else
            gst_video_overlay_composition_add_rectangle(composition, rectangle);
    };
    {
        QMutexLocker locker(&m_elementLock);
        // Added first so that it lies beneath the elements.
        if (m_backgroundEnabled && m_background)
            add(m_background);
        if (m_osdEnabled) {
            recalculateMarginsAndClipping();
            // The hash has no defined order; do not rely on which of two overlapping elements ends
            // up on top.
            for (GstVideoOverlayRectangle *rectangle : qAsConst(m_rectangles))
                add(rectangle);
        }
    }
    m_refreshNeeded = false;
    m_repaintNeeded = false;
    m_initializeNeeded = false;
    return composition;
}

void VideoOverlayPainter::setEnabled(bool enabled)
{
    // Swapping and comparing in one step means the signal goes out only for a real change, even
    // with two callers at once.
    if (m_enabled.exchange(enabled) == enabled)
        return;
    m_repaintNeeded = true;
    emit enabledChanged(enabled);
}

void VideoOverlayPainter::setPaintMargins(const QRectF &margins)
{
    m_paintMargins = margins;
}

// An empty path or an unreadable picture leaves the previous background in place; to hide it, use
// setBackgroundEnabled.
void VideoOverlayPainter::setBackground(const QString &path)
{
    if (path.isEmpty())
        return;
    QPixmap pixmap;
    if (!pixmap.load(path))
        return;
    m_backgroundPixmap = pixmap;
    GstVideoOverlayRectangle *rectangle =
            renderRectangle(0, 0, BackgroundWidth, BackgroundHeight, [&pixmap](QImage &image) {
                QPainter painter(&image);
                // Stretched to the full frame without keeping the aspect ratio: a 960 x 1080
                // picture is doubled in width.
                painter.drawPixmap(QRect(0, 0, BackgroundWidth, BackgroundHeight), pixmap);
            });
    if (!rectangle)
        return;
    // Locked only for the exchange of the pointers, so draw does not wait for the scaling.
    QMutexLocker locker(&m_elementLock);
    if (m_background)
        gst_video_overlay_rectangle_unref(m_background);
    m_background = rectangle;
}

QList<int> VideoOverlayPainter::elementIds() const
{
    QMutexLocker locker(&m_elementLock);
    return m_rectangles.keys();
}

GstVideoOverlayRectangle *VideoOverlayPainter::elementRectangle(int id) const
{
    QMutexLocker locker(&m_elementLock);
    GstVideoOverlayRectangle *rectangle = m_rectangles.value(id);
    // The reference is taken under the lock; otherwise an update could free the rectangle between
    // lookup and use. The caller has to release it.
    return rectangle ? gst_video_overlay_rectangle_ref(rectangle) : nullptr;
}

bool VideoOverlayPainter::hasBackground() const
{
    QMutexLocker locker(&m_elementLock);
    return m_background != nullptr;
}

} // namespace Velk::VideoOverlay
