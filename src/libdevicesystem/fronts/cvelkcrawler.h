/*
 * Declares the front that gives the rest of the program one object for the crawler and its
 * elevator. Most inline getters return values cached in members, while the ones without a body
 * here are worked out elsewhere in the class. Convenience calls such as setElevatorUp or
 * setClutchOn funnel into a single setter each, so a rule placed in that setter covers them too.
 * The on... slots take what the devices, joysticks and messages report. The device pointers start
 * as null, and three timers serve the clutch.
 */
#pragma once

#include "libdevicebus/devices/crawler.h"
#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/libdevicesystem_export.h"
#include "libsharedbase/types/uimessagetypes.h"

#include <QTimer>

namespace velk::devicelib {
// Only declared here, so code that calls into the pointers from crawlerDevice or elevatorDevice
// needs the full device headers itself.
class Elevator;
class System;
} // namespace velk::devicelib

namespace Velk::Library {

class IVelkControlPanel;

// The crawler and its camera elevator: drive speeds with yaw correction, both joysticks,
// clutch and gear with a handshake that waits for the crawler's answer, roll protection and
// the straight-driving correction, insertion unit and device codes.
class LIBDEVICESYSTEM_EXPORT CVelkCrawler : public IVelkCrawler
{
    Q_OBJECT

public:
    // Both waits are in milliseconds, 5 s and 3 s, matching the two parameters of
    // setTimerIntervals.
    static constexpr int ClutchOnDelayMs = 5000;
    static constexpr int ClutchAnswerWaitMs = 3000;
    // An angle in degrees, kept as float like the pitch and roll values it can be compared with.
    static constexpr float NotHorizontalDegrees = 8.0f;

    // Both pointers are stored in members without a default value, so every constructor has to set
    // them.
    CVelkCrawler(velk::devicelib::System *system, IVelkControlPanel *controlPanel);
    ~CVelkCrawler() override;

    // Shorter waits for tests; the unit keeps the defaults.
    void setTimerIntervals(int clutchOnDelayMs, int clutchAnswerWaitMs);

    // A motor value: the drive speed plus the yaw correction at full speed, saturated to the
    // motors' range.
    static int correctedMotorSpeed(int speed, int correction);

    signed char getCrawlerSpeed() const override { return m_crawlerSpeed; }
    // The elevator's state, speed and raw position are fetched out of line. Unlike the percentage
    // and the height, the raw position has no member that caches it.
    EElevatorState getElevatorState() const override;
    signed char getElevatorSpeed() const override;
    int getElevatorPosition() const override;
    // Reads 0 until a first value has been stored, so 0 can't be told apart from an elevator at
    // the bottom.
    int getElevatorPositionPercentage() const override { return m_elevatorPositionPercentage; }
    int getElevatorPositionHeight() const override { return m_elevatorPositionHeight; }
    // The sign gives the direction and 100 the size: up is 100, down is -100, stop is 0. All three
    // fit a signed char, which ends at 127.
    void setElevatorUp() override { setElevatorSpeed(100); }
    void setElevatorDown() override { setElevatorSpeed(-100); }
    void setElevatorStop() override { setElevatorSpeed(0); }
    EClutchState getClutchState() override;
    EClutchSecureMode getClutchSecureMode() override;
    EGearState getGearState() override;
    // Starts as true, so a clutch command is allowed before any of the clutch timers has run.
    bool getAllowNewClutchCmd() override { return m_allowNewClutchCmd; }
    float desiredCruiseSpeed() const override { return m_desiredCruiseSpeed; }
    float savedCruiseSpeed() const override { return m_savedCruiseSpeed; }
    float getCrawlerPitch() const override;
    void setCrawlerPitchZero() override;
    float getCrawlerRoll() const override;
    // The state is held as an int and cast back on reading, so the member must be given only
    // values of this enum.
    ECrawlerRollState getCrawlerRollState() const override
    {
        return ECrawlerRollState(m_crawlerRollState);
    }
    ECruiseControlState getCruiseControlState() const override
    {
        return ECruiseControlState(m_cruiseControlState);
    }
    // On, off and hide are three values of one state, not a switch plus a visibility flag: hiding
    // replaces on or off, and the earlier value isn't kept beside it.
    void setCruiseControlOn() override { setCruiseControlState(ECruiseControlOn); }
    void setCruiseControlOff() override { setCruiseControlState(ECruiseControlOff); }
    void setCruiseControlHide() override { setCruiseControlState(ECruiseControlHide); }
    signed char getCruiseControlSpeed() const override { return m_cruiseControlSpeed; }
    ECrawlerAntiRollState getCrawlerAntiRollState() const override
    {
        return ECrawlerAntiRollState(m_antiRollState);
    }
    void setCrawlerAntiRollStateOn() override { setCrawlerAntiRollState(EAntiRollOn); }
    void setCrawlerAntiRollStateOff() override { setCrawlerAntiRollState(EAntiRollOff); }
    void sendCmdAutoCenterElevator() override;
    signed char getCrawlerYawCorrectionLeft() const override { return m_yawCorrectionLeft; }
    signed char getCrawlerYawCorrectionRight() const override { return m_yawCorrectionRight; }
    short getInsertionRoll() const override { return m_insertionRoll; }
    short getInsertionPitch() const override { return m_insertionPitch; }

    // Both return null until a device has been stored, so callers have to check before use.
    velk::devicelib::Crawler *crawlerDevice() const { return m_crawler; }
    velk::devicelib::Elevator *elevatorDevice() const { return m_elevator; }

public slots:
    void setDesiredCruiseSpeed(float speed) override;
    void setSavedCruiseSpeed(float speed) override;
    void setCrawlerSpeed(signed char speed) override;
    // The enum is spelled with its full namespace because moc records parameter types as text, and
    // string-based connections compare that text. A shortened name could stop such a connection
    // from matching.
    void setElevatorState(Velk::Library::IVelkCrawler::EElevatorState state) override;
    void setElevatorSpeed(signed char speed) override;
    void setElevatorPosition(int position) override;
    void setElevatorPositionPercentage(int percentage) override;
    void setElevatorPositionHeight(int height) override;
    void setClutchState(Velk::Library::IVelkCrawler::EClutchState state) override;
    void setClutchSecureMode(Velk::Library::IVelkCrawler::EClutchSecureMode mode) override;
    void setGearState(Velk::Library::IVelkCrawler::EGearState state) override;
    void setAllowNewClutchCmd(bool allow) override;
    void setCrawlerRollState(
            Velk::Library::IVelkCrawler::ECrawlerRollState crawlerRollState) override;
    void setCruiseControlState(Velk::Library::IVelkCrawler::ECruiseControlState state) override;
    void setCruiseControlSpeed(signed char speed) override;
    void setCrawlerAntiRollState(Velk::Library::IVelkCrawler::ECrawlerAntiRollState state) override;
    void setCrawlerYawCorrectionLeft(signed char correction) override;
    void setCrawlerYawCorrectionRight(signed char correction) override;

    // Slots without parameters, so a signal that carries no state can be connected directly. Both
    // take the same path as any other clutch change.
    void setClutchOn() { setClutchState(EClutchOn); }
    void setClutchOff() { setClutchState(EClutchOff); }
    // Takes the operator's result for a message, which arrives later than the command that raised
    // it.
    void setClutchMsgAnswer(Tavrin::Base::UiMessageTypes::MsgResult result);
    void timeoutAllowNewClutchCmd();
    void timeoutAllowNewClutchFirstTryCmd();
    void onCrawlerPitch(float pitch);
    void onCrawlerRollChanged(float roll);
    void onCrawlerClutchStateChanged();
    void onCrawlerClutchSecureModeChanged();
    void onCrawlerGearChanged();
    void onButtonJoystickRightChanged(bool pressed);
    void onButtonJoystickLeftChanged(bool pressed);
    void onJoystickRightXChanged(int value);
    void onJoystickRightYChanged(int value);
    void onJoystickLeftChanged(int insertionRoll, int insertionPitch);
    void onJoystickRightChanged(int right_X, int right_Y);
    // Devices are announced by node id, not by pointer, so the object behind the id still has to
    // be looked up.
    void onAddedRealDeviceCrawler(velk::devicelib::CanId::NodeId nodeId);
    void initHDFunctionalities();
    void onCrawlerPressureChanged(int pressure);
    void onCrawlerTemperatureChanged(int temperature);
    void onAddedRealDeviceElevator(velk::devicelib::CanId::NodeId nodeId);
    void onPositionElevatorChanged(int height, int percentage);
    void onDeviceCodetriggered(uchar deviceId, uchar errorType, ushort errorCode,
                               ushort errorSubcode);
    void onInsertionRollChanged(short angle);
    // The pitch comes in unsigned while m_insertionPitch is signed. Converting between the two
    // keeps the 16 bits, so 65526 becomes -10.
    void onInsertionPitchChanged(ushort angle);

private:
    void connectCrawler();
    // Const, so asking which function the left joystick has changes nothing in this object.
    bool leftJoystickDrivesInsertion() const;
    void allowAgain();

    velk::devicelib::System *m_system;
    IVelkControlPanel *m_controlPanel;
    // Null means that no such device has been attached yet, a normal state after start.
    velk::devicelib::Crawler *m_crawler = nullptr;
    velk::devicelib::Elevator *m_elevator = nullptr;
    // An int that stands for an enum value, as do the roll, cruise control and anti-roll states
    // below. All begin at 0, so the enumerator with value 0 is what a reader gets first.
    int m_elevatorState = 0;
    int m_elevatorPositionPercentage = 0;
    int m_elevatorPositionHeight = 0;
    float m_lastPitch = 0.0f;
    int m_crawlerRollState = 0;
    int m_cruiseControlState = 0;
    signed char m_cruiseControlSpeed = 0;
    float m_desiredCruiseSpeed = 0.0f;
    float m_savedCruiseSpeed = 0.0f;
    int m_antiRollState = 0;
    // Speeds and yaw corrections are signed chars, -128 to 127, so sums of two of them belong in
    // an int, as in correctedMotorSpeed.
    signed char m_crawlerSpeed = 0;
    signed char m_yawCorrectionLeft = 0;
    signed char m_yawCorrectionRight = 0;
    bool m_allowNewClutchCmd = true;
    short m_insertionRoll = 0;
    short m_insertionPitch = 0;
    // Only one instance exists; these were process-wide.
    bool m_antiRollStopping = false;
    bool m_hdNoticeShown = false;
    // The timers are members by value: they are destroyed with the object, so no pending timeout
    // can reach it afterwards.
    QTimer m_clutchOnTimer;
    QTimer m_clutchFirstTryTimer;
    QTimer m_clutchLastTryTimer;
};

} // namespace Velk::Library
