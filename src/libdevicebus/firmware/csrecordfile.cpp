#include "libdevicebus/firmware/csrecordfile.h"

#include "libdevicebus/firmware/firmwareblocklist.h"
#include "libdevicebus/firmware/hexstring.h"

#include <QSaveFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace velk {
namespace devicelib {

namespace {

const char s0Start[] = "S01D000056656C6B7C";

// A content error of an S-record file (result 2).
struct SRecordInvalid
{ };

quint32 srecordWord(const unsigned char *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// A run of data bytes of one record at its address; taking a special word out of a record
// splits the run around it, so the bytes behind it keep their addresses.
struct SRecordPiece
{
    quint32 address;
    const unsigned char *bytes;
    quint32 count;
};

} // namespace

unsigned short SRecordDataToData(const char *text, unsigned short charCount, unsigned char *out)
{
    unsigned short count = 0;
    for (unsigned short i = 0; i < charCount; i += 2)
        out[count++] = static_cast<unsigned char>(HexStrToInt(text + i, 2));
    return count;
}

unsigned char CalculateChecksum(const unsigned char *data, unsigned short count)
{
    unsigned int sum = 0;
    for (unsigned short i = 0; i < count; ++i)
        sum += data[i];
    return static_cast<unsigned char>(255 - (sum & 0xFF));
}

bool ParseS0Record(const char *line, CSRecordFile::TSpecialDataLocations *locations,
                   bool &standalone)
{
    if (!line || std::strlen(line) != 62 || std::strncmp(line, s0Start, 18) != 0)
        return false;
    for (int separator : {26, 36, 46, 56}) {
        if (line[separator] != '7' || line[separator + 1] != 'C')
            return false;
    }
    quint32 deviceId, version, revision, entryPoint, flag;
    try {
        deviceId = HexStrToInt(line + 18, 8);
        version = HexStrToInt(line + 28, 8);
        revision = HexStrToInt(line + 38, 8);
        entryPoint = HexStrToInt(line + 48, 8);
        flag = HexStrToInt(line + 58, 2);
    } catch (const std::exception &) {
        return false;
    }
    if (deviceId == entryPoint || deviceId == revision || deviceId == version
        || version == entryPoint || version == revision)
        return false;
    locations->deviceId = deviceId;
    locations->version = version;
    locations->revision = revision;
    locations->entryPoint = entryPoint;
    standalone = flag == 1;
    return true;
}

char *CreateS0Record(unsigned int deviceIdLocation, unsigned int versionLocation,
                     unsigned int revisionLocation, unsigned int entryPointLocation,
                     bool standalone)
{
    char *line = static_cast<char *>(std::malloc(63));
    if (!line)
        return nullptr;
    std::snprintf(line, 63, "%s%08X7C%08X7C%08X7C%08X7C%02X", s0Start, deviceIdLocation,
                  versionLocation, revisionLocation, entryPointLocation, standalone ? 1u : 0u);
    unsigned char bytes[29];
    const unsigned short n = SRecordDataToData(line + 2, 58, bytes);
    std::snprintf(line + 60, 3, "%02X", CalculateChecksum(bytes, n));
    return line;
}

CSRecordFile::CSRecordFile() = default;
CSRecordFile::~CSRecordFile() = default;

int CSRecordFile::ProcessSRecordFile(const QString &path, FirmwareUpdate *&out, TSRLoadingMode mode)
{
    out = nullptr;
    if (!m_text.loadFile(path))
        return 1;
    return process(out, mode);
}

int CSRecordFile::ProcessSRecordMemory(void *text, unsigned int size, FirmwareUpdate *&out,
                                       TSRLoadingMode mode)
{
    out = nullptr;
    // An empty text would read as an image without data.
    if (!m_text.take(text, size))
        return 3;
    return process(out, mode);
}

int CSRecordFile::process(FirmwareUpdate *&out, TSRLoadingMode mode)
{
    try {
        processLines(out, mode);
        return 0;
    } catch (const SRecordInvalid &) {
        return 2;
    } catch (const std::length_error &) {
        return 2; // more blocks than an image holds
    } catch (...) {
        return 3;
    }
}

void CSRecordFile::processLines(FirmwareUpdate *&out, TSRLoadingMode mode)
{
    TSpecialDataLocations locations;
    bool headerRead = false;
    bool standalone = false;
    bool haveDeviceId = false, haveEntryPoint = false, haveRevision = false, haveVersion = false;
    bool entryFromTermination = false;
    quint32 deviceId = 0, entryPoint = 0, revision = 0, version = 0;
    FirmwareBlockList blocks;
    unsigned char bytes[260];

    for (const char *line : m_text.lines()) {
        const size_t length = std::strlen(line);
        if (length < 7 || length > 514 || line[0] != 'S')
            throw SRecordInvalid();
        const unsigned int count = HexStrToInt(line + 2, 2);
        if (count != (length - 4) / 2)
            throw SRecordInvalid();
        const unsigned short n = SRecordDataToData(line + 2, (unsigned short)(length - 4), bytes);
        if (HexStrToInt(line + length - 2, 2) != CalculateChecksum(bytes, n))
            throw SRecordInvalid();

        int addressLength = 0;
        bool termination = false;
        switch (line[1]) {
        case '0':
            if (ParseS0Record(line, &locations, standalone))
                headerRead = true;
            else if (mode == TSR_Strict)
                throw SRecordInvalid();
            continue;
        case '1':
        case '2':
        case '3':
            addressLength = line[1] - '0' + 1;
            break;
        case '5':
            continue;
        case '7':
        case '8':
        case '9':
            addressLength = 11 - (line[1] - '0');
            termination = true;
            break;
        default:
            throw SRecordInvalid();
        }
        if (count < unsigned(1 + addressLength))
            throw SRecordInvalid();
        quint32 address = 0;
        for (int i = 1; i <= addressLength; ++i)
            address = address << 8 | bytes[i];
        // A record running past the top of the address space would wrap onto address 0.
        if (!termination && quint64(address) + (count - 1 - addressLength) > 0x100000000ull)
            throw SRecordInvalid();
        if (termination) {
            if (mode == TSR_Plain && !haveEntryPoint && !entryFromTermination) {
                entryPoint = address;
                entryFromTermination = true;
            }
            continue;
        }

        const SRecordPiece record{address, bytes + 1 + addressLength,
                                  quint32(count - 1 - addressLength)};
        std::vector<SRecordPiece> pieces{record};
        auto special = [&](quint32 location, bool &found, quint32 &value, bool removable) {
            for (size_t i = 0; i < pieces.size(); ++i) {
                const SRecordPiece piece = pieces[i];
                const quint32 offset = location - piece.address;
                if (location < piece.address || offset >= piece.count)
                    continue;
                if (quint64(offset) + 4 > piece.count || found)
                    throw SRecordInvalid();
                value = srecordWord(piece.bytes + offset);
                found = true;
                if (removable) {
                    pieces.erase(pieces.begin() + long(i));
                    const SRecordPiece after{location + 4, piece.bytes + offset + 4,
                                             piece.count - offset - 4};
                    if (after.count)
                        pieces.insert(pieces.begin() + long(i), after);
                    if (offset)
                        pieces.insert(pieces.begin() + long(i),
                                      {piece.address, piece.bytes, offset});
                }
                return;
            }
        };
        const bool removable = mode != TSR_KeepSpecialData;
        special(locations.deviceId, haveDeviceId, deviceId, removable);
        special(locations.entryPoint, haveEntryPoint, entryPoint, removable);
        // Revision and version stay in the data and are read from the record as it came: the
        // revision may share its word with the entry point taken out above.
        const std::vector<SRecordPiece> cut = std::exchange(pieces, {record});
        special(locations.revision, haveRevision, revision, false);
        special(locations.version, haveVersion, version, false);
        pieces = cut;
        for (const SRecordPiece &piece : pieces) {
            if (piece.count)
                blocks.addOrJoin(piece.address, piece.bytes, piece.count);
        }
    }

    if (mode == TSR_Strict && (!headerRead || !haveDeviceId || !haveEntryPoint || !haveVersion))
        throw SRecordInvalid();
    if (headerRead && locations.revision != 0 && !haveRevision)
        throw SRecordInvalid();

    auto *info = static_cast<TDataInfoRec *>(std::calloc(1, sizeof(TDataInfoRec)));
    if (!info)
        throw std::bad_alloc();
    info->deviceId = deviceId;
    info->entryPoint = entryPoint;
    info->nodeId = quint8(version);
    info->bugfixVersion = quint8(version >> 8);
    info->minorVersion = quint8(version >> 16);
    info->majorVersion = quint8(version >> 24);
    info->revision = revision;
    info->standaloneApplication = standalone ? 1 : 0;
    out = blocks.takeUpdate(info);
}

int CSRecordFile::WriteSRecordFile(const QString &path, unsigned int deviceIdLocation,
                                   unsigned int versionLocation, unsigned int revisionLocation,
                                   unsigned int entryPointLocation, bool standalone)
{
    if (m_text.isEmpty())
        return 2;
    std::unique_ptr<char, decltype(&std::free)> header(
            CreateS0Record(deviceIdLocation, versionLocation, revisionLocation, entryPointLocation,
                           standalone),
            &std::free);
    QSaveFile file(path);
    if (!header || !file.open(QIODevice::WriteOnly))
        return 1;
    bool ok = true;
    for (const char *line : m_text.lines()) {
        const char *text = std::strncmp(line, "S0", 2) == 0 ? header.get() : line;
        const qint64 length = qint64(std::strlen(text));
        ok = ok && file.write(text, length) == length && file.write("\r\n", 2) == 2;
    }
    if (!ok) {
        file.cancelWriting();
        return 1;
    }
    return file.flush() && file.commit() ? 0 : 1;
}

} // namespace devicelib
} // namespace velk
