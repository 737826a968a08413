#include "libdevicebus/setup/configfiles.h"
#include "libdevicebus/setup/devicedescriptor.h"
#include "libdevicebus/setup/devicesetupcmds.h"

#include <QtTest>

using namespace velk::devicelib;

class TestConfigFiles : public QObject
{
    Q_OBJECT
private slots:
    void descriptorSections_data();
    void descriptorSections();
    void unreadableDescriptorFile();
    void crLfLineEnds();
    void builtInDescriptors();
    void builtInSetupCommands();
    void failedCommandFileIsLeftOut();
};

void TestConfigFiles::descriptorSections_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<uint>("deviceId");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("description");
    QTest::newRow("plain section")
            << 0 << 0x0300040Fu << QByteArray("Camera X") << QByteArray("Zoom camera X");
    QTest::newRow("blanks around = are not trimmed")
            << 1 << 0x0300040Eu << QByteArray() << QByteArray("Kept");
    QTest::newRow("empty line ends the keys")
            << 2 << 0x0300040Du << QByteArray("Camera Z") << QByteArray();
    QTest::newRow("comment line dropped")
            << 3 << 0x0300040Cu << QByteArray("Camera W") << QByteArray();
    QTest::newRow("too large") << 4 << 0u << QByteArray("Too large") << QByteArray();
    QTest::newRow("no closing bracket") << 5 << 0u << QByteArray("No bracket") << QByteArray();
    QTest::newRow("value with = ends the keys") << 6 << 0x0300040Au << QByteArray() << QByteArray();
    QTest::newRow("not hexadecimal") << 7 << 0u << QByteArray("Not hex") << QByteArray();
    // "0x" and the name make the number: a sign or a prefix of its own is not hexadecimal.
    QTest::newRow("minus one") << 8 << 0u << QByteArray("Minus one") << QByteArray();
    QTest::newRow("own 0x prefix") << 9 << 0u << QByteArray("Own prefix") << QByteArray();
    QTest::newRow("plus sign") << 10 << 0u << QByteArray("With a sign") << QByteArray();
    QTest::newRow("leading blank") << 11 << 0u << QByteArray("Leading blank") << QByteArray();
    QTest::newRow("largest") << 12 << 0x7FFFFFFFu << QByteArray("Largest") << QByteArray();
}

void TestConfigFiles::descriptorSections()
{
    QFETCH(int, index);
    QFETCH(uint, deviceId);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, description);
    QScopedPointer<QList<DeviceDescriptor *>> list(ConfigFiles::loadDeviceInfoFile(
            QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fixtures/descriptors.inf")));
    QCOMPARE(list->size(), 13);
    const DeviceDescriptor *d = list->at(index);
    QCOMPARE(d->getDeviceId(), deviceId);
    QCOMPARE(d->getDeviceName(), name);
    QCOMPARE(d->getDescription(), description);
    qDeleteAll(*list);
}

void TestConfigFiles::unreadableDescriptorFile()
{
    QScopedPointer<QList<DeviceDescriptor *>> list(
            ConfigFiles::loadDeviceInfoFile(QStringLiteral("/nonexistent/Devices.inf")));
    QVERIFY(list);
    QVERIFY(list->isEmpty());
}

void TestConfigFiles::crLfLineEnds()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("Devices.inf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("; comment\r\n[0300040F]\r\nDeviceName=Camera X\r\nDescription=Zoom camera X\r\n"
               "\r\n[00000010]\r\n;DeviceName=Other\r\nDeviceName=Y\r\n");
    file.close();
    QScopedPointer<QList<DeviceDescriptor *>> list(
            ConfigFiles::loadDeviceInfoFile(file.fileName()));
    QCOMPARE(list->size(), 2);
    QCOMPARE(list->at(0)->getDeviceId(), 0x0300040Fu);
    QCOMPARE(list->at(0)->getDeviceName(), QByteArray("Camera X"));
    QCOMPARE(list->at(0)->getDescription(), QByteArray("Zoom camera X"));
    QCOMPARE(list->at(1)->getDeviceId(), 0x10u);
    QCOMPARE(list->at(1)->getDeviceName(), QByteArray("Y"));
    qDeleteAll(*list);
}

void TestConfigFiles::builtInDescriptors()
{
    QCOMPARE(ConfigFiles::getConfigDirectory(), QString(":/config/"));
    QList<DeviceDescriptor *> *all = ConfigFiles::getAllDescriptors();
    QVERIFY(all->size() > 100);
    QCOMPARE(ConfigFiles::getAllDescriptors(), all);
    const DeviceDescriptor *header = ConfigFiles::getDescriptor(0);
    QVERIFY(header);
    QCOMPARE(header, all->first());
    QVERIFY(header->getDeviceName().isEmpty());
    QVERIFY(header->getDescription().isEmpty());
    const DeviceDescriptor *cutter = ConfigFiles::getDescriptor(155);
    QVERIFY(cutter);
    QCOMPARE(cutter->getDeviceName(), QByteArray("CUTTER_LMC43"));
    QCOMPARE(ConfigFiles::getDescriptor(0x7FFFFFFF), nullptr);
}

void TestConfigFiles::builtInSetupCommands()
{
    const QList<DeviceSetupCmds *> all = ConfigFiles::getAllSetupCommands();
    QCOMPARE(all.size(), 6);
    QCOMPARE(ConfigFiles::getAllSetupCommands(), all); // cached, same sets
    DeviceSetupCmds *cutter = ConfigFiles::getSetupCommands(DeviceId::CID_CUTTER_LMC43);
    QVERIFY(cutter);
    QVERIFY(all.contains(cutter));
    QCOMPARE(cutter->GetSetupCmdCount(), 5);
    QVERIFY(cutter->GetSetupCmd(SetupId::EV_STDCOUNTER));
    DeviceSetupCmds *reel = ConfigFiles::getSetupCommands(DeviceId::CID_REEL_FEN64);
    QVERIFY(reel);
    QCOMPARE(reel->GetSetupCmdCount(SetupCmd::Type_Setup), 1);
    QCOMPARE(ConfigFiles::getSetupCommands(DeviceId::CID_TFC20), nullptr);
}

void TestConfigFiles::failedCommandFileIsLeftOut()
{
    // The fixture adds BROKEN.scmd to ":/config/"; its header names another device.
    QVERIFY(QFile::exists(":/config/BROKEN.scmd"));
    QScopedPointer<QList<DeviceSetupCmds *>> loaded(
            ConfigFiles::loadSetupCmds(ScmdFile::LoadingMode_SuperUser));
    QCOMPARE(loaded->size(), 6);
    qDeleteAll(*loaded);
    QScopedPointer<QList<DeviceSetupCmds *>> modify(
            ConfigFiles::loadSetupCmds(ScmdFile::LoadingMode_Modify));
    QCOMPARE(modify->size(), 7);
    qDeleteAll(*modify);
    QScopedPointer<QList<DeviceSetupCmds *>> standard(
            ConfigFiles::loadSetupCmds(ScmdFile::LoadingMode_Standard));
    QCOMPARE(standard->size(), 0); // all built-in files are plain
}

QTEST_GUILESS_MAIN(TestConfigFiles)
#include "tst_configfiles.moc"
