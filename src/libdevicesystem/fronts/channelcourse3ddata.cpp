/*
 * Adds up a position from orientation samples and a running meter count: each step turns the
 * forward axis by the sample's orientation, scales it by the meter difference and adds it to the
 * last point. ChannelCourse3dData starts from a given point and skips short or backward steps.
 * ChannelCourse3dDataZem takes every step and can correct the orientations by an offset fixed at a
 * sample. Both ignore movement until start() has been called.
 */
#include "libdevicesystem/fronts/channelcourse3ddata.h"

#include <cmath>

namespace Velk::Library {

using Tavrin::View3d::Vector3D;

namespace {

// The sum is kept in double, so that many small float steps do not lose precision against a large
// coordinate.
Vector3D<double> widened(const QVector3D &v)
{
    return Vector3D<double>(double(v.x()), double(v.y()), double(v.z()));
}

// The inverse in double precision; a quaternion of (almost) no length has none.
QQuaternion inverse(const QQuaternion &q)
{
    const double w = q.scalar(), x = q.x(), y = q.y(), z = q.z();
    // The squared length; dividing by it gives the true inverse for quaternions not of unit length
    // as well.
    const double norm = w * w + x * x + y * y + z * z;
    if (std::abs(norm) <= 1e-12)
        return QQuaternion(0.0f, 0.0f, 0.0f, 0.0f);
    return QQuaternion(float(w / norm), float(-x / norm), float(-y / norm), float(-z / norm));
}

} // namespace

ChannelCourse3dData::ChannelCourse3dData(const QVector3D &forwardAxis) : m_forwardAxis(forwardAxis)
{ }

void ChannelCourse3dData::start(float meterValue, const Vector3D<double> &startPoint,
                                const QVector3D &)
{
    // The direction does not turn the course: each sample's own orientation does.
    m_currentPoint = startPoint;
    m_lastMeterCount = meterValue;
    m_valid = true;
    m_running = true;
}

Vector3D<double> ChannelCourse3dData::getLastCoordinate() const
{
    return m_valid ? m_currentPoint : Vector3D<double>(0.0, 0.0, 0.0);
}

float ChannelCourse3dData::getLastDistance() const
{
    return m_valid ? m_lastMeterCount : 0.0f;
}

bool ChannelCourse3dData::addNew3dData(const QQuaternion &orientation, float meterValue)
{
    if (!m_running)
        return false;
    const float step = meterValue - m_lastMeterCount;
    // The last count stays as it is here, so small steps add up: from 2.000, a sample at 2.006 is
    // skipped and one at 2.012 moves by 0.012.
    if (step * 100.0f < 1.0f)
        return false;
    m_currentPoint = newPosition(orientation, step);
    m_lastMeterCount = meterValue;
    return true;
}

Vector3D<double> ChannelCourse3dData::newPosition(const QQuaternion &orientation, float step) const
{
    return m_currentPoint + widened(orientation.rotatedVector(m_forwardAxis * step));
}

ChannelCourse3dDataZem::ChannelCourse3dDataZem() = default;

void ChannelCourse3dDataZem::start()
{
    m_valid = true;
    m_running = true;
    // The meter count may have moved since the last run; the first sample starts afresh.
    m_referencePending = true;
}

Vector3D<double> ChannelCourse3dDataZem::getLastCoordinate() const
{
    return m_valid ? m_currentPoint : Vector3D<double>(0.0, 0.0, 0.0);
}

float ChannelCourse3dDataZem::getLastDistance() const
{
    return m_valid ? m_lastMeterCount : 0.0f;
}

void ChannelCourse3dDataZem::setPosition(double x, double y, double z)
{
    m_currentPoint = Vector3D<double>(x, y, z);
}

void ChannelCourse3dDataZem::setOrientation(float xyangle, float zangle)
{
    // The right-hand factor acts first: a tilt about x, then a turn about z.
    m_targetOrientation = QQuaternion::fromEulerAngles(0.0f, 0.0f, 180.0f - xyangle)
                          * QQuaternion::fromEulerAngles(zangle + 90.0f, 0.0f, 0.0f);
    m_orientationPending = true;
}

bool ChannelCourse3dDataZem::addNew3dData(const QQuaternion &orientation, float meterValue)
{
    if (m_orientationPending) {
        // Solved so that offset times this sample equals the target; later samples keep their
        // rotation relative to it. This happens even before start().
        m_referenceOffset = m_targetOrientation * inverse(orientation);
        m_orientationPending = false;
    }
    if (!m_running)
        return false;
    if (m_referencePending) {
        // Starting at count 12.5 leaves the point in place, yet returns true; a following 12.7
        // moves it by 0.2.
        m_lastMeterCount = meterValue;
        m_referencePending = false;
        return true;
    }
    m_currentPoint = newPosition(orientation, meterValue - m_lastMeterCount);
    m_lastMeterCount = meterValue;
    return true;
}

Vector3D<double> ChannelCourse3dDataZem::newPosition(const QQuaternion &orientation,
                                                     float step) const
{
    return m_currentPoint
           + widened((m_referenceOffset * orientation).rotatedVector(m_forwardAxis * step));
}

} // namespace Velk::Library
