/*
 * Provides a paint device that answers questions about size and resolution while its engine drops
 * all drawing. QPainter gets an engine whose calls succeed and do nothing, and font measuring gets
 * its resolution from metric(). The device starts at A4 size and changes only through
 * setPixelSize(); the resolution is fixed at construction.
 */
#include "libreporting/kit/ncreportmetricsdevice.h"

#include <QtMath>

namespace {

class NullPaintEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating missing ones, work that would be thrown
    // away here.
    NullPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    { }
    void drawTextItem(const QPointF &, const QTextItem &) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawRects(const QRectF *, int) override { }
    void drawLines(const QLineF *, int) override { }
    void drawEllipse(const QRectF &) override { }
    void drawPoints(const QPointF *, int) override { }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { }
    Type type() const override { return QPaintEngine::User; }
};

} // namespace

// The A4 size is rounded up to whole pixels: at 300 dpi 210 mm gives 2480.3, so 2481, and metric()
// turns that back into 210 mm.
NCReportMetricsDevice::NCReportMetricsDevice(double dpi)
    : m_dpi(dpi),
      m_size(qCeil(210.0 / 25.4 * dpi), qCeil(297.0 / 25.4 * dpi)),
      m_engine(new NullPaintEngine)
{ }

NCReportMetricsDevice::~NCReportMetricsDevice()
{
    // QPaintDevice does not own the engine that paintEngine() hands out, so it is deleted here.
    delete m_engine;
}

QPaintEngine *NCReportMetricsDevice::paintEngine() const
{
    return m_engine;
}

int NCReportMetricsDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return qRound(m_size.width() * 25.4 / m_dpi);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / m_dpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return qRound(m_dpi);
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // This metric is a fixed-point number: the scale factor itself stands for a ratio of 1.
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
