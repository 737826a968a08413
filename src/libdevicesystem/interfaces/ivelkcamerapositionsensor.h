#pragma once

#include "libdevicesystem/libdevicesystem_export.h"
#include "libsharedbase/units/vector3d.h"

#include <QObject>
#include <QVector3D>

namespace Velk::Library {

// The 3D position measurement that follows the camera: the main measurement for the 3D view and
// a second one run by the remote overlay control (the "Zem" names). Every operation is pure and
// the declaration order is the order of the virtual table.
class LIBDEVICESYSTEM_EXPORT IVelkCameraPositionSensor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::View3d::Vector3D<double> position READ getLatestPosition NOTIFY
                       latestPositionChanged)
    Q_PROPERTY(Tavrin::View3d::Vector3D<double> positionZem READ getLatestPositionZem NOTIFY
                       latestPositionZemChanged)

public:
    using QObject::QObject;
    ~IVelkCameraPositionSensor() override;

    Q_INVOKABLE virtual void startMeasurement3dMainPipe(
            Tavrin::View3d::Vector3D<double> startingVector, QVector3D startingDirection,
            float startMeterValue) = 0;
    Q_INVOKABLE virtual void stopMeasurement3d() = 0;
    virtual Tavrin::View3d::Vector3D<double> getLatestPosition() = 0;
    virtual float getLatestDistance() = 0;
    Q_INVOKABLE virtual void startMeasurement3dMainPipeZem() = 0;
    Q_INVOKABLE virtual void startMeasurement3dLateralZem() = 0;
    Q_INVOKABLE virtual void stopMeasurement3dZem() = 0;
    Q_INVOKABLE virtual void setPositionZem(double x, double y, double z) = 0;
    Q_INVOKABLE virtual void setOrientationZem(float xyangle, float zangle) = 0;
    virtual Tavrin::View3d::Vector3D<double> getLatestPositionZem() = 0;
    virtual float getLatestDistanceZem() = 0;
    virtual void sendStopMeasurement3d() = 0;

public slots:
    virtual void onDistanceCounterSectionChanged(float distanceCounter) = 0;

signals:
    void latestPositionChanged(Tavrin::View3d::Vector3D<double> position, float distance);
    void latestPositionZemChanged(Tavrin::View3d::Vector3D<double> position, float distance);
};

} // namespace Velk::Library
