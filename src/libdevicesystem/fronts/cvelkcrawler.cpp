/*
 * Drives the crawler, its clutch and gear, the insertion and the elevator from the operator's
 * controls, and passes device reports on as signals. The bus system announces each device by node
 * id; attachOnce stores its pointer, and until then getters return defaults and most commands do
 * nothing. Clutch, secure mode and gear commands share one gate, closed before the command goes
 * out and reopened by a device report or by two timeouts in a row. m_crawlerSpeed holds the last
 * speed given to setCrawlerSpeed, and the yaw correction setters and the anti-roll slowdown both
 * work from it.
 */
#include "libdevicesystem/fronts/cvelkcrawler.h"

#include "libdevicebus/devices/elevator.h"
#include "libdevicebus/devices/system.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/fronts/devicecodereport.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "liblogging/clogger.h"
#include "libsettings/capplicationsettings.h"
#include "libuimessenger/uimessage.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace Velk::Library {

using Tavrin::Base::UiMessageTypes;
using Tavrin::Logging::CLogger;
using velk::devicelib::Crawler;
using velk::devicelib::Device;
using velk::devicelib::Elevator;

namespace {

// Motor and insertion speeds are limited to -100..100 before they go to the device, so a mixed or
// corrected value such as 110 is sent as 100.
int clampSpeed(int value)
{
    return std::clamp(value, -100, 100);
}

} // namespace

CVelkCrawler::CVelkCrawler(velk::devicelib::System *system, IVelkControlPanel *controlPanel)
    : m_system(system), m_controlPanel(controlPanel)
{
    // Without a settings instance the member keeps its initial value. setCrawlerAntiRollState
    // writes the same setting back, so the choice carries over to the next construction.
    if (CApplicationSettings *settings = CApplicationSettings::instance())
        m_antiRollState = settings->getCrawlerAntirollState();
    // Single shot matters for the clutch waits: a repeating first-try timer would keep asking for
    // the clutch state and keep restarting the last try, so the gate might never reopen by
    // timeout.
    for (QTimer *timer : {&m_clutchOnTimer, &m_clutchFirstTryTimer, &m_clutchLastTryTimer})
        timer->setSingleShot(true);
    m_clutchOnTimer.setInterval(ClutchOnDelayMs);
    m_clutchFirstTryTimer.setInterval(ClutchAnswerWaitMs);
    m_clutchLastTryTimer.setInterval(ClutchAnswerWaitMs);
    connect(&m_clutchOnTimer, &QTimer::timeout, this, &CVelkCrawler::setClutchOn);
    connect(&m_clutchFirstTryTimer, &QTimer::timeout, this,
            &CVelkCrawler::timeoutAllowNewClutchFirstTryCmd);
    connect(&m_clutchLastTryTimer, &QTimer::timeout, this, &CVelkCrawler::timeoutAllowNewClutchCmd);

    connect(m_system, &velk::devicelib::System::addedRealDeviceElevator, this,
            &CVelkCrawler::onAddedRealDeviceElevator);
    connect(m_system, &velk::devicelib::System::addedRealDeviceCrawler, this,
            &CVelkCrawler::onAddedRealDeviceCrawler);
    // The panel may be null. The crawler then takes no joystick input, and
    // leftJoystickDrivesInsertion checks the pointer again for the same reason.
    if (m_controlPanel) {
        connect(m_controlPanel, &IVelkControlPanel::buttonJoystickRightChanged, this,
                &CVelkCrawler::onButtonJoystickRightChanged);
        connect(m_controlPanel, &IVelkControlPanel::buttonJoystickLeftChanged, this,
                &CVelkCrawler::onButtonJoystickLeftChanged);
        connect(m_controlPanel, &IVelkControlPanel::joystickRight_X_changed, this,
                &CVelkCrawler::onJoystickRightXChanged);
        connect(m_controlPanel, &IVelkControlPanel::joystickRight_Y_changed, this,
                &CVelkCrawler::onJoystickRightYChanged);
        connect(m_controlPanel, &IVelkControlPanel::joystickRightChanged, this,
                &CVelkCrawler::onJoystickRightChanged);
        connect(m_controlPanel, &IVelkControlPanel::joystickLeftChanged, this,
                &CVelkCrawler::onJoystickLeftChanged);
    }
}

CVelkCrawler::~CVelkCrawler() = default;

// Both clutch tries share one interval, so an unanswered command blocks the next for about twice
// clutchAnswerWaitMs: with 50, the state is requested again after 50 ms and the gate opens after
// 100 ms.
void CVelkCrawler::setTimerIntervals(int clutchOnDelayMs, int clutchAnswerWaitMs)
{
    m_clutchOnTimer.setInterval(clutchOnDelayMs);
    m_clutchFirstTryTimer.setInterval(clutchAnswerWaitMs);
    m_clutchLastTryTimer.setInterval(clutchAnswerWaitMs);
}

// The integer division makes the factor 1 at 100, -1 at -100 and 0 in between. With correction
// -20, speed 100 gives 80, -100 gives -80 and 99 stays 99; with correction 10, speed 100 sums to
// 110 and is clamped to 100.
int CVelkCrawler::correctedMotorSpeed(int speed, int correction)
{
    // The correction acts at full speed only; a sum past the range would otherwise wrap
    // around to the opposite direction.
    return clampSpeed(speed + (speed / 100) * correction);
}

void CVelkCrawler::onAddedRealDeviceCrawler(velk::devicelib::CanId::NodeId nodeId)
{
    // A false result ends the slot before connectCrawler, so a repeated announcement can't connect
    // the signals twice and double every report.
    if (!attachOnce<Crawler>(m_system, nodeId, m_crawler,
                             QStringLiteral("onAddedRealDeviceCrawler Crawler not present or "
                                            "already assigned")))
        return;
    connectCrawler();
    // Asks for the current clutch state at once; setClutchOn follows when the delay timer ends.
    m_crawler->requestClutchState();
    m_clutchOnTimer.start();
    initHDFunctionalities();
}

void CVelkCrawler::connectCrawler()
{
    connect(m_crawler, &Crawler::inclinationYChanged, this, &CVelkCrawler::onCrawlerPitch);
    // Qt runs directly connected slots in connection order, so listeners of crawlerRollChanged get
    // the new angle before onCrawlerRollChanged judges it and possibly stops the crawler.
    connect(m_crawler, &Crawler::inclinationXChanged, this, &IVelkCrawler::crawlerRollChanged);
    connect(m_crawler, &Crawler::inclinationXChanged, this, &CVelkCrawler::onCrawlerRollChanged);
    connect(m_crawler, &Crawler::clutchStateDevChanged, this,
            &CVelkCrawler::onCrawlerClutchStateChanged);
    connect(m_crawler, &Crawler::clutchSecureModeDevChanged, this,
            &CVelkCrawler::onCrawlerClutchSecureModeChanged);
    connect(m_crawler, &Crawler::gearDevChanged, this, &CVelkCrawler::onCrawlerGearChanged);
    connect(m_crawler, &Device::pressureUpdate, this,
            [this](int pressure) { onCrawlerPressureChanged(pressure); });
    connect(m_crawler, &Device::temperature, this, &CVelkCrawler::onCrawlerTemperatureChanged);
    connect(m_crawler, &Device::brrStatusChanged, this, &IVelkCrawler::brrStatusChanged);
    connect(m_crawler, &Device::deviceCodetriggered, this, &CVelkCrawler::onDeviceCodetriggered);
    connect(m_crawler, &Crawler::insertionRollChanged, this, &CVelkCrawler::onInsertionRollChanged);
    connect(m_crawler, &Crawler::insertionPitchChanged, this,
            [this](short pitch) { onInsertionPitchChanged(ushort(pitch)); });
}

// The notice is raised when the system lacks the HD crawler capability. The flag keeps it to one
// at a time, and accepting it clears the flag so that a later call may show it again; any other
// result leaves it set.
void CVelkCrawler::initHDFunctionalities()
{
    if (m_system->hasCapability(Device::Capability_Crawler_HD) || m_hdNoticeShown)
        return;
    Tavrin::UiMessenger::UiMessage *message = CVelkMessage::logUiVelkMessage(
            IVelkMessage::ErrorComponentSDForHDHardware, 0, IVelkMessage::DeviceType::ControlPanel);
    // Leaving before the flag is set means that a notice which could not be created doesn't
    // suppress the next attempt.
    if (!message)
        return;
    m_hdNoticeShown = true;
    connect(message, &Tavrin::UiMessenger::UiMessage::finished, this,
            [this](UiMessageTypes::MsgResult result) {
                if (result == UiMessageTypes::Accepted)
                    m_hdNoticeShown = false;
            });
}

void CVelkCrawler::onAddedRealDeviceElevator(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<Elevator>(m_system, nodeId, m_elevator,
                              QStringLiteral("onAddedRealDeviceElevator Elevator not present or "
                                             "already assigned")))
        return;
    connect(m_elevator, &Elevator::positionElevatorChanged, this,
            &CVelkCrawler::onPositionElevatorChanged);
}

void CVelkCrawler::onPositionElevatorChanged(int height, int percentage)
{
    setElevatorPositionPercentage(percentage);
    setElevatorPositionHeight(height);
    emit elevatorPositionPercentageChanged();
}

// Derived from the sign of the device's current speed, not from m_elevatorState: 30 gives
// EElevatorUp, -30 EElevatorDown, and 0 or no elevator EElevatorOff.
IVelkCrawler::EElevatorState CVelkCrawler::getElevatorState() const
{
    if (!m_elevator)
        return EElevatorOff;
    const int speed = m_elevator->speed();
    return speed > 0 ? EElevatorUp : speed < 0 ? EElevatorDown : EElevatorOff;
}

signed char CVelkCrawler::getElevatorSpeed() const
{
    return m_elevator ? static_cast<signed char>(m_elevator->speed()) : 0;
}

int CVelkCrawler::getElevatorPosition() const
{
    return m_elevator ? m_elevator->position() : 0;
}

void CVelkCrawler::setElevatorState(EElevatorState state)
{
    if (int(state) == m_elevatorState)
        return;
    m_elevatorState = int(state);
    emit elevatorStateChanged();
}

void CVelkCrawler::setElevatorSpeed(signed char speed)
{
    if (m_elevator)
        m_elevator->setSpeed(int(speed));
    emit elevatorSpeedChanged();
}

void CVelkCrawler::setElevatorPosition(int position)
{
    if (m_elevator)
        m_elevator->sendCmdPositionHeigh(short(position), 0);
    emit elevatorPositionChanged();
}

void CVelkCrawler::setElevatorPositionPercentage(int percentage)
{
    m_elevatorPositionPercentage = percentage;
    emit elevatorPositionPercentageChanged();
}

void CVelkCrawler::setElevatorPositionHeight(int height)
{
    m_elevatorPositionHeight = height;
    emit elevatorPositionPercentageChanged();
}

void CVelkCrawler::sendCmdAutoCenterElevator()
{
    if (m_elevator)
        m_elevator->sendCmdAutoCenter();
}

IVelkCrawler::EClutchState CVelkCrawler::getClutchState()
{
    return m_crawler && m_crawler->getClutchStateDev() ? EClutchOn : EClutchOff;
}

IVelkCrawler::EClutchSecureMode CVelkCrawler::getClutchSecureMode()
{
    // The cast carries the device's number over unchanged, so the values of this enum and the
    // device's must stay in step. The gear getter and the secure mode and gear setters depend on
    // the same match.
    return m_crawler ? EClutchSecureMode(m_crawler->getClutchSecureModeDev())
                     : EClutchSecureModeOff;
}

IVelkCrawler::EGearState CVelkCrawler::getGearState()
{
    return m_crawler ? EGearState(m_crawler->getGearDev()) : EGearState0;
}

float CVelkCrawler::getCrawlerPitch() const
{
    return m_crawler ? m_crawler->inclinationY() : 0.0f;
}

float CVelkCrawler::getCrawlerRoll() const
{
    return m_crawler ? m_crawler->inclinationX() : 0.0f;
}

void CVelkCrawler::setDesiredCruiseSpeed(float speed)
{
    if (speed == m_desiredCruiseSpeed)
        return;
    m_desiredCruiseSpeed = speed;
    emit desiredCruiseSpeedChanged();
}

void CVelkCrawler::setSavedCruiseSpeed(float speed)
{
    if (speed == m_savedCruiseSpeed)
        return;
    m_savedCruiseSpeed = speed;
    emit savedCruiseSpeedChanged();
}

// The speed is remembered only while a crawler is attached, but the signal goes out either way
// with the requested value. The stored speed is the uncorrected one, so later yaw corrections
// start from it and don't add up.
void CVelkCrawler::setCrawlerSpeed(signed char speed)
{
    if (m_crawler) {
        if (speed == 0)
            m_crawler->setMotorSpeeds(0, 0);
        else
            m_crawler->setMotorSpeeds(correctedMotorSpeed(speed, m_yawCorrectionLeft),
                                      correctedMotorSpeed(speed, m_yawCorrectionRight));
        m_crawlerSpeed = speed;
    }
    emit crawlerSpeedChanged(speed);
}

void CVelkCrawler::setCrawlerYawCorrectionLeft(signed char correction)
{
    if (correction == m_yawCorrectionLeft)
        return;
    m_yawCorrectionLeft = correction;
    // A new correction reaches a moving crawler at once, and just on this side. At speed 0 it is
    // only stored, and setCrawlerSpeed applies it at the next start.
    if (m_crawler && m_crawlerSpeed != 0)
        m_crawler->setMotorSpeedLeft(correctedMotorSpeed(m_crawlerSpeed, correction));
    emit crawlerYawCorrectionLeftChanged();
}

void CVelkCrawler::setCrawlerYawCorrectionRight(signed char correction)
{
    if (correction == m_yawCorrectionRight)
        return;
    m_yawCorrectionRight = correction;
    if (m_crawler && m_crawlerSpeed != 0)
        m_crawler->setMotorSpeedRight(correctedMotorSpeed(m_crawlerSpeed, correction));
    emit crawlerYawCorrectionRightChanged();
}

// Mixes the stick into left and right motor speeds: Y drives both, X is taken from the left and
// added to the right. Y 80 with X 30 gives 50 and 110, sent as 50 and 100. Neither m_crawlerSpeed
// nor the yaw corrections take part.
void CVelkCrawler::onJoystickRightChanged(int right_X, int right_Y)
{
    if (m_crawler)
        m_crawler->setMotorSpeeds(clampSpeed(right_Y - right_X), clampSpeed(right_Y + right_X));
}

void CVelkCrawler::onJoystickRightXChanged(int)
{
    setCruiseControlHide();
}

void CVelkCrawler::onJoystickRightYChanged(int)
{
    setCruiseControlHide();
}

// Acts on the press, not the release: the crawler stops first, then cruise control is dismissed,
// as it also is by a move of the right stick on either axis.
void CVelkCrawler::onButtonJoystickRightChanged(bool pressed)
{
    if (!pressed)
        return;
    setCrawlerSpeed(0);
    setCruiseControlHide();
}

// A true result also guarantees that m_crawler and m_controlPanel are set; the callers dereference
// them on that basis, so this check has to come first in their conditions.
bool CVelkCrawler::leftJoystickDrivesInsertion() const
{
    return m_crawler && m_controlPanel
           && m_controlPanel->getLeftJoystickActiveControl() == IVelkControlPanel::InsertionControl;
}

void CVelkCrawler::onJoystickLeftChanged(int insertionRoll, int insertionPitch)
{
    // Stick movement reaches the insertion only while zoom control is off. The home command on the
    // left button has no such condition.
    if (!leftJoystickDrivesInsertion() || m_controlPanel->isZoomCtrlEnabled())
        return;
    m_crawler->setInsertionRollSpeed(short(clampSpeed(-insertionRoll)));
    m_crawler->setInsertionPitchSpeed(short(clampSpeed(insertionPitch)));
}

void CVelkCrawler::onButtonJoystickLeftChanged(bool pressed)
{
    if (pressed && leftJoystickDrivesInsertion())
        m_crawler->setInsertionToHome();
}

// Zero and negative angles are shifted up by a full turn, so -90 is stored as 270 and 0 as 360,
// while 90 stays 90. Comparing after the shift means that -90 followed by 270 emits nothing.
void CVelkCrawler::onInsertionRollChanged(short angle)
{
    const short stored = angle <= 0 ? short(angle + 360) : angle;
    if (stored == m_insertionRoll)
        return;
    m_insertionRoll = stored;
    emit insertionRollChanged();
}

// The angle arrives as ushort and is turned back into a signed value: -90 passes through as 65446
// and is stored as -90.
void CVelkCrawler::onInsertionPitchChanged(ushort angle)
{
    if (short(angle) == m_insertionPitch)
        return;
    m_insertionPitch = short(angle);
    emit insertionPitchChanged();
}

void CVelkCrawler::onCrawlerPitch(float pitch)
{
    if (pitch == m_lastPitch)
        return;
    m_lastPitch = pitch;
    emit crawlerPitchChanged();
}

// Runs on each roll report. The roll state is published even with anti-roll off. With it on, a
// state other than OK stops the whole system, while an OK state under cruise control slows one
// side in proportion to the tilt.
void CVelkCrawler::onCrawlerRollChanged(float roll)
{
    if (!m_crawler)
        return;
    const int state = int(m_crawler->getDeviceStateRoll());
    setCrawlerRollState(ECrawlerRollState(state));
    if (m_antiRollState == EAntiRollOff)
        return;
    if (state != ECrawlerRollStateOK) {
        // Guards against re-entry: if the full stop leads to another roll report before it
        // returns, that report must not start a second stop. The flag is cleared afterwards, so a
        // later report that still isn't OK stops again.
        if (m_antiRollStopping)
            return;
        m_antiRollStopping = true;
        if (IVelkSystem *system = FrontPeers::system())
            system->sendFullStopCmd();
        setCruiseControlHide();
        // Set after the stop command, replacing the device's state published above, so that
        // listeners see that anti-roll has stepped in. This happens even when there is no system
        // to send the stop to.
        setCrawlerRollState(ECrawlerRollStateStop);
        m_antiRollStopping = false;
        return;
    }
    if (m_cruiseControlState != ECruiseControlOn)
        return;
    const int speed = m_crawlerSpeed;
    const float tilt = std::fabs(roll);
    // The first degree of tilt is tolerated and each further one takes 5 off the speed's
    // magnitude. At speed 60 and roll 3, slowDown is 10, so the left side gets 50 and the right
    // keeps 60. At speed -60 the sign flips and the left side gets -50.
    if (tilt > 1.0f) {
        const float slowDown = (tilt - 1.0f) * (speed >= 0 ? 5.0f : -5.0f);
        const int slowed = clampSpeed(int(std::trunc(float(speed) - slowDown)));
        if (roll > 0)
            m_crawler->setMotorSpeeds(slowed, speed);
        else
            m_crawler->setMotorSpeeds(speed, slowed);
    } else {
        // Back within one degree, both sides return to the same speed; without this the earlier
        // slowdown would stay in force.
        m_crawler->setMotorSpeeds(speed, speed);
    }
}

void CVelkCrawler::setCrawlerRollState(ECrawlerRollState crawlerRollState)
{
    if (int(crawlerRollState) == m_crawlerRollState)
        return;
    m_crawlerRollState = int(crawlerRollState);
    emit crawlerRollStateChanged();
}

void CVelkCrawler::setCruiseControlState(ECruiseControlState state)
{
    if (int(state) == m_cruiseControlState)
        return;
    m_cruiseControlState = int(state);
    emit cruiseControlStateChanged();
}

void CVelkCrawler::setCruiseControlSpeed(signed char speed)
{
    if (speed == m_cruiseControlSpeed)
        return;
    m_cruiseControlSpeed = speed;
    emit cruiseControlSpeedChanged();
}

void CVelkCrawler::setCrawlerAntiRollState(ECrawlerAntiRollState state)
{
    if (int(state) == m_antiRollState)
        return;
    m_antiRollState = int(state);
    if (CApplicationSettings *settings = CApplicationSettings::instance())
        settings->setCrawlerAntirollState(m_antiRollState);
    emit crawlerAntiRollStateChanged();
}

// Closing the gate starts the first wait, and restarts it if it is already running, so the newest
// command gets its full time. Opening it ends that wait.
void CVelkCrawler::setAllowNewClutchCmd(bool allow)
{
    // A last try left from an earlier command must not allow this one.
    m_clutchLastTryTimer.stop();
    if (allow)
        m_clutchFirstTryTimer.stop();
    else
        m_clutchFirstTryTimer.start();
    m_allowNewClutchCmd = allow;
    emit allowNewClutchCmdChanged();
}

// No answer came within the first wait. The state is requested once more, since the report itself
// may have been lost, and a second wait starts in which a reply can still open the gate.
void CVelkCrawler::timeoutAllowNewClutchFirstTryCmd()
{
    if (m_allowNewClutchCmd)
        return;
    if (m_crawler)
        m_crawler->requestClutchState();
    m_clutchLastTryTimer.start();
}

void CVelkCrawler::timeoutAllowNewClutchCmd()
{
    if (!m_allowNewClutchCmd)
        allowAgain();
}

// Emits without comparing, so a clutch, secure mode or gear report that no command here asked for
// also sends the signal.
void CVelkCrawler::allowAgain()
{
    // The crawler answered or the last try ended: no wait is left for this command.
    m_clutchFirstTryTimer.stop();
    m_clutchLastTryTimer.stop();
    m_allowNewClutchCmd = true;
    emit allowNewClutchCmdChanged();
}

void CVelkCrawler::onCrawlerClutchStateChanged()
{
    allowAgain();
    emit clutchStateChanged();
}

void CVelkCrawler::onCrawlerClutchSecureModeChanged()
{
    allowAgain();
    emit clutchSecureModeChanged();
}

void CVelkCrawler::onCrawlerGearChanged()
{
    allowAgain();
    emit gearStateChanged();
}

// Engaging is sent straight away. Releasing is refused with a warning while secure mode is on, and
// needs the operator's consent when the crawler is pitched beyond NotHorizontalDegrees either way;
// otherwise it is sent directly.
void CVelkCrawler::setClutchState(EClutchState state)
{
    if (!m_crawler)
        return;
    if (state != EClutchOff) {
        // The gate closes before the command is sent. In the other order, an answer arriving
        // during the call would open the gate and then be overridden, leaving it closed until the
        // timeouts.
        setAllowNewClutchCmd(false);
        m_crawler->setClutchStateDev(true);
        return;
    }
    const int serial = int(m_crawler->getSerialNr());
    if (m_crawler->getClutchSecureModeDev() == Crawler::SecureClutchMode_On) {
        CVelkMessage::logUiVelkMessage(IVelkMessage::WarningClutchSecureModeActive, serial,
                                       IVelkMessage::DeviceType::ControlPanel);
        return;
    }
    const float pitch = getCrawlerPitch();
    if (pitch > NotHorizontalDegrees || pitch < -NotHorizontalDegrees) {
        Tavrin::UiMessenger::UiMessage *question =
                CVelkMessage::logUiVelkMessage(IVelkMessage::QuestionCrawlerNotHorizontally, serial,
                                               IVelkMessage::DeviceType::ControlPanel);
        // The release waits for the answer in setClutchMsgAnswer. If no question could be created,
        // nothing is sent and the clutch stays as it is.
        if (question)
            connect(question, &Tavrin::UiMessenger::UiMessage::finished, this,
                    &CVelkCrawler::setClutchMsgAnswer);
        return;
    }
    setAllowNewClutchCmd(false);
    m_crawler->setClutchStateDev(false);
}

void CVelkCrawler::setClutchMsgAnswer(UiMessageTypes::MsgResult result)
{
    if (!m_crawler)
        return;
    if (result == UiMessageTypes::Accepted) {
        setAllowNewClutchCmd(false);
        m_crawler->setClutchStateDev(false);
    } else {
        setAllowNewClutchCmd(true);
    }
}

void CVelkCrawler::setClutchSecureMode(EClutchSecureMode mode)
{
    if (!m_crawler)
        return;
    setAllowNewClutchCmd(false);
    m_crawler->setClutchSecureModeDev(Crawler::SecureClutchMode(mode));
}

void CVelkCrawler::setGearState(EGearState state)
{
    if (!m_crawler)
        return;
    setAllowNewClutchCmd(false);
    m_crawler->setGearDev(Crawler::GearState(state));
}

// Calibration changes the pitch reference, so it is sent only once the operator accepts the
// warning. The crawler is checked at that point, not when the warning is raised.
void CVelkCrawler::setCrawlerPitchZero()
{
    Tavrin::UiMessenger::UiMessage *message =
            CVelkMessage::logUiVelkMessage(IVelkMessage::WarningCalibrateCrawlerPitchZero, 0,
                                           IVelkMessage::DeviceType::ControlPanel);
    if (!message)
        return;
    connect(message, &Tavrin::UiMessenger::UiMessage::finished, this,
            [this](UiMessageTypes::MsgResult result) {
                if (result == UiMessageTypes::Accepted && m_crawler)
                    m_crawler->setPitchCalibration();
            });
}

void CVelkCrawler::onCrawlerPressureChanged(int pressure)
{
    emit crawlerPressureChanged(pressure);
}

void CVelkCrawler::onCrawlerTemperatureChanged(int temperature)
{
    emit crawlerTemperatureChanged(temperature);
}

void CVelkCrawler::onDeviceCodetriggered(uchar deviceId, uchar errorType, ushort errorCode,
                                         ushort errorSubcode)
{
    reportDeviceCode(QStringLiteral("onDeviceCodetriggered"), deviceId, errorType, errorCode,
                     errorSubcode);
}

} // namespace Velk::Library
