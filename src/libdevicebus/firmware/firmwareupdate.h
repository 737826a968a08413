#pragma once

#include "libdevicebus/libdevicebus_export.h"

#include <QtGlobal>

namespace velk {
namespace devicelib {

// What a firmware file says about itself besides its data (malloc'ed by the readers).
struct TDataInfoRec
{
    quint32 dataSize;
    quint32 deviceId;
    quint32 entryPoint;
    quint8 majorVersion;
    quint8 minorVersion;
    quint8 bugfixVersion;
    quint8 nodeId;
    quint32 revision;
    quint8 standaloneApplication;
};

// One contiguous block of image data (record and data malloc'ed by the readers).
struct TDataRec
{
    quint32 startAddress;
    quint32 endAddress; // exclusive
    quint32 length;
    quint8 *data;
};

// The readers refuse images with more blocks than this.
constexpr quint32 MaxFirmwareDataRecords = 1048575;

// A loaded firmware image: its special data, its blocks and a read position that hands the
// data out in bus-sized pieces. Owns what it is given. One thread at a time.
class LIBDEVICEBUS_EXPORT FirmwareUpdate
{
public:
    // Takes over info, the array and every block in it. The array is a plain pointer array of
    // recordCount entries: the readers allocate just that many, never the whole bound.
    FirmwareUpdate(TDataInfoRec *info, TDataRec **records, quint32 recordCount);
    ~FirmwareUpdate();
    FirmwareUpdate(const FirmwareUpdate &) = delete;
    FirmwareUpdate &operator=(const FirmwareUpdate &) = delete;

    quint32 GetEntryPoint() const { return m_info->entryPoint; }
    quint32 GetDataSize() const { return m_info->dataSize; }
    quint32 GetDeviceId() const { return m_info->deviceId; }
    quint8 GetSWMajorVersion() const { return m_info->majorVersion; }
    quint8 GetSWMinorVersion() const { return m_info->minorVersion; }
    quint8 GetSWBugfix() const { return m_info->bugfixVersion; }
    quint8 GetNodeId() const { return m_info->nodeId; }
    quint32 GetRevision() const { return m_info->revision; }
    bool HasDeviceId() const { return m_info->deviceId != 0; }
    bool IsStandaloneApplication() const { return m_info->standaloneApplication != 0; }

    quint32 GetRecordCount() const { return m_recordCount; }
    const TDataRec *GetRecord(quint32 index) const;

    // Moves to the next block and returns its start address; 0 (staying put) after the last.
    quint32 GetNextAddress();
    // Copies up to max bytes of the current block; fewer than max marks the block exhausted.
    quint32 GetNextData(quint32 max, quint8 *out);
    quint32 GetNextDataRemainingLength() const;
    quint32 GetCurrentAddress() const;
    void ResetPosition();
    FirmwareUpdate *CloneContents() const;
    void FreeDataRecords();

    // Frees blocks made with malloc and the array holding them.
    static void FreeDataRecordArray(TDataRec **records, quint32 count);
    // The same for an array that its holder keeps: afterwards the pointer is null and the count
    // 0, so nothing can reach the freed blocks or free them twice. Nothing for a null array.
    static void FreeDataRecords(TDataRec **&records, quint32 &count);

private:
    TDataInfoRec *m_info;
    TDataRec **m_records;
    quint32 m_recordCount;
    qint64 m_block = -1;
    qint64 m_offset = -1;
};

} // namespace devicelib
} // namespace velk
