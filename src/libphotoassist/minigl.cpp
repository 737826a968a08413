/*
 * Projects model points to viewport pixels and draws them with a QPainter. onResize and setFovYDEG
 * rebuild the projection and viewport matrices, combinedMatrix joins them with the current
 * model-view matrix, and the render functions send their points through that product, so a resize
 * has to come before the first drawing. drawLine, drawPolyLine and drawString take points that are
 * already in pixels. Several drawing functions share the scratch buffer m_projected, which changes
 * even in const calls, so such calls on one object must not overlap.
 */
#include "libphotoassist/minigl.h"

#include "libphotoassist/cylinder.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <limits>

namespace Tavrin::PhotoAssistent {

// Alpha 180 of 255 is about 71 % opaque, so the picture under a fill still shows through.
MiniGL::MiniGL() : labelBrush(QColor(0, 0, 0, 180)) { }

void MiniGL::onResize(const QRectF &rect)
{
    viewportRect = rect;
    // A height of exactly zero would leave no usable ratio of width to height for the perspective.
    if (viewportRect.height() == 0.0)
        viewportRect.setHeight(1.0);
    projection.setPerspective(fovYDEG, viewportRect.width(), viewportRect.height(), 0.1, 10.0);
    viewport.setViewPort(viewportRect);
}

void MiniGL::setFovYDEG(double deg)
{
    fovYDEG = deg;
    // Passing the member to itself leaves the rectangle as it is; the call is made for the
    // projection, which depends on the angle.
    onResize(viewportRect);
}

void MiniGL::pushModelViewMatrix()
{
    modelViewStack.push_back(modelView);
}

void MiniGL::popModelViewMatrix()
{
    // A pop without a matching push leaves the current matrix untouched.
    if (modelViewStack.empty())
        return;
    modelView = modelViewStack.back();
    modelViewStack.pop_back();
}

void MiniGL::combinedMatrix(Mat4 &out) const
{
    // The order matters: a point meets the model-view matrix first, then the projection, then the
    // viewport. The product is built anew on each call, so callers with many points fetch it once
    // and reuse it.
    out = viewport;
    out.multiply(projection);
    out.multiply(modelView);
}

void MiniGL::rotateByTouchRotationVector(const Vec2 &v)
{
    // A component of 1 turns the view by half the vertical field of view: at 37.5 degrees, v.x = 1
    // gives -18.75 degrees about the y axis. The two turns do not commute, so swapping them
    // changes the view.
    modelView.rotate(-v.x * fovYDEG * 0.5, 0.0, 1.0, 0.0);
    modelView.rotate(-v.y * fovYDEG * 0.5, 1.0, 0.0, 0.0);
}

double MiniGL::getScreenDistance(const Vec3 &a, const Vec3 &b) const
{
    Mat4 m;
    combinedMatrix(m);
    Vec2 pa;
    Vec2 pb;
    m.multiply(a, pa);
    m.multiply(b, pb);
    const double dx = pb.x - pa.x;
    const double dy = pb.y - pa.y;
    // A separation of 3 by 4 pixels returns 25, so a limit has to be squared before it is
    // compared.
    return dx * dx + dy * dy;
}

Vec2 MiniGL::calculate2DDirectionVectorOnScreenFromTwo3DPoints(const Vec3 &a, const Vec3 &b) const
{
    Mat4 m;
    combinedMatrix(m);
    Vec2 pa;
    Vec2 pb;
    m.multiply(a, pa);
    m.multiply(b, pb);
    Vec2 d(pb.x - pa.x, pb.y - pa.y);
    // Two points that fall on the same pixel position give the zero vector instead of a division
    // by zero, so the result has length 1 or 0.
    if (!d.isZeroLengthVector())
        d.normalize();
    return d;
}

// Tests on which side of each edge the point lies, so the corners must run clockwise as seen on
// the screen, with y pointing down. For the edge (0,0) to (10,0) the point (5,5) gives -50 and
// passes, while (5,-5) gives 50 and is outside. A point on an edge gives 0 and counts as inside.
bool MiniGL::pointIsInsideConvex(const QPointF &p, const QVector<QPointF> &polygon)
{
    // A closed triangle already takes four entries; with anything shorter, every point counts as
    // outside.
    if (polygon.size() < 4)
        return false;
    // The polygons are closed (last vertex repeats the first): the closing edge is not tested.
    for (int i = 0; i + 1 < polygon.size(); ++i) {
        const QPointF &a = polygon[i];
        const QPointF &b = polygon[i + 1];
        if ((p.x() - a.x()) * (b.y() - a.y()) - (b.x() - a.x()) * (p.y() - a.y()) > 0.0)
            return false;
    }
    return true;
}

// Halves the segment until its ends are at most a pixel apart and returns the inner end, so the
// result never lies beyond the border. With inside at x = 10, outside at 20 and the border at 16,
// the midpoints 15, 17.5, 16.25 and 15.625 lead to 15.625. The caller must pass the ends in this
// order.
QPointF MiniGL::pointOnPolygon(QPointF inside, QPointF outside, const QVector<QPointF> &polygon)
{
    auto dist2 = [](const QPointF &a, const QPointF &b) {
        const QPointF d = a - b;
        return d.x() * d.x() + d.y() * d.y();
    };
    // Bounded as well: a NaN point would never come within a pixel.
    for (int i = 0; i < 100 && dist2(inside, outside) > 1.0; ++i) {
        const QPointF mid = (inside + outside) / 2.0;
        if (pointIsInsideConvex(mid, polygon))
            inside = mid;
        else
            outside = mid;
    }
    return inside;
}

void MiniGL::drawLine(QPainter &painter, const Vec2 &a, const Vec2 &b) const
{
    painter.drawLine(QLineF(a.x, a.y, b.x, b.y));
}

void MiniGL::drawPolyLine(QPainter &painter, const std::vector<Vec2> &points) const
{
    if (points.size() < 2)
        return;
    m_projected.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        m_projected[i] = QPointF(points[i].x, points[i].y);
    painter.drawPolyline(m_projected.data(), int(m_projected.size()));
}

// Reads the stored screenPos and does not project position, so screenPos has to be up to date for
// the view being painted.
void MiniGL::drawPolyLine(QPainter &painter, const std::vector<HitPoint> &hitPoints) const
{
    if (hitPoints.size() < 2)
        return;
    m_projected.resize(hitPoints.size());
    for (size_t i = 0; i < hitPoints.size(); ++i)
        m_projected[i] = QPointF(hitPoints[i].screenPos.x, hitPoints[i].screenPos.y);
    painter.drawPolyline(m_projected.data(), int(m_projected.size()));
}

void MiniGL::renderPoint(QPainter &painter, const QColor &color, double width, const Vec3 &p,
                         double radius) const
{
    // The painter keeps this pen afterwards; render3DCoordinateAxis relies on that for its lines.
    QPen pen(color);
    pen.setWidthF(width);
    painter.setPen(pen);
    Mat4 m;
    combinedMatrix(m);
    Vec2 s;
    m.multiply(p, s);
    painter.drawEllipse(
            QRect(int(s.x - radius), int(s.y - radius), int(2.0 * radius), int(2.0 * radius)));
}

void MiniGL::renderLines(QPainter &painter, const QColor &color, double width,
                         const std::vector<Vec3> &points, bool markPoints) const
{
    QPen pen(color);
    pen.setWidthF(width);
    painter.setPen(pen);
    Mat4 m;
    combinedMatrix(m);
    Vec2 previous;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 s;
        m.multiply(points[i], s);
        if (i == 0) {
            painter.drawEllipse(QRectF(s.x - 3.0, s.y - 3.0, 6.0, 6.0));
        } else {
            painter.drawLine(QLineF(previous.x, previous.y, s.x, s.y));
            // The mark goes on the start of the segment, so the last point gets none.
            if (markPoints)
                painter.drawEllipse(QRectF(previous.x - 1.0, previous.y - 1.0, 2.0, 2.0));
        }
        previous = s;
    }
}

void MiniGL::renderCurve(QPainter &painter, const QColor &color, double width,
                         const std::vector<Vec3> &points, bool markPoints) const
{
    // Without points the closing step below would hand the painter a leftover entry of the buffer.
    if (points.empty())
        return;
    Mat4 m;
    combinedMatrix(m);
    // The extra slot repeats the first point and closes the curve: 360 points give 361 entries and
    // 360 segments.
    m_projected.resize(points.size() + 1);
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 s;
        m.multiply(points[i], s);
        m_projected[i] = QPointF(s.x, s.y);
    }
    m_projected[points.size()] = m_projected[0];
    QPen pen(color);
    pen.setWidthF(width);
    painter.setPen(pen);
    painter.drawPolyline(m_projected.data(), int(m_projected.size()));
    if (markPoints) {
        painter.setPen(QPen(Qt::red, 1));
        for (const QPointF &p : m_projected)
            painter.drawEllipse(QRectF(p.x() - 2.0, p.y() - 2.0, 4.0, 4.0));
    }
}

// Works in three ways. Without a polygon the whole ring is solid; with capture set, the ring is
// drawn solid and its projected points are stored in the polygon; otherwise the ring is solid
// inside the stored polygon and faint outside it. The capturing call therefore comes first, and
// its points must repeat the first one at the end, as nothing here closes the ring.
void MiniGL::renderEllipse(QPainter &painter, const QColor &color, double width,
                           const std::vector<Vec3> &points, bool markPoints, bool capture,
                           QVector<QPointF> *polygon) const
{
    QPen solid(color);
    solid.setWidthF(width);
    QColor faintColor = color;
    faintColor.setAlpha(90);
    QPen faint(faintColor);
    faint.setWidthF(width);

    Mat4 m;
    combinedMatrix(m);
    m_projected.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 s;
        m.multiply(points[i], s);
        m_projected[i] = QPointF(s.x, s.y);
    }
    bool clipping = polygon != nullptr;
    if (polygon && capture) {
        polygon->resize(int(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            (*polygon)[int(i)] = m_projected[i];
        // The ring that defines the polygon is not tested against itself.
        clipping = false;
    }

    auto line = [&painter](const QPointF &a, const QPointF &b) {
        painter.drawLine(QLine(int(a.x()), int(a.y()), int(b.x()), int(b.y())));
    };
    auto mark = [&painter, markPoints](const QPointF &p) {
        if (markPoints)
            painter.drawEllipse(QRect(int(p.x() - 1.0), int(p.y() - 1.0), 2, 2));
    };

    painter.setPen(solid);
    bool previousInside = false;
    for (size_t i = 0; i < m_projected.size(); ++i) {
        const QPointF &current = m_projected[i];
        const bool inside = clipping && pointIsInsideConvex(current, *polygon);
        if (i > 0) {
            const QPointF &previous = m_projected[i - 1];
            if (!clipping || (previousInside && inside)) {
                line(previous, current);
                mark(previous);
            } else if (previousInside) {
                // Only the part up to the border is drawn; the rest of this segment is left out.
                const QPointF q = pointOnPolygon(previous, current, *polygon);
                line(previous, q);
                mark(previous);
            } else if (inside) {
                // The ends are swapped because here the current point is the inner one.
                const QPointF q = pointOnPolygon(current, previous, *polygon);
                line(q, current);
                mark(q);
            } else {
                // Only the ends are tested, so a long segment that cuts across the polygon is
                // faint too; closely spaced points keep this from showing.
                painter.setPen(faint);
                line(previous, current);
                mark(previous);
                painter.setPen(solid);
            }
        }
        previousInside = inside;
    }
    if (!m_projected.empty()) {
        const QPointF &first = m_projected.front();
        // A QRect built from two corners includes both, so an offset of 5 gives a box 6 pixels
        // wide.
        const QPoint corner(int(first.x() - 3.0), int(first.y() - 3.0));
        painter.drawEllipse(QRect(corner, corner + QPoint(5, 5)));
    }
}

void MiniGL::drawString(QPainter &painter, const QString &text, const QPointF &point,
                        double dyFactor, const QColor &color, const QBrush &brush) const
{
    const QRect box = QFontMetrics(painter.font()).boundingRect(text);
    // Centres the text: a box 40 wide at x = 100 starts at 80. The y value is the baseline, moved
    // down by dyFactor box heights, or up if it is negative.
    const double x = point.x() - box.width() * 0.5;
    const double y = point.y() + dyFactor * box.height();
    painter.fillRect(QRectF(box.x() + x, box.y() + y, box.width(), box.height()), brush);
    const QPen previous = painter.pen();
    painter.setPen(QPen(color));
    painter.drawText(QPointF(x, y), text);
    painter.setPen(previous);
}

void MiniGL::render3DCoordinateAxis(QPainter &painter) const
{
    const QPen previous = painter.pen();
    Mat4 m;
    combinedMatrix(m);
    Vec2 origin;
    m.multiply(Vec3::Zero, origin);
    const struct
    {
        Vec3 tip;
        QColor color;
    } axes[] = {{Vec3(0.1, 0.0, 0.0), Qt::blue},
                {Vec3(0.0, 0.1, 0.0), Qt::red},
                {Vec3(0.0, 0.0, -0.1), Qt::black}};
    for (const auto &axis : axes) {
        // Sets the pen to the axis colour, which the line below then uses, so the tip has to be
        // drawn first.
        renderPoint(painter, axis.color, 1.0, axis.tip, 4.0);
        Vec2 tip;
        m.multiply(axis.tip, tip);
        drawLine(painter, origin, tip);
    }
    renderPoint(painter, Qt::blue, 1.0, Vec3::Zero, 4.0);
    painter.setPen(previous);
}

} // namespace Tavrin::PhotoAssistent
