/*
 * Turns the reel's reports into battery, source and mains states, and leads the system through
 * shutdown. Reports from SQ18B and TRQ units are first put into a common UnitReport, which
 * runUnitUpdate compares with the stored states to raise messages and signals; the SQ18 path sets
 * the states directly. A shutdown starts from a request or from empty batteries. Both paths first
 * let a video recording end, then start a timer whose timeout switches the reel and the computer
 * off.
 */
#include "libdevicesystem/fronts/cvelkpower.h"

#include "libapplogic/coreapplication.h"
#include "libdevicebus/devices/system.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "libdevicesystem/fronts/terminationquit.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "liblogging/clogger.h"
#include "libsettings/appstate.h"
#include "libuimessenger/uimessage.h"

namespace Velk::Library {

using Tavrin::Base::UiMessageTypes;
using Tavrin::Logging::CLogger;
using Tavrin::Multimedia::CVideoRecorder;
using velk::devicelib::Device;
using velk::devicelib::Reel;

namespace {

// TRQ battery system state: which battery is present and which one is active.
constexpr int TrqBattery1Present = 1 << 0;
// The low byte tells which batteries are present, the next one which is active. A value of 0x0203
// means that both are present and battery 2 is active.
constexpr int TrqBattery2Present = 1 << 1;
constexpr int TrqBattery1Active = 1 << 8;
constexpr int TrqBattery2Active = 1 << 9;

// Codes outside 0 to 3 count as empty. This scale has no critical level, which is why SQ18B
// reports warn at EState25 already.
IVelkPower::EBatteryState sq18bBatteryState(int state)
{
    switch (state) {
    case 0:
        return IVelkPower::ENotConnected;
    case 1:
        return IVelkPower::EState100;
    case 2:
        return IVelkPower::EState75;
    case 3:
        return IVelkPower::EState25;
    default:
        return IVelkPower::EStateEmpty;
    }
}

// The checks run from high to low, so the first match wins: 59 gives EState75, 14 gives
// EStateCritical, 4 gives EStateEmpty. A missing battery is not connected whatever charge is
// reported.
IVelkPower::EBatteryState trqBatteryState(bool present, int charge)
{
    if (!present)
        return IVelkPower::ENotConnected;
    if (charge >= 60)
        return IVelkPower::EState100;
    if (charge >= 30)
        return IVelkPower::EState75;
    if (charge >= 15)
        return IVelkPower::EState25;
    if (charge >= 5)
        return IVelkPower::EStateCritical;
    return IVelkPower::EStateEmpty;
}

// Depends on the enum's order: the levels from EState100 to EStateCritical have to stay next to
// each other.
bool isCharged(IVelkPower::EBatteryState state)
{
    return state >= IVelkPower::EState100 && state <= IVelkPower::EStateCritical;
}

bool isGone(IVelkPower::EBatteryState state)
{
    return state == IVelkPower::ENotConnected || state == IVelkPower::EStateEmpty;
}

} // namespace

// The panel and the reel front may be null; then their shutdown triggers are simply not connected.
CVelkPower::CVelkPower(velk::devicelib::System *system, IVelkControlPanel *controlPanel,
                       IVelkReel *reel)
    : m_system(system), m_controlPanel(controlPanel), m_reelFront(reel)
{
    // Both timers fire once per start. Starting one that is already running begins its full time
    // again.
    m_shutdownTimer.setSingleShot(true);
    m_shutdownTimer.setInterval(ShutdownTimerMs);
    m_bothEmptyTimer.setSingleShot(true);
    m_bothEmptyTimer.setInterval(BothEmptyTimerMs);
    connect(m_system, &velk::devicelib::System::addedRealDeviceReel, this,
            &CVelkPower::onAddedRealDeviceReel);
    connect(&m_shutdownTimer, &QTimer::timeout, this, [this] {
        // Set before activateShutdown, which passes the stored delay on to the reel.
        setShutdownDelay(FinalShutdownDelaySeconds);
        activateShutdown(true);
    });
    connect(&m_bothEmptyTimer, &QTimer::timeout, this, &CVelkPower::goShutdown);
    // A direct connection runs the procedure inside the emit, so the flags that it reads must be
    // set before the signal is sent.
    connect(this, &IVelkPower::shutdownRequested, this, &CVelkPower::runShutdownProcedure,
            Qt::DirectConnection);
    connect(this, &IVelkPower::batteryEmptyShutdown, this,
            &CVelkPower::runEmptyBatteryShutdownProcedure, Qt::DirectConnection);
    installTerminationQuit();
    if (m_controlPanel)
        connect(m_controlPanel, &IVelkControlPanel::buttonHardware1Changed, this,
                &CVelkPower::buttonShutdownChanged);
    // The signal's bool becomes the request itself, so a false from the reel front withdraws a
    // pending request.
    if (m_reelFront)
        connect(m_reelFront, &IVelkReel::softShutdownModeActivated, this,
                &CVelkPower::setShutdownRequest);
}

CVelkPower::~CVelkPower() = default;

void CVelkPower::setTimerIntervals(int shutdownTimerMs, int bothEmptyTimerMs)
{
    m_shutdownTimer.setInterval(shutdownTimerMs);
    m_bothEmptyTimer.setInterval(bothEmptyTimerMs);
}

// Takes precedence over the application's recorder; null goes back to that one. The recorder is
// not owned here.
void CVelkPower::setVideoRecorder(CVideoRecorder *recorder)
{
    m_recorderOverride = recorder;
}

// An empty function brings back the check through AppState.
void CVelkPower::setProjectOpenCheck(std::function<bool()> check)
{
    m_projectOpenCheck = std::move(check);
}

// Can return null when neither an override nor an application core exists. The callers treat that
// as a recorder that is idle.
CVideoRecorder *CVelkPower::recorder() const
{
    if (m_recorderOverride)
        return m_recorderOverride;
    Tavrin::AppLogic::CoreApplication *core = Tavrin::AppLogic::CoreApplication::instance();
    return core ? &core->videoRecorder() : nullptr;
}

bool CVelkPower::projectOpen() const
{
    if (m_projectOpenCheck)
        return m_projectOpenCheck();
    Tavrin::AppState *state = Tavrin::AppState::instance();
    return state && !state->getActiveProject().isNull();
}

// Also false without a reel, so a true result allows m_reel to be used without another null check.
bool CVelkPower::isSQ18B() const
{
    return m_reel && m_reel->getClassId() == velk::devicelib::DeviceId::CID_REEL_SQ18B;
}

// Muting holds back the messages only; states are still stored and signals still sent. A completed
// unit report ends it.
void CVelkPower::showMessage(IVelkMessage::EMessageCode code)
{
    if (!m_messagesMuted)
        CVelkMessage::logUiVelkMessage(code, 0, IVelkMessage::DeviceType::ControlPanel);
}

void CVelkPower::onAddedRealDeviceReel(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<Reel>(m_system, nodeId, m_reel,
                          QStringLiteral("onAddedRealDeviceReel Reel not present or already "
                                         "assigned")))
        return;
    // Asks for the battery state right after attaching, so the display needn't wait for the next
    // change.
    if (m_system->hasCapability(Device::Capability_ReelWithAkkuControl))
        m_reel->setAkkuStateRequestSQ18B();
}

// Gives 0 without a reel, the same as a measured 0, so the value doesn't tell whether a unit is
// there.
float CVelkPower::getBattery1Voltage() const
{
    return m_reel ? m_reel->akku1voltage() : 0.0f;
}

float CVelkPower::getBattery2Voltage() const
{
    return m_reel ? m_reel->akku2voltage() : 0.0f;
}

float CVelkPower::getOutputVoltage() const
{
    return m_reel ? m_reel->supplyVoltage() : 0.0f;
}

float CVelkPower::getOutputCurrent() const
{
    return m_reel ? float(m_reel->supplyCurrent()) : 0.0f;
}

// On the SQ18 the source is just noted and signalled. On the SQ18B it is a command to the unit,
// and m_activePowerSource keeps its old value for now. Other reel classes, a missing reel and an
// unchanged source have no effect.
void CVelkPower::setActivePowerSource(EPowerSource activePowerSource)
{
    if (activePowerSource == m_activePowerSource || !m_reel)
        return;
    switch (m_reel->getClassId()) {
    case velk::devicelib::DeviceId::CID_REEL_SQ18:
        m_activePowerSource = activePowerSource;
        emit activePowerSourceChanged();
        break;
    case velk::devicelib::DeviceId::CID_REEL_SQ18B:
        // The unit's report brings the new source back.
        if (activePowerSource == EBattery1)
            m_reel->setAkku1ActiveSQ18B();
        else if (activePowerSource == EBattery2)
            m_reel->setAkku2ActiveSQ18B();
        else if (activePowerSource == EPowerSupply)
            m_reel->setPowerSupplyActiveSQ18B();
        break;
    default:
        break;
    }
}

// Ignores its arguments and reads the reel again. States 1 to 3 are battery levels by voltage, 4
// is the warning or empty state, and 0 means mains, which is also the result without a reel.
void CVelkPower::onChangeSQ18BattVol(float, Reel::PowerSupplyState)
{
    int state = 0;
    if (m_reel) {
        switch (m_reel->psState()) {
        case Reel::PowerSupplyState_BatteryOK: {
            const float volts = m_reel->akku1voltage();
            // These numbers are used directly as EBatteryState values: 38.0 V gives 2, 36.0 V
            // gives 3.
            state = volts >= 40.0f ? 1 : volts >= 37.4f ? 2 : 3;
            break;
        }
        case Reel::PowerSupplyState_BatteryWarning:
        case Reel::PowerSupplyState_BatteryEmpty:
            state = 4;
            break;
        default:
            break;
        }
    }
    bool empty = false;
    if (state >= 1 && state <= 3) {
        m_battery1State = EBatteryState(state);
        setActivePowerSource(EBattery1);
        m_powerSupplyState = EPSNotConnected;
    } else if (state == 4) {
        m_battery1State = EStateCritical;
        setActivePowerSource(EBattery1);
        m_powerSupplyState = EPSNotConnected;
        empty = true;
    } else {
        m_battery1State = EStateNotVisible;
        setActivePowerSource(EPowerSupply);
        m_powerSupplyState = EPSConnected;
    }
    // Sent after battery 1 and the mains state are stored, because the shutdown procedure runs
    // directly inside this signal.
    if (empty)
        emit batteryEmptyShutdown();
    m_battery2State = EStateNotVisible;
    // These three signals go out for each report, changed or not, unlike those of runUnitUpdate.
    emit battery2StateChanged();
    emit battery1StateChanged();
    emit powerSupplyStateChanged();
}

void CVelkPower::onChangeSQ18BBattVol(float, int, int) { }

// The arguments only mark that something changed; the whole state is read from the reel, so
// source, batteries and mains are judged together.
void CVelkPower::onChangeSQ18BPowerState(int, int, int, int)
{
    UnitReport report{EBatteryNone,    EStateEmpty,     EStateEmpty,
                      EPSNotConnected, EPSNotConnected, EState25};
    if (m_reel) {
        switch (m_reel->activeAkku()) {
        case 1:
            report.source = EBattery1;
            break;
        case 2:
            report.source = EBattery2;
            break;
        case 4:
            report.source = EPowerSupply;
            break;
        default:
            report.source = EBatteryNone;
            break;
        }
        report.battery1 = sq18bBatteryState(m_reel->akku1state());
        report.battery2 = sq18bBatteryState(m_reel->akku2state());
    }
    // The comparison binds before the question mark, so a missing reel ends up as not connected.
    report.supply = m_reel && m_reel->psState() == 1 ? EPSConnected : EPSNotConnected;
    runUnitUpdate(report);
}

void CVelkPower::onChangeCrevlanXBatteryState(int, int, int, int, int)
{
    UnitReport report{EPowerSupply,    EStateEmpty,        EStateEmpty,
                      EPSNotConnected, EPBatteryConnected, EStateCritical};
    if (m_reel) {
        const int system = m_reel->getBattSystemStateTRQ();
        // Battery 1 is tested first and wins if both active bits are set. With neither bit the
        // source is taken to be mains.
        report.source = system & TrqBattery1Active   ? EBattery1
                        : system & TrqBattery2Active ? EBattery2
                                                     : EPowerSupply;
        report.battery1 = trqBatteryState(system & TrqBattery1Present,
                                          m_reel->getRelativeStateOfCharge1TRQ());
        report.battery2 = trqBatteryState(system & TrqBattery2Present,
                                          m_reel->getRelativeStateOfCharge2TRQ());
        const int power = m_reel->getPowerState();
        // This unit tells running on battery, 2, apart from having no supply; the report's noMains
        // value lets the common code handle both kinds of unit.
        report.supply = power == 1   ? EPSConnected
                        : power == 2 ? EPBatteryConnected
                                     : EPSNotConnected;
    }
    runUnitUpdate(report);
}

// Compares a report with the stored states in a fixed order: source, battery 1, battery 2, mains,
// then the both-empty timer. Each part that is unchanged stays silent.
void CVelkPower::runUnitUpdate(const UnitReport &report)
{
    // Messages and signals sent below can lead back here. A nested report is dropped, not queued,
    // so that it can't change states halfway through this one.
    if (m_updateRunning)
        return;
    m_updateRunning = true;

    if (report.source != m_activePowerSource) {
        if (report.source == EBattery1)
            showMessage(IVelkMessage::InfoOkBatteryOneActive);
        else if (report.source == EBattery2)
            showMessage(IVelkMessage::InfoOkBatteryTwoActive);
        else if (report.source == EPowerSupply)
            showMessage(IVelkMessage::InfoOkMainsSupplyActive);
        m_activePowerSource = report.source;
        emit activePowerSourceChanged();
    }
    // Battery 1 is stored before battery 2 is judged. If both turn empty in one report while on
    // battery, the first call still sees the other as charged, and the second finds both gone and
    // starts the rule.
    updateBattery(1, report.battery1, report);
    updateBattery(2, report.battery2, report);
    if (report.supply != m_powerSupplyState) {
        const EPowerSupplyState old = m_powerSupplyState;
        if (old == EPSConnected && report.supply == report.noMains) {
            showMessage(IVelkMessage::InfoOkMainsSupplyDisconnected);
            // Uses the battery states stored just above, so losing mains and the last charge in
            // the same report is noticed here.
            const bool bothAbsent =
                    m_battery1State == ENotConnected && m_battery2State == ENotConnected;
            const bool bothEmpty = m_battery1State == EStateEmpty && m_battery2State == EStateEmpty;
            if (bothAbsent || bothEmpty)
                applyBothEmptyRule();
        } else if (old == report.noMains && report.supply == EPSConnected) {
            showMessage(IVelkMessage::InfoOkMainsSupplyConnected);
        }
        m_powerSupplyState = report.supply;
        emit powerSupplyStateChanged();
    }
    // Mains or a charged battery came back before the both-empty shutdown: no reason left.
    if (m_bothEmptyTimer.isActive()
        && (m_powerSupplyState == EPSConnected || isCharged(m_battery1State)
            || isCharged(m_battery2State)))
        m_bothEmptyTimer.stop();

    m_updateRunning = false;
    // Cleared last, so the messages of the whole report are covered, not just those before the
    // first change.
    m_messagesMuted = false;
}

// Index 1 means battery 1 and any other value battery 2. The kind of transition picks the message:
// on an SQ18B, a step from EState75 to EState25 meets warnLevel and shows the critical warning.
void CVelkPower::updateBattery(int index, EBatteryState state, const UnitReport &report)
{
    // A reference, so the assignment near the end writes the member itself; the old value is
    // copied first for the comparisons.
    EBatteryState &stored = index == 1 ? m_battery1State : m_battery2State;
    if (state == stored)
        return;
    const EBatteryState old = stored;
    const EBatteryState other = index == 1 ? m_battery2State : m_battery1State;
    const bool one = index == 1;
    // The range includes EStateEmpty, so an empty battery that has just been inserted is still
    // announced as connected.
    if (old == ENotConnected && state >= EState100 && state <= EStateEmpty) {
        showMessage(one ? IVelkMessage::InfoOkBatteryOneConnected
                        : IVelkMessage::InfoOkBatteryTwoConnected);
    } else if ((old == EState100 || old == EState75) && state == report.warnLevel) {
        showMessage(one ? IVelkMessage::WarningOkBatteryOneCritical
                        : IVelkMessage::WarningOkBatteryTwoCritical);
    } else if (old >= EState100 && old <= EState25 && state == EStateEmpty) {
        // One empty battery is no reason to shut down while the other has charge or mains is
        // present.
        if (isGone(other) && m_powerSupplyState == report.noMains)
            applyBothEmptyRule();
    } else if (((old >= EState100 && old <= EState25) || old == EStateEmpty)
               && state == ENotConnected) {
        showMessage(one ? IVelkMessage::InfoOkBatteryOneDisconnected
                        : IVelkMessage::InfoOkBatteryTwoDisconnected);
    }
    // Stored after the comparisons, which need the old state, and before the signal, whose
    // listeners read the new one.
    stored = state;
    if (one)
        emit battery1StateChanged();
    else
        emit battery2StateChanged();
}

// Only starts the countdown. A charged battery or mains reported before it ends stops the timer in
// runUnitUpdate.
void CVelkPower::applyBothEmptyRule()
{
    m_bothEmptyTimer.start();
    showMessage(IVelkMessage::ErrorOkBothBatteryEmpty);
}

// Reached when the countdown ends; the signal runs the empty-battery procedure before it returns.
void CVelkPower::goShutdown()
{
    emit batteryEmptyShutdown();
}

// The cutter's limits differ from the TRQ ones: a charge of 60 is EState75 here but EState100
// there. The reporting battery also becomes the active source, and its state is stored for that
// battery alone.
void CVelkPower::updateCutterBatteryStatus(uchar source, uchar charge, uchar present)
{
    EBatteryState state = ENotConnected;
    if (present != 0)
        state = charge >= 75   ? EState100
                : charge >= 50 ? EState75
                : charge >= 25 ? EState25
                : charge >= 5  ? EStateCritical
                               : EStateEmpty;
    if (EPowerSource(source) != m_activePowerSource) {
        m_activePowerSource = EPowerSource(source);
        emit activePowerSourceChanged();
    }
    // A source that is neither battery changes the active source, but its charge is not stored.
    if (m_activePowerSource == EBattery1) {
        m_battery1State = state;
        emit battery1StateChanged();
    } else if (m_activePowerSource == EBattery2) {
        m_battery2State = state;
        emit battery2StateChanged();
    }
}

// Negative delays are stored as 0, so -5 over a stored 10 gives 0 and one signal.
void CVelkPower::setShutdownDelay(int shutdownDelay)
{
    // Compared as stored: a negative delay over a stored 0 changes nothing.
    const int stored = qMax(0, shutdownDelay);
    if (stored == m_shutdownDelay)
        return;
    m_shutdownDelay = stored;
    emit shutdownDelayChanged(m_shutdownDelay);
}

void CVelkPower::setShutdownConfirmByHwBtn(bool confirm)
{
    m_confirmedByButton = confirm;
}

// Reacts to the press alone; letting go must not withdraw the request.
void CVelkPower::buttonShutdownChanged(bool ispress)
{
    if (ispress)
        setShutdownRequest(true);
}

// The first true stores the request and leads to a question. A second true while it is pending
// sets the confirmation and leads straight to the shutdown. A false withdraws a pending request,
// and a false without one does nothing.
void CVelkPower::setShutdownRequest(bool shutdownRequest)
{
    if (shutdownRequest == m_shutdownRequested) {
        if (!shutdownRequest)
            return;
        setShutdownConfirmByHwBtn(true); // a second press confirms
    } else {
        m_shutdownRequested = shutdownRequest;
        if (shutdownRequest) {
            // The reel is told of the coming shutdown at the first request, before the operator
            // has confirmed it.
            if (isSQ18B())
                m_reel->setShutdownMode(Reel::SQ18BShutdownModeSoft);
            CVelkOsDefinitions::sync();
        }
    }
    CVelkOsDefinitions::resetBootCount();
    // Sent for a repeated true as well, since that is how the second press gets to
    // runShutdownProcedure.
    emit shutdownRequested(m_shutdownRequested);
}

void CVelkPower::runShutdownProcedure(bool shutdown)
{
    if (!shutdown)
        return;
    // A confirmed request skips the question and goes on at once.
    if (m_confirmedByButton) {
        initiateRightShutdownProcedure();
        return;
    }
    Tavrin::UiMessenger::UiMessage *question = CVelkMessage::logUiVelkMessage(
            IVelkMessage::InfoSystemShutdownRequest, 0, IVelkMessage::DeviceType::ControlPanel);
    // The request stays pending in this case, so another press still confirms it.
    if (!question)
        return;
    connect(question, &Tavrin::UiMessenger::UiMessage::finished, this,
            [this](UiMessageTypes::MsgResult result) {
                if (result == UiMessageTypes::Accepted) {
                    initiateRightShutdownProcedure();
                    return;
                }
                // Puts both flags back, so the next press asks again instead of counting as a
                // confirmation. The signal sent with false is ignored by runShutdownProcedure.
                setShutdownRequest(false);
                setShutdownConfirmByHwBtn(false);
            });
}

void CVelkPower::initiateRightShutdownProcedure()
{
    shutdownAfterRecording(&CVelkPower::handleVideoRecordingStop);
}

void CVelkPower::runEmptyBatteryShutdownProcedure()
{
    // Every further empty report would start the same shutdown again.
    if (m_emptyBatteryShutdownStarted)
        return;
    m_emptyBatteryShutdownStarted = true;
    shutdownAfterRecording(&CVelkPower::handleVideoRecordingStopBatteryEmpty);
}

// stoppedStep serves both as the slot to connect and as the function to call. With a busy recorder
// it runs on the state changes, with an idle one and an open project at once. With neither, only
// the notice is sent and the timer started.
void CVelkPower::shutdownAfterRecording(void (CVelkPower::*stoppedStep)())
{
    CVideoRecorder *rec = recorder();
    // No recorder counts as idle, so a missing one can't hold up the shutdown.
    const CVideoRecorder::State state = rec ? rec->state() : CVideoRecorder::StateIdle;
    if (state != CVideoRecorder::StateIdle) {
        // Remembered so that the later disconnect reaches this same recorder, even if recorder()
        // returns another one by then.
        m_watchedRecorder = rec;
        // Connected before stop(), so a state change during that call isn't missed. The unique
        // connection keeps repeated requests from running the step twice.
        connect(rec, &CVideoRecorder::stateChanged, this, stoppedStep, Qt::UniqueConnection);
        // A recorder already ending stops on its own; it is only watched.
        if (state != CVideoRecorder::StateEnding)
            rec->stop();
        return;
    }
    if (projectOpen()) {
        (this->*stoppedStep)();
        return;
    }
    if (stoppedStep == &CVelkPower::handleVideoRecordingStop)
        emit showShutDownMessageChanged();
    else
        emit showEmptyBatteryShutDownMessageChanged();
    startShutdownTimer();
}

// Runs on every state change of the recorder and waits for idle: a change to ending returns early,
// and the following one to idle goes on.
void CVelkPower::finishAfterRecording(void (CVelkPower::*stoppedStep)(),
                                      void (IVelkPower::*notice)())
{
    CVideoRecorder *rec = recorder();
    if (rec && rec->state() != CVideoRecorder::StateIdle)
        return;
    // Ends the watch, so later changes of the recorder can't close the project and restart the
    // timer again.
    if (m_watchedRecorder)
        disconnect(m_watchedRecorder, &CVideoRecorder::stateChanged, this, stoppedStep);
    // The project is closed before the notice and the timer, so the closing has the timer's whole
    // time.
    emit closeProjectAndStopVideoChanged();
    emit(this->*notice)();
    startShutdownTimer();
}

void CVelkPower::handleVideoRecordingStop()
{
    // Passes its own address, because the disconnect must name the same slot that was connected.
    finishAfterRecording(&CVelkPower::handleVideoRecordingStop,
                         &IVelkPower::showShutDownMessageChanged);
}

void CVelkPower::handleVideoRecordingStopBatteryEmpty()
{
    finishAfterRecording(&CVelkPower::handleVideoRecordingStopBatteryEmpty,
                         &IVelkPower::showEmptyBatteryShutDownMessageChanged);
}

void CVelkPower::startShutdownTimer()
{
    m_shutdownTimer.start();
}

// A repeated value does nothing, so the power-off commands go out once per activation.
void CVelkPower::activateShutdown(bool shutdownActive)
{
    if (shutdownActive == m_shutdownActive)
        return;
    m_shutdownActive = shutdownActive;
    if (shutdownActive) {
        if (m_reel) {
            // The reel gets its commands first, as the computer may stop soon after shutDownNow.
            // The SQ18B is set to hard mode before the power-off, which carries the delay stored
            // by the shutdown timer.
            if (isSQ18B())
                m_reel->setShutdownMode(Reel::SQ18BShutdownModeHard);
            m_reel->setPowerMode(Reel::PowerMode_PowerOff, m_shutdownDelay);
        }
        CVelkOsDefinitions::sync();
        CVelkOsDefinitions::shutDownNow();
    }
    emit shutdownActivated(m_shutdownActive);
}

} // namespace Velk::Library
