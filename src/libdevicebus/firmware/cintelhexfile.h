#pragma once

#include "libdevicebus/firmware/firmwaretext.h"
#include "libdevicebus/firmware/firmwareupdate.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QString>

#include <exception>

namespace velk {
namespace devicelib {

// A format error of an Intel HEX file; code 2 for every content check.
class LIBDEVICEBUS_EXPORT EIntelHex : public std::exception
{
public:
    explicit EIntelHex(int code) : m_code(code) { }
    int code() const { return m_code; }
    const char *what() const noexcept override { return "invalid Intel HEX content"; }

private:
    int m_code;
};

// Word addresses of the four special records; all bits set until an I99 record names them.
struct THexFileLocations
{
    quint64 deviceId = 0xFFFFFFFFu;
    quint64 entryPoint = 0xFFFFFFFFu;
    quint64 version = 0xFFFFFFFFu;
    quint64 revision = 0xFFFFFFFFu;
};

enum EIHXLoadingMode { EIHX_SpecialDataOptional = 0, EIHX_SpecialDataRequired = 1 };

// One row of 64 program-memory words of the image.
class LIBDEVICEBUS_EXPORT CMemoryRow
{
public:
    static constexpr unsigned int Words = 64;
    static constexpr unsigned int ExportLength = 96;

    CMemoryRow(unsigned int base, unsigned int index);

    unsigned int GetStartAddress() const { return m_start; }
    unsigned int GetEndAddress() const { return m_end; }
    bool IsEmpty() const { return m_empty; }
    bool InsertData(unsigned int address, unsigned short value);
    // Three bytes per program word (the fourth of the file is unused); malloc'ed, 96 bytes.
    char *ExportData(unsigned int &length) const;

private:
    unsigned int m_start;
    unsigned int m_end;
    unsigned int m_index;
    // A row uses 64 words; 1536 rows of 1024 cells would hold 3 MB that nothing reads.
    unsigned short m_cells[Words];
    bool m_empty = true;
};

// Reads an Intel HEX firmware file of a bus node into a FirmwareUpdate and writes a file back
// with a new I99 record. For one file: load, process, destroy. One thread at a time.
class LIBDEVICEBUS_EXPORT CIntelHexFile
{
public:
    static constexpr unsigned int RowCount = 1536;
    static constexpr unsigned int MaxByteAddress = 0x2FFFF;

    CIntelHexFile();
    ~CIntelHexFile();

    // 0 success (update set, owned by the caller), 1 unreadable, 2 format error, 3 other.
    int ProcessIntelHexFile(const QString &path, FirmwareUpdate *&update, EIHXLoadingMode mode);
    // The same for text in a malloc'ed buffer, which the object takes over; 0, 2 or 3.
    int ProcessIntelHexMemory(void *data, unsigned long length, FirmwareUpdate *&update,
                              EIHXLoadingMode mode);
    bool LoadIntelRecordsFromFile(const QString &path);
    void LoadIntelRecordsFromMemory();
    // Throws EIntelHex on a format error, std::exception on anything else.
    void ProcessIntelRecords(FirmwareUpdate *&update, EIHXLoadingMode mode);
    // 0 written, 1 cannot write, 2 nothing loaded. The file is written aside and renamed
    // over the old one, so an interrupted write leaves the old file whole.
    int WriteIntelHexFile(const QString &path, unsigned long deviceIdAddress,
                          unsigned long versionAddress, unsigned long revisionAddress,
                          unsigned long entryPointAddress, bool standalone);

private:
    int process(FirmwareUpdate *&update, EIHXLoadingMode mode);

    FirmwareText m_text;
};

// Byte counts are 16-bit: a record of 255 data bytes converts to 259 bytes, which an 8-bit
// count would wrap.
LIBDEVICEBUS_EXPORT unsigned short IntelRecordDataToData(const unsigned char *hexText,
                                                         unsigned short hexLength,
                                                         unsigned char *out);
LIBDEVICEBUS_EXPORT unsigned char CalculateIntelHexFileChecksum(const unsigned char *bytes,
                                                                unsigned short count);
// The 53-character I99 record and a zero byte, malloc'ed; the caller frees it.
LIBDEVICEBUS_EXPORT char *CreateI99Record(unsigned long deviceIdAddress,
                                          unsigned long versionAddress,
                                          unsigned long revisionAddress,
                                          unsigned long entryPointAddress, bool standalone);
LIBDEVICEBUS_EXPORT bool ParseI99Record(const char *text, THexFileLocations *locations,
                                        bool &standalone);
LIBDEVICEBUS_EXPORT CMemoryRow **InitMemoryRows(unsigned int &count);
LIBDEVICEBUS_EXPORT void FreeMemoryRows(CMemoryRow **&rows, unsigned int &count);
// One block per written row, in row order; the array and blocks are malloc'ed.
LIBDEVICEBUS_EXPORT void ExportMemoryRows(CMemoryRow **rows, unsigned int count,
                                          TDataRec **&records, unsigned int &recordCount,
                                          unsigned int &dataSize);

} // namespace devicelib
} // namespace velk
