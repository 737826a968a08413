/*
 * QPainter reaches the engine through RecordingDevice::paintEngine(), and pen changes arrive in
 * updateState() before the shapes they apply to. The current pen is kept so that each ellipse can
 * be stored with it. Recordings only add up and are never reset, so use a fresh device for each
 * drawing to be counted.
 */
#pragma once

// A paint device that records what is drawn on it: the texts and the ellipses with the pen
// they were drawn with, so a test can read the labels and count the rings.

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <QTextItem>
#include <QVector>

class RecordingEngine : public QPaintEngine
{
public:
    struct Shape
    {
        QRectF rect;
        QColor color;
        double width;
    };

    QStringList texts;
    // Where each text's base line starts, in device pixels.
    QVector<QPointF> textPoints;
    QVector<Shape> ellipses;
    // Single line segments, not calls: one call with two lines adds 2.
    int lines = 0;
    int polylines = 0;

    // Claiming every feature keeps QPainter from emulating a missing one with other primitives,
    // which would change the counts.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        // QPainter reports only what changed, and the pen is valid only when its flag is set.
        // Other state is ignored.
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        texts << item.text();
        textPoints << p;
    }
    void drawEllipse(const QRectF &r) override
    {
        ellipses.append({r, m_pen.color(), m_pen.widthF()});
    }
    void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }
    void drawLines(const QLineF *, int count) override { lines += count; }
    void drawLines(const QLine *, int count) override { lines += count; }
    void drawPolygon(const QPointF *, int, PolygonDrawMode mode) override
    {
        // Only open polylines count; filled polygons are ignored.
        if (mode == PolylineMode)
            ++polylines;
    }
    void drawPolygon(const QPoint *, int, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode)
            ++polylines;
    }
    void drawPath(const QPainterPath &) override { }
    Type type() const override { return QPaintEngine::User; }

    // Ellipses of one size drawn in one colour.
    int count(const QColor &color, double size) const
    {
        int n = 0;
        for (const Shape &s : ellipses) {
            if (s.color.rgb() == color.rgb() && qFuzzyCompare(s.rect.width(), size))
                ++n;
        }
        return n;
    }

private:
    QPen m_pen;
};

class RecordingDevice : public QPaintDevice
{
public:
    RecordingEngine engine;
    // The call is const but must return a changeable engine. It is a member, so it lives as long
    // as the device.
    QPaintEngine *paintEngine() const override { return const_cast<RecordingEngine *>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            // Size and resolution agree: 600 pixels at 96 dpi are 158.75 mm, close to the 160
            // reported below.
            return 600;
        case PdmWidthMM:
        case PdmHeightMM:
            return 160;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};
