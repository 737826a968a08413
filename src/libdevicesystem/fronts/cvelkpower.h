/*
 * Keeps the last known power and shutdown state in plain members, which the inline getters return
 * without asking a device. Reports from the reel enter through the onChange slots, which
 * CVelkReel::connectReel connects to the signals of the reel in use. Shutdown is driven by two
 * timers and a set of flags: requested, active, confirmed by button, and started because of empty
 * batteries. The recorder and the open-project check can be replaced from outside.
 */
#pragma once

#include "libdevicebus/devices/reel.h"
#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkmessage.h"
#include "libdevicesystem/interfaces/ivelkpower.h"
#include "libdevicesystem/libdevicesystem_export.h"
#include "libmultimedia/cvideorecorder.h"

#include <QPointer>
#include <QTimer>

#include <functional>

namespace velk::devicelib {
class System;
}

namespace Velk::Library {

class IVelkControlPanel;
class IVelkReel;

// Where the power comes from and how full the batteries are, from the reel's power unit (SQ18,
// SQ18B or TRQ) and the cutter, with the operator's messages on changes; and the unit's
// shutdown: request, confirmation, the orderly end of recording and project, and the shutdown
// forced by empty batteries.
class LIBDEVICESYSTEM_EXPORT CVelkPower : public IVelkPower
{
    Q_OBJECT

public:
    // The first two constants are milliseconds, the last is seconds: 7 handed unchanged to a
    // QTimer would mean 7 ms.
    static constexpr int ShutdownTimerMs = 2000;
    static constexpr int BothEmptyTimerMs = 15000;
    static constexpr int FinalShutdownDelaySeconds = 7;

    CVelkPower(velk::devicelib::System *system, IVelkControlPanel *controlPanel, IVelkReel *reel);
    ~CVelkPower() override;

    // Shorter waits and stand-ins for tests; the unit uses the defaults, the application's
    // recorder and the application state's open project.
    void setTimerIntervals(int shutdownTimerMs, int bothEmptyTimerMs);
    // Takes no ownership: the recorder is held in a QPointer, which turns null when the recorder
    // is deleted.
    void setVideoRecorder(Tavrin::Multimedia::CVideoRecorder *recorder);
    // An empty function can be stored as well, and calling one throws std::bad_function_call, so
    // test m_projectOpenCheck before use.
    void setProjectOpenCheck(std::function<bool()> check);
    bool bothEmptyTimerActive() const { return m_bothEmptyTimer.isActive(); }

    // These three answers are fixed and do not depend on which unit is connected.
    bool isSingleBatteryControlAvailable() const override { return false; }
    bool isDualBateryControlAvailable() const override { return true; }
    bool isPowerSourceSwitchAvailable() const override { return false; }
    EPowerSource getActivePowerSource() const override { return m_activePowerSource; }
    EBatteryState getBattery1State() const override { return m_battery1State; }
    EBatteryState getBattery2State() const override { return m_battery2State; }
    EPowerSupplyState getPowerSupplyState() const override { return m_powerSupplyState; }
    float getBattery1Voltage() const override;
    float getBattery2Voltage() const override;
    float getOutputVoltage() const override;
    float getOutputCurrent() const override;
    bool isShutdownActive() const override { return m_shutdownActive; }
    bool isShutdownRequested() const override { return m_shutdownRequested; }
    int getShutdownDelay() const override { return m_shutdownDelay; }
    bool getShutdownConfirmByHwBtn() const override { return m_confirmedByButton; }
    bool getCloseProjectAndStopVideo() const override { return true; }
    bool getShowShutDownMessage() const override { return true; }
    bool getShowEmptyBatteryShutDownMessage() const override { return true; }
    void updateCutterBatteryStatus(uchar source, uchar charge, uchar present) override;

public slots:
    // The parameter type is spelled with its full namespace because moc and string-based
    // connections compare type names as text.
    void setActivePowerSource(Velk::Library::IVelkPower::EPowerSource activePowerSource) override;
    void activateShutdown(bool shutdownActive) override;
    void setShutdownRequest(bool shutdownRequest) override;
    void setShutdownDelay(int shutdownDelay) override;
    void setShutdownConfirmByHwBtn(bool confirm) override;

    void buttonShutdownChanged(bool ispress);
    // This slot and the three after it are public because CVelkReel takes their addresses to
    // connect them. Their parameters have to stay compatible with Reel::akkuVoltage, akkuVoltage2,
    // akkuState and smartBatteryState, or that code no longer compiles.
    void onChangeSQ18BattVol(float voltage, velk::devicelib::Reel::PowerSupplyState state);
    void onChangeSQ18BBattVol(float voltage, int percentCharge, int battId);
    void onChangeSQ18BPowerState(int batt1State, int batt2State, int activeBatt, int pwSupplyState);
    void onChangeCrevlanXBatteryState(int systemAkkuState, int relativeStateOfCharge1,
                                      int relativeStateOfCharge2, int batteryState1,
                                      int batteryState2);
    // Does nothing when invoked.
    void debugTerminalGUI_SQ18B() { }

private slots:
    void onAddedRealDeviceReel(velk::devicelib::CanId::NodeId nodeId);
    void goShutdown();
    void runShutdownProcedure(bool shutdown);
    void runEmptyBatteryShutdownProcedure();
    void startShutdownTimer();
    void handleVideoRecordingStop();
    void handleVideoRecordingStopBatteryEmpty();

private:
    // The values one update of a two-battery unit compares with the stored ones.
    struct UnitReport
    {
        EPowerSource source;
        EBatteryState battery1;
        EBatteryState battery2;
        EPowerSupplyState supply;
        EPowerSupplyState noMains;
        EBatteryState warnLevel;
    };

    void runUnitUpdate(const UnitReport &report);
    void updateBattery(int index, EBatteryState state, const UnitReport &report);
    void applyBothEmptyRule();
    void showMessage(IVelkMessage::EMessageCode code);
    void initiateRightShutdownProcedure();
    // The step is a pointer to member and needs an object to run on, as in (this->*stoppedStep)().
    // Both handleVideoRecordingStop slots fit the type.
    void shutdownAfterRecording(void (CVelkPower::*stoppedStep)());
    void finishAfterRecording(void (CVelkPower::*stoppedStep)(), void (IVelkPower::*notice)());
    Tavrin::Multimedia::CVideoRecorder *recorder() const;
    bool projectOpen() const;
    bool isSQ18B() const;

    velk::devicelib::System *m_system;
    IVelkControlPanel *m_controlPanel;
    IVelkReel *m_reelFront;
    // Null until a reel is assigned, so test it before use.
    velk::devicelib::Reel *m_reel = nullptr;
    EPowerSource m_activePowerSource = EBatteryNone;
    // Until a first report arrives the getters answer with these values: no source, and nothing
    // connected.
    EBatteryState m_battery1State = ENotConnected;
    EBatteryState m_battery2State = ENotConnected;
    EPowerSupplyState m_powerSupplyState = EPSNotConnected;
    bool m_updateRunning = false;
    // The one flag here that starts true.
    bool m_messagesMuted = true;
    bool m_shutdownRequested = false;
    bool m_shutdownActive = false;
    bool m_confirmedByButton = false;
    bool m_emptyBatteryShutdownStarted = false;
    int m_shutdownDelay = 5;
    // A QTimer repeats until stopped unless it is made single-shot. As members, both timers end
    // with this object and cannot fire after it.
    QTimer m_shutdownTimer;
    QTimer m_bothEmptyTimer;
    // QPointers, because a recorder may be deleted while this object still refers to it; check for
    // null at each use.
    QPointer<Tavrin::Multimedia::CVideoRecorder> m_recorderOverride;
    QPointer<Tavrin::Multimedia::CVideoRecorder> m_watchedRecorder;
    std::function<bool()> m_projectOpenCheck;
};

} // namespace Velk::Library
