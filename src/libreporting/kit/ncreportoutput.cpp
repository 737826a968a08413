/*
 * Builds the metrics device from the resolution the scale settled on, so a rejected dpi value
 * cannot make the two differ.
 */
#include "libreporting/kit/ncreportoutput.h"

#include "libreporting/kit/ncreportmetricsdevice.h"

NCReportOutput::NCReportOutput(QObject *parent, double dpi)
    : QObject(parent), m_scale(dpi), m_metrics(new NCReportMetricsDevice(m_scale.dpi()))
{ }

NCReportOutput::~NCReportOutput()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPaintDevice *NCReportOutput::device() const
{
    return m_metrics.data();
}
