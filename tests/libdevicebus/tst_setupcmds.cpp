/*
 * Pins down the numbers, names and lookups behind the device setup: the size of each enumeration
 * listed, single enumerator values, units, the bit fields of a device id, the string hash and the
 * lists of a DeviceSetupCmds. Most tests are tables, where a _data function gives inputs and
 * results and the test of the same name compares one row at a time. Enumerators pass through these
 * tables as int and are cast back where a function takes an enum. The last three tests fill a
 * DeviceSetupCmds by hand and look its commands up by type, id and combined index.
 */
#include "libdevicebus/devices/device.h"
#include "libdevicebus/setup/devicesetupcmds.h"
#include "libdevicebus/setup/setupcmd.h"
#include "libdevicebus/tables/chashgenerator.h"
#include "libdevicebus/tables/deviceid.h"
#include "libdevicebus/tables/serialnumber.h"

#include <QMetaEnum>
#include <QtTest>

using namespace velk::devicelib;

class TestSetupCmds : public QObject
{
    Q_OBJECT
private slots:
    void enumerationSizes_data();
    void enumerationSizes();
    void knownValues_data();
    void knownValues();
    void sharedValuesPrintFirst_data();
    void sharedValuesPrintFirst();
    void unitByName_data();
    void unitByName();
    void unitBySymbol_data();
    void unitBySymbol();
    void unitNameAndSymbol_data();
    void unitNameAndSymbol();
    void versionString_data();
    void versionString();
    void dataTypeSize_data();
    void dataTypeSize();
    void isHD_data();
    void isHD();
    void deviceIdFields_data();
    void deviceIdFields();
    void hash_data();
    void hash();
    void emptySetLookups();
    void listsAndCombinedIndex();
    void clearDeletesCommands();
};

// The counts are numbers of names, not of different values: EV_JOYSTICKP21 and EV_JOYSTICKP22 are
// both 2092 and count twice. Adding or removing an enumerator, an alias included, means changing
// the number here.
void TestSetupCmds::enumerationSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::newRow("SetupId::Id") << "SetupId::Id" << 598;
    QTest::newRow("SetupId::DataType") << "SetupId::DataType" << 7;
    QTest::newRow("ClassId") << "DeviceId::ClassId" << 162;
    QTest::newRow("GroupId") << "DeviceId::GroupId" << 38;
    QTest::newRow("HardwareId") << "DeviceId::HardwareId" << 5;
    QTest::newRow("FunctionId") << "DeviceId::FunctionId" << 11;
    QTest::newRow("SerialNumber::Id") << "SerialNumber::Id" << 61;
    QTest::newRow("Unit") << "SetupCmd::Unit" << 12;
    QTest::newRow("Capability") << "Device::Capability" << 151;
}

void TestSetupCmds::enumerationSizes()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    const QMap<QString, const QMetaObject *> classes{
            {"SetupId", &SetupId::staticMetaObject},
            {"DeviceId", &DeviceId::staticMetaObject},
            {"SerialNumber", &SerialNumber::staticMetaObject},
            {"SetupCmd", &SetupCmd::staticMetaObject},
            {"Device", &Device::staticMetaObject},
    };
    const QStringList parts = name.split("::");
    const QMetaObject *mo = classes.value(parts.at(0));
    QVERIFY(mo);
    // An enumeration that isn't known to the meta object gives index -1 and with it an invalid
    // QMetaEnum, which the next check catches. For the row SetupId::Id the two parts are the class
    // SetupId and the enumeration Id.
    const QMetaEnum metaEnum = mo->enumerator(mo->indexOfEnumerator(qPrintable(parts.at(1))));
    QVERIFY(metaEnum.isValid());
    QCOMPARE(metaEnum.keyCount(), count);
}

// An enumerator put in without a value of its own shifts the ones that count on from it, and these
// rows notice that. Numbers can't be worked out from the names: the two TILTCENTER ids are 2067
// and 2068, the two PANCENTER ids 2147 and 2149.
void TestSetupCmds::knownValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("EV_NONE") << int(SetupId::EV_NONE) << -1;
    QTest::newRow("EV_SETRANGE") << int(SetupId::EV_SETRANGE) << 5000;
    QTest::newRow("EV_READADCF15") << int(SetupId::EV_READADCF15) << 115;
    QTest::newRow("EV_STDCOUNTER") << int(SetupId::EV_STDCOUNTER) << 710;
    // This value and the one in the next row are both 905, so the number alone doesn't tell which
    // was meant.
    QTest::newRow("EV_JOYSTICK0OFFSET") << int(SetupId::EV_JOYSTICK0OFFSET) << 905;
    QTest::newRow("EV_METERCNT1SETVALUE") << int(SetupId::EV_METERCNT1SETVALUE) << 905;
    QTest::newRow("EV_JOYSTICKP21") << int(SetupId::EV_JOYSTICKP21) << 2092;
    QTest::newRow("EV_JOYSTICKP22") << int(SetupId::EV_JOYSTICKP22) << 2092;
    QTest::newRow("EV_SAVEAS5045TILTCENTER") << int(SetupId::EV_SAVEAS5045TILTCENTER) << 2067;
    QTest::newRow("EV_AS5045TILTCENTER") << int(SetupId::EV_AS5045TILTCENTER) << 2068;
    QTest::newRow("EV_SAVEAS5045PANCENTER") << int(SetupId::EV_SAVEAS5045PANCENTER) << 2147;
    QTest::newRow("EV_AS5045PANCENTER") << int(SetupId::EV_AS5045PANCENTER) << 2149;
    QTest::newRow("EV_TRAB_LEARN_MODE") << int(SetupId::EV_TRAB_LEARN_MODE) << 2200;
    QTest::newRow("EV_MOTORVARIANT") << int(SetupId::EV_MOTORVARIANT) << 2370;
    QTest::newRow("CID_CRAWLER_DZ43") << int(DeviceId::CID_CRAWLER_DZ43) << 62;
    QTest::newRow("CID_VUM") << int(DeviceId::CID_VUM) << 161;
    QTest::newRow("CID_EXTENSION_YAR48") << int(DeviceId::CID_EXTENSION_YAR48) << 112;
    QTest::newRow("GID_VUM") << int(DeviceId::GID_VUM) << 36;
    QTest::newRow("SID_OMNELG") << int(SerialNumber::SID_OMNELG) << 9100000;
    QTest::newRow("Capability_Camera") << int(Device::Capability_Camera) << 0;
    QTest::newRow("Capability_Elevator_PlugIn") << int(Device::Capability_Elevator_PlugIn) << 122;
    QTest::newRow("Capability_Cutter") << int(Device::Capability_Cutter) << 141;
    QTest::newRow("Capability_JoystickRight") << int(Device::Capability_JoystickRight) << 150;
}

void TestSetupCmds::knownValues()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(value, expected);
}

// Where enumerators share a value, the debug output can't know which name was used and prints the
// one declared first. The rows print a later name and expect the first, so changing the order of
// such a group changes the output and fails here.
void TestSetupCmds::sharedValuesPrintFirst_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("name");
    const auto print = [](auto value) {
        QString text;
        // The QDebug is a temporary that is gone at the end of the statement, so its output is
        // complete before text is returned. nospace() keeps a space from following the name, which
        // the endsWith() check would fail on.
        QDebug(&text).nospace() << value;
        return text;
    };
    QTest::newRow("function id 1") << print(DeviceId::FNID_DZ43SmartLocator) << "FNID_BRC35";
    QTest::newRow("function id 2") << print(DeviceId::FNID_MOV33_ISOLATED) << "FNID_PLD82_ISOLATED";
    QTest::newRow("hardware id 2")
            << print(DeviceId::HWID_MOV24_REDESIGN2009) << "HWID_LUK43_REARVIEWCAM";
    QTest::newRow("serial base 1230000")
            << print(SerialNumber::SID_TK_ZUVEravivod) << "SID_WQ_SQ18N";
    QTest::newRow("serial base 7600000")
            << print(SerialNumber::SID_TK_PIM19_ATEX) << "SID_TK_PIM19";
    QTest::newRow("capability") << print(Device::Capability_JoystickRight)
                                << "Capability_JoystickRight";
}

void TestSetupCmds::sharedValuesPrintFirst()
{
    QFETCH(QString, printed);
    QFETCH(QString, name);
    // The two colons make sure that the whole name matches and not just its end, while the scope
    // printed before the class name is left open.
    QVERIFY2(printed.endsWith("::" + name), qPrintable(printed));
}

// Names match in upper or lower case, and Unit_None answers to two spellings, with and without the
// underscore. A name that isn't known, the empty one included, gives -1.
void TestSetupCmds::unitByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("unit");
    QTest::newRow("Volt") << "Volt" << int(SetupCmd::Unit_Volt);
    QTest::newRow("volt") << "volt" << int(SetupCmd::Unit_Volt);
    QTest::newRow("NO_uNIT") << "NO_uNIT" << int(SetupCmd::Unit_None);
    QTest::newRow("nounit") << "nounit" << int(SetupCmd::Unit_None);
    QTest::newRow("pressure") << "pressure" << int(SetupCmd::Unit_Pressure);
    QTest::newRow("unknown") << "furlong" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestSetupCmds::unitByName()
{
    QFETCH(QString, name);
    QFETCH(int, unit);
    QCOMPARE(int(SetupCmd::getUnitByName(name)), unit);
}

// Unlike names, symbols must match in case: V is found and v is not.
void TestSetupCmds::unitBySymbol_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("unit");
    QTest::newRow("V") << "V" << int(SetupCmd::Unit_Volt);
    QTest::newRow("v") << "v" << -1;
    // The bytes C2 B0 are the degree sign in UTF-8. The literal is split because a hex escape
    // takes in all hex digits that follow, so the C would otherwise become part of it.
    QTest::newRow("degree C") << QString::fromUtf8("\xC2\xB0"
                                                   "C")
                              << int(SetupCmd::Unit_Celsius);
    QTest::newRow("mBar") << "mBar" << int(SetupCmd::Unit_Pressure);
    QTest::newRow("-") << "-" << int(SetupCmd::Unit_None);
}

void TestSetupCmds::unitBySymbol()
{
    QFETCH(QString, symbol);
    QFETCH(int, unit);
    QCOMPARE(int(SetupCmd::getUnitBySymbol(symbol)), unit);
}

void TestSetupCmds::unitNameAndSymbol_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("none") << int(SetupCmd::Unit_None) << "NOUNIT"
                          << "-";
    QTest::newRow("unknown") << int(SetupCmd::Unit_Unknown) << ""
                             << "";
    QTest::newRow("milliampere") << int(SetupCmd::Unit_MilliAmpere) << "MAMPERE"
                                 << "mA";
    // The cast to Unit checks nothing, so the functions have to cope with a number outside the
    // enumeration; it gives empty strings.
    QTest::newRow("out of range") << 42 << ""
                                  << "";
}

void TestSetupCmds::unitNameAndSymbol()
{
    QFETCH(int, unit);
    QFETCH(QString, name);
    QFETCH(QString, symbol);
    QCOMPARE(SetupCmd::getUnitName(SetupCmd::Unit(unit)), name);
    QCOMPARE(SetupCmd::getUnitSymbol(SetupCmd::Unit(unit)), symbol);
}

// The parts are single bytes, so 255 is the largest. They have to be printed as numbers and not as
// the characters with those codes.
void TestSetupCmds::versionString_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("bugfix");
    QTest::addColumn<QString>("text");
    QTest::newRow("max") << 255 << 255 << 255 << "255.255.255";
    QTest::newRow("7.0.1") << 7 << 0 << 1 << "7.0.1";
    QTest::newRow("zero") << 0 << 0 << 0 << "0.0.0";
}

void TestSetupCmds::versionString()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, bugfix);
    QFETCH(QString, text);
    SetupCmd::Version v;
    v.majorVersion = quint8(major);
    v.minorVersion = quint8(minor);
    v.bugfixVersion = quint8(bugfix);
    QCOMPARE(SetupCmd::getVersionString(v), text);
}

// Sizes are in bytes. A type without data, the unknown type and a number outside the enumeration,
// such as 9, give 0, so a caller must be ready for that.
void TestSetupCmds::dataTypeSize_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::newRow("none") << int(SetupId::SetupDataNone) << 0;
    QTest::newRow("unknown") << int(SetupId::SetupDataUnknown) << 0;
    QTest::newRow("char") << int(SetupId::SetupDataChar) << 1;
    QTest::newRow("int16") << int(SetupId::SetupDataInt16) << 2;
    QTest::newRow("float") << int(SetupId::SetupDataFloat) << 4;
    QTest::newRow("int32") << int(SetupId::SetupDataInt32) << 4;
    QTest::newRow("other") << 9 << 0;
}

void TestSetupCmds::dataTypeSize()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QCOMPARE(SetupCmd::getDataTypeSize(SetupId::DataType(type)), size);
}

// The HD classes don't form one closed range. Between 120 and 149 each number stands in one of the
// two lists, so the gaps 124, 128 to 132, 135, 142 and 148 are checked as well as the edges 119
// and 150.
void TestSetupCmds::isHD_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<bool>("hd");
    const int hd[] = {120, 121, 122, 123, 125, 126, 127, 133, 134, 136, 137,
                      138, 139, 140, 141, 143, 144, 145, 146, 147, 149};
    const int sd[] = {0, 1, 119, 124, 128, 129, 130, 131, 132, 135, 142, 148, 150, 154, 160, 255};
    for (int c : hd)
        QTest::addRow("%d", c) << c << true;
    for (int c : sd)
        QTest::addRow("%d", c) << c << false;
}

void TestSetupCmds::isHD()
{
    QFETCH(int, classId);
    QFETCH(bool, hd);
    QCOMPARE(DeviceId::isHD(DeviceId::ClassId(classId)), hd);
}

// The class is in bits 0 to 7, the hardware in bits 10 to 15, the function in bits 16 to 23 and
// the group in bits 24 to 30. For 0x0201043E that gives 0x3E = 62, 0x04 >> 2 = 1, 0x01 = 1 and
// 0x02 = 2.
void TestSetupCmds::deviceIdFields_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("hardwareId");
    QTest::addColumn<int>("functionId");
    QTest::addColumn<int>("groupId");
    QTest::newRow("DZ43") << 0x0201043Eu << 62 << 1 << 1 << 2;
    QTest::newRow("fibre") << 0x0580045Cu << 0x5C << 1 << 128 << 5;
    // Bit 31 doesn't belong to the group: the top byte 0x82 leaves 2, not 130.
    QTest::newRow("bit 31") << 0x82000000u << 0 << 0 << 0 << 2;
    QTest::newRow("all bits") << 0xFFFFFFFFu << 255 << 63 << 255 << 127;
}

void TestSetupCmds::deviceIdFields()
{
    QFETCH(uint, id);
    QFETCH(int, classId);
    QFETCH(int, hardwareId);
    QFETCH(int, functionId);
    QFETCH(int, groupId);
    QCOMPARE(int(DeviceId::classIdOf(id)), classId);
    QCOMPARE(DeviceId::hardwareIdOf(id), hardwareId);
    QCOMPARE(DeviceId::functionIdOf(id), functionId);
    QCOMPARE(int(DeviceId::groupIdOf(id)), groupId);
}

// The hash starts at 5381 and for each byte is multiplied by 33 before the byte is added. For "a"
// that is 177,573 + 97 = 177,670; an empty text leaves the start value.
void TestSetupCmds::hash_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<quint64>("hash");
    QTest::newRow("empty") << QByteArray("") << quint64(5381);
    QTest::newRow("a") << QByteArray("a") << quint64(5381 * 33 + 97);
    // The byte must count as unsigned: 177,573 + 255 = 177,828, where a signed char would add -1
    // and give 177,572.
    QTest::newRow("high byte") << QByteArray("\xff") << quint64(5381 * 33 + 255);
    // 40 bytes overflow 64 bits; compared against a step-by-step wrap-around computation
    QByteArray longText(40, 'z');
    quint64 expected = 5381;
    for (char c : longText)
        expected = expected * 33u + quint64(uchar(c));
    QTest::newRow("wraps") << longText << expected;
}

void TestSetupCmds::hash()
{
    QFETCH(QByteArray, text);
    QFETCH(quint64, hash);
    QCOMPARE(CHashGenerator::generateHash(text.constData()), hash);
}

// A lookup that finds nothing answers with a null pointer, -1 or a count of 0, also for an index
// or a type outside the range, so callers have to check the result.
void TestSetupCmds::emptySetLookups()
{
    DeviceSetupCmds set;
    QCOMPARE(set.GetDeviceClassId(), DeviceId::CID_NONE);
    QCOMPARE(set.GetSetupCmdCount(), 0);
    QCOMPARE(set.GetSetupCmdCount(SetupCmd::Type(7)), 0);
    QCOMPARE(set.GetSetupCmd(SetupCmd::Type_Setup, 0), nullptr);
    QCOMPARE(set.GetSetupCmdFromIndex(-1), nullptr);
    QCOMPARE(set.GetSetupCmdFromIndex(0), nullptr);
    QCOMPARE(set.getIndex(SetupId::EV_SEEID), -1);
    auto *bad = new SetupCmd;
    bad->type = SetupCmd::Type(5);
    set.AddSetupCmd(bad); // not added: outside 0 to 3
    QCOMPARE(set.GetSetupCmdCount(), 0);
    // The set has not taken over the command it refused, so it still belongs to the caller.
    delete bad;
}

void TestSetupCmds::listsAndCombinedIndex()
{
    DeviceSetupCmds set;
    // Makes a command and hands it to the set, which deletes it later; the pointers returned serve
    // for comparing and must not be deleted here.
    auto make = [&set](SetupCmd::Type type, SetupId::Id id, const char *name) {
        auto *cmd = new SetupCmd;
        cmd->type = type;
        cmd->id = id;
        cmd->name = QLatin1String(name);
        set.AddSetupCmd(cmd);
        return cmd;
    };
    SetupCmd *command = make(SetupCmd::Type_Command, SetupId::EV_SAVESETUP, "cmd");
    SetupCmd *setup = make(SetupCmd::Type_Setup, SetupId::EV_SAVESETUP, "setup");
    SetupCmd *status = make(SetupCmd::Type_Status, SetupId::EV_DEVICE_STATUS, "status");
    SetupCmd *service = make(SetupCmd::Type_Service, SetupId::EV_IMAX, "service");
    SetupCmd *setup2 = make(SetupCmd::Type_Setup, SetupId::EV_FOCUS, "setup2");

    QCOMPARE(set.GetSetupCmdCount(), 5);
    QCOMPARE(set.GetSetupCmdCount(SetupCmd::Type_Setup), 2);
    // Same id in setup and command lists: the setup one wins.
    QCOMPARE(set.GetSetupCmd(SetupId::EV_SAVESETUP), setup);
    // The combined index runs through the lists one after the other: status takes 0, the two setup
    // commands 1 and 2, service 3 and command 4. The id is also in the command list at 4, but the
    // setup list comes first.
    QCOMPARE(set.getIndex(SetupId::EV_SAVESETUP), 1);
    QCOMPARE(set.GetSetupCmd(SetupCmd::Type_Command, SetupId::EV_SAVESETUP), command);
    // Order: status, setup, service, command.
    const SetupCmd *expected[] = {status, setup, setup2, service, command};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(set.GetSetupCmdFromIndex(i), expected[i]);
    QCOMPARE(set.GetSetupCmdFromIndex(5), nullptr);
    QCOMPARE(set.getIndex(SetupId::EV_FOCUS), 2);
    QCOMPARE(set.GetSetupCmd(SetupCmd::Type_Setup, 1), setup2);
    QCOMPARE(set.GetSetupCmd(SetupCmd::Type_Setup, 2), nullptr);
    QCOMPARE(set.GetSetupCmd(SetupCmd::Type(9), SetupId::EV_FOCUS), nullptr);
}

void TestSetupCmds::clearDeletesCommands()
{
    DeviceSetupCmds set;
    QPointer<SetupCmd> cmd = new SetupCmd;
    cmd->type = SetupCmd::Type_Status;
    set.AddSetupCmd(cmd);
    set.SetDeviceClassId(DeviceId::CID_TFC20);
    set.Clear();
    // A QPointer turns null when its object is deleted, so this shows that Clear() deletes the
    // commands and doesn't just forget them. Pointers obtained from the set before are no longer
    // valid after it.
    QVERIFY(cmd.isNull());
    QCOMPARE(set.GetDeviceClassId(), DeviceId::CID_NONE);
    QCOMPARE(set.GetSetupCmdCount(), 0);
}

QTEST_GUILESS_MAIN(TestSetupCmds)
#include "tst_setupcmds.moc"
