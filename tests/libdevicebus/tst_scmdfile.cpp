#include "libdevicebus/setup/devicesetupcmds.h"
#include "libdevicebus/setup/scmdfile.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace velk::devicelib;

namespace {
// Loads the file and drops the command set: for tests of what the reader keeps.
ScmdFile::ErrorCode loadOnly(ScmdFile &file, const QString &path, ScmdFile::LoadingMode mode)
{
    DeviceSetupCmds *set = nullptr;
    const ScmdFile::ErrorCode code = file.Load(path, set, mode);
    delete set;
    return code;
}

const QByteArray v20Header = "Velk.SetupCmdFile.Version=2.0\r\n"
                             "Velk.DeviceName=A\r\n"
                             "Velk.SetupCmdFile.Encrypted=0\r\n"
                             "Velk.SetupCmdFile.Checksum=0\r\n\r\n";
const QByteArray v10Header = "Velk.SetupCmdFile.Version=1.0\r\n"
                             "Velk.DeviceName=A\r\n"
                             "Velk.SetupCmdFile.Encrypted=0\r\n"
                             "Velk.SetupCmdFile.Checksum=0\r\n\r\n";
const QByteArray lcl1 = "\"LCL1\", 910, SETUP_PARAM, RW,Protect_1, WProt_3, CHAR, UNS, NO_UNIT, "
                        "000.000.000, 255.255.255, \"Lasercurrent Left 1\"\r\n";
const QByteArray adcf0 = "\"ADCF0\", 100, STATUS_PARAM, R, FLOAT, Volt, SERVICE_USER, "
                         "000.000.000, 255.255.255, \"ADC 0 value [V]: Pressure\"\r\n";

QByteArray v20Line(const char *type, const char *access, const char *dataType,
                   const char *versions = "000.000.000, 255.255.255", int id = 910)
{
    return QByteArray("\"X\", ") + QByteArray::number(id) + ", " + type + ", " + access
           + ", Protect_1, WProt_1, " + dataType + ", UNS, NO_UNIT, " + versions + ", \"d\"\r\n";
}
} // namespace

class TestScmdFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loadResult_data();
    void loadResult();
    void missingFile();
    void fieldsOfVersion20Line();
    void fieldsOfVersion10Line();
    void versionText_data();
    void versionText();
    void scrambledSaveReadsBack();
    void plainSaveOfScrambledFile();
    void tamperedChecksumIsRejected();
    void saveWithoutLoadAndUnwritablePath();
    void resultStrings_data();
    void resultStrings();
    void adlerMatchesPython();
    void scramblingIsItsOwnInverse();
    void scrambleKeyIsASetting();

private:
    QString write(const QString &name, const QByteArray &content);
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestScmdFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

QString TestScmdFile::write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(content);
    return path;
}

void TestScmdFile::loadResult_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("commands");

    const int std = ScmdFile::LoadingMode_Standard;
    const int su = ScmdFile::LoadingMode_SuperUser;
    const int mod = ScmdFile::LoadingMode_Modify;
    const QByteArray scrambledEmpty = "Velk.SetupCmdFile.Version=2.0\r\nVelk.DeviceName=A\r\n"
                                      "Velk.SetupCmdFile.Encrypted=1\r\n"
                                      "Velk.SetupCmdFile.Checksum=1\r\n";

    QTest::newRow("valid 2.0") << "A.scmd" << v20Header + lcl1 << su << 0 << 1;
    QTest::newRow("valid 1.0") << "A.scmd" << v10Header + adcf0 << su << 0 << 1;
    QTest::newRow("comments only") << "A.scmd" << v20Header + ";comment\r\n\r\n  ; indented\r\n"
                                   << su << 0 << 0;
    QTest::newRow("scrambled empty, standard") << "A.scmd" << scrambledEmpty << std << 0 << 0;
    QTest::newRow("scrambled empty, superuser") << "A.scmd" << scrambledEmpty << su << 0 << 0;
    QTest::newRow("scrambled empty, modify") << "A.scmd" << scrambledEmpty << mod << 0 << 0;
    QTest::newRow("invalid mode loads like superuser")
            << "A.scmd" << v20Header + lcl1 << int(ScmdFile::LoadingMode_Invalid) << 0 << 1;
    QTest::newRow("lower-case header")
            << "A.scmd"
            << QByteArray(v20Header).replace("Velk.SetupCmdFile.Version=2.0",
                                             "velk.setupcmdfile.version=2.0")
            << su << 0 << 0;
    QTest::newRow("LF endings") << "A.scmd" << QByteArray(v20Header + lcl1).replace("\r\n", "\n")
                                << su << 0 << 1;
    QTest::newRow("CR endings") << "A.scmd" << QByteArray(v20Header + lcl1).replace("\r\n", "\r")
                                << su << 0 << 1;
    QTest::newRow("mixed-case keywords")
            << "A.scmd"
            << v20Header
                       + "\"X\", 1, SeTUP_PARAM, rw, protect_2, wprot_9, Short, sgn, NO_uNIT, "
                         "1.0.0, 2.0.0, \"d\"\r\n"
                       + "\"Y\", 2, status_param, r, PROTECT_15, WPROT_15, float, flt, Volt, "
                         "1.0.0, 2.0.0, \"d\"\r\n"
            << su << 0 << 2;
    QTest::newRow("description with commas")
            << "A.scmd"
            << v20Header
                       + "\"X\", 1, SETUP_PARAM, RW, Protect_1, WProt_1, LONG, HEX, BIT, "
                         "0.0.0, 1.0.0, \"a, b\"\r\n"
            << su << 0 << 1;
    QTest::newRow("file name matches ignoring case")
            << "A.scmd" << QByteArray(v20Header).replace("DeviceName=A", "DeviceName=a") << su << 0
            << 0;
    QTest::newRow("zero byte ends a line")
            << "A.scmd" << v20Header + QByteArray(";c\0garbage\r\n", 12) + lcl1 << su << 0 << 1;

    QTest::newRow("empty file") << "A.scmd" << QByteArray() << su
                                << int(ScmdFile::SCMD_ERROR_INVALID_HEADER) << 0;
    QTest::newRow("version 3.0") << "A.scmd"
                                 << QByteArray(v20Header).replace("Version=2.0", "Version=3.0")
                                 << su << int(ScmdFile::SCMD_ERROR_INVALID_HEADER) << 0;
    QTest::newRow("comment inside header")
            << "A.scmd"
            << QByteArray(v20Header).replace("Velk.DeviceName", ";note\r\nVelk.DeviceName") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_HEADER) << 0;
    QTest::newRow("unknown scrambled flag")
            << "A.scmd" << QByteArray(v20Header).replace("Encrypted=0", "Encrypted=yes") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_HEADER) << 0;
    QTest::newRow("missing checksum line")
            << "A.scmd" << QByteArray(v20Header).replace("Velk.SetupCmdFile.Checksum=0", "") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_HEADER) << 0;
    QTest::newRow("plain file in standard mode")
            << "A.scmd" << v20Header + lcl1 << std << int(ScmdFile::SCMD_ERROR_RESTRICTED) << 0;
    QTest::newRow("other device name, standard")
            << "A.scmd" << QByteArray(v20Header).replace("DeviceName=A", "DeviceName=B") << std
            << int(ScmdFile::SCMD_ERROR_INVALID_NAME) << 0;
    QTest::newRow("other device name, superuser")
            << "A.scmd" << QByteArray(v20Header).replace("DeviceName=A", "DeviceName=B") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_NAME) << 0;
    QTest::newRow("other device name, modify")
            << "A.scmd" << QByteArray(v20Header).replace("DeviceName=A", "DeviceName=B") + lcl1
            << mod << 0 << 1;
    QTest::newRow("status with RW") << "A.scmd" << v20Header + v20Line("STATUS_PARAM", "RW", "CHAR")
                                    << su << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("command with RW") << "A.scmd" << v20Header + v20Line("CMD_PARAM", "RW", "NONE")
                                     << su << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("command with CHAR") << "A.scmd" << v20Header + v20Line("CMD_PARAM", "W", "CHAR")
                                       << su << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("setup with NONE") << "A.scmd" << v20Header + v20Line("SETUP_PARAM", "RW", "NONE")
                                     << su << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("command with NONE")
            << "A.scmd" << v20Header + v20Line("CMD_PARAM", "W", "NONE") << su << 0 << 1;
    QTest::newRow("unclosed description")
            << "A.scmd" << v20Header + QByteArray(lcl1).replace("1\"\r\n", "1\r\n") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("one field too few")
            << "A.scmd" << v20Header + QByteArray(lcl1).replace(" UNS,", "") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("unknown unit") << "A.scmd"
                                  << v20Header + QByteArray(lcl1).replace("NO_UNIT", "FOO") << su
                                  << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("unknown security")
            << "A.scmd" << v20Header + QByteArray(lcl1).replace("Protect_1", "Protect_4") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("name without quotes")
            << "A.scmd" << v20Header + QByteArray(lcl1).replace("\"LCL1\"", "LCL1") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("bad line after good ones keeps nothing")
            << "A.scmd" << v20Header + lcl1 + "garbage\r\n"
            << su << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("1.0 unknown data type for a command")
            << "A.scmd"
            << v10Header
                       + "\"S\", 504, CMD_PARAM, W, VOID, NO_UNIT, EXPERT_USER, 0.0.0, "
                         "255.255.255, \"save\"\r\n"
            << su << 0 << 1;
    QTest::newRow("1.0 unknown data type for a status")
            << "A.scmd" << v10Header + QByteArray(adcf0).replace("FLOAT", "VOID") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("1.0 unknown user level")
            << "A.scmd" << v10Header + QByteArray(adcf0).replace("SERVICE_USER", "GUEST") << su
            << int(ScmdFile::SCMD_ERROR_INVALID_SCMD) << 0;
    QTest::newRow("overlapping versions")
            << "A.scmd"
            << v20Header + v20Line("SETUP_PARAM", "RW", "CHAR", "0.0.0, 255.255.255")
                       + v20Line("SETUP_PARAM", "RW", "CHAR", "8.57.0, 255.255.255")
            << su << int(ScmdFile::SCMD_ERROR_ALREADY_DEFINED) << 0;
    QTest::newRow("new range encloses the old start")
            << "A.scmd"
            << v20Header + v20Line("SETUP_PARAM", "RW", "CHAR", "5.0.0, 6.0.0")
                       + v20Line("SETUP_PARAM", "RW", "CHAR", "1.0.0, 5.0.0")
            << su << int(ScmdFile::SCMD_ERROR_ALREADY_DEFINED) << 0;
    QTest::newRow("separate version ranges")
            << "A.scmd"
            << v20Header + v20Line("SETUP_PARAM", "RW", "CHAR", "0.0.0, 7.255.255")
                       + v20Line("SETUP_PARAM", "RW", "CHAR", "8.0.0, 255.255.255")
            << su << 0 << 2;
    QTest::newRow("same id in two lists") << "A.scmd"
                                          << v20Header + v20Line("SETUP_PARAM", "RW", "CHAR")
                                                     + v20Line("STATUS_PARAM", "R", "CHAR")
                                          << su << 0 << 2;
}

void TestScmdFile::loadResult()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(int, result);
    QFETCH(int, commands);
    const QString path = write(fileName, content);
    QVERIFY(!path.isEmpty());
    ScmdFile file;
    DeviceSetupCmds *set = reinterpret_cast<DeviceSetupCmds *>(0x1); // must stay untouched on error
    const ScmdFile::ErrorCode code = file.Load(path, set, ScmdFile::LoadingMode(mode));
    QCOMPARE(int(code), result);
    if (code != ScmdFile::SCMD_SUCCESS_LOAD) {
        QCOMPARE(set, reinterpret_cast<DeviceSetupCmds *>(0x1));
        return;
    }
    QScopedPointer<DeviceSetupCmds> owned(set);
    QCOMPARE(set->GetSetupCmdCount(), commands);
    QCOMPARE(set->GetDeviceClassId(), DeviceId::CID_NONE);
    QCOMPARE(set->parent(), nullptr);
}

void TestScmdFile::missingFile()
{
    ScmdFile file;
    DeviceSetupCmds *set = nullptr;
    QCOMPARE(file.Load(m_dir->filePath("none.scmd"), set, ScmdFile::LoadingMode_SuperUser),
             ScmdFile::SCMD_ERROR_FILE_ACCESS);
    QCOMPARE(set, nullptr);
}

void TestScmdFile::fieldsOfVersion20Line()
{
    const QString path =
            write("A.scmd",
                  v20Header + lcl1
                          + "\"SAVE\", 504, CMD_PARAM, W, Protect_15, WProt_8, NONE, NOT, NOUNIT, "
                            "007.000.001, 7.1.0, \"Save, now\"\r\n");
    ScmdFile file;
    DeviceSetupCmds *set = nullptr;
    QCOMPARE(file.Load(path, set, ScmdFile::LoadingMode_SuperUser), ScmdFile::SCMD_SUCCESS_LOAD);
    QScopedPointer<DeviceSetupCmds> owned(set);
    QCOMPARE(file.getFileType(), ScmdFile::FileType_20);
    QCOMPARE(file.getDeviceName(), QString("A"));
    const SetupCmd *c = set->GetSetupCmd(SetupCmd::Type_Setup, 0);
    QVERIFY(c);
    QCOMPARE(c->name, QString("LCL1"));
    QCOMPARE(int(c->id), 910);
    QCOMPARE(c->access, SetupCmd::Access_ReadWrite);
    QCOMPARE(c->securityMode, SetupCmd::SecurityMode_1);
    QCOMPARE(c->writeSecurityMode, SetupCmd::WriteSecurityMode_3);
    QCOMPARE(c->dataType, SetupId::SetupDataChar);
    QCOMPARE(c->value, QVariant(0));
    QCOMPARE(c->displayFormat, SetupCmd::DisplayFormat_Unsigned);
    QCOMPARE(c->unit, SetupCmd::Unit_None);
    QCOMPARE(SetupCmd::getVersionString(c->minVersion), QString("0.0.0"));
    QCOMPARE(SetupCmd::getVersionString(c->maxVersion), QString("255.255.255"));
    QCOMPARE(c->description, QString("Lasercurrent Left 1"));
    const SetupCmd *s = set->GetSetupCmd(SetupCmd::Type_Command, 0);
    QVERIFY(s);
    QVERIFY(!s->value.isValid());
    QCOMPARE(s->dataType, SetupId::SetupDataNone);
    QCOMPARE(s->securityMode, SetupCmd::SecurityMode_15);
    QCOMPARE(s->writeSecurityMode, SetupCmd::WriteSecurityMode_8);
    QCOMPARE(s->displayFormat, SetupCmd::DisplayFormat_None);
    QCOMPARE(SetupCmd::getVersionString(s->minVersion), QString("7.0.1"));
    QCOMPARE(s->description, QString("Save, now"));
}

void TestScmdFile::fieldsOfVersion10Line()
{
    const QString path = write("A.scmd", v10Header + adcf0);
    ScmdFile file;
    DeviceSetupCmds *set = nullptr;
    QCOMPARE(file.Load(path, set, ScmdFile::LoadingMode_Modify), ScmdFile::SCMD_SUCCESS_LOAD);
    QScopedPointer<DeviceSetupCmds> owned(set);
    QCOMPARE(file.getFileType(), ScmdFile::FileType_10);
    const SetupCmd *c = set->GetSetupCmd(SetupId::EV_READADCF0);
    QVERIFY(c);
    QCOMPARE(c->type, SetupCmd::Type_Status);
    QCOMPARE(c->dataType, SetupId::SetupDataFloat);
    QCOMPARE(c->unit, SetupCmd::Unit_Volt);
    QCOMPARE(c->securityMode, SetupCmd::SecurityMode_1);
    QCOMPARE(c->writeSecurityMode, SetupCmd::WriteSecurityMode_1);
    QCOMPARE(c->displayFormat, SetupCmd::DisplayFormat_None);
    QCOMPARE(c->description, QString("ADC 0 value [V]: Pressure"));
}

void TestScmdFile::versionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("version");
    QTest::newRow("padded") << "007.000.001"
                            << "7.0.1";
    QTest::newRow("two parts") << "7.0"
                               << "255.255.255";
    QTest::newRow("four parts") << "1.2.3.4"
                                << "255.255.255";
    QTest::newRow("not a number") << "1.x.3"
                                  << "255.255.255";
    QTest::newRow("spaces") << " 1 . 2 . 3 "
                            << "1.2.3";
    QTest::newRow("low 8 bits") << "256.257.3"
                                << "0.1.3";
}

void TestScmdFile::versionText()
{
    QFETCH(QString, text);
    QFETCH(QString, version);
    QCOMPARE(SetupCmd::getVersionString(ScmdFile::parseVersionString(text)), version);
}

void TestScmdFile::scrambledSaveReadsBack()
{
    QByteArray block;
    for (int i = 0; i < 40; ++i)
        block += v20Line("SETUP_PARAM", "RW", "LONG", "0.0.0, 255.255.255", 2000 + i);
    const QString path = write("A.scmd", v20Header + block);
    ScmdFile file;
    QCOMPARE(loadOnly(file, path, ScmdFile::LoadingMode_SuperUser), ScmdFile::SCMD_SUCCESS_LOAD);
    QCOMPARE(file.Save(true), ScmdFile::SCMD_SUCCESS_SAVE);
    QCOMPARE(file.Save(true), ScmdFile::SCMD_SUCCESS_SAVE); // not scrambled twice

    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.startsWith("\r\nVelk.SetupCmdFile.Version=2.0\r\nVelk.DeviceName=A\r\n"
                             "Velk.SetupCmdFile.Encrypted=1\r\nVelk.SetupCmdFile.Checksum="));
    QVERIFY(!bytes.contains("SETUP_PARAM"));
    const unsigned long adler = CalculateAdler32Checksum(
            reinterpret_cast<const unsigned char *>(block.constData()), block.size());
    QVERIFY2(adler > 2147483647UL, "fixture must exercise a checksum above 2^31 - 1");
    QVERIFY(bytes.contains("Checksum=" + QByteArray::number(quint64(adler)) + "\r\n\r\n"));

    ScmdFile reader;
    DeviceSetupCmds *set = nullptr;
    QCOMPARE(reader.Load(path, set, ScmdFile::LoadingMode_Standard), ScmdFile::SCMD_SUCCESS_LOAD);
    QScopedPointer<DeviceSetupCmds> owned(set);
    QCOMPARE(set->GetSetupCmdCount(), 40);
    QCOMPARE(int(set->GetSetupCmdFromIndex(39)->id), 2039);
}

void TestScmdFile::plainSaveOfScrambledFile()
{
    const QString path = write("A.scmd", v20Header + lcl1);
    ScmdFile file;
    QCOMPARE(loadOnly(file, path, ScmdFile::LoadingMode_SuperUser), ScmdFile::SCMD_SUCCESS_LOAD);
    QCOMPARE(file.Save(true), ScmdFile::SCMD_SUCCESS_SAVE);
    ScmdFile scrambled;
    QCOMPARE(loadOnly(scrambled, path, ScmdFile::LoadingMode_Standard),
             ScmdFile::SCMD_SUCCESS_LOAD);
    QCOMPARE(scrambled.Save(false), ScmdFile::SCMD_SUCCESS_SAVE);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.contains("Encrypted=0\r\n"));
    QVERIFY(bytes.contains("Checksum=0\r\n\r\n"));
    QVERIFY(bytes.endsWith(lcl1));
}

void TestScmdFile::tamperedChecksumIsRejected()
{
    const QString path = write("A.scmd", v20Header + lcl1);
    ScmdFile file;
    QCOMPARE(loadOnly(file, path, ScmdFile::LoadingMode_SuperUser), ScmdFile::SCMD_SUCCESS_LOAD);
    QCOMPARE(file.Save(true), ScmdFile::SCMD_SUCCESS_SAVE);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadWrite));
    QByteArray bytes = saved.readAll();
    const int at = bytes.lastIndexOf("\r\n\r\n");
    QVERIFY(at > 0);
    bytes[at + 4] = char(bytes[at + 4] ^ 0x01); // one flipped bit in the scrambled block
    saved.seek(0);
    saved.write(bytes);
    saved.close();
    ScmdFile reader;
    DeviceSetupCmds *set = nullptr;
    QCOMPARE(reader.Load(path, set, ScmdFile::LoadingMode_Standard),
             ScmdFile::SCMD_ERROR_INVALID_CHECKSUM);
    QCOMPARE(set, nullptr);
}

void TestScmdFile::saveWithoutLoadAndUnwritablePath()
{
    ScmdFile empty;
    QCOMPARE(empty.Save(false), ScmdFile::SCMD_ERROR_NOT_LOADED);

    QTemporaryDir sub;
    const QString path = sub.filePath("A.scmd");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(v20Header + lcl1);
    }
    ScmdFile file;
    QCOMPARE(loadOnly(file, path, ScmdFile::LoadingMode_SuperUser), ScmdFile::SCMD_SUCCESS_LOAD);
    QVERIFY(sub.remove());
    QCOMPARE(file.Save(false), ScmdFile::SCMD_ERROR_FILE_ACCESS);

    file.Dispose();
    QCOMPARE(file.Save(false), ScmdFile::SCMD_ERROR_NOT_LOADED);
    // A failed load leaves nothing to save either.
    QCOMPARE(loadOnly(file, m_dir->filePath("missing.scmd"), ScmdFile::LoadingMode_SuperUser),
             ScmdFile::SCMD_ERROR_FILE_ACCESS);
    QCOMPARE(file.Save(false), ScmdFile::SCMD_ERROR_NOT_LOADED);
}

void TestScmdFile::resultStrings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "File successfully loaded.";
    QTest::newRow("1") << 1 << "File successfully saved.";
    QTest::newRow("2") << 2 << "Error upon accessing file.";
    QTest::newRow("3") << 3 << "Error - invalid file header.";
    QTest::newRow("4") << 4 << "Unknown internal error.";
    QTest::newRow("5") << 5 << "Error - file available to superusers only.";
    QTest::newRow("6") << 6 << "Error - no file loaded yet.";
    QTest::newRow("7") << 7 << "Error - setup-command already defined.";
    QTest::newRow("8") << 8 << "Error - invalid checksum.";
    QTest::newRow("9") << 9 << "Error - invalid setup-command format.";
    QTest::newRow("10") << 10 << "Error - invalid or unknown device.";
    QTest::newRow("11") << 11
                        << "Error - file name does not match device name. File is possibly "
                           "corrupted.";
    QTest::newRow("other") << 99 << "Unknown internal error.";
}

void TestScmdFile::resultStrings()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(ScmdFile::getScmdResultString(ScmdFile::ErrorCode(code)), text);
}

void TestScmdFile::adlerMatchesPython()
{
    QList<QByteArray> samples{QByteArray(), QByteArray("Wikipedia"), QByteArray(6000, '\xff')};
    QByteArray random(70000, Qt::Uninitialized);
    for (char &c : random)
        c = char(QRandomGenerator::global()->bounded(256));
    samples << random;
    QStringList args{"-c", "import sys, zlib\n"
                           "for p in sys.argv[1:]: print(zlib.adler32(open(p, 'rb').read()))"};
    for (int i = 0; i < samples.size(); ++i)
        args << write(QString("sample%1.bin").arg(i), samples.at(i));
    QProcess python;
    python.start("python3", args); // one start: the interpreter is slow to launch here
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), samples.size());
    for (int i = 0; i < samples.size(); ++i) {
        const QByteArray &sample = samples.at(i);
        QCOMPARE(quint64(CalculateAdler32Checksum(
                         reinterpret_cast<const unsigned char *>(sample.constData()),
                         sample.size())),
                 lines.at(i).trimmed().toULongLong());
    }
    QCOMPARE(CalculateAdler32Checksum(nullptr, 0), 1UL);
}

void TestScmdFile::scramblingIsItsOwnInverse()
{
    unsigned char buffer[5] = {1, 2, 3, 4, 5};
    const unsigned char key[2] = {0xFF, 0x0F};
    EncryptDecryptData(buffer, 5, key, 2);
    const unsigned char scrambled[5] = {0xFE, 0x0D, 0xFC, 0x0B, 0xFA};
    QVERIFY(std::memcmp(buffer, scrambled, 5) == 0);
    EncryptDecryptData(buffer, 5, key, 2);
    const unsigned char plain[5] = {1, 2, 3, 4, 5};
    QVERIFY(std::memcmp(buffer, plain, 5) == 0);
    EncryptDecryptData(buffer, 5, key, 0);
    EncryptDecryptData(buffer, 0, key, 2);
    QVERIFY(std::memcmp(buffer, plain, 5) == 0);
}

void TestScmdFile::scrambleKeyIsASetting()
{
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.remove(QStringLiteral("SETTINGS_CUSTOM/ScmdScrambleKey"));
    const QByteArray builtIn = ScmdFile::scrambleKey();
    QCOMPARE(builtIn.size(), 32);
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("SETTINGS_CUSTOM/ScmdScrambleKey")).toString(),
             QString::fromLatin1(builtIn.toHex()));

    // A file scrambled with a configured key reads back with it, and not with the built-in one.
    settings.setValue(QStringLiteral("SETTINGS_CUSTOM/ScmdScrambleKey"), QStringLiteral("0a0b0c"));
    settings.sync();
    QCOMPARE(ScmdFile::scrambleKey(), QByteArray("\x0a\x0b\x0c"));
    const QString path = write("A.scmd", v20Header + lcl1);
    ScmdFile file;
    QCOMPARE(loadOnly(file, path, ScmdFile::LoadingMode_SuperUser), ScmdFile::SCMD_SUCCESS_LOAD);
    QCOMPARE(file.Save(true), ScmdFile::SCMD_SUCCESS_SAVE);
    ScmdFile reader;
    QCOMPARE(loadOnly(reader, path, ScmdFile::LoadingMode_Standard), ScmdFile::SCMD_SUCCESS_LOAD);
    settings.setValue(QStringLiteral("SETTINGS_CUSTOM/ScmdScrambleKey"),
                      QString::fromLatin1(builtIn.toHex()));
    settings.sync();
    ScmdFile other;
    QCOMPARE(loadOnly(other, path, ScmdFile::LoadingMode_Standard),
             ScmdFile::SCMD_ERROR_INVALID_CHECKSUM);

    // A value that is not hex falls back to the built-in key.
    settings.setValue(QStringLiteral("SETTINGS_CUSTOM/ScmdScrambleKey"), QStringLiteral("zz"));
    settings.sync();
    QCOMPARE(ScmdFile::scrambleKey(), builtIn);
    settings.remove(QStringLiteral("SETTINGS_CUSTOM/ScmdScrambleKey"));
}

QTEST_GUILESS_MAIN(TestScmdFile)
#include "tst_scmdfile.moc"
