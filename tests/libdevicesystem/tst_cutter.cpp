/*
 * Checks a CVelkCutter front that sits between a modelled cutter, a fake control panel and a fake
 * power front. Commands enter through setters or joystick signals and are read back as sent
 * frames. Reports enter as received frames or as signals of the cutter, and have to show up as
 * properties, change signals, messages or calls on the fakes. Mode, axis and fan properties follow
 * the cutter's report, while the target speed is stored when it is set. The front is built before
 * each test and the cutter inside it, so the time without a cutter can be tested too.
 */
#include "interfacefakes.h"
#include "velkmessages.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/cutter.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkcutter.h"
#include "testsupport/logcapture.h"

#include <QtTest>

using namespace Velk::Library;
using Tavrin::Base::UiMessageTypes;
using Tavrin::UiMessenger::UiMessenger;
using velk::devicelib::CanId;

namespace {

// The cutter's control frame for a command byte, sub-id and value.
QString cutterControl(int command, int subId, int value)
{
    // The payload is eight bytes: command, sub-id, five zeros and the value. The mask keeps a
    // negative value to one byte, so command 0x31 with sub-id 17 and -100 ends in 9c; without it
    // %02x would print ffffff9c.
    return QString::asprintf("948:%02x %02x 00 00 00 00 00 %02x", command, subId, value & 0xFF);
}

} // namespace

class TestCutter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void switchingOnWaitsForTheConfirmation();
    void switchingOffStopsTheSpindle();
    void commandsWithoutCutterAreDropped();
    void unusableReportsAreLoggedAndIgnored();
    void joystickMovesTheArm_data();
    void joystickMovesTheArm();
    void reportsBecomeProperties();
    void axisModeHandsTheJoystickOver();
    void deviceCodesBecomeMessages_data();
    void deviceCodesBecomeMessages();

private:
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<FakeIVelkControlPanel> m_panel;
    std::unique_ptr<FakeIVelkPower> m_power;
    std::unique_ptr<CVelkCutter> m_front;
    // Borrowed from the model, which is rebuilt for each test, so init sets it back to null.
    velk::devicelib::Cutter *m_cutter = nullptr;
};

void TestCutter::init()
{
    // The messenger is shared by the whole process, and several tests compare the complete list of
    // shown codes.
    UiMessenger::instance()->clearHistory();
    m_f.reset(new ModelFixture);
    m_panel.reset(new FakeIVelkControlPanel);
    m_power.reset(new FakeIVelkPower);
    m_front.reset(new CVelkCutter(m_f->system.get(), m_panel.get(), m_power.get()));
    m_cutter = nullptr;
}

void TestCutter::cleanup()
{
    // The front goes before the model whose system it was given. The panel and power fakes are
    // replaced in the next init, when no front uses them any more.
    m_front.reset();
    m_f.reset();
}

void TestCutter::switchingOnWaitsForTheConfirmation()
{
    m_cutter = m_f->make<velk::devicelib::Cutter>(155, 35);
    QVERIFY(m_cutter);
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::InfoCuttorConnected});

    // Switching on shows a warning and sends nothing by itself. A rejected warning drops the
    // request, so the mode has to be set again to be asked a second time.
    m_front->setCutterMode(IVelkCutter::Active);
    QVERIFY(m_f->sent().isEmpty());
    QCOMPARE(shownVelkCodes().last(), int(IVelkMessage::WarningCuttorActive));
    answerVelkMessage(IVelkMessage::WarningCuttorActive, UiMessageTypes::Rejected);
    QVERIFY(m_f->sent().isEmpty());

    m_front->setCutterMode(IVelkCutter::Active);
    answerVelkMessage(IVelkMessage::WarningCuttorActive, UiMessageTypes::Accepted);
    QCOMPARE(m_f->sent(), QStringList{cutterControl(0x20, 0, 1)});
    // The mode follows the cutter's report, not the command.
    QCOMPARE(m_front->getCutterMode(), IVelkCutter::Inactive);
    QSignalSpy mode(m_front.get(), &IVelkCutter::cutterModeChanged);
    m_f->receive(CanId::CMSG_CUTTERMODE_STATUS_CUTTER, QByteArray("\x01", 1));
    QCOMPARE(m_front->getCutterMode(), IVelkCutter::Active);
    // The same report again must not raise a second change signal.
    m_f->receive(CanId::CMSG_CUTTERMODE_STATUS_CUTTER, QByteArray("\x01", 1));
    QCOMPARE(mode.size(), 1);
}

void TestCutter::switchingOffStopsTheSpindle()
{
    m_cutter = m_f->make<velk::devicelib::Cutter>(155, 35);
    QSignalSpy target(m_front.get(), &IVelkCutter::cutterTargetSpeedChanged);
    m_front->setCutterTargetSpeed(120);
    // The target speed is compared with the stored value, so a repeat produces neither a frame nor
    // a signal.
    m_front->setCutterTargetSpeed(120); // unchanged: nothing sent
    QCOMPARE(m_f->sent(), QStringList{cutterControl(0x20, 1, 120)});
    m_front->setCutterMode(IVelkCutter::Inactive);
    // Switching off asks no question and sends two frames, mode 0 first and then target speed 0.
    // The stored target goes back to 0 with it, which is the second change after 120.
    QCOMPARE(m_f->sent(), QStringList({cutterControl(0x20, 0, 0), cutterControl(0x20, 1, 0)}));
    QCOMPARE(target.size(), 2);
    QCOMPARE(target.last().at(0).value<uchar>(), uchar(0));
    QCOMPARE(m_front->getCutterTargetSpeed(), uchar(0));

    m_front->setLightIntensity(50);
    m_front->setLightIntensity(50);
    m_front->setCutterAxisAuto(true);
    m_front->setFanEnabled(true);
    // Setting the light to 50 twice gives one frame, "100:32", as 0x32 is 50. The order of the
    // list is the order of the calls.
    QCOMPARE(m_f->sent(),
             QStringList({"100:32", cutterControl(0x30, 1, 1), cutterControl(0x25, 16, 1)}));
    QVERIFY(!m_front->getCutterAxisAuto()); // the cutter's report sets it
    QVERIFY(!m_front->getFanEnabled());
}

void TestCutter::commandsWithoutCutterAreDropped()
{
    m_front->setCutterTargetSpeed(120);
    m_front->setLightIntensity(10);
    m_front->setCutterMode(IVelkCutter::Active);
    m_front->setCutterMode(IVelkCutter::Inactive);
    m_front->setFanEnabled(true);
    // Without a cutter the values are not stored either. Otherwise a later call with the same
    // value would count as unchanged and be left out.
    QCOMPARE(m_front->getCutterTargetSpeed(), uchar(0));
    QCOMPARE(m_front->getLightIntensity(), uchar(0));
    QVERIFY(m_f->sent().isEmpty());
    // Even switching on shows no warning while there is nothing to switch.
    QVERIFY(shownVelkCodes().isEmpty());
}

void TestCutter::unusableReportsAreLoggedAndIgnored()
{
    // The capture has to exist before the first signal, since the lines it looks for are logged
    // during the emits.
    LogCapture log;
    emit m_f->system->addedRealDeviceCutter(CanId::NodeId(77)); // nothing on that node
    m_cutter = m_f->make<velk::devicelib::Cutter>(155, 35);
    QVERIFY(m_cutter);
    emit m_f->system->addedRealDeviceCutter(CanId::NodeId(35)); // already attached
    const QStringList lines = log.texts("[Log][error  ]", "Start-up CAN nodeID");
    // An empty node and a second announcement of node 35 end in the same error line, hence two.
    // The make call in between adds none.
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines)
        QVERIFY2(line.contains("onAddedRealDeviceCutter Cutter not present or already assigned"),
                 qPrintable(line));
    // The first cutter alone was announced and is driven.
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::InfoCuttorConnected});
    m_front->setCutterTargetSpeed(30);
    QCOMPARE(m_f->sent(), QStringList{cutterControl(0x20, 1, 30)});
}

void TestCutter::joystickMovesTheArm_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QStringList>("expected");
    const int cutter = IVelkControlPanel::CutterControl;
    // The y value goes to sub-id 17 as it is and x to sub-id 33 with its sign turned, both clipped
    // to 100 either way. So x = 150, y = -150 gives -100 for both.
    QTest::newRow("clamped") << cutter << false << 150 << -150
                             << QStringList({cutterControl(0x31, 17, -100),
                                             cutterControl(0x31, 33, -100)});
    // Inside the range the sign change shows by itself: x = -40 arrives as 40, y = 25 stays 25.
    QTest::newRow("inside") << cutter << false << -40 << 25
                            << QStringList(
                                       {cutterControl(0x31, 17, 25), cutterControl(0x31, 33, 40)});
    QTest::newRow("camera has it")
            << int(IVelkControlPanel::CameraControl) << false << 50 << 50 << QStringList();
    QTest::newRow("insertion has it")
            << int(IVelkControlPanel::InsertionControl) << false << 50 << 50 << QStringList();
    // Zoom control takes the joystick away even when it is given to the cutter.
    QTest::newRow("zoom control on") << cutter << true << 50 << 50 << QStringList();
}

void TestCutter::joystickMovesTheArm()
{
    QFETCH(int, control);
    QFETCH(bool, zoom);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QStringList, expected);
    m_panel->values["getLeftJoystickActiveControl"] = control;
    m_panel->values["isZoomCtrlEnabled"] = zoom;
    // Covers the rows where the joystick belongs to the cutter: without a device the movement is
    // dropped, not kept for later.
    emit m_panel->joystickLeftChanged(x, y); // no cutter yet
    QVERIFY(m_f->sent().isEmpty());
    m_cutter = m_f->make<velk::devicelib::Cutter>(156, 35);
    // Attaching a cutter sends no frames, so the record needs no emptying and holds just the
    // joystick's frames.
    emit m_panel->joystickLeftChanged(x, y);
    QCOMPARE(m_f->sent(), expected);
}

void TestCutter::reportsBecomeProperties()
{
    m_cutter = m_f->make<velk::devicelib::Cutter>(155, 35);
    QSignalSpy tilt(m_front.get(), &IVelkCutter::cutterTiltPositionChanged);
    QSignalSpy speed(m_front.get(), &IVelkCutter::cutterActualSpeedChanged);
    QSignalSpy power(m_front.get(), &IVelkCutter::cutterPowerConsumptionChanged);
    // The spy stores signal arguments as QVariant, so the enum type has to be known to the
    // meta-type system before the spy is made.
    qRegisterMetaType<IVelkCutter::FanMode>();
    QSignalSpy fanMode(m_front.get(), &IVelkCutter::fanModeChanged);
    // Positions are signed 16-bit values with the low byte first: f6 ff is -10, and 2c 01 below is
    // 300.
    m_f->receive(CanId::CMSG_TILTPOS_CUTTER, QByteArray("\xf6\xff", 2));
    m_f->receive(CanId::CMSG_TILTPOS_CUTTER, QByteArray("\xf6\xff", 2));
    QCOMPARE(m_front->getCutterTiltPosition(), short(-10));
    QCOMPARE(tilt.size(), 1);
    m_f->receive(CanId::CMSG_PANPOS_CUTTER, QByteArray("\x2c\x01", 2));
    QCOMPARE(m_front->getCutterPanPosition(), short(300));

    // Power as a float in bytes 0..3, speed from byte 1 on, as the cutter packs them.
    emit m_cutter->cutterSpindleFeedbackChanged(3000, 1.5f);
    emit m_cutter->cutterSpindleFeedbackChanged(3000, 2.5f);
    // Speed and power arrive in one signal but are compared separately. The repeated 3000 raises
    // no second speed change, while 1.5 followed by 2.5 counts as two power changes.
    QCOMPARE(speed.size(), 1);
    QCOMPARE(power.size(), 2);
    QCOMPARE(m_front->getCutterPowerConsumption(), 2.5f);

    // One frame carries both the on/off state and the mode of the fan.
    m_f->receive(CanId::CMSG_FAN_STATUS_CUTTER, QByteArray("\x01\x01", 2));
    QVERIFY(m_front->getFanEnabled());
    QCOMPARE(m_front->getFanMode(), IVelkCutter::FanAuto);
    QCOMPARE(fanMode.size(), 1);

    emit m_cutter->batteryStatusChanged(1, 80, 2);
    // The battery state is not kept as a property here; it is passed on to the power front with
    // its three values in the same order.
    QCOMPARE(m_power->callNames(), QStringList{"updateCutterBatteryStatus"});
    QCOMPARE(m_power->calls.first().args,
             QVariantList({QVariant::fromValue(uchar(1)), QVariant::fromValue(uchar(80)),
                           QVariant::fromValue(uchar(2))}));
}

void TestCutter::axisModeHandsTheJoystickOver()
{
    m_cutter = m_f->make<velk::devicelib::Cutter>(155, 35);
    QSignalSpy axis(m_front.get(), &IVelkCutter::cutterAxisAutoChanged);
    m_f->receive(CanId::CMSG_OPERATIONMODE_TILTAXIS, QByteArray("\x01", 1));
    m_f->receive(CanId::CMSG_OPERATIONMODE_TILTAXIS, QByteArray("\x01", 1));
    m_f->receive(CanId::CMSG_OPERATIONMODE_TILTAXIS, QByteArray("\x00", 1));
    // Three reports give two changes, because the second repeats the first. The panel is called on
    // a change only, so a repeated report does not hand the joystick over again.
    QCOMPARE(axis.size(), 2);
    QCOMPARE(m_panel->callNames(),
             QStringList({"setLeftJoystickActiveControl", "setLeftJoystickActiveControl"}));
    // Automatic axis mode gives the joystick to the insertion unit, and leaving it gives the
    // joystick back to the cutter.
    QCOMPARE(m_panel->calls.at(0).args.at(0).toInt(), int(IVelkControlPanel::InsertionControl));
    QCOMPARE(m_panel->calls.at(1).args.at(0).toInt(), int(IVelkControlPanel::CutterControl));
}

void TestCutter::deviceCodesBecomeMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("level");
    QTest::newRow("warning") << 1 << QList<int>{IVelkMessage::WarningDeviceCode}
                             << "[Log][warning]";
    QTest::newRow("error") << 2 << QList<int>{IVelkMessage::ErrorDeviceCode} << "[Log][error  ]";
    // A type other than 1 or 2 leaves neither a message nor a log line; the empty level marks that
    // row.
    QTest::newRow("other") << 3 << QList<int>() << QString();
}

void TestCutter::deviceCodesBecomeMessages()
{
    QFETCH(int, type);
    QFETCH(QList<int>, codes);
    QFETCH(QString, level);
    LogCapture log;
    m_cutter = m_f->make<velk::devicelib::Cutter>(155, 35);
    // Attaching has already shown the connected message, which would spoil the comparison of the
    // complete list.
    UiMessenger::instance()->clearHistory();
    // The length is given because the bytes contain zeros; without it the array would end before
    // the first one. The type goes in front, making six bytes.
    QByteArray payload("\x00\x04\x00\x02\x00", 5);
    payload.prepend(char(type));
    // The id is put together from group, message type and node, so the report comes from the
    // cutter's node, 35.
    m_f->receive(velk::devicelib::CanMsgFactory::encodeId(
                         CanId::CMSGGRP_3, CanId::CMSGTYPE_GRP3_DEVICECODE, CanId::CNODEID_CUTTER),
                 payload);
    QCOMPARE(shownVelkCodes(), codes);
    const QStringList lines = log.linesContaining("[System-DeviceCode]");
    if (level.isEmpty()) {
        QVERIFY(lines.isEmpty());
        // Besides having nothing left to check, this row has an empty code list, on which
        // codes.first() below must not be called.
        return;
    }
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(level));
    // The text is the same for both types; the difference lies in the level at the start of the
    // line.
    QVERIFY2(lines.first().contains(
                     "onDeviceCodeTriggered Device code warning, Node: 35 Code: 4 Subcode: 2"),
             qPrintable(lines.first()));
    // The node number has to reach the message body too, so that the user can tell which device
    // reported.
    QVERIFY(lastVelkMessage(IVelkMessage::EMessageCode(codes.first()))->getBody().contains("35"));
}

QTEST_GUILESS_MAIN(TestCutter)
#include "tst_cutter.moc"
