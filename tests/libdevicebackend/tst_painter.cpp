/*
 * Tests how overlay elements become GStreamer overlay rectangles and how a painter gathers these
 * into a composition for the video frame. An element passed to updateElement() is rendered into a
 * rectangle kept under its id; draw() then builds the composition and lowers the repaint flag.
 * Many tests therefore call draw() first, so that a flag seen later can come only from the step
 * under test. Most work on a painter directly, while the first and the last go through the control
 * backend that supplies one. A null composition means that there is nothing to show.
 */
#include "libdevicebackend/videooverlay/cvideooverlaycapabilitiesbackend.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"
#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gst/video/video.h>

using Tavrin::VideoOverlay::CVideoOverlayElement;
using Velk::VideoOverlay::VideoOverlayPainter;

namespace {

// An element of a given size that paints itself in one colour.
class PlainElement : public CVideoOverlayElement
{
public:
    // Sets a valid type, enabled and base visible, because the painter takes in only elements that
    // qualify. Tests then change one property at a time.
    PlainElement(int id, double width, double height, QColor colour = Qt::green)
        : m_width(width), m_height(height), m_colour(colour)
    {
        setId(id);
        setType(FreePicture);
        setEnabled(true);
        setBaseVisible(true);
    }
    double width() const override { return m_width; }
    double height() const override { return m_height; }
    void renderInto(QImage &image) const override { image.fill(m_colour); }
    // Changes the stored size only. The painter learns of it when the element is passed to
    // updateElement() again.
    void resize(double width, double height)
    {
        m_width = width;
        m_height = height;
    }

private:
    double m_width;
    double m_height;
    QColor m_colour;
};

// Reads the place and size at which the rectangle is shown in the frame, without taking a
// reference to it.
QRect geometry(GstVideoOverlayRectangle *rectangle)
{
    gint x = 0;
    gint y = 0;
    guint width = 0;
    guint height = 0;
    gst_video_overlay_rectangle_get_render_rectangle(rectangle, &x, &y, &width, &height);
    return QRect(x, y, int(width), int(height));
}

// The rectangles of a composition, in its order.
QList<QRect> rectangles(GstVideoOverlayComposition *composition)
{
    QList<QRect> result;
    // The null check turns the missing composition of an empty draw() into an empty list. The
    // rectangles fetched here stay owned by the composition and must not be unreferenced.
    for (guint i = 0; composition && i < gst_video_overlay_composition_n_rectangles(composition);
         ++i)
        result.append(geometry(gst_video_overlay_composition_get_rectangle(composition, i)));
    return result;
}

QString writeBackground(const QString &path)
{
    // The picture has the 16:9 shape of the frame but is much smaller, so a background reported as
    // 1920x1080 must have been scaled up by 30.
    QImage image(64, 36, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    image.save(path);
    return path;
}

} // namespace

class TestOverlayPainter : public QObject
{
    Q_OBJECT

private slots:
    void positionedElementIsRenderedOnceAtItsPixel();
    void invisibleElementLeavesTheComposition();
    void sizeLimits_data();
    void sizeLimits();
    void partPastTheFrameIsCut();
    void deleteWithoutRectangle();
    void invalidElementsAreIgnored();
    void disabledOverlayDrawsNothing();
    void backgroundLiesBeneathTheElements();
    void backgroundFileName_data();
    void backgroundFileName();
    void controlBackendForwardsAndStaysSilent();
};

void TestOverlayPainter::positionedElementIsRenderedOnceAtItsPixel()
{
    Velk::VideoOverlay::CVideoOverlayControlBackend backend;
    VideoOverlayPainter &painter = *backend.getVideoOverlayPainter();
    Tavrin::VideoOverlay::CVideoOverlayCapabilities capabilities;
    Velk::VideoOverlay::CVideoOverlayCapabilitiesBackend capabilitiesBackend;
    capabilities.setBackend(&capabilitiesBackend);
    Tavrin::VideoOverlay::CVideoOverlayControl control;
    control.setBackend(&backend);
    {
        // The manager works on the control and the capabilities, so it lives in an inner block and
        // is gone before the backend is detached.
        Tavrin::VideoOverlay::CVideoOverlayManager manager(control, capabilities);
        auto *image = manager.createImage();
        image->setType(CVideoOverlayElement::FreePicture);
        QImage red(200, 40, QImage::Format_ARGB32);
        // Half-transparent red tells straight from premultiplied alpha: straight keeps red at 0xff
        // beside alpha 0x80, premultiplied would lower it to about 0x80.
        red.fill(QColor(255, 0, 0, 128));
        image->setImage(red);
        image->setColumn(3);
        image->setRow(2);
        image->setBaseVisible(true);
        image->setEnabled(true);
        // The grid's columns are a fraction of a pixel wide; the rectangle starts at the pixel.
        QVERIFY(image->x() != int(image->x()));
        painter.draw();
        QVERIFY(!painter.needRepaint());
        // Nothing is passed to the painter by hand here. The raised flag shows that the change
        // travelled from the image through manager, control and backend.
        image->setRow(4);
        QVERIFY(painter.needRepaint());
        QCOMPARE(painter.elementIds(), QList<int>{image->id()});
        GstVideoOverlayRectangle *rectangle = painter.elementRectangle(image->id());
        QVERIFY(rectangle);
        QCOMPARE(geometry(rectangle), QRect(int(image->x()), int(image->y()), 200, 40));
        // Straight alpha, BGRA in memory.
        GstBuffer *pixels = gst_video_overlay_rectangle_get_pixels_unscaled_argb(
                rectangle, GST_VIDEO_OVERLAY_FORMAT_FLAG_NONE);
        GstMapInfo map;
        QVERIFY(gst_buffer_map(pixels, &map, GST_MAP_READ));
        // Exactly four bytes per pixel, 32000 in all, so the rows carry no padding.
        QCOMPARE(int(map.size), 200 * 40 * 4);
        // The length 4 is given explicitly because the expected bytes begin with zeros, at which a
        // plain C string would end.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(map.data), 4),
                 QByteArray("\x00\x00\xff\x80", 4));
        // The buffer belongs to the rectangle, so it is unmapped before the rectangle is released.
        gst_buffer_unmap(pixels, &map);
        gst_video_overlay_rectangle_unref(rectangle);
        GstVideoOverlayComposition *composition = painter.draw();
        // This painter keeps its default background setting, and whether a background file loads
        // depends on the machine. It adds one rectangle if present.
        QCOMPARE(rectangles(composition).size(), painter.hasBackground() ? 2 : 1);
        gst_video_overlay_composition_unref(composition);
    }
    control.setBackend(nullptr);
}

void TestOverlayPainter::invisibleElementLeavesTheComposition()
{
    VideoOverlayPainter painter;
    // Without a background the composition holds the element alone, and it can become null once
    // that element is hidden.
    painter.setBackgroundEnabled(false);
    PlainElement element(4, 200, 40);
    painter.updateElement(element);
    GstVideoOverlayComposition *composition = painter.draw();
    QCOMPARE(rectangles(composition), QList<QRect>{QRect(0, 0, 200, 40)});
    gst_video_overlay_composition_unref(composition);
    QVERIFY(!painter.needRepaint() && !painter.refreshNeeded());
    // Hiding takes effect through updateElement(): the rectangle is dropped, and both flags rise
    // so that the old picture gets removed from the video.
    element.setBaseVisible(false);
    painter.updateElement(element);
    QVERIFY(painter.needRepaint());
    QVERIFY(painter.refreshNeeded());
    QVERIFY(painter.elementIds().isEmpty());
    QVERIFY(!painter.draw());
}

void TestOverlayPainter::sizeLimits_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("drawn");
    // The limits of 3000 by 2000 are inclusive and larger than the 1920x1080 frame. An element
    // between the two is drawn but cut, one beyond the limits is refused.
    QTest::newRow("largest") << 3000.0 << 2000.0 << true;
    QTest::newRow("smallest") << 1.0 << 1.0 << true;
    QTest::newRow("too wide") << 3001.0 << 40.0 << false;
    QTest::newRow("too high") << 200.0 << 2001.0 << false;
    QTest::newRow("no width") << 0.0 << 40.0 << false;
    QTest::newRow("no height") << 200.0 << 0.0 << false;
    QTest::newRow("negative") << -5.0 << 40.0 << false;
}

void TestOverlayPainter::sizeLimits()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, drawn);
    VideoOverlayPainter painter;
    PlainElement element(9, 100, 20);
    // Starts from an element that was drawn at 100x20, so that a refused size has to remove an
    // existing rectangle rather than just not create one.
    painter.updateElement(element);
    painter.draw();
    element.resize(width, height);
    painter.updateElement(element);
    QCOMPARE(painter.elementIds().contains(9), drawn);
    // A visible element that lost its rectangle raises no flag.
    QCOMPARE(painter.needRepaint(), drawn);
    if (drawn) {
        GstVideoOverlayRectangle *rectangle = painter.elementRectangle(9);
        // What lies past the frame's edge is not kept.
        QCOMPARE(geometry(rectangle).size(),
                 QSize(qMin(int(width), VideoOverlayPainter::FrameWidth),
                       qMin(int(height), VideoOverlayPainter::FrameHeight)));
        gst_video_overlay_rectangle_unref(rectangle);
    }
}

namespace {

// Red left of x = 1500 and below y = 1000, blue elsewhere: where a cut copy came from shows.
class QuarteredElement : public PlainElement
{
public:
    // 2400x1300 lies within the accepted size but passes the frame's right and lower edges.
    QuarteredElement() : PlainElement(12, 2400, 1300) { }
    void renderInto(QImage &image) const override
    {
        image.fill(Qt::blue);
        // The loops stop at the image's own size, so a smaller image than the element's is painted
        // without leaving its bounds.
        for (int y = 0; y < qMin(1000, image.height()); ++y) {
            for (int x = 0; x < qMin(1500, image.width()); ++x)
                image.setPixelColor(x, y, Qt::red);
        }
    }
};

} // namespace

void TestOverlayPainter::partPastTheFrameIsCut()
{
    VideoOverlayPainter painter;
    QuarteredElement element;
    painter.updateElement(element);
    GstVideoOverlayRectangle *rectangle = painter.elementRectangle(12);
    QVERIFY(rectangle);
    QCOMPARE(geometry(rectangle), QRect(0, 0, 1920, 1080));
    GstBuffer *pixels = gst_video_overlay_rectangle_get_pixels_unscaled_argb(
            rectangle, GST_VIDEO_OVERLAY_FORMAT_FLAG_NONE);
    GstMapInfo map;
    QVERIFY(gst_buffer_map(pixels, &map, GST_MAP_READ));
    QCOMPARE(int(map.size), 1920 * 1080 * 4);
    // Wraps the mapped memory without copying it, so this image may be read only until the buffer
    // is unmapped.
    const QImage cut(map.data, 1920, 1080, 1920 * 4, QImage::Format_ARGB32);
    // The colours must change exactly at 1500 and 1000. Had the element been scaled to the frame,
    // the vertical edge would lie at 1500 * 1920 / 2400 = 1200, and a centred cut would put it at
    // 1260; either way this pixel would be blue.
    QCOMPARE(cut.pixelColor(1499, 999), QColor(Qt::red));
    QCOMPARE(cut.pixelColor(1500, 999), QColor(Qt::blue));
    QCOMPARE(cut.pixelColor(1499, 1000), QColor(Qt::blue));
    QCOMPARE(cut.pixelColor(1919, 1079), QColor(Qt::blue));
    gst_buffer_unmap(pixels, &map);
    gst_video_overlay_rectangle_unref(rectangle);
}

void TestOverlayPainter::deleteWithoutRectangle()
{
    VideoOverlayPainter painter;
    PlainElement element(3, 10, 10);
    painter.updateElement(element);
    painter.draw();
    QVERIFY(painter.deleteElement(element));
    QVERIFY(painter.needRepaint());
    QVERIFY(painter.elementIds().isEmpty());
    // Lowers the flag again, so that the second deletion has to raise it by itself although no
    // rectangle is left to remove.
    painter.draw();
    QVERIFY(painter.deleteElement(element));
    QVERIFY(painter.needRepaint());
}

void TestOverlayPainter::invalidElementsAreIgnored()
{
    VideoOverlayPainter painter;
    PlainElement element(5, 10, 10);
    element.setType(CVideoOverlayElement::Invalid);
    // Lowers the flag of the new painter. An invalid element must leave it down, unlike the valid
    // one in deleteWithoutRectangle(), although deleteElement() returns true for both.
    painter.draw();
    painter.updateElement(element);
    QVERIFY(painter.elementIds().isEmpty());
    QVERIFY(painter.deleteElement(element));
    QVERIFY(!painter.needRepaint());
}

void TestOverlayPainter::disabledOverlayDrawsNothing()
{
    VideoOverlayPainter painter;
    QSignalSpy enabled(&painter, &VideoOverlayPainter::enabledChanged);
    PlainElement element(1, 10, 10);
    painter.updateElement(element);
    painter.setEnabled(false);
    // Repeating the same value must not emit a second signal.
    painter.setEnabled(false);
    QCOMPARE(enabled.count(), 1);
    QVERIFY(!painter.draw());
    // A draw() refused by the disabled overlay leaves the flag raised, so the pending change is
    // still painted after enabling.
    QVERIFY(painter.needRepaint());
    painter.setEnabled(true);
    GstVideoOverlayComposition *composition = painter.draw();
    QVERIFY(composition);
    gst_video_overlay_composition_unref(composition);
    QVERIFY(!painter.needRepaint());
}

void TestOverlayPainter::backgroundLiesBeneathTheElements()
{
    QTemporaryDir dir;
    VideoOverlayPainter painter;
    painter.setBackground(writeBackground(dir.filePath(QStringLiteral("bg.png"))));
    QVERIFY(painter.hasBackground());
    PlainElement element(2, 30, 30);
    painter.updateElement(element);
    GstVideoOverlayComposition *composition = painter.draw();
    // The first rectangle of a composition is blended first, so the background has to come before
    // the element to lie beneath it.
    QCOMPARE(rectangles(composition), (QList<QRect>{QRect(0, 0, 1920, 1080), QRect(0, 0, 30, 30)}));
    gst_video_overlay_composition_unref(composition);
    // The background alone, as during a camera switch.
    painter.setOsdEnabled(false);
    composition = painter.draw();
    QCOMPARE(rectangles(composition), QList<QRect>{QRect(0, 0, 1920, 1080)});
    gst_video_overlay_composition_unref(composition);
    // A file that does not load keeps the old background.
    painter.setBackground(dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(painter.hasBackground());
    // The elements are still switched off, so without the background nothing is left and draw()
    // gives null.
    painter.setBackgroundEnabled(false);
    QVERIFY(!painter.draw());
}

void TestOverlayPainter::backgroundFileName_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("file");
    // A null QByteArray stands for an unset variable; backgroundFileName() tells it from a set one
    // with isNull().
    QTest::newRow("unset") << QByteArray() << QStringLiteral("rt850-background.png");
    QTest::newRow("own name") << QByteArray("other.png") << QStringLiteral("other.png");
    // The path is cleaned before use: "sub/../pic.png" becomes "pic.png" and stays in the folder.
    // "../../etc/passwd" still leads out after cleaning, so the default name is used.
    QTest::newRow("below") << QByteArray("sub/../pic.png") << QStringLiteral("pic.png");
    QTest::newRow("climbing out") << QByteArray("../../etc/passwd")
                                  << QStringLiteral("rt850-background.png");
}

void TestOverlayPainter::backgroundFileName()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, file);
    if (variable.isNull())
        qunsetenv("QJ2_VIDEO_OSD_BACKGROUND_FILE");
    else
        qputenv("QJ2_VIDEO_OSD_BACKGROUND_FILE", variable);
    // The variable must be set before this line and may go right after it, since the path is
    // settled during construction. It is removed before the comparison because a failing QCOMPARE
    // returns at once and would leave it set for later tests.
    VideoOverlayPainter painter;
    qunsetenv("QJ2_VIDEO_OSD_BACKGROUND_FILE");
    QCOMPARE(painter.backgroundPath(),
             QDir::cleanPath(CApplicationDirectories::readonlyConfigDirectory()) + '/' + file);
}

void TestOverlayPainter::controlBackendForwardsAndStaysSilent()
{
    Velk::VideoOverlay::CVideoOverlayControlBackend backend;
    QSignalSpy changed(
            &backend, &Velk::VideoOverlay::CVideoOverlayControlBackend::videoOverlayEnabledChanged);
    VideoOverlayPainter *painter = backend.getVideoOverlayPainter();
    PlainElement element(6, 10, 10);
    QVERIFY(backend.displayVideoOverlayElement(element));
    // Clearing through the backend leaves the painter's elements in place;
    // deleteVideoOverlayElement() is what removes one.
    backend.clearVideoOverlay();
    QCOMPARE(painter->elementIds(), QList<int>{6});
    backend.setVideoOverlayEnabled(false);
    QVERIFY(!backend.videoOverlayEnabled());
    QVERIFY(!painter->getEnabled());
    // The switch reaches the painter, yet the backend's own signal stays silent.
    QCOMPARE(changed.count(), 0);
    backend.setPaintMargins(QRectF(1, 2, 3, 4));
    QCOMPARE(painter->paintMargins(), QRectF(1, 2, 3, 4));
    QVERIFY(backend.deleteVideoOverlayElement(element));
    QVERIFY(painter->elementIds().isEmpty());
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestOverlayPainter)
#include "tst_painter.moc"
