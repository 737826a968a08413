#include "libphotoassist/pipebase.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Tavrin::PhotoAssistent {

PipeBase::PipeBase() : m_corrector(m_miniGL) { }

void PipeBase::setupMiniGL(double diameter, QPoint pan)
{
    const double t = std::tan(m_miniGL.fovYDEG * M_PI / 180.0 * 0.5);
    const double s = double(float(scaleValue(pan.x(), -85.0, 85.0, -85.0 / 576.0, 85.0 / 576.0)));
    const Vec3 eye(-diameter * s, m_cameraHeight * diameter - diameter / 2.0,
                   (diameter / 2.0) / t * 1.02);
    m_miniGL.eye = eye;
    m_miniGL.modelView.lookAt(eye, m_miniGL.center, m_miniGL.up);
}

void PipeBase::applyZRotation(Vec3 rotation)
{
    if (m_zRotationDeg == 0.0 && rotation.z == 0.0)
        return;
    m_miniGL.modelView.rotate(m_zRotationDeg + rotation.z, 0.0, 0.0, 1.0);
}

Vec3 PipeBase::getNewImageRotationToKeepRearCircleInsideFrontCircle(QPoint pan, Vec3 rotation)
{
    m_miniGL.pushModelViewMatrix();
    setupMiniGL(getDiameterM(), pan);
    const Vec2 corrected =
            m_corrector.getNewRotationToKeepRearCircleInsideFrontCircle(rotation, getDiameterM());
    m_miniGL.popModelViewMatrix();
    return Vec3(corrected.x, corrected.y, rotation.z);
}

void PipeBendBase::setDiameterM(double d)
{
    m_diameterM = d;
    constructCirclePoints();
}

void PipeBendBase::setAngleDeg(double a)
{
    m_angleDeg = std::round(a / 5.0) * 5.0;
}

void PipeBendBase::constructCirclePoints()
{
    const int n = m_circleSegments;
    if (n < 0)
        return;
    m_circlePoints.resize(size_t(n) + 1);
    const double r = m_diameterM * DrawnShare / 2.0;
    for (int i = 0; i <= n; ++i) {
        const double a = i * 2.0 * M_PI / n + M_PI / 2.0;
        m_circlePoints[size_t(i)] = Vec3(r * std::sin(a) - r, r * std::cos(a), 0.0);
    }
}

void PipeBendBase::renderBase(QPainter &painter, bool downstream, ViewStyle style,
                              const PASettings &settings, double length, Vec3 rotation, QPoint pan)
{
    if (style == ViewStyleNothing)
        return;
    const double d = m_diameterM;
    const double r = d * DrawnShare / 2.0;
    const double step = d / 5.0;
    const int k = int(m_angleDeg) / 5;
    const QColor red(255, 0, 0);
    const QColor &cyl1 = settings.colCylinder1;
    const QColor &cyl2 = settings.colCylinder2;
    const bool maximal = style == ViewStyleMaximal;
    MiniGL &gl = m_miniGL;
    QVector<QPointF> outline;

    auto ring = [&](const QColor &color, double width) {
        gl.renderEllipse(painter, color, width, m_circlePoints, true, false, nullptr);
    };
    auto ringAgainstOutline = [&](const QColor &color, double width) {
        gl.renderEllipse(painter, color, width, m_circlePoints, true, false, &outline);
    };
    auto ringRecordingOutline = [&](const QColor &color, double width) {
        gl.renderEllipse(painter, color, width, m_circlePoints, true, true, &outline);
    };
    auto bendRings = [&]() {
        if (int(m_angleDeg) <= 4)
            return;
        for (int i = 0; i < k; ++i) {
            gl.modelView.rotate(-5.0, 0.0, 1.0, 0.0);
            if (maximal)
                ringAgainstOutline(red, 2.0);
        }
    };

    setupMiniGL(d * DrawnShare, pan);
    gl.pushModelViewMatrix();
    gl.rotateByTouchRotationVector(Vec2(rotation.x, rotation.y));
    applyZRotation(rotation);
    gl.modelView.translate(r, 0.0, 0.0);

    if (downstream) {
        gl.modelView.translate(0.0, 0.0, 2.0 * step);
        ring(cyl1, 2.0);
        gl.modelView.translate(0.0, 0.0, -step);
        ring(cyl1, 2.0);
        gl.modelView.translate(0.0, 0.0, -step);
        ring(cyl1, 3.5);
        bendRings();
        for (int i = 1; i <= 6; ++i) {
            gl.modelView.translate(0.0, 0.0, -length / 6.0);
            if (maximal || i == 6)
                ringAgainstOutline(cyl2, 1.0);
        }
    } else {
        ring(cyl2, 3.5);
        for (int i = 1; i <= 6; ++i) {
            gl.modelView.translate(0.0, 0.0, -length / 6.0);
            if (maximal || i == 6)
                ringRecordingOutline(cyl2, 1.0);
        }
        bendRings();
        gl.modelView.translate(0.0, 0.0, -step);
        if (maximal)
            ringAgainstOutline(cyl1, 1.0);
        gl.modelView.translate(0.0, 0.0, -step);
        ringAgainstOutline(cyl1, 1.0);
    }
    gl.popModelViewMatrix();
}

PipeBend::PipeBend()
{
    init();
}

void PipeBend::init()
{
    m_diameterMM = 110.0;
    setDiameterM(0.11);
}

void PipeBend::setDiameterM(double d)
{
    PipeBendBase::setDiameterM(d);
    m_straightLengthM = m_diameterM * 0.65;
}

void PipeBend::render(QPainter &painter, ViewStyle style, const PASettings &settings, Vec3 rotation,
                      QPoint pan)
{
    renderBase(painter, m_viewDownstream, style, settings, m_straightLengthM, rotation, pan);
}

PipeJoint::PipeJoint()
{
    init();
}

void PipeJoint::init()
{
    m_diameterMM = 110.0;
    setDiameterM(0.11);
    m_offset = Vec3::Zero;
}

void PipeJoint::setOffsetZ_Percent(double p)
{
    p = std::clamp(p, 0.01, 0.99);
    m_offset.z = m_diameterM * DrawnShare * p;
}

double PipeJoint::getOffsetZ_Percent() const
{
    return m_offset.z / (m_diameterM * DrawnShare);
}

void PipeJoint::render(QPainter &painter, ViewStyle style, const PASettings &settings,
                       Vec3 rotation, QPoint pan)
{
    // The joint is always drawn looking downstream in the minimal style.
    Q_UNUSED(style)
    renderBase(painter, true, ViewStyleMinimal, settings, m_offset.z, rotation, pan);
}

PipeLateral::PipeLateral() = default;

void PipeLateral::setDiameterM(double d)
{
    m_mainPipe.setDiameterM(d);
    m_lateral.setDiameterM(m_lateralDiameterPercent * d);
    m_mainPipe.verticesValid = false;
    m_lateral.verticesValid = false;
}

void PipeLateral::setLateralDiameterPercent(double p)
{
    m_lateralDiameterPercent = std::clamp(p, 0.01, 0.999);
    m_lateral.setDiameterM(m_lateralDiameterPercent * m_mainPipe.diameterM);
    m_mainPipe.verticesValid = false;
    m_lateral.verticesValid = false;
}

double PipeLateral::getLateralDiameterPercent() const
{
    return m_lateralDiameterPercent >= 0.99 ? 1.0 : m_lateralDiameterPercent;
}

void PipeLateral::setAngleDeg(double a)
{
    m_lateral.angleDeg = a;
    m_mainPipe.verticesValid = false;
    m_lateral.verticesValid = false;
}

void PipeLateral::render(QPainter &painter, ViewStyle style, const PASettings &settings,
                         Vec3 rotation, QPoint pan)
{
    if (style == ViewStyleNothing)
        return;
    m_mainPipe.createVerticesInWorldCoord(m_lateral);
    m_lateral.createVerticesInWorldCoord(m_mainPipe);
    m_mainPipe.buildIntersectionLine(m_lateral);
    setupMiniGL(getDiameterM(), pan);
    const int segmentStep = style == ViewStyleMaximal ? 1 : int(m_mainPipe.rings.size()) - 1;
    m_miniGL.pushModelViewMatrix();
    m_miniGL.rotateByTouchRotationVector(Vec2(rotation.x, rotation.y));
    applyZRotation(rotation);
    m_miniGL.renderCylinder(painter, settings.colCylinder1, settings.colMeasures, m_mainPipe,
                            segmentStep);
    m_miniGL.renderCurve(painter, settings.colCylinder2, 2.0, m_mainPipe.intersectionLine, false);
    m_miniGL.popModelViewMatrix();
}

} // namespace Tavrin::PhotoAssistent
