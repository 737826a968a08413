#pragma once

#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/fronts/channelcourse3ddata.h"
#include "libdevicesystem/interfaces/ivelkcamerapositionsensor.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QPointer>

namespace velk::devicelib {
class CameraBRT35;
class System;
} // namespace velk::devicelib

namespace Velk::Library {

class IVelkReel;

// The channel's course in 3D from the push camera's orientation packages: the main course for
// the 3D view and the remote course that the remote control starts, places and reads.
class LIBDEVICESYSTEM_EXPORT CVelkCameraPositionSensor : public IVelkCameraPositionSensor
{
    Q_OBJECT

public:
    CVelkCameraPositionSensor(velk::devicelib::System *system, IVelkReel *reel);
    ~CVelkCameraPositionSensor() override;

    Q_INVOKABLE void startMeasurement3dMainPipe(Tavrin::View3d::Vector3D<double> startingVector,
                                                QVector3D startingDirection,
                                                float startMeterValue) override;
    Q_INVOKABLE void stopMeasurement3d() override;
    Tavrin::View3d::Vector3D<double> getLatestPosition() override;
    float getLatestDistance() override;
    Q_INVOKABLE void startMeasurement3dMainPipeZem() override;
    Q_INVOKABLE void startMeasurement3dLateralZem() override;
    Q_INVOKABLE void stopMeasurement3dZem() override;
    Q_INVOKABLE void setPositionZem(double x, double y, double z) override;
    Q_INVOKABLE void setOrientationZem(float xyangle, float zangle) override;
    Tavrin::View3d::Vector3D<double> getLatestPositionZem() override;
    float getLatestDistanceZem() override;
    void sendStopMeasurement3d() override;

public slots:
    void onDistanceCounterSectionChanged(float distanceCounter) override;
    void onAddedRealDeviceCamera(velk::devicelib::CanId::NodeId nodeId);
    void onSensorPackageDecoded(QQuaternion position, float distance);

private:
    velk::devicelib::System *m_system;
    QPointer<IVelkReel> m_reel;
    velk::devicelib::CameraBRT35 *m_camera = nullptr;
    ChannelCourse3dData m_course;
    ChannelCourse3dDataZem m_courseZem;
    float m_sectionMeterCount = 0.0f;
};

} // namespace Velk::Library
