#include "libdevicebus/firmware/cintelhexfile.h"

#include "libdevicebus/firmware/hexstring.h"

#include <QSaveFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace velk {
namespace devicelib {

namespace {

// Frees the image rows however the processing ends.
struct IntelHexRows
{
    IntelHexRows() { rows = InitMemoryRows(count); }
    ~IntelHexRows() { FreeMemoryRows(rows, count); }
    CMemoryRow **rows = nullptr;
    unsigned int count = 0;
};

quint32 intelHexWordValue(const unsigned char *d)
{
    return quint32(d[0]) | quint32(d[1]) << 8 | quint32(d[4]) << 16 | quint32(d[5]) << 24;
}

bool isI99Line(const char *line)
{
    return std::strlen(line) >= 9 && line[7] == '9' && line[8] == '9';
}

} // namespace

CMemoryRow::CMemoryRow(unsigned int base, unsigned int index)
    : m_start(base + Words * index), m_end(m_start + Words), m_index(index)
{
    for (unsigned short &cell : m_cells)
        cell = 0xFFFF;
}

bool CMemoryRow::InsertData(unsigned int address, unsigned short value)
{
    if (address < m_start || address >= m_end)
        return false;
    m_cells[address - m_start] = value;
    m_empty = false;
    return true;
}

char *CMemoryRow::ExportData(unsigned int &length) const
{
    auto *out = static_cast<unsigned char *>(std::malloc(ExportLength));
    if (!out)
        throw std::bad_alloc();
    for (unsigned int i = 0; i < Words / 2; ++i) {
        out[3 * i] = static_cast<unsigned char>(m_cells[2 * i] >> 8);
        out[3 * i + 1] = static_cast<unsigned char>(m_cells[2 * i] & 0xFF);
        out[3 * i + 2] = static_cast<unsigned char>(m_cells[2 * i + 1] >> 8);
    }
    length = ExportLength;
    return reinterpret_cast<char *>(out);
}

unsigned short IntelRecordDataToData(const unsigned char *hexText, unsigned short hexLength,
                                     unsigned char *out)
{
    unsigned short count = 0;
    for (unsigned short i = 0; i < hexLength; i += 2)
        out[count++] = static_cast<unsigned char>(
                HexStrToInt(reinterpret_cast<const char *>(hexText) + i, 2));
    return count;
}

unsigned char CalculateIntelHexFileChecksum(const unsigned char *bytes, unsigned short count)
{
    unsigned char sum = 0;
    for (unsigned short i = 0; i < count; ++i)
        sum = static_cast<unsigned char>(sum + bytes[i]);
    return static_cast<unsigned char>(-sum);
}

char *CreateI99Record(unsigned long deviceIdAddress, unsigned long versionAddress,
                      unsigned long revisionAddress, unsigned long entryPointAddress,
                      bool standalone)
{
    char *text = static_cast<char *>(std::malloc(54));
    if (!text)
        return nullptr;
    std::snprintf(text, 54, ":15000099%08lX7C%08lX7C%08lX7C%08lX7C%02X",
                  deviceIdAddress & 0xFFFFFFFFul, versionAddress & 0xFFFFFFFFul,
                  revisionAddress & 0xFFFFFFFFul, entryPointAddress & 0xFFFFFFFFul,
                  standalone ? 1u : 0u);
    unsigned char bytes[25];
    IntelRecordDataToData(reinterpret_cast<const unsigned char *>(text) + 1, 50, bytes);
    std::snprintf(text + 51, 3, "%02X", CalculateIntelHexFileChecksum(bytes, 25));
    return text;
}

bool ParseI99Record(const char *text, THexFileLocations *locations, bool &standalone)
{
    if (!text || std::strlen(text) != 53 || std::strncmp(text, ":15000099", 9) != 0)
        return false;
    for (int separator : {17, 27, 37, 47}) {
        if (text[separator] != '7' || text[separator + 1] != 'C')
            return false;
    }
    unsigned int a[4];
    unsigned int flag;
    try {
        for (int i = 0; i < 4; ++i)
            a[i] = HexStrToInt(text + 9 + 10 * i, 8);
        flag = HexStrToInt(text + 49, 2);
    } catch (const std::exception &) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            if (a[i] == a[j])
                return false;
        }
    }
    // Field order in the record: device id, version, revision, entry point.
    locations->deviceId = a[0];
    locations->version = a[1];
    locations->revision = a[2];
    locations->entryPoint = a[3];
    standalone = flag == 1;
    return true;
}

CMemoryRow **InitMemoryRows(unsigned int &count)
{
    auto **rows = new CMemoryRow *[CIntelHexFile::RowCount]();
    for (unsigned int i = 0; i < CIntelHexFile::RowCount; ++i)
        rows[i] = new CMemoryRow(0, i);
    count = CIntelHexFile::RowCount;
    return rows;
}

void FreeMemoryRows(CMemoryRow **&rows, unsigned int &count)
{
    if (!rows || count == 0)
        return;
    for (unsigned int i = 0; i < count; ++i)
        delete rows[i];
    delete[] rows;
    rows = nullptr;
    count = 0;
}

void ExportMemoryRows(CMemoryRow **rows, unsigned int count, TDataRec **&records,
                      unsigned int &recordCount, unsigned int &dataSize)
{
    records = nullptr;
    recordCount = 0;
    dataSize = 0;
    unsigned int used = 0;
    for (unsigned int i = 0; i < count; ++i)
        used += rows[i]->IsEmpty() ? 0 : 1;
    auto **out = static_cast<TDataRec **>(std::calloc(qMax(used, 1u), sizeof(TDataRec *)));
    if (!out)
        throw std::bad_alloc();
    unsigned int n = 0;
    try {
        for (unsigned int i = 0; i < count; ++i) {
            if (rows[i]->IsEmpty())
                continue;
            auto *record = static_cast<TDataRec *>(std::malloc(sizeof(TDataRec)));
            if (!record)
                throw std::bad_alloc();
            unsigned int length = 0;
            record->data = nullptr;
            out[n++] = record;
            record->data = reinterpret_cast<quint8 *>(rows[i]->ExportData(length));
            record->startAddress = rows[i]->GetStartAddress();
            record->endAddress = rows[i]->GetEndAddress();
            record->length = length;
            dataSize += length;
        }
    } catch (...) {
        FirmwareUpdate::FreeDataRecords(out, n);
        dataSize = 0;
        throw;
    }
    records = out;
    recordCount = n;
}

CIntelHexFile::CIntelHexFile() = default;
CIntelHexFile::~CIntelHexFile() = default;

bool CIntelHexFile::LoadIntelRecordsFromFile(const QString &path)
{
    return m_text.loadFile(path);
}

void CIntelHexFile::LoadIntelRecordsFromMemory()
{
    m_text.split();
}

int CIntelHexFile::ProcessIntelHexFile(const QString &path, FirmwareUpdate *&update,
                                       EIHXLoadingMode mode)
{
    update = nullptr;
    if (!LoadIntelRecordsFromFile(path))
        return 1;
    return process(update, mode);
}

int CIntelHexFile::ProcessIntelHexMemory(void *data, unsigned long length, FirmwareUpdate *&update,
                                         EIHXLoadingMode mode)
{
    update = nullptr;
    if (!m_text.take(data, length))
        return 3;
    return process(update, mode);
}

int CIntelHexFile::process(FirmwareUpdate *&update, EIHXLoadingMode mode)
{
    try {
        ProcessIntelRecords(update, mode);
        return 0;
    } catch (const EIntelHex &e) {
        return e.code();
    } catch (...) {
        return 3;
    }
}

void CIntelHexFile::ProcessIntelRecords(FirmwareUpdate *&update, EIHXLoadingMode mode)
{
    IntelHexRows image;
    THexFileLocations locations;
    bool standalone = false;
    bool haveDeviceId = false, haveEntryPoint = false, haveRevision = false, haveVersion = false;
    quint32 deviceId = 0, entryPoint = 0, revision = 0;
    unsigned char major = 0, minor = 0, bugfix = 0, nodeId = 0;
    quint32 upper = 0;
    unsigned char bytes[262];

    const std::vector<char *> &lines = m_text.lines();
    for (size_t li = 0; li < lines.size(); ++li) {
        const char *line = lines[li];
        const size_t length = std::strlen(line);
        if (length < 11 || length > 521 || line[0] != ':')
            throw EIntelHex(2);
        const unsigned int count = HexStrToInt(line + 1, 2);
        if (count != (length - 11) / 2)
            throw EIntelHex(2);
        const unsigned short n =
                IntelRecordDataToData(reinterpret_cast<const unsigned char *>(line) + 1,
                                      (unsigned short)(length - 3), bytes);
        if (HexStrToInt(line + length - 2, 2) != CalculateIntelHexFileChecksum(bytes, n))
            throw EIntelHex(2);
        const unsigned int address = unsigned(bytes[1]) << 8 | bytes[2];
        const unsigned char *data = bytes + 4;

        switch (bytes[3]) {
        case 0x00: {
            const quint32 byteAddress = upper + address;
            if (byteAddress > MaxByteAddress)
                break;
            const quint32 word = byteAddress / 2;
            auto special = [&](bool &found) {
                if (found || count != 8)
                    throw EIntelHex(2);
                found = true;
            };
            if (word == locations.deviceId) {
                special(haveDeviceId);
                deviceId = intelHexWordValue(data);
                break;
            }
            if (word == locations.entryPoint) {
                special(haveEntryPoint);
                entryPoint = word;
            } else if (word == locations.revision) {
                special(haveRevision);
                revision = intelHexWordValue(data);
            } else if (word == locations.version) {
                special(haveVersion);
                major = data[0];
                minor = data[1];
                bugfix = data[4];
                nodeId = data[5];
            } else if (count == 0) {
                break;
            }
            for (unsigned int k = 0; k < count; k += 2) {
                const unsigned short value = static_cast<unsigned short>(
                        data[k] << 8 | (k + 1 < count ? data[k + 1] : 0));
                const quint32 target = word + k / 2;
                const quint32 row = target / CMemoryRow::Words;
                if (row >= image.count || !image.rows[row]->InsertData(target, value))
                    throw EIntelHex(2);
            }
            break;
        }
        case 0x01:
            if (li + 1 != lines.size())
                throw EIntelHex(2);
            break;
        case 0x04:
            if (count != 2)
                throw EIntelHex(2);
            upper = (quint32(data[0]) << 8 | data[1]) << 16;
            break;
        case 0x05:
            break;
        case 0x99:
            if (!ParseI99Record(line, &locations, standalone))
                throw EIntelHex(2);
            break;
        default:
            throw EIntelHex(2);
        }
    }

    if (mode == EIHX_SpecialDataRequired
        && (lines.empty() || !haveDeviceId || !haveVersion || !haveEntryPoint))
        throw EIntelHex(2);
    if (locations.revision != 0xFFFFFFFFu && !haveRevision)
        throw EIntelHex(2);

    TDataRec **records = nullptr;
    unsigned int recordCount = 0;
    unsigned int dataSize = 0;
    ExportMemoryRows(image.rows, image.count, records, recordCount, dataSize);
    auto *info = static_cast<TDataInfoRec *>(std::calloc(1, sizeof(TDataInfoRec)));
    if (!info) {
        FirmwareUpdate::FreeDataRecords(records, recordCount);
        throw std::bad_alloc();
    }
    info->dataSize = dataSize;
    info->deviceId = deviceId;
    info->entryPoint = entryPoint;
    info->majorVersion = major;
    info->minorVersion = minor;
    info->bugfixVersion = bugfix;
    info->nodeId = nodeId;
    info->revision = revision;
    info->standaloneApplication = standalone ? 1 : 0;
    update = new FirmwareUpdate(info, records, recordCount);
}

int CIntelHexFile::WriteIntelHexFile(const QString &path, unsigned long deviceIdAddress,
                                     unsigned long versionAddress, unsigned long revisionAddress,
                                     unsigned long entryPointAddress, bool standalone)
{
    if (m_text.isEmpty())
        return 2;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    std::unique_ptr<char, decltype(&std::free)> i99(CreateI99Record(deviceIdAddress, versionAddress,
                                                                    revisionAddress,
                                                                    entryPointAddress, standalone),
                                                    &std::free);
    auto put = [&file](const char *text) {
        const qint64 length = qint64(std::strlen(text));
        return file.write(text, length) == length && file.write("\r\n", 2) == 2;
    };
    bool ok = i99 && put(i99.get());
    for (const char *line : m_text.lines()) {
        if (ok && !isI99Line(line))
            ok = put(line);
    }
    if (!ok) {
        file.cancelWriting();
        return 1;
    }
    return file.flush() && file.commit() ? 0 : 1;
}

} // namespace devicelib
} // namespace velk
