/*
 * Paints a line chart into a rectangle: paint() draws the title, the axes with their grid, the
 * curves and finally the legend, which lies on top. Data values reach the painter through map(),
 * which scales them by an axis range into plotRect(), the area left inside the margins. Ticks and
 * grid lines come from the same tick calculation, so they coincide. Painting changes nothing in
 * the chart, and the painter's state is saved and restored around it.
 */
#include "libreporting/kit/ncreportchart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// At most this many ticks an axis: a resolution from outside cannot make the painter loop for ever.
constexpr int MaximumTicks = 2000;

// Gives the share of the axis range at which a value lies, not limited to 0..1: on 10 to 20, 15
// gives 0.5 and 25 gives 1.5. A reversed axis works too, as both differences change sign. A range
// without width yields 0 instead of a division by zero.
double fraction(const NCReportChartAxis &axis, double value)
{
    const double span = axis.maximum - axis.minimum;
    return qAbs(span) < 1e-12 ? 0.0 : (value - axis.minimum) / span;
}

int tickCount(const NCReportChartAxis &axis)
{
    // The resolution counts steps, not ticks; 0 or less becomes one step.
    return qBound(1, axis.minorTickResolution, MaximumTicks);
}

QVector<double> tickValues(const NCReportChartAxis &axis, bool majorOnly)
{
    QVector<double> values;
    // An infinite or NaN limit gives no ticks at all.
    if (!qIsFinite(axis.minimum) || !qIsFinite(axis.maximum))
        return values;
    const int count = tickCount(axis);
    const int every = qMax(1, axis.majorTickFrequency);
    // Both ends are included, so count steps make count + 1 values. Range 0 to 10 with 10 steps
    // and frequency 5 has major ticks at 0, 5 and 10; frequency 4 gives 0, 4 and 8, with none at
    // the maximum. Values are computed from the index, so no rounding error builds up.
    for (int i = 0; i <= count; ++i) {
        if (!majorOnly || i % every == 0)
            values.append(axis.minimum + (axis.maximum - axis.minimum) * i / count);
    }
    return values;
}

} // namespace

QVector<double> NCReportChartAxis::majorTicks() const
{
    return tickValues(*this, true);
}

QRectF NCReportChart::plotRect() const
{
    return m_rect.adjusted(m_leftMargin, m_topMargin, -m_rightMargin, -m_bottomMargin);
}

QPointF NCReportChart::map(double x, double y, bool leftAxis) const
{
    const QRectF plot = plotRect();
    const NCReportChartAxis &vertical = leftAxis ? m_left : m_right;
    // Painter y grows downwards, so values are measured up from the bottom edge: with bottom 300
    // and height 200, a value a quarter into the range lands at 250.
    return QPointF(plot.left() + fraction(m_bottom, x) * plot.width(),
                   plot.bottom() - fraction(vertical, y) * plot.height());
}

void NCReportChart::paint(QPainter *painter) const
{
    if (!painter || m_rect.isEmpty())
        return;
    painter->save();
    if (!m_title.isEmpty()) {
        painter->setFont(m_titleFont);
        painter->setPen(Qt::black);
        // The title keeps to the upper half of the top margin, because the legend begins where the
        // lower half does.
        painter->drawText(QRectF(m_rect.left(), m_rect.top(), m_rect.width(), m_topMargin / 2.0),
                          Qt::AlignHCenter | Qt::AlignVCenter, m_title);
    }
    paintAxes(painter);
    // map() does not limit values, so the clip cuts off curves that leave the range. The extra
    // unit on each side spares lines that run along the edge.
    painter->setClipRect(plotRect().adjusted(-1, -1, 1, 1));
    paintSeries(painter);
    // The legend can start above the plot and would lose its top to the clip.
    painter->setClipping(false);
    paintLegend(painter);
    painter->restore();
}

void NCReportChart::paintAxes(QPainter *painter) const
{
    const QRectF plot = plotRect();
    QFont labelFont = m_axisTitleFont;
    labelFont.setBold(false);
    // Qt needs a pixel size above 0, hence the lower bound for tiny label heights.
    labelFont.setPixelSize(qMax(1, qRound(m_axisLabelHeight * 0.8)));
    QPen grid(QColor(200, 200, 200));
    grid.setWidthF(m_gridLineWidth);
    QPen line(Qt::black);
    line.setWidthF(m_axisLineWidth);

    // The grid first, so that the axes lie on top of it.
    painter->setPen(grid);
    if (m_bottom.visible) {
        // Vertical grid lines use just the x of the mapped point, so the 0 passed for y has no
        // influence.
        for (double value : m_bottom.majorTicks())
            painter->drawLine(QPointF(map(value, 0).x(), plot.top()),
                              QPointF(map(value, 0).x(), plot.bottom()));
    }
    if (m_left.visible) {
        // Horizontal grid lines follow the left axis; the right axis adds none.
        for (double value : m_left.majorTicks())
            painter->drawLine(QPointF(plot.left(), map(0, value).y()),
                              QPointF(plot.right(), map(0, value).y()));
    }

    // Bottom axis: ticks downwards, labels under them, the title below.
    if (m_bottom.visible) {
        const QVector<double> minor = tickValues(m_bottom, false);
        const int every = qMax(1, m_bottom.majorTickFrequency);
        // The index decides which ticks are major, by the same test as in tickValues, so the long
        // ticks meet the grid lines.
        for (int i = 0; i < minor.size(); ++i) {
            const double x = map(minor.at(i), 0).x();
            const bool major = i % every == 0;
            painter->setPen(line);
            painter->drawLine(
                    QPointF(x, plot.bottom()),
                    QPointF(x, plot.bottom() + (major ? m_majorTickLength : m_minorTickLength)));
            if (major) {
                painter->setFont(labelFont);
                const QString label =
                        QString::number(minor.at(i), 'f', qBound(0, m_bottom.labelPrecision, 10));
                // The box reaches 200 to either side of the tick, which centres the label under
                // it.
                painter->drawText(QRectF(x - 200,
                                         plot.bottom() + m_majorTickLength + m_bottom.labelGap, 400,
                                         m_axisLabelHeight),
                                  Qt::AlignHCenter | Qt::AlignTop, label);
            }
        }
        painter->setPen(line);
        painter->drawLine(plot.bottomLeft(), plot.bottomRight());
        painter->setFont(m_axisTitleFont);
        painter->drawText(QRectF(plot.left(), plot.bottom() + m_bottom.titleDistance, plot.width(),
                                 QFontMetricsF(m_axisTitleFont, painter->device()).height()),
                          Qt::AlignHCenter | Qt::AlignTop, m_bottom.title);
    }

    // The two vertical axes are mirror images: edge and outward carry the side, so one lambda
    // serves both.
    const auto vertical = [&](const NCReportChartAxis &axis, bool left) {
        if (!axis.visible)
            return;
        const double edge = left ? plot.left() : plot.right();
        const double outward = left ? -1.0 : 1.0;
        const QVector<double> minor = tickValues(axis, false);
        const int every = qMax(1, axis.majorTickFrequency);
        for (int i = 0; i < minor.size(); ++i) {
            const double y = map(0, minor.at(i), left).y();
            const bool major = i % every == 0;
            painter->setPen(line);
            const double length = major ? m_majorTickLength : m_minorTickLength;
            painter->drawLine(QPointF(edge, y), QPointF(edge + outward * length, y));
            if (major) {
                painter->setFont(labelFont);
                const QString label =
                        QString::number(minor.at(i), 'f', qBound(0, axis.labelPrecision, 10));
                const double offset = m_majorTickLength + axis.labelGap;
                // Labels align to the box side nearest the axis, so their distance from the ticks
                // stays the same whatever their length.
                const QRectF box = left ? QRectF(edge - offset - 400, y - m_axisLabelHeight / 2,
                                                 400, m_axisLabelHeight)
                                        : QRectF(edge + offset, y - m_axisLabelHeight / 2, 400,
                                                 m_axisLabelHeight);
                painter->drawText(box, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                                  label);
            }
        }
        painter->setPen(line);
        painter->drawLine(QPointF(edge, plot.top()), QPointF(edge, plot.bottom()));
        // The title runs along the axis, outside its labels.
        painter->save();
        painter->setFont(m_axisTitleFont);
        const double titleX = edge + outward * axis.titleDistance;
        painter->translate(titleX, plot.center().y());
        // After the turn, up in text coordinates points away from the plot on either side, so a
        // box from -height to 0 lies beyond titleDistance. The left title reads upwards, the right
        // one downwards.
        painter->rotate(left ? -90.0 : 90.0);
        const double height = QFontMetricsF(m_axisTitleFont, painter->device()).height();
        painter->drawText(QRectF(-plot.height() / 2, -height, plot.height(), height),
                          Qt::AlignHCenter | Qt::AlignBottom, axis.title);
        painter->restore();
    };
    vertical(m_left, true);
    vertical(m_right, false);
}

void NCReportChart::paintSeries(QPainter *painter) const
{
    for (const NCReportChartSeries &series : m_series) {
        QPainterPath path;
        bool drawing = false;
        // Lists of unequal length are used as far as both have values.
        const int count = qMin(series.x.size(), series.y.size());
        for (int i = 0; i < count; ++i) {
            const double x = series.x.at(i);
            const double y = series.y.at(i);
            // A NaN or infinite value breaks the curve: y values 1, 2, NaN, 4, 5 give two separate
            // strokes. A finite point alone between two gaps gets no line.
            if (!qIsFinite(x) || !qIsFinite(y)) {
                drawing = false;
                continue;
            }
            const QPointF point = map(x, y, series.scaledToLeftAxis);
            if (drawing)
                path.lineTo(point);
            else
                path.moveTo(point);
            drawing = true;
        }
        painter->setPen(series.pen);
        // With a brush set, drawPath would fill the curve as an area.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    }
}

QRectF NCReportChart::legendRect() const
{
    int shown = 0;
    for (const NCReportChartSeries &series : m_series) {
        if (series.showOnLegend)
            ++shown;
    }
    if (shown == 0 || m_legendSize.isEmpty())
        return QRectF();
    // m_legendSize describes one row: 120 by 16 with three shown series makes a box of 120 by 48,
    // flush with the plot's right edge.
    QRectF box(plotRect().right() - m_legendSize.width(), m_rect.top() + m_topMargin / 2.0,
               m_legendSize.width(), m_legendSize.height() * shown);
    const double gap = m_legendSize.height() / 4.0;
    // Moving left of one area may bring the box onto another further left.
    for (int round = 0; round < m_legendClearOf.size(); ++round) {
        bool moved = false;
        for (const QRectF &area : m_legendClearOf) {
            if (area.isValid() && box.intersects(area.adjusted(-gap, -gap, gap, gap))) {
                // The box ends just left of the widened area, at 296 for an area starting at 300
                // and a gap of 4. Moves go left only, so an area already passed cannot push it
                // again, and one round per area is enough.
                box.moveRight(area.left() - gap);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    return box;
}

void NCReportChart::paintLegend(QPainter *painter) const
{
    QVector<const NCReportChartSeries *> shown;
    // Must be the same filter as in legendRect(), which sizes the box by the number of shown
    // series.
    for (const NCReportChartSeries &series : m_series) {
        if (series.showOnLegend)
            shown.append(&series);
    }
    const QRectF box = legendRect();
    if (shown.isEmpty() || box.isEmpty())
        return;
    painter->setPen(QPen(Qt::black, m_axisLineWidth));
    painter->setBrush(Qt::white);
    painter->drawRect(box);
    QFont font = m_axisTitleFont;
    font.setBold(false);
    font.setPixelSize(qMax(1, qRound(m_legendSize.height() * 0.6)));
    painter->setFont(font);
    for (int i = 0; i < shown.size(); ++i) {
        const double top = box.top() + i * m_legendSize.height();
        const double middle = top + m_legendSize.height() / 2.0;
        // A quarter of the width holds the line sample, with a tenth of that free at both ends:
        // width 120 gives a line from 3 to 27 and text from 30.
        const double sample = m_legendSize.width() * 0.25;
        painter->setPen(shown.at(i)->pen);
        painter->drawLine(QPointF(box.left() + sample * 0.1, middle),
                          QPointF(box.left() + sample * 0.9, middle));
        painter->setPen(Qt::black);
        painter->drawText(
                QRectF(box.left() + sample, top, box.width() - sample, m_legendSize.height()),
                Qt::AlignLeft | Qt::AlignVCenter, shown.at(i)->title);
    }
}
