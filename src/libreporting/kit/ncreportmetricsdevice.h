#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>

// A paint device of a given resolution that draws nothing: the null output paints on it, and
// every output measures its text on one, so laying out and writing measure alike.
class NCReportMetricsDevice : public QPaintDevice
{
public:
    explicit NCReportMetricsDevice(double dpi);
    ~NCReportMetricsDevice() override;

    void setPixelSize(const QSize &size) { m_size = size; }
    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    double m_dpi;
    QSize m_size;
    QPaintEngine *m_engine;
};
