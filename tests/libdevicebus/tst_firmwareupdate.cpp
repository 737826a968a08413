#include "libdevicebus/bus/cangateway.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/firmware/cannodeupdater.h"
#include "libdevicebus/firmware/csrecordfile.h"
#include "libdevicebus/firmware/firmwarefileloader.h"
#include "libdevicebus/firmware/firmwareupdate.h"
#include "libdevicebus/firmware/updater.h"

#include "bootloadersim.h"
#include "firmwarefixtures.h"
#include "recordinggateway.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace velk::devicelib;

namespace {

const QString silentMode = QStringLiteral("996:00 13 05");
const QString normalMode = QStringLiteral("996:00 13 04");

// An image of the given blocks, made the way the readers make one.
FirmwareUpdate *makeImage(const QList<QPair<quint32, QByteArray>> &blocks, quint32 deviceId,
                          quint32 entryPoint, bool standalone)
{
    auto *info = static_cast<TDataInfoRec *>(std::calloc(1, sizeof(TDataInfoRec)));
    auto **records =
            static_cast<TDataRec **>(std::calloc(size_t(blocks.size()), sizeof(TDataRec *)));
    quint32 total = 0;
    for (int i = 0; i < blocks.size(); ++i) {
        auto *record = static_cast<TDataRec *>(std::malloc(sizeof(TDataRec)));
        record->startAddress = blocks[i].first;
        record->length = quint32(blocks[i].second.size());
        record->endAddress = record->startAddress + record->length;
        record->data = static_cast<quint8 *>(std::malloc(record->length));
        std::memcpy(record->data, blocks[i].second.constData(), record->length);
        records[i] = record;
        total += record->length;
    }
    info->dataSize = total;
    info->deviceId = deviceId;
    info->entryPoint = entryPoint;
    info->standaloneApplication = standalone ? 1 : 0;
    return new FirmwareUpdate(info, records, quint32(blocks.size()));
}

QByteArray firstBytes(const QList<QByteArray> &commands)
{
    QByteArray out;
    for (const QByteArray &c : commands)
        out += c.left(1);
    return out;
}

// The bootloader simulation behind a transport, so that the registry and the updater talk
// to it as to the bus.
class BootloaderGateway : public CanGateway
{
public:
    explicit BootloaderGateway(BootloaderSim &sim) : CanGateway(nullptr), m_sim(sim)
    {
        sim.reply = [this](const SimFrame &f) {
            emit messageReceived(frame(int(f.id), f.data));
        };
    }
    bool isConnected() override { return true; }
    void sendMessage(CanMsgSPtr msg) override
    {
        QByteArray bytes;
        for (int i = 0; i < msg->getLength(); ++i)
            bytes += char(msg->getData<unsigned char>(i));
        m_sim.onFrame(SimFrame{quint32(msg->getId()), bytes});
    }
    void open() override { }
    void close() override { }

private:
    BootloaderSim &m_sim;
};

} // namespace

class TestFirmwareUpdate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fullUpdateOfABootloaderBasedNode();
    void bootloaderOnlyNodeCancelsAPendingDownload();
    void refusalsLeaveTheBusWorking_data();
    void refusalsLeaveTheBusWorking();
    void malformedBootloaderAnswers();
    void failuresAreReportedAndEndSilentMode_data();
    void failuresAreReportedAndEndSilentMode();
    void missingDeviceIdAnswersStillComplete();
    void updaterRunsAFileToItsEnd();
    void updaterReportsLoadAndStartErrors();

private:
    void startEngine(FirmwareUpdate *image);

    System *m_system = nullptr;
    Device *m_device = nullptr;
    BootloaderSim m_sim;
    std::unique_ptr<FirmwareUpdate> m_image;
    std::unique_ptr<CanNodeUpdater> m_engine;
    QStringList m_frames;
};

void TestFirmwareUpdate::init()
{
    m_system = new System;
    m_device = new Device(m_system);
    m_device->setNodeId(CanId::CNODEID_CAMERA);
    m_device->setDeviceId(0x0300009Au);
    m_device->setVersion(2, 5, 1);
    m_device->setBootloaderInstalled(true);
    m_device->setStatus(Device::Status_Operational);
    m_sim = BootloaderSim();
    m_frames.clear();
}

void TestFirmwareUpdate::cleanup()
{
    m_engine.reset();
    m_image.reset();
    delete m_system;
    m_system = nullptr;
}

void TestFirmwareUpdate::startEngine(FirmwareUpdate *image)
{
    m_image.reset(image);
    m_engine.reset(new CanNodeUpdater(m_device, image));
    connect(m_engine.get(), &CanNodeUpdater::sendMessage, this, [this](CanMsgSPtr msg) {
        m_frames << RecordingGateway::frameText(*msg);
        QByteArray bytes;
        for (int i = 0; i < msg->getLength(); ++i)
            bytes += char(msg->getData<unsigned char>(i));
        m_sim.onFrame(SimFrame{quint32(msg->getId()), bytes});
    });
    connect(m_engine.get(), &CanNodeUpdater::readNodeId, this, [this] { m_sim.announce(); });
    m_sim.reply = [this](const SimFrame &f) {
        m_engine->receiveMessage(frame(int(f.id), f.data));
    };
}

void TestFirmwareUpdate::fullUpdateOfABootloaderBasedNode()
{
    const QByteArray first = fixtureBytes(13, 0x30);
    const QByteArray second = fixtureBytes(4, 0x90);
    startEngine(makeImage({{0x1000, first}, {0x2000, second}}, 0x0300009Au, 0x1000, false));
    QSignalSpy ended(m_engine.get(), &CanNodeUpdater::ended);
    QSignalSpy errors(m_engine.get(), &CanNodeUpdater::error);
    QSignalSpy progress(m_engine.get(), &CanNodeUpdater::progress);
    QSignalSpy started(m_engine.get(), &CanNodeUpdater::started);

    QCOMPARE(m_engine->StartDownload(true, true), CanNodeUpdater::Error_None);
    QCOMPARE(m_device->getStatus(), Device::Status_Updating);
    QCOMPARE(m_frames.mid(0, 2), QStringList({silentMode, "1121:00 01"}));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(errors.isEmpty());
    QCOMPARE(started.count(), 1);

    QCOMPARE(m_sim.memoryAt(0x1000, 13), first);
    QCOMPARE(m_sim.memoryAt(0x2000, 4), second);
    QCOMPARE(m_sim.memoryAt(0x100D, 1), QByteArray(1, char(0xFF)));
    QCOMPARE(m_sim.entryPoint, 0x1000u);
    QCOMPARE(m_sim.startDeviceId, 0x0300009Au);
    QVERIFY(m_sim.started);
    // 13 bytes go out as 6, 6 and 1 (command bytes A7, A7, 07), the 4 of the second block as
    // one command (67), each block after its write pointer (68).
    QCOMPARE(firstBytes(m_sim.commands), QByteArray("\x65\x68\xa7\xa7\x07\x68\x67\x66\x04"));
    QVERIFY(!m_sim.commands.contains("bad checksum"));
    QCOMPARE(progress.last().at(0).toUInt(), 17u);
    QCOMPARE(progress.last().at(1).toUInt(), 17u);

    QCOMPARE(m_device->getStatus(), Device::Status_Operational);
    QCOMPARE(m_device->getMajorVersion(), 2);
    QCOMPARE(m_device->getMinorVersion(), 5);
    QVERIFY(m_device->isBootloaderInstalled());
    QVERIFY(!m_engine->isRunning());
    QCOMPARE(m_frames.last(), normalMode);
}

void TestFirmwareUpdate::bootloaderOnlyNodeCancelsAPendingDownload()
{
    m_device->setVersion(char(255), 4, 0);
    m_sim.inBootloader = true;
    m_sim.bootloaderStatus = 3; // a download pending, memory erased
    startEngine(makeImage({{0x400, fixtureBytes(8)}}, 0x0300009Au, 0x400, true));
    QSignalSpy ended(m_engine.get(), &CanNodeUpdater::ended);
    QCOMPARE(m_engine->StartDownload(false, false), CanNodeUpdater::Error_None);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(firstBytes(m_sim.commands), QByteArray("\x02\x03\x65\x68\xa7\x27\x66\x04"));
    QCOMPARE(m_sim.commands.at(2).right(1), QByteArray(1, '\x01')); // stand-alone flag
    QVERIFY(m_engine->HasBootloaderBeenErased());
    QCOMPARE(m_sim.memoryAt(0x400, 8), fixtureBytes(8));
    QVERIFY(!m_device->isBootloaderInstalled()); // a stand-alone image replaced it
}

void TestFirmwareUpdate::refusalsLeaveTheBusWorking_data()
{
    QTest::addColumn<quint32>("deviceId");
    QTest::addColumn<quint32>("imageDeviceId");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("bootloaderInstalled");
    QTest::addColumn<bool>("allowProtected");
    QTest::addColumn<int>("expected");
    QTest::newRow("image of another device")
            << 0x0300019Bu << 0x0300009Au << int(Device::Status_Operational) << true << true
            << int(CanNodeUpdater::Error_WrongDevice);
    QTest::newRow("device not operational")
            << 0x0300009Au << 0x9Au << int(Device::Status_Initializing) << true << true
            << int(CanNodeUpdater::Error_InvalidDeviceState);
    QTest::newRow("explosion-protected node")
            << 0x03000028u << 0x28u << int(Device::Status_Operational) << true << false
            << int(CanNodeUpdater::Error_UpdateNotAllowed);
    QTest::newRow("node without bootloader")
            << 0x0300009Au << 0x0300009Au << int(Device::Status_Operational) << false << true
            << int(CanNodeUpdater::Error_Unknown);
}

void TestFirmwareUpdate::refusalsLeaveTheBusWorking()
{
    QFETCH(quint32, deviceId);
    QFETCH(quint32, imageDeviceId);
    QFETCH(int, status);
    QFETCH(bool, bootloaderInstalled);
    QFETCH(bool, allowProtected);
    QFETCH(int, expected);
    m_device->setDeviceId(deviceId);
    m_device->setStatus(Device::Status(status));
    m_device->setBootloaderInstalled(bootloaderInstalled);
    startEngine(makeImage({{0, fixtureBytes(6)}}, imageDeviceId, 0, false));
    QCOMPARE(int(m_engine->StartDownload(allowProtected, true)), expected);
    QCOMPARE(m_frames, QStringList({silentMode, normalMode}));
    QCOMPARE(int(m_device->getStatus()), status);
    QVERIFY(!m_engine->isRunning());
}

void TestFirmwareUpdate::malformedBootloaderAnswers()
{
    m_device->setDeviceId(0x03000028u); // explosion-protected: the update itself may enable it
    m_device->setVersion(char(255), 4, 0);
    m_sim.deviceId = 0x03000028u;
    m_sim.answerCommands = false;
    startEngine(makeImage({{0, fixtureBytes(6)}}, 0x28, 0, false));
    QSignalSpy errors(m_engine.get(), &CanNodeUpdater::error);
    QCOMPARE(m_engine->StartDownload(true, false), CanNodeUpdater::Error_None);
    QCOMPARE(m_frames.at(1), QStringLiteral("1006:03 0e 00 00"));
    QCOMPARE(m_frames.last(), QStringLiteral("1131:02 00 01")); // read status

    const int answer = int(m_sim.group2Id(27));
    m_engine->receiveMessage(frame(answer, QByteArray("\x09\x00", 2)));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<CanNodeUpdater::ErrorCode>(),
             CanNodeUpdater::Error_ProtocolInvalidFormat);
    m_engine->receiveMessage(frame(answer, QByteArray("\x09\x00\xee", 3))); // wrong checksum
    QCOMPARE(m_frames.last(), QStringLiteral("1131:00 00 03"));
    m_engine->receiveMessage(frame(answer, QByteArray("\x05\x00\x08", 3))); // unknown command
    QCOMPARE(m_frames.last(), QStringLiteral("1131:09 01 0b"));
    m_engine->receiveMessage(frame(answer, QByteArray("\x00\x00\x03", 3))); // "repeat"
    QCOMPARE(m_frames.last(), QStringLiteral("1131:09 01 0b"));
    QVERIFY(m_engine->isRunning());
    m_engine->cancel();
    QCOMPARE(m_frames.last(), normalMode);
    QCOMPARE(m_device->getStatus(), Device::Status_Operational);
}

void TestFirmwareUpdate::failuresAreReportedAndEndSilentMode_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("deviceStatus");
    QTest::newRow("no node id after the reset")
            << "no node id" << int(CanNodeUpdater::Error_Timeout) << int(Device::Status_TimedOut);
    QTest::newRow("no reset acknowledge")
            << "no ack" << int(CanNodeUpdater::Error_Timeout) << int(Device::Status_TimedOut);
    QTest::newRow("bootloader silent before the download")
            << "silent" << int(CanNodeUpdater::Error_Timeout) << int(Device::Status_TimedOut);
    QTest::newRow("bootloader silent in the download")
            << "falls silent" << int(CanNodeUpdater::Error_Timeout) << int(Device::Status_TimedOut);
    QTest::newRow("write pointer refused")
            << "bad address" << int(CanNodeUpdater::ErrorCode_InvalidAddress)
            << int(Device::Status_Operational);
    QTest::newRow("bootloader too old for the node")
            << "old bootloader" << int(CanNodeUpdater::Error_InvalidDeviceState)
            << int(Device::Status_Operational);
}

void TestFirmwareUpdate::failuresAreReportedAndEndSilentMode()
{
    QFETCH(QString, what);
    QFETCH(int, expected);
    QFETCH(int, deviceStatus);
    if (what == "no node id")
        m_sim.answerNodeIds = false;
    else if (what == "no ack")
        m_sim.ackAppReset = false;
    else if (what == "silent")
        m_sim.answerCommands = false;
    else if (what == "falls silent")
        m_sim.answerLimit = 3;
    else if (what == "bad address")
        m_sim.failCommand.insert(8, 5);
    else if (what == "old bootloader")
        m_sim.bootloaderVersion = QByteArray("\xff\x03\x00", 3);
    startEngine(makeImage({{0x1000, fixtureBytes(40)}}, 0x0300009Au, 0x1000, false));
    QSignalSpy errors(m_engine.get(), &CanNodeUpdater::error);
    QSignalSpy ended(m_engine.get(), &CanNodeUpdater::ended);
    QCOMPARE(m_engine->StartDownload(true, true), CanNodeUpdater::Error_None);
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    QCOMPARE(int(errors.first().first().value<CanNodeUpdater::ErrorCode>()), expected);
    QCOMPARE(int(m_device->getStatus()), deviceStatus);
    QVERIFY(!m_engine->isRunning());
    QCOMPARE(m_frames.last(), normalMode);
    QVERIFY(ended.isEmpty());
    if (what == "old bootloader")
        QCOMPARE(firstBytes(m_sim.commands), QByteArray("\x03"));
}

void TestFirmwareUpdate::missingDeviceIdAnswersStillComplete()
{
    m_sim.nodeIdWithDeviceId = false;
    m_sim.answerDeviceIdRequests = false;
    startEngine(makeImage({{0x1000, fixtureBytes(6)}}, 0x0300009Au, 0x1000, false));
    QSignalSpy ended(m_engine.get(), &CanNodeUpdater::ended);
    QSignalSpy started(m_engine.get(), &CanNodeUpdater::started);
    QCOMPARE(m_engine->StartDownload(true, true), CanNodeUpdater::Error_None);
    // Ten retries of 25 ms before the download, ten more before the end.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
    QCOMPARE(started.count(), 1);
    QCOMPARE(m_sim.memoryAt(0x1000, 6), fixtureBytes(6));
    QVERIFY(m_frames.count(QStringLiteral("1934:03 01 0a 00 00 00 00 00")) >= 2);
}

void TestFirmwareUpdate::updaterRunsAFileToItsEnd()
{
    QTemporaryDir dir;
    QByteArray image = fixtureBytes(32, 0x40);
    image.replace(0x00, 4, QByteArray("\x9a\x00\x00\x03", 4)); // device id
    image.replace(0x10, 4, QByteArray("\x03\x01\x05\x02", 4)); // version 2.5.1, node 3
    image.replace(0x18, 4, QByteArray("\x00\x20\x00\x00", 4)); // entry point 0x2000
    const QByteArray text =
            "S01D000056656C6B7C000020007C000020107C000000007C000020187C005C\n"
            + withoutToolHeader(srecCat(dir, {{0x2000, image}}, QStringLiteral("-motorola"), 16));
    const QString path = writeFixtureFile(dir, QStringLiteral("camera.mhx"), text);

    BootloaderGateway gateway(m_sim);
    m_system->setGateway(&gateway);
    Updater *updater = Updater::getInstance(m_system);
    QVERIFY(updater);
    QCOMPARE(Updater::getInstance(), updater);
    QSignalSpy loaded(updater, &Updater::loaded);
    QSignalSpy finished(updater, &Updater::finished);
    QSignalSpy errors(updater, &Updater::error);
    QSignalSpy progress(updater, &Updater::progress);
    updater->start(m_device, path);
    QCOMPARE(loaded.count(), 1);
    const QVariantMap meta = loaded.first().first().toMap();
    QCOMPARE(meta.value("deviceId").toInt(), 0x0300009A);
    QCOMPARE(meta.value("majorVersion").toInt(), 2);
    QCOMPARE(meta.value("nodeId").toInt(), 3);
    QCOMPARE(meta.value("entryPoint").toInt(), 0x2000);
    QCOMPARE(meta.value("dataSize").toInt(), 24);
    QCOMPARE(meta.value("hasDeviceId").toBool(), true);
    QVERIFY(updater->isUpdating());

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QVERIFY2(errors.isEmpty(), qPrintable(QString::number(errors.value(0).value(0).toInt())));
    QTRY_VERIFY_WITH_TIMEOUT(!updater->isUpdating(), 5000);
    QCOMPARE(progress.last().first().toInt(), 100);
    QCOMPARE(m_sim.memoryAt(0x2004, 20), image.mid(4, 12) + image.mid(0x10, 8));
    QCOMPARE(m_sim.memoryAt(0x201C, 4), image.mid(0x1C, 4));
    QCOMPARE(m_sim.entryPoint, 0x2000u);
    m_system->setGateway(nullptr);
}

void TestFirmwareUpdate::updaterReportsLoadAndStartErrors()
{
    QTemporaryDir dir;
    RecordingGateway gateway;
    m_system->setGateway(&gateway);
    Updater *updater = Updater::getInstance(m_system);
    QSignalSpy errors(updater, &Updater::error);
    updater->start(m_device, dir.filePath("image.bin"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.takeFirst().first().toInt(), int(FirmwareFileLoader::Error_UnknownFormat));

    const QString path =
            writeFixtureFile(dir, QStringLiteral("Kamera-Übersicht.mhx"),
                             "S01D000056656C6B7C000020007C000020107C000000007C000020187C005C\n"
                                     + withoutToolHeader(srecCat(dir, {{0x2000, fixtureBytes(32)}},
                                                                 QStringLiteral("-motorola"), 16)));
    // The image loads under its non-ASCII name, and is for another device.
    updater->start(m_device, path);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toInt(), int(CanNodeUpdater::Error_WrongDevice));
    QVERIFY(!updater->isUpdating());
    QStringList sent = gateway.takeSentText();
    QCOMPARE(sent.last(), normalMode);
    m_system->setGateway(nullptr);
}

QTEST_GUILESS_MAIN(TestFirmwareUpdate)
#include "tst_firmwareupdate.moc"
