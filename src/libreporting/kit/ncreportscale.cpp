/*
 * Converts between millimetres and pixels through one resolution, with 25.4 mm to the inch. A
 * resolution that is not above zero is replaced by the default, so pixelToMM() never divides by
 * zero.
 */
#include "libreporting/kit/ncreportscale.h"

#include <QtMath>

NCReportScale::NCReportScale(double dpi) : m_dpi(dpi > 0.0 ? dpi : DefaultDpi) { }

double NCReportScale::mmToRealPixel(double mm) const
{
    return mm * m_dpi / 25.4;
}

int NCReportScale::mmToPixel(double mm) const
{
    return qRound(mmToRealPixel(mm));
}

// The result is a position in pixels, not in typographic points: 25.4 mm at 300 dpi gives 300.
double NCReportScale::mmToPoint(double mm) const
{
    return mmToRealPixel(mm);
}

QPointF NCReportScale::mmToPoint(const QPointF &mm) const
{
    return QPointF(mmToRealPixel(mm.x()), mmToRealPixel(mm.y()));
}

QSizeF NCReportScale::mmToSize(const QSizeF &mm) const
{
    return QSizeF(mmToRealPixel(mm.width()), mmToRealPixel(mm.height()));
}

double NCReportScale::pixelToMM(double pixel) const
{
    return pixel * 25.4 / m_dpi;
}
