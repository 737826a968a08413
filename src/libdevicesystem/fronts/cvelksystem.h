/*
 * Declares the object that holds the unit-wide state and offers it to the rest of the program.
 * Simple state is answered from members that slots, timers and GPS signals keep up to date, while
 * the serial number, core dump setting, device names and keyboard are looked up on each call. No
 * lock guards the members, so all of these have to run in one thread.
 */
#pragma once

#include "libdevicebus/devices/gpsdecoder.h"
#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QTimer>

#include <cmath>

class QSerialPort;

namespace velk::devicelib {
class ControlPanel;
class Reel;
class System;
} // namespace velk::devicelib

namespace Velk::Library {

class IVelkControlPanel;

// What concerns the unit as a whole: the full stop of all drives, serial number, hardware id
// and release, the touch lock on the held full-stop button, the GPS position, the board
// temperatures with the overheating warning, and the start of a software update from a
// package the operator chose.
class LIBDEVICESYSTEM_EXPORT CVelkSystem : public IVelkSystem
{
    Q_OBJECT

public:
    static constexpr int TemperatureIntervalMs = 60000;
    static constexpr int SerialNumberIntervalMs = 1000;
    static constexpr int TouchToggleMs = 3000;
    static constexpr float OverheatCelsius = 83.0f;
    // Degrees the chip must cool below the limit before a new warning is possible: 83 - 5 = 78.
    static constexpr float OverheatHysteresis = 5.0f;

    CVelkSystem(velk::devicelib::System *system, IVelkControlPanel *controlPanel);
    ~CVelkSystem() override;

    // Shorter waits for tests; the unit keeps the defaults.
    void setTouchToggleInterval(int ms) { m_touchToggleTimer.setInterval(ms); }

    bool isFullStopActive() const override { return m_fullStopActive; }
    qulonglong getVelkSerialNumber() const override;
    QString getUniqueHwId() const override { return m_uniqueHwId; }
    QString getReleaseVersion() const override { return m_releaseVersion; }
    bool isTouchScreenActive() const override { return m_touchScreenActive; }
    GpsData getGpsData() const override { return m_gpsData; }
    QJsonObject getGpsDataJSON() const override;
    bool isGpsEnabled() const override { return m_gpsEnabled; }
    bool isUpdateActivated() const override { return m_updateActivated; }
    float getTemperatureSoC() const override { return m_temperatureSoC; }
    float getTemperatureCarrier() const override { return m_temperatureCarrier; }
    bool getCoreDumpEnabled() const override;
    int getProductId() const override { return 1; }
    QString getDeviceName(int nodeId) const override;
    bool isHardwareKeyboardAvailable() override;

    // Tells whether the port was opened at construction; it is not tried again later.
    bool gpsPortOpen() const { return m_gpsPort != nullptr; }

public slots:
    void setFullStopActive(bool b) override;
    void setTouchScreenActive(bool touchScreenActive) override;
    void setGpsEnabled(bool gpsEnabled) override;
    void startGps() override { setGpsEnabled(true); }
    void stopGps() override { setGpsEnabled(false); }
    void startUpdate() override;
    void setCoreDumpEnabled(bool enabled) override;
    void sendFullStopCmd() override;
    void setSystemConfigurationInfo(QString devicename, int nodeid, QString version,
                                    QString deviceid, QString serialnumber, QString part1serial,
                                    QString part2serial) override;
    // Does nothing here; it only fulfils the interface.
    void setSystemCurrentDeviceStatusInfo() override { }
    void startSoftwareUpdateFromCustomLocation(QString path) override;

    void buttonFullStopChanged(bool isPress);
    void updateTouchState();
    // The timer's work; public so that the first reading need not wait a minute.
    void updateTemperatures();

private slots:
    void onAddedRealDeviceControlPanel(velk::devicelib::CanId::NodeId nodeId);
    void onAddedRealDeviceReel(velk::devicelib::CanId::NodeId nodeId);
    void onNewGpsData(velk::devicelib::GpsRawData position);

private:
    void readReleaseVersion();
    void readHardwareId();
    void setUpGps();
    void findTemperatureFiles();
    void refuseUpdate();

    // Not owned, and used for as long as this object lives.
    velk::devicelib::System *m_system;
    // May be null; it is needed only in the constructor, to connect the button.
    IVelkControlPanel *m_controlPanel;
    // Null until the device is reported, then set once. The same holds for the reel; neither is
    // owned here.
    velk::devicelib::ControlPanel *m_panel = nullptr;
    velk::devicelib::Reel *m_reel = nullptr;
    GpsData m_gpsData;
    bool m_gpsEnabled = false;
    // Null when the port could not be opened; otherwise a child of this object, deleted with it.
    QSerialPort *m_gpsPort = nullptr;
    velk::devicelib::GpsDecoder *m_gpsDecoder = nullptr;
    QString m_releaseVersion;
    QString m_uniqueHwId;
    // NaN means no valid reading yet. Test for it with std::isnan, since NaN is unequal even to
    // itself.
    float m_temperatureSoC = std::nanf("");
    float m_temperatureCarrier = std::nanf("");
    QString m_socTemperatureFile;
    // Empty when no lm75 sensor was found; the carrier temperature then stays NaN.
    QString m_carrierTemperatureFile;
    // Set by the warning and cleared once the chip has cooled past the hysteresis, so that one hot
    // spell warns once.
    bool m_overheatWarned = false;
    bool m_fullStopActive = false;
    bool m_touchScreenActive = true;
    bool m_updateActivated = false;
    // Kept apart from m_fullStopActive, which can also be set without the button; the touch toggle
    // needs the button itself to be held.
    bool m_fullStopButtonHeld = false;
    QTimer m_temperatureTimer;
    QTimer m_serialNumberTimer;
    QTimer m_touchToggleTimer;
};

} // namespace Velk::Library
