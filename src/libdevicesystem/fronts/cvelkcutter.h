/*
 * Declares the cutter front: setters for the operator side, private slots for the device's reports
 * and inline getters over cached members. The getters can be called at any time, since every
 * cached member has a start value. What they return is the last known state, not a fresh query to
 * the device.
 */
#pragma once

#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkcutter.h"
#include "libdevicesystem/libdevicesystem_export.h"

namespace velk::devicelib {
// Forward declarations are enough for the pointers below and spare users of this header the device
// headers.
class Cutter;
class System;
} // namespace velk::devicelib

namespace Velk::Library {

class IVelkControlPanel;
class IVelkPower;

// The cutter robot: switching on waits for the operator's confirmation, the arm follows the
// left joystick while that one is given to the cutter, and the cutter's reports come back as
// properties, battery updates for the power object and device-code messages.
class LIBDEVICESYSTEM_EXPORT CVelkCutter : public IVelkCutter
{
    Q_OBJECT

public:
    CVelkCutter(velk::devicelib::System *system, IVelkControlPanel *controlPanel,
                IVelkPower *power);
    ~CVelkCutter() override;

    // Changes when the device reports its mode, so right after setCutterMode it still gives the
    // old one.
    CutterMode getCutterMode() const override { return m_cutterMode; }
    // The commanded speed, while getCutterActualSpeed gives the measured one; the two can differ
    // while the spindle runs up.
    uchar getCutterTargetSpeed() const override { return m_cutterTargetSpeed; }
    int getCutterActualSpeed() const override { return m_cutterActualSpeed; }
    float getCutterPowerConsumption() const override { return m_cutterPowerConsumption; }
    uchar getLightIntensity() const override { return m_lightIntensity; }
    bool getCutterAxisAuto() const override { return m_cutterAxisAuto; }
    short getCutterTiltPosition() const override { return m_cutterTiltPosition; }
    short getCutterPanPosition() const override { return m_cutterPanPosition; }
    bool getFanEnabled() const override { return m_fanEnabled; }
    FanMode getFanMode() const override { return m_fanMode; }
    void setCutterMode(Velk::Library::IVelkCutter::CutterMode mode) override;
    void setCutterAxisAuto(bool enabled) override;
    void setFanEnabled(bool enabled) override;

public slots:
    void setCutterTargetSpeed(uchar value) override;
    void setLightIntensity(uchar value) override;
    // Public, unlike the other device slots, so the attach step can also be called directly.
    void onAddedRealDeviceCutter(velk::devicelib::CanId::NodeId nodeId);

private slots:
    // Private because these slots expect calls from the connections made in the class, not from
    // users.
    void onJoystickLeftChanged(int panSpeed, int tiltSpeed);
    void onBatteryStatusChanged(uchar batteryId, uchar charge, uchar state);
    void onCutterTiltChanged(short tilt);
    void onCutterPanChanged(short pan);
    void onCutterSpindleFeedback(int speed, float power);
    void onCutterModeChanged(uchar mode);
    void onCutterAxisAutoChanged(bool enabled);
    void onFanEnabled(bool enabled, uchar mode);
    void onDeviceCodeTriggered(uchar deviceId, uchar errorType, ushort errorCode,
                               ushort errorSubcode);

private:
    void connectVOVCutter();

    // No default values here: the constructor's initializer list has to set the system, the panel
    // and the power object.
    velk::devicelib::System *m_system;
    IVelkControlPanel *m_controlPanel;
    // Stays null until a cutter has been attached, and the command methods test it first.
    velk::devicelib::Cutter *m_cutter = nullptr;
    IVelkPower *m_power;
    bool m_cutterAxisAuto = false;
    bool m_fanEnabled = false;
    uchar m_cutterTargetSpeed = 0;
    int m_cutterActualSpeed = 0;
    float m_cutterPowerConsumption = 0;
    uchar m_lightIntensity = 0;
    short m_cutterTiltPosition = 0;
    short m_cutterPanPosition = 0;
    // Together with target speed 0, the assumed state until the first report; a first report equal
    // to it raises no signal.
    CutterMode m_cutterMode = Inactive;
    FanMode m_fanMode = FanManual;
};

} // namespace Velk::Library
