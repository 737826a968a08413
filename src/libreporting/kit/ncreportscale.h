#pragma once

#include "libreporting/libreporting_export.h"

#include <QPointF>
#include <QSizeF>

// Millimetres to the device units of one report output. Every output of a run, the null output
// included, paints in pixels of one resolution, so a layout measured on one lands the same on
// the other.
class LIBREPORTING_EXPORT NCReportScale
{
public:
    static constexpr double DefaultDpi = 300.0;

    explicit NCReportScale(double dpi = DefaultDpi);

    double dpi() const { return m_dpi; }
    double mmToRealPixel(double mm) const;
    int mmToPixel(double mm) const;
    double mmToPoint(double mm) const;
    QPointF mmToPoint(const QPointF &mm) const;
    QSizeF mmToSize(const QSizeF &mm) const;
    double pixelToMM(double pixel) const;

private:
    double m_dpi;
};
