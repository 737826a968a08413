#pragma once

#include "libdevicesystem/libdevicesystem_export.h"
#include "libsharedbase/units/vector3d.h"

#include <QQuaternion>
#include <QVector3D>

namespace Velk::Library {

// The course of the channel as the camera travels it: each step along the meter count is
// turned by the sensor's orientation and added to the last point.
class LIBDEVICESYSTEM_EXPORT ChannelCourse3dData
{
public:
    explicit ChannelCourse3dData(const QVector3D &forwardAxis);

    void start(float meterValue, const Tavrin::View3d::Vector3D<double> &startPoint,
               const QVector3D &startDirection);
    void stop() { m_running = false; }
    bool isrunning() const { return m_running; }
    Tavrin::View3d::Vector3D<double> getLastCoordinate() const;
    float getLastDistance() const;
    // True when the sample moved the course; steps below 0.01 and backward steps are ignored.
    bool addNew3dData(const QQuaternion &orientation, float meterValue);
    Tavrin::View3d::Vector3D<double> newPosition(const QQuaternion &orientation, float step) const;

private:
    QVector3D m_forwardAxis;
    Tavrin::View3d::Vector3D<double> m_currentPoint{0.0, 0.0, 0.0};
    float m_lastMeterCount = 0.0f;
    bool m_valid = false;
    bool m_running = false;
};

// The course the remote control runs, with its own start point and reference orientation.
class LIBDEVICESYSTEM_EXPORT ChannelCourse3dDataZem
{
public:
    ChannelCourse3dDataZem();

    // The first sample after a start gives the reference meter count and does not move.
    void start();
    void stop() { m_running = false; }
    bool isrunning() const { return m_running; }
    Tavrin::View3d::Vector3D<double> getLastCoordinate() const;
    float getLastDistance() const;
    void setPosition(double x, double y, double z);
    void setOrientation(float xyangle, float zangle);
    bool addNew3dData(const QQuaternion &orientation, float meterValue);
    Tavrin::View3d::Vector3D<double> newPosition(const QQuaternion &orientation, float step) const;

private:
    QQuaternion m_referenceOffset;
    QQuaternion m_targetOrientation;
    bool m_orientationPending = false;
    QVector3D m_forwardAxis{0.0f, 0.0f, 1.0f};
    Tavrin::View3d::Vector3D<double> m_currentPoint{0.0, 0.0, 0.0};
    float m_lastMeterCount = 0.0f;
    bool m_valid = false;
    bool m_running = false;
    bool m_referencePending = false;
};

} // namespace Velk::Library
