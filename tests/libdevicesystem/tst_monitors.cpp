/*
 * Drives the system and device monitors, the snapshot generator and the snapshot provider with a
 * device registry and checks what they emit, write and return. Tests put devices into the registry
 * of a fresh ModelFixture, emit device or system signals by hand, and read the outcome from signal
 * spies, an exported file or snapshot data. MQTT and camera values come from two fakes handed over
 * through FrontPeers: init() places them before a test builds its monitor, and cleanup() withdraws
 * them before they are deleted. Some output formats are judged by outside programs (python3, jq
 * and md5sum), which must be on the search path.
 */
#include "interfacefakes.h"

#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/cameraklt40.h"
#include "libdevicebus/devices/elevator.h"
#include "libdevicebus/devices/reel.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/monitors/devicemonitor.h"
#include "libdevicesystem/monitors/snapshotgenerator.h"
#include "libdevicesystem/monitors/snapshotprovider.h"
#include "libdevicesystem/monitors/systemmonitor.h"
#include "libdevicesystem/systemcontrolqmltypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

using namespace Velk::Library;
using velk::devicelib::SetupId;

namespace {

// A device the way the bus identifies it, with a device id of any form.
velk::devicelib::Device *addDevice(velk::devicelib::System *system, int node, quint32 deviceId)
{
    velk::devicelib::Device p(system);
    p.setNodeId(velk::devicelib::CanId::NodeId(node));
    p.setDeviceId(deviceId);
    p.setVersion(2, 1, 7);
    // The local object serves as the description to create from and is gone when this function
    // returns. Callers therefore get the registry's own object, looked up by node id, and can emit
    // its signals.
    system->createDevice(p);
    return system->getDevice(velk::devicelib::CanId::NodeId(node));
}

// Feeds input to an outside program and returns its trimmed standard output. The exit code and the
// error output play no part, so callers detect a failure by comparing the text.
QString run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess p;
    p.start(program, arguments);
    p.write(input);
    // Closing the channel gives the program its end of input; md5sum reads until then and would
    // otherwise wait until the timeout.
    p.closeWriteChannel();
    // Also false when the program could not be started, so a missing tool shows up in the failed
    // comparison as this text and not as an empty string.
    if (!p.waitForFinished(30000))
        return "(did not finish)";
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString md5sum(const QString &text)
{
    // For piped input md5sum prints the hash, blanks and a dash; the section before the first
    // blank is the bare hash. The text is hashed as UTF-8 with no line end added, which would
    // change the result.
    return run("md5sum", {}, text.toUtf8()).section(' ', 0, 0);
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared here, so a
// new test must be listed there too. A slot ending in _data fills the table for the test of the
// same name.
class TestMonitors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void overviewRowsFollowTheRegistry();
    void networkRowsFollowTheMqttList();
    void overviewCsvQuotesOnlyWhereNeeded();
    void overviewCsvReportsAnUnwritableFolder();
    void deviceMonitorFollowsFiveKinds();
    void cameraBlockReportsForwardedOnce();
    void hourCounterIsTextWithSixDigits_data();
    void hourCounterIsTextWithSixDigits();
    void pressureSensorChoice_data();
    void pressureSensorChoice();
    void documentsPassJqAndMd5sum();
    void snapshotLogIdUsesTheSerialItHad();
    void twoObjectsOnOneNodeGiveTwoRows();
    void providerTakesOneSnapshotPerPeriod();
    void declarationsServeTextConnectionsAndQml();

private:
    // The fixture owns the system that the tests hand to their monitors as a bare pointer. The
    // monitors are locals of the test functions and so are gone before cleanup() frees the
    // fixture.
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<FakeIVelkMqtt> m_mqtt;
    std::unique_ptr<FakeIVelkCamera> m_camera;
};

// Runs once before all tests. The QML registration is needed by the last test, which imports the
// module from an engine.
void TestMonitors::initTestCase()
{
    registerSystemControlQmlTypes();
    // Registers the type under the short spelling used in the signal signatures. Qt looks argument
    // types up by such names, for instance when a signal is connected by text.
    qRegisterMetaType<velk::devicelib::CanId::NodeId>("CanId::NodeId");
}

// Runs before each test and again before each row of a data-driven one, so no device, report or
// fake value carries over: the seven rows of pressureSensorChoice() get seven fixtures.
void TestMonitors::init()
{
    m_f.reset(new ModelFixture);
    m_mqtt.reset(new FakeIVelkMqtt);
    m_camera.reset(new FakeIVelkCamera);
    // FrontPeers gets bare pointers; ownership stays with the members of this class.
    FrontPeers::placeMqtt(m_mqtt.get());
    FrontPeers::placeCamera(m_camera.get());
}

// Runs after each test, also after a failed one. FrontPeers is emptied first so that it does not
// hold pointers to deleted fakes, and the fixture goes last.
void TestMonitors::cleanup()
{
    FrontPeers::clear();
    m_camera.reset();
    m_mqtt.reset();
    m_f.reset();
}

// Checks the rows of the device overview: an empty registry gives none, and later each update
// sends one row per device in node order, whether it was triggered by hand or by a lost or
// re-emerged signal.
void TestMonitors::overviewRowsFollowTheRegistry()
{
    SystemMonitor monitor(m_f->system.get(), nullptr);
    QSignalSpy rows(&monitor, &SystemMonitor::infoDeviceSystemMonitorUpdate);
    monitor.triggerInfoSystemMonitorUpdate();
    QCOMPARE(rows.size(), 0);

    auto *klt = addDevice(m_f->system.get(), 3, 0x0300043Fu);
    QVERIFY(klt);
    auto *reel = m_f->make<velk::devicelib::Reel>(14, 5);
    QVERIFY(reel);
    monitor.triggerInfoSystemMonitorUpdate();
    QCOMPARE(rows.size(), 2);
    // Positions used from here on: 1 is the name, 2 the node, 3 the version, 4 the device id, 8
    // the colour. The id is written in decimal: 0x0300043F is 3 * 16777216 + 1087 = 50332735.
    QCOMPARE(rows.at(0).at(1).toString(), QString("Tessivar Camera KLT40 (SY)"));
    QCOMPARE(rows.at(0).at(2).toInt(), 3);
    QCOMPARE(rows.at(0).at(3).toString(), QString("2.1.7"));
    QCOMPARE(rows.at(0).at(4).toString(), QString("50332735"));
    QCOMPARE(rows.at(1).at(2).toInt(), 5);
    QCOMPARE(rows.at(1).at(8).toString(), QString("black"));

    // The camera front object's flag at the moment of the update decides the name.
    m_camera->values["getHasVantrelHw"] = true;
    rows.clear();
    // The flag is set before the signal because the rows are sent while the signal is being
    // emitted: they are counted right after it, with no event loop in between.
    reel->setTimeoutErrorOccured(true);
    emit m_f->system->deviceLostErrorOccurred(velk::devicelib::CanId::NodeId(5));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).at(1).toString(), QString("Tessivar Camera KLT40 (VTL)"));
    QCOMPARE(rows.at(1).at(8).toString(), QString("red"));
    reel->setTimeoutErrorOccured(false);
    emit m_f->system->deviceReemergedOccurred(velk::devicelib::CanId::NodeId(5));
    // The spy was not cleared after the loss, so two rows per update add up to four, and index 3
    // is the reel in the second update.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(3).at(8).toString(), QString("black"));

    QSignalSpy level(&monitor, &SystemMonitor::serviceAreaStateChanged);
    monitor.setServiceAreaState(SystemMonitor::ServiceAreaNotActive);
    QCOMPARE(level.size(), 1);
    QCOMPARE(SystemMonitor::getMaxNodeIdCAN(), 255);
}

// Checks the rows for MQTT devices, which are numbered by the order of their keys in the list and
// not by the order of insertion or the display name.
void TestMonitors::networkRowsFollowTheMqttList()
{
    SystemMonitor monitor(m_f->system.get(), nullptr);
    MqttDeviceList list;
    list["b-unit"] = {{"display_name", " Video unit "},
                      {"connected", "true"},
                      {"product_id", "117440530"},
                      {"version", "1.4.0"}};
    list["a-unit"] = {{"display_name", "Zoom"}, {"connected", "True"}};
    m_mqtt->values["getDeviceList"] = QVariant::fromValue(list);
    QSignalSpy rows(&monitor, &SystemMonitor::infoNetworkDeviceMonitorUpdate);
    for (int i = 0; i < 3; ++i)
        monitor.triggerNetworkDevicesUpdate();
    // Three triggers with two devices each give six rows, so a trigger sends the full list even
    // when nothing has changed.
    QCOMPARE(rows.size(), 6);
    // Key "a-unit" sorts first and gets row 0. Its "True" does not count as connected, since the
    // other unit's lower-case "true" gives black and this gives red; the absent product id and
    // version become empty text.
    QCOMPARE(rows.at(0), QVariantList({0, "Zoom", "", "", "red"}));
    // The blanks around " Video unit " are trimmed off for display.
    QCOMPARE(rows.at(1), QVariantList({1, "Video unit", "117440530", "1.4.0", "black"}));
    rows.clear();
    // One connection, however often triggered; a change sends only the rows that changed.
    emit m_mqtt->deviceListChanged(list);
    // The list equals the one already shown, so nothing is sent. Had the three triggers each added
    // a connection, the change further down would give three rows instead of one.
    QCOMPARE(rows.size(), 0);
    list["b-unit"]["version"] = "1.5.0";
    emit m_mqtt->deviceListChanged(list);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0), QVariantList({1, "Video unit", "117440530", "1.5.0", "black"}));
    // A device listed before the others moves them down a row each.
    rows.clear();
    // "0-unit" sorts before "a-unit", which moves from row 0 to 1 while "b-unit" moves from 1 to
    // 2. Every row number now has new content, hence three rows.
    list["0-unit"] = {{"display_name", "First"}};
    emit m_mqtt->deviceListChanged(list);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(2).at(0).toInt(), 2);
    // Becoming visible again sends every row.
    rows.clear();
    // The signal carried the new list only as its argument. The trigger asks the MQTT object
    // again, so the fake must return the same list.
    m_mqtt->values["getDeviceList"] = QVariant::fromValue(list);
    monitor.triggerNetworkDevicesUpdate();
    QCOMPARE(rows.size(), 3);
}

// Exports devices and MQTT peers into one CSV file and checks it twice: byte by byte for a line
// that needs no quotes, and through Python's csv module for a name holding a comma, quotes and a
// line break.
void TestMonitors::overviewCsvQuotesOnlyWhereNeeded()
{
    QTemporaryDir dir;
    SystemMonitor monitor(m_f->system.get(), nullptr);
    QVERIFY(addDevice(m_f->system.get(), 3, 0x0300043Fu));
    // This id has its top bit set and is expected in decimal further down, 2147483653, whereas the
    // id of node 3 is expected in hexadecimal.
    QVERIFY(addDevice(m_f->system.get(), 7, 0x80000005u));
    MqttDeviceList list;
    list["peer"] = {{"display_name", "Bay 3, \"left\"\nunit"}, {"connected", "true"}};
    m_mqtt->values["getDeviceList"] = QVariant::fromValue(list);
    QVERIFY(monitor.exportDeviceList(dir.path()));

    QFile file(dir.filePath("SystemDeviceOverview.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Plain lines stay as they always were.
    QVERIFY(bytes.startsWith(
            QString("%1,Tessivar Camera KLT40 (SY),3,2.1.7,300043f,")
                    .arg(m_f->system->getDevice(velk::devicelib::CanId::NodeId(3))->getName())
                    .toUtf8()));
    // An independent reader gets the fields back.
    const QString script = "import csv,json,sys\n"
                           "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8')))\n"
                           "print(json.dumps(rows))\n";
    // With -c the file name arrives as sys.argv[1]. The rows come back as JSON on one line, in
    // which a line break inside a field is escaped, so the trimming in run() cannot alter the
    // fields.
    const QJsonArray rows =
            QJsonDocument::fromJson(run("python3", {"-c", script, file.fileName()}).toUtf8())
                    .array();
    // Two devices, one empty line and one peer. Splitting at line breaks would give a different
    // count, as the peer's quoted name contains one.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).toArray().at(4).toString(), QString("300043f"));
    QCOMPARE(rows.at(1).toArray().at(4).toString(), QString::number(0x80000005u));
    // The semicolon closing a line stands outside any separator, so a CSV reader sees it as part
    // of the last field. A peer line has an empty last field, which reads as just ";".
    QCOMPARE(rows.at(1).toArray().at(8).toString(), QString("black;"));
    QCOMPARE(rows.at(2).toArray().size(), 0);
    const QJsonArray peer = rows.at(3).toArray();
    QCOMPARE(peer.at(0).toString(), QString("connected"));
    QCOMPARE(peer.at(3).toString(), QString("Bay 3, \"left\"\nunit"));
    QCOMPARE(peer.at(4).toString(), QString(";"));
}

// Checks that a failed export returns false and leaves no file behind.
void TestMonitors::overviewCsvReportsAnUnwritableFolder()
{
    QTemporaryDir dir;
    // A regular file takes the place of the target folder. Nothing can be created below it, even
    // by a user whom folder permissions would not stop.
    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SystemMonitor monitor(m_f->system.get(), nullptr);
    QVERIFY(!monitor.exportDeviceList(dir.filePath("file")));
    QVERIFY(!QFileInfo::exists(dir.filePath("file/SystemDeviceOverview.csv")));
}

// Checks which devices the monitor follows and what it passes on: an elevator is ignored, while a
// camera is announced once and has its pressure and hour counter reports forwarded.
void TestMonitors::deviceMonitorFollowsFiveKinds()
{
    DeviceMonitor monitor(m_f->system.get());
    // The spies have to exist before the devices are made, since a device is announced during its
    // creation.
    QSignalSpy added(&monitor, &DeviceMonitor::addDevice);
    QSignalSpy lost(&monitor, &DeviceMonitor::deviceLost);
    QSignalSpy pressure(&monitor, &DeviceMonitor::pressureUpdate);
    QSignalSpy hours(&monitor, &DeviceMonitor::hourCounterUpdate);

    auto *elevator = m_f->make<velk::devicelib::Elevator>(67, 9);
    QVERIFY(elevator);
    emit elevator->pressureUpdate(900, 900, Device::PressureState(0), Device::PressureState(0),
                                  Device::PressureAtexInterpretation(0),
                                  velk::devicelib::CanId::NodeId(9));
    QCOMPARE(added.size(), 0);
    QCOMPARE(pressure.size(), 0);

    auto *camera = m_f->make<velk::devicelib::Camera>(8, 3);
    QVERIFY(camera);
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().at(2).toInt(), 3);
    QCOMPARE(added.first().at(3).toString(), QString("2.5.1"));
    emit camera->pressureUpdate(1200, 1100, Device::PressureState(3), Device::PressureState(0),
                                Device::PressureAtexInterpretation(1),
                                velk::devicelib::CanId::NodeId(3));
    QCOMPARE(pressure.size(), 1);
    // Only parameter 710 is taken as the hour counter: the report for 711 must leave no trace, so
    // the spy ends at one entry. That entry also shows that an integer reply of 42 is passed on as
    // the float 42.0.
    emit camera->setupParamChanged(velk::devicelib::CanId::NodeId(3), SetupId::Id(711),
                                   SetupId::SetupDataFloat, 5.0f);
    emit camera->setupParamChanged(velk::devicelib::CanId::NodeId(3), SetupId::Id(710),
                                   SetupId::SetupDataInt32, 42);
    QCOMPARE(hours.size(), 1);
    QCOMPARE(hours.first().at(1).toFloat(), 42.0f);

    // The counter request is the device's own.
    m_f->sent();
    camera->sendGetRequestParam(SetupId::Id(710), SetupId::SetupDataFloat);
    const QStringList request = m_f->sent();
    monitor.requestHourcount(velk::devicelib::CanId::NodeId(3));
    QCOMPARE(m_f->sent(), request);
    // Node 40 has no device: the request sends nothing and the serial number is a null string.
    monitor.requestHourcount(velk::devicelib::CanId::NodeId(40));
    QVERIFY(m_f->sent().isEmpty());
    QCOMPARE(monitor.getSerialNumber(velk::devicelib::CanId::NodeId(40)), QString());

    emit m_f->system->deviceLostWarningOccurred(velk::devicelib::CanId::NodeId(3));
    emit m_f->system->deviceReemergedOccurred(velk::devicelib::CanId::NodeId(3));
    // The warning stage already counts as lost. Re-emerging does not announce the device a second
    // time, so the count of added devices stays at one.
    QCOMPARE(lost.size(), 1);
    QCOMPARE(added.size(), 1);
}

// Checks that a device announced under two kinds still has its reports forwarded once. A separate
// connection for each kind would give two pressure and two hour counter signals here.
void TestMonitors::cameraBlockReportsForwardedOnce()
{
    DeviceMonitor monitor(m_f->system.get(), nullptr);
    QSignalSpy added(&monitor, &DeviceMonitor::addDevice);
    QSignalSpy pressure(&monitor, &DeviceMonitor::pressureUpdate);
    QSignalSpy hours(&monitor, &DeviceMonitor::hourCounterUpdate);
    // A camera-block camera is announced both as a camera and as a camera-block camera.
    auto *klt = addDevice(m_f->system.get(), 3, 0x0300043Fu);
    QVERIFY(qobject_cast<velk::devicelib::CameraKLT40 *>(klt));
    QCOMPARE(added.size(), 2);
    emit klt->pressureUpdate(1200, 1100, Device::PressureState(0), Device::PressureState(0),
                             Device::PressureAtexInterpretation(0),
                             velk::devicelib::CanId::NodeId(3));
    emit klt->setupParamChanged(velk::devicelib::CanId::NodeId(3), SetupId::Id(710),
                                SetupId::SetupDataFloat, 7.0f);
    QCOMPARE(pressure.size(), 1);
    QCOMPARE(hours.size(), 1);
}

// The texts follow the general number format with six significant digits: 1234.5678 becomes
// 1234.57, and 2000000 needs seven digits before the point, so it turns into 2e+06.
void TestMonitors::hourCounterIsTextWithSixDigits_data()
{
    QTest::addColumn<float>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("710 hours") << 710.0f << "710";
    QTest::newRow("rounded") << 1234.5678f << "1234.57";
    QTest::newRow("million") << 2000000.0f << "2e+06";
    QTest::newRow("quarter") << 0.25f << "0.25";
    QTest::newRow("zero") << 0.0f << "0";
}

void TestMonitors::hourCounterIsTextWithSixDigits()
{
    QFETCH(float, hours);
    QFETCH(QString, text);
    // The generator is built before the camera and the report, since it collects what it hears by
    // signal and createSnapshot() then returns the collected values, keyed by node id.
    SnapshotGenerator generator(m_f->system.get());
    auto *camera = m_f->make<velk::devicelib::Camera>(8, 3);
    emit camera->setupParamChanged(velk::devicelib::CanId::NodeId(3), SetupId::Id(710),
                                   SetupId::SetupDataFloat, hours);
    QCOMPARE(generator.createSnapshot().value(3).value("hourcounter").toString(), text);
}

// With an atex value of 1, sensor 1 is used if its state is 0. Otherwise sensor 2 is used if its
// state is 0 or, as in the pairs 5/1 and 5/3, if sensor 1 has state 5. The pair 2/1 stays with
// sensor 1. The rows with atex 0 and 2 expect sensor 1.
void TestMonitors::pressureSensorChoice_data()
{
    QTest::addColumn<int>("atex");
    QTest::addColumn<int>("state1");
    QTest::addColumn<int>("state2");
    QTest::addColumn<int>("pressure");
    QTest::addColumn<int>("state");
    QTest::newRow("certified, first ok") << 1 << 0 << 3 << 1000 << 0;
    QTest::newRow("certified, second ok") << 1 << 3 << 0 << 2000 << 0;
    QTest::newRow("certified, sensors differ") << 1 << 5 << 1 << 2000 << 1;
    QTest::newRow("certified, differ and warning") << 1 << 5 << 3 << 2000 << 3;
    QTest::newRow("certified, both bad") << 1 << 2 << 1 << 1000 << 2;
    QTest::newRow("not certified") << 0 << 4 << 0 << 1000 << 4;
    QTest::newRow("ready") << 2 << 5 << 0 << 1000 << 5;
}

void TestMonitors::pressureSensorChoice()
{
    QFETCH(int, atex);
    QFETCH(int, state1);
    QFETCH(int, state2);
    QFETCH(int, pressure);
    QFETCH(int, state);
    SnapshotGenerator generator(m_f->system.get());
    auto *camera = m_f->make<velk::devicelib::Camera>(8, 3);
    // The two pressures differ so that the value in the snapshot tells which sensor was chosen;
    // the state has to come from that same sensor.
    emit camera->pressureUpdate(
            1000, 2000, Device::PressureState(state1), Device::PressureState(state2),
            Device::PressureAtexInterpretation(atex), velk::devicelib::CanId::NodeId(3));
    const QVariantMap entry = generator.createSnapshot().value(3);
    QCOMPARE(entry.value("pressure").toString(), QString::number(pressure));
    QCOMPARE(entry.value("pressureState").toString(), QString::number(state));
    QCOMPARE(entry.value("atexStatus").toString(), QString::number(atex));
}

// Checks the snapshot documents as an outside consumer would, including the two hashes, which are
// computed again from the printed fields.
void TestMonitors::documentsPassJqAndMd5sum()
{
    SnapshotProvider provider(m_f->system.get());
    QVERIFY(provider.getSystemSnapshot().isEmpty());
    provider.generateSystemSnapshot();
    // Without devices a generated snapshot contains no documents at all, not one empty document.
    QVERIFY(provider.getSystemSnapshot().isEmpty());

    auto *camera = m_f->make<velk::devicelib::Camera>(8, 3);
    QVERIFY(m_f->make<velk::devicelib::Reel>(14, 5));
    QVERIFY(addDevice(m_f->system.get(), 4, 0x23000008u)); // a camera on an untyped node
    QVERIFY(m_f->make<velk::devicelib::Elevator>(67, 9)); // not followed
    emit camera->setupParamChanged(velk::devicelib::CanId::NodeId(3), SetupId::Id(710),
                                   SetupId::SetupDataFloat, 2000000.0f);
    QSignalSpy announced(&provider, &IVelkOmbrix::newSnapshotAvailable);
    provider.generateSystemSnapshot();
    QCOMPARE(announced.size(), 1);
    const QVector<QJsonDocument> documents = provider.getSystemSnapshot();
    // Nodes 3, 4 and 5 give the documents 0, 1 and 2 in that order, which the file names below
    // rely on. The elevator on node 9 gives none.
    QCOMPARE(documents.size(), 3);

    QTemporaryDir dir;
    QString snapshotId;
    for (int i = 0; i < documents.size(); ++i) {
        const QString path = dir.filePath(QString("doc%1.json").arg(i));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(documents.at(i).toJson(QJsonDocument::Compact));
        file.close();
        // In turn: the top-level keys and their order, sorted keys inside data, text values
        // throughout, two hashes of 32 hexadecimal digits, and a UTC time with milliseconds. The
        // four backslashes become two for jq, whose own string syntax leaves one, so the pattern
        // demands a literal dot.
        const QString check =
                "(keys_unsorted == [\"data\",\"logId\",\"snapshotId\"]) and "
                "(.data | keys_unsorted == keys) and "
                "(.data | [.[] | type] | all(. == \"string\")) and "
                "(.logId | test(\"^[0-9a-f]{32}$\")) and (.snapshotId | test(\"^[0-9a-f]{32}$\")) "
                "and (.data.timestamp | test(\"^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:"
                "[0-9]{2}\\\\.[0-9]{3}Z$\"))";
        QCOMPARE(run("jq", {"-e", check, path}), QString("true"));
        const QString stamp = run("jq", {"-r", ".data.timestamp", path});
        const QString serial = run("jq", {"-r", ".data.serialNumber", path});
        // Turns the printed time back into the hashed number: 1970-01-01T00:00:01.500Z, for
        // example, gives "1500". This works because the text keeps the milliseconds; a shorter
        // time format would break both hash checks.
        const QString ms = QString::number(
                QDateTime::fromString(stamp, Qt::ISODateWithMs).toMSecsSinceEpoch());
        QCOMPARE(run("jq", {"-r", ".snapshotId", path}), md5sum(ms));
        // The log id hashes the same number directly followed by the serial number, which sets the
        // documents of one snapshot apart when their serial numbers differ.
        QCOMPARE(run("jq", {"-r", ".logId", path}), md5sum(ms + serial));
        if (i == 0)
            snapshotId = run("jq", {"-r", ".snapshotId", path});
        // All documents of one snapshot share a single moment and hence one snapshot id.
        QCOMPARE(run("jq", {"-r", ".snapshotId", path}), snapshotId);
    }
    const QString first = dir.filePath("doc0.json");
    QCOMPARE(run("jq", {"-r", ".data.hourcounter", first}), QString("2e+06"));
    QCOMPARE(run("jq", {"-r", ".data.devicetype", first}), QString("3"));
    const QString reel = dir.filePath("doc2.json");
    QCOMPARE(run("jq", {"-r", ".data.devicetype + \"/\" + .data.metercounter", reel}),
             QString("0/0"));
    // The device on the untyped node has no devicetype key at all, unlike the reel, whose type is
    // present with the value "0".
    QCOMPARE(run("jq", {"-r", ".data | has(\"devicetype\")", dir.filePath("doc1.json")}),
             QString("false"));

    // Lost devices leave the snapshot.
    emit m_f->system->deviceLostErrorOccurred(velk::devicelib::CanId::NodeId(4));
    provider.generateSystemSnapshot();
    QCOMPARE(provider.getSystemSnapshot().size(), 2);
}

// Follows one camera through successive snapshots. Each createSnapshot() call also changes state,
// as it passes the current serial number on to the next log id, so the number and order of the
// calls matter here.
void TestMonitors::snapshotLogIdUsesTheSerialItHad()
{
    SnapshotGenerator generator(m_f->system.get());
    auto *camera = m_f->make<velk::devicelib::Camera>(8, 3);
    QVERIFY(camera);
    const auto node = velk::devicelib::CanId::NodeId(3);
    // Recovers the milliseconds that went into the log id from the entry's own timestamp, as each
    // snapshot has its own moment.
    const auto msOf = [](const QVariantMap &entry) {
        return QString::number(
                QDateTime::fromString(entry.value("timestamp").toString(), Qt::ISODateWithMs)
                        .toMSecsSinceEpoch());
    };

    emit camera->setupParamChanged(node, SetupId::Id(710), SetupId::SetupDataFloat, 12.0f);
    emit camera->pressureUpdate(1000, 2000, Device::PressureState(0), Device::PressureState(0),
                                Device::PressureAtexInterpretation(0), node);
    QVariantMap first = generator.createSnapshot().value(3);
    QCOMPARE(first.value("serialNumber").toString(), QString("n/a"));
    QCOMPARE(first.value("logId").toString(), md5sum(msOf(first) + "n/a"));

    // The device reports its serial: the next snapshot shows it, its log id still has the old.
    ModelFixture::deliver(camera, velk::devicelib::CanId::CMSG_SENDSNR_CAMERA,
                          QByteArray("\x00\x01\x00\x00\x39\x30\x00\x00", 8));
    QCOMPARE(camera->getSerialNrStr(), QString("12345"));
    const QVariantMap second = generator.createSnapshot().value(3);
    QCOMPARE(second.value("serialNumber").toString(), QString("12345"));
    QCOMPARE(second.value("logId").toString(), md5sum(msOf(second) + "n/a"));
    // The log id lags one snapshot behind: the first two calls hash "n/a", and this third one is
    // the first to hash 12345. The hour counter and pressure reported before the first snapshot
    // are still there.
    const QVariantMap third = generator.createSnapshot().value(3);
    QCOMPARE(third.value("logId").toString(), md5sum(msOf(third) + "12345"));
    QCOMPARE(third.value("hourcounter").toString(), QString("12"));
    QCOMPARE(third.value("pressure").toString(), QString("1000"));

    // Added again on its node: the replies and reports of the old entry are gone.
    QVERIFY(m_f->make<velk::devicelib::Camera>(8, 3));
    const QVariantMap readded = generator.createSnapshot().value(3);
    QVERIFY(readded.contains("name"));
    for (const char *key : {"hourcounter", "pressure", "pressureState", "atexStatus"})
        QVERIFY2(!readded.contains(key), key);

    // Lost: a late reply or report makes no entry.
    emit m_f->system->deviceLostErrorOccurred(node);
    emit camera->setupParamChanged(node, SetupId::Id(710), SetupId::SetupDataFloat, 13.0f);
    emit camera->pressureUpdate(1000, 2000, Device::PressureState(0), Device::PressureState(0),
                                Device::PressureAtexInterpretation(0), node);
    QVERIFY(generator.createSnapshot().isEmpty());
}

// Checks that the registry can hold two devices on one node and that the overview and the export
// then show both instead of merging them.
void TestMonitors::twoObjectsOnOneNodeGiveTwoRows()
{
    QTemporaryDir dir;
    SystemMonitor monitor(m_f->system.get(), nullptr);
    QVERIFY(addDevice(m_f->system.get(), 6, 0x23000008u));
    QVERIFY(addDevice(m_f->system.get(), 6, 0x23000008u));
    QCOMPARE(m_f->system->getDeviceMap()->count(velk::devicelib::CanId::NodeId(6)), 2);
    QSignalSpy rows(&monitor, &SystemMonitor::infoDeviceSystemMonitorUpdate);
    monitor.triggerInfoSystemMonitorUpdate();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), rows.at(1));
    QCOMPARE(rows.at(0).at(2).toInt(), 6);

    FrontPeers::clear(); // no MQTT object: no network lines, the empty line stays
    // The folder is passed with a trailing slash here and without one in the other export test;
    // both must lead to the same file name.
    QVERIFY(monitor.exportDeviceList(dir.path() + "/"));
    QFile file(dir.filePath("SystemDeviceOverview.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Two device lines and the empty line each end in a line break, so the split gives four parts,
    // the last being the empty rest after the final break.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), lines.at(1));
    QVERIFY(lines.at(0).endsWith(",black;"));
    QVERIFY(lines.at(2).isEmpty());
    QVERIFY(lines.at(3).isEmpty());
}

// Checks the timer behind the periodic update first at its preset period of 5000 ms and then, with
// a short period, that its ticks really produce snapshots.
void TestMonitors::providerTakesOneSnapshotPerPeriod()
{
    SnapshotProvider provider(m_f->system.get());
    // The timer is reached as a child object of the provider, so it must keep the provider as its
    // parent.
    auto *timer = provider.findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(!provider.isPeriodicUpdateActive());
    provider.startPeriodicUpdate();
    QVERIFY(provider.isPeriodicUpdateActive());
    QCOMPARE(timer->interval(), 5000);
    QVERIFY(!timer->isSingleShot());

    // A second start begins the period anew: the time left jumps back to a whole period. A
    // second apart, as coarse timers may move their time out by 5 % to share a wake-up.
    QTRY_VERIFY_WITH_TIMEOUT(timer->remainingTime() >= 0 && timer->remainingTime() < 4000, 10000);
    // Less than 4000 ms are left at this point. A restart gives back about 5000, which stays above
    // that even with the 5 % tolerance of 250 ms.
    const int left = timer->remainingTime();
    provider.startPeriodicUpdate();
    QVERIFY2(timer->remainingTime() > left,
             qPrintable(QStringLiteral("%1 after %2").arg(timer->remainingTime()).arg(left)));
    provider.stopPeriodicUpdate();
    QVERIFY(!provider.isPeriodicUpdateActive());

    // The timer's ticks take snapshots, each with its own moment.
    QVERIFY(m_f->make<velk::devicelib::Camera>(8, 3));
    // The period is changed while the timer is stopped; the short value lets three ticks arrive
    // well within the 15 seconds allowed below.
    provider.setPeriod(25);
    QStringList ids;
    QStringList stamps;
    // The lists are captured by reference and are destroyed before the provider, so the update has
    // to be stopped before this function ends.
    connect(&provider, &IVelkOmbrix::newSnapshotAvailable, this, [&] {
        const QVector<QJsonDocument> documents = provider.getSystemSnapshot();
        if (documents.size() != 1)
            return;
        ids.append(documents.first().object().value("snapshotId").toString());
        stamps.append(
                documents.first().object().value("data").toObject().value("timestamp").toString());
    });
    provider.startPeriodicUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(ids.size() >= 3, 15000);
    provider.stopPeriodicUpdate();
    const int taken = ids.size();
    // A set drops duplicates, so equal sizes mean that no two ticks shared an id or a timestamp.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), taken);
    QCOMPARE(QSet<QString>(stamps.begin(), stamps.end()).size(), taken);
}

// Checks what the compiler cannot: that signals and slots match when connected by their text, and
// that the QML type offers its enum values but cannot be created.
void TestMonitors::declarationsServeTextConnectionsAndQml()
{
    DeviceMonitor monitor(m_f->system.get());
    SnapshotGenerator generator(m_f->system.get());
    // Text connections are resolved at run time by comparing the written signatures. Renaming an
    // argument type or changing its qualification in a declaration would still compile, but
    // connect() would then return false.
    QVERIFY(QObject::connect(&monitor, SIGNAL(addDevice(QString, QString, int, QString, QString)),
                             &generator,
                             SLOT(onDeviceAdded(QString, QString, int, QString, QString))));
    QVERIFY(QObject::connect(&monitor, SIGNAL(deviceLost(int)), &generator,
                             SLOT(onDeviceLost(int))));
    QVERIFY(QObject::connect(
            &monitor,
            SIGNAL(pressureUpdate(int, int, Device::PressureState, Device::PressureState,
                                  Device::PressureAtexInterpretation, CanId::NodeId)),
            &generator,
            SLOT(onPressureUpdate(int, int, Device::PressureState, Device::PressureState,
                                  Device::PressureAtexInterpretation, CanId::NodeId))));
    QVERIFY(QObject::connect(&monitor, SIGNAL(hourCounterUpdate(CanId::NodeId, float)), &generator,
                             SLOT(onHourCounterUpdate(CanId::NodeId, float))));

    QQmlEngine engine;
    QQmlComponent reading(&engine);
    // Reading an enum value needs only the registered type name, not an object. The value must
    // stay 3, as QML code sees it as a plain number.
    reading.setData("import QtQml 2.0\nimport velk.systemcontrol 1.0\n"
                    "QtObject { property int level: VelkSystemMonitor.ServiceAreaVelkService }",
                    QUrl());
    std::unique_ptr<QObject> object(reading.create());
    QVERIFY2(object, qPrintable(reading.errorString()));
    QCOMPARE(object->property("level").toInt(), 3);
    QQmlComponent creating(&engine);
    creating.setData("import QtQml 2.0\nimport velk.systemcontrol 1.0\nVelkSystemMonitor {}",
                     QUrl());
    std::unique_ptr<QObject> created(creating.create());
    // The type is known to QML but refuses to be instantiated, so the component reports an error
    // and create() returns null.
    QVERIFY(!created);
    QVERIFY(creating.isError());
}

// The guiless variant sets up a QCoreApplication, enough for timers and the QML engine without
// needing a display. The moc file is included because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestMonitors)
#include "tst_monitors.moc"
