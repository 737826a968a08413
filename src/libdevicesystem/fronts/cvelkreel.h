#pragma once

#include "libdevicebus/devices/reel.h"
#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkmessage.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QMutex>
#include <QPointer>
#include <QTimer>

namespace velk::devicelib {
class Duviravo;
class System;
} // namespace velk::devicelib

namespace Velk::Library {

// The cable reel: speed, power and modes forwarded to the reel device, the distance counters
// (total and section from the backyard unit while one is attached), the automatic stop before
// the manhole, and the winding speed computed once a second.
class LIBDEVICESYSTEM_EXPORT CVelkReel : public IVelkReel
{
    Q_OBJECT

public:
    static constexpr int SpeedIntervalMs = 1000;
    static constexpr float AutostopOffsetMeters = 20.0f;

    explicit CVelkReel(velk::devicelib::System *system);
    ~CVelkReel() override;

    signed char getReelSpeed() const override;
    void setReelSpeed(signed char speed) override;
    signed char getReelPower() const override;
    void setReelPower(uchar power) override;
    ReelMode getReelMode() const override;
    void setReelMode(ReelMode mode) override;
    ReelDirMode getReelDirMode() const override { return ReelDirMode(m_reelDirMode); }
    void setReelDirMode(ReelDirMode mode) override;
    float getDistanceCounterTotal() const override;
    void setDistanceCounterTotal(float distance) override;
    float getDistanceCounterSection() const override;
    void setDistanceCounterSection(float distance) override;
    float getDistanceCounterSat() const override;
    void setDistanceCounterSat(float distance) override;
    float getDistanceCounterAutostop() const override;
    void setDistanceCounterAutostop(float distance) override;
    VideoSource getVideoSource() const override { return VideoSource(m_videoSource); }
    void setVideoSource(VideoSource source) override;
    bool getAutostopState() const override { return m_autostopState; }
    void setAutostopState(bool armed) override;
    int getUnwindDelay() const override { return m_unwindDelay; }
    void setUnwindDelay(int delay) override;
    bool getInternalActiveControlAvailable() const override
    {
        return m_internalActiveControlAvailable;
    }
    void setInternalActiveControlAvailable(bool available) override;
    bool isFairExibitionTrade() const override { return m_fairExibitionTrade; }
    void setFairExibitionTrade(bool fairExibitionTrade) override;
    void setExternalOSD(bool enabled, SQ18BExtOSDUnit unit, int row, int column) override;
    uchar getBootModeTRQ() const override;
    float getCalculatedReelSpeed() const override { return m_calculatedSpeed; }
    int getCalculatedReelSpeedWarning() const override { return m_speedWarning; }
    bool setRemoteControlLearningMode() override;
    bool hasReelFiberConverter() const override;

    // Hundredths of x, rounded half up from its truncated thousandths.
    static int roundToTwoDigitsAfterTheComma(float x);

    velk::devicelib::Reel *reelDevice() const { return m_reel; }
    bool speedTimerActive() const { return m_speedTimer.isActive(); }

public slots:
    void onAddedRealDeviceReel(velk::devicelib::CanId::NodeId nodeId);
    // The timer's work, one period's change of the total.
    void calculateReelSpeed();

private slots:
    void onActiveControlPanelChanged(velk::devicelib::Reel::ActiveControlPanel panel);
    void onAddedRealDeviceBackyard(velk::devicelib::CanId::NodeId nodeId);
    void onMeterCounterAutoStopChanged(float meterValue);
    void checkShutdownMode();

private:
    void connectReel();
    void initReel();
    void armAutostop();
    void showMessage(IVelkMessage::EMessageCode code);

    velk::devicelib::System *m_system;
    velk::devicelib::Reel *m_reel = nullptr;
    velk::devicelib::Duviravo *m_backyard = nullptr;
    bool m_autostopState = false;
    bool m_internalActiveControlAvailable = true;
    int m_savedReelMode = -1;
    int m_unwindDelay = 0;
    QMutex m_activeControlMutex;
    int m_videoSource = 0;
    int m_reelDirMode = 0;
    QTimer m_speedTimer;
    bool m_fairExibitionTrade = false;
    float m_calculatedSpeed = 0.0f;
    int m_speedWarning = 0;
    float m_previousTotal = 0.0f;
};

} // namespace Velk::Library
