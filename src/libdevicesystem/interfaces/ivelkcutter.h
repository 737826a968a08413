/*
 * Gives C++ and QML one abstract view of the cutter: state comes out through const getters,
 * changes go in through setters, and signals tell listeners when to look again. The class keeps no
 * state and checks no value, so limits and the moment of each signal are left to the implementing
 * class. Speed target and light intensity are writable properties that QML can assign, while mode,
 * axis and fan switch are read-only properties changed by calling an invokable method.
 */
#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>

namespace Velk::Library {

// The cutter: motor, arm, light and camera cleaning fan. Every operation is pure and the
// declaration order is the order of the virtual table.
class LIBDEVICESYSTEM_EXPORT IVelkCutter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CutterMode cutterMode READ getCutterMode NOTIFY cutterModeChanged)
    Q_PROPERTY(uchar cutterTargetSpeed READ getCutterTargetSpeed WRITE setCutterTargetSpeed NOTIFY
                       cutterTargetSpeedChanged)
    Q_PROPERTY(int cutterActualSpeed READ getCutterActualSpeed NOTIFY cutterActualSpeedChanged)
    Q_PROPERTY(float cutterPowerConsumption READ getCutterPowerConsumption NOTIFY
                       cutterPowerConsumptionChanged)
    Q_PROPERTY(uchar lightIntensity READ getLightIntensity WRITE setLightIntensity NOTIFY
                       lightIntensityChanged)
    Q_PROPERTY(bool cutterAxisAuto READ getCutterAxisAuto NOTIFY cutterAxisAutoChanged)
    Q_PROPERTY(short cutterTiltPosition READ getCutterTiltPosition NOTIFY cutterTiltPositionChanged)
    Q_PROPERTY(short cutterPanPosition READ getCutterPanPosition NOTIFY cutterPanPositionChanged)
    Q_PROPERTY(bool isFanEnabled READ getFanEnabled NOTIFY fanEnabledChanged)
    Q_PROPERTY(FanMode fanMode READ getFanMode NOTIFY fanModeChanged)

public:
    // The two transitional states are numbered after the steady ones, so a test such as mode >
    // Inactive also matches Deactivating (3 > 0). Compare against the named values.
    enum CutterMode { Inactive = 0, Active = 1, Activating = 2, Deactivating = 3 };
    Q_ENUM(CutterMode)
    enum FanMode { FanManual = 0, FanAuto = 1 };
    Q_ENUM(FanMode)

    using QObject::QObject;
    ~IVelkCutter() override;

    virtual CutterMode getCutterMode() const = 0;
    // The target fits 0 to 255, whereas the actual speed is an int that can also be negative or
    // larger, so don't narrow it to uchar when comparing the two.
    virtual uchar getCutterTargetSpeed() const = 0;
    virtual int getCutterActualSpeed() const = 0;
    virtual float getCutterPowerConsumption() const = 0;
    virtual uchar getLightIntensity() const = 0;
    virtual bool getCutterAxisAuto() const = 0;
    // Tilt and pan are signed 16-bit readings; this interface has no operation that sets either
    // position.
    virtual short getCutterTiltPosition() const = 0;
    virtual short getCutterPanPosition() const = 0;
    virtual bool getFanEnabled() const = 0;
    virtual FanMode getFanMode() const = 0;
    // The enum carries its full scope because the meta-object system records parameter types as
    // text, and string-based connections must find the same spelling.
    Q_INVOKABLE virtual void setCutterMode(Velk::Library::IVelkCutter::CutterMode mode) = 0;
    Q_INVOKABLE virtual void setCutterAxisAuto(bool enabled) = 0;
    Q_INVOKABLE virtual void setFanEnabled(bool enabled) = 0;

public slots:
    // An int passed from C++ is converted before the call, so 256 arrives as 0 and the
    // implementation can't tell; callers have to limit the value themselves.
    virtual void setCutterTargetSpeed(uchar value) = 0;
    virtual void setLightIntensity(uchar value) = 0;

signals:
    void cutterModeChanged(Velk::Library::IVelkCutter::CutterMode mode);
    void cutterTargetSpeedChanged(uchar speed);
    void cutterActualSpeedChanged(int speed);
    void cutterPowerConsumptionChanged(float power);
    // Sends no value, so a receiver calls getLightIntensity(); the new intensity has to be stored
    // before this is emitted.
    void lightIntensityChanged();
    void cutterAxisAutoChanged(bool enabled);
    void cutterTiltPositionChanged();
    void cutterPanPositionChanged();
    void fanEnabledChanged(bool enabled);
    void fanModeChanged(Velk::Library::IVelkCutter::FanMode mode);
};

} // namespace Velk::Library
