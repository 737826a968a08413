/*
 * Declares the table row and the monitor that fills it from the signals of the device registry.
 * The registry's signals and the device signals arrive in slots, which update the rows, and the
 * results leave as property changes, table row signals and operator messages. The monitor state
 * says whether monitoring runs and whether it met an error, the icon state also keeps that error
 * while monitoring is off, and the system pressure state is tracked in either case.
 */
#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkmessage.h"
#include "libdevicesystem/libdevicesystem_export.h"
#include "libsharedbase/types/uimessagetypes.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

namespace velk::devicelib {
class System;
}

namespace Velk::Atex {

// One row of the ATEX table.
struct ATEXDeviceInfo
{
    QString deviceName;
    QString description;
    // Also decides whether the second sensor is shown and counted in the system pressure state.
    bool isAtexCertified = false;
    // Finished display texts such as "950 mBar", or n/a before the first update and after a loss.
    QString pressureSensor1;
    QString pressureSensor2;
    // States from the last pressure update; a loss does not change them.
    velk::devicelib::Device::PressureState state1 = velk::devicelib::Device::PressureState_OK;
    velk::devicelib::Device::PressureState state2 = velk::devicelib::Device::PressureState_OK;
    // One of the colour names green, orange, red or black.
    QString colorStr;
    // Set when the message has been logged, to stop repeats; cleared when the condition passes or
    // the monitoring starts.
    bool lowPressureWarningShown = false;
    bool lowPressureErrorShown = false;
    bool highPressureErrorShown = false;
    // Set once per loss and level, cleared on re-emergence or when the monitoring starts.
    bool deviceLostWarning = false;
    bool deviceLostError = false;
    // Does not own the device and becomes null when it is destroyed.
    QPointer<velk::devicelib::Device> device;
};

// Watches the pressurised devices of a system used in explosive atmospheres: one table row per
// device, the full/mixed/non-ATEX decision that switches the monitoring, the condensed system
// pressure state, and the operator messages when a pressure leaves its range or a device stops
// answering. GUI thread only, like the registry whose signals it follows.
class LIBDEVICESYSTEM_EXPORT ATEXMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SystemPressureState systemPressureState READ getSystemPressureState NOTIFY
                       systemPressureStateChanged)
    Q_PROPERTY(AtexMonitorState atexMonitorState READ getAtexMonitorState WRITE setAtexMonitorState
                       NOTIFY atexMonitorStateChanged)
    Q_PROPERTY(AtexMonitorState atexMonitorStatusBarIconState READ getAtexMonitorStatusBarIconState
                       NOTIFY atexMonitorStatusBarIconStateChanged)
    Q_PROPERTY(bool fullAtexSystem READ fullAtexSystem NOTIFY fullAtexSystemChanged)

public:
    // A difference between the sensors is reported as SystemPressureErrorTooHigh, and
    // SystemPressureWarningTooHigh stands for a pre-warning.
    enum SystemPressureState {
        SystemPressureOK = 0,
        SystemPressureErrorTooHigh = 1,
        SystemPressureErrorTooLow = 2,
        SystemPressureWarningTooHigh = 3,
        SystemPressureWarningTooLow = 4,
        SystemPressureErrorDiff = 5
    };
    Q_ENUM(SystemPressureState)

    enum AtexMonitorState {
        // Both active values mean that monitoring runs; code that asks whether it is on must
        // compare with AtexMonitorDisabled.
        AtexMonitorDisabled = 0,
        AtexMonitorActiveOk = 1,
        AtexMonitorActiveError = 2
    };
    Q_ENUM(AtexMonitorState)

    static constexpr int LowPressureTimerMs = 10000;
    // In seconds, unlike the timer interval above, which is in milliseconds: a reminder comes
    // after five minutes, checked every ten seconds.
    static constexpr qint64 LowPressureReminderSeconds = 300;

    // The system is not taken over and may be null; it has to outlive the monitor, which keeps a
    // plain pointer to it.
    ATEXMonitor(velk::devicelib::System *system, QObject *parent = nullptr);
    ~ATEXMonitor() override;

    SystemPressureState getSystemPressureState() const { return m_systemPressureState; }
    AtexMonitorState getAtexMonitorState() const { return m_atexMonitorState; }
    AtexMonitorState getAtexMonitorStatusBarIconState() const { return m_iconState; }
    bool fullAtexSystem() const { return m_fullAtexSystem; }

    // The table as it stands, ascending node id.
    QMap<velk::devicelib::CanId::NodeId, ATEXDeviceInfo> devices() const { return m_devices; }
    // Node id to due time, in seconds of the clock given to setClock().
    QMap<velk::devicelib::CanId::NodeId, qint64> lowPressureReminders() const
    {
        return m_lowPressureReminders;
    }
    bool isLowPressureTimerActive() const { return m_lowPressureTimer.isActive(); }
    // Seconds since the epoch (UTC); tests pass their own clock.
    void setClock(std::function<qint64()> secondsSinceEpoch);

    // Emits one sendAtexInfoForGuiTable() per visible row, so a view should be connected before
    // calling it.
    Q_INVOKABLE void triggerSignalsForGuiInformation();

public slots:
    void setAtexMonitorState(Velk::Atex::ATEXMonitor::AtexMonitorState state);
    void onAddedRealDeviceNodeID(velk::devicelib::CanId::NodeId deviceNodeId);
    // The interpretation argument is not used; which sensors count follows from the certification
    // in the row.
    void onPressureMessage(int press1, int press2, velk::devicelib::Device::PressureState state1,
                           velk::devicelib::Device::PressureState state2,
                           velk::devicelib::Device::PressureAtexInterpretation atexInterpretation,
                           velk::devicelib::CanId::NodeId currentNodeID);
    void onAtexStatusChecked(velk::devicelib::CanId::NodeId nodeId, bool certified);
    // Decides anew between full, mixed and uncertified system, which may start or stop the
    // monitoring.
    void onEnumCycleFinished();

signals:
    void systemPressureStateChanged();
    // Can be emitted without a change of value, for instance when a second device fails during an
    // error.
    void atexMonitorStateChanged(Velk::Atex::ATEXMonitor::AtexMonitorState atexMonitorState);
    void atexMonitorStatusBarIconStateChanged(
            Velk::Atex::ATEXMonitor::AtexMonitorState atexMonitorState);
    void fullAtexSystemChanged(bool fullAtexSystem);
    // Carries one complete row, identified by nodeId.
    void sendAtexInfoForGuiTable(int nodeId, QString deviceName, QString descr,
                                 bool isAtexCertified, QString pressureSensor1,
                                 QString pressureSensor2, QString colorStr);

private slots:
    void checkWarningMessageDeviceLost(velk::devicelib::CanId::NodeId nodeId);
    void checkErrorMessageDeviceLost(velk::devicelib::CanId::NodeId nodeId);
    void checkDeviceReemerged(velk::devicelib::CanId::NodeId nodeId);
    void onLowPressureTimer();

private:
    using NodeId = velk::devicelib::CanId::NodeId;
    using PressureState = velk::devicelib::Device::PressureState;
    using DeviceType = Velk::Library::IVelkMessage::DeviceType;

    void setSystemPressureState(SystemPressureState state);
    void setFullAtexSystem(bool full);
    void startAtexMonitor(bool withMessage);
    void stopAtexMonitor(bool withMessage);
    void resetFailureEvents();
    void checkSystemPressureState();
    void connectAlldevices();
    DeviceType getGenericDeviceType(NodeId nodeId) const;
    QString getDeviceName(velk::devicelib::Device *device) const;
    QString getDescription(velk::devicelib::Device *device) const;
    // Not const, because it also clears message flags and reminders in the row's favour; call it
    // once per update, before the message step.
    QString getColorLine(PressureState stateA, NodeId nodeId, PressureState stateB);
    QString createPressure1stValueString(int value) const;
    QString createPressure2ndValueString(NodeId nodeId, int value);
    void createPressureMessageForAtexInspection(NodeId nodeId, PressureState s1, PressureState s2);
    void createPressureMessageForNoAtexInspection(NodeId nodeId, PressureState s1,
                                                  PressureState s2);
    void showLowPressureErrorMsg(NodeId nodeId);
    void updatePressureStringDeadDevice(NodeId nodeId);
    bool isToBeExcludedFromAtexCertification(NodeId nodeId) const;
    bool isToBeExcludedFromAtexMonitorView(NodeId nodeId) const;
    bool isNeverMarkedDead(NodeId nodeId) const;
    // Shared by the warning and error slots above; errorLevel selects the flag, the message and
    // whether the error state is entered.
    void reportDeviceLost(NodeId nodeId, bool errorLevel);
    void enterError();
    void emitRow(NodeId nodeId, const ATEXDeviceInfo &row);
    int serialNumberOf(NodeId nodeId) const;
    ATEXDeviceInfo freshRecord(velk::devicelib::Device *device, const QString &name,
                               const QString &description, bool certified) const;

    velk::devicelib::System *m_system;
    SystemPressureState m_systemPressureState = SystemPressureOK;
    AtexMonitorState m_atexMonitorState = AtexMonitorDisabled;
    // Keeps AtexMonitorActiveError for the rest of the object's life once set, while
    // m_atexMonitorState can still go to disabled.
    AtexMonitorState m_iconState = AtexMonitorDisabled;
    bool m_fullAtexSystem = false;
    // Holds rows for hidden parts too; the view filter is applied when rows are sent.
    QMap<NodeId, ATEXDeviceInfo> m_devices;
    // Filled by onAtexStatusChecked() and null until the device concerned has given its
    // certification answer.
    velk::devicelib::Device *m_cameraBoardDevice = nullptr;
    velk::devicelib::Device *m_elevatorDevice = nullptr;
    velk::devicelib::Device *m_cameraDevice = nullptr;
    velk::devicelib::Device *m_crawlerDevice = nullptr;
    // Runs while reminders are pending and stops itself at the first tick that finds none.
    QTimer m_lowPressureTimer;
    QMap<NodeId, qint64> m_lowPressureReminders;
    std::function<qint64()> m_clock;
};

} // namespace Velk::Atex
