/*
 * Builds a table row per device, decides from the certification results whether pressure
 * monitoring runs, and turns pressure and device-loss signals into operator messages. A newly
 * added device is hooked up for its certification answer, which creates its row. The end of an
 * enumeration cycle adds rows still absent, connects the pressure updates and counts certified
 * against uncertified devices. A pressure update then refreshes the row, clears outdated message
 * flags, logs what is new and leads to the system pressure state being worked out from the stored
 * rows. The flags live in the rows, so these steps depend on their order.
 */
#include "libdevicesystem/atex/atexmonitor.h"

#include "libdevicebus/devices/system.h"
#include "libdevicesystem/atex/atexmessage.h"
#include "libdevicesystem/atex/velkdeviceconverter.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/velkconstants.h"
#include "libuimessenger/uimessage.h"

#include <QDateTime>

namespace Velk::Atex {

using velk::devicelib::CanId;
using velk::devicelib::Device;
using AtexCode = Velk::Library::IVelkMessage::AtexMessageCode;

namespace {

// Class ids as returned by getClassId(); compare them through classOf(), which also copes with a
// device that is not there.
constexpr int ClassReelSQ18 = 23;
constexpr int ClassCrawlerPZ410M = 62;
constexpr int ClassDovrelBox = 81;
constexpr int ClassReelSQ18B = 101;
constexpr int ClassSatelliteSecondPart = 117;
constexpr int ClassCrawlerPZ410MHD = 122;
constexpr int ClassKLT40HDCameraBoard = 124;
constexpr int ClassElevator = 132;
constexpr int ClassSatelliteInsertion = 144;
constexpr int ClassSatelliteAppendix = 145;
// A device id, not a class id: getDescription() compares it with getDeviceId().
constexpr quint32 DeviceIdKLT40 = 0x0300043F;
constexpr int NodeCrawler = 2;
// This node is left out of both the certification count and the table.
constexpr int NodeCameraControlUnit = 20;

// Also serves as a marker: checkSystemPressureState() takes a lost device as dead only if both
// pressure texts equal this value, so the rows must be filled from this constant.
const QString NotAvailable = QStringLiteral("n/a");

// The -1 for a null device matches none of the class ids above, so callers can compare the result
// without a null check of their own.
int classOf(const Device *device)
{
    return device ? int(device->getClassId()) : -1;
}

bool isTooLow(Device::PressureState state)
{
    return state == Device::PressureState_Error_TooLow;
}

// Too high (1), a difference between the sensors (5) and the critical high state (3) are all
// errors; the devices report 1 and 5 as such. An explosion-protection monitor that showed a
// device's own pressure error as OK would hide the very fault it is there to raise.
bool isHighError(Device::PressureState state)
{
    return state == Device::PressureState_Warning_TooHigh
           || state == Device::PressureState_Error_TooHigh
           || state == Device::PressureState_Error_Diff;
}

bool isLowWarning(Device::PressureState state)
{
    return state == Device::PressureState_Warning_TooLow;
}

} // namespace

ATEXMonitor::ATEXMonitor(velk::devicelib::System *system, QObject *parent)
    : QObject(parent), m_system(system), m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    // Registered under the fully qualified name that the signal and slot declarations use, so that
    // the enum can travel through queued connections and be looked up by name.
    qRegisterMetaType<AtexMonitorState>("Velk::Atex::ATEXMonitor::AtexMonitorState");
    m_lowPressureTimer.setInterval(LowPressureTimerMs);
    connect(&m_lowPressureTimer, &QTimer::timeout, this, &ATEXMonitor::onLowPressureTimer);
    // Without a system nothing is connected and the table stays empty unless the public slots are
    // called directly; the methods that look up a device then work with a null one.
    if (m_system) {
        using velk::devicelib::System;
        connect(m_system, &System::deviceLostErrorOccurred, this,
                &ATEXMonitor::checkErrorMessageDeviceLost);
        connect(m_system, &System::deviceLostWarningOccurred, this,
                &ATEXMonitor::checkWarningMessageDeviceLost);
        connect(m_system, &System::deviceReemergedOccurred, this,
                &ATEXMonitor::checkDeviceReemerged);
        connect(m_system, &System::enumCycleFinished, this, &ATEXMonitor::onEnumCycleFinished);
        connect(m_system, &System::addedRealDeviceNodeID, this,
                &ATEXMonitor::onAddedRealDeviceNodeID);
    }
}

ATEXMonitor::~ATEXMonitor() = default;

// Reminder due times are stored as absolute seconds of this clock, so replacing it while reminders
// are pending shifts when they come due.
void ATEXMonitor::setClock(std::function<qint64()> secondsSinceEpoch)
{
    m_clock = std::move(secondsSinceEpoch);
}

// Only on and off can be requested; asking for AtexMonitorActiveError has no effect, as that state
// is entered through enterError(). Asking for AtexMonitorActiveOk after an error restarts the
// monitoring with its message, but the state remains AtexMonitorActiveError because
// startAtexMonitor() follows the icon state.
void ATEXMonitor::setAtexMonitorState(AtexMonitorState state)
{
    if (state == m_atexMonitorState)
        return;
    if (state == AtexMonitorActiveOk)
        startAtexMonitor(true);
    else if (state == AtexMonitorDisabled)
        stopAtexMonitor(true);
}

void ATEXMonitor::onAddedRealDeviceNodeID(NodeId deviceNodeId)
{
    Device *device = m_system ? m_system->getDevice(deviceNodeId) : nullptr;
    if (!device)
        return;
    // The same node can be announced again; the unique connection keeps onAtexStatusChecked() from
    // running twice for one answer.
    connect(device, &Device::atexCertified, this, &ATEXMonitor::onAtexStatusChecked,
            Qt::UniqueConnection);
}

void ATEXMonitor::onPressureMessage(int press1, int press2, PressureState state1,
                                    PressureState state2, Device::PressureAtexInterpretation,
                                    NodeId currentNodeID)
{
    // A node without a row is ignored here, since the operator[] calls further down would
    // otherwise create an empty one.
    if (!m_devices.contains(currentNodeID))
        return;
    // Must come before the message step below: besides picking the colour, getColorLine() clears
    // the message flags of conditions that have passed. The sequence too low, OK, too low
    // therefore gives two messages, while too low twice in a row gives one.
    const QString color = getColorLine(state2, currentNodeID, state1);
    const QString second = createPressure2ndValueString(currentNodeID, press2);
    ATEXDeviceInfo &row = m_devices[currentNodeID];
    row.colorStr = color;
    row.pressureSensor1 = createPressure1stValueString(press1);
    row.pressureSensor2 = second;
    // The states have to be stored before the message step, because checkSystemPressureState()
    // reads them from the rows and not from the arguments.
    row.state1 = state1;
    row.state2 = state2;
    // value() hands over a copy, so a slot that changes the table while the signal is being
    // delivered does not alter the row being sent.
    emitRow(currentNodeID, m_devices.value(currentNodeID));

    if (m_atexMonitorState != AtexMonitorDisabled)
        createPressureMessageForAtexInspection(currentNodeID, state1, state2);
    else
        createPressureMessageForNoAtexInspection(currentNodeID, state1, state2);
}

// Remembers the devices that connectAlldevices() and getGenericDeviceType() later need to link a
// built-on part to its host, then writes the row.
void ATEXMonitor::onAtexStatusChecked(NodeId nodeId, bool certified)
{
    Device *device = m_system ? m_system->getDevice(nodeId) : nullptr;
    if (int(nodeId) == NodeCrawler)
        m_crawlerDevice = device;
    else if (nodeId == CanId::CNODEID_CAMERA)
        m_cameraDevice = device;
    // These two are recognised by class and not by node id, independently of the check above.
    if (classOf(device) == ClassKLT40HDCameraBoard)
        m_cameraBoardDevice = device;
    else if (classOf(device) == ClassElevator)
        m_elevatorDevice = device;
    // Replaces the whole row: pressures go back to n/a, states to OK and the message flags are
    // cleared. A downgrade made by connectAlldevices() is lost too and is applied again at the end
    // of the next enumeration cycle.
    m_devices[nodeId] =
            freshRecord(device, getDeviceName(device), getDescription(device), certified);
}

void ATEXMonitor::onEnumCycleFinished()
{
    if (!m_system)
        return;
    // The rows have to exist before the decision below, because starting the monitoring walks
    // through m_devices to reset flags and life status timers.
    connectAlldevices();

    int certified = 0;
    int uncertified = 0;
    const QList<NodeId> nodes = m_system->getDeviceMap()->uniqueKeys();
    for (NodeId node : nodes) {
        if (isToBeExcludedFromAtexCertification(node))
            continue;
        Device *device = m_system->getDevice(node);
        if (!device)
            continue;
        // Asks the device itself, not its row, so parts hidden from the table, such as the
        // elevator, count as well.
        if (device->getIsAtexCertified())
            ++certified;
        else
            ++uncertified;
    }
    // Three certified and no uncertified devices make a full system; two and one make a mixed one,
    // which switches the automatic monitoring off and is reported; none and three switch it off
    // silently. If nothing was counted, the previous decision stands.
    if (certified > 0 && uncertified == 0) {
        setFullAtexSystem(true);
    } else if (certified > 0 && uncertified > 0) {
        setFullAtexSystem(false);
        // Outside the change check in setFullAtexSystem(), so it is logged at the end of each
        // cycle that finds a mix, not just the first.
        AtexMessage::logUiAtexMessage(AtexCode::AtexErrorMixedSystem, 0, DeviceType::ControlPanel);
    } else if (uncertified > 0) {
        setFullAtexSystem(false);
    }
}

void ATEXMonitor::checkWarningMessageDeviceLost(NodeId nodeId)
{
    reportDeviceLost(nodeId, false);
}

void ATEXMonitor::checkErrorMessageDeviceLost(NodeId nodeId)
{
    reportDeviceLost(nodeId, true);
}

// Once per loss until the device re-emerges; only an error-level loss puts the monitoring into
// its error state.
void ATEXMonitor::reportDeviceLost(NodeId nodeId, bool errorLevel)
{
    ATEXDeviceInfo &row = m_devices[nodeId];
    // Each level has its own flag, so a loss that grows from warning to error is logged once at
    // each level, while repeats of the same level are dropped.
    bool &reported = errorLevel ? row.deviceLostError : row.deviceLostWarning;
    if (reported)
        return;
    reported = true;
    // Has to precede checkSystemPressureState(), which looks for n/a in both pressure texts to
    // recognise a dead device.
    updatePressureStringDeadDevice(nodeId);
    setSystemPressureState(SystemPressureErrorTooLow);
    // With the monitoring off, the row and the system pressure state still change but nothing is
    // logged. The flag set above does not silence a later report, since startAtexMonitor() clears
    // it.
    if (m_atexMonitorState == AtexMonitorDisabled)
        return;
    AtexMessage::logUiAtexMessage(errorLevel ? AtexCode::AtexErrorDeviceTimeOut
                                             : AtexCode::AtexWarningDeviceTimeOut,
                                  serialNumberOf(nodeId), getGenericDeviceType(nodeId));
    if (errorLevel)
        enterError();
    else
        checkSystemPressureState();
}

void ATEXMonitor::checkDeviceReemerged(NodeId nodeId)
{
    ATEXDeviceInfo &row = m_devices[nodeId];
    row.deviceLostWarning = false;
    row.deviceLostError = false;
    checkSystemPressureState();
}

// Repeats the low-pressure message for reminders that have come due. It goes straight to
// showLowPressureErrorMsg() and so bypasses lowPressureErrorShown, which is still set while the
// pressure stays too low.
void ATEXMonitor::onLowPressureTimer()
{
    if (m_lowPressureReminders.isEmpty()) {
        m_lowPressureTimer.stop();
        return;
    }
    const qint64 now = m_clock();
    // A copy of the keys, because entries are removed inside the loop.
    const QList<NodeId> nodes = m_lowPressureReminders.keys();
    for (NodeId node : nodes) {
        if (m_lowPressureReminders.value(node) > now)
            continue;
        // Removed before the message is shown: the operator has to accept the new message for
        // another reminder to be set.
        m_lowPressureReminders.remove(node);
        showLowPressureErrorMsg(node);
    }
}

// Sends the whole visible table again, for a view that was not listening when the rows changed.
// Names and descriptions are fetched afresh because they depend on the elevator capability and the
// camera hardware, which can become known after the row was made.
void ATEXMonitor::triggerSignalsForGuiInformation()
{
    const QList<NodeId> nodes = m_devices.keys();
    for (NodeId node : nodes) {
        // Needed because onAtexStatusChecked() also makes rows for parts that the table does not
        // show.
        if (isToBeExcludedFromAtexMonitorView(node))
            continue;
        Device *device = m_devices.value(node).device;
        ATEXDeviceInfo &row = m_devices[node];
        row.deviceName = getDeviceName(device);
        row.description = getDescription(device);
        emitRow(node, m_devices.value(node));
    }
}

void ATEXMonitor::setSystemPressureState(SystemPressureState state)
{
    // The state is recomputed with nearly every pressure update; this check limits the change
    // signal to real changes.
    if (state == m_systemPressureState)
        return;
    m_systemPressureState = state;
    emit systemPressureStateChanged();
}

// Acts on changes only. The value starts as false, so a first cycle without a full system stops
// nothing and emits nothing, and monitoring that was switched on by hand keeps running on such a
// system.
void ATEXMonitor::setFullAtexSystem(bool full)
{
    if (full == m_fullAtexSystem)
        return;
    m_fullAtexSystem = full;
    if (full)
        startAtexMonitor(false);
    else
        stopAtexMonitor(false);
    emit fullAtexSystemChanged(full);
}

void ATEXMonitor::startAtexMonitor(bool withMessage)
{
    if (withMessage) {
        AtexMessage::logUiAtexMessage(AtexCode::AtexInfoMonitorTurnedOn, 0,
                                      DeviceType::ControlPanel);
    }
    // Clears the flags so that a fault that is still present is logged again at its next update
    // under the new monitoring run.
    resetFailureEvents();
    // The icon state remembers an earlier error across stop and start: once it is
    // AtexMonitorActiveError, nothing in this class sets it back, so restarting cannot hide that
    // an error occurred.
    if (m_iconState == AtexMonitorActiveError) {
        m_atexMonitorState = AtexMonitorActiveError;
    } else {
        m_atexMonitorState = AtexMonitorActiveOk;
        m_iconState = AtexMonitorActiveOk;
    }
    emit atexMonitorStateChanged(m_atexMonitorState);
    emit atexMonitorStatusBarIconStateChanged(m_iconState);
}

// Pending low-pressure reminders are kept; when they come due, showLowPressureErrorMsg() uses the
// message for a system without ATEX monitoring.
void ATEXMonitor::stopAtexMonitor(bool withMessage)
{
    m_atexMonitorState = AtexMonitorDisabled;
    if (m_iconState != AtexMonitorActiveError)
        m_iconState = AtexMonitorDisabled;
    emit atexMonitorStateChanged(m_atexMonitorState);
    emit atexMonitorStatusBarIconStateChanged(m_iconState);
    if (withMessage) {
        AtexMessage::logUiAtexMessage(AtexCode::AtexInfoMonitorTurnedOff, 0,
                                      DeviceType::ControlPanel);
    }
}

void ATEXMonitor::resetFailureEvents()
{
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it) {
        it->lowPressureWarningShown = false;
        it->lowPressureErrorShown = false;
        it->highPressureErrorShown = false;
        it->deviceLostWarning = false;
        it->deviceLostError = false;
        // The row holds a QPointer, which turns null when the device is destroyed, so rows
        // outliving their device are skipped.
        if (it->device)
            it->device->resetLifeStatusTimer();
    }
    m_lowPressureReminders.clear();
    m_lowPressureTimer.stop();
}

// Condenses all rows into one state by rank: dead device, low error, high error, low warning, high
// warning, OK. With one device too low and another too high, the result is
// SystemPressureErrorTooLow. The pre-warning state is what counts as the high warning.
void ATEXMonitor::checkSystemPressureState()
{
    if (m_devices.isEmpty()) {
        setSystemPressureState(SystemPressureOK);
        return;
    }
    bool errorLow = false;
    bool errorHigh = false;
    bool warningLow = false;
    bool warningHigh = false;
    for (const ATEXDeviceInfo &row : qAsConst(m_devices)) {
        // The loss flag alone is not enough: a lost device whose row still shows pressure values
        // is judged by its last states instead.
        if ((row.deviceLostWarning || row.deviceLostError) && row.pressureSensor1 == NotAvailable
            && row.pressureSensor2 == NotAvailable) {
            setSystemPressureState(SystemPressureErrorTooLow);
            return;
        }
        QList<PressureState> states{row.state1};
        // The second sensor counts for certified devices only, in line with
        // createPressure2ndValueString(), which shows n/a for the others.
        if (row.isAtexCertified)
            states.append(row.state2);
        for (PressureState state : states) {
            errorLow = errorLow || isTooLow(state);
            errorHigh = errorHigh || isHighError(state);
            warningLow = warningLow || isLowWarning(state);
            warningHigh = warningHigh || state == Device::PressureState_PreWarning;
        }
    }
    if (errorLow)
        setSystemPressureState(SystemPressureErrorTooLow);
    else if (errorHigh)
        setSystemPressureState(SystemPressureErrorTooHigh);
    else if (warningLow)
        setSystemPressureState(SystemPressureWarningTooLow);
    else if (warningHigh)
        setSystemPressureState(SystemPressureWarningTooHigh);
    else
        setSystemPressureState(SystemPressureOK);
}

// Expects a non-null m_system, which onEnumCycleFinished() checks. Runs after each enumeration
// cycle and so must be repeatable: existing rows are kept and the connections are unique.
void ATEXMonitor::connectAlldevices()
{
    const QList<NodeId> nodes = m_system->getDeviceMap()->uniqueKeys();
    for (NodeId node : nodes) {
        Device *device = m_system->getDevice(node);
        if (!device)
            continue;
        if (isToBeExcludedFromAtexMonitorView(node)) {
            // A hidden part has no visible row, so its missing certification is shown on its host:
            // an uncertified camera board marks the camera as uncertified, an uncertified elevator
            // the crawler.
            if (classOf(device) == ClassKLT40HDCameraBoard && m_cameraBoardDevice && m_cameraDevice
                && !m_cameraBoardDevice->getIsAtexCertified()) {
                m_devices[m_cameraDevice->getNodeId()].isAtexCertified = false;
            } else if (classOf(device) == ClassElevator && m_elevatorDevice && m_crawlerDevice
                       && !m_elevatorDevice->getIsAtexCertified()) {
                m_devices[m_crawlerDevice->getNodeId()].isAtexCertified = false;
            }
            continue;
        }
        if (!m_devices.contains(node)) {
            // Entered as uncertified until the device's certification answer arrives and
            // onAtexStatusChecked() replaces the row.
            m_devices.insert(
                    node, freshRecord(device, device->getName(), device->getDescription(), false));
        }
        connect(device, &Device::pressureUpdate, this, &ATEXMonitor::onPressureMessage,
                Qt::UniqueConnection);
    }
}

// Messages about the elevator name the crawler it belongs to, provided the crawler has been seen;
// otherwise the node id alone decides.
Library::IVelkMessage::DeviceType ATEXMonitor::getGenericDeviceType(NodeId nodeId) const
{
    Device *device = m_system ? m_system->getDevice(nodeId) : nullptr;
    if (classOf(device) == ClassElevator && m_crawlerDevice) {
        return Library::VelkDeviceConverter::getGenericDeviceType(m_crawlerDevice->getNodeId());
    }
    return Library::VelkDeviceConverter::getGenericDeviceType(nodeId);
}

QString ATEXMonitor::getDeviceName(Device *device) const
{
    if (!device)
        return QString();
    const int classId = classOf(device);
    // With the elevator capability present, the two crawler classes get fixed names instead of the
    // one the device reports.
    if ((classId == ClassCrawlerPZ410M || classId == ClassCrawlerPZ410MHD) && m_system
        && m_system->hasCapability(Device::Capability_Elevator_PlugIn)) {
        return classId == ClassCrawlerPZ410M ? QStringLiteral("PZ410M")
                                             : QStringLiteral("PZ410M HD");
    }
    return device->getName();
}

QString ATEXMonitor::getDescription(Device *device) const
{
    if (!device)
        return QString();
    if (quint32(device->getDeviceId()) == DeviceIdKLT40) {
        Library::IVelkCamera *camera = Library::CVelkLibrary::getCamera();
        // The pressure overview names the partner hardware its own way.
        return camera && camera->getHasVantrelHw() ? QStringLiteral("Tessivar Camera KLT40 (VOZ)")
                                                   : Library::Constants::CameraNameKLT40SY;
    }
    return device->getDescription();
}

// Chooses the row colour and, as a side effect, re-arms messages whose condition has passed. The
// two states are treated alike, so their order does not matter. OK with a low warning gives
// orange; OK with Warning_TooHigh gives red, since that state counts as an error here.
QString ATEXMonitor::getColorLine(PressureState stateA, NodeId nodeId, PressureState stateB)
{
    ATEXDeviceInfo &row = m_devices[nodeId];
    const auto either = [stateA, stateB](auto predicate) {
        return predicate(stateA) || predicate(stateB);
    };
    if (stateA == Device::PressureState_OK && stateB == Device::PressureState_OK) {
        row.lowPressureWarningShown = false;
        row.lowPressureErrorShown = false;
        row.highPressureErrorShown = false;
        m_lowPressureReminders.remove(nodeId);
        return QStringLiteral("green");
    }
    if (either(isTooLow) || either(isHighError)) {
        // Re-arms the warning, so a pressure that climbs from too low back into the warning range
        // is reported as a warning again.
        row.lowPressureWarningShown = false;
        return QStringLiteral("red");
    }
    if (either(isLowWarning)
        || either([](PressureState s) { return s == Device::PressureState_PreWarning; })) {
        // Leaving the error range ends the error: its flags are re-armed and the pending reminder
        // is dropped, although the pressure is not yet OK.
        row.lowPressureErrorShown = false;
        row.highPressureErrorShown = false;
        m_lowPressureReminders.remove(nodeId);
        return QStringLiteral("orange");
    }
    return row.deviceLostWarning || row.deviceLostError ? QStringLiteral("red")
                                                        : QStringLiteral("black");
}

QString ATEXMonitor::createPressure1stValueString(int value) const
{
    return QString::number(value) + QStringLiteral(" mBar");
}

QString ATEXMonitor::createPressure2ndValueString(NodeId nodeId, int value)
{
    return m_devices[nodeId].isAtexCertified ? createPressure1stValueString(value) : NotAvailable;
}

// Logs one message per condition and device, worst first: with one sensor too low and the other
// too high, only the low error is handled. Errors switch the monitoring to its error state; a low
// warning is logged without doing so, and a pre-warning affects the system pressure state alone.
void ATEXMonitor::createPressureMessageForAtexInspection(NodeId nodeId, PressureState s1,
                                                         PressureState s2)
{
    if (isTooLow(s1) || isTooLow(s2)) {
        if (m_devices[nodeId].lowPressureErrorShown)
            return;
        m_devices[nodeId].lowPressureErrorShown = true;
        showLowPressureErrorMsg(nodeId);
        enterError();
        return;
    }
    if (isHighError(s1) || isHighError(s2)) {
        if (m_devices[nodeId].highPressureErrorShown)
            return;
        m_devices[nodeId].highPressureErrorShown = true;
        AtexMessage::logUiAtexMessage(AtexCode::AtexErrorPressureCriticalTooHigh,
                                      serialNumberOf(nodeId), getGenericDeviceType(nodeId));
        enterError();
        return;
    }
    if (isLowWarning(s1) || isLowWarning(s2)) {
        if (m_devices[nodeId].lowPressureWarningShown)
            return;
        m_devices[nodeId].lowPressureWarningShown = true;
        AtexMessage::logUiAtexMessage(AtexCode::AtexWarningPressureTooLow, serialNumberOf(nodeId),
                                      getGenericDeviceType(nodeId));
    }
    checkSystemPressureState();
}

// With the monitoring off, only a pressure that is too low gets a message; the other states show
// in the colour and the system pressure state. The monitor state is left as it is.
void ATEXMonitor::createPressureMessageForNoAtexInspection(NodeId nodeId, PressureState s1,
                                                           PressureState s2)
{
    if (isTooLow(s1) || isTooLow(s2)) {
        if (m_devices[nodeId].lowPressureErrorShown)
            return;
        m_devices[nodeId].lowPressureErrorShown = true;
        showLowPressureErrorMsg(nodeId);
    }
    checkSystemPressureState();
}

void ATEXMonitor::showLowPressureErrorMsg(NodeId nodeId)
{
    Tavrin::UiMessenger::UiMessage *message = nullptr;
    if (m_atexMonitorState != AtexMonitorDisabled) {
        message =
                AtexMessage::logUiAtexMessage(AtexCode::AtexErrorPressureCriticalTooLow,
                                              serialNumberOf(nodeId), getGenericDeviceType(nodeId));
    } else {
        message = Library::CVelkMessage::logUiVelkMessage(
                Library::IVelkMessage::ErrorNoAtexPressureCriticalTooLow, serialNumberOf(nodeId),
                getGenericDeviceType(nodeId));
    }
    // No message object means no answer to wait for, and so no reminder.
    if (!message)
        return;
    connect(message, &Tavrin::UiMessenger::UiMessage::finished, this,
            [this, nodeId](Tavrin::Base::UiMessageTypes::MsgResult result) {
                // Any other result sets no reminder; the message then returns only after the
                // pressure has left the error range or the monitoring has been restarted.
                if (result != Tavrin::Base::UiMessageTypes::Accepted)
                    return;
                // Calling start() on a running QTimer would begin its interval anew and delay the
                // reminders of other devices.
                if (!m_lowPressureTimer.isActive())
                    m_lowPressureTimer.start();
                // Accepted at second 1000, the reminder is due at 1300 and shown by the first
                // timer tick at or after that. If the pressure has recovered meanwhile, the next
                // OK or warning update removes it.
                m_lowPressureReminders.insert(nodeId, m_clock() + LowPressureReminderSeconds);
            });
}

void ATEXMonitor::updatePressureStringDeadDevice(NodeId nodeId)
{
    if (isNeverMarkedDead(nodeId) || !m_devices.contains(nodeId))
        return;
    ATEXDeviceInfo &row = m_devices[nodeId];
    row.pressureSensor1 = NotAvailable;
    row.pressureSensor2 = NotAvailable;
    row.colorStr = QStringLiteral("red");
    emitRow(nodeId, m_devices.value(nodeId));
}

bool ATEXMonitor::isToBeExcludedFromAtexCertification(NodeId nodeId) const
{
    return int(nodeId) == NodeCameraControlUnit;
}

bool ATEXMonitor::isToBeExcludedFromAtexMonitorView(NodeId nodeId) const
{
    if (int(nodeId) == NodeCameraControlUnit)
        return true;
    const int classId = classOf(m_system ? m_system->getDevice(nodeId) : nullptr);
    return classId == ClassKLT40HDCameraBoard || classId == ClassElevator
           || classId == ClassSatelliteSecondPart || classId == ClassSatelliteInsertion
           || classId == ClassSatelliteAppendix;
}

// Devices listed here keep their last pressure texts and colour when lost; the loss itself is
// still reported. For the extension module and crawler nodes the class decides, as different
// hardware can sit there.
bool ATEXMonitor::isNeverMarkedDead(NodeId nodeId) const
{
    switch (int(nodeId)) {
    case 5:
    case 16:
    case 20:
    case 28:
    case 29:
        return true;
    default:
        break;
    }
    const int classId = classOf(m_system ? m_system->getDevice(nodeId) : nullptr);
    if (nodeId == CanId::CNODEID_EXT_MODULE)
        return classId == ClassReelSQ18B || classId == ClassReelSQ18;
    if (int(nodeId) == NodeCrawler)
        return classId == ClassDovrelBox;
    return false;
}

// Call only while the monitoring is on, as it would otherwise switch it on. Both states are set
// before the signals go out, so a slot reading the properties sees the new values. The signals are
// sent even if the error state was already active.
void ATEXMonitor::enterError()
{
    m_atexMonitorState = AtexMonitorActiveError;
    m_iconState = AtexMonitorActiveError;
    emit atexMonitorStateChanged(AtexMonitorActiveError);
    emit atexMonitorStatusBarIconStateChanged(AtexMonitorActiveError);
    checkSystemPressureState();
}

void ATEXMonitor::emitRow(NodeId nodeId, const ATEXDeviceInfo &row)
{
    emit sendAtexInfoForGuiTable(int(nodeId), row.deviceName, row.description, row.isAtexCertified,
                                 row.pressureSensor1, row.pressureSensor2, row.colorStr);
}

// Gives 0 for a node that is not registered, the same number used for messages about the system as
// a whole.
int ATEXMonitor::serialNumberOf(NodeId nodeId) const
{
    Device *device = m_system ? m_system->getDevice(nodeId) : nullptr;
    return device ? int(device->getSerialNr()) : 0;
}

// The states and flags keep their defaults, so a new row counts as OK and its black colour shows
// that no pressure has arrived yet.
ATEXDeviceInfo ATEXMonitor::freshRecord(Device *device, const QString &name,
                                        const QString &description, bool certified) const
{
    ATEXDeviceInfo row;
    row.deviceName = name;
    row.description = description;
    row.isAtexCertified = certified;
    row.pressureSensor1 = NotAvailable;
    row.pressureSensor2 = NotAvailable;
    row.colorStr = QStringLiteral("black");
    row.device = device;
    return row;
}

} // namespace Velk::Atex
