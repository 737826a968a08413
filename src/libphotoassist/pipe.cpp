#include "libphotoassist/pipe.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Tavrin::PhotoAssistent {

namespace {

// strtod's reading: leading blanks skipped, trailing characters ignored; 0 when nothing reads.
double readNumber(const QString &field)
{
    const QByteArray text = UnitConv::cultureIndependentDecimalSeparator(field).toLatin1();
    return std::strtod(text.constData(), nullptr);
}

} // namespace

Pipe::Pipe()
{
    setCameraCrackIni(QByteArrayLiteral("LASER;;;50"));
    init();
}

void Pipe::init()
{
    m_cylinder.verticesValid = false;
}

void Pipe::setDiameterM(double d)
{
    m_cylinder.setDiameterM(d);
    m_cylinder.verticesValid = false;
    parseIniFile();
}

void Pipe::parseIniFile()
{
    const double d = double(std::lround(m_diameterMM));
    std::vector<CalibrationPoint> points;
    const QStringList lines =
            QString::fromUtf8(m_calibrationText).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.first().compare(QLatin1String("LASER"), Qt::CaseInsensitive) == 0) {
            if (fields.size() == 4)
                m_laserDistanceMM = readNumber(fields[3]);
            return;
        }
        if (fields.size() != 3)
            continue;
        const double a = readNumber(fields[1]);
        const double b = readNumber(fields[2]);
        const double diameter = readNumber(fields[0]);
        if (diameter == d) {
            m_mmPerPixel = b / a;
            return;
        }
        points.push_back({diameter, b / a});
    }
    interpolatePipeDiameter(std::move(points), d);
}

void Pipe::interpolatePipeDiameter(std::vector<CalibrationPoint> points, double diameterMM)
{
    std::sort(points.begin(), points.end(),
              [](const CalibrationPoint &a, const CalibrationPoint &b) {
                  return a.diameterMM < b.diameterMM;
              });
    if (points.size() < 2 || diameterMM < points.front().diameterMM
        || diameterMM > points.back().diameterMM)
        return;
    size_t k = 0;
    while (k < points.size() && points[k].diameterMM < diameterMM)
        ++k;
    if (k == 0 || k == points.size())
        return;
    const CalibrationPoint &lo = points[k - 1];
    const CalibrationPoint &hi = points[k];
    m_mmPerPixel = lo.mmPerPixel
                   + (hi.mmPerPixel - lo.mmPerPixel) * (diameterMM - lo.diameterMM)
                             / (hi.diameterMM - lo.diameterMM);
}

Vec3 Pipe::snapToFirst(const std::vector<HitPoint> &hitPoints, Vec3 point) const
{
    if (hitPoints.size() > 2
        && Vec3::approxEqual(point, hitPoints.front().position, m_diameterMM * 0.00012))
        return hitPoints.front().position;
    return point;
}

void Pipe::addMeasurePoint(QPoint position, double scale, Vec3 rotation)
{
    Q_UNUSED(scale)
    switch (m_measureMode) {
    case MeasureModeCrossSection:
    case MeasureModeCrossSectionLoss: {
        Vec3 hit;
        if (!m_cylinder.intersectPlaneRay(position, m_miniGL, hit, rotation))
            break;
        hit = snapToFirst(m_hitPoints, hit);
        if (m_hitPoints.size() > 2) {
            if (m_hitPoints.front().position == m_hitPoints.back().position) {
                m_hitPoints.clear();
                emit hitPointListSizeChanged(0);
                m_selectedHitPoint = -1;
            } else if (m_selectedHitPoint == 0) {
                m_hitPoints.push_back(m_hitPoints.front());
                break;
            }
        }
        m_hitPoints.emplace_back(m_snapPoint != Vec3::Zero ? m_snapPoint : hit);
        break;
    }
    case MeasureModeCrackWidth: {
        const QRectF &r = m_miniGL.viewportRect;
        m_hitPoints.emplace_back(Vec3(position.x() / r.width(), position.y() / r.height(), 0.0));
        break;
    }
    default: {
        Vec3 hit;
        if (m_cylinder.intersectRay(position, m_miniGL, hit, rotation))
            m_hitPoints.emplace_back(hit);
        break;
    }
    }
    emit hitPointListSizeChanged(int(m_hitPoints.size()));
}

void Pipe::undoHitPointList()
{
    if (m_hitPoints.empty())
        return;
    m_hitPoints.pop_back();
    emit hitPointListSizeChanged(int(m_hitPoints.size()));
}

void Pipe::setWaterLevelPercent(double fraction)
{
    m_cylinder.waterLevelFraction = fraction;
    m_cylinder.setWaterLevelStartAndEnd();
    if (fraction != 0.0) {
        m_hitPoints.clear();
        emit hitPointListSizeChanged(0);
    }
}

void Pipe::setCrossSectDistancePercent(double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    m_cylinder.crossSectionFraction = fraction;
    for (HitPoint &hit : m_hitPoints)
        hit.position.z = -(m_cylinder.lengthM * fraction);
}

void Pipe::calibrateLaser(double mmPerPixel)
{
    if (mmPerPixel != 0.0) {
        m_mmPerPixel = mmPerPixel;
        return;
    }
    if (m_hitPoints.size() != 2)
        return;
    const double distance = (m_hitPoints[1].position - m_hitPoints[0].position).length()
                            * m_miniGL.viewportRect.width();
    // Two touches on the same pixel give no scale; an infinite one would turn every crack
    // into an infinite width.
    if (!(distance > 0.0) || !std::isfinite(distance))
        return;
    m_mmPerPixel = m_laserDistanceMM / distance;
    m_hitPoints.clear();
    emit hitPointListSizeChanged(0);
}

void Pipe::render(QPainter &painter, ViewStyle style, const PASettings &settings, Vec3 rotation,
                  QPoint pan)
{
    m_cylinder.createVerticesInWorldCoord(m_measureMode);
    setupMiniGL(getDiameterM(), pan);
    m_miniGL.pushModelViewMatrix();
    m_miniGL.rotateByTouchRotationVector(Vec2(rotation.x, rotation.y));
    applyZRotation(rotation);

    ObservableType observable = ObservableNone;
    if (m_measureMode != MeasureModeCrackWidth) {
        int ringStep = -1;
        if (style == ViewStyleMaximal)
            ringStep = 1;
        else if (style == ViewStyleMinimal)
            ringStep = int(m_cylinder.rings.size()) - 1;
        m_miniGL.renderCylinder(painter, settings.colCylinder1, settings.colMeasures, m_cylinder,
                                ringStep, m_measureMode, observable, settings.measureUnit);
        if (m_measureMode == MeasureModeWaterLevel) {
            m_measure1 = m_cylinder.waterLevelFraction;
            m_miniGL.popModelViewMatrix();
            return;
        }
    }
    if (m_hitPoints.empty()) {
        m_miniGL.popModelViewMatrix();
        return;
    }
    if (m_measureMode == MeasureModeCrossSection) {
        if (m_selectedHitPoint == 0 && m_hitPoints.front().position != m_hitPoints.back().position)
            m_hitPoints.front().highlighted = true;
        if (m_snapPoint != Vec3::Zero)
            m_miniGL.renderPoint(painter, settings.colMeasures, 1.0, m_snapPoint, 10.0);
    }
    m_miniGL.renderMeasureLine(painter, settings.colMeasures, 2.0, m_hitPoints,
                               settings.measureUnit, m_cylinder.radiusM * 1000.0, m_mmPerPixel,
                               m_measureMode, observable, m_measure1, m_measure2);
    emit measure1Changed(m_measure1);
    emit measure2Changed(m_measure2);
    m_miniGL.popModelViewMatrix();
}

int Pipe::findNearestHitPoint(QPoint position, Vec3 rotation)
{
    m_selectedHitPoint = -1;
    m_snapPoint = Vec3::Zero;
    Vec3 p;
    if (!m_cylinder.intersectPlaneRay(position, m_miniGL, p, rotation))
        return -1;
    Vec3 radial(p.x, p.y, 0.0);
    if (radial.lengthSquared() > 0.0) {
        radial.normalize();
        const Vec3 wall = Vec3(0.0, 0.0, p.z) + radial * m_cylinder.radiusM;
        if (m_miniGL.getScreenDistance(wall, p) < 15.0)
            m_snapPoint = wall;
    }
    int best = m_hitPoints.empty() ? -1 : 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t i = 0; i < m_hitPoints.size(); ++i) {
        HitPoint &hit = m_hitPoints[i];
        if (!hit.visible)
            continue;
        hit.highlighted = false;
        const double d = (hit.position - p).lengthSquared();
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    if (best >= 0 && m_miniGL.getScreenDistance(m_hitPoints[size_t(best)].position, p) < 10.0)
        m_selectedHitPoint = best;
    return m_selectedHitPoint;
}

bool Pipe::isModifyAllowed(int index, Vec3 point, Vec3 step) const
{
    const Vec3 &anchor = m_hitPoints[size_t(index)].position;
    return std::fabs(point.x - anchor.x) >= step.x && std::fabs(point.y - anchor.y) >= step.y;
}

void Pipe::modifyHitPointCurve(int from, int anchor, int step, Vec3 point)
{
    const Vec3 a = m_hitPoints[size_t(from)].position;
    const Vec3 b = m_hitPoints[size_t(anchor)].position;
    const double fx = (point.x - b.x) / (a.x - b.x);
    const double fy = (point.y - b.y) / (a.y - b.y);
    for (int i = from + step; i != anchor; i += step) {
        Vec3 &p = m_hitPoints[size_t(i)].position;
        p.x = b.x + (p.x - b.x) * fx;
        p.y = b.y + (p.y - b.y) * fy;
    }
}

void Pipe::moveHitPoint(int index, QPoint position, Vec3 rotation)
{
    const int count = int(m_hitPoints.size());
    if (index < 0 || index >= count)
        return;
    const int a = index;
    const int b = a == 0 ? count - 1 : a;
    Vec3 p;
    Vec3 q;
    if (!m_cylinder.intersectPlaneRay(position, m_miniGL, p, rotation)
        || !m_cylinder.intersectPlaneRay(position + QPoint(2, 2), m_miniGL, q, rotation))
        return;
    const Vec3 step(std::fabs(p.x - q.x), std::fabs(p.y - q.y), 0.0);
    int after = -1;
    for (int i = a + 1; i < count; ++i) {
        if (m_hitPoints[size_t(i)].coloured) {
            after = i;
            break;
        }
    }
    int before = -1;
    for (int i = b - 1; i >= 0; --i) {
        if (m_hitPoints[size_t(i)].coloured) {
            before = i;
            break;
        }
    }
    if (after < 0 || before < 0 || !isModifyAllowed(after, p, step)
        || !isModifyAllowed(before, p, step))
        return;
    modifyHitPointCurve(a, after, 1, p);
    modifyHitPointCurve(b, before, -1, p);
    m_hitPoints[size_t(a)].position = p;
    m_hitPoints[size_t(b)].position = p;
}

void Pipe::deformHitPointList()
{
    m_hitPoints.clear();
    m_cylinder.createVerticesInWorldCoord(MeasureModeNone);
    if (!m_cylinder.rings.empty()) {
        const std::vector<Vec3> &ring = m_cylinder.rings.front();
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            HitPoint hit(ring[i]);
            hit.coloured = i % 90 == 0;
            hit.visible = i % 15 == 0;
            m_hitPoints.push_back(hit);
        }
        HitPoint closing(ring.front());
        closing.visible = false;
        m_hitPoints.push_back(closing);
    }
    setCrossSectDistancePercent(m_cylinder.crossSectionFraction);
    emit hitPointListSizeChanged(int(m_hitPoints.size()));
}

} // namespace Tavrin::PhotoAssistent
