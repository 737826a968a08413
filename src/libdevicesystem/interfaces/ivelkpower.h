/*
 * Presents the batteries, the mains supply and the shutdown procedure as properties that QML can
 * bind to and C++ can drive. Supply data is read through getters and announced by signals without
 * values, so a listener reads the getter again after each one. Shutdown is split into a request
 * and an activation, each with its own flag, setter and signal, so asking for a shutdown can be
 * kept apart from carrying it out. The class stores nothing; the implementing class has to update
 * its values before it emits.
 */
#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>

namespace Velk::Library {

// Power supply and shutdown of the system. Every operation is pure and the declaration order is
// the order of the virtual table.
class LIBDEVICESYSTEM_EXPORT IVelkPower : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool singleBatteryControlAvailable READ isSingleBatteryControlAvailable NOTIFY
                       systemChanged)
    Q_PROPERTY(
            bool dualBatteryControlAvailable READ isDualBateryControlAvailable NOTIFY systemChanged)
    Q_PROPERTY(
            bool powerSourceSwitchAvailable READ isPowerSourceSwitchAvailable NOTIFY systemChanged)
    Q_PROPERTY(EPowerSource activePowerSource READ getActivePowerSource WRITE setActivePowerSource
                       NOTIFY activePowerSourceChanged)
    Q_PROPERTY(EBatteryState battery1State READ getBattery1State NOTIFY battery1StateChanged)
    Q_PROPERTY(EBatteryState battery2State READ getBattery2State NOTIFY battery2StateChanged)
    Q_PROPERTY(EPowerSupplyState powerSupplyState READ getPowerSupplyState NOTIFY
                       powerSupplyStateChanged)
    Q_PROPERTY(float battery1Voltage READ getBattery1Voltage NOTIFY battery1VoltageChanged)
    Q_PROPERTY(float battery2Voltage READ getBattery2Voltage NOTIFY battery2VoltageChanged)
    Q_PROPERTY(float outputVoltage READ getOutputVoltage NOTIFY outputVoltageChanged)
    Q_PROPERTY(float outputCurrent READ getOutputCurrent NOTIFY outputCurrentChanged)
    Q_PROPERTY(bool shutdownRequest READ isShutdownRequested WRITE setShutdownRequest NOTIFY
                       shutdownRequested)
    Q_PROPERTY(bool shutdownActive READ isShutdownActive WRITE activateShutdown NOTIFY
                       shutdownActivated)
    Q_PROPERTY(int shutdownDelay READ getShutdownDelay WRITE setShutdownDelay NOTIFY
                       shutdownDelayChanged)
    Q_PROPERTY(bool shutdownConfirmByHwBtn READ getShutdownConfirmByHwBtn WRITE
                       setShutdownConfirmByHwBtn)
    // Event properties: they always read true and exist for their notify signals.
    Q_PROPERTY(bool closeProjectAndStopVideo READ getCloseProjectAndStopVideo NOTIFY
                       closeProjectAndStopVideoChanged)
    Q_PROPERTY(
            bool showShutDownMessage READ getShowShutDownMessage NOTIFY showShutDownMessageChanged)
    Q_PROPERTY(bool showEmptyBatteryShutDownMessage READ getShowEmptyBatteryShutDownMessage NOTIFY
                       showEmptyBatteryShutDownMessageChanged)

public:
    // From 1 to 5 a higher number means less charge, so EState25 (3) is greater than EState75 (2).
    // The values 0 and 6 are not charge levels: a test such as state >= EStateCritical would also
    // match EStateNotVisible.
    enum EBatteryState {
        ENotConnected = 0,
        EState100 = 1,
        EState75 = 2,
        EState25 = 3,
        EStateCritical = 4,
        EStateEmpty = 5,
        EStateNotVisible = 6
    };
    Q_ENUM(EBatteryState)
    enum EPowerSupplyState { EPSNotConnected = 0, EPSConnected = 1, EPBatteryConnected = 2 };
    // There are three states, so don't treat the value as a yes or no: EPBatteryConnected (2) also
    // converts to true.
    Q_ENUM(EPowerSupplyState)
    enum EPowerSource { EBatteryNone = 0, EBattery1 = 1, EBattery2 = 2, EPowerSupply = 3 };
    // These enums are unscoped and put their names straight into the class, so each enumerator
    // needs a name that is unique across all of them.
    Q_ENUM(EPowerSource)

    using QObject::QObject;
    ~IVelkPower() override;

    // This and the next two getters share systemChanged as their notify signal, so it has to be
    // emitted when any one of the three answers changes.
    virtual bool isSingleBatteryControlAvailable() const = 0;
    // The dualBatteryControlAvailable property names this getter in its READ entry; the two
    // spellings must change together or the generated meta-object code won't compile.
    virtual bool isDualBateryControlAvailable() const = 0;
    virtual bool isPowerSourceSwitchAvailable() const = 0;
    virtual EPowerSource getActivePowerSource() const = 0;
    virtual EBatteryState getBattery1State() const = 0;
    virtual EBatteryState getBattery2State() const = 0;
    virtual EPowerSupplyState getPowerSupplyState() const = 0;
    virtual float getBattery1Voltage() const = 0;
    virtual float getBattery2Voltage() const = 0;
    virtual float getOutputVoltage() const = 0;
    virtual float getOutputCurrent() const = 0;
    virtual bool isShutdownActive() const = 0;
    virtual bool isShutdownRequested() const = 0;
    virtual int getShutdownDelay() const = 0;
    virtual bool getShutdownConfirmByHwBtn() const = 0;
    // As the value stays true, a QML binding to this or the next two properties gives the same
    // result after every signal; react in a signal handler instead.
    virtual bool getCloseProjectAndStopVideo() const = 0;
    virtual bool getShowShutDownMessage() const = 0;
    virtual bool getShowEmptyBatteryShutDownMessage() const = 0;
    // Neither a slot nor invokable, so QML can't call it. All three arguments are uchar, and the
    // compiler accepts them in the wrong order without complaint.
    virtual void updateCutterBatteryStatus(uchar source, uchar charge, uchar present) = 0;

public slots:
    virtual void setActivePowerSource(
            Velk::Library::IVelkPower::EPowerSource activePowerSource) = 0;
    // Also the WRITE function of shutdownActive, so an assignment in QML can call it with false as
    // well as true, and an implementation has to handle both.
    virtual void activateShutdown(bool shutdownActive) = 0;
    virtual void setShutdownRequest(bool shutdownRequest) = 0;
    virtual void setShutdownDelay(int shutdownDelay) = 0;
    // The shutdownConfirmByHwBtn property has no notify signal, so a QML binding isn't refreshed
    // after this call; read the getter again when the current value matters.
    virtual void setShutdownConfirmByHwBtn(bool confirm) = 0;

signals:
    void systemChanged();
    void activePowerSourceChanged();
    void battery1StateChanged();
    void battery2StateChanged();
    void powerSupplyStateChanged();
    void battery1VoltageChanged();
    void battery2VoltageChanged();
    void outputVoltageChanged();
    void outputCurrentChanged();
    void shutdownActivated(bool shutdownActive);
    // The emission alone doesn't mean that a shutdown is wanted: the argument can be false, so a
    // receiver has to test it.
    void shutdownRequested(bool shutdownRequest);
    void shutdownDelayChanged(int shutdownDelay);
    // Not the notify signal of any property, so there is no state to read afterwards; a listener
    // must be connected when it is emitted.
    void batteryEmptyShutdown();
    void closeProjectAndStopVideoChanged();
    void showShutDownMessageChanged();
    void showEmptyBatteryShutDownMessageChanged();
};

} // namespace Velk::Library
