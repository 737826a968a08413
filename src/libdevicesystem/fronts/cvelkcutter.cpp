/*
 * Connects the cutter device with the operator side. Commands go out as control frames, and the
 * device's reports come back through slots that store a value and signal it when it changed. Mode,
 * axis automatic and fan are not stored when commanded: their members follow the device's report.
 * Target speed and light intensity are the opposite, stored as soon as they are sent. Everything
 * waits for onAddedRealDeviceCutter, and commands given before it are dropped.
 */
#include "libdevicesystem/fronts/cvelkcutter.h"

#include "libdevicebus/devices/cutter.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/fronts/devicecodereport.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkpower.h"
#include "liblogging/clogger.h"
#include "libuimessenger/uimessage.h"

#include <QPointer>

#include <algorithm>

namespace Velk::Library {

using Tavrin::Logging::CLogger;
using velk::devicelib::Cutter;

namespace {

// Sub-ids of the cutter's control frames.
constexpr uchar SubIdEnable = 0;
// Speed and axis automatic share the value 1 without a clash, because they travel in different
// messages.
constexpr uchar SubIdSpeed = 1;
constexpr uchar SubIdAxisAuto = 1;
constexpr uchar SubIdFan = 16;
// Tilt and pan use the same movement message, so this id alone tells the axes apart.
constexpr uchar SubIdTilt = 17;
constexpr uchar SubIdPan = 33;

// Clamps before narrowing: 150 becomes 100. A bare cast of 200 to signed char would give -56 and
// turn the direction round.
signed char axisSpeed(int value)
{
    return static_cast<signed char>(std::clamp(value, -100, 100));
}

} // namespace

// The control panel and the power object may be null, and each use of them is checked. The system
// is used without a check.
CVelkCutter::CVelkCutter(velk::devicelib::System *system, IVelkControlPanel *controlPanel,
                         IVelkPower *power)
    : m_system(system), m_controlPanel(controlPanel), m_power(power)
{
    connect(m_system, &velk::devicelib::System::addedRealDeviceCutter, this,
            &CVelkCutter::onAddedRealDeviceCutter);
    if (m_controlPanel)
        connect(m_controlPanel, &IVelkControlPanel::joystickLeftChanged, this,
                &CVelkCutter::onJoystickLeftChanged);
}

CVelkCutter::~CVelkCutter() = default;

// When attachOnce fails, nothing is connected, so a further cutter can't feed its reports into the
// same members.
void CVelkCutter::onAddedRealDeviceCutter(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<Cutter>(m_system, nodeId, m_cutter,
                            QStringLiteral("onAddedRealDeviceCutter Cutter not present or "
                                           "already assigned")))
        return;
    // Needs m_cutter to be set, as it is used there without a null check.
    connectVOVCutter();
    CVelkMessage::logUiVelkMessage(IVelkMessage::InfoCuttorConnected, 0,
                                   IVelkMessage::DeviceType::ControlPanel);
}

// These are plain connections, so a second call would run each slot twice per report. The single
// successful attach prevents that.
void CVelkCutter::connectVOVCutter()
{
    connect(m_cutter, &Cutter::cutterAxisAutoChanged, this,
            [this](uchar value) { onCutterAxisAutoChanged(value != 0); });
    connect(m_cutter, &Cutter::cutterModeChanged, this, &CVelkCutter::onCutterModeChanged);
    connect(m_cutter, &Cutter::batteryStatusChanged, this, &CVelkCutter::onBatteryStatusChanged);
    connect(m_cutter, &Cutter::cutterTiltChanged, this, &CVelkCutter::onCutterTiltChanged);
    connect(m_cutter, &Cutter::cutterPanChanged, this, &CVelkCutter::onCutterPanChanged);
    connect(m_cutter, &Cutter::cutterSpindleFeedbackChanged, this,
            &CVelkCutter::onCutterSpindleFeedback);
    connect(m_cutter, &Cutter::fanStatusChanged, this, &CVelkCutter::onFanEnabled);
    connect(m_cutter, &velk::devicelib::Device::deviceCodetriggered, this,
            &CVelkCutter::onDeviceCodeTriggered);
}

// Active only raises a question and returns at once; the enable frame follows when the operator
// accepts. Any other mode is treated as switching off and needs no confirmation.
void CVelkCutter::setCutterMode(IVelkCutter::CutterMode mode)
{
    if (!m_cutter)
        return;
    if (mode == Active) {
        Tavrin::UiMessenger::UiMessage *question = CVelkMessage::logUiVelkMessage(
                IVelkMessage::WarningCuttorActive, 0, IVelkMessage::DeviceType::ControlPanel);
        // Without a question there is nobody to confirm, so the cutter stays as it is.
        if (!question)
            return;
        // The answer may come long after the question. The QPointer turns null if the cutter
        // object is destroyed meanwhile, where a plain pointer would dangle.
        QPointer<Cutter> cutter = m_cutter;
        connect(question, &Tavrin::UiMessenger::UiMessage::finished, this,
                [cutter](Tavrin::Base::UiMessageTypes::MsgResult result) {
                    if (result == Tavrin::Base::UiMessageTypes::Accepted && cutter)
                        cutter->sendCutterEnableMsg(SubIdEnable, 1);
                });
        return;
    }
    m_cutter->sendCutterEnableMsg(SubIdEnable, 0);
    // Brings the stored target back to 0 as well, so the next non-zero speed is sent even if it
    // equals the one used before.
    setCutterTargetSpeed(0);
}

// A repeated value sends no frame and no signal. The member is written before the signal, so a
// listener that reads the getter, or sets the same value again, finds the new state.
void CVelkCutter::setCutterTargetSpeed(uchar value)
{
    if (!m_cutter || value == m_cutterTargetSpeed)
        return;
    m_cutterTargetSpeed = value;
    m_cutter->sendCutterSpeedMsg(SubIdSpeed, value);
    emit cutterTargetSpeedChanged(value);
}

void CVelkCutter::setLightIntensity(uchar value)
{
    if (!m_cutter || value == m_lightIntensity)
        return;
    m_lightIntensity = value;
    m_cutter->sendLightControlMsg(value);
    // Carries no value, so listeners read it back with getLightIntensity.
    emit lightIntensityChanged();
}

void CVelkCutter::setCutterAxisAuto(bool enabled)
{
    if (m_cutter)
        m_cutter->sendOperationModeControlMsg(SubIdAxisAuto, enabled ? 1 : 0);
}

void CVelkCutter::setFanEnabled(bool enabled)
{
    if (m_cutter)
        m_cutter->sendFanControlMsg(SubIdFan, enabled ? 1 : 0);
}

// Moves the arm only while the panel gives the left joystick to the cutter and zoom control is
// off. Pan 30 and tilt 150 are sent as tilt 100 and pan -30.
void CVelkCutter::onJoystickLeftChanged(int panSpeed, int tiltSpeed)
{
    if (!m_cutter || !m_controlPanel
        || m_controlPanel->getLeftJoystickActiveControl() != IVelkControlPanel::CutterControl
        || m_controlPanel->isZoomCtrlEnabled())
        return;
    m_cutter->sendManualMovementControlMsg(SubIdTilt, axisSpeed(tiltSpeed));
    m_cutter->sendManualMovementControlMsg(SubIdPan, axisSpeed(-panSpeed));
}

void CVelkCutter::onBatteryStatusChanged(uchar batteryId, uchar charge, uchar state)
{
    if (m_power)
        m_power->updateCutterBatteryStatus(batteryId, charge, state);
}

void CVelkCutter::onCutterTiltChanged(short tilt)
{
    if (tilt == m_cutterTiltPosition)
        return;
    m_cutterTiltPosition = tilt;
    emit cutterTiltPositionChanged();
}

void CVelkCutter::onCutterPanChanged(short pan)
{
    if (pan == m_cutterPanPosition)
        return;
    m_cutterPanPosition = pan;
    emit cutterPanPositionChanged();
}

// Speed and power are compared separately, so a report that changes one of them raises one signal.
void CVelkCutter::onCutterSpindleFeedback(int speed, float power)
{
    if (speed != m_cutterActualSpeed) {
        m_cutterActualSpeed = speed;
        emit cutterActualSpeedChanged(speed);
    }
    if (power != m_cutterPowerConsumption) {
        m_cutterPowerConsumption = power;
        emit cutterPowerConsumptionChanged(power);
    }
}

void CVelkCutter::onCutterModeChanged(uchar mode)
{
    const auto value = CutterMode(mode);
    if (value == m_cutterMode)
        return;
    m_cutterMode = value;
    emit cutterModeChanged(value);
}

// Hands the left joystick to the insertion unit while the automatic runs and back to the cutter
// when it ends. The member starts as false, so a first report of "off" leaves the joystick's
// assignment alone.
void CVelkCutter::onCutterAxisAutoChanged(bool enabled)
{
    if (enabled == m_cutterAxisAuto)
        return;
    m_cutterAxisAuto = enabled;
    emit cutterAxisAutoChanged(enabled);
    if (m_controlPanel)
        m_controlPanel->setLeftJoystickActiveControl(enabled ? IVelkControlPanel::InsertionControl
                                                             : IVelkControlPanel::CutterControl);
}

// One report carries both the on state and the mode; a change in either is signalled on its own.
void CVelkCutter::onFanEnabled(bool enabled, uchar mode)
{
    if (enabled != m_fanEnabled) {
        m_fanEnabled = enabled;
        emit fanEnabledChanged(enabled);
    }
    const auto value = FanMode(mode);
    if (value != m_fanMode) {
        m_fanMode = value;
        emit fanModeChanged(value);
    }
}

void CVelkCutter::onDeviceCodeTriggered(uchar deviceId, uchar errorType, ushort errorCode,
                                        ushort errorSubcode)
{
    reportDeviceCode(QStringLiteral("onDeviceCodeTriggered"), deviceId, errorType, errorCode,
                     errorSubcode);
}

} // namespace Velk::Library
