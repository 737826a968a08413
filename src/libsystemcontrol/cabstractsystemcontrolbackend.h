/*
 * Declares the contract between the system control front and a device implementation.
 * CSystemControl asks the getters on demand and passes a counter value on just when it differs
 * from the getter's. State changes travel the other way through the signals, which carry no value
 * except for the camera position.
 */
#pragma once

#include "libsystemcontrol/csystemcontrol.h"

namespace Tavrin::SystemControl {

// What a system implementation offers the system control front. Lives on the GUI thread.
class LIBSYSTEMCONTROL_EXPORT CAbstractSystemControlBackend : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractSystemControlBackend(QObject *parent = nullptr);

    // Gates the front's calls: while this is false, the front asks the backend for nothing else.
    virtual bool isInitialized() const = 0;
    virtual bool isControlAccessEnabled() const = 0;
    virtual BatteryPower batteryPower() const = 0;
    virtual InclinationValue inclination() const = 0;
    virtual CSystemControl::PowerSupplyType powerSupplyType() const = 0;
    virtual CSystemControl::PressureState systemPressureState() const = 0;
    virtual CSystemControl::TemperatureState systemTemperatureState() const = 0;
    virtual DistanceValue distanceCounter1() const = 0;
    virtual void setDistanceCounter1(double value) = 0;
    virtual DistanceValue distanceCounter2() const = 0;
    virtual void setDistanceCounter2(double value) = 0;
    virtual DistanceValue autostopDistanceCounter() const = 0;
    virtual void setAutostopDistanceCounter(double value) = 0;
    virtual DistanceValue satCounter() const = 0;
    virtual void setSatCounter(double value) = 0;
    virtual void stopMovement() = 0;

signals:
    // Emit after isInitialized() has changed, since receivers behind the front may ask
    // controlActive() at once.
    void initialized();
    void finalized();
    void batteryPowerChanged();
    void inclinationChanged();
    void distanceCounter1Changed();
    void distanceCounter2Changed();
    void distanceAutoStopChanged();
    void powerSupplyTypeChanged();
    void systemPressureStateChanged();
    void systemTemperatureStateChanged();
    void latestCameraSensorPositionChanged(Tavrin::View3d::Vector3D<double> position,
                                           float distance);
};

} // namespace Tavrin::SystemControl
