/*
 * Presents the crawler to QML and C++ as a set of readable states and commands. A command arrives
 * as a property write, a slot call or an argument-free invokable such as setElevatorUp; the
 * implementation acts on it, stores the new state and then emits the NOTIFY signal, on which
 * bindings call the getter again. Measured values such as pitch and roll have no setter and flow
 * outwards only. Several quantities exist in more than one form, for instance the elevator
 * position as position, percentage and height, and an implementation has to keep these forms in
 * step.
 */
#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>

namespace Velk::Library {

// The crawler: drive, cruise control, clutch and gears, elevator, inclination, anti-roll.
// Every operation is pure and the declaration order is the order of the virtual table.
class LIBDEVICESYSTEM_EXPORT IVelkCrawler : public QObject
{
    Q_OBJECT
    // The signed byte values are published as int: QML reads a signed char as a character.
    Q_PROPERTY(
            int crawlerSpeed READ getCrawlerSpeed WRITE setCrawlerSpeed NOTIFY crawlerSpeedChanged)
    Q_PROPERTY(int crawlerYawCorrectionLeft READ getCrawlerYawCorrectionLeft WRITE
                       setCrawlerYawCorrectionLeft NOTIFY crawlerYawCorrectionLeftChanged)
    Q_PROPERTY(int crawlerYawCorrectionRight READ getCrawlerYawCorrectionRight WRITE
                       setCrawlerYawCorrectionRight NOTIFY crawlerYawCorrectionRightChanged)
    Q_PROPERTY(EElevatorState elevatorState READ getElevatorState WRITE setElevatorState NOTIFY
                       elevatorStateChanged)
    Q_PROPERTY(int elevatorSpeed READ getElevatorSpeed WRITE setElevatorSpeed NOTIFY
                       elevatorSpeedChanged)
    Q_PROPERTY(int elevatorPosition READ getElevatorPosition WRITE setElevatorPosition NOTIFY
                       elevatorPositionChanged)
    Q_PROPERTY(int elevatorPositionPercentage READ getElevatorPositionPercentage WRITE
                       setElevatorPositionPercentage NOTIFY elevatorPositionPercentageChanged)
    Q_PROPERTY(int elevatorPositionHeight READ getElevatorPositionHeight WRITE
                       setElevatorPositionHeight NOTIFY elevatorPositionPercentageChanged)
    Q_PROPERTY(EClutchState clutchState READ getClutchState WRITE setClutchState NOTIFY
                       clutchStateChanged)
    Q_PROPERTY(EClutchSecureMode clutchSecureMode READ getClutchSecureMode WRITE setClutchSecureMode
                       NOTIFY clutchSecureModeChanged)
    Q_PROPERTY(EGearState gearState READ getGearState WRITE setGearState NOTIFY gearStateChanged)
    Q_PROPERTY(bool allowNextClutchCmd READ getAllowNewClutchCmd WRITE setAllowNewClutchCmd NOTIFY
                       allowNewClutchCmdChanged)
    Q_PROPERTY(float crawlerPitch READ getCrawlerPitch NOTIFY crawlerPitchChanged)
    Q_PROPERTY(float crawlerRoll READ getCrawlerRoll NOTIFY crawlerRollChanged)
    Q_PROPERTY(ECrawlerRollState crawlerRollState READ getCrawlerRollState NOTIFY
                       crawlerRollStateChanged)
    Q_PROPERTY(ECruiseControlState cruiseControlState READ getCruiseControlState WRITE
                       setCruiseControlState NOTIFY cruiseControlStateChanged)
    Q_PROPERTY(int cruiseControlSpeed READ getCruiseControlSpeed WRITE setCruiseControlSpeed NOTIFY
                       cruiseControlSpeedChanged)
    Q_PROPERTY(float desiredCruiseSpeed READ desiredCruiseSpeed WRITE setDesiredCruiseSpeed NOTIFY
                       desiredCruiseSpeedChanged)
    Q_PROPERTY(float savedCruiseSpeed READ savedCruiseSpeed WRITE setSavedCruiseSpeed NOTIFY
                       savedCruiseSpeedChanged)
    Q_PROPERTY(ECrawlerAntiRollState crawlerAntiRollState READ getCrawlerAntiRollState WRITE
                       setCrawlerAntiRollState NOTIFY crawlerAntiRollStateChanged)
    Q_PROPERTY(short insertionPitch READ getInsertionPitch NOTIFY insertionPitchChanged)
    Q_PROPERTY(short insertionRoll READ getInsertionRoll NOTIFY insertionRollChanged)

public:
    // The enumerators are unscoped and share the scope of the class, so their long prefixes keep
    // names such as the various Off values from colliding.
    enum EGearState { EGearState0 = 0, EGearState1 = 1, EGearState2 = 2 };
    Q_ENUM(EGearState)
    enum EClutchState { EClutchOff = 0, EClutchOn = 1 };
    Q_ENUM(EClutchState)
    enum EClutchSecureMode {
        // Three states, so a plain truth test is not enough: Init is 2 and counts as true just as
        // On does. Compare with EClutchSecureModeOn to find out whether the mode is active.
        EClutchSecureModeOff = 0,
        EClutchSecureModeOn = 1,
        EClutchSecureModeInit = 2
    };
    Q_ENUM(EClutchSecureMode)
    enum EElevatorState { EElevatorOff = 0, EElevatorUp = 1, EElevatorDown = 2 };
    Q_ENUM(EElevatorState)
    enum ECrawlerRollState {
        // OK is zero, so any deviation, including Stop, is nonzero and a truth test catches all
        // three.
        ECrawlerRollStateOK = 0,
        ECrawlerRollStateLeft = 1,
        ECrawlerRollStateRight = 2,
        ECrawlerRollStateStop = 3
    };
    Q_ENUM(ECrawlerRollState)
    // Hide is a paused cruise control that keeps its speed.
    enum ECruiseControlState {
        // Hide lies between Off and On and is nonzero, so a check for "not Off" also accepts a
        // paused cruise control. Code that must act only while the crawler is being driven has to
        // compare with ECruiseControlOn.
        ECruiseControlOff = 0,
        ECruiseControlHide = 1,
        ECruiseControlOn = 2
    };
    Q_ENUM(ECruiseControlState)
    enum ECrawlerAntiRollState { EAntiRollOff = 0, EAntiRollOn = 1 };
    Q_ENUM(ECrawlerAntiRollState)

    using QObject::QObject;
    ~IVelkCrawler() override;

    // The range is -128 to 127. The property is an int and the setter narrows what QML writes to
    // signed char, so values have to stay within that range; -100 passes through both ways
    // unchanged.
    virtual signed char getCrawlerSpeed() const = 0;
    virtual EElevatorState getElevatorState() const = 0;
    virtual signed char getElevatorSpeed() const = 0;
    virtual int getElevatorPosition() const = 0;
    virtual int getElevatorPositionPercentage() const = 0;
    // Its property shares elevatorPositionPercentageChanged with the percentage, as there is no
    // height signal. An implementation has to emit that signal when only the height changes, or
    // QML keeps the old number.
    virtual int getElevatorPositionHeight() const = 0;
    Q_INVOKABLE virtual void setElevatorUp() = 0;
    Q_INVOKABLE virtual void setElevatorDown() = 0;
    Q_INVOKABLE virtual void setElevatorStop() = 0;
    virtual EClutchState getClutchState() = 0;
    virtual EClutchSecureMode getClutchSecureMode() = 0;
    virtual EGearState getGearState() = 0;
    // QML knows this as allowNextClutchCmd, while the accessors and the signal say New. Search for
    // both names before changing it.
    virtual bool getAllowNewClutchCmd() = 0;
    virtual float desiredCruiseSpeed() const = 0;
    // Desired, saved and cruise control speed are three values with a signal each; setting one
    // announces nothing about the others. The first two are float, the third is a signed char, so
    // 12.5 put into it becomes 12.
    virtual float savedCruiseSpeed() const = 0;
    virtual float getCrawlerPitch() const = 0;
    Q_INVOKABLE virtual void setCrawlerPitchZero() = 0;
    virtual float getCrawlerRoll() const = 0;
    virtual ECrawlerRollState getCrawlerRollState() const = 0;
    virtual ECruiseControlState getCruiseControlState() const = 0;
    // These argument-free calls let QML name a state without passing an enum value. They and
    // setCruiseControlState have to lead to the same state change and signal.
    Q_INVOKABLE virtual void setCruiseControlOn() = 0;
    Q_INVOKABLE virtual void setCruiseControlOff() = 0;
    Q_INVOKABLE virtual void setCruiseControlHide() = 0;
    virtual signed char getCruiseControlSpeed() const = 0;
    virtual ECrawlerAntiRollState getCrawlerAntiRollState() const = 0;
    Q_INVOKABLE virtual void setCrawlerAntiRollStateOn() = 0;
    Q_INVOKABLE virtual void setCrawlerAntiRollStateOff() = 0;
    Q_INVOKABLE virtual void sendCmdAutoCenterElevator() = 0;
    virtual signed char getCrawlerYawCorrectionLeft() const = 0;
    virtual signed char getCrawlerYawCorrectionRight() const = 0;
    virtual short getInsertionRoll() const = 0;
    virtual short getInsertionPitch() const = 0;

public slots:
    virtual void setDesiredCruiseSpeed(float speed) = 0;
    virtual void setSavedCruiseSpeed(float speed) = 0;
    virtual void setCrawlerSpeed(signed char speed) = 0;
    // Parameter types carry the full scope because moc keeps them as text; a shortened name would
    // no longer match string-based connections that use the long form.
    virtual void setElevatorState(Velk::Library::IVelkCrawler::EElevatorState state) = 0;
    virtual void setElevatorSpeed(signed char speed) = 0;
    virtual void setElevatorPosition(int position) = 0;
    virtual void setElevatorPositionPercentage(int percentage) = 0;
    virtual void setElevatorPositionHeight(int height) = 0;
    virtual void setClutchState(Velk::Library::IVelkCrawler::EClutchState state) = 0;
    virtual void setClutchSecureMode(Velk::Library::IVelkCrawler::EClutchSecureMode mode) = 0;
    virtual void setGearState(Velk::Library::IVelkCrawler::EGearState state) = 0;
    virtual void setAllowNewClutchCmd(bool allow) = 0;
    // The property crawlerRollState is read-only, so QML cannot assign the state, but as a public
    // slot this setter can still be called from there.
    virtual void setCrawlerRollState(
            Velk::Library::IVelkCrawler::ECrawlerRollState crawlerRollState) = 0;
    virtual void setCruiseControlState(Velk::Library::IVelkCrawler::ECruiseControlState state) = 0;
    virtual void setCruiseControlSpeed(signed char speed) = 0;
    virtual void setCrawlerAntiRollState(
            Velk::Library::IVelkCrawler::ECrawlerAntiRollState state) = 0;
    virtual void setCrawlerYawCorrectionLeft(signed char correction) = 0;
    virtual void setCrawlerYawCorrectionRight(signed char correction) = 0;

signals:
    // Passes the speed as int, unlike the getter, so that a QML handler receives a number.
    void crawlerSpeedChanged(int);
    void elevatorStateChanged();
    void elevatorSpeedChanged();
    void elevatorPositionChanged();
    // Serves both the percentage and the height property.
    void elevatorPositionPercentageChanged();
    void clutchStateChanged();
    void clutchSecureModeChanged();
    void gearStateChanged();
    void crawlerPitchChanged();
    void crawlerRollChanged(float roll);
    void crawlerRollStateChanged();
    void cruiseControlStateChanged();
    void cruiseControlSpeedChanged();
    void desiredCruiseSpeedChanged();
    void savedCruiseSpeedChanged();
    void crawlerAntiRollStateChanged();
    void allowNewClutchCmdChanged();
    // Pressure and temperature have no getter or property here. The value exists only as the
    // signal argument, so a listener that connects late has to wait for the next emit.
    void crawlerPressureChanged(int pressureMbar);
    void crawlerTemperatureChanged(int temperatureCelsius);
    void brrStatusChanged(uchar portId, uchar linkState, uchar sqi, uchar errorId,
                          ushort errorCounterValue);
    void crawlerYawCorrectionLeftChanged();
    void crawlerYawCorrectionRightChanged();
    void insertionPitchChanged();
    void insertionRollChanged();
};

} // namespace Velk::Library
