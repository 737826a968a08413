#include "libdevicebus/bus/busclock.h"
#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/devices/velkdevicelib.h"
#include "libdevicebus/setup/devicesetupcmds.h"

#include "recordinggateway.h"
#include "sendtable.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace velk::devicelib;

class TestDevice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sendTable_data();
    void sendTable();
    void brrStatusNeedsAModelFrame();
    void lifeStatusAndElapsedTime();
    void serialNumbers_data();
    void serialNumbers();
    void atexReplies();
    void statusReplies();
    void setupParameterReplies_data();
    void setupParameterReplies();
    void temperatureAndDeviceCode();
    void pressure_data();
    void pressure();
    void pressure2AndCompliance();
    void framesForOtherNodesOrTooShortAreIgnored_data();
    void framesForOtherNodesOrTooShortAreIgnored();
    void appType_data();
    void appType();
    void statusSignals();
    void capabilityWithMinimumVersion_data();
    void capabilityWithMinimumVersion();
    void copyKeepsIdentityOnly();
    void idFieldsAndDescriptor();
    void setupCommandsOfTheClass();
    void registryHolder();

private:
    System *m_system = nullptr;
    RecordingGateway *m_gateway = nullptr;
    Device *m_device = nullptr;
};

void TestDevice::init()
{
    fakeNow() = 1000000;
    BusClock::setSource(fakeClock);
    m_system = new System;
    m_gateway = new RecordingGateway;
    m_system->setGateway(m_gateway);
    m_device = new Device(m_system);
    m_device->setNodeId(CanId::CNODEID_CAMERA);
}

void TestDevice::cleanup()
{
    delete m_system;
    delete m_gateway;
    BusClock::setSource(nullptr);
}

void TestDevice::sendTable_data()
{
    addDeviceSendTableRows();
}

void TestDevice::sendTable()
{
    QFETCH(std::function<void(Device *)>, call);
    QFETCH(QString, expected);
    call(m_device);
    QCOMPARE(m_gateway->takeSentText(), QStringList{expected});
}

void TestDevice::brrStatusNeedsAModelFrame()
{
    m_device->sendBRRStatus(1, 2, 3, 4, 0x1234);
    QVERIFY(m_gateway->takeSent().isEmpty());
    QSignalSpy spy(m_device, &Device::brrStatusChanged);
    m_device->brrStatusReceived(1, 2, 3, 4, 0x1234);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(4).value<ushort>(), ushort(0x1234));
}

void TestDevice::lifeStatusAndElapsedTime()
{
    QSignalSpy spy(m_device, &Device::lifeStatus);
    QCOMPARE(m_device->getLifeStatusTimerElapsed(), 0);
    m_device->receiveCanMsg(frame(CanId::CMSG_LIVESTATUS_CAMERA, QByteArray()));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<CanId::NodeId>(), CanId::CNODEID_CAMERA);
    fakeNow() += 12345;
    QCOMPARE(m_device->getLifeStatusTimerElapsed(), 12345);
    m_device->resetLifeStatusTimer();
    QCOMPARE(m_device->getLifeStatusTimerElapsed(), 0);
}

void TestDevice::serialNumbers_data()
{
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("part1");
    QTest::addColumn<QString>("part2");
    const QByteArray number1 = QByteArray("\x01\x01\x00\x12\x01\x00\x00\x00", 8);
    const QByteArray text1 = QByteArray("\x01\x03\x00\x00"
                                        "DCBA",
                                        8);
    const QByteArray noText1 = QByteArray("\x01\x03\x00\x00\xff\xff\xff\xff", 8);
    QTest::newRow("nothing") << QList<QByteArray>() << "n/a"
                             << "n/a"
                             << "n/a";
    QTest::newRow("device serial")
            << QList<QByteArray>{QByteArray("\x00\x01\x00\x00\x39\x30\x00\x00", 8)} << "12345"
            << "n/a"
            << "n/a";
    QTest::newRow("all ones") << QList<QByteArray>{QByteArray("\x00\x01\x00\x00\xff\xff\xff\xff",
                                                              8)}
                              << "n/a"
                              << "n/a"
                              << "n/a";
    QTest::newRow("part 1 with text") << QList<QByteArray>{number1, text1} << "n/a"
                                      << "ABCD" + QString::number(0x1200000001LL) << "n/a";
    QTest::newRow("part 1, text of 0xff") << QList<QByteArray>{number1, noText1} << "n/a"
                                          << QString::number(0x1200000001LL) << "n/a";
    QTest::newRow("part 2 all 40 bits")
            << QList<QByteArray>{QByteArray("\x02\x01\x00\xff\xff\xff\xff\xff", 8),
                                 QByteArray("\x02\x03\x00\x00WXYZ", 8)}
            << "n/a"
            << "n/a"
            << "n/a";
    QTest::newRow("other selector and item ignored")
            << QList<QByteArray>{QByteArray("\x03\x01\x00\x00\x39\x30\x00\x00", 8),
                                 QByteArray("\x00\x02\x00\x00\x39\x30\x00\x00", 8)}
            << "n/a"
            << "n/a"
            << "n/a";
}

void TestDevice::serialNumbers()
{
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QString, serial);
    QFETCH(QString, part1);
    QFETCH(QString, part2);
    for (const QByteArray &bytes : frames)
        m_device->receiveCanMsg(frame(CanId::CMSG_SENDSNR_CAMERA, bytes));
    QCOMPARE(m_device->getSerialNrStr(), serial);
    QCOMPARE(m_device->getPart1SerialNrId(), part1);
    QCOMPARE(m_device->getPart2SerialNrId(), part2);
}

void TestDevice::atexReplies()
{
    QSignalSpy flash(m_device, &Device::atexFlashId);
    QSignalSpy ready(m_device, &Device::atexReady);
    QSignalSpy certified(m_device, &Device::atexCertified);
    m_device->receiveCanMsg(
            frame(CanId::CMSG_STATUS_CAMERA, QByteArray("\x18\x03\x00\x00\x78\x56\x34\x12", 8)));
    m_device->receiveCanMsg(frame(CanId::CMSG_STATUS_CAMERA, QByteArray("\x18\x04\x01", 3)));
    m_device->receiveCanMsg(frame(CanId::CMSG_STATUS_CAMERA, QByteArray("\x18\x05\x01", 3)));
    m_device->receiveCanMsg(frame(CanId::CMSG_STATUS_CAMERA, QByteArray("\x18\x07\x01", 3)));
    m_device->receiveCanMsg(frame(CanId::CMSG_STATUS_CAMERA, QByteArray("\x17\x05\x01", 3)));
    QCOMPARE(flash.size(), 1);
    QCOMPARE(flash.at(0).at(1).toUInt(), 0x12345678u);
    QCOMPARE(ready.size(), 1);
    QCOMPARE(ready.at(0).at(1).toBool(), true);
    QCOMPARE(certified.size(), 1);
    QVERIFY(m_device->getIsAtexCertified());
    m_device->receiveCanMsg(frame(CanId::CMSG_STATUS_CAMERA, QByteArray("\x18\x05\x02", 3)));
    QVERIFY(!m_device->getIsAtexCertified());
}

void TestDevice::statusReplies()
{
    QSignalSpy status(m_device, &Device::statusChanged);
    QSignalSpy boot(m_device, &Device::bootloaderInstalledChanged);
    m_device->receiveCanMsg(frame(CanId::CMSG_READSTATUS_CAMERA, QByteArray("\x03\x00\x01", 3)));
    QCOMPARE(m_device->getStatus(), Device::Status_Operational);
    QVERIFY(!m_device->isBootloaderInstalled()); // item 3 leaves the flag alone
    m_device->receiveCanMsg(frame(CanId::CMSG_READSTATUS_CAMERA, QByteArray("\x01\x00\x01", 3)));
    QVERIFY(m_device->isBootloaderInstalled());
    QCOMPARE(boot.size(), 0); // stored without a signal
    QCOMPARE(status.size(), 1);
    QCOMPARE(m_device->getAppType(), Device::AppType_BootloaderBased);
}

void TestDevice::setupParameterReplies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("char") << QByteArray("\xc6\x02\x00\x00\xfe", 5) << 710 << 0 << QVariant(-2);
    QTest::newRow("int16") << QByteArray("\xc6\x02\x01\x00\x18\xfc", 6) << 710 << 1
                           << QVariant(-1000);
    QTest::newRow("float") << QByteArray("\xc6\x02\x02\x00\x00\x00\xc0\x3f", 8) << 710 << 2
                           << QVariant(1.5f);
    QTest::newRow("int32") << QByteArray("\xc6\x02\x03\x00\x00\x00\x00\x80", 8) << 710 << 3
                           << QVariant(int(0x80000000));
    QTest::newRow("unknown type") << QByteArray("\xff\xff\x07\x00\x01\x02\x03\x04", 8) << -1 << -1
                                  << QVariant();
}

void TestDevice::setupParameterReplies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, id);
    QFETCH(int, dataType);
    QFETCH(QVariant, value);
    QSignalSpy spy(m_device, &Device::setupParamChanged);
    m_device->receiveCanMsg(frame(CanId::CMSG_GETCNCMD_CAMERA, bytes));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<CanId::NodeId>(), CanId::CNODEID_CAMERA);
    QCOMPARE(int(spy.at(0).at(1).value<SetupId::Id>()), id);
    QCOMPARE(int(spy.at(0).at(2).value<SetupId::DataType>()), dataType);
    const QVariant got = spy.at(0).at(3).value<QVariant>();
    QCOMPARE(got, value);
    if (dataType == 2)
        QCOMPARE(got.userType(), int(QMetaType::Float));
}

void TestDevice::temperatureAndDeviceCode()
{
    QSignalSpy temperature(m_device, &Device::temperature);
    QSignalSpy code(m_device, &Device::deviceCodetriggered);
    m_device->receiveCanMsg(frame(CanId::CMSG_CAMERATEMP, QByteArray("\xf6", 1)));
    QCOMPARE(temperature.size(), 1);
    QCOMPARE(temperature.at(0).at(0).toInt(), -10);
    m_device->receiveCanMsg(
            frame(CanMsgFactory::encodeId(CanId::CMSGGRP_3, CanId::CMSGTYPE_GRP3_DEVICECODE,
                                          CanId::CNODEID_CAMERA),
                  QByteArray("\x02\x99\x34\x12\x78\x56", 6)));
    QCOMPARE(code.size(), 1);
    QCOMPARE(code.at(0).at(0).value<uchar>(), uchar(3));
    QCOMPARE(code.at(0).at(1).value<uchar>(), uchar(2));
    QCOMPARE(code.at(0).at(2).value<ushort>(), ushort(0x1234));
    QCOMPARE(code.at(0).at(3).value<ushort>(), ushort(0x5678));
}

void TestDevice::pressure_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("press2");
    QTest::addColumn<int>("state2");
    QTest::addColumn<int>("interpretation");
    const QByteArray base("\x2c\x01\x03\x01\x90\x01\x04\x01", 8); // 300, state 3, 400, state 4
    QTest::newRow("certified") << base << 400 << 4
                               << int(Device::PressureAtexInterpretation_Cerfified);
    QTest::newRow("ready") << QByteArray(base).replace(3, 1, QByteArray(1, '\0')) << 0 << 0
                           << int(Device::PressureAtexInterpretation_Ready);
    QTest::newRow("byte 3 = 2") << QByteArray(base).replace(3, 1, QByteArray(1, '\x02')) << 0 << 0
                                << int(Device::PressureAtexInterpretation_Nonatex);
    QTest::newRow("not atex") << QByteArray(base).replace(7, 1, QByteArray(1, '\0')) << 0 << 0
                              << int(Device::PressureAtexInterpretation_Nonatex);
}

void TestDevice::pressure()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, press2);
    QFETCH(int, state2);
    QFETCH(int, interpretation);
    QSignalSpy spy(m_device, &Device::pressureUpdate);
    m_device->receiveCanMsg(frame(CanId::CMSG_CAMERAPRESSURE, bytes));
    QCOMPARE(spy.size(), 1);
    const QList<QVariant> args = spy.at(0);
    QCOMPARE(args.at(0).toInt(), 300);
    QCOMPARE(args.at(1).toInt(), press2);
    QCOMPARE(int(args.at(2).value<Device::PressureState>()), 3);
    QCOMPARE(int(args.at(3).value<Device::PressureState>()), state2);
    QCOMPARE(int(args.at(4).value<Device::PressureAtexInterpretation>()), interpretation);
    QCOMPARE(args.at(5).value<CanId::NodeId>(), CanId::CNODEID_CAMERA);
}

void TestDevice::pressure2AndCompliance()
{
    QSignalSpy spy(m_device, &Device::pressureUpdate2);
    QSignalSpy compliant(m_device, &Device::atexCompliant);
    m_device->receiveCanMsg(
            frame(CanMsgFactory::encodeId(CanId::CMSGGRP_3, CanId::CMSGTYPE_GRP3_PRESSURE2_DATA,
                                          CanId::CNODEID_CAMERA),
                  QByteArray("\x9c\xff\x64\x00\x52", 5)));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), -100);
    QCOMPARE(spy.at(0).at(1).toInt(), 100);
    QCOMPARE(int(spy.at(0).at(2).value<Device::PressureState>()), 2);
    QCOMPARE(int(spy.at(0).at(3).value<Device::PressureState>()), 5);
    // Only reaches a device handed the frame directly: the registry keeps response data.
    m_device->receiveCanMsg(frame(1939, QByteArray("\x00\x00\x0b\x00\x01\x00", 6)));
    QCOMPARE(compliant.size(), 1);
    QCOMPARE(compliant.at(0).at(1).toBool(), true);
    QCOMPARE(compliant.at(0).at(2).toBool(), false);
}

void TestDevice::framesForOtherNodesOrTooShortAreIgnored_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("life status of node 5") << int(CanId::CMSG_LIVESTATUS_REEL) << QByteArray();
    QTest::newRow("temperature of node 12") << int(CanId::CMSG_TEMP_BRT45) << QByteArray("\x05", 1);
    QTest::newRow("short pressure") << int(CanId::CMSG_CAMERAPRESSURE) << QByteArray("\x01\x02", 2);
    QTest::newRow("short float reply")
            << int(CanId::CMSG_GETCNCMD_CAMERA) << QByteArray("\xc6\x02\x02\x00\x00", 5);
    QTest::newRow("short status reply")
            << int(CanId::CMSG_READSTATUS_CAMERA) << QByteArray("\x01", 1);
    QTest::newRow("empty temperature") << int(CanId::CMSG_CAMERATEMP) << QByteArray();
    QTest::newRow("short serial number")
            << int(CanId::CMSG_SENDSNR_CAMERA) << QByteArray("\x00\x01\x00\x00\x39", 5);
    QTest::newRow("no id") << 0 << QByteArray("\x01", 1);
}

void TestDevice::framesForOtherNodesOrTooShortAreIgnored()
{
    QFETCH(int, id);
    QFETCH(QByteArray, bytes);
    int emitted = 0;
    const QMetaObject *mo = m_device->metaObject();
    QList<QSharedPointer<QSignalSpy>> spies;
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        if (mo->method(i).methodType() == QMetaMethod::Signal)
            spies << QSharedPointer<QSignalSpy>::create(m_device, mo->method(i));
    }
    QCOMPARE(spies.size(), 16);
    m_device->receiveCanMsg(frame(id, bytes));
    for (const auto &spy : qAsConst(spies))
        emitted += spy->size();
    QCOMPARE(emitted, 0);
    QCOMPARE(m_device->getLifeStatusTimerElapsed(), 0);
    QCOMPARE(m_device->getSerialNrStr(), QString("n/a"));
}

void TestDevice::appType_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<int>("appType");
    QTest::newRow("255") << 255 << true << int(Device::AppType_Bootloader);
    QTest::newRow("222") << 222 << false << int(Device::AppType_BootloaderUpdate);
    QTest::newRow("with boot loader") << 3 << true << int(Device::AppType_BootloaderBased);
    QTest::newRow("standalone") << 3 << false << int(Device::AppType_Standalone);
}

void TestDevice::appType()
{
    QFETCH(int, major);
    QFETCH(bool, bootloader);
    QFETCH(int, appType);
    m_device->setMajorVersion(major);
    m_device->setBootloaderInstalled(bootloader);
    QCOMPARE(int(m_device->getAppType()), appType);
}

void TestDevice::statusSignals()
{
    QSignalSpy spy(m_device, &Device::statusChanged);
    QCOMPARE(m_device->getStatus(), Device::Status_None);
    m_device->initialise();
    m_device->initialise();
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).value<Device::Status>(), Device::Status_Initializing);
    m_device->setStatus(Device::Status_Updating);
    m_device->setStatus(Device::Status_Updating);
    QCOMPARE(spy.size(), 3);
    QSignalSpy boot(m_device, &Device::bootloaderInstalledChanged);
    m_device->setBootloaderInstalled(true);
    m_device->setBootloaderInstalled(true);
    QCOMPARE(boot.size(), 1);
}

void TestDevice::capabilityWithMinimumVersion_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<bool>("registered");
    QTest::newRow("4 < 5") << 4 << 5 << false;
    QTest::newRow("5 = 5") << 5 << 5 << true;
    QTest::newRow("255 >= 5") << 255 << 5 << true;
    QTest::newRow("0 >= -1") << 0 << -1 << true;
}

void TestDevice::capabilityWithMinimumVersion()
{
    QFETCH(int, major);
    QFETCH(int, minimum);
    QFETCH(bool, registered);
    m_device->setMajorVersion(major);
    m_device->registerCapability(Device::Capability_CameraZoom, static_cast<signed char>(minimum));
    QCOMPARE(m_system->hasCapability(Device::Capability_CameraZoom), registered);
}

void TestDevice::copyKeepsIdentityOnly()
{
    m_device->setDeviceId(0x0201043E);
    m_device->setVersion(1, 2, 3);
    m_device->setStatus(Device::Status_Operational);
    m_device->setBootloaderInstalled(true);
    Device copy(*m_device);
    QCOMPARE(copy.getNodeId(), CanId::CNODEID_CAMERA);
    QCOMPARE(copy.getDeviceId(), 0x0201043Eu);
    QCOMPARE(copy.getVersion(), 0x030201u);
    QCOMPARE(copy.getStatus(), Device::Status_None);
    QVERIFY(!copy.isBootloaderInstalled());
    QCOMPARE(copy.getSystem(), m_system);
    QCOMPARE(copy.parent(), m_system);
    Device other(m_system);
    other = *m_device;
    QCOMPARE(other.getDeviceId(), 0x0201043Eu);
    QCOMPARE(other.getStatus(), Device::Status_None);
    other = other;
    QCOMPARE(other.getMajorVersion(), 1);
}

void TestDevice::idFieldsAndDescriptor()
{
    m_device->setDeviceId(0x0201043E);
    QCOMPARE(m_device->getClassId(), DeviceId::CID_CRAWLER_DZ43);
    QCOMPARE(m_device->getGroupId(), DeviceId::GID_CRAWLER);
    m_device->setDeviceId(0x8000009B);
    QCOMPARE(int(m_device->getGroupId()), 0);
    // The built-in descriptors are keyed by class id alone; the last fallback finds them.
    m_device->setDeviceId(0x2300009B);
    QCOMPARE(m_device->getName(), QString("CUTTER_LMC43"));
    QCOMPARE(m_device->getDescription(), QString("Cutter Lmc43"));
    m_device->setDeviceId(0x230000FE);
    QCOMPARE(m_device->getName(), QString("<Unknown>"));
    QCOMPARE(m_device->getDescription(), QString("<Description not available>"));
    QVERIFY(!m_device->isHD());
    m_device->setDeviceId(0x00000078);
    QVERIFY(m_device->isHD());
}

void TestDevice::setupCommandsOfTheClass()
{
    m_device->setDeviceId(0x2300009B);
    QVERIFY(m_device->getSetupCmds());
    QCOMPARE(m_device->getSetupCmdCount(), 5);
    m_device->setDeviceId(0x23000099);
    QCOMPARE(m_device->getSetupCmds(), nullptr);
    QCOMPARE(m_device->getSetupCmdCount(), 0);
}

void TestDevice::registryHolder()
{
    QCOMPARE(VelkDeviceLib::getSystem(), nullptr);
    VelkDeviceLib::setSystem(m_system);
    QCOMPARE(VelkDeviceLib::getSystem(), m_system);
    VelkDeviceLib::setSystem(nullptr);
}

QTEST_GUILESS_MAIN(TestDevice)
#include "tst_device.moc"
