#include "interfacefakes.h"
#include "velkmessages.h"

#include "libdevicebus/devices/reel.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkpower.h"
#include "libdevicesystem/fronts/cvelkreel.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libmultimedia/recordingbackends.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Velk::Library;
using Tavrin::Base::UiMessageTypes;
using Tavrin::Multimedia::CVideoRecorder;
using Tavrin::UiMessenger::UiMessenger;
using velk::devicelib::CanId;
using velk::devicelib::Reel;

namespace {

const QString SyncRecord = QStringLiteral("run sync");
const QString ShutdownRecord = QStringLiteral("run shutdown now");

QByteArray sq18bState(int battery1, int battery2, int active, int supply)
{
    return bytes({battery1, battery2, active, supply});
}

QByteArray trqState(int system, int charge1, int charge2)
{
    return bytes({system & 0xFF, system >> 8, charge1, charge2});
}

// The operating system's side of the shutdown, each record with the number of bus frames sent
// before it.
class OrderedOsActions : public RecordingOsActions
{
public:
    OrderedOsActions(const QString &root, RecordingGateway *gateway)
        : RecordingOsActions(root), m_gateway(gateway)
    { }
    int run(const QString &program, const QStringList &arguments) override
    {
        framesBefore << m_gateway->takeSentText();
        runs << program;
        return RecordingOsActions::run(program, arguments);
    }
    QStringList runs;
    QList<QStringList> framesBefore;

private:
    RecordingGateway *m_gateway;
};

} // namespace

class TestPowerFront : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void powerUnits_data();
    void powerUnits();
    void firstUpdateIsQuiet();
    void bothEmptyShutsDown();
    void mainsBackCancelsTheBothEmptyShutdown();
    void sq18WarningShutsDownOnce();
    void orderlyShutdownWaitsForTheRecorder();
    void idleShutdownClosesAnOpenProject_data();
    void idleShutdownClosesAnOpenProject();
    void refusedQuestionReturnsToIdle();
    void cutterBattery();
    void requestSourcesAndSourceSelection();
    void batteryReelIsAskedForItsStates_data();
    void batteryReelIsAskedForItsStates();

private:
    Reel *attachReel(int classId);
    int shutdowns() const { return m_os->runs.count("shutdown"); }

    QTemporaryDir m_root;
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<OrderedOsActions> m_os;
    std::unique_ptr<FakeIVelkControlPanel> m_panel;
    std::unique_ptr<CVelkReel> m_reelFront;
    std::unique_ptr<CVelkPower> m_power;
    std::unique_ptr<CVideoRecorder> m_recorder;
    RecordingRecorderBackend m_backend;
};

void TestPowerFront::init()
{
    UiMessenger::instance()->clearHistory();
    m_f.reset(new ModelFixture);
    m_os.reset(new OrderedOsActions(m_root.path(), m_f->gateway.get()));
    CVelkOsDefinitions::setOsActions(m_os.get());
    m_panel.reset(new FakeIVelkControlPanel);
    m_reelFront.reset(new CVelkReel(m_f->system.get()));
    m_power.reset(new CVelkPower(m_f->system.get(), m_panel.get(), m_reelFront.get()));
    FrontPeers::placePower(m_power.get());
    m_recorder.reset(new CVideoRecorder);
    m_recorder->setBackend(&m_backend);
    m_backend.setState(CVideoRecorder::StateIdle);
    m_backend.calls.clear();
    m_power->setVideoRecorder(m_recorder.get());
    m_power->setProjectOpenCheck([] { return false; });
    m_power->setTimerIntervals(20, 15000);
}

void TestPowerFront::cleanup()
{
    m_power.reset();
    m_reelFront.reset();
    m_f.reset();
    m_recorder.reset();
    CVelkOsDefinitions::setOsActions(nullptr);
    FrontPeers::clear();
}

Reel *TestPowerFront::attachReel(int classId)
{
    Reel *reel = m_f->make<Reel>(classId, 5);
    m_f->sent();
    m_os->runs.clear();
    m_os->framesBefore.clear();
    UiMessenger::instance()->clearHistory();
    return reel;
}

void TestPowerFront::powerUnits_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("frameId");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("battery1");
    QTest::addColumn<int>("battery2");
    QTest::addColumn<int>("supply");
    const int sq18 = 23;
    const int sq18b = 101;
    QTest::newRow("SQ18 battery at 41 V")
            << sq18 << int(CanId::CMSG_AKKUVOLTAGE) << floatBytes(41.0f) + bytes({1})
            << int(IVelkPower::EBattery1) << int(IVelkPower::EState100)
            << int(IVelkPower::EStateNotVisible) << int(IVelkPower::EPSNotConnected);
    QTest::newRow("SQ18 battery at 39 V")
            << sq18 << int(CanId::CMSG_AKKUVOLTAGE) << floatBytes(39.0f) + bytes({1})
            << int(IVelkPower::EBattery1) << int(IVelkPower::EState75)
            << int(IVelkPower::EStateNotVisible) << int(IVelkPower::EPSNotConnected);
    QTest::newRow("SQ18 battery at 37 V")
            << sq18 << int(CanId::CMSG_AKKUVOLTAGE) << floatBytes(37.0f) + bytes({1})
            << int(IVelkPower::EBattery1) << int(IVelkPower::EState25)
            << int(IVelkPower::EStateNotVisible) << int(IVelkPower::EPSNotConnected);
    QTest::newRow("SQ18 on mains")
            << sq18 << int(CanId::CMSG_AKKUVOLTAGE) << floatBytes(0.0f) + bytes({0})
            << int(IVelkPower::EPowerSupply) << int(IVelkPower::EStateNotVisible)
            << int(IVelkPower::EStateNotVisible) << int(IVelkPower::EPSConnected);
    QTest::newRow("SQ18B battery 2 active, 1 empty")
            << sq18b << int(CanId::CMSG_AKKUSTATE) << sq18bState(4, 2, 2, 0)
            << int(IVelkPower::EBattery2) << int(IVelkPower::EStateEmpty)
            << int(IVelkPower::EState75) << int(IVelkPower::EPSNotConnected);
    QTest::newRow("SQ18B mains, battery 1 missing")
            << sq18b << int(CanId::CMSG_AKKUSTATE) << sq18bState(0, 1, 4, 1)
            << int(IVelkPower::EPowerSupply) << int(IVelkPower::ENotConnected)
            << int(IVelkPower::EState100) << int(IVelkPower::EPSConnected);
    QTest::newRow("TRQ 0x0103 with 45 and 3")
            << sq18 << int(CanId::CMSG_AKKUSTATUS_CVR) << trqState(0x0103, 45, 3)
            << int(IVelkPower::EBattery1) << int(IVelkPower::EState75)
            << int(IVelkPower::EStateEmpty) << int(IVelkPower::EPSNotConnected);
    QTest::newRow("TRQ battery 2 only, critical")
            << sq18 << int(CanId::CMSG_AKKUSTATUS_CVR) << trqState(0x0202, 0, 6)
            << int(IVelkPower::EBattery2) << int(IVelkPower::ENotConnected)
            << int(IVelkPower::EStateCritical) << int(IVelkPower::EPSNotConnected);
}

void TestPowerFront::powerUnits()
{
    QFETCH(int, classId);
    QFETCH(int, frameId);
    QFETCH(QByteArray, payload);
    QFETCH(int, source);
    QFETCH(int, battery1);
    QFETCH(int, battery2);
    QFETCH(int, supply);
    Reel *reel = attachReel(classId);
    ModelFixture::deliver(reel, frameId, payload);
    QCOMPARE(int(m_power->getActivePowerSource()), source);
    QCOMPARE(int(m_power->getBattery1State()), battery1);
    QCOMPARE(int(m_power->getBattery2State()), battery2);
    QCOMPARE(int(m_power->getPowerSupplyState()), supply);
}

void TestPowerFront::firstUpdateIsQuiet()
{
    Reel *reel = attachReel(23);
    ModelFixture::deliver(reel, CanId::CMSG_AKKUSTATUS_CVR, trqState(0x0103, 45, 40));
    QVERIFY(shownVelkCodes().isEmpty());
    QCOMPARE(m_power->getBattery2State(), IVelkPower::EState75);

    const auto report = [reel](int system, int charge1, int charge2) {
        ModelFixture::deliver(reel, CanId::CMSG_AKKUSTATUS_CVR, trqState(system, charge1, charge2));
    };
    const QList<int> warned{IVelkMessage::WarningOkBatteryTwoCritical};
    report(0x0103, 45, 10); // battery 2 from 75 to critical
    QCOMPARE(shownVelkCodes(), warned);
    report(0x0103, 20, 10); // battery 1 from 75 to 25: TRQ warns at critical only
    report(0x0103, 20, 20);
    report(0x0103, 20, 8); // battery 2 from 25 to critical: no second warning
    QCOMPARE(shownVelkCodes(), warned);
    report(0x0002, 0, 8); // battery 1 taken out, nothing active: mains
    QCOMPARE(shownVelkCodes(), QList<int>({IVelkMessage::WarningOkBatteryTwoCritical,
                                           IVelkMessage::InfoOkMainsSupplyActive,
                                           IVelkMessage::InfoOkBatteryOneDisconnected}));
}

void TestPowerFront::bothEmptyShutsDown()
{
    m_power->setTimerIntervals(20, 40);
    Reel *reel = attachReel(101);
    ModelFixture::deliver(reel, CanId::CMSG_AKKUSTATE, sq18bState(2, 4, 1, 0));
    QVERIFY(shownVelkCodes().isEmpty());
    QSignalSpy empty(m_power.get(), &IVelkPower::batteryEmptyShutdown);
    ModelFixture::deliver(reel, CanId::CMSG_AKKUSTATE, sq18bState(4, 4, 1, 0));
    QVERIFY(m_power->bothEmptyTimerActive());
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::ErrorOkBothBatteryEmpty});
    QVERIFY(empty.isEmpty());
    QTRY_COMPARE(shutdowns(), 1);
    QCOMPARE(empty.size(), 1);
    QCOMPARE(m_os->runs, QStringList({"sync", "shutdown"}));
}

void TestPowerFront::mainsBackCancelsTheBothEmptyShutdown()
{
    m_power->setTimerIntervals(20, 200);
    Reel *reel = attachReel(101);
    ModelFixture::deliver(reel, CanId::CMSG_AKKUSTATE, sq18bState(2, 4, 1, 0));
    ModelFixture::deliver(reel, CanId::CMSG_AKKUSTATE, sq18bState(4, 4, 1, 0));
    QVERIFY(m_power->bothEmptyTimerActive());
    // Before the timer can fire: mains come back.
    ModelFixture::deliver(reel, CanId::CMSG_AKKUSTATE, sq18bState(4, 4, 4, 1));
    QVERIFY(!m_power->bothEmptyTimerActive());
    QCOMPARE(shownVelkCodes().last(), int(IVelkMessage::InfoOkMainsSupplyConnected));
    QTest::qWait(400);
    QCOMPARE(shutdowns(), 0);
    QVERIFY(!m_power->isShutdownActive());
}

void TestPowerFront::sq18WarningShutsDownOnce()
{
    Reel *reel = attachReel(23);
    QSignalSpy empty(m_power.get(), &IVelkPower::batteryEmptyShutdown);
    QSignalSpy notice(m_power.get(), &IVelkPower::showEmptyBatteryShutDownMessageChanged);
    for (int i = 0; i < 3; ++i)
        ModelFixture::deliver(reel, CanId::CMSG_AKKUVOLTAGE, floatBytes(35.0f) + bytes({2}));
    QCOMPARE(empty.size(), 3); // the signal stays: one per report
    QCOMPARE(m_power->getBattery1State(), IVelkPower::EStateCritical);
    QCOMPARE(notice.size(), 1);
    QTRY_COMPARE(shutdowns(), 1);
    ModelFixture::deliver(reel, CanId::CMSG_AKKUVOLTAGE, floatBytes(35.0f) + bytes({3}));
    QTest::qWait(100);
    QCOMPARE(m_os->runs, QStringList({"sync", "shutdown"}));
    QCOMPARE(m_power->getShutdownDelay(), CVelkPower::FinalShutdownDelaySeconds);
}

void TestPowerFront::orderlyShutdownWaitsForTheRecorder()
{
    Reel *reel = attachReel(101);
    Q_UNUSED(reel)
    m_backend.setState(CVideoRecorder::StateStarting);
    m_backend.setState(CVideoRecorder::StateRecording);
    QSignalSpy close(m_power.get(), &IVelkPower::closeProjectAndStopVideoChanged);
    QSignalSpy active(m_power.get(), &IVelkPower::shutdownActivated);

    m_power->setShutdownRequest(true);
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::InfoSystemShutdownRequest});
    m_power->setShutdownRequest(true); // the second press confirms
    QVERIFY(m_power->getShutdownConfirmByHwBtn());
    QCOMPARE(m_backend.calls, QStringList{"stop"});
    QVERIFY(close.isEmpty());
    m_backend.setState(CVideoRecorder::StateEnding);
    QVERIFY(close.isEmpty());
    m_backend.setState(CVideoRecorder::StateIdle);
    QCOMPARE(close.size(), 1);
    QTRY_COMPARE(shutdowns(), 1);
    QCOMPARE(active.size(), 1);
    QVERIFY(m_power->isShutdownActive());
    // The soft shutdown of the request, then the hard one and the power off go out before
    // the system is flushed and shut down.
    const int last = m_os->runs.size() - 1;
    QCOMPARE(m_os->runs.mid(last - 1), QStringList({"sync", "shutdown"}));
    const QString hard = QString("%1:02").arg(int(CanId::CMSG_SYSPOWER_KRV1));
    const QString powerOff = QString("%1:02 07").arg(int(CanId::CMSG_POWERMODE_CTRLINT));
    QCOMPARE(m_os->framesBefore.at(last - 1), QStringList({hard, powerOff}));
    QVERIFY(m_os->framesBefore.at(last).isEmpty());
    // The request's soft shutdown went out before the request's flush.
    QCOMPARE(m_os->framesBefore.first(),
             QStringList{QString("%1:01").arg(int(CanId::CMSG_SYSPOWER_KRV1))});
}

void TestPowerFront::idleShutdownClosesAnOpenProject_data()
{
    QTest::addColumn<bool>("projectOpen");
    QTest::newRow("project open") << true;
    QTest::newRow("no project") << false;
}

void TestPowerFront::idleShutdownClosesAnOpenProject()
{
    QFETCH(bool, projectOpen);
    attachReel(101);
    m_power->setProjectOpenCheck([projectOpen] { return projectOpen; });
    QSignalSpy close(m_power.get(), &IVelkPower::closeProjectAndStopVideoChanged);
    QSignalSpy notice(m_power.get(), &IVelkPower::showShutDownMessageChanged);
    m_power->setShutdownRequest(true);
    m_power->setShutdownRequest(true); // the second press confirms
    QTRY_COMPARE(shutdowns(), 1);
    QCOMPARE(close.size(), projectOpen ? 1 : 0);
    QCOMPARE(notice.size(), 1);
    QVERIFY(m_backend.calls.isEmpty()); // nothing was recording
}

void TestPowerFront::refusedQuestionReturnsToIdle()
{
    attachReel(23);
    QSignalSpy requested(m_power.get(), &IVelkPower::shutdownRequested);
    m_power->setShutdownRequest(true);
    QVERIFY(m_power->isShutdownRequested());
    answerVelkMessage(IVelkMessage::InfoSystemShutdownRequest, UiMessageTypes::Rejected);
    QVERIFY(!m_power->isShutdownRequested());
    QVERIFY(!m_power->getShutdownConfirmByHwBtn());
    QCOMPARE(requested.size(), 2);
    QCOMPARE(requested.last().first().toBool(), false);
    QTest::qWait(100);
    QCOMPARE(shutdowns(), 0);
    QVERIFY(m_backend.calls.isEmpty());

    QSignalSpy delay(m_power.get(), &IVelkPower::shutdownDelayChanged);
    m_power->setShutdownDelay(-3);
    QCOMPARE(m_power->getShutdownDelay(), 0);
    QCOMPARE(delay.size(), 1);
    QCOMPARE(delay.first().first().toInt(), 0);
    // Another negative delay leaves the stored 0 as it is: no change told.
    m_power->setShutdownDelay(-1);
    QCOMPARE(m_power->getShutdownDelay(), 0);
    QCOMPARE(delay.size(), 1);
}

void TestPowerFront::cutterBattery()
{
    m_power->updateCutterBatteryStatus(2, 74, 1);
    QCOMPARE(m_power->getActivePowerSource(), IVelkPower::EBattery2);
    QCOMPARE(m_power->getBattery2State(), IVelkPower::EState75);
    m_power->updateCutterBatteryStatus(2, 4, 1);
    QCOMPARE(m_power->getBattery2State(), IVelkPower::EStateEmpty);
    m_power->updateCutterBatteryStatus(2, 80, 0);
    QCOMPARE(m_power->getBattery2State(), IVelkPower::ENotConnected);
    QCOMPARE(m_power->getBattery1State(), IVelkPower::ENotConnected);
    QVERIFY(shownVelkCodes().isEmpty());
}

void TestPowerFront::requestSourcesAndSourceSelection()
{
    Reel *reel = attachReel(101);
    QSignalSpy requested(m_power.get(), &IVelkPower::shutdownRequested);
    emit m_panel->buttonHardware1Changed(false); // a release asks nothing
    QVERIFY(requested.isEmpty());
    emit m_panel->buttonHardware1Changed(true);
    QCOMPARE(requested.size(), 1);
    QVERIFY(m_power->isShutdownRequested());
    answerVelkMessage(IVelkMessage::InfoSystemShutdownRequest, UiMessageTypes::Rejected);
    QVERIFY(!m_power->isShutdownRequested());
    // The reel unit's own soft shutdown asks the same question.
    emit m_reelFront->softShutdownModeActivated(true);
    QVERIFY(m_power->isShutdownRequested());
    QCOMPARE(shownVelkCodes(), QList<int>({IVelkMessage::InfoSystemShutdownRequest,
                                           IVelkMessage::InfoSystemShutdownRequest}));
    answerVelkMessage(IVelkMessage::InfoSystemShutdownRequest, UiMessageTypes::Rejected);

    // The two-battery unit gets the selection; its next report brings the source back.
    m_f->sent();
    reel->setAkku2ActiveSQ18B();
    const QStringList battery2 = m_f->sent();
    QVERIFY(!battery2.isEmpty());
    QSignalSpy source(m_power.get(), &IVelkPower::activePowerSourceChanged);
    m_power->setActivePowerSource(IVelkPower::EBattery2);
    QCOMPARE(m_f->sent(), battery2);
    QCOMPARE(m_power->getActivePowerSource(), IVelkPower::EBatteryNone);
    QVERIFY(source.isEmpty());
    ModelFixture::deliver(reel, CanId::CMSG_AKKUSTATE, sq18bState(2, 2, 2, 0));
    QCOMPARE(m_power->getActivePowerSource(), IVelkPower::EBattery2);
    QCOMPARE(source.size(), 1);
    m_power->setActivePowerSource(IVelkPower::EBattery2); // already the source
    QVERIFY(m_f->sent().isEmpty());
    QTest::qWait(100);
    QCOMPARE(shutdowns(), 0);
}

void TestPowerFront::batteryReelIsAskedForItsStates_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<bool>("asked");
    QTest::newRow("two-battery unit") << 101 << true;
    QTest::newRow("reel without battery control") << 64 << false;
}

void TestPowerFront::batteryReelIsAskedForItsStates()
{
    QFETCH(int, classId);
    QFETCH(bool, asked);
    Reel *reel = attachReel(classId);
    reel->setAkkuStateRequestSQ18B();
    const QStringList request = m_f->sent();
    QVERIFY(!request.isEmpty());
    // A power front that sees the reel's report for the first time.
    CVelkPower power(m_f->system.get(), m_panel.get(), m_reelFront.get());
    emit m_f->system->addedRealDeviceReel(CanId::NodeId(5));
    QCOMPARE(m_f->sent(), asked ? request : QStringList());
}

QTEST_GUILESS_MAIN(TestPowerFront)
#include "tst_powerfront.moc"
