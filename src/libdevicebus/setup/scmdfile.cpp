#include "libdevicebus/setup/scmdfile.h"

#include "libdevicebus/bus/devicebuslog.h"
#include "libdevicebus/setup/devicesetupcmds.h"
#include "libdevicebus/setup/exscmd.h"
#include "libdevicebus/setup/scmdstrings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <cstring>
#include <memory>

#include <zlib.h>

namespace velk {
namespace devicelib {

namespace {
// The key every scrambled command file is written with: part of the file format's
// compatibility, not a secret. It is configuration ("ScmdScrambleKey", hex) with this default.
const unsigned char defaultScrambleKey[32] = {0x5A, 0x1C, 0xE3, 0x77, 0x09, 0xB4, 0x3D, 0xC8,
                                              0x62, 0xF1, 0x2E, 0x95, 0x40, 0xDB, 0x87, 0x1F,
                                              0xA6, 0x53, 0x0C, 0xE9, 0x74, 0x38, 0xBF, 0x21,
                                              0xCD, 0x6E, 0x92, 0x05, 0x4B, 0xF7, 0x18, 0xAA};

// Lengths of the three header keys, taken once when the library is loaded.
const int deviceNameKeyLength = int(std::strlen(SCMDSTR_DEVICENAME));
const int encryptedKeyLength = int(std::strlen(SCMDSTR_ENCRYPTEDFILE));
const int checksumKeyLength = int(std::strlen(SCMDSTR_CHECKSUM));

bool startsWithKey(const QString &line, const char *key)
{
    return line.startsWith(QLatin1String(key), Qt::CaseInsensitive);
}

bool is(const QString &field, const char *keyword)
{
    return keyword && field.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

[[noreturn]] void formatError()
{
    throw ExScmd(ScmdFile::SCMD_ERROR_INVALID_SCMD);
}

// Cuts the next comma-separated field off the front of rest.
QString takeField(QString &rest)
{
    const int comma = rest.indexOf(QLatin1Char(','));
    if (comma < 0)
        formatError();
    const QString field = rest.left(comma).trimmed();
    rest = rest.mid(comma + 1).trimmed();
    return field;
}

QString unquote(const QString &field)
{
    if (field.size() < 2 || !field.startsWith(QLatin1Char('"'))
        || !field.endsWith(QLatin1Char('"')))
        formatError();
    return field.mid(1, field.size() - 2);
}

SetupCmd::Type parseType(const QString &field)
{
    if (is(field, SCMDSTR_STATUSPARAM))
        return SetupCmd::Type_Status;
    if (is(field, SCMDSTR_SETUPPARAM))
        return SetupCmd::Type_Setup;
    if (is(field, SCMDSTR_SERVICEPARAM))
        return SetupCmd::Type_Service;
    if (is(field, SCMDSTR_COMMANDPARAM))
        return SetupCmd::Type_Command;
    formatError();
}

SetupCmd::Access parseAccess(const QString &field, SetupCmd::Type type)
{
    SetupCmd::Access access;
    if (is(field, SCMDSTR_READ))
        access = SetupCmd::Access_ReadOnly;
    else if (is(field, SCMDSTR_WRITE))
        access = SetupCmd::Access_WriteOnly;
    else if (is(field, SCMDSTR_READWRITE))
        access = SetupCmd::Access_ReadWrite;
    else
        formatError();
    if (type == SetupCmd::Type_Status && access != SetupCmd::Access_ReadOnly)
        formatError();
    if (type == SetupCmd::Type_Command && access != SetupCmd::Access_WriteOnly)
        formatError();
    return access;
}

int parseLevel(const QString &field, const char *const keywords[6])
{
    static const int levels[6] = {1, 2, 3, 8, 9, 15};
    for (int i = 0; i < 6; ++i) {
        if (is(field, keywords[i]))
            return levels[i];
    }
    formatError();
}

// Sets data type and value; the command rule: commands carry no value, all others one.
void parseDataType(const QString &field, SetupCmd *cmd, bool unknownAllowed)
{
    if (is(field, SCMDSTR_NONE))
        cmd->dataType = SetupId::SetupDataNone;
    else if (is(field, SCMDSTR_CHAR))
        cmd->dataType = SetupId::SetupDataChar;
    else if (is(field, SCMDSTR_SHORT))
        cmd->dataType = SetupId::SetupDataInt16;
    else if (is(field, SCMDSTR_LONG))
        cmd->dataType = SetupId::SetupDataInt32;
    else if (is(field, SCMDSTR_FLOAT))
        cmd->dataType = SetupId::SetupDataFloat;
    else if (unknownAllowed)
        cmd->dataType = SetupId::SetupDataUnknown;
    else
        formatError();
    const bool hasValue =
            cmd->dataType != SetupId::SetupDataNone && cmd->dataType != SetupId::SetupDataUnknown;
    cmd->value = hasValue ? QVariant(0) : QVariant();
    if ((cmd->type == SetupCmd::Type_Command) == hasValue)
        formatError();
}

SetupCmd::DisplayFormat parseDisplayFormat(const QString &field)
{
    if (is(field, SCMDSTR_DISP_FMT_NONE) || is(field, SCMDSTR_DISP_FMT_NOTYPE))
        return SetupCmd::DisplayFormat_None;
    if (is(field, SCMDSTR_DISP_FMT_BINARY))
        return SetupCmd::DisplayFormat_Bin;
    if (is(field, SCMDSTR_DISP_FMT_HEX))
        return SetupCmd::DisplayFormat_Hex;
    if (is(field, SCMDSTR_DISP_FMT_SIGNED))
        return SetupCmd::DisplayFormat_Signed;
    if (is(field, SCMDSTR_DISP_FMT_UNSIGNED))
        return SetupCmd::DisplayFormat_Unsigned;
    if (is(field, SCMDSTR_DISP_FMT_FLOAT))
        return SetupCmd::DisplayFormat_Float;
    if (is(field, SCMDSTR_DISP_FMT_VERSION))
        return SetupCmd::DisplayFormat_Version;
    if (is(field, SCMDSTR_DISP_FMT_SERIALNUMBER))
        return SetupCmd::DisplayFormat_SerialNumber;
    formatError();
}

SetupCmd::Unit parseUnit(const QString &field)
{
    const SetupCmd::Unit unit = SetupCmd::getUnitByName(field);
    if (unit == SetupCmd::Unit_Unknown)
        formatError();
    return unit;
}

const char *const protectKeywords[6] = {SCMDSTR_PROTECT_1, SCMDSTR_PROTECT_2, SCMDSTR_PROTECT_3,
                                        SCMDSTR_PROTECT_8, SCMDSTR_PROTECT_9, SCMDSTR_PROTECT_15};
const char *const writeProtectKeywords[6] = {SCMDSTR_WRITE_PROTECT_1, SCMDSTR_WRITE_PROTECT_2,
                                             SCMDSTR_WRITE_PROTECT_3, SCMDSTR_WRITE_PROTECT_8,
                                             SCMDSTR_WRITE_PROTECT_9, SCMDSTR_WRITE_PROTECT_15};
// Version 1.0 user levels; there is none for level 9.
const char *const userKeywords[6] = {SCMDSTR_SERVICEMODE,  SCMDSTR_PROFMODE, SCMDSTR_EXPERTMODE,
                                     SCMDSTR_INTERNALMODE, nullptr,          SCMDSTR_SUPERUSERMODE};
} // namespace

ScmdFile::ScmdFile() : QObject(nullptr) { }

ScmdFile::~ScmdFile()
{
    Dispose();
}

void ScmdFile::Dispose()
{
    delete m_setupCmds;
    m_setupCmds = nullptr;
    m_data.clear();
    m_dataSize = 0;
    m_readPosition = 0;
    m_blockStart = 0;
    m_blockLength = 0;
    m_filePath.clear();
    m_deviceName.clear();
    m_loadingMode = LoadingMode_Invalid;
    m_inBlock = false;
    m_loaded = false;
}

ScmdFile::ErrorCode ScmdFile::Load(const QString &path, DeviceSetupCmds *&setupCmds,
                                   LoadingMode mode)
{
    Dispose();
    m_filePath = path;
    m_loadingMode = mode == LoadingMode_Invalid ? LoadingMode_SuperUser : mode;
    try {
        m_setupCmds = new DeviceSetupCmds(nullptr);
        LoadDataFromFile(path);
        bool encrypted = false;
        unsigned long checksum = 0;
        ParseHeader(encrypted, checksum);
        ForwardToScmdBlock();
        if (encrypted) {
            unsigned char *block = reinterpret_cast<unsigned char *>(m_data.data()) + m_blockStart;
            const QByteArray key = scrambleKey();
            EncryptDecryptData(block, m_blockLength,
                               reinterpret_cast<const unsigned char *>(key.constData()),
                               static_cast<unsigned long>(key.size()));
            if (CalculateAdler32Checksum(block, m_blockLength) != checksum)
                throw ExScmd(SCMD_ERROR_INVALID_CHECKSUM);
        }
        ProcessScmds();
        setupCmds = m_setupCmds;
        m_setupCmds = nullptr;
        m_loaded = true;
        return SCMD_SUCCESS_LOAD;
    } catch (const ExScmd &e) {
        delete m_setupCmds;
        m_setupCmds = nullptr;
        return e.code();
    } catch (...) {
        delete m_setupCmds;
        m_setupCmds = nullptr;
        return SCMD_ERROR_INTERNAL;
    }
}

void ScmdFile::LoadDataFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ExScmd(SCMD_ERROR_FILE_ACCESS);
    m_data = file.readAll();
    file.close();
    m_dataSize = quint64(m_data.size());
    m_readPosition = 0;
    if (m_data.isEmpty())
        throw ExScmd(SCMD_ERROR_INVALID_HEADER);
}

void ScmdFile::ParseHeader(bool &encrypted, unsigned long &checksum)
{
    QString line = GetNextValidLine();
    if (line.compare(QLatin1String(SCMDSTR_FILEHEADER_V10), Qt::CaseInsensitive) == 0) {
        m_fileType = FileType_10;
    } else if (line.compare(QLatin1String(SCMDSTR_FILEHEADER_V20), Qt::CaseInsensitive) == 0) {
        m_fileType = FileType_20;
    } else {
        m_fileType = FileType_Undefined;
        throw ExScmd(SCMD_ERROR_INVALID_HEADER);
    }

    line = GetNextValidLine();
    if (!startsWithKey(line, SCMDSTR_DEVICENAME))
        throw ExScmd(SCMD_ERROR_INVALID_HEADER);
    m_deviceName = line.mid(deviceNameKeyLength);
    if (m_loadingMode != LoadingMode_Modify) {
        const QString fileName = QFileInfo(m_filePath).fileName();
        const QString baseName = fileName.left(fileName.indexOf(QLatin1Char('.')));
        if (baseName.compare(m_deviceName, Qt::CaseInsensitive) != 0)
            throw ExScmd(SCMD_ERROR_INVALID_NAME);
    }

    line = GetNextValidLine();
    if (!startsWithKey(line, SCMDSTR_ENCRYPTEDFILE))
        throw ExScmd(SCMD_ERROR_INVALID_HEADER);
    const QString flag = line.mid(encryptedKeyLength);
    if (flag == QLatin1String("1")) {
        encrypted = true;
    } else if (flag == QLatin1String("0")) {
        encrypted = false;
        if (m_loadingMode == LoadingMode_Standard)
            throw ExScmd(SCMD_ERROR_RESTRICTED);
    } else {
        throw ExScmd(SCMD_ERROR_INVALID_HEADER);
    }

    line = GetNextValidLine();
    if (!startsWithKey(line, SCMDSTR_CHECKSUM))
        throw ExScmd(SCMD_ERROR_INVALID_HEADER);
    checksum = line.mid(checksumKeyLength).toULong();
}

void ScmdFile::ForwardToScmdBlock()
{
    while (m_readPosition < m_dataSize) {
        const char c = m_data.at(int(m_readPosition));
        if (c != '\r' && c != '\n')
            break;
        ++m_readPosition;
    }
    m_blockStart = m_readPosition;
    m_blockLength = m_dataSize - m_readPosition;
    m_inBlock = true;
}

void ScmdFile::ProcessScmds()
{
    for (QString line = GetNextValidLine(); !line.isEmpty(); line = GetNextValidLine()) {
        SetupCmd *cmd =
                m_fileType == FileType_10 ? parseSetupCmdLineV10(line) : parseSetupCmdLineV20(line);
        const quint32 newMin = cmd->minVersion.toNumber();
        const quint32 newMax = cmd->maxVersion.toNumber();
        for (int i = 0; i < m_setupCmds->GetSetupCmdCount(cmd->type); ++i) {
            const SetupCmd *other = m_setupCmds->GetSetupCmd(cmd->type, i);
            if (other->id != cmd->id)
                continue;
            const quint32 otherMin = other->minVersion.toNumber();
            const quint32 otherMax = other->maxVersion.toNumber();
            if ((newMin >= otherMin && newMin <= otherMax)
                || (newMin <= otherMin && newMax >= otherMin)) {
                delete cmd;
                throw ExScmd(SCMD_ERROR_ALREADY_DEFINED);
            }
        }
        m_setupCmds->AddSetupCmd(cmd);
    }
}

QString ScmdFile::GetNextLine()
{
    const quint64 start = m_readPosition;
    while (m_readPosition < m_dataSize) {
        const char c = m_data.at(int(m_readPosition++));
        if (c == '\r' || c == '\n')
            break;
    }
    QByteArray bytes = m_data.mid(int(start), int(m_readPosition - start));
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

QString ScmdFile::GetNextValidLine()
{
    while (m_readPosition < m_dataSize) {
        const QString line = GetNextLine().trimmed();
        if (line.isEmpty() || (m_inBlock && line.startsWith(QLatin1Char(';'))))
            continue;
        return line;
    }
    return QString();
}

SetupCmd *ScmdFile::parseSetupCmdLineV20(const QString &line)
{
    std::unique_ptr<SetupCmd> cmd(new SetupCmd(nullptr));
    QString rest = line;
    cmd->name = unquote(takeField(rest));
    cmd->id = SetupId::Id(takeField(rest).toInt());
    cmd->type = parseType(takeField(rest));
    cmd->access = parseAccess(takeField(rest), cmd->type);
    cmd->securityMode = SetupCmd::SecurityMode(parseLevel(takeField(rest), protectKeywords));
    cmd->writeSecurityMode =
            SetupCmd::WriteSecurityMode(parseLevel(takeField(rest), writeProtectKeywords));
    parseDataType(takeField(rest), cmd.get(), false);
    cmd->displayFormat = parseDisplayFormat(takeField(rest));
    cmd->unit = parseUnit(takeField(rest));
    cmd->minVersion = parseVersionString(takeField(rest));
    cmd->maxVersion = parseVersionString(takeField(rest));
    cmd->description = unquote(rest);
    return cmd.release();
}

SetupCmd *ScmdFile::parseSetupCmdLineV10(const QString &line)
{
    std::unique_ptr<SetupCmd> cmd(new SetupCmd(nullptr));
    QString rest = line;
    cmd->name = unquote(takeField(rest));
    cmd->id = SetupId::Id(takeField(rest).toInt());
    cmd->type = parseType(takeField(rest));
    cmd->access = parseAccess(takeField(rest), cmd->type);
    parseDataType(takeField(rest), cmd.get(), true);
    cmd->unit = parseUnit(takeField(rest));
    const int level = parseLevel(takeField(rest), userKeywords);
    cmd->securityMode = SetupCmd::SecurityMode(level);
    cmd->writeSecurityMode = SetupCmd::WriteSecurityMode(level);
    cmd->displayFormat = SetupCmd::DisplayFormat_None;
    cmd->minVersion = parseVersionString(takeField(rest));
    cmd->maxVersion = parseVersionString(takeField(rest));
    cmd->description = unquote(rest);
    return cmd.release();
}

SetupCmd::Version ScmdFile::parseVersionString(const QString &text)
{
    SetupCmd::Version version;
    version.majorVersion = version.minorVersion = version.bugfixVersion = 255;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return version;
    uint numbers[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toUInt(&ok, 10);
        if (!ok)
            return version;
    }
    version.majorVersion = quint8(numbers[0]);
    version.minorVersion = quint8(numbers[1]);
    version.bugfixVersion = quint8(numbers[2]);
    return version;
}

QString ScmdFile::CreateHeader(bool encrypt) const
{
    unsigned long checksum = 0;
    if (encrypt) {
        checksum = CalculateAdler32Checksum(
                reinterpret_cast<const unsigned char *>(m_data.constData()) + m_blockStart,
                m_blockLength);
    }
    QString version;
    if (m_fileType == FileType_10)
        version = QLatin1String(SCMDSTR_FILEHEADER_V10);
    else if (m_fileType == FileType_20)
        version = QLatin1String(SCMDSTR_FILEHEADER_V20);
    else
        version = QStringLiteral("Velk.SetupCmdFile.Version=unknown");
    const QLatin1String nl(SCMDSTR_LINEDELIMITER);
    return nl + version + nl + QLatin1String(SCMDSTR_DEVICENAME) + m_deviceName + nl
           + QLatin1String(SCMDSTR_ENCRYPTEDFILE) + (encrypt ? "1" : "0") + nl
           + QLatin1String(SCMDSTR_CHECKSUM) + QString::number(checksum) + nl + nl;
}

QByteArray ScmdFile::scrambleKey()
{
    const QByteArray builtIn(reinterpret_cast<const char *>(defaultScrambleKey),
                             int(sizeof defaultScrambleKey));
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    const QString name = QStringLiteral("ScmdScrambleKey");
    if (!settings.contains(name)) {
        settings.setValue(name, QString::fromLatin1(builtIn.toHex()));
        return builtIn;
    }
    const QByteArray text = settings.value(name).toString().toLatin1();
    const QByteArray key = QByteArray::fromHex(text);
    // fromHex skips what is not hex; only a clean, non-empty hex text is taken.
    if (key.isEmpty() || key.toHex() != text.toLower()) {
        qCWarning(lcDeviceBus) << "ScmdScrambleKey is not a hex text; the built-in key is used";
        return builtIn;
    }
    return key;
}

ScmdFile::ErrorCode ScmdFile::Save(bool encrypt)
{
    if (!m_loaded)
        return SCMD_ERROR_NOT_LOADED;
    const QByteArray header = CreateHeader(encrypt).toUtf8();
    // Scrambles a copy, so the block in memory stays plain for the next save.
    QByteArray block = m_data.mid(int(m_blockStart), int(m_blockLength));
    if (encrypt) {
        const QByteArray key = scrambleKey();
        EncryptDecryptData(reinterpret_cast<unsigned char *>(block.data()), block.size(),
                           reinterpret_cast<const unsigned char *>(key.constData()),
                           static_cast<unsigned long>(key.size()));
    }
    // Replaced whole or not at all: a crash while writing leaves the old file.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return SCMD_ERROR_FILE_ACCESS;
    if (file.write(header) != header.size() || file.write(block) != block.size()) {
        file.cancelWriting();
        return SCMD_ERROR_FILE_ACCESS;
    }
    if (!file.flush() || !file.commit())
        return SCMD_ERROR_FILE_ACCESS;
    return SCMD_SUCCESS_SAVE;
}

QString ScmdFile::getScmdResultString(ErrorCode code)
{
    switch (code) {
    case SCMD_SUCCESS_LOAD:
        return QStringLiteral("File successfully loaded.");
    case SCMD_SUCCESS_SAVE:
        return QStringLiteral("File successfully saved.");
    case SCMD_ERROR_FILE_ACCESS:
        return QStringLiteral("Error upon accessing file.");
    case SCMD_ERROR_INVALID_HEADER:
        return QStringLiteral("Error - invalid file header.");
    case SCMD_ERROR_RESTRICTED:
        return QStringLiteral("Error - file available to superusers only.");
    case SCMD_ERROR_NOT_LOADED:
        return QStringLiteral("Error - no file loaded yet.");
    case SCMD_ERROR_ALREADY_DEFINED:
        return QStringLiteral("Error - setup-command already defined.");
    case SCMD_ERROR_INVALID_CHECKSUM:
        return QStringLiteral("Error - invalid checksum.");
    case SCMD_ERROR_INVALID_SCMD:
        return QStringLiteral("Error - invalid setup-command format.");
    case SCMD_ERROR_INVALID_DEVICE:
        return QStringLiteral("Error - invalid or unknown device.");
    case SCMD_ERROR_INVALID_NAME:
        return QStringLiteral(
                "Error - file name does not match device name. File is possibly corrupted.");
    default:
        return QStringLiteral("Unknown internal error.");
    }
}

void EncryptDecryptData(unsigned char *buffer, unsigned long length, const unsigned char *key,
                        unsigned long keyLength)
{
    if (!buffer || !key || length == 0 || keyLength == 0)
        return;
    for (unsigned long i = 0; i < length; ++i)
        buffer[i] ^= key[i % keyLength];
}

unsigned long CalculateAdler32Checksum(const unsigned char *data, unsigned long length)
{
    return adler32_z(adler32_z(0, nullptr, 0), data, length);
}

} // namespace devicelib
} // namespace velk
