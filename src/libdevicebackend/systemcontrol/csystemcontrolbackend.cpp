/*
 * Answers the system control front by asking the device interfaces on each call: distance values
 * are read from and written to the reel, and the full stop goes to the system object. The
 * interfaces are fetched through getter functions and not kept, so a getter that returns null
 * turns a read into 0.0 and a write into nothing. Change signals reach the front only after
 * initialize() has tied the device signals to the backend's own. Battery, inclination, supply,
 * pressure and temperature have no source here and get fixed answers.
 */
#include "libdevicebackend/systemcontrol/csystemcontrolbackend.h"

#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamerapositionsensor.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/interfaces/ivelksystem.h"

using namespace Tavrin::SystemControl;

namespace Velk::SystemControl {

CSystemControlBackend::Devices CSystemControlBackend::Devices::facade()
{
    Devices devices;
    devices.reel = [] {
        return Library::CVelkLibrary::getReel();
    };
    devices.system = [] {
        return Library::CVelkLibrary::getSystem();
    };
    devices.positionSensor = [] {
        return Library::CVelkLibrary::getCameraPositionSensor();
    };
    return devices;
}

CSystemControlBackend::CSystemControlBackend(QObject *parent)
    : CSystemControlBackend(Devices::facade(), parent)
{ }

// Only stores the getters. Later calls invoke them without testing them first, and an empty
// std::function throws when called, so each getter has to be set; returning null is allowed.
CSystemControlBackend::CSystemControlBackend(Devices devices, QObject *parent)
    : CAbstractSystemControlBackend(parent), m_devices(std::move(devices))
{ }

void CSystemControlBackend::initialize()
{
    // Connects only a reel that exists at this moment. These connections are not unique ones, so a
    // second run on the same reel would deliver each change twice.
    if (Library::IVelkReel *reel = m_devices.reel()) {
        connect(reel, &Library::IVelkReel::distanceCounterSectionChanged, this,
                &CSystemControlBackend::distanceCounter1Changed);
        connect(reel, &Library::IVelkReel::distanceCounterTotalChanged, this,
                &CSystemControlBackend::distanceCounter2Changed);
        connect(reel, &Library::IVelkReel::distanceCounterAutostopChanged, this,
                &CSystemControlBackend::distanceAutoStopChanged);
    }
    if (Library::IVelkCameraPositionSensor *sensor = m_devices.positionSensor()) {
        connect(sensor, &Library::IVelkCameraPositionSensor::latestPositionChanged, this,
                &CSystemControlBackend::latestCameraSensorPositionChanged);
    }
}

BatteryPower CSystemControlBackend::batteryPower() const
{
    return BatteryPower();
}

InclinationValue CSystemControlBackend::inclination() const
{
    return InclinationValue();
}

CSystemControl::PowerSupplyType CSystemControlBackend::powerSupplyType() const
{
    return CSystemControl::PowerSupplyTypeUnknown;
}

CSystemControl::PressureState CSystemControlBackend::systemPressureState() const
{
    return CSystemControl::PressureStateNotAvailable;
}

CSystemControl::TemperatureState CSystemControlBackend::systemTemperatureState() const
{
    return CSystemControl::TemperatureStateNotAvailable;
}

DistanceValue CSystemControlBackend::distanceCounter1() const
{
    Library::IVelkReel *reel = m_devices.reel();
    return reel ? double(reel->getDistanceCounterSection()) : 0.0;
}

// The value narrows to float on its way to the reel, which keeps about seven significant digits,
// so a value read back need not equal the double that was set.
void CSystemControlBackend::setDistanceCounter1(double value)
{
    if (Library::IVelkReel *reel = m_devices.reel())
        reel->setDistanceCounterSection(float(value));
}

DistanceValue CSystemControlBackend::distanceCounter2() const
{
    Library::IVelkReel *reel = m_devices.reel();
    return reel ? double(reel->getDistanceCounterTotal()) : 0.0;
}

void CSystemControlBackend::setDistanceCounter2(double value)
{
    if (Library::IVelkReel *reel = m_devices.reel())
        reel->setDistanceCounterTotal(float(value));
}

DistanceValue CSystemControlBackend::autostopDistanceCounter() const
{
    Library::IVelkReel *reel = m_devices.reel();
    return reel ? double(reel->getDistanceCounterAutostop()) : 0.0;
}

void CSystemControlBackend::setAutostopDistanceCounter(double value)
{
    if (Library::IVelkReel *reel = m_devices.reel())
        reel->setDistanceCounterAutostop(float(value));
}

// Unlike for the other three counters, initialize() forwards no reel signal for this one.
DistanceValue CSystemControlBackend::satCounter() const
{
    Library::IVelkReel *reel = m_devices.reel();
    return reel ? double(reel->getDistanceCounterSat()) : 0.0;
}

void CSystemControlBackend::setSatCounter(double value)
{
    if (Library::IVelkReel *reel = m_devices.reel())
        reel->setDistanceCounterSat(float(value));
}

void CSystemControlBackend::stopMovement()
{
    // Only sets the full stop; nothing in this class releases it again.
    if (Library::IVelkSystem *system = m_devices.system())
        system->setFullStopActive(true);
}

} // namespace Velk::SystemControl
