/*
 * Separates the system control backend from the way its devices are found: a set of getter
 * functions is passed to the constructor, or taken from the device library by default. The
 * interfaces are only forward declared, so including this header does not pull in theirs. Reads
 * and writes work right after construction, while change signals need initialize() first.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libsystemcontrol/cabstractsystemcontrolbackend.h"

#include <functional>

namespace Velk::Library {
class IVelkCameraPositionSensor;
class IVelkReel;
class IVelkSystem;
} // namespace Velk::Library

namespace Velk::SystemControl {

// The system control front's view of the devices: the reel's distance counters, the camera
// position sensor, and the full stop.
class LIBDEVICEBACKEND_EXPORT CSystemControlBackend
    : public Tavrin::SystemControl::CAbstractSystemControlBackend
{
    Q_OBJECT

public:
    // Holds getters instead of pointers, so an interface is looked up when it is used and may be
    // null at that time. A caller can pass its own set to run the backend on other objects.
    struct Devices
    {
        std::function<Library::IVelkReel *()> reel;
        std::function<Library::IVelkSystem *()> system;
        std::function<Library::IVelkCameraPositionSensor *()> positionSensor;
        static Devices facade();
    };

    explicit CSystemControlBackend(QObject *parent = nullptr);
    CSystemControlBackend(Devices devices, QObject *parent = nullptr);

    void initialize();

    // Constant: it tells neither whether initialize() has run nor whether a device is present.
    bool isInitialized() const override { return true; }
    bool isControlAccessEnabled() const override { return true; }
    Tavrin::SystemControl::BatteryPower batteryPower() const override;
    Tavrin::SystemControl::InclinationValue inclination() const override;
    Tavrin::SystemControl::CSystemControl::PowerSupplyType powerSupplyType() const override;
    Tavrin::SystemControl::CSystemControl::PressureState systemPressureState() const override;
    Tavrin::SystemControl::CSystemControl::TemperatureState systemTemperatureState() const override;
    Tavrin::SystemControl::DistanceValue distanceCounter1() const override;
    void setDistanceCounter1(double value) override;
    Tavrin::SystemControl::DistanceValue distanceCounter2() const override;
    void setDistanceCounter2(double value) override;
    Tavrin::SystemControl::DistanceValue autostopDistanceCounter() const override;
    void setAutostopDistanceCounter(double value) override;
    Tavrin::SystemControl::DistanceValue satCounter() const override;
    void setSatCounter(double value) override;
    void stopMovement() override;

private:
    Devices m_devices;
};

} // namespace Velk::SystemControl
