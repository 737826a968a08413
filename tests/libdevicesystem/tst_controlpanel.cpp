/*
 * Feeds CVelkControlPanel with input reports, prepared system files and devices made on the model
 * fixture, then checks its values, signals, recorded commands, sent frames and MQTT messages. A
 * new fixture and panel are built for each test function and data row. Tests that involve files or
 * commands create a UnitFiles first, whose os member records what the panel runs. Other fronts the
 * panel needs, such as the cutter and MQTT, are handed over through the static FrontPeers, which
 * is cleared after each test.
 */
#include "interfacefakes.h"
#include "mosquittobroker.h"
#include "unitfiles.h"

#include "libdevicebus/devices/controlpanel.h"
#include "libdevicebus/devices/crawler.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/cvelkmqtt.h"
#include "libdevicesystem/fronts/cvelkcontrolpanel.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libsettings/capplicationsettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Velk::Library;

namespace {

// updatePanelOrientation() takes its reading from this path, so the tests must write to exactly
// this file.
const QString Accelerometer =
        QStringLiteral("/sys/class/i2c-dev/i2c-5/device/5-0019/iio:device2/in_accel_y_raw");

// Physical joystick 1 at (10, 20), 2 at (-30, 40), no button.
void report(IVelkControlPanel &panel)
{
    // Arguments are X and Y of stick 1, X and Y of stick 2, then four button flags. The four
    // magnitudes differ, so an exchanged axis or a wrong sign shows up in the comparison. Among
    // the flags, the fifth argument is the button of stick 1 and the eighth is hardware button 2.
    panel.on_io_ctrl_data(10, 20, -30, 40, false, false, false, false);
}

} // namespace

class TestControlPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void joystickAssignment_data();
    void joystickAssignment();
    void joystickValuesOnlyWhenChanged();
    void singleAndDoublePress();
    void satCrawlerTakesTheLeftJoystick_data();
    void satCrawlerTakesTheLeftJoystick();
    void orientationReportsRunTheDisplayClone();
    void accelerometerTurnsThePanel();
    void sdCardStatus_data();
    void sdCardStatus();
    void repairsMarkAndReboot();
    void bypassWaitsForThePanel();
    void panelPublishesItselfRetained();

private:
    // Declared before the panel, so that it outlives the panel even if cleanup() has not run.
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<CVelkControlPanel> m_panel;
};

void TestControlPanel::init()
{
    m_f.reset(new ModelFixture);
    m_panel.reset(new CVelkControlPanel(m_f->system.get()));
    // Without this, stick values and stick buttons are ignored and most input tests would see no
    // signals.
    m_panel->setJoystickEnabled(true);
}

void TestControlPanel::cleanup()
{
    // The panel holds a pointer into the fixture's system and therefore goes first.
    m_panel.reset();
    m_f.reset();
    // Fronts placed here are local objects of a test function and no longer exist; leaving their
    // pointers would let the next test reach them.
    FrontPeers::clear();
}

void TestControlPanel::joystickAssignment_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<QList<int>>("leftRight"); // left X, left Y, right X, right Y
    const QList<int> oneLeft{10, 20, -30, 40};
    const QList<int> twoLeft{-30, 40, 10, 20};
    // Turning the panel only exchanges the sticks. The swap setting exchanges them and also
    // negates both: upright and swapped, the left side gets stick 2, (-30, 40), as (30, -40). With
    // both in effect the two exchanges cancel and the negation stays, giving (-10, -20) on the
    // left.
    const QList<int> oneLeftNegated{-10, -20, 30, -40};
    const QList<int> twoLeftNegated{30, -40, -10, -20};
    const int automatic = int(IVelkSetting::OrientationMode::Auto);
    QTest::newRow("upright") << automatic << false << false << oneLeft;
    QTest::newRow("upside down") << automatic << true << false << twoLeft;
    QTest::newRow("upright, swapped") << automatic << false << true << twoLeftNegated;
    QTest::newRow("upside down, swapped") << automatic << true << true << oneLeftNegated;
    // A fixed display mode outranks the panel's own orientation: Down acts as upside down although
    // the panel is not reversed, and in the next row Up acts as upright although it is.
    QTest::newRow("display down") << int(IVelkSetting::OrientationMode::Down) << false << false
                                  << twoLeft;
    QTest::newRow("display up, panel reversed")
            << int(IVelkSetting::OrientationMode::Up) << true << false << oneLeft;
}

void TestControlPanel::joystickAssignment()
{
    QFETCH(int, display);
    QFETCH(bool, reversed);
    QFETCH(bool, swapped);
    QFETCH(QList<int>, leftRight);
    m_panel->onDisplayOrientationChanged(IVelkSetting::OrientationMode(display));
    m_panel->setPanelOrientationReverse(reversed);
    m_panel->setJoystickAssignment(swapped);
    // The spies are created after the setters, so only signals caused by the report are counted.
    QSignalSpy left(m_panel.get(), &IVelkControlPanel::joystickLeftChanged);
    QSignalSpy right(m_panel.get(), &IVelkControlPanel::joystickRightChanged);
    report(*m_panel);
    QCOMPARE(QList<int>({m_panel->getJoystickLeft_X(), m_panel->getJoystickLeft_Y(),
                         m_panel->getJoystickRight_X(), m_panel->getJoystickRight_Y()}),
             leftRight);
    // X and Y both change in the report, but the combined signal comes once per stick.
    QCOMPARE(left.size(), 1);
    QCOMPARE(right.size(), 1);
    QCOMPARE(left.first().at(0).toInt(), leftRight.at(0));
}

void TestControlPanel::joystickValuesOnlyWhenChanged()
{
    QSignalSpy left(m_panel.get(), &IVelkControlPanel::joystickLeftChanged);
    QSignalSpy rightX(m_panel.get(), &IVelkControlPanel::joystickRight_X_changed);
    QSignalSpy hardware(m_panel.get(), &IVelkControlPanel::buttonHardware2Changed);
    report(*m_panel);
    report(*m_panel);
    // The second, identical report must stay silent, so the counts remain at 1.
    QCOMPARE(left.size(), 1);
    QCOMPARE(rightX.size(), 1);

    // Disabled: only the hardware buttons are heard.
    m_panel->setJoystickEnabled(false);
    // The zero axes differ from the last report and the button of stick 1 is down, so an unchanged
    // left count and an unpressed button show that both were ignored. Only the eighth argument
    // gets through.
    m_panel->on_io_ctrl_data(0, 0, 0, 0, true, false, false, true);
    QCOMPARE(hardware.size(), 1);
    QCOMPARE(left.size(), 1);
    QVERIFY(!m_panel->isButtonJoystick1Pressed());
}

void TestControlPanel::singleAndDoublePress()
{
    FakeIVelkCutter cutter;
    FrontPeers::placeCutter(&cutter);
    velk::devicelib::Device cutterDevice(m_f->system.get());
    // A double press has a cutter control to switch to only with this in place, so the fake front
    // and the capability are both set up before the first press.
    m_f->system->registerCapability(&cutterDevice, velk::devicelib::Device::Capability_Cutter);
    m_panel->setLeftJoystickActiveControl(IVelkControlPanel::InsertionControl);
    QSignalSpy pressed(m_panel.get(), &IVelkControlPanel::buttonJoystickLeftChanged);
    QSignalSpy control(m_panel.get(), &IVelkControlPanel::leftJoystickActiveControlChanged);
    // A full press is two reports, button down and button up; the axes stay at 0 so that no stick
    // movement interferes.
    const auto press = [this] {
        m_panel->on_io_ctrl_data(0, 0, 0, 0, true, false, false, false);
        m_panel->on_io_ctrl_data(0, 0, 0, 0, false, false, false, false);
    };

    // Two presses inside the interval: the control switches, no press is reported.
    m_panel->setTimerIntervals(60000, 5000);
    // With an interval of 60000 ms, both presses count as a pair even on a slow machine, and no
    // single press can time out during the test. The first pair goes from insertion to cutter, the
    // second back again, which makes two control signals.
    press();
    press();
    QCOMPARE(m_panel->getLeftJoystickActiveControl(), IVelkControlPanel::CutterControl);
    QCOMPARE(control.size(), 1);
    press();
    press();
    QCOMPARE(m_panel->getLeftJoystickActiveControl(), IVelkControlPanel::InsertionControl);
    QVERIFY(pressed.isEmpty());

    // The cutter's automatic axis keeps the control where it is.
    cutter.values["getCutterAxisAuto"] = true;
    press();
    press();
    QCOMPARE(m_panel->getLeftJoystickActiveControl(), IVelkControlPanel::InsertionControl);
    // The refused switch still emits the signal: two from the switches above and one from this
    // pair make 3, although the control has the same value as before.
    QCOMPARE(control.size(), 3);

    // One press is reported once the interval has passed.
    m_panel->setTimerIntervals(50, 5000);
    press();
    // Nothing may be reported yet, because the panel has to wait and see whether a second press
    // follows.
    QVERIFY(pressed.isEmpty());
    QTRY_COMPARE(pressed.size(), 1);
    // The report carries true although the button was released long before the interval ended: it
    // stands for the press, not for the current state.
    QCOMPARE(pressed.first().first().toBool(), true);
    QCOMPARE(control.size(), 3);
}

void TestControlPanel::satCrawlerTakesTheLeftJoystick_data()
{
    QTest::addColumn<bool>("sat");
    QTest::addColumn<int>("control");
    QTest::newRow("insertion unit") << true << int(IVelkControlPanel::InsertionControl);
    QTest::newRow("no insertion unit") << false << int(IVelkControlPanel::CameraControl);
}

void TestControlPanel::satCrawlerTakesTheLeftJoystick()
{
    QFETCH(bool, sat);
    QFETCH(int, control);
    velk::devicelib::Device holder(m_f->system.get());
    // The capability has to be registered before the crawler is made, because adding that node is
    // what makes the panel choose the control. In the other row the control is still CameraControl
    // and no signal is emitted.
    if (sat)
        m_f->system->registerCapability(&holder, velk::devicelib::Device::Capability_CrawlerSAT);
    QSignalSpy changed(m_panel.get(), &IVelkControlPanel::leftJoystickActiveControlChanged);
    QVERIFY(m_f->make<velk::devicelib::Crawler>(62, 2));
    QCOMPARE(int(m_panel->getLeftJoystickActiveControl()), control);
    QCOMPARE(changed.size(), sat ? 1 : 0);
}

void TestControlPanel::orientationReportsRunTheDisplayClone()
{
    UnitFiles unit;
    // Position 5 means reversed and 2 means upright. The repeated 5 must not run the command a
    // second time, so one record with argument 1 is expected.
    m_panel->on_sensor_6d_position_data(5);
    m_panel->on_sensor_6d_position_data(5);
    QVERIFY(m_panel->isPanelOrientationReverse());
    QCOMPARE(unit.os.records(), QStringList{"run lvds-hdmi-clone-cmd 1"});
    m_panel->on_sensor_6d_position_data(3); // neither way: only remembered
    m_panel->on_sensor_6d_position_data(2);
    QVERIFY(!m_panel->isPanelOrientationReverse());
    QCOMPARE(unit.os.records(),
             QStringList({"run lvds-hdmi-clone-cmd 1", "run lvds-hdmi-clone-cmd 0"}));
}

void TestControlPanel::accelerometerTurnsThePanel()
{
    UnitFiles unit;
    m_panel->updatePanelOrientation(); // no file: nothing changes
    QVERIFY(!m_panel->isPanelOrientationReverse());
    // A negative reading means reversed. The trailing newline must not upset the parsing.
    QVERIFY(unit.write(Accelerometer, "-812\n"));
    m_panel->updatePanelOrientation();
    QVERIFY(m_panel->isPanelOrientationReverse());
    // Text that is no number must leave the orientation as it was, here reversed, instead of
    // counting as a reading.
    QVERIFY(unit.write(Accelerometer, "nonsense"));
    m_panel->updatePanelOrientation();
    QVERIFY(m_panel->isPanelOrientationReverse());

    // The poll reads on the thread pool once the panel is attached.
    QVERIFY(unit.write(Accelerometer, "990"));
    // The file is written before the panel device is made and updatePanelOrientation() is not
    // called again, so the turn back to upright can come only from the poll. Its result arrives
    // later, hence the wait of up to ten seconds.
    QVERIFY(m_f->make<velk::devicelib::ControlPanel>(120, 20));
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isPanelOrientationReverse(), 10000);
}

void TestControlPanel::sdCardStatus_data()
{
    QTest::addColumn<QByteArray>("partitions");
    QTest::addColumn<QByteArray>("mounts");
    QTest::addColumn<QByteArray>("check");
    QTest::addColumn<int>("status");
    // The tables build on each other: the bare disk, the disk with one partition, then with two.
    // Rows differ from the good ext4 case in as little as possible, so each status can be traced
    // to one input.
    const QByteArray disk = "major minor  #blocks  name\n 179  0 15558144 mmcblk2\n";
    const QByteArray one = disk + " 179  1 15554048 mmcblk2p1\n";
    const QByteArray two = one + " 179  2 1024 mmcblk2p2\n";
    const QByteArray vfat = "/dev/root / ext4 rw 0 0\n/dev/mmcblk2p1 /media/sdcard vfat rw 0 0\n";
    const QByteArray ext4 = "/dev/mmcblk2p1 /media/sdcard ext4 rw,relatime 0 0\n";
    const QByteArray clean = "Filesystem volume name:   <none>\nFilesystem state:         clean\n";
    // "not clean" also contains the word "clean", so a plain search for that word would wrongly
    // accept this state.
    const QByteArray dirty = "Filesystem state:         not clean with errors\n";
    QTest::newRow("no partition table")
            << QByteArray() << ext4 << clean << int(IVelkControlPanel::SDCardStatus_ParserError);
    // A table without mmcblk2 means no card, even when another disk such as mmcblk0 is listed.
    QTest::newRow("no card") << QByteArray("major minor\n 179 0 1 mmcblk0\n") << ext4 << clean
                             << int(IVelkControlPanel::SDCardStatus_NotFound);
    QTest::newRow("disk only") << disk << ext4 << clean
                               << int(IVelkControlPanel::SDCardStatus_NotFormatted);
    // The partition count outranks the rest: mount and check output are good here, yet the second
    // partition decides the status.
    QTest::newRow("two partitions")
            << two << ext4 << clean << int(IVelkControlPanel::SDCardStatus_MultiplePartitions);
    // A partition that exists but is not mounted gets the same status as a disk without
    // partitions.
    QTest::newRow("not mounted") << one << QByteArray("/dev/root / ext4 rw 0 0\n") << clean
                                 << int(IVelkControlPanel::SDCardStatus_NotFormatted);
    // Two mount lines for one partition are treated as unreadable input, with the same status as a
    // missing partition table.
    QTest::newRow("mounted twice")
            << one << ext4 + ext4 << clean << int(IVelkControlPanel::SDCardStatus_ParserError);
    QTest::newRow("vfat") << one << vfat << clean
                          << int(IVelkControlPanel::SDCardStatus_SinglePartitionFat);
    QTest::newRow("ext4") << one << ext4 << clean
                          << int(IVelkControlPanel::SDCardStatus_SinglePartitionExt);
    QTest::newRow("ext4, not clean")
            << one << ext4 << dirty << int(IVelkControlPanel::SDCardStatus_FileSystemExtCorrupted);
    QTest::newRow("other file system")
            << one << QByteArray("/dev/mmcblk2p1 /media/sdcard ntfs rw 0 0\n") << clean
            << int(IVelkControlPanel::SDCardStatus_SinglePartitionUnknownType);
}

void TestControlPanel::sdCardStatus()
{
    QFETCH(QByteArray, partitions);
    QFETCH(QByteArray, mounts);
    QFETCH(QByteArray, check);
    QFETCH(int, status);
    UnitFiles unit;
    // An empty column stands for a file that does not exist, not for an empty one.
    if (!partitions.isEmpty())
        QVERIFY(unit.write("/proc/partitions", partitions));
    QVERIFY(unit.write("/proc/mounts", mounts));
    unit.os.setOutput(check);
    QCOMPARE(int(m_panel->getSdcardStatus()), status);
    // The recorder also keeps other entries, such as "write ...", so only the commands are picked
    // out.
    const QStringList runs = unit.os.records().filter(QRegularExpression("^run "));
    // The file system check runs exactly when there is one partition mounted once, whatever its
    // type, so vfat is included. The other results are settled before any command is needed.
    const bool checked = status == IVelkControlPanel::SDCardStatus_SinglePartitionFat
                         || status == IVelkControlPanel::SDCardStatus_SinglePartitionExt
                         || status == IVelkControlPanel::SDCardStatus_FileSystemExtCorrupted
                         || status == IVelkControlPanel::SDCardStatus_SinglePartitionUnknownType;
    QCOMPARE(runs, checked ? QStringList{"run tune2fs -l /dev/mmcblk2p1"} : QStringList());
}

void TestControlPanel::repairsMarkAndReboot()
{
    UnitFiles unit;
    m_panel->fixMultiplePartition();
    const QStringList records = unit.os.records();
    // Checked first because first() and last() must not be called on an empty list; on failure the
    // message lists what was recorded.
    QVERIFY2(records.size() >= 2, qPrintable(records.join('\n')));
    // The mark has to be written before the unit goes down, so it must be the first record and the
    // reboot the last.
    QVERIFY(records.first().startsWith("write " + CVelkOsDefinitions::flagDirectory()
                                       + "multipartitionstatus 1"));
    QCOMPARE(records.last(), QString("run reboot now --poweroff"));
}

void TestControlPanel::bypassWaitsForThePanel()
{
    // Only the second interval, the retry delay for the bypass, is shortened; the double press
    // keeps its normal value.
    m_panel->setTimerIntervals(CVelkControlPanel::DoublePressIntervalMs, 80);
    // No panel device exists yet, so none of the three values can be delivered. Each must replace
    // the one before it, rather than queue up as three frames.
    m_panel->setAnalogVideoOutBypassCPU(true);
    m_panel->setAnalogVideoOutBypassCPU(false);
    m_panel->setAnalogVideoOutBypassCPU(true);
    auto *device = m_f->make<velk::devicelib::ControlPanel>(120, 20);
    QVERIFY(device);
    // The result is dropped on purpose: the frames sent while the device was being added are taken
    // out, leaving only the retry for the comparison below.
    m_f->sent();
    QTRY_VERIFY(device->getAnalogVideoOutputBypassCPU());
    // 200 ms covers two more delays of 80 ms, so a retry that wrongly repeats would add a second
    // frame.
    QTest::qWait(200);
    // One retry, with the last value.
    QCOMPARE(m_f->sent().filter(QRegularExpression("^1860:")), QStringList{"1860:01"});
}

void TestControlPanel::panelPublishesItselfRetained()
{
    MosquittoBroker broker;
    QVERIFY(broker.start());
    // The port comes from the running broker and must be in the settings before the client starts,
    // since the client connects using it.
    CApplicationSettings::instance()->setCustomSetting("MQTT_BROKER_PORT",
                                                       QString::number(broker.port()));
    CVelkMqtt mqtt;
    mqtt.startMqttClient();
    QTRY_VERIFY_WITH_TIMEOUT(mqtt.client()->isConnectedToHost(), 10000);
    // The client must be connected and placed, and the version set, before the device is made:
    // adding the device triggers the publishing.
    FrontPeers::placeMqtt(&mqtt);
    QCoreApplication::setApplicationVersion("3.1.4");
    auto *device = m_f->make<velk::devicelib::ControlPanel>(120, 20);
    QVERIFY(device);

    const QString prefix = "devices/" + CVelkMqtt::clientIdentifier() + "/";
    MosquittoWatcher live;
    // Each + matches exactly one topic level, so this covers the topics directly below any client
    // identifier.
    QVERIFY(live.start(broker.port(), "devices/+/+"));
    // Seeing the version arrive proves that publishing reached the broker before the client is
    // stopped.
    QTRY_VERIFY_WITH_TIMEOUT(live.linesOn(prefix + "version").size() == 1, 10000);

    // With the unit gone, a new subscriber still gets all three: they are retained.
    mqtt.stopMqttClient();
    MosquittoWatcher later;
    QVERIFY(later.start(broker.port(), "devices/+/+"));
    QTRY_VERIFY_WITH_TIMEOUT(later.linesOn(prefix + "product_id").size() == 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(later.linesOn(prefix + "version").size() == 1, 10000);
    // The payloads are compared with the application version set above and with the device's own
    // name and id, not with fixed copies.
    QCOMPARE(later.linesOn(prefix + "version").first().payload, QString("3.1.4"));
    QCOMPARE(later.linesOn(prefix + "display_name").first().payload, device->getName());
    QCOMPARE(later.linesOn(prefix + "product_id").first().payload,
             QString::number(device->getDeviceId()));
}

// The tests need an event loop for timers, signals and network traffic but no display, so a
// QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestControlPanel)
#include "tst_controlpanel.moc"
