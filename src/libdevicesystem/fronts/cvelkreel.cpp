/*
 * Presents the reel on the device bus to the rest of the program: setters pass values to it and
 * emit change signals, getters read it back, and most calls do without a reel. Control starts in
 * onAddedRealDeviceReel, which takes the reel, connects its signals and puts it into a defined
 * start state. A backyard unit, once attached, takes over the total and section counters and holds
 * the reel in manual mode. The autostop methods arm a counter on the reel and bring the system to
 * a halt when it runs out. A timer derives the cable speed from successive totals.
 */
#include "libdevicesystem/fronts/cvelkreel.h"

#include "libdevicebus/devices/duviravo.h"
#include "libdevicebus/devices/system.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/fronts/cvelkpower.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkpower.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/iosactions.h"
#include "liblogging/clogger.h"
#include "libsettings/capplicationsettings.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace Velk::Library {

using Tavrin::Logging::CLogger;
using velk::devicelib::Device;
using velk::devicelib::Duviravo;
using velk::devicelib::Reel;

namespace {

// Equal within the relative tolerance of single floats; 0 equals only 0.
bool almostEqual(float a, float b)
{
    // Needed for two equal infinities, whose difference is not a number and would fail the test
    // below.
    if (a == b)
        return true;
    // Scaling by the smaller value makes the tolerance relative: 10.0 and 10.00005 are equal (5 <=
    // 10), 10.0 and 10.0002 are not (20 > 10). A value that is not a number equals nothing.
    return std::fabs(a - b) * 100000.0f <= std::min(std::fabs(a), std::fabs(b));
}

} // namespace

CVelkReel::CVelkReel(velk::devicelib::System *system) : m_system(system)
{
    // The text must read exactly "On", case included. Without a settings object the flag keeps its
    // initial value.
    if (CApplicationSettings *settings = CApplicationSettings::instance())
        m_fairExibitionTrade =
                settings->getCustomSetting(QStringLiteral("TradeFair"), QStringLiteral("Off"))
                == QLatin1String("On");
    // The timer is started when a reel arrives, so no speed is calculated before that.
    m_speedTimer.setInterval(SpeedIntervalMs);
    connect(m_system, &velk::devicelib::System::addedRealDeviceReel, this,
            &CVelkReel::onAddedRealDeviceReel);
    connect(&m_speedTimer, &QTimer::timeout, this, &CVelkReel::calculateReelSpeed);
    connect(m_system, &velk::devicelib::System::addedRealDeviceBackyard, this,
            &CVelkReel::onAddedRealDeviceBackyard);
}

CVelkReel::~CVelkReel() = default;

int CVelkReel::roundToTwoDigitsAfterTheComma(float x)
{
    const int a = int(x * 1000.0f);
    int b = (a / 5) * 5;
    if (a % 10 > 4)
        b += 10;
    return b / 10;
}

void CVelkReel::onAddedRealDeviceReel(velk::devicelib::CanId::NodeId nodeId)
{
    Reel *reel = deviceOnNode<Reel>(m_system, nodeId);
    if (!reel) {
        CLogger::logMessage(CLogger::Error, startUpSource(),
                            QStringLiteral("onAddedRealDeviceReel Reel not present "));
        return;
    }
    // The first reel stays assigned; just a reel on the CNODEID_CREVLAN_REEL node may take its
    // place.
    if (m_reel && nodeId != velk::devicelib::CanId::CNODEID_CREVLAN_REEL) {
        CLogger::logMessage(CLogger::Warning, startUpSource(),
                            QStringLiteral("onAddedRealDeviceReel Already assigned: it could be "
                                           "in case of dovrel"));
        return;
    }
    if (m_reel && m_reel != reel) {
        // An autostop armed on the replaced reel would still read as on while no reel counts
        // towards it: switch it off on that reel first, so the state shown is the state used.
        if (m_autostopState)
            setAutostopState(false);
        // The replaced reel stays on the bus; left connected, its counters and battery
        // reports would keep arriving alongside the new reel's.
        disconnect(m_reel, nullptr, this, nullptr);
        // The battery connections made in connectReel have the power front as receiver, so the
        // disconnect for this object does not reach them.
        if (IVelkPower *power = FrontPeers::power())
            disconnect(m_reel, nullptr, power, nullptr);
    }
    // Assign after the clean-up above, which still needs the replaced reel, and before the calls
    // below, which work on m_reel.
    m_reel = reel;
    connectReel();
    m_speedTimer.start(SpeedIntervalMs);
    initReel();
}

// Each lambda names this object as its context, so disconnecting the reel from this object removes
// the lambdas too, and they cannot run once the object is gone.
void CVelkReel::connectReel()
{
    connect(m_reel, &Reel::shutdownModeChanged, this, &CVelkReel::checkShutdownMode);
    // While a backyard unit is attached it alone gives total and section.
    connect(m_reel, &Reel::distanceCounterTotalChanged, this, [this](float value) {
        // Tested when the signal arrives, so a backyard unit attached later silences the reel's
        // value without any rewiring.
        if (!m_backyard)
            emit distanceCounterTotalChanged(value);
    });
    connect(m_reel, &Reel::distanceCounterSectionChanged, this, [this](float value) {
        if (!m_backyard)
            emit distanceCounterSectionChanged(value);
    });
    // The value is dropped; receivers read it with getDistanceCounterSat.
    connect(m_reel, &Reel::distanceCounterSATChanged, this,
            [this](float) { emit distanceCounterSatChanged(); });
    connect(m_reel, &Reel::distanceCounterSectionChangedWithTime, this,
            &IVelkReel::distanceCounterSectionChangedWithTime);
    connect(m_reel, &Reel::activeControlPanelChanged, this,
            &CVelkReel::onActiveControlPanelChanged);
    connect(m_reel, &Reel::bootModeTRQChanged, this,
            [this](Reel::ZQ70BootMode mode) { emit bootModeTRQChanged(uchar(mode)); });
    // The cast gives null when there is no power front or it is of another class, and the battery
    // reports are then not connected here. The power front therefore has to exist before the reel
    // is added.
    if (auto *power = qobject_cast<CVelkPower *>(FrontPeers::power())) {
        connect(m_reel, &Reel::akkuVoltage, power, &CVelkPower::onChangeSQ18BattVol);
        connect(m_reel, &Reel::akkuVoltage2, power, &CVelkPower::onChangeSQ18BBattVol);
        connect(m_reel, &Reel::akkuState, power, &CVelkPower::onChangeSQ18BPowerState);
        connect(m_reel, &Reel::smartBatteryState, power, &CVelkPower::onChangeCrevlanXBatteryState);
    }
    connect(m_reel, &Device::brrStatusChanged, this, &IVelkReel::brrStatusChanged);
}

// Brings a newly assigned reel to a known state: mode, total at zero, power 10, unwind delay. At a
// trade fair it starts in manual mode at speed 0, otherwise in automatic mode, unless a backyard
// unit makes setReelMode choose manual.
void CVelkReel::initReel()
{
    if (m_fairExibitionTrade) {
        setReelMode(ReelModeManual);
        // Goes to the reel directly, so a backyard unit's own total is left as it is.
        m_reel->setDistanceCounterTotal(0.0f);
        setReelSpeed(0);
    } else {
        setReelMode(ReelModeAuto);
        m_reel->setDistanceCounterTotal(0.0f);
    }
    setReelPower(10);
    m_reel->sendUpdateFinished();
    // A missing settings object or a text that is not a number gives 0. setUnwindDelay then writes
    // the number back to the settings.
    int delay = 0;
    if (CApplicationSettings *settings = CApplicationSettings::instance())
        delay = settings->getReelUnwindDelay().toInt();
    setUnwindDelay(delay);
    m_reel->requestCurrentTRQSystemConfiguration();
    if (hasReelFiberConverter())
        CVelkOsDefinitions::osActions()->run(
                QStringLiteral("systemctl"),
                {QStringLiteral("start"), QStringLiteral("canbridge")});
}

void CVelkReel::onAddedRealDeviceBackyard(velk::devicelib::CanId::NodeId nodeId)
{
    Duviravo *backyard = deviceOnNode<Duviravo>(m_system, nodeId);
    // The first backyard unit stays for good; a later one is logged and ignored.
    if (!backyard || m_backyard) {
        CLogger::logMessage(CLogger::Error, startUpSource(),
                            QStringLiteral("onAddedRealDeviceBackyard Duviravo not present or "
                                           "already assigned"));
        return;
    }
    // From here on the total and section getters and setters use this unit instead of the reel.
    m_backyard = backyard;
    connect(m_backyard, &Duviravo::backyardTotalDistanceCounterChanged, this,
            &IVelkReel::distanceCounterTotalChanged);
    connect(m_backyard, &Duviravo::backyardSectionDistanceCounterChanged, this,
            &IVelkReel::distanceCounterSectionChanged);
    // If the reel arrives after the backyard unit, initReel gets the same result, because
    // setReelMode then sees m_backyard.
    if (m_reel)
        setReelMode(ReelModeManual);
}

signed char CVelkReel::getReelSpeed() const
{
    return m_reel ? static_cast<signed char>(m_reel->speed()) : 0;
}

void CVelkReel::setReelSpeed(signed char speed)
{
    if (m_reel)
        m_reel->setSpeed(int(speed));
    // Emitted without a reel as well; getReelSpeed then answers 0.
    emit reelSpeedChanged();
}

signed char CVelkReel::getReelPower() const
{
    return m_reel ? static_cast<signed char>(m_reel->power() & 0xFF) : 0;
}

void CVelkReel::setReelPower(uchar power)
{
    // At a trade fair the power is capped at 10, so a request for 50 sends 10.
    if (m_fairExibitionTrade && power > 10)
        power = 10;
    if (m_reel)
        m_reel->setPower(int(power));
    emit reelPowerChanged();
}

IVelkReel::ReelMode CVelkReel::getReelMode() const
{
    if (!m_reel)
        return ReelModeNotDefined;
    return m_reel->manualMode() ? ReelModeManual : ReelModeAuto;
}

void CVelkReel::setReelMode(ReelMode mode)
{
    // With a backyard unit attached the requested mode is overridden: asking for automatic still
    // sets manual. Receivers should read the mode back with getReelMode.
    if (m_reel)
        m_reel->setManualMode(m_backyard ? true : mode == ReelModeManual);
    emit reelModeChanged();
}

void CVelkReel::setReelDirMode(ReelDirMode mode)
{
    // Repeating the current direction neither sends nor emits anything, unlike setReelMode,
    // setReelSpeed and setReelPower, which emit on each call.
    if (int(mode) == m_reelDirMode)
        return;
    m_reelDirMode = int(mode);
    if (m_reel)
        m_reel->setReelModeDirection(mode == ReelDirReverse ? Reel::ReelMode_Reverse
                                                            : Reel::ReelMode_Standard);
    emit reelDirModeChanged();
}

// The backyard unit comes first, then the reel. Without either the answer is 0, which cannot be
// told from a real zero.
float CVelkReel::getDistanceCounterTotal() const
{
    if (m_backyard)
        return m_backyard->getBackyardTotalDistanceCounter();
    return m_reel ? m_reel->getDistanceCounterTotal() : 0.0f;
}

// Emits nothing itself; listeners depend on the change signal of the device that holds the
// counter.
void CVelkReel::setDistanceCounterTotal(float distance)
{
    if (m_backyard)
        m_backyard->setBackyardTotalDistanceCounter(distance);
    else if (m_reel)
        m_reel->setDistanceCounterTotal(distance);
}

float CVelkReel::getDistanceCounterSection() const
{
    if (m_backyard)
        return m_backyard->getBackyardSectionDistanceCounter();
    return m_reel ? m_reel->getDistanceCounterSection() : 0.0f;
}

void CVelkReel::setDistanceCounterSection(float distance)
{
    if (m_backyard)
        m_backyard->setBackyardSectionDistanceCounter(distance);
    else if (m_reel)
        m_reel->setDistanceCounterSection(distance);
}

// Read from the reel even while a backyard unit is attached.
float CVelkReel::getDistanceCounterSat() const
{
    return m_reel ? m_reel->getDistanceCounterSAT() : 0.0f;
}

void CVelkReel::setDistanceCounterSat(float distance)
{
    if (m_reel)
        m_reel->setDistanceCounterSAT(distance);
}

float CVelkReel::getDistanceCounterAutostop() const
{
    return m_reel ? m_reel->getDistanceCounterAutostop() : 0.0f;
}

void CVelkReel::showMessage(IVelkMessage::EMessageCode code)
{
    // Without a reel the message is logged with serial number 0.
    CVelkMessage::logUiVelkMessage(code, m_reel ? int(m_reel->getSerialNr()) : 0,
                                   IVelkMessage::DeviceType::ControlPanel);
}

void CVelkReel::setDistanceCounterAutostop(float distance)
{
    if (!m_reel)
        return;
    // Uses the reel's own total, not the backyard unit's, as the autostop counter and its offset
    // are on the reel too.
    const float total = m_reel->getDistanceCounterTotal();
    if (total < 0.0f) {
        showMessage(IVelkMessage::ErrorAutostopFunctionCrawlerPositionNotDefinedCorrectly);
        setAutostopState(false);
    } else if (roundToTwoDigitsAfterTheComma(total) < roundToTwoDigitsAfterTheComma(distance)) {
        showMessage(IVelkMessage::ErrorAutostopFunctionBehindSewerCover);
        setAutostopState(false);
    } else if (distance < 0.0f) {
        showMessage(IVelkMessage::ErrorAutostopFunctionNegativeValue);
        setAutostopState(false);
    } else {
        // Set the distance before arming, since arming asks the reel to refresh this counter.
        m_reel->setDistanceCounterAutostop(distance);
        setAutostopState(true);
    }
}

void CVelkReel::armAutostop()
{
    // The unique connection keeps repeated arming from running the handler several times per
    // change. It works with member functions, not with lambdas.
    connect(m_reel, &Reel::distanceCounterAutostopChanged, this,
            &CVelkReel::onMeterCounterAutoStopChanged, Qt::UniqueConnection);
}

// Disarming undoes everything: connection, anti-roll state and offset. Arming reuses an offset
// already set on the reel; otherwise it first checks that the total is large enough and refuses
// with a message if not.
void CVelkReel::setAutostopState(bool armed)
{
    if (!m_reel)
        return;
    // Stored before any signal goes out, so receivers that read the state see the new one. The
    // refusing branches below set it back to false before they emit, for the same reason.
    m_autostopState = armed;
    IVelkCrawler *crawler = FrontPeers::crawler();
    if (!armed) {
        emit autostopStateChanged();
        // Disconnected before the offset is cleared, so that a counter change caused by the
        // clearing cannot reach the stop handler.
        disconnect(m_reel, &Reel::distanceCounterAutostopChanged, this,
                   &CVelkReel::onMeterCounterAutoStopChanged);
        if (crawler)
            crawler->setCrawlerAntiRollStateOff();
        m_reel->setOffsetAutostop(Reel::NoAutostopOffset);
        return;
    }
    // An offset other than NoAutostopOffset means the reel already has one, so the total is not
    // checked again.
    if (!almostEqual(m_reel->getOffsetAutostop(), Reel::NoAutostopOffset)) {
        emit autostopStateChanged();
        if (crawler)
            crawler->setCrawlerAntiRollStateOn();
        armAutostop();
        // Refresh comes after armAutostop, so that the refreshed counter reaches the handler.
        m_reel->distanceCounterAutostopRefresh();
        return;
    }
    const float total = m_reel->getDistanceCounterTotal();
    if (total < 0.0f) {
        m_autostopState = false;
        emit autostopStateChanged();
        // A total exactly equal to the offset is refused too, as nothing would be left to travel.
        showMessage(IVelkMessage::ErrorAutostopFunctionCrawlerPositionNotDefinedCorrectly);
    } else if (total <= AutostopOffsetMeters) {
        m_autostopState = false;
        emit autostopStateChanged();
        showMessage(IVelkMessage::WarningAutostopFunctionAreaCloseToTheSewerCover);
    } else {
        emit autostopStateChanged();
        m_reel->setOffsetAutostop(AutostopOffsetMeters);
        armAutostop();
        if (crawler)
            crawler->setCrawlerAntiRollStateOn();
        m_reel->distanceCounterAutostopRefresh();
    }
}

void CVelkReel::onMeterCounterAutoStopChanged(float meterValue)
{
    // Values above zero, such as 0.5, just pass on the change signal; 0 and -0.1 stop the system.
    if (!(meterValue > 0.0f)) { // also a counter that is not a number
        // Disarming first also disconnects this slot, so further counter changes do not repeat the
        // stop. The rest of this call still runs.
        setAutostopState(false);
        if (IVelkSystem *system = FrontPeers::system())
            system->sendFullStopCmd();
        if (IVelkCrawler *crawler = FrontPeers::crawler())
            crawler->setDesiredCruiseSpeed(0.0f);
        showMessage(IVelkMessage::InfoAutostopFunctionStopped);
    }
    emit distanceCounterAutostopChanged();
}

void CVelkReel::setVideoSource(VideoSource source)
{
    // Without a reel the choice is neither stored nor announced.
    if (!m_reel)
        return;
    m_videoSource = int(source);
    m_reel->setVideoSource(int(source));
    emit videoSourceChanged();
}

void CVelkReel::setUnwindDelay(int delay)
{
    // Without a reel the delay is not saved to the settings either.
    if (!m_reel)
        return;
    m_unwindDelay = delay;
    if (CApplicationSettings *settings = CApplicationSettings::instance())
        settings->setReelUnwindDelay(QString::number(delay));
    m_reel->setUnwindDelay(delay);
    emit unwindDelayChanged(delay);
}

// Switches between the reel's internal control panel and an outside one. Losing internal control
// saves the current mode and forces manual; regaining it restores the saved mode. From automatic,
// false gives manual with automatic saved, and true brings automatic back and clears the saved
// value to -1.
void CVelkReel::setInternalActiveControlAvailable(bool available)
{
    {
        QMutexLocker lock(&m_activeControlMutex);
        if (available == m_internalActiveControlAvailable)
            return;
        m_internalActiveControlAvailable = available;
        // The flag is already stored at this point, but without a reel no signal is emitted.
        if (!m_reel)
            return;
        if (available) {
            m_reel->setActiveControlPanel(Reel::ActiveControlPanelInternal);
            setReelMode(ReelMode(m_savedReelMode));
            m_savedReelMode = -1;
        } else {
            // Save before forcing manual below, or getReelMode would return the forced mode. A
            // mode already saved is kept.
            if (m_savedReelMode == -1)
                m_savedReelMode = int(getReelMode());
            setReelMode(ReelModeManual);
        }
    }
    // Outside the lock: a receiver may answer by setting the flag again.
    emit internalActiveControlAvailableChanged();
}

void CVelkReel::onActiveControlPanelChanged(Reel::ActiveControlPanel panel)
{
    // Reacts to the external panel alone; a report of the internal one does not give control back
    // here.
    if (panel == Reel::ActiveControlPanelExternal)
        setInternalActiveControlAvailable(false);
}

// Applies the change to the running reel. Unlike initReel it leaves the total counter alone, and
// it does not write the choice to the settings.
void CVelkReel::setFairExibitionTrade(bool fairExibitionTrade)
{
    if (fairExibitionTrade == m_fairExibitionTrade)
        return;
    if (fairExibitionTrade) {
        setReelMode(ReelModeManual);
        setReelSpeed(0);
    } else {
        setReelMode(ReelModeAuto);
    }
    // 10 is within the trade fair cap, so it does not matter that the flag changes afterwards.
    setReelPower(10);
    m_fairExibitionTrade = fairExibitionTrade;
    emit fairExibitionTradeChanged(fairExibitionTrade);
}

void CVelkReel::setExternalOSD(bool enabled, SQ18BExtOSDUnit unit, int row, int column)
{
    // Reels of another class ignore the call without a message.
    if (!m_reel || m_reel->getClassId() != velk::devicelib::DeviceId::CID_REEL_SQ18B)
        return;
    // Any unit other than feet is sent as metric.
    m_reel->setExternalOSD(enabled ? Reel::SQ18BExtOSDEnabled : Reel::SQ18BExtOSDDisabled,
                           unit == SQ18BExtOSDUnitFeet ? Reel::SQ18BExtOSDUnitFeet
                                                       : Reel::SQ18BExtOSDUnitMetric,
                           row, column);
}

uchar CVelkReel::getBootModeTRQ() const
{
    return m_reel ? uchar(m_reel->getBootModeTRQ()) : 0;
}

bool CVelkReel::setRemoteControlLearningMode()
{
    if (!m_reel)
        return false;
    m_reel->setRemoteControlLearningMode();
    emit remoteControlLearningModeActivated(true);
    return true;
}

bool CVelkReel::hasReelFiberConverter() const
{
    // Asks the whole system for the capability, not the assigned reel.
    return m_system && m_system->hasCapability(Device::Capability_ReelFiberConverter);
}

// Reports the soft and hard modes with true; for other modes nothing is emitted, so these signals
// do not announce the end of a shutdown.
void CVelkReel::checkShutdownMode()
{
    if (!m_reel)
        return;
    switch (m_reel->shutdownMode()) {
    case Reel::SQ18BShutdownModeSoft:
        emit softShutdownModeActivated(true);
        break;
    case Reel::SQ18BShutdownModeHard:
        emit hardShutdownModeActivated(true);
        break;
    default:
        break;
    }
}

void CVelkReel::calculateReelSpeed()
{
    const float speed = (getDistanceCounterTotal() - m_previousTotal) * 60.0f;
    m_previousTotal = getDistanceCounterTotal();
    // Compared with the last announced speed, which is not updated here, so small drifts add up
    // until they count as a change.
    if (almostEqual(speed, m_calculatedSpeed))
        return;
    m_calculatedSpeed = speed;
    // Both limits are exclusive: 6.0 gives no warning, 7.5 gives 1, 9.0 still gives 1 and 12 gives
    // 2. Negative speeds give 0.
    const int warning = speed > 9.0f ? 2 : speed > 6.0f ? 1 : 0;
    // The warning is sent just when its level changes, and before the speed itself.
    if (warning != m_speedWarning) {
        m_speedWarning = warning;
        emit calculatedReelSpeedWarningChanged(warning);
    }
    emit calculatedReelSpeedChanged(speed);
}

} // namespace Velk::Library
