#include "interfacefakes.h"
#include "unitfiles.h"
#include "velkmessages.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/controlpanel.h"
#include "libdevicebus/devices/reel.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicebus/pseudoterminal.h"
#include "libdevicesystem/fronts/cvelksystem.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/fronts/updatepackage.h"
#include "libsettings/capplicationsettings.h"
#include "testsupport/logcapture.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Velk::Library;
using Tavrin::UiMessenger::UiMessenger;

namespace {

// Holds thousandths of a degree, so 84500 reads as 84.5. unitFacts leaves this file out on purpose
// and expects NaN for the SoC temperature.
const QString SocTemperature = QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp");

// A package made by the cpio tool from the given members, with the sum file beside it.
bool makePackage(const QString &folder, const QString &name,
                 const QList<QPair<QString, QByteArray>> &members, QByteArray *md5)
{
    // The folder is named after a hash of the package name, so a name full of blanks and shell
    // characters does not end up in the members' path.
    QDir work(folder + "/members-" + QString::number(qHash(name)));
    if (!QDir().mkpath(work.path()))
        return false;
    // cpio -o reads the names to pack from its standard input, one per line, and packs them in
    // that order; sw-description therefore comes first in the archive when it is first in the
    // members list.
    QByteArray list;
    for (const auto &m : members) {
        // The file object ends with each turn of the loop, which flushes and closes the member
        // before cpio reads it.
        QFile file(work.filePath(m.first));
        if (!file.open(QIODevice::WriteOnly) || file.write(m.second) != m.second.size())
            return false;
        list += m.first.toUtf8() + '\n';
    }
    QProcess cpio;
    cpio.setWorkingDirectory(work.path());
    // cpio writes the archive to standard output. QProcess sends it to the file itself and no
    // shell is involved, so the package name needs no quoting.
    cpio.setStandardOutputFile(folder + '/' + name);
    cpio.start("cpio", {"-o", "-H", "newc", "--quiet"});
    if (!cpio.waitForStarted(10000))
        return false;
    cpio.write(list);
    // cpio packs until its input ends. With the channel left open it would wait for more names,
    // and the wait below would run into its 10 seconds.
    cpio.closeWriteChannel();
    if (!cpio.waitForFinished(10000) || cpio.exitCode() != 0)
        return false;
    *md5 = UpdatePackage::md5Of(folder + '/' + name);
    // Same layout as the md5sum tool: hex digits, two blanks, file name, newline. Closing happens
    // when the object goes out of scope, so the file is complete once the caller has the result.
    QFile sums(folder + '/' + name + ".md5sum");
    return sums.open(QIODevice::WriteOnly) && sums.write(*md5 + "  " + name.toUtf8() + "\n") > 0;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with init() before and cleanup()
// after each one and each data row. A slot ending in _data fills the table for the slot of the
// same name without that ending.
class TestSystemFront : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unitFacts();
    void deviceInfoGoesToItsFamily_data();
    void deviceInfoGoesToItsFamily();
    void hardwareKeyboard_data();
    void hardwareKeyboard();
    void serialNumberIsAnnouncedOnce();
    void firstReelIsToldOfTheUpdate();
    void overheatingWarning();
    void fullStopOnce();
    void touchLockOnAHeldButton();
    void positionFromTheReceiver();
    void statusFromTheFixType_data();
    void statusFromTheFixType();
    void updatePackages_data();
    void updatePackages();
    void badSumRefusesTheUpdate();
    void fullSdCardIsReportedAsSuch();
    void failedSumCopyLeavesTheOldPackage();
    void killedCopyLeavesNoStrayPair();

private:
    std::unique_ptr<UnitFiles> m_unit;
    // Built after m_unit and taken down before it, so the files are in place for as long as the
    // fixture lives.
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<FakeIVelkControlPanel> m_panel;
    // The two fakes live as long as the test object and gather calls from test to test, which is
    // why init() empties their lists. FrontPeers gets their bare addresses.
    FakeIVelkReel m_reel;
    FakeIVelkCrawler m_crawler;
};

void TestSystemFront::init()
{
    // The messenger is one instance for the whole process, and tests compare the complete list of
    // shown codes; a message from an earlier test would spoil that comparison.
    UiMessenger::instance()->clearHistory();
    // Settings outlast a test too. A port that cannot be opened is the starting point, so a test
    // that wants a receiver sets its own port before it builds the system.
    CApplicationSettings::instance()->setCustomSetting("GPS_PORT", "/nonexistent/gps");
    m_unit.reset(new UnitFiles);
    m_f.reset(new ModelFixture);
    m_panel.reset(new FakeIVelkControlPanel);
    m_reel.calls.clear();
    m_crawler.calls.clear();
    FrontPeers::placeReel(&m_reel);
    FrontPeers::placeCrawler(&m_crawler);
}

void TestSystemFront::cleanup()
{
    // The reverse of the order in init(). The CVelkSystem of the test was a local variable and is
    // already gone, so it never sees the fixture disappear.
    m_f.reset();
    m_unit.reset();
    FrontPeers::clear();
}

void TestSystemFront::unitFacts()
{
    // The id is hexadecimal with a newline behind it: 1F becomes 1 * 16 + 15 = 31, given out as a
    // decimal string.
    QVERIFY(m_unit->write("/sys/devices/soc0/soc_uid", "1F\n"));
    // The version is taken from the line of the unit, not from the first one, and the blank after
    // 2.4.1 has to go.
    QVERIFY(m_unit->write("/etc/angstrom-version", "Angstrom v2018\nRT850 2.4.1 \n"));
    // The carrier's sensor is found by its name, not by its number: hwmon0 is a different sensor
    // and hwmon1, the lm75, has the reading.
    QVERIFY(m_unit->write("/sys/class/hwmon/hwmon0/name", "acpitz\n"));
    QVERIFY(m_unit->write("/sys/class/hwmon/hwmon1/name", "lm75\n"));
    QVERIFY(m_unit->write("/sys/class/hwmon/hwmon1/temp1_input", "45250\n"));
    QVERIFY(m_unit->write("/proc/bus/input/devices", "H: Handlers=kbd event0\nH: Handlers=kbd\n"));
    // Must come before the constructor, which tries the port and logs this. Qt Test also fails the
    // test if the announced message does not arrive.
    QTest::ignoreMessage(QtCriticalMsg, "cannot open port! to GPS");
    CVelkSystem system(m_f->system.get(), m_panel.get());
    QCOMPARE(system.getUniqueHwId(), QString("31"));
    QCOMPARE(system.getReleaseVersion(), QString("2.4.1"));
    QVERIFY(system.isTouchScreenActive());
    QVERIFY(!system.isFullStopActive());
    QVERIFY(!system.isUpdateActivated());
    // Nothing has been measured before the first updateTemperatures(). NaN marks that, and since
    // NaN is not equal to itself it is tested with isnan.
    QVERIFY(std::isnan(system.getTemperatureSoC()));
    QVERIFY(std::isnan(system.getTemperatureCarrier()));
    QVERIFY(!system.gpsPortOpen());
    QVERIFY(system.isHardwareKeyboardAvailable());
    system.updateTemperatures();
    QCOMPARE(system.getTemperatureCarrier(), 45.25f);
    QVERIFY(std::isnan(system.getTemperatureSoC())); // no file

    QSignalSpy camera(&system, &IVelkSystem::sendCameraDeviceInfoToQml);
    system.setSystemConfigurationInfo("KLT", 12, "1.2.3", "154", "77", "a", "b");
    // Node 4 must not reach the camera signal: the spy still holds one entry, that of node 12.
    system.setSystemConfigurationInfo("Panel", 4, "1.2.3", "120", "78", "a", "b");
    QCOMPARE(camera.size(), 1);
    QCOMPARE(camera.first().at(0).toString(), QString("KLT"));

    // The serial number comes with the panel.
    QCOMPARE(system.getVelkSerialNumber(), qulonglong(0));
    auto *panel = m_f->make<velk::devicelib::ControlPanel>(120, 20);
    QVERIFY(panel);
    QCOMPARE(system.getVelkSerialNumber(), qulonglong(panel->getSerialNr()));
}

void TestSystemFront::deviceInfoGoesToItsFamily_data()
{
    QTest::addColumn<int>("nodeId");
    // Names the one signal that may fire for the node; the test expects silence from the other
    // families.
    QTest::addColumn<QString>("family"); // empty: no signal
    QTest::newRow("crawler") << 2 << "sendCrawlerDeviceInfoToQml";
    QTest::newRow("camera") << 3 << "sendCameraDeviceInfoToQml";
    QTest::newRow("second camera") << 12 << "sendCameraDeviceInfoToQml";
    QTest::newRow("reel") << 5 << "sendReelDeviceInfoToQml";
    QTest::newRow("power reel") << 16 << "sendReelDeviceInfoToQml";
    QTest::newRow("elevator") << 17 << "sendElevatorDeviceInfoToQml";
    QTest::newRow("extra light") << 18 << "sendExtraLightDeviceInfoToQml";
    QTest::newRow("node 7") << 7 << "";
    QTest::newRow("panel") << 20 << "";
}

void TestSystemFront::deviceInfoGoesToItsFamily()
{
    QFETCH(int, nodeId);
    QFETCH(QString, family);
    CVelkSystem system(m_f->system.get(), m_panel.get());
    const QMetaObject &meta = IVelkSystem::staticMetaObject;
    QHash<QString, QSharedPointer<QSignalSpy>> spies;
    // Starting at methodOffset() leaves out what IVelkSystem inherits. Spies are found by the
    // ending of the signal's name, so a family added later is watched without a change here.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name().endsWith("DeviceInfoToQml"))
            spies.insert(QString::fromLatin1(m.name()),
                         QSharedPointer<QSignalSpy>::create(&system, m));
    }
    // Guards the search itself: with a renamed signal the loop would find fewer spies and the rows
    // without a family would pass for nothing.
    QCOMPARE(spies.size(), 5);
    system.setSystemConfigurationInfo("Unit", nodeId, "1.2.3", "154", "77", "p1", "p2");
    for (auto it = spies.cbegin(); it != spies.cend(); ++it) {
        const int expected = it.key() == family ? 1 : 0;
        // Checks both directions, one signal from the right family and none from the others; the
        // message gives the signal that went wrong.
        QVERIFY2(it.value()->size() == expected, qPrintable(it.key()));
    }
    if (family.isEmpty())
        return;
    QCOMPARE(spies.value(family)->first(),
             QVariantList({"Unit", nodeId, "1.2.3", "154", "77", "p1", "p2"}));
}

void TestSystemFront::hardwareKeyboard_data()
{
    QTest::addColumn<QByteArray>("devices");
    QTest::addColumn<bool>("available");
    QTest::newRow("two keyboards")
            << QByteArray("Handlers=kbd event0\nHandlers=kbd event1\n") << true;
    // The unit's own buttons show up as one keyboard.
    QTest::newRow("one") << QByteArray("Handlers=kbd event0\nHandlers=mouse0\n") << false;
    QTest::newRow("upper case does not count") << QByteArray("KBD kbd\n") << false;
    // The length 8 is given because the text has a zero byte in it; without it the array would end
    // after the first kbd. The second kbd, behind the zero, is not counted, so one keyboard
    // remains and that is not enough.
    QTest::newRow("after a zero byte") << QByteArray("kbd\0kbd\n", 8) << false;
    QTest::newRow("no file") << QByteArray() << false;
}

void TestSystemFront::hardwareKeyboard()
{
    QFETCH(QByteArray, devices);
    QFETCH(bool, available);
    // Null and empty differ here: only the "no file" row has a null array, and for it the file is
    // not made at all.
    if (!devices.isNull())
        QVERIFY(m_unit->write("/proc/bus/input/devices", devices));
    CVelkSystem system(m_f->system.get(), m_panel.get());
    QCOMPARE(system.isHardwareKeyboardAvailable(), available);
}

void TestSystemFront::serialNumberIsAnnouncedOnce()
{
    CVelkSystem system(m_f->system.get(), m_panel.get());
    QSignalSpy announced(&system, &IVelkSystem::velkSerialNumberChanged);
    auto *panel = m_f->make<velk::devicelib::ControlPanel>(120, 20);
    QVERIFY(panel);
    using velk::devicelib::CanId;
    const int serialFrame = velk::devicelib::CanMsgFactory::encodeId(
            CanId::CMSGGRP_1, CanId::CMSGTYPE_GRP1_SERIALNR, CanId::NodeId(20));
    // The number sits in the last four bytes, lowest byte first: 39 30 00 00 is 0x3039 = 12345.
    // The length is given since the data starts with a zero byte. The later frame has 3a instead
    // of 39 and so carries 12346.
    m_f->receive(serialFrame, QByteArray("\x00\x01\x00\x00\x39\x30\x00\x00", 8)); // 12345
    // The announcement comes from a timer, not from the frame itself, so the event loop has to run
    // until it fires.
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 1, 10000);
    QCOMPARE(announced.first().first().toULongLong(), 12345ull);
    QCOMPARE(system.getVelkSerialNumber(), 12345ull);
    // The timer has stopped: a later number is read, not announced.
    m_f->receive(serialFrame, QByteArray("\x00\x01\x00\x00\x3a\x30\x00\x00", 8));
    QTest::qWait(2500);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(system.getVelkSerialNumber(), 12346ull);
}

// The reel hears of the update; a second reel report is logged and changes nothing.
void TestSystemFront::firstReelIsToldOfTheUpdate()
{
    LogCapture log;
    CVelkSystem system(m_f->system.get(), m_panel.get());
    QVERIFY(m_f->make<velk::devicelib::Reel>(14, 5));
    QVERIFY(m_f->make<velk::devicelib::Reel>(14, 16));
    // Two reels were made but one line is logged: the first was taken without complaint, the
    // second turned away.
    QCOMPARE(log.linesContaining("onAddedRealDeviceReel Reel not present or already assigned")
                     .size(),
             1);
    QSignalSpy activated(&system, &IVelkSystem::updateActivated);
    system.startUpdate();
    // One frame in all, although two reels are on the bus.
    QCOMPARE(m_f->sent(), QStringList{"372:05"});
    QCOMPARE(activated.size(), 1);
    QVERIFY(system.isUpdateActivated());
    // Commands of the unit are recorded here, and powering off has to be the last of them, after
    // everything else the update does.
    QCOMPARE(m_unit->os.records().last(), QString("run reboot --poweroff"));
}

void TestSystemFront::overheatingWarning()
{
    CVelkSystem system(m_f->system.get(), m_panel.get());
    QSignalSpy soc(&system, &IVelkSystem::temperatureSoCChanged);
    // A QVERIFY that fails in here leaves only the lambda, not the test; the failure is still
    // recorded.
    const auto reading = [&](const QByteArray &milli) {
        QVERIFY(m_unit->write(SocTemperature, milli + "\n"));
        system.updateTemperatures();
    };
    reading("84500");
    QCOMPARE(system.getTemperatureSoC(), 84.5f);
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::WarningRt850SocTemperatureHigh});
    // The warning has been given at 84.5 and stays quiet while the reading moves between 80 and
    // 85. Only the 77 further down arms it again, so the next 84 warns a second time.
    reading("85000");
    reading("80000");
    reading("84000");
    QCOMPARE(shownVelkCodes().size(), 1); // not below 78 in between
    reading("77000");
    reading("84000");
    QCOMPARE(shownVelkCodes().size(), 2);
    // Six readings, each different from the one before it, the first replacing NaN: 84.5, 85, 80,
    // 84, 77, 84.
    QCOMPARE(soc.size(), 6);
    reading("84000"); // the same value: no signal
    QCOMPARE(soc.size(), 6);
}

void TestSystemFront::fullStopOnce()
{
    CVelkSystem system(m_f->system.get(), m_panel.get());
    QSignalSpy changed(&system, &IVelkSystem::fullStopActiveChanged);
    system.setFullStopActive(true);
    // sent() hands over the frames gathered since the last call and empties the list, so the later
    // checks see only what came after this point.
    const QStringList stop = m_f->sent();
    QVERIFY(!stop.isEmpty());
    system.setFullStopActive(true);
    QVERIFY(m_f->sent().isEmpty());
    QCOMPARE(changed.size(), 1);
    // The fakes show that the stop also goes through the reel and crawler fronts, and that the
    // repeated request did not call them again.
    QCOMPARE(m_reel.callNames(), QStringList{"setReelSpeed"});
    QCOMPARE(m_crawler.callNames(), QStringList({"setCrawlerSpeed", "setCruiseControlHide"}));
    system.setFullStopActive(false);
    // Releasing the stop reports the change but starts nothing: no frame goes out and the reel
    // gets no further call.
    QVERIFY(m_f->sent().isEmpty());
    QCOMPARE(m_reel.calls.size(), 1);
    QCOMPARE(changed.size(), 2);
}

void TestSystemFront::touchLockOnAHeldButton()
{
    CVelkSystem system(m_f->system.get(), m_panel.get());
    // Milliseconds a button must be held for the lock. Kept short so that the test need not wait
    // long.
    system.setTouchToggleInterval(200);
    // Released early: only the full stop, set and cleared.
    emit m_panel->buttonHardware2Changed(true);
    QVERIFY(system.isFullStopActive());
    emit m_panel->buttonHardware2Changed(false);
    QVERIFY(!system.isFullStopActive());
    // Twice the interval: had the early release not ended the hold, the lock would have come by
    // now.
    QTest::qWait(400);
    QVERIFY(system.isTouchScreenActive());

    // Held: the touch screen locks, and unlocks on the next long hold.
    QSignalSpy touch(&system, &IVelkSystem::touchScreenStatusChanged);
    emit m_panel->buttonHardware2Changed(true);
    QTRY_VERIFY(!system.isTouchScreenActive());
    // The release is needed between the holds, since the next lock or unlock starts with a new
    // press.
    emit m_panel->buttonHardware2Changed(false);
    emit m_panel->buttonHardware2Changed(true);
    QTRY_VERIFY(system.isTouchScreenActive());
    emit m_panel->buttonHardware2Changed(false);
    // One change for the lock and one for the unlock; the short press before the spy was made had
    // none to report.
    QCOMPARE(touch.size(), 2);
}

void TestSystemFront::positionFromTheReceiver()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    // Both settings go in before the constructor, which opens the port; the checks right after it
    // find the port open and GPS enabled.
    CApplicationSettings::instance()->setCustomSetting("GPS_PORT", pty.slaveName());
    CApplicationSettings::instance()->setCustomSetting("GPS_STATE", "1");
    CVelkSystem system(m_f->system.get(), m_panel.get());
    QVERIFY(system.gpsPortOpen());
    QVERIFY(system.isGpsEnabled());
    QCOMPARE(system.getGpsData().status, QString("Not Initialized"));
    QSignalSpy position(&system, &IVelkSystem::gpsDataChanged);
    // NMEA writes degrees and minutes together: 4807.038 is 48 + 7.038 / 60 = 48.1173, and
    // 01131.000 is 11 + 31 / 60 = 11.516667. The date 230394 is day, month, year, and 123519.50 is
    // 12:35:19 and a half.
    QVERIFY(pty.write(
            "$GNRMC,123519.50,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*5F\r\n"));
    QVERIFY(position.wait(5000));
    const GpsData data = system.getGpsData();
    QCOMPARE(data.date, QDate(1994, 3, 23));
    QCOMPARE(data.time, QTime(12, 35, 19, 500));
    QVERIFY(qAbs(data.latitude - 48.1173) < 1e-9);
    // Wider than for the latitude because 31 / 60 has no finite decimal form and the expected
    // number is rounded to six places.
    QVERIFY(qAbs(data.longitude - 11.516667) < 1e-6);
    QCOMPARE(data.status, QString("3D Fix"));
    // QML's gpsData, from which the position input copies the two numbers.
    const QJsonObject json = system.property("gpsData").toJsonObject();
    QCOMPARE(json.value("status").toString(), QString("3D Fix"));
    QVERIFY(json.value("latitude").isDouble() && json.value("longitude").isDouble());
    QCOMPARE(json.value("latitude").toDouble(), data.latitude);
    QCOMPARE(json.value("longitude").toDouble(), data.longitude);

    system.stopGps();
    QCOMPARE(CApplicationSettings::instance()->getCustomSetting("GPS_STATE", "x"), QString("0"));
    position.clear();
    // A sentence with a correct checksum of its own: N to S and E to W change it from 5F to 50. It
    // must be ignored because GPS was stopped, not because it is malformed.
    QVERIFY(pty.write(
            "$GNRMC,123519.50,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W*50\r\n"));
    QVERIFY(!position.wait(500));
    CApplicationSettings::instance()->setCustomSetting("GPS_STATE", "0");
}

void TestSystemFront::statusFromTheFixType_data()
{
    QTest::addColumn<int>("fixType");
    QTest::addColumn<QString>("status");
    QTest::newRow("0") << 0 << "No Fix";
    QTest::newRow("1") << 1 << "2D Fix";
    QTest::newRow("2") << 2 << "3D Fix";
    QTest::newRow("3") << 3 << "Estimated Fix";
    QTest::newRow("4") << 4 << "Off";
    // Relies on the test delivering type 3 first: type 7 has no text of its own, so "Estimated
    // Fix" stays.
    QTest::newRow("unknown keeps the last") << 7 << "Estimated Fix";
}

void TestSystemFront::statusFromTheFixType()
{
    QFETCH(int, fixType);
    QFETCH(QString, status);
    CVelkSystem system(m_f->system.get(), m_panel.get());
    system.setGpsEnabled(true);
    QSignalSpy changed(&system, &IVelkSystem::gpsDataChanged);
    const auto deliver = [&](int type, double latitude) {
        velk::devicelib::GpsRawData position;
        position.fixType = type;
        position.latitude = latitude;
        // Calls the slot by name. The type in Q_ARG has to be spelled as in the slot's signature,
        // or the call fails and QVERIFY reports it. On the same thread the slot runs at once, so
        // the count can be checked without waiting.
        QVERIFY(QMetaObject::invokeMethod(&system, "onNewGpsData",
                                          Q_ARG(velk::devicelib::GpsRawData, position)));
    };
    deliver(3, 1.0);
    deliver(fixType, 2.0);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(system.getGpsData().status, status);
    // The position is taken from the second delivery even when its fix type is unknown; only the
    // status text stays behind.
    QCOMPARE(system.getGpsData().latitude, 2.0);
    system.setGpsEnabled(false);
}

void TestSystemFront::updatePackages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<bool>("accepted");
    const QByteArray ours = "software = { version = \"2.5\"; rt850hd = { images: ( ) }; }";
    QTest::newRow("for this unit") << "update.swu" << ours << true;
    QTest::newRow("blanks and shell characters")
            << "new update; $(touch pwned) `id` & x.swu" << ours << true;
    // rt850 is the beginning of rt850hd, so a check content with the shorter name would wrongly
    // let this package in.
    QTest::newRow("for another unit")
            << "other.swu" << QByteArray("software = { rt850 = { }; }") << false;
}

void TestSystemFront::updatePackages()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, description);
    QFETCH(bool, accepted);
    const QString usb = "/media/usb";
    QVERIFY(QDir().mkpath(m_unit->os.hostPath(usb)));
    // An earlier package on the card shows whether a refused update leaves the card alone and
    // whether an accepted one replaces the file.
    QVERIFY(m_unit->write("/media/sdcard/rt850hd-software.swu", "an older package"));
    QByteArray md5;
    QVERIFY(makePackage(m_unit->os.hostPath(usb), name,
                        {{"sw-description", description}, {"rootfs.ext4", QByteArray(70000, 'r')}},
                        &md5));
    CVelkSystem system(m_f->system.get(), m_panel.get());
    QSignalSpy activated(&system, &IVelkSystem::updateActivated);
    // The system gets the path as the unit knows it; the test made the file under hostPath() of
    // the same path.
    system.startSoftwareUpdateFromCustomLocation(usb + '/' + name);
    QCOMPARE(system.isUpdateActivated(), accepted);
    QCOMPARE(activated.size(), accepted ? 1 : 0);
    const QByteArray copy = m_unit->read("/media/sdcard/rt850hd-software.swu");
    if (!accepted) {
        QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::ErrorUpdateUnsuitableForDevice});
        QCOMPARE(copy, QByteArray("an older package"));
        QVERIFY(m_unit->os.records().isEmpty());
        return;
    }
    QVERIFY(shownVelkCodes().isEmpty());
    QCOMPARE(QCryptographicHash::hash(copy, QCryptographicHash::Md5).toHex(), md5);
    QVERIFY(m_unit->read("/media/sdcard/rt850hd-software.swu.md5sum").startsWith(md5));
    // Had a shell seen the name, it would have left this file in the working folder.
    QVERIFY(!QFile::exists("pwned"));
    QCOMPARE(m_unit->os.records().last(), QString("run reboot --poweroff"));
}

void TestSystemFront::badSumRefusesTheUpdate()
{
    const QString usb = "/media/usb";
    QVERIFY(QDir().mkpath(m_unit->os.hostPath(usb)));
    QByteArray md5;
    // The description fits this unit, so the sum is the only reason left to refuse the package.
    QVERIFY(makePackage(m_unit->os.hostPath(usb), "update.swu", {{"sw-description", "rt850hd"}},
                        &md5));
    // Replaces the sum file that makePackage wrote. The new one is well formed, 32 hex digits and
    // the name, but belongs to other contents.
    QVERIFY(m_unit->write(usb + "/update.swu.md5sum",
                          "0123456789abcdef0123456789abcdef  update.swu\n"));
    QVERIFY(m_unit->write("/media/sdcard/rt850hd-software.swu", "an older package"));
    CVelkSystem system(m_f->system.get(), m_panel.get());
    system.startSoftwareUpdateFromCustomLocation(usb + "/update.swu");
    QVERIFY(!system.isUpdateActivated());
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::ErrorUpdateUnsuitableForDevice});
    QCOMPARE(m_unit->read("/media/sdcard/rt850hd-software.swu"), QByteArray("an older package"));
    // Neither the boot counter nor a reboot.
    QVERIFY(m_unit->os.records().isEmpty());
    // The whole folder is listed so that a half-written or temporary copy would be noticed as
    // well.
    QCOMPARE(QDir(m_unit->os.hostPath("/media/sdcard")).entryList(QDir::Files),
             QStringList{"rt850hd-software.swu"});
}

void TestSystemFront::fullSdCardIsReportedAsSuch()
{
    const QString usb = "/media/usb";
    QVERIFY(QDir().mkpath(m_unit->os.hostPath(usb)));
    QByteArray md5;
    QVERIFY(makePackage(m_unit->os.hostPath(usb), "update.swu",
                        {{"sw-description", "rt850hd"}, {"rootfs.ext4", QByteArray(70000, 'r')}},
                        &md5));
    QVERIFY(m_unit->write("/media/sdcard/rt850hd-software.swu", "an older package"));
    CVelkSystem system(m_f->system.get(), m_panel.get());
    {
        // Files of this process stop growing at 20,000 bytes: the card is full.
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // turns into a failed write that the copy can report, so this has to come before the limit
        // is lowered.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = old;
        // Only the soft limit goes down; the hard one stays, which is what allows the process to
        // raise it again afterwards. The package, over 70000 bytes, was built before this and
        // cannot fit.
        full.rlim_cur = 20000;
        ::setrlimit(RLIMIT_FSIZE, &full);
        // No check stands between lowering and restoring the limit: a failing QVERIFY would return
        // at once and leave the limit in force for the tests that follow.
        system.startSoftwareUpdateFromCustomLocation(usb + "/update.swu");
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    QVERIFY(!system.isUpdateActivated());
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::ErrorWebUpdateStartUpdateFailed});
    // The code alone stands for any failed start, so the text must tell the user that the card is
    // the trouble.
    QVERIFY(lastVelkMessage(IVelkMessage::ErrorWebUpdateStartUpdateFailed)
                    ->getBody()
                    .contains("SD card"));
    QCOMPARE(m_unit->read("/media/sdcard/rt850hd-software.swu"), QByteArray("an older package"));
    QVERIFY(m_unit->os.records().isEmpty());
}

void TestSystemFront::failedSumCopyLeavesTheOldPackage()
{
    const QString usb = "/media/usb";
    QVERIFY(QDir().mkpath(m_unit->os.hostPath(usb)));
    QByteArray md5;
    QVERIFY(makePackage(m_unit->os.hostPath(usb), "update.swu",
                        {{"sw-description", "rt850hd"}, {"rootfs.ext4", QByteArray(70000, 'r')}},
                        &md5));
    QVERIFY(m_unit->write("/media/sdcard/rt850hd-software.swu", "an older package"));
    // A folder stands where the sum file goes: the sum cannot take its name.
    QVERIFY(QDir().mkpath(m_unit->os.hostPath("/media/sdcard/rt850hd-software.swu.md5sum")));
    CVelkSystem system(m_f->system.get(), m_panel.get());
    system.startSoftwareUpdateFromCustomLocation(usb + "/update.swu");
    QVERIFY(!system.isUpdateActivated());
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::ErrorWebUpdateStartUpdateFailed});
    QCOMPARE(m_unit->read("/media/sdcard/rt850hd-software.swu"), QByteArray("an older package"));
    // The folder in the sum file's place is not listed under QDir::Files; what this rules out is a
    // leftover copy beside the old package.
    QCOMPARE(QDir(m_unit->os.hostPath("/media/sdcard")).entryList(QDir::Files),
             QStringList{"rt850hd-software.swu"});
    QVERIFY(m_unit->os.records().isEmpty());
}

// The copy in a child process killed at random points: a sum file on the card always describes
// the package beside it.
void TestSystemFront::killedCopyLeavesNoStrayPair()
{
    const QString usb = "/media/usb";
    QVERIFY(QDir().mkpath(m_unit->os.hostPath(usb)));
    QByteArray md5;
    QVERIFY(makePackage(
            m_unit->os.hostPath(usb), "update.swu",
            {{"sw-description", "rt850hd"}, {"rootfs.ext4", QByteArray(24 * 1024 * 1024, 'r')}},
            &md5));
    const QString package = "/media/sdcard/rt850hd-software.swu";
    const QString sums = package + ".md5sum";
    const QByteArray old = "an older package";
    const QByteArray oldSum =
            QCryptographicHash::hash(old, QCryptographicHash::Md5).toHex() + "  update.swu\n";
    // One system serves all the runs. A started update changes only the child's copy of it, so the
    // parent's object is still fresh for the next fork.
    CVelkSystem system(m_f->system.get(), m_panel.get());
    // Runs the copy in a child; kills it after the delay unless that is negative.
    auto copyInChild = [&](qint64 delayMicroseconds) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child leaves through _exit, which skips destructors and exit handlers; otherwise
            // it would take down the fixture's files and print test results a second time. Its
            // exit code tells the parent whether the update was started.
            system.startSoftwareUpdateFromCustomLocation(usb + "/update.swu");
            ::_exit(system.isUpdateActivated() ? 0 : 1);
        }
        if (delayMicroseconds >= 0) {
            QThread::usleep(quint64(delayMicroseconds));
            ::kill(child, SIGKILL);
        }
        // The files may be looked at only after the child has ended. A killed child did not exit
        // by itself, so WIFEXITED is false and the result too.
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    QVERIFY(m_unit->write(package, old));
    QVERIFY(m_unit->write(sums, oldSum));
    QElapsedTimer timer;
    timer.start();
    // One undisturbed run proves that the copy works in a child and gives its duration, from which
    // the kill times are drawn.
    QVERIFY(copyInChild(-1));
    const qint64 whole = timer.nsecsElapsed() / 1000;
    QCOMPARE(UpdatePackage::md5Of(m_unit->os.hostPath(package)), md5);
    for (int round = 0; round < 16; ++round) {
        QVERIFY(m_unit->write(package, old));
        QVERIFY(m_unit->write(sums, oldSum));
        // Delays run from 0 to just under 1.2 times the full duration: for 100000 microseconds, up
        // to 119999. About one in six thus falls after the measured time, so the end of the copy
        // is covered too. The result is ignored, as either outcome is allowed.
        copyInChild(QRandomGenerator::global()->bounded(int(whole + whole / 5)));
        const QByteArray onCard = UpdatePackage::md5Of(m_unit->os.hostPath(package));
        // The package is either the new one in full or the old one untouched, never a part.
        QVERIFY2(onCard == md5 || m_unit->read(package) == old, qPrintable(QString::number(round)));
        // The sum file may be missing after a kill, but one that exists has to match the package,
        // old with old or new with new.
        if (QFile::exists(m_unit->os.hostPath(sums)))
            QVERIFY2(UpdatePackage::expectedMd5(m_unit->read(sums)) == onCard,
                     qPrintable(QString::number(round)));
    }
}

// Starts the tests with a core application and no window system; its event loop drives the timers,
// the serial port and the waiting macros.
QTEST_GUILESS_MAIN(TestSystemFront)
#include "tst_systemfront.moc"
