/*
 * Translates inspection input, such as a distance, a bend or a target inclination, into calls on a
 * pipe and a section that it points to but does not own. Bends go through bendPipe(), which turns
 * clock and angle into a rotation for the pipe. The inclination methods work on the line between
 * the section's position and the end of the first segment.
 */
#include "libscene3d/scene/inspectioncommands.h"

#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/flaggedtransform.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/renderable.h"

#include <cmath>

namespace Tavrin::View3d {

InspectionCommands::InspectionCommands(Pipe *pipe, Renderable *section)
    : m_pipe(pipe), m_section(section)
{ }

float InspectionCommands::totalDistance() const
{
    return m_pipe->length();
}

void InspectionCommands::setDistance(float distance, bool extend)
{
    // Rounded to two decimals, so 12.346 becomes 12.35; on a pipe 12 long, extend then lengthens
    // the last segment by 0.35.
    m_currDist = float(std::round(double(distance) * 100.0) / 100.0);
    const float excess = m_currDist - totalDistance();
    if (extend && excess > 0) {
        if (EntitySegment *last = m_pipe->lastSegment())
            last->setLength(last->length() + excess);
    }
}

QMatrix4x4 InspectionCommands::crawlerTransformMatrix() const
{
    return m_pipe->getTransformMatrixAtDistance(m_currDist + 0.01f);
}

void InspectionCommands::addPoint(const QVector3D &point, float distance)
{
    if (m_realTimeEnabled)
        m_pipe->addPoint(point, distance);
}

void InspectionCommands::addBend(float clock, float angle, float distance)
{
    bendPipe(clock, angle, distance);
}

void InspectionCommands::modifyBend(float clock, float angle, float distance)
{
    bendPipe(clock, angle, distance);
}

void InspectionCommands::bendPipe(float clock, float angle, float distance)
{
    // The helper takes the angle first and the clock second, the reverse of this method.
    m_pipe->modifySegmentsRotation(rotationFromClockAndAngle(angle, clock), distance);
}

void InspectionCommands::removeBend(float distance)
{
    m_pipe->removeSegmentsRotation(distance);
}

QQuaternion InspectionCommands::rotationFromClockAndAngle(float angle, float clock)
{
    static const QVector3D axis =
            QQuaternion::fromAxisAndAngle(0, 1, 0, -90).rotatedVector(QVector3D(0, 0, 1));
    QVector3D forward =
            QQuaternion::fromAxisAndAngle(axis, angle).rotatedVector(QVector3D(0, 0, 1));
    // The bend has tilted +z up towards +y; the clock now turns it about z by 30 degrees an hour.
    // Angle 90 points to -x at clock 3 and to +y at clock 12.
    forward =
            QQuaternion::fromAxisAndAngle(QVector3D(0, 0, 1), clock * 30.0f).rotatedVector(forward);
    return QQuaternion::fromDirection(forward, QVector3D(0, 1, 0));
}

QVector3D InspectionCommands::firstSegmentEnd() const
{
    EntitySegment *first = m_pipe->firstSegment();
    const float length = first ? first->length() : 0.0f;
    // Column 3 holds the matrix's translation; without a first segment the point at distance 0
    // serves.
    return m_pipe->getTransformMatrixAtDistance(length).column(3).toVector3D();
}

QVector3D InspectionCommands::direction() const
{
    return m_section->position() - firstSegmentEnd();
}

float InspectionCommands::inclination() const
{
    const QVector3D along = firstSegmentEnd() - m_section->position();
    const QVector3D level(along.x(), 0, along.z());
    QVector3D axis;
    float angle = 0;
    QQuaternion tilt = QQuaternion::rotationTo(level, along);
    Utils3d::getAxisAndAngle(tilt, axis, angle);
    const QVector3D normal = QVector3D::crossProduct(QVector3D(0, -1, 0), direction()).normalized();
    return QVector3D::dotProduct(axis, normal) < 0 ? angle : -angle;
}

void InspectionCommands::rotateToTargetInclination(float targetAngle, int flags)
{
    const QVector3D d = direction();
    const QVector3D level(d.x(), 0, d.z());
    const QVector3D normal = QVector3D::crossProduct(QVector3D(0, -1, 0), d).normalized();
    // Tilting the levelled vector about the horizontal normal changes its slope but keeps its
    // heading.
    const QVector3D target =
            QQuaternion::fromAxisAndAngle(normal, targetAngle).rotatedVector(level);
    const QQuaternion turn = QQuaternion::rotationTo(d, target);
    FlaggedTransform *transform = m_section->transform();
    // Multiplied from the left, the turn applies after the existing rotation. Flags 0 keep the
    // recorded sources.
    transform->setRotation(turn * transform->rotation(), flags);
}

} // namespace Tavrin::View3d
