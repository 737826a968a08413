#pragma once

#include "libreporting/libreporting_export.h"

#include <QFont>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QPainter;

// One axis of a chart. The range runs from minimum to maximum, a minimum above the maximum turns
// the axis round. The range is divided into minorTickResolution steps with a minor tick each;
// every majorTickFrequency-th tick is a major one with a label and a grid line. Lengths in the
// painter's units.
struct LIBREPORTING_EXPORT NCReportChartAxis
{
    double minimum = 0.0;
    double maximum = 1.0;
    int minorTickResolution = 10;
    int majorTickFrequency = 5;
    int labelPrecision = 2;
    double labelGap = 0.0;
    QString title;
    double titleDistance = 0.0;
    bool visible = true;

    // The values of the major ticks, from minimum to maximum.
    QVector<double> majorTicks() const;
};

// A line through (x[i], y[i]); a pair that is not finite leaves a gap.
struct LIBREPORTING_EXPORT NCReportChartSeries
{
    QVector<double> x;
    QVector<double> y;
    QString title;
    QPen pen;
    bool showOnLegend = true;
    bool scaledToLeftAxis = true; // false: the right axis
};

// A line chart painted on a QPainter: plot area inside the margins, bottom, left and right axis
// with ticks, labels, grid and titles, the series, and a legend at the top right of the chart.
class LIBREPORTING_EXPORT NCReportChart
{
public:
    void setRect(const QRectF &rect) { m_rect = rect; }
    QRectF rect() const { return m_rect; }
    void setTitle(const QString &title) { m_title = title; }
    void setTitleFont(const QFont &font) { m_titleFont = font; }
    QFont titleFont() const { return m_titleFont; }
    void setAxisTitleFont(const QFont &font) { m_axisTitleFont = font; }
    void setTopMargin(double margin) { m_topMargin = margin; }
    void setBottomMargin(double margin) { m_bottomMargin = margin; }
    void setLeftMargin(double margin) { m_leftMargin = margin; }
    void setRightMargin(double margin) { m_rightMargin = margin; }
    double topMargin() const { return m_topMargin; }
    double bottomMargin() const { return m_bottomMargin; }
    double leftMargin() const { return m_leftMargin; }
    double rightMargin() const { return m_rightMargin; }
    void setAxisLabelHeight(double height) { m_axisLabelHeight = height; }
    void setAxisLineWidth(double width) { m_axisLineWidth = width; }
    void setGridLineWidth(double width) { m_gridLineWidth = width; }
    void setMinorTickLength(double length) { m_minorTickLength = length; }
    void setMajorTickLength(double length) { m_majorTickLength = length; }
    void setLegendSize(const QSizeF &size) { m_legendSize = size; }
    QSizeF legendSize() const { return m_legendSize; }
    // Areas the legend moves left of, such as labels painted over the chart's top edge.
    void setLegendClearOf(const QVector<QRectF> &areas) { m_legendClearOf = areas; }
    // Where the legend is painted: at the top right, left of every area it keeps clear of.
    QRectF legendRect() const;

    NCReportChartAxis &bottomAxis() { return m_bottom; }
    NCReportChartAxis &leftAxis() { return m_left; }
    NCReportChartAxis &rightAxis() { return m_right; }
    void addSeries(const NCReportChartSeries &series) { m_series.append(series); }
    const QVector<NCReportChartSeries> &series() const { return m_series; }

    QRectF plotRect() const;
    // The point of a value pair in the plot area, on the left or the right axis.
    QPointF map(double x, double y, bool leftAxis = true) const;
    void paint(QPainter *painter) const;

private:
    void paintAxes(QPainter *painter) const;
    void paintSeries(QPainter *painter) const;
    void paintLegend(QPainter *painter) const;

    QRectF m_rect;
    QString m_title;
    QFont m_titleFont;
    QFont m_axisTitleFont;
    double m_topMargin = 0.0;
    double m_bottomMargin = 0.0;
    double m_leftMargin = 0.0;
    double m_rightMargin = 0.0;
    double m_axisLabelHeight = 10.0;
    double m_axisLineWidth = 1.0;
    double m_gridLineWidth = 1.0;
    double m_minorTickLength = 3.0;
    double m_majorTickLength = 6.0;
    QSizeF m_legendSize{100.0, 20.0};
    QVector<QRectF> m_legendClearOf;
    NCReportChartAxis m_bottom;
    NCReportChartAxis m_left;
    NCReportChartAxis m_right;
    QVector<NCReportChartSeries> m_series;
};
