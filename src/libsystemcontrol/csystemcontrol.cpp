/*
 * Forwards hardware readings, counter changes and the stop command between property users and the
 * current backend. Value getters, setters and the stop command pass through controlActive() first,
 * so the backend is reached just when it exists, is initialised and grants access. setBackend()
 * wires the backend's signals to the front's own.
 */
#include "libsystemcontrol/csystemcontrol.h"

#include "libsystemcontrol/cabstractsystemcontrolbackend.h"

namespace Tavrin::SystemControl {

CSystemControl::CSystemControl() : QObject(nullptr)
{
    // The properties name the aliases; the meta-type system must know them by both names.
    qRegisterMetaType<BatteryPower>("BatteryPower");
    qRegisterMetaType<BatteryPower>("Tavrin::SystemControl::BatteryPower");
    // The alias name cannot be derived from the C++ type: to the compiler InclinationValue is just
    // float.
    qRegisterMetaType<InclinationValue>("InclinationValue");
    qRegisterMetaType<InclinationValue>("Tavrin::SystemControl::InclinationValue");
    qRegisterMetaType<DistanceValue>("DistanceValue");
    qRegisterMetaType<DistanceValue>("Tavrin::SystemControl::DistanceValue");
    // Queued connections can copy the vector argument of latestCameraSensorPositionChanged only
    // when its type is registered.
    qRegisterMetaType<Tavrin::View3d::Vector3D<double>>("Tavrin::View3d::Vector3D<double>");
}

// isControlAccessEnabled() is not asked of a backend that is not initialised.
bool CSystemControl::controlActive() const
{
    return m_backend && m_backend->isInitialized() && m_backend->isControlAccessEnabled();
}

BatteryPower CSystemControl::batteryPower() const
{
    // controlActive() also covers the null pointer, so m_backend is dereferenced just in the first
    // branch. The other getters follow the same pattern.
    return controlActive() ? m_backend->batteryPower() : 0;
}

InclinationValue CSystemControl::inclination() const
{
    return controlActive() ? m_backend->inclination() : 0.0f;
}

CSystemControl::PowerSupplyType CSystemControl::powerSupplyType() const
{
    return controlActive() ? m_backend->powerSupplyType() : PowerSupplyTypeUnknown;
}

CSystemControl::PressureState CSystemControl::systemPressureState() const
{
    return controlActive() ? m_backend->systemPressureState() : PressureStateNotAvailable;
}

CSystemControl::TemperatureState CSystemControl::systemTemperatureState() const
{
    return controlActive() ? m_backend->systemTemperatureState() : TemperatureStateNotAvailable;
}

DistanceValue CSystemControl::distanceCounter1() const
{
    return controlActive() ? m_backend->distanceCounter1() : 0.0;
}

DistanceValue CSystemControl::distanceCounter2() const
{
    return controlActive() ? m_backend->distanceCounter2() : 0.0;
}

DistanceValue CSystemControl::autoStopCounter() const
{
    return controlActive() ? m_backend->autostopDistanceCounter() : 0.0;
}

DistanceValue CSystemControl::satCounter() const
{
    return controlActive() ? m_backend->satCounter() : 0.0;
}

// Counters are compared exactly: any difference at all reaches the device.
void CSystemControl::setDistanceCounter1(double value)
{
    // With 12.5 in the backend, writing 12.5 sends nothing and writing 12.501 is sent. The
    // comparison reads the backend, so it must come after the controlActive() test.
    if (controlActive() && m_backend->distanceCounter1() != value)
        m_backend->setDistanceCounter1(value);
}

void CSystemControl::setDistanceCounter2(double value)
{
    if (controlActive() && m_backend->distanceCounter2() != value)
        m_backend->setDistanceCounter2(value);
}

void CSystemControl::setAutoStopCounter(double value)
{
    if (controlActive() && m_backend->autostopDistanceCounter() != value)
        m_backend->setAutostopDistanceCounter(value);
}

void CSystemControl::setSatCounter(double value)
{
    if (controlActive() && m_backend->satCounter() != value)
        m_backend->setSatCounter(value);
}

void CSystemControl::stopMovement()
{
    // Without active control the request is dropped, not kept for later, and the caller gets no
    // result.
    if (controlActive())
        m_backend->stopMovement();
}

void CSystemControl::setBackend(CAbstractSystemControlBackend *backend)
{
    // The null signal and slot are wildcards: this drops all links from the old backend, the
    // lambda's included, because that one has this object as its context. Otherwise a replaced
    // backend would go on emitting through this front.
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    if (!m_backend)
        return;
    using Backend = CAbstractSystemControlBackend;
    connect(m_backend, &Backend::initialized, this, &CSystemControl::onBackendInitialized);
    connect(m_backend, &Backend::finalized, this, &CSystemControl::onBackendFinalized);
    connect(m_backend, &Backend::batteryPowerChanged, this, &CSystemControl::batteryPowerChanged);
    connect(m_backend, &Backend::inclinationChanged, this, &CSystemControl::inclinationChanged);
    connect(m_backend, &Backend::powerSupplyTypeChanged, this,
            &CSystemControl::powerSupplyTypeChanged);
    connect(m_backend, &Backend::distanceCounter1Changed, this,
            &CSystemControl::distanceCounter1Changed);
    connect(m_backend, &Backend::distanceCounter2Changed, this,
            &CSystemControl::distanceCounter2Changed);
    connect(m_backend, &Backend::distanceAutoStopChanged, this,
            &CSystemControl::autoStopCounterChanged);
    // One change of counter 1 in the backend thus emits distanceCounter1Changed first and
    // satCounterChanged later, in connection order.
    connect(m_backend, &Backend::distanceCounter1Changed, this, &CSystemControl::satCounterChanged);
    connect(m_backend, &Backend::systemPressureStateChanged, this,
            &CSystemControl::systemPressureStateChanged);
    connect(m_backend, &Backend::systemTemperatureStateChanged, this,
            &CSystemControl::systemTemperatureStateChanged);
    // A lambda instead of a plain signal link, because the vector is built anew on the way.
    // Passing this as context ends the connection when the front is destroyed.
    connect(m_backend, &Backend::latestCameraSensorPositionChanged, this,
            [this](Tavrin::View3d::Vector3D<double> position, float distance) {
                emit latestCameraSensorPositionChanged(
                        Tavrin::View3d::Vector3D<double>(position, 1.0), distance);
            });
}

void CSystemControl::onBackendInitialized()
{
    // Sent even if access is not enabled and controlActive() stays false; receivers must read the
    // property again.
    emit controlActiveChanged();
}

void CSystemControl::onBackendFinalized()
{
    emit controlActiveChanged();
}

} // namespace Tavrin::SystemControl
