/*
 * Declares the reel device with its Qt properties, slots and signals. Getters return the last
 * stored copy without asking the hardware; setters and receiveCanMsg refresh that copy, and
 * signals announce it. Several enums double as payload bytes, so their numbers have to agree with
 * the devices on the bus. The public distance setters keep the local counters, while the private
 * slots ending in _CmdCAN deal with the bus side and store nothing.
 */
#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// The cable reel: drum speed and power, automatic or manual mode, winding direction, the
// distance counters with the autostop point, and the values of its power units. Setters send
// at once; state comes back through its frames. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT Reel : public Device
{
    Q_OBJECT
public:
    // setPowerMode sends the number as byte 0, so renumbering would change the command.
    enum PowerMode { PowerMode_Save = 0, PowerMode_Normal = 1, PowerMode_PowerOff = 2 };
    Q_ENUM(PowerMode)
    enum PowerSupplyState : int {
        // The state byte of CMSG_AKKUVOLTAGE is cast to this type for the akkuVoltage signal;
        // psState() returns the plain number.
        PowerSupplyState_Fixed = 0,
        PowerSupplyState_BatteryOK = 1,
        PowerSupplyState_BatteryWarning = 2,
        PowerSupplyState_BatteryEmpty = 3
    };
    Q_ENUM(PowerSupplyState)
    enum SQ18BShutdownMode : int {
        // Travels both ways under one frame id: setShutdownMode sends the number, and
        // receiveCanMsg casts the received byte back.
        SQ18BShutdownModeNone = 0,
        SQ18BShutdownModeSoft = 1,
        SQ18BShutdownModeHard = 2
    };
    Q_ENUM(SQ18BShutdownMode)
    enum SQ18BExtOSDUnit { SQ18BExtOSDUnitMetric = 0, SQ18BExtOSDUnitFeet = 1 };
    // Sent as byte 1 by setExternalOSD; the state enum below goes into byte 0.
    Q_ENUM(SQ18BExtOSDUnit)
    enum SQ18BExtOSDState { SQ18BExtOSDDisabled = 0, SQ18BExtOSDEnabled = 1 };
    Q_ENUM(SQ18BExtOSDState)
    enum ZQ70ReelDiameter { RDUnknwown = 0, RD650mm = 1, RD500mm = 2, RDNoReelAvailable = 3 };
    Q_ENUM(ZQ70ReelDiameter)
    enum ZQ70MeterCounterType { MCTUnknown = 0, MCTExternal = 1, MCTInternal = 2 };
    Q_ENUM(ZQ70MeterCounterType)
    enum ZQ70PushRodType { PRTUnknown = 0, PRTTwistedPair = 1, PRTParallel = 2 };
    Q_ENUM(ZQ70PushRodType)
    enum ZQ70BoardTechType { TTUnknown = 0, TTAnalogHD = 1, TTAnalog = 2 };
    Q_ENUM(ZQ70BoardTechType)
    enum ZQ70PushRodDiameter { PRDUnknown = 0, PRD9mm = 1, PRD12mm = 2 };
    Q_ENUM(ZQ70PushRodDiameter)
    enum ZQ70BootMode : int { eBM_None = 0, eBM_RTx50 = 1, eBM_Dovrel = 2, eBM_WiFi = 3 };
    // Taken from byte 6 of CMSG_SYSTEMCONFIG_CVR. It is read only; there is no setter.
    Q_ENUM(ZQ70BootMode)
    enum ReelModeDirection : int { ReelMode_Standard = 0, ReelMode_Reverse = 1 };
    // These numbers are not sent: setReelModeDirection translates them into the sub commands 4 and
    // 5 of ControlSubCmdWQN52.
    Q_ENUM(ReelModeDirection)
    enum ActiveControlPanel : int {
        // Not payload values either: the panels are told apart by frame id, one sent for the
        // internal panel and another received for the external one.
        ActiveControlPanelInternal = 0,
        ActiveControlPanelExternal = 1
    };
    Q_ENUM(ActiveControlPanel)
    enum AppInfo {
        // Payload byte of CMSG_APPINFO_CTRLINT. Reel itself sends 5 when an update starts and 1
        // when it has finished.
        AppInfoUnknown = 0,
        AppInfoGuiOperational = 1,
        AppInfoSystemControlStop = 2,
        AppInfoSystemControlStart = 3,
        AppInfoGuiLifeStatus = 4,
        AppInfoUpdateProcess = 5
    };
    Q_ENUM(AppInfo)
    enum ControlSubCmdWQN52 {
        // Third payload byte of a control frame. Reel sends 4 and 5, both to CNODEID_PSREEL with
        // StdCmd_NodeControl.
        WQN52NoSubCommandNode = 0,
        WQN52SubCmd_DisableInclMonitoring = 1,
        WQN52SubCmd_EnableInclMonitoring = 2,
        WQN52SubCmd_EnableTorque = 3,
        WQN52SubCmd_SetReelDirStdMode = 4,
        WQN52SubCmd_SetReelDirReverseMode = 5,
        WQN52SubCmd_SetSatteliteCtrlSupport = 6,
        WQN52SubCmd_ReSetSatteliteCtrlSupport = 7,
        WQN52SubCmd_SetRockerAngle = 8,
        WQN52SubCmd_SetLowerAngleBorder = 9,
        WQN52SubCmd_SetHigherAngleBorder = 10,
        WQN52SubCmd_SetMiscMotorCtrlStuff = 11,
        WQN52SubCmd_ShutDown_StopCANbyMaster = 12
    };
    Q_ENUM(ControlSubCmdWQN52)

    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(int power READ power WRITE setPower NOTIFY powerChanged)
    Q_PROPERTY(bool manualMode READ manualMode WRITE setManualMode NOTIFY manualModeChanged)
    Q_PROPERTY(int supplyCurrent READ supplyCurrent NOTIFY supplyCurrentChanged)
    Q_PROPERTY(float supplyVoltage READ supplyVoltage NOTIFY supplyVoltageChanged)
    Q_PROPERTY(SQ18BShutdownMode shutdownMode READ shutdownMode WRITE setShutdownMode NOTIFY
                       shutdownModeChanged)
    Q_PROPERTY(ReelModeDirection reelModeDirection READ reelModeDirection WRITE setReelModeDirection
                       NOTIFY reelModeDirectionChanged)
    Q_PROPERTY(ActiveControlPanel activeControlPanel READ getActiveControlPanel WRITE
                       setActiveControlPanel NOTIFY activeControlPanelChanged)
    Q_PROPERTY(ZQ70BootMode bootModeTRQ READ getBootModeTRQ NOTIFY bootModeTRQChanged)
    Q_PROPERTY(float distanceCounterTotal READ getDistanceCounterTotal WRITE setDistanceCounterTotal
                       NOTIFY distanceCounterTotalChanged)
    Q_PROPERTY(float distanceCounterSection READ getDistanceCounterSection WRITE
                       setDistanceCounterSection NOTIFY distanceCounterSectionChanged)
    Q_PROPERTY(float distanceCounterSAT READ getDistanceCounterSAT WRITE setDistanceCounterSAT
                       NOTIFY distanceCounterSATChanged)
    Q_PROPERTY(float distanceCounterAutostop READ getDistanceCounterAutostop WRITE
                       setDistanceCounterAutostop NOTIFY distanceCounterAutostopChanged)
    Q_PROPERTY(float distanceCounterTRQ READ getDistanceCounterTRQ WRITE setDistanceCounterTRQ
                       NOTIFY distanceCounterTRQChanged)

    static constexpr float NoAutostopOffset = -1.0f;
    // At or below this total, recalculating the autostop moves the stop point to the reel.
    static constexpr float AutostopNearStartMeters = 20.0f;

    // Explicit, so that a plain Device is not silently converted into a Reel.
    explicit Reel(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static Reel *find(System *system);

    // Until a setter or a frame has supplied a value, the getters return the defaults given at the
    // fields.
    int speed() const { return m_speed; }
    int power() const { return m_power; }
    bool manualMode() const { return m_manualMode; }
    int supplyCurrent() const { return m_supplyCurrent; }
    float supplyVoltage() const { return m_supplyVoltage; }
    float getDistanceCounterTotal() const { return m_total; }
    float getDistanceCounterSection() const { return m_section; }
    float getDistanceCounterSAT() const { return m_sat; }
    float getDistanceCounterAutostop() const { return m_autostop; }
    float getDistanceCounterTRQ() const { return m_trq; }
    float getOffsetAutostop() const { return m_offset; }
    int akku1state() const { return m_akku1State; }
    int akku2state() const { return m_akku2State; }
    int activeAkku() const { return m_activeAkku; }
    int psState() const { return m_psState; }
    SQ18BShutdownMode shutdownMode() const { return m_shutdownMode; }
    ActiveControlPanel getActiveControlPanel() const { return m_activeControlPanel; }
    float akku1voltage() const { return m_akku1Voltage; }
    int akku1percentCharge() const { return m_akku1Percent; }
    float akku2voltage() const { return m_akku2Voltage; }
    int akku2percentCharge() const { return m_akku2Percent; }
    float akku4voltage() const { return m_akku4Voltage; }
    int akku4percentCharge() const { return m_akku4Percent; }
    ReelModeDirection reelModeDirection() const { return m_direction; }
    int getBattSystemStateTRQ() const { return m_battSystemStateTRQ; }
    int getRelativeStateOfCharge1TRQ() const { return m_relativeCharge1TRQ; }
    int getRelativeStateOfCharge2TRQ() const { return m_relativeCharge2TRQ; }
    int getBatteryState1TRQ() const { return m_batteryState1TRQ; }
    int getBatteryState2TRQ() const { return m_batteryState2TRQ; }
    int getPowerState() const { return m_powerStateTRQ; }
    ZQ70BootMode getBootModeTRQ() const { return m_bootModeTRQ; }

    void setActiveControlPanel(ActiveControlPanel panel);
    // Works from the current total, so set the total first. NoAutostopOffset switches
    // recalculation off until another offset or stop point is set.
    void setOffsetAutostop(float offset);
    // Call this after setDistanceCounterTotal when the stop point should follow the new total,
    // because that setter does not do it.
    void recalculateDistanceCounterAutostop();
    void distanceCounterAutostopRefresh();
    void setReelStandardMode();
    void setReelReverseMode();
    void setAkkuStateRequestSQ18B();
    void setAkku1ActiveSQ18B();
    void setAkku2ActiveSQ18B();
    void setPowerSupplyActiveSQ18B();
    void setRemoteControlLearningMode();
    void stubIncrementMeterCounter(float meters);
    // The frame that moves the counters now; the other counter frames are ignored so that
    // one device at a time feeds the distance.
    CanId::MsgId counterSource() const;

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    // Types in slots and signals are written with their full namespace because Qt's string-based
    // connections and queued arguments go by the name as written.
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    void sendAtexCertifiedQuery() override;
    velk::devicelib::CanMsgSPtr getBRRStatusMessage() override;

    void setManualMode(bool manualMode);
    void setUnwindDelay(int newUnwindDelay);
    void setPowerMode(velk::devicelib::Reel::PowerMode mode, int secondsDelay);
    void setSpeed(int speed);
    void setPower(int power);
    void setVideoSource(int videosource);
    void setDistanceCounterTotal(float meters);
    void setDistanceCounterSection(float meters);
    void setDistanceCounterSAT(float meters);
    void setDistanceCounterAutostop(float meters);
    void setDistanceCounterTRQ(float meters);
    void setExternalOSD(velk::devicelib::Reel::SQ18BExtOSDState enabled,
                        velk::devicelib::Reel::SQ18BExtOSDUnit unit, int percentX, int percentY);
    void setReelModeDirection(velk::devicelib::Reel::ReelModeDirection direction);
    void setShutdownMode(velk::devicelib::Reel::SQ18BShutdownMode mode);
    void sendLiveStatus();
    void sendStartUpdate();
    void sendUpdateFinished();
    void requestCurrentTRQSystemConfiguration();

signals:
    void activeControlPanelChanged(velk::devicelib::Reel::ActiveControlPanel currentStatePanel);
    void speedChanged(int speed);
    void powerChanged(int power);
    void manualModeChanged(bool manualMode);
    void supplyCurrentChanged(int current);
    void supplyVoltageChanged(float voltage);
    // Sent for CMSG_AKKUVOLTAGE, which names no battery; its voltage is stored as that of akku 1.
    void akkuVoltage(float voltage, velk::devicelib::Reel::PowerSupplyState state);
    // Sent for each CMSG_AKKUVOLTAGE_II frame, even with an unchanged value, so a listener has to
    // look at akkuId first.
    void akkuVoltage2(float voltage, int percentCharge, int akkuId);
    void akkuState(int akku1State, int akku2State, int activeAkku, int psState);
    // Comes from the setter and from each accepted reading that moved the section.
    void distanceCounterTotalChanged(float newDistanceCounterTotal);
    void distanceCounterSectionChanged(float newDistanceCounterSection);
    // Follows distanceCounterSectionChanged for the same reading, so a listener on both hears of
    // it twice. The timestamp is the frame's hardware time in nanoseconds.
    void distanceCounterSectionChangedWithTime(float newDistanceCounterSection,
                                               qulonglong timestamp);
    void distanceCounterSATChanged(float newDistanceCounterSAT);
    // May repeat the old value: distanceCounterAutostopRefresh emits it without a change.
    void distanceCounterAutostopChanged(float newDistanceCounterAutostop);
    void distanceCounterTRQChanged(float distanceCounterTRQ);
    void shutdownModeChanged(velk::devicelib::Reel::SQ18BShutdownMode mode);
    void reelModeDirectionChanged(velk::devicelib::Reel::ReelModeDirection reelMode);
    void smartBatteryState(int systemAkkuState, int relativeStateOfCharge1,
                           int relativeStateOfCharge2, int batteryState1, int batteryState2);
    void powerStateTRQ(int powerState);
    void bootModeTRQChanged(velk::devicelib::Reel::ZQ70BootMode bootmode);

private slots:
    // These send and store nothing locally, and the TRQ one does not send either. Called without
    // an argument, the others send 0, which resets the counter.
    void setDistanceCounterTotal_CmdCAN(float meters = 0.0f);
    void setDistanceCounterSection_CmdCAN(float meters = 0.0f);
    void setDistanceCounterDOVREL_CmdCAN(float meters = 0.0f);
    void setDistanceCounterTRQ_CmdCAN(float meters = 0.0f);
    void setDistanceCounterSAT_CmdCAN(float meters = 0.0f);

private:
    // False when the reading changed nothing (the same value, or no number).
    bool updateCounters(float section, const CanMsgSPtr &timed);
    void sendControl(CanId::NodeId target, uchar command, uchar subCommand);
    void sendMeters(CanId::MsgId id, float meters);
    void sendByte(CanId::MsgId id, int value);
    bool registryHas(Capability capability) const;
    void handleBatteries(const CanMsgSPtr &msg);

    // Within -100 to 100 when set by setSpeed; a received speed is stored as it comes, as a signed
    // byte.
    int m_speed = 0;
    int m_power = 0;
    bool m_manualMode = false;
    int m_supplyCurrent = 0;
    float m_supplyVoltage = 0.0f;
    // Grows and shrinks with the section counter, but setting the section leaves it alone.
    float m_total = 0.0f;
    // The last accepted reading or set value, and the base from which the next delta is taken.
    float m_section = 0.0f;
    float m_sat = 0.0f;
    // A running counter, not a fixed mark: it moves with the section and falls towards 0 as the
    // cable comes in.
    float m_autostop = 0.0f;
    float m_trq = 0.0f;
    // Either NoAutostopOffset or a distance of 0 or more, because setDistanceCounterAutostop
    // raises negative results to 0; the mark can therefore not arise from a calculation. It starts
    // at 0, so recalculation is active from the beginning and puts the stop point at the total
    // once that exceeds AutostopNearStartMeters.
    float m_offset = 0.0f;
    int m_akku1State = 0;
    int m_akku2State = 0;
    int m_activeAkku = 0;
    // Written by two frames: as a signed byte from CMSG_AKKUVOLTAGE and as an unsigned one from
    // CMSG_AKKUSTATE.
    int m_psState = 0;
    SQ18BShutdownMode m_shutdownMode = SQ18BShutdownModeNone;
    ActiveControlPanel m_activeControlPanel = ActiveControlPanelInternal;
    float m_akku1Voltage = 0.0f;
    // Comes only with CMSG_AKKUVOLTAGE_II, so it can be older than the voltage beside it, which
    // CMSG_AKKUVOLTAGE renews as well.
    int m_akku1Percent = 0;
    float m_akku2Voltage = 0.0f;
    int m_akku2Percent = 0;
    // Akku 4 has a voltage and a charge but no state field; CMSG_AKKUSTATE reports states for 1
    // and 2 only.
    float m_akku4Voltage = 0.0f;
    int m_akku4Percent = 0;
    // The direction last requested, not one reported by the reel.
    ReelModeDirection m_direction = ReelMode_Standard;
    // This and the next four fields are filled together from one CMSG_AKKUSTATUS_CVR frame, before
    // smartBatteryState is emitted.
    int m_battSystemStateTRQ = 0;
    int m_relativeCharge1TRQ = 0;
    int m_relativeCharge2TRQ = 0;
    int m_batteryState1TRQ = 0;
    int m_batteryState2TRQ = 0;
    int m_powerStateTRQ = 0;
    ZQ70BootMode m_bootModeTRQ = eBM_None;
};

} // namespace devicelib
} // namespace velk
