/*
 * Runs a CVelkCrawler front against a modelled device bus and checks both directions of its
 * traffic. Input comes from setters on the front, from signals of the fake control panel, or from
 * received frames. Results are read from the crawler's motor speeds, the frames sent, the messages
 * shown and the calls recorded by the fake system. m_f->sent() hands over the frames gathered
 * since its last call, so tests call it once to drop old frames before they count new ones. The
 * timing tests shorten the front's two intervals and let the event loop run.
 */
#include "interfacefakes.h"
#include "velkmessages.h"

#include "libdevicebus/devices/crawler.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkcrawler.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libsettings/capplicationsettings.h"

#include <QRegularExpression>
#include <QtTest>

using namespace Velk::Library;
using Tavrin::Base::UiMessageTypes;
using Tavrin::UiMessenger::UiMessenger;
using velk::devicelib::Crawler;

namespace {

// Frames are recorded as text: the id in decimal, a colon, then the payload bytes in hex. This one
// is id 1924 with the four bytes 02 00 01 01.
const QString ClutchStateRequest = QStringLiteral("1924:02 00 01 01");
const int RollFrame = 1746;
const int PitchFrame = 1730;

// The frames of one id; the registry sends its own periodic frames while a test waits.
QStringList framesOf(const QStringList &sent, int id)
{
    // The caret and the colon tie the match to the whole id, so 148 picks neither "1148:" nor
    // "1480:".
    return sent.filter(QRegularExpression(QString("^%1:").arg(id)));
}

QPair<int, int> motors(const Crawler *crawler)
{
    return {crawler->getMotorSpeedLeft(), crawler->getMotorSpeedRight()};
}

} // namespace

class TestCrawlerFront : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void driveWithYawCorrection_data();
    void driveWithYawCorrection();
    void yawCorrectionWhileDriving();
    void joysticks();
    void antiRoll_data();
    void antiRoll();
    void clutchQuestionWhenTilted();
    void commandsAllowedAgainWithoutAnswer();
    void lateAnswerEndsTheLastTry();
    void clutchEngagedAfterAttach();
    void insertionAngles();

private:
    Crawler *attach();

    // The front is built from raw pointers to the model's system and to the panel, so it has to be
    // destroyed before either is replaced.
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<FakeIVelkControlPanel> m_panel;
    std::unique_ptr<CVelkCrawler> m_front;
    FakeIVelkSystem m_system;
};

void TestCrawlerFront::init()
{
    // The messenger and the settings are process-wide singletons. Messages shown by one test, or
    // an anti-roll flag left on by a test that failed halfway, would otherwise reach the next one.
    UiMessenger::instance()->clearHistory();
    CApplicationSettings::instance()->setCrawlerAntirollState(0);
    m_system.calls.clear();
    // The fake system is not a constructor argument; the front reaches it through FrontPeers.
    FrontPeers::placeSystem(&m_system);
    m_f.reset(new ModelFixture);
    m_panel.reset(new FakeIVelkControlPanel);
    m_front.reset(new CVelkCrawler(m_f->system.get(), m_panel.get()));
}

void TestCrawlerFront::cleanup()
{
    // The front goes first, while its system and panel still exist and the peer is still placed.
    // This runs after a failed test as well.
    m_front.reset();
    m_f.reset();
    FrontPeers::clear();
}

Crawler *TestCrawlerFront::attach()
{
    // The front exists already, so it picks the crawler up while make runs. The 2 is the node id.
    // The frames of the attach are then dropped, and tests start with an empty record.
    Crawler *crawler = m_f->make<Crawler>(62, 2);
    m_f->sent();
    return crawler;
}

void TestCrawlerFront::driveWithYawCorrection_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // The expected speeds are given before the clip to -100..100, which the test applies itself;
    // left and right are the yaw corrections.
    QTest::addColumn<int>("expectedLeft");
    QTest::addColumn<int>("expectedRight");
    // At 50 the correction of -10 has no effect, while at 100 it slows the left side to 90.
    QTest::newRow("half speed") << 50 << -10 << 0 << 50 << 50;
    QTest::newRow("full ahead") << 100 << -10 << 0 << 90 << 100;
    // Astern the correction shortens the speed too: -100 with -10 gives -90, not -110.
    QTest::newRow("full astern") << -100 << -10 << 0 << -90 << -100;
    QTest::newRow("standing") << 0 << -10 << 0 << 0 << 0;
    // Past the range the motor saturates instead of wrapping into reverse.
    QTest::newRow("100 with +30") << 100 << 30 << 0 << 100 << 100;
    // 127 and -128 are the ends of signed char. In eight bits 127 + 30 = 157 would turn into -99,
    // and -128 - 30 = -158 into 98, so the motor would run the other way.
    QTest::newRow("127 with +30") << 127 << 30 << 0 << 100 << 127;
    QTest::newRow("-128 with +30") << -128 << 0 << 30 << -128 << -100;
}

void TestCrawlerFront::driveWithYawCorrection()
{
    QFETCH(int, speed);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, expectedLeft);
    QFETCH(int, expectedRight);
    Crawler *crawler = attach();
    m_front->setCrawlerYawCorrectionLeft(static_cast<signed char>(left));
    m_front->setCrawlerYawCorrectionRight(static_cast<signed char>(right));
    crawler->setMotorSpeeds(1, 1); // so that a repeat of 0/0 is sent as well
    QSignalSpy changed(m_front.get(), &IVelkCrawler::crawlerSpeedChanged);
    m_front->setCrawlerSpeed(static_cast<signed char>(speed));
    // An expected 127 becomes 100 and -128 becomes -100, the range the motors are held to.
    const int sentLeft = qBound(-100, expectedLeft, 100);
    const int sentRight = qBound(-100, expectedRight, 100);
    QCOMPARE(motors(crawler), qMakePair(sentLeft, sentRight));
    QCOMPARE(changed.size(), 1);
    // The front reports the speed that was asked for, so 127 is read back although the motors run
    // at 100.
    QCOMPARE(m_front->getCrawlerSpeed(), static_cast<signed char>(speed));
}

void TestCrawlerFront::yawCorrectionWhileDriving()
{
    QSignalSpy changed(m_front.get(), &IVelkCrawler::crawlerSpeedChanged);
    m_front->setCrawlerSpeed(60); // no crawler: only the signal
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_front->getCrawlerSpeed(), static_cast<signed char>(0));

    Crawler *crawler = attach();
    m_front->setCrawlerYawCorrectionLeft(-5); // standing: stored only
    QVERIFY(m_f->sent().isEmpty());
    m_front->setCrawlerSpeed(100);
    QCOMPARE(motors(crawler), qMakePair(95, 100));
    // While driving, a new correction takes effect at once. It is worked out from the requested
    // speed of 100, giving 92; starting from the corrected 95 would give 87.
    m_front->setCrawlerYawCorrectionLeft(-8);
    QCOMPARE(motors(crawler), qMakePair(92, 100));
}

void TestCrawlerFront::joysticks()
{
    Crawler *crawler = attach();
    // With x = 30 and y = 80 the left motor gets 80 - 30 = 50, and the right one 80 + 30 = 110,
    // clipped to 100.
    emit m_panel->joystickRightChanged(30, 80);
    QCOMPARE(motors(crawler), qMakePair(50, 100));

    m_front->setCruiseControlOn();
    emit m_panel->joystickRight_Y_changed(10);
    QCOMPARE(m_front->getCruiseControlState(), IVelkCrawler::ECruiseControlHide);

    m_front->setCruiseControlOn();
    emit m_panel->buttonJoystickRightChanged(true);
    QCOMPARE(motors(crawler), qMakePair(0, 0));
    QCOMPARE(m_front->getCruiseControlState(), IVelkCrawler::ECruiseControlHide);

    // The left joystick drives the insertion unit only when it is given to it.
    m_panel->values["getLeftJoystickActiveControl"] = int(IVelkControlPanel::CameraControl);
    // Drops the frames caused by the right joystick, so that the next check sees the left one
    // alone.
    m_f->sent();
    emit m_panel->joystickLeftChanged(120, 20);
    QVERIFY(m_f->sent().isEmpty());
    m_panel->values["getLeftJoystickActiveControl"] = int(IVelkControlPanel::InsertionControl);
    // The x value 120 is clipped to 100 and its sign turned, which makes 9c ff as a little-endian
    // 16-bit number. The y value passes unchanged.
    emit m_panel->joystickLeftChanged(120, 20);
    const QStringList sent = m_f->sent();
    QCOMPARE(sent.size(), 2);
    QVERIFY2(sent.at(0).endsWith("9c ff"), qPrintable(sent.join(' '))); // roll -100
    QVERIFY2(sent.at(1).endsWith("14 00"), qPrintable(sent.join(' '))); // pitch 20
    // Zoom control wins even though the joystick is still given to the insertion unit.
    m_panel->values["isZoomCtrlEnabled"] = true;
    emit m_panel->joystickLeftChanged(120, 20);
    QVERIFY(m_f->sent().isEmpty());
}

void TestCrawlerFront::antiRoll_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<float>("roll");
    QTest::addColumn<int>("rollState");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("fullStop");
    // The side that is slowed depends on the sign of the roll: +3 takes 10 off the left motor, -3
    // takes 10 off the right. Astern the size shrinks in the same way, from -60 to -50.
    QTest::newRow("right side down ahead") << 60 << 3.0f << 0 << 50 << 60 << false;
    QTest::newRow("right side down astern") << -60 << 3.0f << 0 << -50 << -60 << false;
    QTest::newRow("left side down") << 60 << -3.0f << 0 << 60 << 50 << false;
    QTest::newRow("within a degree") << 60 << 0.5f << 0 << 60 << 60 << false;
    // The fake system just records the full stop, so the motors stay at 60/60 in this row.
    QTest::newRow("roll state not OK") << 60 << 3.0f << 2 << 60 << 60 << true;
}

void TestCrawlerFront::antiRoll()
{
    QFETCH(int, speed);
    QFETCH(float, roll);
    QFETCH(int, rollState);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, fullStop);
    Crawler *crawler = attach();
    m_front->setCrawlerAntiRollStateOn();
    QCOMPARE(CApplicationSettings::instance()->getCrawlerAntirollState(), 1);
    // Cruise control is switched on beforehand so that a full stop can be seen to hide it.
    m_front->setCruiseControlOn();
    m_front->setCrawlerSpeed(static_cast<signed char>(speed));
    m_f->receive(RollFrame, floatBytes(roll) + bytes({rollState}));
    QCOMPARE(motors(crawler), qMakePair(left, right));
    QCOMPARE(m_system.callNames().contains("sendFullStopCmd"), fullStop);
    if (fullStop) {
        QCOMPARE(m_front->getCrawlerRollState(), IVelkCrawler::ECrawlerRollStateStop);
        QCOMPARE(m_front->getCruiseControlState(), IVelkCrawler::ECruiseControlHide);
    }

    // With the anti-roll off the roll only shows.
    m_system.calls.clear();
    m_front->setCrawlerAntiRollStateOff();
    // The roll is raised by 1 so that the missing reaction cannot come from a repeated value. The
    // motors keep the speeds they had when anti-roll was switched off.
    m_f->receive(RollFrame, floatBytes(roll + 1.0f) + bytes({rollState}));
    QVERIFY(m_system.calls.isEmpty());
    QCOMPARE(motors(crawler), qMakePair(left, right));
}

void TestCrawlerFront::clutchQuestionWhenTilted()
{
    Crawler *crawler = attach();
    m_f->receive(PitchFrame, floatBytes(9.5f) + bytes({0}));
    m_f->sent();
    m_front->setClutchState(IVelkCrawler::EClutchOff);
    QCOMPARE(shownVelkCodes().last(), int(IVelkMessage::QuestionCrawlerNotHorizontally));
    QVERIFY(m_f->sent().isEmpty());
    // Blocks commands by hand; otherwise the check after the rejection would pass without the
    // front having released anything.
    m_front->setAllowNewClutchCmd(false);
    answerVelkMessage(IVelkMessage::QuestionCrawlerNotHorizontally, UiMessageTypes::Rejected);
    QVERIFY(m_front->getAllowNewClutchCmd());
    QVERIFY(m_f->sent().isEmpty());

    m_front->setClutchState(IVelkCrawler::EClutchOff);
    answerVelkMessage(IVelkMessage::QuestionCrawlerNotHorizontally, UiMessageTypes::Accepted);
    // An accepted question sends one command and blocks further ones until the crawler reports its
    // clutch state.
    QVERIFY(!m_front->getAllowNewClutchCmd());
    QCOMPARE(m_f->sent().size(), 1);

    // Secure mode refuses outright.
    m_f->receive(1778, bytes({1, 2, 2})); // clutch on, secure mode on
    QVERIFY(m_front->getAllowNewClutchCmd()); // the crawler answered
    UiMessenger::instance()->clearHistory();
    m_front->setClutchState(IVelkCrawler::EClutchOff);
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::WarningClutchSecureModeActive});
    QVERIFY(m_f->sent().isEmpty());
    Q_UNUSED(crawler)
}

void TestCrawlerFront::commandsAllowedAgainWithoutAnswer()
{
    attach();
    // The 40 ms are the wait for an answer. The first interval is the delay before the clutch is
    // engaged after an attach, see clutchEngagedAfterAttach.
    m_front->setTimerIntervals(60000, 40);
    QSignalSpy allowed(m_front.get(), &IVelkCrawler::allowNewClutchCmdChanged);
    m_front->setGearState(IVelkCrawler::EGearState1);
    QVERIFY(!m_front->getAllowNewClutchCmd());
    QCOMPARE(m_f->sent().size(), 1); // the gear command
    // Two waits pass here: after the first the clutch state is requested, after the second
    // commands are allowed again without an answer.
    QTRY_VERIFY(m_front->getAllowNewClutchCmd());
    QCOMPARE(framesOf(m_f->sent(), 1924), QStringList{ClutchStateRequest}); // one in between
    QCOMPARE(allowed.size(), 2);

    // An answer allows at once, and the later timeouts change nothing.
    m_front->setGearState(IVelkCrawler::EGearState2);
    m_f->receive(1778, bytes({1, 2, 0}));
    QVERIFY(m_front->getAllowNewClutchCmd());
    m_f->sent();
    // 150 ms is longer than both waits of 40 ms together, so a timer left running would have sent
    // its request by now.
    QTest::qWait(150);
    QVERIFY(framesOf(m_f->sent(), 1924).isEmpty());
}

void TestCrawlerFront::lateAnswerEndsTheLastTry()
{
    attach();
    const int answerWait = 200;
    m_front->setTimerIntervals(60000, answerWait);
    QStringList requests;
    // QTRY_VERIFY evaluates its expression repeatedly and sent() empties the record, so the
    // requests are collected in a list. Without it a request seen once would be gone at the next
    // evaluation.
    const auto stateRequested = [this, &requests]() {
        requests += framesOf(m_f->sent(), 1924);
        return requests.contains(ClutchStateRequest);
    };
    m_front->setGearState(IVelkCrawler::EGearState1);
    // No answer: the state is asked for, and the last try runs from here.
    QTRY_VERIFY(stateRequested());
    m_f->receive(1778, bytes({1, 2, 0}));
    QVERIFY(m_front->getAllowNewClutchCmd());
    // The next command comes half a wait later, so the first one's last try would end first.
    QTest::qWait(answerWait / 2);
    // Counted from the first command, its request comes at about 200 ms and its last try would end
    // at about 400. This command goes out at about 300, and its own request is due at about 500.
    m_front->setGearState(IVelkCrawler::EGearState2);
    QVERIFY(!m_front->getAllowNewClutchCmd());
    // The first request is still in the list and would satisfy the next wait at once.
    requests.clear();
    m_f->sent();
    QTRY_VERIFY(stateRequested());
    // The 400 ms mark has passed by now. Had the answer not ended the first command's last try,
    // commands would be allowed again here.
    QVERIFY(!m_front->getAllowNewClutchCmd());
}

void TestCrawlerFront::clutchEngagedAfterAttach()
{
    // The front object comes after the crawler here, so that the attach frames are seen.
    m_front.reset();
    Crawler *crawler = m_f->make<Crawler>(62, 2);
    m_front.reset(new CVelkCrawler(m_f->system.get(), m_panel.get()));
    // A short delay brings the clutch in quickly, and the long answer wait keeps a second state
    // request out of the test.
    m_front->setTimerIntervals(30, 60000);
    // No front was listening when the crawler was made, so the signal is repeated by hand.
    emit m_f->system->addedRealDeviceCrawler(velk::devicelib::CanId::NodeId(2));
    QCOMPARE(framesOf(m_f->sent(), 1924), QStringList{ClutchStateRequest});
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::ErrorComponentSDForHDHardware});
    // The automatic clutch command blocks new commands like a manual one, which makes the flag a
    // sign that it was sent.
    QTRY_VERIFY(!m_front->getAllowNewClutchCmd());
    QCOMPARE(framesOf(m_f->sent(), 148).size(), 1); // clutch on
    QVERIFY(crawler->getClutchStateDev());

    // A second crawler is only logged, and the HD notice is not repeated.
    QVERIFY(m_f->make<Crawler>(62, 33));
    QCOMPARE(m_front->crawlerDevice(), crawler);
    QCOMPARE(shownVelkCodes().size(), 1);
}

void TestCrawlerFront::insertionAngles()
{
    attach();
    QSignalSpy roll(m_front.get(), &IVelkCrawler::insertionRollChanged);
    m_f->receive(1826, bytes({0xA6, 0xFF})); // -90
    // Roll is shown with 360 added: -90 gives 270 and 0 gives 360, not 0. Pitch below is passed on
    // as it is.
    QCOMPARE(m_front->getInsertionRoll(), short(270));
    m_f->receive(1826, bytes({0x00, 0x00}));
    QCOMPARE(m_front->getInsertionRoll(), short(360));
    QCOMPARE(roll.size(), 2);
    m_f->receive(1842, bytes({0x05, 0x00}));
    QCOMPARE(m_front->getInsertionPitch(), short(5));
}

// No GUI is needed, but the application object is: the timers and QTRY_VERIFY depend on its event
// loop.
QTEST_GUILESS_MAIN(TestCrawlerFront)
#include "tst_crawlerfront.moc"
