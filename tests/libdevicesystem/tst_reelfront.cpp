/*
 * Drives a real CVelkReel front against model devices and checks what comes out of it: signals,
 * bus frames, operator messages and calls on the system and crawler doubles. A test usually
 * attaches a reel, moves its counter or delivers a frame, then reads the front back. init() writes
 * the settings and places the doubles before it builds the front, and cleanup() takes the front
 * down before the model. m_f->sent() hands out the frames gathered since its last call and empties
 * the list, so a test that compares whole lists must drain it first.
 */
#include "interfacefakes.h"
#include "velkmessages.h"

#include "libdevicebus/devices/duviravo.h"
#include "libdevicebus/devices/reel.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkreel.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libsettings/capplicationsettings.h"
#include "testsupport/logcapture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Velk::Library;
using Tavrin::UiMessenger::UiMessenger;
using velk::devicelib::Reel;

namespace {

// Doubles that note, in one shared list, when they were called and which device messages had
// been shown by then.
class OrderedSystem : public FakeIVelkSystem
{
public:
    // Dereferenced without a check below, so it has to be set before a front can issue a stop;
    // init() points it at the shared list.
    QStringList *order = nullptr;
    void sendFullStopCmd() override
    {
        // The base call runs first, so the fake keeps its own record. The note then takes the
        // number of messages shown at this moment, which tells whether the stop came before or
        // after the operator's message.
        FakeIVelkSystem::sendFullStopCmd();
        *order << QString("full stop after %1 messages").arg(shownVelkCodes().size());
    }
};

class OrderedCrawler : public FakeIVelkCrawler
{
public:
    QStringList *order = nullptr;
    void setDesiredCruiseSpeed(float speed) override
    {
        FakeIVelkCrawler::setDesiredCruiseSpeed(speed);
        *order << QString("cruise %1 after %2 messages").arg(speed).arg(shownVelkCodes().size());
    }
};

} // namespace

// Qt Test runs the private slots in declaration order, with init() and cleanup() around each
// function and each data row, and pairs a slot with its _data twin by name. A new test has to be
// declared here to run.
class TestReelFront : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutReel();
    void startUpAndCounters();
    void tradeFairLimitsPower_data();
    void tradeFairLimitsPower();
    void autostopDistance_data();
    void autostopDistance();
    void autostopSwitchNearTheManhole();
    void autostopReachedStopsEverything();
    void calculatedSpeed();
    void reelOnNode29TakesOver();
    void autostopEndsWithTheReplacedReel();
    void backyardIsTheOneDistanceSource();
    void externalControlPanelSavesTheMode();
    void fibreConverterStartsTheBridge();
    void directionAndShutdownReports();

private:
    Reel *attachReel(int classId = 23, int node = 5);

    // Declared before m_front, so that member destruction also removes the front first, while the
    // system it was given still exists.
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<CVelkReel> m_front;
    // The two doubles live for the whole run, not for one test, which is why init() empties their
    // call lists.
    OrderedSystem m_system;
    OrderedCrawler m_crawler;
    QStringList m_order;
};

void TestReelFront::init()
{
    // Messenger and settings are process-wide, so what one test left there would reach the next.
    // Trade fair and the unwind delay are put back before a front exists.
    UiMessenger::instance()->clearHistory();
    CApplicationSettings::instance()->setCustomSetting("TradeFair", "Off");
    CApplicationSettings::instance()->setReelUnwindDelay("350");
    m_order.clear();
    m_system.calls.clear();
    m_crawler.calls.clear();
    m_system.order = &m_order;
    m_crawler.order = &m_order;
    FrontPeers::placeSystem(&m_system);
    FrontPeers::placeCrawler(&m_crawler);
    m_f.reset(new ModelFixture);
    m_front.reset(new CVelkReel(m_f->system.get()));
}

void TestReelFront::cleanup()
{
    // The front was built on the fixture's system, so it goes before the fixture; the peers are
    // cleared once no front is left to use them.
    m_front.reset();
    m_f.reset();
    FrontPeers::clear();
}

Reel *TestReelFront::attachReel(int classId, int node)
{
    Reel *reel = m_f->make<Reel>(classId, node);
    // Throws away the frames and messages of the reel's start-up, so that exact comparisons in the
    // tests begin from nothing. A test that wants to see those frames makes the reel itself, as
    // startUpAndCounters() does.
    m_f->sent();
    UiMessenger::instance()->clearHistory();
    return reel;
}

void TestReelFront::withoutReel()
{
    QCOMPARE(m_front->getReelMode(), IVelkReel::ReelModeNotDefined);
    QSignalSpy speed(m_front.get(), &IVelkReel::reelSpeedChanged);
    QSignalSpy source(m_front.get(), &IVelkReel::videoSourceChanged);
    // Without a reel the speed is still accepted and published once, whereas video source and
    // autostop keep their values and learning mode answers false. No frame may go out.
    m_front->setReelSpeed(50);
    QCOMPARE(speed.size(), 1);
    m_front->setVideoSource(IVelkReel::VideoSourceExternal);
    QVERIFY(source.isEmpty());
    QCOMPARE(m_front->getVideoSource(), IVelkReel::VideoSourceInternal);
    m_front->setAutostopState(true);
    QVERIFY(!m_front->getAutostopState());
    QVERIFY(!m_front->setRemoteControlLearningMode());
    QVERIFY(!m_front->speedTimerActive());
    QVERIFY(m_f->sent().isEmpty());
}

void TestReelFront::startUpAndCounters()
{
    // The front object comes after the reel here, so that the start-up frames are seen.
    m_front.reset();
    Reel *reel = m_f->make<Reel>(23, 5);
    QVERIFY(reel);
    m_front.reset(new CVelkReel(m_f->system.get()));
    QSignalSpy delay(m_front.get(), &IVelkReel::unwindDelayChanged);
    // The reel was made before this front, so its arrival is announced by hand. The delay spy is
    // set up earlier, because the stored delay is published during this take-over.
    emit m_f->system->addedRealDeviceReel(velk::devicelib::CanId::NodeId(5));
    QCOMPARE(m_front->reelDevice(), reel);
    QVERIFY(m_front->speedTimerActive());
    // Automatic mode, power 10, update finished, the stored unwind delay.
    const QStringList sent = m_f->sent();
    // Frames print as identifier, colon and hex bytes, so power 10 reads 0a. The check leaves the
    // order of the frames and further ones open.
    QVERIFY2(sent.contains("308:00") && sent.contains("196:0a") && sent.contains("372:01"),
             qPrintable(sent.join(' ')));
    QCOMPARE(m_front->getReelMode(), IVelkReel::ReelModeAuto);
    QCOMPARE(delay.size(), 1);
    QCOMPARE(m_front->getUnwindDelay(), 350);

    // All three signals write into one list, which fixes their order as well as their values.
    QStringList order;
    connect(m_front.get(), &IVelkReel::distanceCounterTotalChanged, this,
            [&](float v) { order << QString("total %1").arg(v); });
    connect(m_front.get(), &IVelkReel::distanceCounterSectionChanged, this,
            [&](float v) { order << QString("section %1").arg(v); });
    connect(m_front.get(), &IVelkReel::distanceCounterSectionChangedWithTime, this,
            [&](float v, qulonglong t) { order << QString("timed %1 %2").arg(v).arg(t); });
    velk::devicelib::CanMsgSPtr counter = frame(341, floatBytes(3.5f));
    // The hardware time is passed on in nanoseconds: 7 s give 7000000000 and 250 µs give 250000,
    // together 7000250000.
    counter->setHwTime(timeval{7, 250});
    m_f->system->receiveCanMsg(counter);
    QCOMPARE(order, QStringList({"total 3.5", "section 3.5", "timed 3.5 7000250000"}));
    QCOMPARE(m_front->getDistanceCounterTotal(), 3.5f);
    QCOMPARE(m_front->getDistanceCounterSection(), 3.5f);
}

void TestReelFront::tradeFairLimitsPower_data()
{
    QTest::addColumn<QString>("tradeFair");
    QTest::addColumn<int>("power");
    QTest::newRow("trade fair") << "On" << 10;
    QTest::newRow("normal") << "Off" << 80;
}

void TestReelFront::tradeFairLimitsPower()
{
    QFETCH(QString, tradeFair);
    QFETCH(int, power);
    CApplicationSettings::instance()->setCustomSetting("TradeFair", tradeFair);
    // Built after the setting is written. The front from init() goes, so that one front alone acts
    // on the reel, and this local one ends with the function, before cleanup() removes the model.
    CVelkReel front(m_f->system.get());
    m_front.reset();
    QCOMPARE(front.isFairExibitionTrade(), tradeFair == "On");
    Reel *reel = attachReel();
    // With trade fair on, the request for 80 ends at 10 both on the device and in the front's
    // answer.
    front.setReelPower(80);
    QCOMPARE(reel->power(), power);
    QCOMPARE(front.getReelPower(), static_cast<signed char>(power));
}

void TestReelFront::autostopDistance_data()
{
    QTest::addColumn<float>("total");
    QTest::addColumn<float>("distance");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<QList<int>>("messages");
    // 25.004 lies beyond the total, but both round to 25.00, so the distance does not count as
    // behind the cover.
    QTest::newRow("rounds to the same hundredths") << 25.0f << 25.004f << true << QList<int>();
    QTest::newRow("behind the cover")
            << 25.0f << 30.0f << false
            << QList<int>{IVelkMessage::ErrorAutostopFunctionBehindSewerCover};
    QTest::newRow("negative") << 10.0f << -1.0f << false
                              << QList<int>{IVelkMessage::ErrorAutostopFunctionNegativeValue};
    // Distance 1 is also larger than the total of -2. The single expected message shows that the
    // unknown position is reported in place of the cover error.
    QTest::newRow("crawler position unknown")
            << -2.0f << 1.0f << false
            << QList<int>{IVelkMessage::ErrorAutostopFunctionCrawlerPositionNotDefinedCorrectly};
}

void TestReelFront::autostopDistance()
{
    QFETCH(float, total);
    QFETCH(float, distance);
    QFETCH(bool, armed);
    QFETCH(QList<int>, messages);
    Reel *reel = attachReel();
    reel->setDistanceCounterTotal(total);
    m_front->setDistanceCounterAutostop(distance);
    QCOMPARE(m_front->getAutostopState(), armed);
    QCOMPARE(shownVelkCodes(), messages);
    if (armed) {
        QCOMPARE(m_crawler.callNames(), QStringList{"setCrawlerAntiRollStateOn"});
    } else {
        QCOMPARE(reel->getOffsetAutostop(), Reel::NoAutostopOffset);
    }
}

void TestReelFront::autostopSwitchNearTheManhole()
{
    Reel *reel = attachReel();
    reel->setOffsetAutostop(Reel::NoAutostopOffset);
    reel->setDistanceCounterTotal(20.0f);
    QSignalSpy state(m_front.get(), &IVelkReel::autostopStateChanged);
    // A refused switch still emits the state once, so a listener hears that the autostop is off.
    // At 20.0 it is refused, at 20.5 below it arms with an offset of 20.0.
    m_front->setAutostopState(true);
    QVERIFY(!m_front->getAutostopState());
    QCOMPARE(state.size(), 1);
    QCOMPARE(shownVelkCodes(),
             QList<int>{IVelkMessage::WarningAutostopFunctionAreaCloseToTheSewerCover});

    reel->setDistanceCounterTotal(20.5f);
    m_front->setAutostopState(true);
    QVERIFY(m_front->getAutostopState());
    QCOMPARE(reel->getOffsetAutostop(), 20.0f);
    QCOMPARE(shownVelkCodes().size(), 1);

    // Off: the offset goes, anti-roll goes off.
    m_front->setAutostopState(false);
    QCOMPARE(reel->getOffsetAutostop(), Reel::NoAutostopOffset);
    QCOMPARE(m_crawler.callNames().last(), QString("setCrawlerAntiRollStateOff"));
}

void TestReelFront::autostopReachedStopsEverything()
{
    Reel *reel = attachReel();
    reel->setDistanceCounterTotal(40.0f);
    m_front->setDistanceCounterAutostop(3.0f); // 3 m before the stop point
    QVERIFY(m_front->getAutostopState());
    QSignalSpy autostop(m_front.get(), &IVelkReel::distanceCounterAutostopChanged);

    // The 3 m left shrink to 1 m: the new distance is published and the autostop stays armed. The
    // next step leads to -1 m and triggers it.
    reel->stubIncrementMeterCounter(-2.0f);
    QCOMPARE(autostop.size(), 1);
    QVERIFY(m_order.isEmpty());
    QVERIFY(m_front->getAutostopState());

    reel->stubIncrementMeterCounter(-2.0f); // past the stop point
    QVERIFY(!m_front->getAutostopState());
    // Both notes say 0 messages: the full stop goes out first, then cruise speed 0, and the
    // operator's message follows after both.
    QCOMPARE(m_order, QStringList({"full stop after 0 messages", "cruise 0 after 0 messages"}));
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::InfoAutostopFunctionStopped});
    QCOMPARE(autostop.size(), 2);

    // Switched off: further counting reaches nobody.
    reel->stubIncrementMeterCounter(-1.0f);
    QCOMPARE(autostop.size(), 2);
    QCOMPARE(m_order.size(), 2);
}

// The speed is the change in total since the previous call times 60, however little real time has
// passed: 0.12 gives 7.2 and 0.2 gives 12.0. The tolerance takes up float rounding, as the second
// step is the difference of 0.32 and 0.12.
void TestReelFront::calculatedSpeed()
{
    Reel *reel = attachReel();
    QSignalSpy warning(m_front.get(), &IVelkReel::calculatedReelSpeedWarningChanged);
    QSignalSpy speed(m_front.get(), &IVelkReel::calculatedReelSpeedChanged);
    m_front->calculateReelSpeed(); // total 0 as before: nothing
    QVERIFY(speed.isEmpty());

    reel->stubIncrementMeterCounter(0.12f);
    m_front->calculateReelSpeed();
    QVERIFY(qAbs(m_front->getCalculatedReelSpeed() - 7.2f) < 0.01f);
    QCOMPARE(m_front->getCalculatedReelSpeedWarning(), 1);

    reel->stubIncrementMeterCounter(0.2f);
    m_front->calculateReelSpeed();
    QVERIFY(qAbs(m_front->getCalculatedReelSpeed() - 12.0f) < 0.01f);
    QCOMPARE(m_front->getCalculatedReelSpeedWarning(), 2);

    // Standing still after movement does publish, with speed 0 and warning 0, while the first call
    // with nothing moved stayed silent. Hence three emissions for four calls.
    m_front->calculateReelSpeed(); // unchanged total
    QCOMPARE(m_front->getCalculatedReelSpeed(), 0.0f);
    QCOMPARE(m_front->getCalculatedReelSpeedWarning(), 0);
    QCOMPARE(speed.size(), 3);
    QCOMPARE(warning.size(), 3);
}

void TestReelFront::reelOnNode29TakesOver()
{
    LogCapture log;
    Reel *first = attachReel(23, 5);
    // The model does make this reel, so the pointer is valid, but the front keeps the first one
    // and one warning is logged.
    QVERIFY(m_f->make<Reel>(23, 16)); // a second reel elsewhere: kept out
    QCOMPARE(m_front->reelDevice(), first);
    QCOMPARE(log.texts("[Log][warning]", "Start-up CAN nodeID").size(), 1);

    Reel *crevlan = m_f->make<Reel>(23, 29);
    QVERIFY(crevlan);
    QCOMPARE(m_front->reelDevice(), crevlan);

    // One distance source: the replaced reel is no longer heard.
    QSignalSpy total(m_front.get(), &IVelkReel::distanceCounterTotalChanged);
    // The replaced reel still exists and counts, so the silence shows that the front has let go of
    // it.
    first->stubIncrementMeterCounter(1.0f);
    QVERIFY(total.isEmpty());
    crevlan->stubIncrementMeterCounter(2.0f);
    QCOMPARE(total.size(), 1);
    QCOMPARE(total.first().first().toFloat(), 2.0f);
}

void TestReelFront::autostopEndsWithTheReplacedReel()
{
    Reel *first = attachReel(23, 5);
    first->setDistanceCounterTotal(40.0f);
    m_front->setDistanceCounterAutostop(3.0f);
    QVERIFY(m_front->getAutostopState());
    QSignalSpy state(m_front.get(), &IVelkReel::autostopStateChanged);

    // The replacement has to undo what arming did: the offset on the old reel, the crawler's
    // anti-roll and the published state.
    Reel *crevlan = m_f->make<Reel>(23, 29);
    QCOMPARE(m_front->reelDevice(), crevlan);
    // No reel counts towards the stop any more: the autostop reads off, not armed.
    QVERIFY(!m_front->getAutostopState());
    QCOMPARE(state.size(), 1);
    QCOMPARE(first->getOffsetAutostop(), Reel::NoAutostopOffset);
    QCOMPARE(m_crawler.callNames().last(), QString("setCrawlerAntiRollStateOff"));
}

void TestReelFront::backyardIsTheOneDistanceSource()
{
    Reel *reel = attachReel();
    auto *backyard = m_f->make<velk::devicelib::Duviravo>(112, 28);
    QVERIFY(backyard);
    QVERIFY(reel->manualMode() || m_f->sent().contains("308:01"));
    // When manualMode() is already true the right-hand side above is not evaluated and the frames
    // stay queued, so they are drained here before the exact comparison.
    m_f->sent();
    m_front->setReelMode(IVelkReel::ReelModeAuto);
    QCOMPARE(m_f->sent(), QStringList{"308:01"}); // the reel stays manual

    QStringList seen;
    connect(m_front.get(), &IVelkReel::distanceCounterTotalChanged, this,
            [&](float v) { seen << QString("total %1").arg(v); });
    connect(m_front.get(), &IVelkReel::distanceCounterSectionChanged, this,
            [&](float v) { seen << QString("section %1").arg(v); });
    reel->stubIncrementMeterCounter(1.0f);
    QVERIFY(seen.isEmpty());
    ModelFixture::deliver(backyard, 2396, floatBytes(4.5f));
    // Here the section comes before the total, the reverse of the order for a reel's own counter
    // in startUpAndCounters().
    QCOMPARE(seen, QStringList({"section 4.5", "total 4.5"}));
    QCOMPARE(m_front->getDistanceCounterTotal(), 4.5f);

    m_front->setDistanceCounterTotal(0.0f);
    QCOMPARE(m_f->sent(), QStringList{"836:00 00 00 00"});
}

void TestReelFront::externalControlPanelSavesTheMode()
{
    Reel *reel = attachReel();
    QCOMPARE(m_front->getReelMode(), IVelkReel::ReelModeAuto);
    QSignalSpy available(m_front.get(), &IVelkReel::internalActiveControlAvailableChanged);
    ModelFixture::deliver(reel, 214, QByteArray()); // the external panel took over
    QVERIFY(!m_front->getInternalActiveControlAvailable());
    // The panel's take-over puts the reel into manual, and this forced mode must not overwrite the
    // remembered automatic one, which returns below.
    QCOMPARE(m_f->sent(), QStringList{"308:01"});
    m_front->setInternalActiveControlAvailable(true);
    const QStringList back = m_f->sent();
    QCOMPARE(back.last(), QString("308:00")); // the saved automatic mode again
    QCOMPARE(available.size(), 2);
}

void TestReelFront::fibreConverterStartsTheBridge()
{
    QTemporaryDir root;
    RecordingOsActions actions(root.path());
    // The double and the converter's capability must both be in place before attachReel(), since
    // the bridge is started while the reel is being attached.
    CVelkOsDefinitions::setOsActions(&actions);
    velk::devicelib::Device converter(m_f->system.get());
    m_f->system->registerCapability(&converter,
                                    velk::devicelib::Device::Capability_ReelFiberConverter);
    attachReel();
    // Taken out before the comparison, because a failing QCOMPARE leaves the function and the
    // global pointer would then outlive the local object.
    CVelkOsDefinitions::setOsActions(nullptr);
    QCOMPARE(actions.records(), QStringList{"run systemctl start canbridge"});
}

void TestReelFront::directionAndShutdownReports()
{
    Reel *reel = attachReel();
    QSignalSpy direction(m_front.get(), &IVelkReel::reelDirModeChanged);
    m_front->setReelDirMode(IVelkReel::ReelDirStd); // the stored value: nothing
    QVERIFY(direction.isEmpty());
    QVERIFY(m_f->sent().isEmpty());
    m_front->setReelDirMode(IVelkReel::ReelDirReverse);
    QCOMPARE(reel->reelModeDirection(), Reel::ReelMode_Reverse);
    QCOMPARE(direction.size(), 1);
    QCOMPARE(m_front->getReelDirMode(), IVelkReel::ReelDirReverse);

    QSignalSpy soft(m_front.get(), &IVelkReel::softShutdownModeActivated);
    QSignalSpy hard(m_front.get(), &IVelkReel::hardShutdownModeActivated);
    // The length is given because a C string that begins with a zero byte would make an empty
    // array. Payload 0 reports nothing, 1 the soft and 2 the hard shutdown.
    ModelFixture::deliver(reel, velk::devicelib::CanId::CMSG_SYSPOWER_KRV1, QByteArray("\x00", 1));
    QVERIFY(soft.isEmpty() && hard.isEmpty());
    ModelFixture::deliver(reel, velk::devicelib::CanId::CMSG_SYSPOWER_KRV1, QByteArray("\x01", 1));
    QCOMPARE(soft.size(), 1);
    QVERIFY(hard.isEmpty());
    ModelFixture::deliver(reel, velk::devicelib::CanId::CMSG_SYSPOWER_KRV1, QByteArray("\x02", 1));
    QCOMPARE(hard.size(), 1);
    QCOMPARE(hard.first().first().toBool(), true);
    QCOMPARE(soft.size(), 1);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc include below it is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestReelFront)
#include "tst_reelfront.moc"
