/*
 * Combines a command side and a report side for one crawler. The public setters send frames,
 * mostly through the private send helpers, while receiveCanMsg feeds the update helpers, which
 * store a value and emit its signal only on a real change. Motor speeds are the requested ones;
 * revolutions, currents, voltage and inclination come from frames alone. Clutch, gear and secure
 * mode change on request and are overwritten by the next clutch state frame.
 */
#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

// A crawler-like node: drive motors, clutch and gear, inclination, lights, locator, pitch
// calibration and the insertion unit of satellite crawlers. Setters send at once; state
// comes back through its frames. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT Crawler : public Device
{
    Q_OBJECT
public:
    enum DeviceStateRoll : int {
        // The values are those of the frame: a signed byte is cast straight to this type.
        DeviceStateRoll_Ok = 0,
        DeviceStateRoll_Left = 1,
        DeviceStateRoll_Right = 2
    };
    // Q_ENUM has to follow the enumeration it names; it gives the meta-object system the names of
    // its values.
    Q_ENUM(DeviceStateRoll)
    enum GearState : int { GearState0 = 0, GearState1 = 1, GearState2 = 2 };
    // Gear numbers go into the clutch frame unchanged, so they must not be renumbered.
    Q_ENUM(GearState)
    enum SecureClutchMode : int {
        // Sent with these numbers, but reported one higher: a reported 2 means On.
        SecureClutchMode_Off = 0,
        SecureClutchMode_On = 1,
        SecureClutchMode_Init = 2
    };
    Q_ENUM(SecureClutchMode)
    enum ControlCmd_NodeControl_SubCmd {
        // Subcommands for nodes in general; setPitchCalibration uses this set.
        SubCmd_NoSubCommandNode = 0,
        SubCmd_Res1 = 1,
        SubCmd_Res2 = 2,
        SubCmd_Res3 = 3,
        SubCmd_SetRollOffset = 4,
        SubCmd_SetPitchOffset = 5
    };
    Q_ENUM(ControlCmd_NodeControl_SubCmd)
    enum ControlCmd_NodeControl_SubCmd_ClutchCrawler {
        // A second set over the same number range: 4 and 5 agree with the general one, while 3
        // requests the clutch state here and is SubCmd_Res3 there. Which set applies depends on
        // the node addressed.
        SubCmd_ClutchCrawler_NoSubCommandNode = 0,
        SubCmd_ClutchCrawler_EnableHallObservation = 1,
        SubCmd_ClutchCrawler_DisableHallObservation = 2,
        SubCmd_ClutchCrawler_RequestClutchState = 3,
        SubCmd_ClutchCrawler_SetRollOffset = 4,
        SubCmd_ClutchCrawler_SetPitchOffset = 5
    };
    Q_ENUM(ControlCmd_NodeControl_SubCmd_ClutchCrawler)

    Q_PROPERTY(int motorSpeedLeft READ getMotorSpeedLeft WRITE setMotorSpeedLeft NOTIFY
                       motorSpeedLeftChanged)
    Q_PROPERTY(int motorSpeedRight READ getMotorSpeedRight WRITE setMotorSpeedRight NOTIFY
                       motorSpeedRightChanged)
    Q_PROPERTY(int motorRevolutionLeft READ motorRevolutionLeft NOTIFY motorRevolutionLeftChanged)
    Q_PROPERTY(
            int motorRevolutionRight READ motorRevolutionRight NOTIFY motorRevolutionRightChanged)
    Q_PROPERTY(int motorCurrentLeft READ motorCurrentLeft NOTIFY motorCurrentLeftChanged)
    Q_PROPERTY(int motorCurrentRight READ motorCurrentRight NOTIFY motorCurrentRightChanged)
    Q_PROPERTY(int current5V READ current5V NOTIFY current5VChanged)
    Q_PROPERTY(int current12V READ current12V NOTIFY current12VChanged)
    Q_PROPERTY(float voltage READ voltage NOTIFY voltageChanged)
    Q_PROPERTY(bool clutchStateDev READ getClutchStateDev WRITE setClutchStateDev NOTIFY
                       clutchStateDevChanged)
    Q_PROPERTY(GearState gearDev READ getGearDev WRITE setGearDev NOTIFY gearDevChanged)
    Q_PROPERTY(SecureClutchMode clutchSecureModeDev READ getClutchSecureModeDev WRITE
                       setClutchSecureModeDev NOTIFY clutchSecureModeDevChanged)
    Q_PROPERTY(
            DeviceStateRoll deviceStateRoll READ getDeviceStateRoll NOTIFY deviceStateRollChanged)
    Q_PROPERTY(float inclinationX READ inclinationX NOTIFY inclinationXChanged)
    Q_PROPERTY(float inclinationY READ inclinationY NOTIFY inclinationYChanged)
    Q_PROPERTY(uchar fixExtraLight READ fixExtraLight WRITE setFixExtraLight NOTIFY
                       fixExtraLightChanged)
    Q_PROPERTY(velk::devicelib::Device::LocatorFrequency storageLocatorFrequency READ
                       readStorageLocatorFrequency WRITE setLocatorFrequency NOTIFY
                               locatorFrequencyChanged)

    // Inclination reports closer than this to the stored value change nothing.
    static constexpr float InclinationResolution = 0.01f;

    explicit Crawler(const Device &prototype);

    static QList<Device *> findAll(System *system);
    static Crawler *find(System *system);
    // A drive speed with a yaw correction, which acts at full speed only (|speed| >= 100):
    // speed + correction for forward, speed - correction backward, limited to -100..100 so
    // that a correction can never turn into a motor running the other way.
    static int yawCorrectedSpeed(int speed, int correction);

    // Returns the speed as last requested, before the limit to -100..100 that is applied on
    // sending.
    int getMotorSpeedLeft() const { return m_motorSpeedLeft; }
    int getMotorSpeedRight() const { return m_motorSpeedRight; }
    int motorRevolutionLeft() const { return m_revolutionLeft; }
    int motorRevolutionRight() const { return m_revolutionRight; }
    int motorCurrentLeft() const { return m_currentLeft; }
    int motorCurrentRight() const { return m_currentRight; }
    int current5V() const { return m_current5V; }
    int current12V() const { return m_current12V; }
    float voltage() const { return m_voltage; }
    // Holds the last request until a clutch state frame replaces it with the reported state.
    bool getClutchStateDev() const { return m_clutch; }
    GearState getGearDev() const { return m_gear; }
    SecureClutchMode getClutchSecureModeDev() const { return m_secureMode; }
    DeviceStateRoll getDeviceStateRoll() const { return m_roll; }
    float inclinationX() const { return m_inclinationX; }
    float inclinationY() const { return m_inclinationY; }
    uchar fixExtraLight() const { return m_fixExtraLight; }

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    velk::devicelib::CanMsgSPtr getBRRStatusMessage() override;

    // Sends the request only; the answer arrives later as a clutch state frame and its three
    // signals.
    void requestClutchState();
    void setMotorSpeedLeft(int speed);
    void setMotorSpeedRight(int speed);
    // Preferred when both sides change, as it puts them into one frame; two single calls send two
    // frames with a mixed state in between.
    void setMotorSpeeds(int left, int right);
    // May also choose a gear when switching on with GearState0 stored.
    void setClutchStateDev(bool on);
    void setClutchSecureModeDev(velk::devicelib::Crawler::SecureClutchMode mode);
    void setGearDev(velk::devicelib::Crawler::GearState gear);
    void setPitchCalibration();
    void setActiveCamera(uchar camera);
    void setFixExtraLight(uchar level);
    void setLocatorFrequency(velk::devicelib::Device::LocatorFrequency frequency);
    // Returns the member set by setLocatorFrequency; no request goes to the device.
    velk::devicelib::Device::LocatorFrequency readStorageLocatorFrequency() const;
    // Sends the frequency passed in, not the stored one, so a caller that wants the stored one has
    // to hand it over.
    void sendLocatorConfig(bool active, velk::devicelib::Device::LocatorFrequency freq);
    void setInsertionRollSpeed(short speed);
    void setInsertionPitchSpeed(short speed);
    // Sends position 0 as a target, whereas the two setters above send speeds.
    void setInsertionToHome();
    void setLight(uchar level);

signals:
    void motorSpeedLeftChanged(int speed);
    void motorSpeedRightChanged(int speed);
    void motorRevolutionLeftChanged(int revolution);
    void motorRevolutionRightChanged(int revolution);
    void motorCurrentLeftChanged(int current);
    void motorCurrentRightChanged(int current);
    void current5VChanged(int current);
    void current12VChanged(int current);
    void voltageChanged(float voltage);
    // This signal and the next two are emitted together for each clutch state frame, also when
    // nothing has changed. The setters do not emit them.
    void clutchStateDevChanged(bool on);
    void gearDevChanged(velk::devicelib::Crawler::GearState gear);
    void clutchSecureModeDevChanged(velk::devicelib::Crawler::SecureClutchMode mode);
    void deviceStateRollChanged(velk::devicelib::Crawler::DeviceStateRoll state);
    void inclinationXChanged(float degrees);
    void inclinationYChanged(float degrees);
    void fixExtraLightChanged();
    void locatorFrequencyChanged(velk::devicelib::Device::LocatorFrequency frequency);
    // There is no getter for the two insertion positions, so a receiver has to keep the value
    // itself.
    void insertionPitchChanged(short pitch);
    void insertionRollChanged(short roll);

private:
    void sendClutch(int gearByte);
    void sendLightLevel(CanId::MsgId id, uchar level);
    void sendShortValue(CanId::MsgId id, short value);
    // Takes the stored member by reference and the signal as a member pointer, so one comparison
    // serves all integer reports.
    void updateInt(int value, int &stored, void (Crawler::*changed)(int));
    void updateInclination(float value, float &stored, void (Crawler::*changed)(float));

    // Requested speeds, kept unlimited; setMotorSpeeds compares against them to skip repeated
    // frames.
    int m_motorSpeedLeft = 0;
    int m_motorSpeedRight = 0;
    int m_currentLeft = 0;
    int m_currentRight = 0;
    int m_current5V = 0;
    int m_current12V = 0;
    float m_voltage = 0.0f;
    bool m_clutch = false;
    // Kept while the clutch is switched off by request, so that it can be engaged again in the
    // same gear.
    GearState m_gear = GearState0;
    SecureClutchMode m_secureMode = SecureClutchMode_Off;
    float m_inclinationX = 0.0f;
    float m_inclinationY = 0.0f;
    DeviceStateRoll m_roll = DeviceStateRoll_Ok;
    int m_revolutionLeft = 0;
    int m_revolutionRight = 0;
    // Level as requested; an equal request is not sent again.
    uchar m_fixExtraLight = 0;
    LocatorFrequency m_locatorFrequency = LocatorFrequency_Off;
};

} // namespace devicelib
} // namespace velk
