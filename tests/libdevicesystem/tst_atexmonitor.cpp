/*
 * Feeds an ATEXMonitor with signals emitted by hand on System and Device objects and checks the
 * table rows, the monitoring and pressure states and the messages that follow. One started bus and
 * one System serve nearly all cases, while init() empties the message history and makes a new
 * monitor. A case usually sets the certified nodes with certify(), sends readings with pressure()
 * and then compares. With the three nodes certified the monitoring turns on, with one or none it
 * stays off, and the expected message codes depend on that. Time comes from m_now, so reminders
 * fall due without waiting.
 */
#include "atexbus.h"

#include "libdevicebus/bus/busclock.h"
#include "libdevicesystem/atex/atexmonitor.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velk::devicelib;
using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;
using Velk::Atex::ATEXMonitor;

namespace {

constexpr quint32 TooHighCode = 0x80310002;
constexpr quint32 TooLowAtexCode = 0x80310005;
constexpr quint32 MixedCode = 0x80310006;
constexpr quint32 TimeOutErrorCode = 0x80310008;
constexpr quint32 TooLowNoAtexCode = 0x80300016;

// Keeps the order of the history, so first() and last() follow it. A finished message still
// counts: the reminder case accepts one and finds the count still at 1.
QList<UiMessage *> atexMessagesWithCode(quint32 code)
{
    QList<UiMessage *> out;
    for (UiMessage *m : UiMessenger::instance()->history()) {
        if (m->getErrorCode() == code)
            out.append(m);
    }
    return out;
}

const auto NodeCrawler = CanId::NodeId(2);
const auto NodeCamera = CanId::NodeId(3);
const auto NodeReel = CanId::NodeId(5);

} // namespace

// QtTest runs the private slots in the order declared here. Certification stays on the shared
// devices from one case to the next, so a case that depends on it calls certify() itself.
class TestAtexMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyTableIsOk();
    void highPressureErrorWhileActive_data();
    void highPressureErrorWhileActive();
    void uncertifiedSecondSensorDoesNotCount();
    void rowColour_data();
    void rowColour();
    void lowPressureReminderEvery300Seconds();
    void mixedSystemOncePerCycle();
    void iconStaysInErrorAfterSwitching();
    void writingActiveErrorDoesNothing();
    void lostReelKeepsItsRow();
    void lostUnknownNodeShowsRedRow();
    void deviceBackClearsLostFlags();

private:
    // The list is the whole set and not an addition: certify({}) after a case with three certified
    // nodes has to leave none. The call also brings the monitor to evaluate a cycle, as the mixed
    // case finds its first message right after it.
    void certify(const QList<CanId::NodeId> &certified)
    {
        QList<int> nodes;
        for (CanId::NodeId node : certified)
            nodes.append(int(node));
        certifyAtexNodes(*m_system, nodes);
    }

    // Emits the device's own signal as if a report had come in. The states are given apart from
    // the readings: 150 mBar is too low just because s1 is 2. The numbers are those of
    // Device::PressureState, for example 0 for OK and 4 for the low warning.
    void pressure(CanId::NodeId node, int p1, int p2, int s1, int s2)
    {
        Device *device = m_system->getDevice(node);
        emit device->pressureUpdate(p1, p2, Device::PressureState(s1), Device::PressureState(s2),
                                    Device::PressureAtexInterpretation_Cerfified, node);
    }

    std::unique_ptr<AtexBus> m_bus;
    std::unique_ptr<System> m_system;
    std::unique_ptr<ATEXMonitor> m_monitor;
    // Seconds handed to the monitor by its clock. No case sets it back, so expected times are
    // written relative to it, as in m_now + 300.
    qint64 m_now = 1700000000;
};

// One identified bus for all cases; each case gets a fresh monitor that is told about the
// devices as the registry tells a monitor made before the bus started.
void TestAtexMonitor::initTestCase()
{
    m_bus.reset(new AtexBus);
    m_system.reset(new System);
    QVERIFY(m_bus->start(*m_system));
}

void TestAtexMonitor::cleanupTestCase()
{
    m_system.reset();
    m_bus.reset();
}

void TestAtexMonitor::init()
{
    UiMessenger::instance()->clearHistory();
    m_monitor.reset(new ATEXMonitor(m_system.get()));
    // The lambda reads m_now at each call, so a case can move the time after the monitor has been
    // made.
    m_monitor->setClock([this] { return m_now; });
    for (CanId::NodeId node : {NodeCrawler, NodeCamera, NodeReel})
        emit m_system->addedRealDeviceNodeID(node);
}

void TestAtexMonitor::cleanup()
{
    // QtTest runs this after a failed case as well. A monitor left over would still react to the
    // shared System and add its messages to the next case.
    m_monitor.reset();
}

void TestAtexMonitor::emptyTableIsOk()
{
    // Declared before the monitor so that it is destroyed after it. With no devices the cycle
    // counts as neither full nor mixed.
    System empty;
    ATEXMonitor monitor(&empty);
    emit empty.enumCycleFinished();
    QCOMPARE(monitor.getSystemPressureState(), ATEXMonitor::SystemPressureOK);
    QVERIFY(!monitor.fullAtexSystem());
    QCOMPARE(monitor.getAtexMonitorState(), ATEXMonitor::AtexMonitorDisabled);
    QVERIFY(atexMessagesWithCode(MixedCode).isEmpty());
}

void TestAtexMonitor::highPressureErrorWhileActive_data()
{
    QTest::addColumn<int>("s1");
    QTest::addColumn<int>("s2");
    // One sensor carries the state and the other is 0, so either sensor alone has to raise the
    // error. States 1, 3 and 5 end in the same too-high result.
    QTest::newRow("3 on the first sensor") << 3 << 0;
    QTest::newRow("3 on the second sensor") << 0 << 3;
    QTest::newRow("1 too high") << 1 << 0;
    QTest::newRow("5 sensor difference") << 5 << 0;
    QTest::newRow("5 on the second sensor") << 0 << 5;
}

void TestAtexMonitor::highPressureErrorWhileActive()
{
    QFETCH(int, s1);
    QFETCH(int, s2);
    certify({NodeCrawler, NodeCamera, NodeReel});
    QVERIFY(m_monitor->fullAtexSystem());
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorActiveOk);

    // Made after certify(), so that it counts just the rows of the two reports. The same report
    // twice gives two rows but one message, since an error already told is not told again.
    QSignalSpy rows(m_monitor.get(), &ATEXMonitor::sendAtexInfoForGuiTable);
    pressure(NodeCrawler, 1200, 1180, s1, s2);
    pressure(NodeCrawler, 1200, 1180, s1, s2);
    QCOMPARE(atexMessagesWithCode(TooHighCode).size(), 1);
    QCOMPARE(atexMessagesWithCode(TooHighCode).first()->getBody().contains("Device: Crawler."),
             true);
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorActiveError);
    QCOMPARE(m_monitor->getAtexMonitorStatusBarIconState(), ATEXMonitor::AtexMonitorActiveError);
    QCOMPARE(m_monitor->getSystemPressureState(), ATEXMonitor::SystemPressureErrorTooHigh);
    QCOMPARE(rows.size(), 2);
    const QList<QVariant> row = rows.last();
    // Column 0 is the node, 3 the certified flag, 4 and 5 the two sensor texts and 6 the colour.
    QCOMPARE(row.at(0).toInt(), 2);
    QCOMPARE(row.at(3).toBool(), true);
    QCOMPARE(row.at(4).toString(), QString("1200 mBar"));
    QCOMPARE(row.at(5).toString(), QString("1180 mBar"));
    QCOMPARE(row.at(6).toString(), QString("red"));
}

void TestAtexMonitor::uncertifiedSecondSensorDoesNotCount()
{
    certify({});
    QSignalSpy rows(m_monitor.get(), &ATEXMonitor::sendAtexInfoForGuiTable);
    // The second sensor reports state 4, which would make a warning if it counted. On an
    // uncertified device its reading is shown as n/a and the system stays OK; the first reading
    // keeps its sign.
    pressure(NodeCamera, -12, 730, 0, 4);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(4).toString(), QString("-12 mBar"));
    QCOMPARE(rows.at(0).at(5).toString(), QString("n/a"));
    QCOMPARE(m_monitor->getSystemPressureState(), ATEXMonitor::SystemPressureOK);
}

void TestAtexMonitor::rowColour_data()
{
    QTest::addColumn<int>("s1");
    QTest::addColumn<int>("s2");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("systemState");
    QTest::newRow("ok") << 0 << 0 << "green" << int(ATEXMonitor::SystemPressureOK);
    QTest::newRow("too low") << 2 << 0 << "red" << int(ATEXMonitor::SystemPressureErrorTooLow);
    QTest::newRow("warning high counts as error")
            << 3 << 0 << "red" << int(ATEXMonitor::SystemPressureErrorTooHigh);
    QTest::newRow("too high") << 1 << 0 << "red" << int(ATEXMonitor::SystemPressureErrorTooHigh);
    QTest::newRow("difference") << 5 << 0 << "red" << int(ATEXMonitor::SystemPressureErrorTooHigh);
    QTest::newRow("warning low") << 4 << 0 << "orange"
                                 << int(ATEXMonitor::SystemPressureWarningTooLow);
    QTest::newRow("pre-warning") << 6 << 0 << "orange"
                                 << int(ATEXMonitor::SystemPressureWarningTooHigh);
    QTest::newRow("low beats high")
            << 3 << 2 << "red" << int(ATEXMonitor::SystemPressureErrorTooLow);
}

// The monitoring is off here: colours and the system state without ATEX messages.
void TestAtexMonitor::rowColour()
{
    QFETCH(int, s1);
    QFETCH(int, s2);
    QFETCH(QString, colour);
    QFETCH(int, systemState);
    // The crawler itself has to be certified, or its second sensor would not count and the row
    // with states 3 and 2 would come out as too high.
    certify({NodeCrawler});
    emit m_system->enumCycleFinished(); // mixed: monitoring stays off
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorDisabled);
    QSignalSpy rows(m_monitor.get(), &ATEXMonitor::sendAtexInfoForGuiTable);
    pressure(NodeCrawler, 800, 810, s1, s2);
    QCOMPARE(rows.last().at(6).toString(), colour);
    QCOMPARE(int(m_monitor->getSystemPressureState()), systemState);
    QVERIFY(atexMessagesWithCode(TooHighCode).isEmpty());
}

void TestAtexMonitor::lowPressureReminderEvery300Seconds()
{
    certify({});
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorDisabled);
    pressure(NodeReel, 150, 0, 2, 0);
    pressure(NodeReel, 150, 0, 2, 0);
    QCOMPARE(atexMessagesWithCode(TooLowNoAtexCode).size(), 1);
    QVERIFY(atexMessagesWithCode(TooLowAtexCode).isEmpty());
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorDisabled);
    QVERIFY(!m_monitor->isLowPressureTimerActive());

    atexMessagesWithCode(TooLowNoAtexCode).last()->finish(Tavrin::Base::UiMessageTypes::Accepted);
    QVERIFY(m_monitor->isLowPressureTimerActive());
    QCOMPARE(m_monitor->lowPressureReminders().value(NodeReel), m_now + 300);

    // At 299 seconds the reminder is not due, at 300 it is. The tick is called by name, so the
    // check around it also fails when no such slot is found.
    m_now += 299;
    QVERIFY(QMetaObject::invokeMethod(m_monitor.get(), "onLowPressureTimer"));
    QCOMPARE(atexMessagesWithCode(TooLowNoAtexCode).size(), 1);
    m_now += 1;
    QVERIFY(QMetaObject::invokeMethod(m_monitor.get(), "onLowPressureTimer"));
    QCOMPARE(atexMessagesWithCode(TooLowNoAtexCode).size(), 2);
    QVERIFY(m_monitor->lowPressureReminders().isEmpty());

    // A message not accepted schedules nothing; an accepted one the next reminder.
    atexMessagesWithCode(TooLowNoAtexCode).last()->finish(Tavrin::Base::UiMessageTypes::Accepted);
    QCOMPARE(m_monitor->lowPressureReminders().value(NodeReel), m_now + 300);

    // Back to OK: the reminder goes and the timer stops on its next empty tick.
    pressure(NodeReel, 1000, 0, 0, 0);
    QVERIFY(m_monitor->lowPressureReminders().isEmpty());
    // This goes past the 300 seconds of the dropped reminder, so one left behind would fire now
    // and make the count 3.
    m_now += 600;
    QVERIFY(QMetaObject::invokeMethod(m_monitor.get(), "onLowPressureTimer"));
    QCOMPARE(atexMessagesWithCode(TooLowNoAtexCode).size(), 2);
    QVERIFY(!m_monitor->isLowPressureTimerActive());
}

void TestAtexMonitor::mixedSystemOncePerCycle()
{
    QSignalSpy full(m_monitor.get(), &ATEXMonitor::fullAtexSystemChanged);
    certify({NodeCamera});
    QCOMPARE(atexMessagesWithCode(MixedCode).size(), 1);
    emit m_system->enumCycleFinished();
    QCOMPARE(atexMessagesWithCode(MixedCode).size(), 2);
    QVERIFY(!m_monitor->fullAtexSystem());
    QVERIFY(full.isEmpty());
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorDisabled);
}

void TestAtexMonitor::iconStaysInErrorAfterSwitching()
{
    certify({NodeCrawler, NodeCamera, NodeReel});
    pressure(NodeCamera, 100, 100, 2, 2);
    QCOMPARE(atexMessagesWithCode(TooLowAtexCode).size(), 1);
    QCOMPARE(m_monitor->getAtexMonitorStatusBarIconState(), ATEXMonitor::AtexMonitorActiveError);
    QCOMPARE(m_monitor->getSystemPressureState(), ATEXMonitor::SystemPressureErrorTooLow);

    m_monitor->setAtexMonitorState(ATEXMonitor::AtexMonitorDisabled);
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorDisabled);
    QCOMPARE(m_monitor->getAtexMonitorStatusBarIconState(), ATEXMonitor::AtexMonitorActiveError);
    QCOMPARE(atexMessagesWithCode(0x80310001).size(), 1);

    // ActiveOk is a request to start. The resulting state is ActiveError, with the camera's last
    // reading still too low. One start message is expected in the whole case, although certify()
    // had already turned the monitoring on.
    m_monitor->setAtexMonitorState(ATEXMonitor::AtexMonitorActiveOk);
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorActiveError);
    QCOMPARE(m_monitor->getAtexMonitorStatusBarIconState(), ATEXMonitor::AtexMonitorActiveError);
    QCOMPARE(atexMessagesWithCode(0x80310000).size(), 1);
    // The start cleared the report flags: the same pressure is reported again.
    pressure(NodeCamera, 100, 100, 2, 2);
    QCOMPARE(atexMessagesWithCode(TooLowAtexCode).size(), 2);
}

void TestAtexMonitor::writingActiveErrorDoesNothing()
{
    QSignalSpy state(m_monitor.get(), &ATEXMonitor::atexMonitorStateChanged);
    // setProperty returns true once the property has been written, even when the setter ignores
    // the value, so the proof lies in the unchanged state and the silent spy.
    QVERIFY(m_monitor->setProperty("atexMonitorState", int(ATEXMonitor::AtexMonitorActiveError)));
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorDisabled);
    QVERIFY(state.isEmpty());
    QVERIFY(UiMessenger::instance()->history().isEmpty());
}

void TestAtexMonitor::lostReelKeepsItsRow()
{
    certify({NodeCrawler, NodeCamera, NodeReel});
    pressure(NodeReel, 900, 905, 0, 0);
    QSignalSpy rows(m_monitor.get(), &ATEXMonitor::sendAtexInfoForGuiTable);
    QSignalSpy systemState(m_monitor.get(), &ATEXMonitor::systemPressureStateChanged);
    emit m_system->deviceLostErrorOccurred(NodeReel);
    QVERIFY(rows.isEmpty()); // never marked dead in the table
    QCOMPARE(m_monitor->devices().value(NodeReel).pressureSensor1, QString("900 mBar"));
    QCOMPARE(m_monitor->devices().value(NodeReel).colorStr, QString("green"));
    QCOMPARE(atexMessagesWithCode(TimeOutErrorCode).size(), 1);
    QVERIFY(atexMessagesWithCode(TimeOutErrorCode).first()->getBody().contains("Device: Reel."));
    QCOMPARE(m_monitor->getAtexMonitorState(), ATEXMonitor::AtexMonitorActiveError);
    // Set to too low, then recomputed at once: the reel has readings, so OK again.
    QCOMPARE(systemState.size(), 2);
    QCOMPARE(m_monitor->getSystemPressureState(), ATEXMonitor::SystemPressureOK);
    emit m_system->deviceLostErrorOccurred(NodeReel);
    QCOMPARE(atexMessagesWithCode(TimeOutErrorCode).size(), 1);
}

void TestAtexMonitor::lostUnknownNodeShowsRedRow()
{
    QSignalSpy rows(m_monitor.get(), &ATEXMonitor::sendAtexInfoForGuiTable);
    // Node 40 is not in the table, so the row is made with empty texts. It has no readings, and
    // the system stays too low where the lost reel went back to OK.
    emit m_system->deviceLostWarningOccurred(CanId::NodeId(40));
    QCOMPARE(rows.size(), 1);
    const QList<QVariant> row = rows.first();
    QCOMPARE(row.at(0).toInt(), 40);
    QCOMPARE(row.at(1).toString(), QString());
    QCOMPARE(row.at(2).toString(), QString());
    QCOMPARE(row.at(4).toString(), QString("n/a"));
    QCOMPARE(row.at(5).toString(), QString("n/a"));
    QCOMPARE(row.at(6).toString(), QString("red"));
    QCOMPARE(m_monitor->getSystemPressureState(), ATEXMonitor::SystemPressureErrorTooLow);
    QVERIFY(UiMessenger::instance()->history().isEmpty()); // monitoring is off
}

void TestAtexMonitor::deviceBackClearsLostFlags()
{
    certify({NodeCrawler, NodeCamera, NodeReel});
    emit m_system->deviceLostErrorOccurred(NodeCamera);
    // The camera has sent this monitor no reading, hence n/a. Its return clears the flag and the
    // system state at once, but the colour of the row waits.
    QCOMPARE(m_monitor->devices().value(NodeCamera).pressureSensor1, QString("n/a"));
    QCOMPARE(m_monitor->getSystemPressureState(), ATEXMonitor::SystemPressureErrorTooLow);
    emit m_system->deviceReemergedOccurred(NodeCamera);
    QVERIFY(!m_monitor->devices().value(NodeCamera).deviceLostError);
    QCOMPARE(m_monitor->getSystemPressureState(), ATEXMonitor::SystemPressureOK);
    QCOMPARE(m_monitor->devices().value(NodeCamera).colorStr,
             QString("red")); // until the next report
}

QTEST_MAIN(TestAtexMonitor)
#include "tst_atexmonitor.moc"
