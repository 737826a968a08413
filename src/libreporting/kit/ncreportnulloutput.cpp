/*
 * Runs a painter over a metrics device, so pages are counted and laid out but nothing is written.
 * The first beginPage() starts the painter, later ones only resize the device, and endDocument()
 * or abort() stops it.
 */
#include "libreporting/kit/ncreportnulloutput.h"

#include "libreporting/kit/ncreportmetricsdevice.h"

NCReportNullOutput::NCReportNullOutput(NCReportOutput *output, QObject *parent)
    : NCReportOutput(parent, output ? output->scale().dpi() : NCReportScale::DefaultDpi),
      m_device(new NCReportMetricsDevice(m_scale.dpi()))
{
    if (output)
        output->setParent(this);
}

NCReportNullOutput::~NCReportNullOutput()
{
    // The device belongs to this class and is destroyed before the base class and its painter, so
    // painting has to end here.
    if (m_painter.isActive())
        m_painter.end();
}

bool NCReportNullOutput::beginPage(const QPageLayout &layout)
{
    m_device->setPixelSize(
            QSize(m_scale.mmToPixel(layout.fullRect(QPageLayout::Millimeter).width()),
                  m_scale.mmToPixel(layout.fullRect(QPageLayout::Millimeter).height())));
    ++m_pageCount;
    if (m_painter.isActive())
        return true;
    return m_painter.begin(m_device.data());
}

bool NCReportNullOutput::endDocument()
{
    if (m_painter.isActive())
        m_painter.end();
    return true;
}

void NCReportNullOutput::abort()
{
    if (m_painter.isActive())
        m_painter.end();
}
