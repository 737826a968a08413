/*
 * Drives a cable reel over the CAN bus: setters pack values into frames, while receiveCanMsg
 * unpacks incoming frames into fields and signals what it read. The class id picks the
 * capabilities, and the capabilities of the whole system then pick the one counter frame that is
 * accepted. That frame brings the section distance; updateCounters turns its change into a delta
 * and adds it to the total and the autostop counter. The autostop point is also held as an offset
 * from the total, so that it can be derived again after a counter is set. Frames without a case of
 * their own go to Device.
 */
#include "libdevicebus/devices/reel.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/bus/devicebuslog.h"
#include "libdevicebus/devices/system.h"

#include <cmath>

namespace velk {
namespace devicelib {

namespace {
const int reelLearnModeParameter = 7200; // EV_TRAB_LEARN_MODE + 5000, a set request
} // namespace

// Signals of this class carry these enums, and Qt can pass such arguments through a queued
// connection only once the types are registered. This runs for each instance; a repeated
// registration just returns the same type id.
Reel::Reel(const Device &prototype) : Device(prototype)
{
    qRegisterMetaType<ActiveControlPanel>();
    qRegisterMetaType<PowerSupplyState>();
    qRegisterMetaType<SQ18BShutdownMode>();
    qRegisterMetaType<ReelModeDirection>();
    qRegisterMetaType<ZQ70BootMode>();
}

QList<Device *> Reel::findAll(System *system)
{
    return devicesWith(system, Capability_Reel);
}

Reel *Reel::find(System *system)
{
    return firstDeviceWith<Reel>(system, Capability_Reel);
}

// Asks the system, not this device alone. Without a system the answer is false, which leaves
// counterSource and setDistanceCounterSection on their default path.
bool Reel::registryHas(Capability capability) const
{
    return getSystem() && getSystem()->hasCapability(capability);
}

// Chooses the features by class id. An id without a case registers nothing, not even
// Capability_Reel, the capability that find and findAll search for.
void Reel::registerCapabilities()
{
    QList<Capability> capabilities;
    switch (getClassId()) {
    case 23:
        capabilities = {Capability_Reel, Capability_ReelDistanceCounter,
                        Capability_ReelWithAkkuControl};
        break;
    case 64:
        capabilities = {Capability_Reel,
                        Capability_ReelSpeed,
                        Capability_ReelPower,
                        Capability_ReelAutoManualMode,
                        Capability_ReelVideoSourceSwitch,
                        Capability_ReelReverseMode,
                        Capability_ReelExternalVideoSrc,
                        Capability_ReelDistanceCounter};
        break;
    case 65:
    case 83:
    case 96:
    case 100:
    case 137:
        capabilities = {Capability_Reel, Capability_ReelDistanceCounter};
        break;
    case 91:
        capabilities = {Capability_Reel, Capability_SatelliteControl,
                        Capability_ReelDistanceCounter};
        break;
    case 92:
        capabilities = {Capability_Reel, Capability_ReelAutoManualMode, Capability_ReelSpeed,
                        Capability_ReelPower, Capability_ReelDistanceCounter};
        break;
    case DeviceId::CID_REEL_SQ18B:
        capabilities = {Capability_Reel,
                        Capability_ReelWithAkkuControl,
                        Capability_ReelAkku1Control,
                        Capability_ReelAkku2Control,
                        Capability_ReelExternalOSD,
                        Capability_ReelDistanceCounter};
        break;
    case 114:
    case 139:
        capabilities = {Capability_Reel,
                        Capability_ReelDistanceCounter,
                        Capability_CrevlanX,
                        Capability_ReelPowerSwitchAutomatic,
                        Capability_ReelWithAkkuControl,
                        Capability_ReelAkku1Control,
                        Capability_ReelAkku2Control};
        break;
    case 121:
        capabilities = {Capability_Reel,
                        Capability_ReelSpeed,
                        Capability_ReelPower,
                        Capability_ReelAutoManualMode,
                        Capability_ReelReverseMode,
                        Capability_ReelDistanceCounter};
        // Fiber depends on the unit, not on the class: the function id taken from the device id is
        // tested as a bit mask, so other function bits may be set as well.
        if (DeviceId::functionIdOf(getDeviceId()) & DeviceId::FNID_FIBER)
            capabilities << Capability_ReelFiberConverter;
        break;
    default:
        break;
    }
    // qAsConst keeps the range-for from detaching the list.
    for (Capability capability : qAsConst(capabilities))
        registerCapability(capability);
}

// The reel and its power supply name each other, so whichever of the two nodes the device has, the
// group of REEL, PSREEL, NEVQ and CTRLEXT is the same; each case leaves out the device's own node
// id. A device on another node adds just REEL.
void Reel::registerNodes()
{
    Device::registerNodes();
    switch (getNodeId()) {
    case CanId::CNODEID_REEL:
        registerNode(CanId::CNODEID_NEVQ);
        registerNode(CanId::CNODEID_PSREEL);
        registerNode(CanId::CNODEID_CTRLEXT);
        break;
    case CanId::CNODEID_PSREEL:
        registerNode(CanId::CNODEID_REEL);
        registerNode(CanId::CNODEID_NEVQ);
        registerNode(CanId::CNODEID_CTRLEXT);
        break;
    default:
        registerNode(CanId::CNODEID_REEL);
        break;
    }
    // Comes last, so that a slot connected directly to this signal runs after the nodes are
    // registered. A device may have no system, and then nobody is told.
    if (getSystem())
        emit getSystem()->addedRealDeviceReel(getNodeId());
}

// Only builds the frame; sending it is left to the caller.
CanMsgSPtr Reel::getBRRStatusMessage()
{
    return CanMsgFactory::createCanMsg(CanId::CMSG_BRR_STATUS_CVR);
}

// Sends the low eight bits as byte 0. A negative value travels as two's complement: -100 goes out
// as 156, and receiveCanMsg gets -100 back by reading the byte as signed.
void Reel::sendByte(CanId::MsgId id, int value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(id);
    msg->setData<unsigned char>(0, uchar(value & 0xFF));
    sendCanMsg(msg);
}

void Reel::sendMeters(CanId::MsgId id, float meters)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(id);
    msg->setData<float>(0, meters);
    sendCanMsg(msg);
}

// Control commands share one frame id; the receiver is named in byte 0 of the payload. A sub
// command number therefore means something only together with its target: 1 asks CNODEID_REEL for
// the akku state, but CNODEID_CREVLAN_REEL for its configuration.
void Reel::sendControl(CanId::NodeId target, uchar command, uchar subCommand)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CONTROL_CTRLINT);
    msg->setData<unsigned char>(0, uchar(target));
    msg->setData<unsigned char>(1, command);
    msg->setData<unsigned char>(2, subCommand);
    msg->setData<unsigned char>(3, 0);
    sendCanMsg(msg);
}

// An unchanged speed sends nothing, so a slot that writes a received speed back does not start a
// loop of frames. Requests are limited to -100 to 100: 150 at standstill stores, sends and reports
// 100.
void Reel::setSpeed(int speed)
{
    if (speed == m_speed)
        return;
    m_speed = qBound(-100, speed, 100);
    sendByte(CanId::CMSG_REELSPEED_CTRLINT, m_speed);
    emit speedChanged(m_speed);
}

// Works like setSpeed but with 0 as the lower limit, since receiveCanMsg reads the power byte as
// unsigned.
void Reel::setPower(int power)
{
    if (power == m_power)
        return;
    m_power = qBound(0, power, 100);
    sendByte(CanId::CMSG_REELPOWER_CTRLINT, m_power);
    emit powerChanged(m_power);
}

// Has no test for an unchanged value: each call sends a frame and emits the signal.
void Reel::setManualMode(bool manualMode)
{
    m_manualMode = manualMode;
    sendByte(CanId::CMSG_REELFUNCTIONCODE_CTRLINT, manualMode ? 1 : 0);
    emit manualModeChanged(manualMode);
}

// Only the internal panel is announced on the bus. The external one is set from receiveCanMsg when
// its own frame arrives, so that frame is not answered with another.
void Reel::setActiveControlPanel(ActiveControlPanel panel)
{
    m_activeControlPanel = panel;
    if (panel == ActiveControlPanelInternal)
        sendCanMsg(CanMsgFactory::createCanMsg(CanId::CMSG_SETCTRLSOURCEINT));
    emit activeControlPanelChanged(panel);
}

// The index of setData counts elements of the given type, not bytes: byte 0 holds 2, bytes 1 to 3
// are cleared, and the delay fills bytes 4 to 7.
void Reel::setUnwindDelay(int newUnwindDelay)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_REELCTRLDATA_CTRLINT);
    msg->setData<unsigned char>(0, 2);
    msg->setData<unsigned char>(1, 0);
    msg->setData<unsigned short>(1, 0);
    msg->setData<unsigned int>(1, uint(newUnwindDelay));
    sendCanMsg(msg);
}

// The delay has one byte, so it has to lie between 0 and 255 seconds; of 300 only the low byte,
// 44, would be sent.
void Reel::setPowerMode(PowerMode mode, int secondsDelay)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_POWERMODE_CTRLINT);
    msg->setData<unsigned char>(0, uchar(mode));
    msg->setData<unsigned char>(1, uchar(secondsDelay & 0xFF));
    sendCanMsg(msg);
}

void Reel::setVideoSource(int videosource)
{
    sendByte(CanId::CMSG_VIDEO_SWITCH_CTRLINT, videosource);
}

// The two percentages are sent as single bytes without being limited here, so the caller keeps
// them in range.
void Reel::setExternalOSD(SQ18BExtOSDState enabled, SQ18BExtOSDUnit unit, int percentX,
                          int percentY)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_EXTMTCNTOSDCONTROL);
    msg->setData<unsigned char>(0, uchar(enabled));
    msg->setData<unsigned char>(1, uchar(unit));
    msg->setData<unsigned char>(2, uchar(percentX & 0xFF));
    msg->setData<unsigned char>(3, uchar(percentY & 0xFF));
    sendCanMsg(msg);
}

// Does not touch m_shutdownMode. The field and its signal follow when a frame with this same id is
// received.
void Reel::setShutdownMode(SQ18BShutdownMode mode)
{
    sendByte(CanId::CMSG_SYSPOWER_KRV1, mode);
}

void Reel::setReelStandardMode()
{
    sendControl(CanId::CNODEID_PSREEL, StdCmd_NodeControl, WQN52SubCmd_SetReelDirStdMode);
}

void Reel::setReelReverseMode()
{
    sendControl(CanId::CNODEID_PSREEL, StdCmd_NodeControl, WQN52SubCmd_SetReelDirReverseMode);
}

// This and the next three differ only in the sub command, 1 to 4. They store nothing: m_activeAkku
// and the akku states change when CMSG_AKKUSTATE arrives.
void Reel::setAkkuStateRequestSQ18B()
{
    sendControl(CanId::CNODEID_REEL, StdCmd_NodeControl, 1);
}

void Reel::setAkku1ActiveSQ18B()
{
    sendControl(CanId::CNODEID_REEL, StdCmd_NodeControl, 2);
}

void Reel::setAkku2ActiveSQ18B()
{
    sendControl(CanId::CNODEID_REEL, StdCmd_NodeControl, 3);
}

void Reel::setPowerSupplyActiveSQ18B()
{
    sendControl(CanId::CNODEID_REEL, StdCmd_NodeControl, 4);
}

void Reel::requestCurrentTRQSystemConfiguration()
{
    sendControl(CanId::CNODEID_CREVLAN_REEL, StdCmd_NodeControl, 1);
}

// On the extension module's node the question is addressed to the reel node instead; on other
// nodes the base class asks.
void Reel::sendAtexCertifiedQuery()
{
    if (getNodeId() == CanId::CNODEID_EXT_MODULE)
        sendControl(CanId::CNODEID_REEL, StdCmd_DeviceAtexCtrl, StdSubCmdSet_GetAtexCertified);
    else
        Device::sendAtexCertifiedQuery();
}

void Reel::sendStartUpdate()
{
    sendByte(CanId::CMSG_APPINFO_CTRLINT, AppInfoUpdateProcess);
}

void Reel::sendUpdateFinished()
{
    sendByte(CanId::CMSG_APPINFO_CTRLINT, AppInfoGuiOperational);
}

void Reel::sendLiveStatus()
{
    sendCanMsg(CanMsgFactory::createCanMsg(CanId::CMSG_LIVESTATUS_CTRLINT));
}

// Payload: the parameter number in bytes 0 and 1, the setup id in byte 2, a zero in byte 3 and a
// float value of 0 in bytes 4 to 7.
void Reel::setRemoteControlLearningMode()
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_SETCNCMD_PSREEL);
    msg->setData<unsigned short>(0, reelLearnModeParameter);
    msg->setData<signed char>(2, static_cast<signed char>(SetupId::SetupDataNone));
    msg->setData<unsigned char>(3, 0);
    msg->setData<float>(1, 0.0f);
    sendCanMsg(msg);
}

void Reel::setDistanceCounterTotal_CmdCAN(float meters)
{
    sendMeters(CanId::CMSG_SETMETERCNT2VALUE_CTRLINT, meters);
}

void Reel::setDistanceCounterSection_CmdCAN(float meters)
{
    sendMeters(CanId::CMSG_SETMETERCNT1VALUE_CTRLINT, meters);
}

void Reel::setDistanceCounterDOVREL_CmdCAN(float meters)
{
    sendMeters(CanId::CMSG_SETMETERCNT4VALUE_CTRLINT, meters);
}

void Reel::setDistanceCounterTRQ_CmdCAN(float meters)
{
    Q_UNUSED(meters) // the TRQ unit takes no counter from the control unit
}

void Reel::setDistanceCounterSAT_CmdCAN(float meters)
{
    sendMeters(CanId::CMSG_SETMETERCNTSAT1VALUE_CTRLINT, meters);
}

// Changes the local value only: no frame goes out, and the autostop point stays until
// recalculateDistanceCounterAutostop is called.
void Reel::setDistanceCounterTotal(float meters)
{
    m_total = meters;
    emit distanceCounterTotalChanged(meters);
}

// Tests in the same order as counterSource, so the branch belongs to the counter whose readings
// are accepted. Storing the value here makes it the base of the next delta: with the section set
// from 40 to 0, a reading of 0.5 adds 0.5 to the total instead of taking 39.5 away.
void Reel::setDistanceCounterSection(float meters)
{
    if (registryHas(Capability_DovrelConnected)) {
        setDistanceCounterDOVREL_CmdCAN(meters);
        m_section = meters;
        emit distanceCounterSectionChanged(meters);
    } else if (registryHas(Capability_CrevlanX)) {
        setDistanceCounterTRQ_CmdCAN(meters);
        m_section = meters;
        emit distanceCounterSectionChanged(meters);
    } else {
        setDistanceCounterSection_CmdCAN(meters);
        m_section = meters;
        emit distanceCounterSectionChanged(meters);
        // Derives the stop point again from the total, which a new section value leaves unchanged,
        // and the offset.
        recalculateDistanceCounterAutostop();
    }
}

void Reel::setDistanceCounterSAT(float meters)
{
    setDistanceCounterSAT_CmdCAN(meters);
    m_sat = meters;
    emit distanceCounterSATChanged(meters);
}

void Reel::setDistanceCounterTRQ(float meters)
{
    m_trq = meters;
    emit distanceCounterTRQChanged(meters);
}

// Keeps the request as an offset from the total: with a total of 50, a request of 30 gives offset
// 20 and autostop 30. A negative request stands for the total itself, so the offset becomes 0.
void Reel::setDistanceCounterAutostop(float meters)
{
    const float request = meters >= 0.0f ? meters : m_total;
    m_offset = m_total - request;
    // A stop point beyond the total is pulled back to it: total 50 and request 60 give -10, hence
    // offset 0 and autostop 50.
    if (m_offset < 0.0f) {
        m_offset = 0.0f;
        m_autostop = m_total;
    } else {
        m_autostop = m_total - m_offset;
    }
    emit distanceCounterAutostopChanged(m_autostop);
}

// NoAutostopOffset is stored as a mark and makes later recalculations do nothing; the current
// m_autostop stays and no signal is emitted. Other offsets are turned into a stop point: total 50
// and offset 20 request 30.
void Reel::setOffsetAutostop(float offset)
{
    if (offset == NoAutostopOffset) {
        m_offset = NoAutostopOffset;
        return;
    }
    setDistanceCounterAutostop(m_total - offset);
}

void Reel::recalculateDistanceCounterAutostop()
{
    if (m_offset == NoAutostopOffset)
        return;
    // Near the start the offset is replaced, not just ignored: a total of 15 gives autostop 0 and
    // offset 15. Above the limit the offset is kept, so total 50 with offset 20 gives 30.
    if (m_total <= AutostopNearStartMeters)
        setDistanceCounterAutostop(0.0f);
    else
        setDistanceCounterAutostop(m_total - m_offset);
}

// Repeats the current value for listeners that need it without a change.
void Reel::distanceCounterAutostopRefresh()
{
    emit distanceCounterAutostopChanged(m_autostop);
}

// No case in receiveCanMsg writes m_direction, so it holds the direction last requested here.
void Reel::setReelModeDirection(ReelModeDirection direction)
{
    if (direction == ReelMode_Reverse)
        setReelReverseMode();
    else
        setReelStandardMode();
    m_direction = direction;
    emit reelModeDirectionChanged(direction);
}

// Feeds a step through the same path as a real reading, but without the counterSource test. The
// null message means that no signal with a timestamp follows.
void Reel::stubIncrementMeterCounter(float meters)
{
    updateCounters(m_section + meters, CanMsgSPtr());
}

CanId::MsgId Reel::counterSource() const
{
    if (registryHas(Capability_DovrelConnected))
        return CanId::CMSG_METERCNT4VALUE;
    if (registryHas(Capability_CrevlanX))
        return CanId::CMSG_METERCNT1_CVR;
    return CanId::CMSG_METERCNT1VALUE;
}

bool Reel::updateCounters(float section, const CanMsgSPtr &timed)
{
    // A reading that is no number would stay in the total and autostop counters for good,
    // and an autostop counter that never reaches 0 never stops the crawler.
    if (!std::isfinite(section)) {
        qCDebug(lcDeviceBus) << "dropped a meter counter reading that is no number";
        return false;
    }
    // Comes after the finite test because NaN compares unequal even to itself and would pass here.
    if (section == m_section)
        return false;
    // Total and autostop move by the same step, so the distance between them is kept. A section
    // going from 10 to 12.5 turns a total of 100 into 102.5 and an autostop of 30 into 32.5.
    const float delta = section - m_section;
    m_total += delta;
    m_section = section;
    m_autostop += delta;
    // The three fields are updated before the first signal, so a slot that reads the other getters
    // sees values that belong together.
    emit distanceCounterTotalChanged(m_total);
    emit distanceCounterSectionChanged(m_section);
    if (timed)
        emit distanceCounterSectionChangedWithTime(m_section,
                                                   qulonglong(timed->getHwTimeInNanoSec()));
    emit distanceCounterAutostopChanged(m_autostop);
    return true;
}

// Byte 0 is the battery id, byte 1 the charge, and bytes 4 to 7 the voltage. Ids other than 1, 2
// and 4 are not stored but are still signalled.
void Reel::handleBatteries(const CanMsgSPtr &msg)
{
    const int id = msg->getData<unsigned char>(0);
    const int percent = msg->getData<unsigned char>(1);
    const float voltage = msg->getData<float>(1);
    if (id == 1) {
        m_akku1Voltage = voltage;
        m_akku1Percent = percent;
    } else if (id == 2) {
        m_akku2Voltage = voltage;
        m_akku2Percent = percent;
    } else if (id == 4) {
        m_akku4Voltage = voltage;
        m_akku4Percent = percent;
    }
    emit akkuVoltage2(voltage, percent, id);
}

// Storing a received value sends nothing back. The cases return, so only ids without a case reach
// the base class; a null message reaches neither.
void Reel::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    const CanId::MsgId id = msg->getId();
    switch (id) {
    case CanId::CMSG_REELSPEED_CTRLINT:
    case CanId::CMSG_REELSPEED_CTRLEXT: {
        // Signed: the reel winds in with negative speeds.
        const int speed = msg->getData<signed char>(0);
        if (speed != m_speed) {
            m_speed = speed;
            emit speedChanged(speed);
        }
        return;
    }
    case CanId::CMSG_REELPOWER_CTRLINT:
    case CanId::CMSG_REELPOWER_CTRLEXT: {
        const int power = msg->getData<unsigned char>(0);
        if (power != m_power) {
            m_power = power;
            emit powerChanged(power);
        }
        return;
    }
    case CanId::CMSG_REELFUNCTIONCODE_CTRLINT:
    case CanId::CMSG_REELFUNCTIONCODE_CTRLEXT: {
        // Only 1 means manual; any other value counts as automatic.
        const bool manual = msg->getData<unsigned char>(0) == 1;
        if (manual != m_manualMode) {
            m_manualMode = manual;
            emit manualModeChanged(manual);
        }
        return;
    }
    case CanId::CMSG_SETCTRLSOURCEEXT:
        setActiveControlPanel(ActiveControlPanelExternal);
        return;
    case CanId::CMSG_METERCNT1VALUE:
    case CanId::CMSG_METERCNT4VALUE:
    case CanId::CMSG_METERCNT1_CVR:
        // Accepting a second counter would make the section jump between two devices and add each
        // jump to the total.
        if (id != counterSource())
            return;
        // The TRQ counter is told only of a reading that moved the counters.
        if (updateCounters(msg->getData<float>(0),
                           id == CanId::CMSG_METERCNT1VALUE ? msg : CanMsgSPtr())
            && id == CanId::CMSG_METERCNT1_CVR)
            emit distanceCounterTRQChanged(msg->getData<float>(0));
        return;
    case CanId::CMSG_METERCNTSAT1VALUE: {
        const float sat = msg->getData<float>(0);
        if (sat != m_sat) {
            m_sat = sat;
            emit distanceCounterSATChanged(sat);
        }
        return;
    }
    // Shares m_akku1Voltage with battery 1 of CMSG_AKKUVOLTAGE_II and m_psState with
    // CMSG_AKKUSTATE; the latest frame wins.
    case CanId::CMSG_AKKUVOLTAGE: {
        const float voltage = msg->getData<float>(0);
        m_psState = msg->getData<signed char>(4);
        m_akku1Voltage = voltage;
        emit akkuVoltage(voltage, PowerSupplyState(m_psState));
        return;
    }
    case CanId::CMSG_AKKUVOLTAGE_II:
        handleBatteries(msg);
        return;
    case CanId::CMSG_AKKUSTATE:
        m_akku1State = msg->getData<unsigned char>(0);
        m_akku2State = msg->getData<unsigned char>(1);
        m_activeAkku = msg->getData<unsigned char>(2);
        m_psState = msg->getData<unsigned char>(3);
        emit akkuState(m_akku1State, m_akku2State, m_activeAkku, m_psState);
        return;
    // Both values are stored before either signal, so a slot for one can read the other. The
    // current is a signed short in bytes 4 and 5, behind the float.
    case CanId::CMSG_SUPPLYUIOUT:
    case CanId::CMSG_SUPPLYUIOUT_REEL:
        m_supplyVoltage = msg->getData<float>(0);
        m_supplyCurrent = msg->getData<short>(2);
        emit supplyCurrentChanged(m_supplyCurrent);
        emit supplyVoltageChanged(m_supplyVoltage);
        return;
    case CanId::CMSG_SYSPOWER_KRV1:
        m_shutdownMode = SQ18BShutdownMode(msg->getData<unsigned char>(0));
        emit shutdownModeChanged(m_shutdownMode);
        return;
    // The unsigned shorts at index 2 and 3 are bytes 4 to 7, behind the system state and the two
    // charge bytes.
    case CanId::CMSG_AKKUSTATUS_CVR:
        m_battSystemStateTRQ = msg->getData<unsigned short>(0);
        m_relativeCharge1TRQ = msg->getData<unsigned char>(2);
        m_relativeCharge2TRQ = msg->getData<unsigned char>(3);
        m_batteryState1TRQ = msg->getData<unsigned short>(2);
        m_batteryState2TRQ = msg->getData<unsigned short>(3);
        emit smartBatteryState(m_battSystemStateTRQ, m_relativeCharge1TRQ, m_relativeCharge2TRQ,
                               m_batteryState1TRQ, m_batteryState2TRQ);
        return;
    case CanId::CMSG_POWERSTATUS_CVR:
        m_powerStateTRQ = msg->getData<unsigned char>(0);
        emit powerStateTRQ(m_powerStateTRQ);
        return;
    case CanId::CMSG_SYSTEMCONFIG_CVR:
        m_bootModeTRQ = ZQ70BootMode(msg->getData<unsigned char>(6));
        emit bootModeTRQChanged(m_bootModeTRQ);
        return;
    case CanId::CMSG_BRR_STATUS_PSREEL:
        brrStatusReceived(msg->getData<unsigned char>(0), msg->getData<unsigned char>(1),
                          msg->getData<unsigned char>(2), msg->getData<unsigned char>(3),
                          msg->getData<unsigned short>(2));
        return;
    // Dropped here so that the base class does not get them. The total is built from section
    // deltas, not read from CMSG_METERCNT2VALUE.
    case CanId::CMSG_METERCNT2VALUE:
    case CanId::CMSG_LEADINGPOSITION_PSREEL:
    case CanId::CMSG_BRR_STATUS_CVR:
        return;
    default:
        Device::receiveCanMsg(msg);
    }
}

} // namespace devicelib
} // namespace velk
