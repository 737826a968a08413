#pragma once

#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QFutureWatcher>
#include <QMutex>
#include <QTimer>

namespace velk::devicelib {
class Camera;
class ControlPanel;
class Crawler;
class System;
} // namespace velk::devicelib

namespace Velk::Library {

// The operator's panel: two joysticks mapped to left and right by the panel's orientation and
// the swap setting, the double press of the left joystick button, which device the left
// joystick drives, the hardware buttons, the analog video bypass, and the SD card's check and
// repairs.
class LIBDEVICESYSTEM_EXPORT CVelkControlPanel : public IVelkControlPanel
{
    Q_OBJECT

public:
    static constexpr int DoublePressIntervalMs = 1000;
    static constexpr int OrientationPollMs = 1200;
    static constexpr int BypassRetryMs = 5000;

    explicit CVelkControlPanel(velk::devicelib::System *system);
    ~CVelkControlPanel() override;

    // Shorter waits for tests; the unit keeps the defaults.
    void setTimerIntervals(int doublePressMs, int bypassRetryMs);

    void fixSDcardFileSystem() override;
    void remountSDcard() override;
    void fixMultiplePartition() override;
    void fixNotFormatted() override;
    bool isButtonHardware1Pressed() override;
    bool isButtonHardware2Pressed() override;
    bool isButtonJoystick1Pressed() override { return m_buttonJoystick1Pressed; }
    bool isButtonJoystick2Pressed() override { return m_buttonJoystick2Pressed; }
    bool isButtonJoystickLeftPressed() override;
    bool isButtonJoystickRightPressed() override;
    bool isPanelOrientationReverse() const override { return m_panelOrientationReverse; }
    bool isJoystickEnabled() const override { return m_joystickEnabled; }
    int getJoystickLeft_X() const override { return m_leftX; }
    int getJoystickLeft_Y() const override { return m_leftY; }
    int getJoystickRight_X() const override { return m_rightX; }
    int getJoystickRight_Y() const override { return m_rightY; }
    signed char getPanelTemperature() const override { return m_panelTemperature; }
    signed char getProcessorTemperature() const override { return m_processorTemperature; }
    bool isZoomCtrlEnabled() const override { return m_zoomCtrlEnabled; }
    bool getAnalogVideoOutBypassCPU() const override;
    SDCardStatus getSdcardStatus() const override;
    bool getJoystickAssignment() const override { return m_joystickAssignment; }
    void sendBrrDiagnoseState(uchar portId, uchar linkState, uchar sqi, uchar errorId,
                              ushort errorCounterValue) override;
    LeftJoystickControls getLeftJoystickActiveControl() override
    {
        return m_leftJoystickActiveControl;
    }

    // The mount table entry's verdict: ext, FAT or another file system.
    static SDCardStatus parseSdcardMountEntry(const QString &entry);
    // 1 when the accelerometer says the panel is upside down, 0 when not, -1 when unreadable;
    // safe on any thread.
    static int readAccelerometer();
    // False when the file system check reports a state other than "clean".
    static bool fileSystemClean(const QByteArray &tune2fsOutput);

public slots:
    void setPanelOrientationReverse(bool reverse) override;
    void setJoystickEnabled(bool enabled) override;
    void setZoomCtrlEnabled(bool enabled) override;
    void setJoystickAssignment(bool rotated) override;
    void on_sensor_6d_position_data(int cOrientation) override;
    void on_io_ctrl_data(int scJoystick1_X, int scJoystick1_Y, int scJoystick2_X, int scJoystick2_Y,
                         bool bBtnJoystick1Pressed, bool bBtnJoystick2Pressed,
                         bool bBtnHardware1Pressed, bool bBtnHardware2Pressed) override;
    void setAnalogVideoOutBypassCPU(bool bypassCPU) override;
    void onDisplayOrientationChanged(Velk::Library::IVelkSetting::OrientationMode mode) override;
    void setLeftJoystickActiveControl(
            Velk::Library::IVelkControlPanel::LeftJoystickControls mode) override;

    void onAddedRealDeviceControlPanel(velk::devicelib::CanId::NodeId nodeId);
    void onAddedRealDeviceCamera(velk::devicelib::CanId::NodeId nodeId);
    void onAddedRealDeviceCrawler(velk::devicelib::CanId::NodeId nodeId);
    // One read of the accelerometer, applied at once; the poll reads on the thread pool.
    void updatePanelOrientation();

private:
    void handleHardwareButtons(bool hardware1, bool hardware2);
    void handleButtonJoystickLeftChanged(bool pressed);
    void doubleClickTimeout();
    void buttonJoystickLeftDoubleClicked();
    bool joystickSelectionHelper() const;
    void repairSdCard(const QString &flag);
    void applyOrientation(int reversed);

    velk::devicelib::System *m_system;
    velk::devicelib::ControlPanel *m_panel = nullptr;
    velk::devicelib::Camera *m_camera = nullptr;
    velk::devicelib::Crawler *m_crawler = nullptr;
    bool m_joystickEnabled = false;
    bool m_buttonJoystick1Pressed = false;
    bool m_buttonJoystick2Pressed = false;
    signed char m_panelTemperature = 0;
    signed char m_processorTemperature = 0;
    int m_last6dOrientation = 6;
    bool m_panelOrientationReverse = false;
    int m_leftX = 0;
    int m_leftY = 0;
    int m_rightX = 0;
    int m_rightY = 0;
    bool m_hardware1 = false;
    bool m_hardware2 = false;
    bool m_zoomCtrlEnabled = true;
    IVelkSetting::OrientationMode m_displayOrientation = IVelkSetting::OrientationMode::Auto;
    bool m_joystickAssignment = false;
    int m_doublePressIntervalMs = DoublePressIntervalMs;
    uchar m_pressCount = 0;
    qint64 m_lastPressMs = 0;
    QTimer m_doublePressTimer;
    QMutex m_doublePressMutex;
    LeftJoystickControls m_leftJoystickActiveControl = CameraControl;
    QTimer m_bypassRetryTimer;
    bool m_pendingBypass = false;
    QTimer *m_orientationPoll = nullptr;
    QFutureWatcher<int> *m_orientationRead = nullptr;
};

} // namespace Velk::Library
