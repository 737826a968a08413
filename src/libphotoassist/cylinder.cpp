#include "libphotoassist/cylinder.h"

#include "libphotoassist/minigl.h"
#include "libscene3d/interaction/utils3d.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavrin::PhotoAssistent {

namespace {

constexpr double DegToRad = M_PI / 180.0;

Vec3 normalized(Vec3 v)
{
    v.normalize();
    return v;
}

} // namespace

void HitPoint::draw(QPainter &painter, const QColor &color) const
{
    if (!visible)
        return;
    const QPen previous = painter.pen();
    QPen pen(color);
    pen.setWidth(1);
    painter.setPen(pen);
    if (highlighted)
        painter.drawEllipse(QRect(int(screenPos.x - 10.0), int(screenPos.y - 10.0), 20, 20));
    if (!coloured)
        pen.setColor(Qt::black);
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawEllipse(QRect(int(screenPos.x - 3.0), int(screenPos.y - 3.0), 6, 6));
    painter.setPen(previous);
}

void Ellipse::set(double cx_, double cy_, double rx_, double ry_)
{
    cx = cx_;
    cy = cy_;
    rx = rx_;
    ry = ry_;
    invRx2 = 1.0 / (rx * rx);
    invRy2 = 1.0 / (ry * ry);
}

bool Ellipse::pointIsInside(double x, double y) const
{
    return (x - cx) * (x - cx) * invRx2 + (y - cy) * (y - cy) * invRy2 <= 1.0;
}

void Ellipse::draw(QPainter &painter, const QPen &pen) const
{
    const QPen previous = painter.pen();
    painter.setPen(pen);
    painter.drawEllipse(QRect(int(cx - rx), int(cy - ry), int(2.0 * rx), int(2.0 * ry)));
    painter.setPen(previous);
}

Cylinder::Cylinder(double d)
{
    setDiameterM(d);
}

void Cylinder::setDiameterM(double d)
{
    diameterM = d;
    ringSpacingM = d;
    lengthM = 10.0 * d;
    lengthSquared = lengthM * lengthM;
    radiusM = d / 2.0;
    radiusSquared = radiusM * radiusM;
    // A zero or broken diameter has no ring count; rounding NaN is undefined.
    const double ratio = lengthM / d;
    ringCount = std::isfinite(ratio) ? int(std::lround(ratio)) : 0;
    verticesValid = false;
}

void Cylinder::setLengthM(double l)
{
    lengthM = l;
    lengthSquared = l * l;
}

bool Cylinder::pointIsInside(const Vec3 &p) const
{
    const Vec3 d = axisEnd - axisStart;
    const Vec3 v = p - axisStart;
    const double t = d.dot(v);
    if (t < 0.0 || t > lengthSquared)
        return false;
    return v.dot(v) - t * t / lengthSquared <= radiusSquared;
}

void Cylinder::createVerticesInWorldCoord(MeasureMode mode)
{
    if (verticesValid)
        return;
    const Cylinder half(diameterM / 2.0);
    createVerticesInWorldCoord(half, -M_PI);
    verticesValid = true;
    if (mode != MeasureModeWaterLevel)
        waterLevelFraction = 0.0;
    setWaterLevelStartAndEnd();
    frontCircle.resize(size_t(segmentCount) + 1);
    double theta = -M_PI;
    const double step = 2.0 * M_PI / segmentCount;
    for (int j = 0; j <= segmentCount; ++j) {
        frontCircle[size_t(j)] = Vec3(radiusM * std::sin(theta), radiusM * std::cos(theta), 0.0);
        theta += step;
    }
}

void Cylinder::createVerticesInWorldCoord(const Cylinder &other)
{
    if (verticesValid)
        return;
    createVerticesInWorldCoord(other, other.radiusM < radiusM ? M_PI / 2.0 : -M_PI / 2.0);
}

void Cylinder::createVerticesInWorldCoord(const Cylinder &other, double startAngle)
{
    const size_t ringTotal = size_t(std::max(ringCount, 0)) + 1;
    const size_t vertexTotal = size_t(segmentCount) + 1;
    rings.resize(ringTotal);
    screenRings.resize(ringTotal);
    arcStart.resize(ringTotal);
    arcEnd.resize(ringTotal);
    for (size_t k = 0; k < ringTotal; ++k) {
        rings[k].resize(vertexTotal);
        screenRings[k].assign(vertexTotal, Vec2());
    }

    const double r = radiusM;
    const double R = other.radiusM;
    Mat4 placement;
    if (r < R) {
        // A lateral joining the other pipe at angleDeg.
        const double a = angleDeg;
        double e = 0.0;
        if (a > 90.0) {
            const double b = (a - 90.0) * DegToRad;
            e = std::tan(b) * r + R / std::cos(b);
            setLengthM(1.25 * e);
        } else if (a == 90.0) {
            e = R;
            setLengthM(2.0 * R);
        } else {
            const double b = a * DegToRad;
            e = R / std::sin(b) - r / std::tan(b);
            setLengthM(1.25 * (diameterM * std::tan((90.0 - a) * DegToRad) + e));
        }
        placement.translate(R, 0.0, 0.0);
        placement.rotate(-a, 0.0, 1.0, 0.0);
        placement.translate(-r, 0.0, e);
    }

    const double step = 2.0 * M_PI / segmentCount;
    for (size_t k = 0; k < ringTotal; ++k) {
        arcStart[k] = 0;
        arcEnd[k] = segmentCount;
        double theta = startAngle;
        const double z = -double(k) * ringSpacingM;
        std::vector<Vec3> &ring = rings[k];
        for (size_t j = 0; j < vertexTotal; ++j) {
            ring[j] = placement.multiply(Vec3(r * std::sin(theta), r * std::cos(theta), z));
            theta += step;
        }
    }
    axisStart = placement.multiply(Vec3(0.0, 0.0, 0.0));
    axisEnd = placement.multiply(Vec3(0.0, 0.0, -lengthM));
}

void Cylinder::buildIntersectionLine(const Cylinder &lateral)
{
    if (verticesValid)
        return;
    for (size_t k = 1; k < rings.size(); ++k) {
        std::vector<Vec3> &ring = rings[k];
        const int n = int(ring.size());
        if (n < 3)
            continue;
        // The ring closes on itself, so the neighbour past either end is the one beside the
        // shared first and last vertex.
        auto after = [n](int j) {
            return j + 1 < n ? j + 1 : 1;
        };
        auto before = [n](int j) {
            return j > 0 ? j - 1 : n - 2;
        };
        for (int j = 0; j < n; ++j) {
            if (!lateral.pointIsInside(ring[size_t(j)])) {
                arcStart[k] = j;
                if (j > 0)
                    findExactIntersection(ring[size_t(j - 1)], ring[size_t(j)],
                                          ring[size_t(after(j))], lateral);
                break;
            }
        }
        if (arcEnd[k] > 0) {
            for (int j = n - 1; j >= 0; --j) {
                if (!lateral.pointIsInside(ring[size_t(j)])) {
                    arcEnd[k] = j;
                    if (j < n - 1)
                        findExactIntersection(ring[size_t(j + 1)], ring[size_t(j)],
                                              ring[size_t(before(j))], lateral);
                    break;
                }
            }
        }
    }

    const size_t m = lateral.rings.empty() ? 0 : lateral.rings.front().size();
    intersectionLine.resize(m > 0 ? (m - 1) / 2 : 0);
    Cylinder host(diameterM);
    host.axisStart = Vec3(axisEnd.x, axisEnd.y, -axisEnd.z);
    host.axisEnd = axisEnd;
    host.setLengthM((host.axisEnd - host.axisStart).length());
    for (size_t i = 0; i < intersectionLine.size(); ++i) {
        intersectionLine[i] = lateral.rings.back()[2 * i];
        findExactIntersection(lateral.rings.front()[2 * i], intersectionLine[i], host);
    }
    verticesValid = true;
}

void Cylinder::findExactIntersection(const Vec3 &inside, Vec3 &outside, const Cylinder &other) const
{
    Vec3 a = inside;
    Vec3 &b = outside;
    for (int i = 0; i < MaxHalvings; ++i) {
        const Vec3 m = (a + b) * 0.5;
        if (other.pointIsInside(m))
            a = m;
        else
            b = m;
        if ((a - b).lengthSquared() < 1e-12)
            break;
    }
}

void Cylinder::findExactIntersection(const Vec3 &inside, Vec3 &outside, const Vec3 &next,
                                     const Cylinder &other) const
{
    const Vec3 c = outside + radiusM * normalized((inside + next) * 0.5 - outside);
    Vec3 a = inside;
    Vec3 &b = outside;
    const double limit = 1e-4 * (inside - outside).lengthSquared();
    for (int i = 0; i < MaxHalvings; ++i) {
        const Vec3 m = c + radiusM * normalized((a + b) * 0.5 - c);
        if (other.pointIsInside(m))
            a = m;
        else
            b = m;
        if ((a - b).lengthSquared() < limit)
            break;
    }
}

double Cylinder::circleSegmentAngleRAD(double fraction, double diameter)
{
    const double h = std::clamp(fraction, 0.0, 1.0);
    const double x = h <= 0.5 ? h : 1.0 - h;
    const double e = diameter / 2.0 - diameter * x;
    const double s = std::sqrt((diameter / 2.0) * (diameter / 2.0) - e * e);
    const double angle = 2.0 * std::asin(2.0 * s / diameter);
    return h <= 0.5 ? angle : 2.0 * M_PI - angle;
}

void Cylinder::setWaterLevelStartAndEnd()
{
    if (!verticesValid)
        return;
    const double angle = circleSegmentAngleRAD(waterLevelFraction, diameterM);
    const int k = int(std::lround(angle / 2.0 / (2.0 * M_PI / segmentCount)));
    for (size_t i = 0; i < arcStart.size(); ++i) {
        arcStart[i] = k;
        arcEnd[i] = segmentCount - k;
    }
}

void Cylinder::rayVectors(QPoint pixel, MiniGL &gl, Vec3 &origin, Vec3 &direction)
{
    const double t = std::tan(gl.fovYDEG * M_PI / 180.0 * 0.5);
    const double w = gl.viewportRect.width();
    const double h = gl.viewportRect.height();
    const double halfWidth = w / h * t;
    const double pixelSize = 2.0 * halfWidth / w;
    Mat4 view;
    view.lookAt(gl.eye, gl.center, gl.up);
    Vec3 e;
    Vec3 v;
    Vec3 u;
    view.getLookAt(e, v, u);
    const Vec3 right = normalized(Vec3::cross(v, u));
    const Vec3 c =
            v - halfWidth * right + t * u + (pixelSize / 2.0) * right - (pixelSize / 2.0) * u;
    origin = e;
    direction = normalized(c + pixel.x() * pixelSize * right - pixel.y() * pixelSize * u);
}

Vec3 Cylinder::getNormalVectorOfPlaneInTheCilinder(double fovDeg, Vec3 rotation) const
{
    Mat4 r;
    r.rotate(-rotation.x * fovDeg / 2.0, 0.0, 1.0, 0.0);
    r.rotate(-rotation.y * fovDeg / 2.0, 1.0, 0.0, 0.0);
    r.translate(0.0, 0.0, -lengthM);
    return normalized(r.multiply(Vec3(0.0, 0.0, 0.0)));
}

Vec3 Cylinder::getHitPointPositionBeforeRotation(double fovDeg, Vec3 rotation, Vec3 position) const
{
    Mat4 r;
    r.rotate(-rotation.z, 0.0, 0.0, 1.0);
    r.rotate(rotation.y * fovDeg / 2.0, 1.0, 0.0, 0.0);
    r.rotate(rotation.x * fovDeg / 2.0, 0.0, 1.0, 0.0);
    r.translate(position);
    return r.multiply(Vec3(0.0, 0.0, 0.0));
}

bool Cylinder::intersectRay(QPoint pixel, MiniGL &gl, Vec3 &out, Vec3 rotation) const
{
    Vec3 o;
    Vec3 d;
    rayVectors(pixel, gl, o, d);
    const Vec3 n = getNormalVectorOfPlaneInTheCilinder(gl.fovYDEG, rotation);
    const Vec3 rc = o - axisStart;
    const Vec3 c = Vec3::cross(d, n);
    const double cl = c.length();
    if (cl == 0.0)
        return (rc - rc.dot(n) * n).length() <= radiusM;
    const Vec3 nn = c / cl;
    const double dist = rc.dot(nn);
    if (std::fabs(dist) > radiusM)
        return false;
    const double t = -Vec3::cross(rc, n).dot(nn) / cl;
    const Vec3 o2 = normalized(Vec3::cross(nn, n));
    const double s = std::fabs(std::sqrt(radiusSquared - dist * dist) / d.dot(o2));
    if (t + s < 0.0)
        return false;
    const Vec3 p = o + (t - s) * d;
    out = getHitPointPositionBeforeRotation(gl.fovYDEG, rotation, p);
    return true;
}

bool Cylinder::intersectPlaneRay(QPoint pixel, MiniGL &gl, Vec3 &out, Vec3 rotation) const
{
    Vec3 o;
    Vec3 d;
    rayVectors(pixel, gl, o, d);
    const Vec3 n = getNormalVectorOfPlaneInTheCilinder(gl.fovYDEG, rotation);
    const Vec3 planePoint = (lengthM * crossSectionFraction) * n;
    QVector3D hit;
    if (!Tavrin::View3d::Utils3d::rayPlaneIntersection(
                QVector3D(float(o.x), float(o.y), float(o.z)),
                QVector3D(float(d.x), float(d.y), float(d.z)), hit,
                QVector3D(float(planePoint.x), float(planePoint.y), float(planePoint.z)),
                QVector3D(float(n.x), float(n.y), float(n.z))))
        return false;
    out = getHitPointPositionBeforeRotation(
            gl.fovYDEG, rotation, Vec3(double(hit.x()), double(hit.y()), double(hit.z())));
    return true;
}

Vec3 Cylinder::nearestVertices(QPoint pixel) const
{
    Vec3 best;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t k = 0; k < rings.size() && k < screenRings.size(); ++k) {
        for (size_t j = 0; j < rings[k].size() && j < screenRings[k].size(); ++j) {
            const double dx = screenRings[k][j].x - pixel.x();
            const double dy = screenRings[k][j].y - pixel.y();
            const double d = dx * dx + dy * dy;
            if (d < bestDistance) {
                bestDistance = d;
                best = rings[k][j];
            }
        }
    }
    return best;
}

void Cylinder::closestIndex(int ring1, int index1, int ring2, int index2, Vec2 point, int &ring,
                            int &index, double &squaredDistance) const
{
    auto distance = [this, &point](int k, int j) {
        const Vec2 &s = screenRings[size_t(k)][size_t(j)];
        return (s.x - point.x) * (s.x - point.x) + (s.y - point.y) * (s.y - point.y);
    };
    const double d1 = distance(ring1, index1);
    const double d2 = distance(ring2, index2);
    if (d1 < d2) {
        ring = ring1;
        index = index1;
        squaredDistance = d1;
    } else {
        ring = ring2;
        index = index2;
        squaredDistance = d2;
    }
}

void MiniGL::renderCylinder(QPainter &painter, const QColor &color, const QColor &measureColor,
                            const Cylinder &cylinder, int ringStep, MeasureMode mode,
                            ObservableType &observable, MeasureUnit unit) const
{
    Q_UNUSED(unit)
    const int last = int(cylinder.rings.size()) - 1;
    QPen thick(color);
    thick.setWidthF(3.0);
    QPen thin(color);
    thin.setWidthF(1.0);
    QColor faintColor = color;
    faintColor.setAlpha(80);
    QPen faint(faintColor);
    faint.setWidthF(2.0);

    Mat4 m;
    combinedMatrix(m);
    auto project = [&m, this](const Vec3 &p) {
        Vec2 s;
        m.multiply(p, s);
        return QPointF(s.x, s.y);
    };

    if (ringStep > 0) {
        for (int k = 0; k <= last; k += ringStep) {
            const int from = cylinder.arcStart[size_t(k)];
            const int to = cylinder.arcEnd[size_t(k)];
            if (to - from <= 0)
                continue;
            const std::vector<Vec3> &ring = cylinder.rings[size_t(k)];
            m_projected.resize(size_t(to - from) + 1);
            for (int j = from; j <= to; ++j)
                m_projected[size_t(j - from)] = project(ring[size_t(j)]);
            painter.setPen(k == 0 ? thick : (k == last ? thin : faint));
            painter.drawPolyline(m_projected.data(), int(m_projected.size()));
        }
    }

    if (mode == MeasureModeWaterLevel && last >= 0) {
        if (cylinder.waterLevelFraction > 0.0 && cylinder.arcStart[0] > 0) {
            QPen narrow(measureColor);
            narrow.setWidthF(1.0);
            QPen wide(measureColor);
            wide.setWidthF(2.0);
            QColor faintMeasure = measureColor;
            faintMeasure.setAlpha(80);
            QPen faintWater(faintMeasure);
            faintWater.setWidthF(1.0);
            const int step = ringStep < 0 ? last : ringStep;
            for (int k = 0; k <= last; k += step) {
                const std::vector<Vec3> &ring = cylinder.rings[size_t(k)];
                const int n = int(ring.size());
                m_projected.clear();
                for (int j = cylinder.arcStart[size_t(k)]; j >= 0; --j)
                    m_projected.push_back(project(ring[size_t(j)]));
                for (int j = n - 1; j >= cylinder.arcEnd[size_t(k)] && j >= 0; --j)
                    m_projected.push_back(project(ring[size_t(j)]));
                painter.setPen(k == 0 ? wide : (k == last ? narrow : faintWater));
                painter.drawPolyline(m_projected.data(), int(m_projected.size()));
                if (!m_projected.empty())
                    painter.drawLine(QLineF(m_projected.front(), m_projected.back()));
                if (step <= 0)
                    break;
            }
            if (cylinder.arcStart[0] != cylinder.arcEnd[0]) {
                const std::vector<Vec3> &front = cylinder.rings.front();
                const std::vector<Vec3> &rear = cylinder.rings[size_t(last)];
                painter.setPen(narrow);
                painter.drawLine(QLineF(project(front[size_t(cylinder.arcEnd[0])]),
                                        project(rear[size_t(cylinder.arcEnd[size_t(last)])])));
                painter.drawLine(QLineF(project(front[size_t(cylinder.arcStart[0])]),
                                        project(rear[size_t(cylinder.arcStart[size_t(last)])])));
            }
        }
        const int p = int(cylinder.waterLevelFraction * 100.0 + 0.5);
        const std::vector<Vec3> &front = cylinder.rings.front();
        const Vec3 mid =
                (front[size_t(cylinder.arcStart[0])] + front[size_t(cylinder.arcEnd[0])]) * 0.5;
        drawString(painter, QStringLiteral(" %1 % ").arg(p), project(mid), p < 4 ? -0.25 : 1.25,
                   measureColor, labelBrush);
    }

    if (mode == MeasureModeCrossSection || mode == MeasureModeCrossSectionLoss) {
        Mat4 shifted(m);
        shifted.translate(0.0, 0.0, -cylinder.lengthM * cylinder.crossSectionFraction);
        if (cylinder.frontCircle.size() > 3) {
            QPainterPath path;
            for (size_t i = 0; i < cylinder.frontCircle.size(); ++i) {
                Vec2 s;
                shifted.multiply(cylinder.frontCircle[i], s);
                if (i == 0)
                    path.moveTo(s.x, s.y);
                else
                    path.lineTo(s.x, s.y);
            }
            QColor fill = measureColor;
            fill.setAlpha(50);
            painter.fillPath(path, fill);
            QPen outline(measureColor);
            outline.setWidthF(3.0);
            painter.strokePath(path, outline);
        }
        observable = ObservableNone;
    }
}

void MiniGL::renderCylinder(QPainter &painter, const QColor &color, const QColor &measureColor,
                            const Cylinder &cylinder, int ringStep) const
{
    ObservableType observable = ObservableNone;
    renderCylinder(painter, color, measureColor, cylinder, ringStep, MeasureModeNone, observable,
                   MeasureUnitNone);
}

void MiniGL::renderMeasureLine(QPainter &painter, const QColor &color, double width,
                               std::vector<HitPoint> &hitPoints, MeasureUnit unit, double radiusMM,
                               double mmPerPixel, MeasureMode mode, ObservableType &observable,
                               double &result1, double &result2) const
{
    Mat4 transform;
    if (mode == MeasureModeCrackWidth) {
        transform.translation(viewportRect.x(), viewportRect.y(), 0.0, false);
        transform.scale(viewportRect.width(), viewportRect.height(), 1.0);
    } else {
        combinedMatrix(transform);
    }

    const size_t n = hitPoints.size();
    double length = 0.0;
    double shoelace = 0.0;
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (size_t i = 0; i < n; ++i) {
        HitPoint &hit = hitPoints[i];
        transform.multiply(hit.position, hit.screenPos);
        if (i == 0) {
            minX = maxX = hit.screenPos.x;
            minY = maxY = hit.screenPos.y;
        } else {
            minX = std::min(minX, hit.screenPos.x);
            maxX = std::max(maxX, hit.screenPos.x);
            minY = std::min(minY, hit.screenPos.y);
            maxY = std::max(maxY, hit.screenPos.y);
            length += 1000.0 * (hit.position - hitPoints[i - 1].position).length();
        }
        if (i + 1 < n) {
            const Vec3 &p = hit.position;
            const Vec3 &q = hitPoints[i + 1].position;
            shoelace += p.x * q.y - p.y * q.x;
        }
    }
    const QPointF labelPoint((minX + maxX) / 2.0, (minY + maxY) / 2.0);

    observable = ObservableNone;
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);

    const bool areaMode = mode == MeasureModeCrossSection || mode == MeasureModeCrossSectionLoss;
    if (areaMode && n > 2 && hitPoints.front().position == hitPoints.back().position) {
        drawPolyLine(painter, hitPoints);
        const double area = std::fabs(shoelace / 2.0) * 1e6;
        const double pipeArea = M_PI * radiusMM * radiusMM;
        double value = 0.0;
        double share = 0.0;
        if (mode == MeasureModeCrossSectionLoss) {
            for (const HitPoint &hit : hitPoints)
                hit.draw(painter, color);
            value = pipeArea - area;
            share = (pipeArea - area) / pipeArea;
            observable = ObservableAreaLoss;
            result1 = share;
        } else {
            value = area;
            share = area / pipeArea;
            observable = ObservableArea;
            result1 = area;
            result2 = share;
        }
        drawString(painter, UnitConv::areaStr(value, unit), labelPoint, -1.0, color, labelBrush);
        drawString(painter, QStringLiteral("%1 %").arg(QString::number(share * 100.0, 'f', 0)),
                   labelPoint, 0.0, color, labelBrush);
        return;
    }

    if (n == 0)
        return;
    hitPoints.front().draw(painter, color);
    if (n < 2)
        return;
    drawPolyLine(painter, hitPoints);
    hitPoints.back().draw(painter, color);
    if (mode == MeasureModeCrackWidth) {
        length = length * viewportRect.width() * 0.001 * mmPerPixel;
        if (length == 0.0)
            return;
    }
    QString label = UnitConv::lenStr(length, unit);
    if (mode == MeasureModeCrossSection && n == 2)
        label += QStringLiteral(" (%1 %)").arg(
                QString::number(length * 100.0 / (2.0 * radiusMM), 'f', 1));
    result1 = length;
    observable = ObservableLength;
    drawString(painter, label, labelPoint, -0.5, color, labelBrush);
}

} // namespace Tavrin::PhotoAssistent
