/*
 * Declares the properties and signals through which QML and C++ code see the inspection device.
 * Reads and writes pass through to one exchangeable backend, and its signals come back as notify
 * signals of the properties. controlActive is the gate: while it is false, writes are dropped.
 */
#pragma once

#include "libsharedbase/units/vector3d.h"
#include "libsystemcontrol/libsystemcontrol_export.h"
#include "libsystemcontrol/systemcontroltypes.h"

#include <QObject>
#include <QPointer>

namespace Tavrin::SystemControl {

// A forward declaration is enough here: the backend's header includes this one for the enums, so
// including it back would make a circle.
class CAbstractSystemControlBackend;

// Front of the inspection system's hardware values. It keeps no values: every read goes to the
// backend and gives zero values while control is not active. GUI thread.
class LIBSYSTEMCONTROL_EXPORT CSystemControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool controlActive READ controlActive NOTIFY controlActiveChanged)
    Q_PROPERTY(PowerSupplyType powerSupplyType READ powerSupplyType NOTIFY powerSupplyTypeChanged)
    Q_PROPERTY(PressureState systemPressureState READ systemPressureState NOTIFY
                       systemPressureStateChanged)
    Q_PROPERTY(TemperatureState systemTemperatureState READ systemTemperatureState NOTIFY
                       systemTemperatureStateChanged)
    Q_PROPERTY(BatteryPower batteryPower READ batteryPower NOTIFY batteryPowerChanged)
    Q_PROPERTY(InclinationValue inclination READ inclination NOTIFY inclinationChanged)
    Q_PROPERTY(DistanceValue distanceCounter1 READ distanceCounter1 WRITE setDistanceCounter1 NOTIFY
                       distanceCounter1Changed)
    Q_PROPERTY(DistanceValue distanceCounter2 READ distanceCounter2 WRITE setDistanceCounter2 NOTIFY
                       distanceCounter2Changed)
    Q_PROPERTY(DistanceValue autoStopCounter READ autoStopCounter WRITE setAutoStopCounter NOTIFY
                       autoStopCounterChanged)
    Q_PROPERTY(
            DistanceValue satCounter READ satCounter WRITE setSatCounter NOTIFY satCounterChanged)

public:
    enum PressureState {
        // The answer while control is not active, distinct from a pressure that was read and is
        // good.
        PressureStateNotAvailable = 0,
        PressureStateOK = 1,
        PressureStateTooLow = 2,
        PressureStateTooHigh = 3,
    };
    // Puts the enumerators into the meta-object, so that QML and QVariant can work with their
    // names.
    Q_ENUM(PressureState)

    enum TemperatureState {
        TemperatureStateNotAvailable = 0,
        TemperatureStateOK = 1,
        TemperatureStateTooLow = 2,
        TemperatureStateTooHigh = 3,
    };
    Q_ENUM(TemperatureState)

    enum PowerSupplyType {
        PowerSupplyTypeUnknown = 0,
        PowerSupplyTypeFixed = 1,
        PowerSupplyTypeBattery = 2,
    };
    Q_ENUM(PowerSupplyType)

    CSystemControl();

    // Needs three things at once: a backend, its isInitialized() and its isControlAccessEnabled().
    bool controlActive() const;
    // A 0 can be a reading or the lack of active control; controlActive tells the two apart, here
    // and for the other numbers.
    BatteryPower batteryPower() const;
    InclinationValue inclination() const;
    PowerSupplyType powerSupplyType() const;
    PressureState systemPressureState() const;
    TemperatureState systemTemperatureState() const;
    DistanceValue distanceCounter1() const;
    DistanceValue distanceCounter2() const;
    DistanceValue autoStopCounter() const;
    DistanceValue satCounter() const;

    // Only while control is active and the value differs; the change comes back through the
    // backend's signal.
    void setDistanceCounter1(double value);
    void setDistanceCounter2(double value);
    void setAutoStopCounter(double value);
    void setSatCounter(double value);

    // Swaps the source of all values. Null is allowed and leaves the front without active control;
    // the backend is neither owned nor deleted.
    void setBackend(Tavrin::SystemControl::CAbstractSystemControlBackend *backend);

    // Q_INVOKABLE because QML cannot call a plain member function.
    Q_INVOKABLE void stopMovement();

signals:
    void controlActiveChanged();
    void batteryPowerChanged();
    void inclinationChanged();
    void distanceCounter1Changed();
    void distanceCounter2Changed();
    void powerSupplyTypeChanged();
    void systemPressureStateChanged();
    void systemTemperatureStateChanged();
    void autoStopCounterChanged();
    // Follows every change of distance counter 1; the SAT counter has no signal of its own.
    void satCounterChanged();
    // No property keeps the last position, so a receiver that connects late has missed it.
    void latestCameraSensorPositionChanged(Tavrin::View3d::Vector3D<double> position,
                                           float distance);

private slots:
    void onBackendInitialized();
    void onBackendFinalized();

private:
    // Null again once the backend is destroyed, which turns controlActive() false without a call
    // to setBackend().
    QPointer<CAbstractSystemControlBackend> m_backend;
};

} // namespace Tavrin::SystemControl
