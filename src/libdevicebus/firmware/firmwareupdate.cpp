#include "libdevicebus/firmware/firmwareupdate.h"

#include <cstdlib>
#include <cstring>

namespace velk {
namespace devicelib {

FirmwareUpdate::FirmwareUpdate(TDataInfoRec *info, TDataRec **records, quint32 recordCount)
    : m_info(info), m_records(records), m_recordCount(records ? recordCount : 0)
{
    if (!m_info)
        m_info = static_cast<TDataInfoRec *>(std::calloc(1, sizeof(TDataInfoRec)));
}

FirmwareUpdate::~FirmwareUpdate()
{
    FreeDataRecords();
    std::free(m_info);
}

void FirmwareUpdate::FreeDataRecordArray(TDataRec **records, quint32 count)
{
    if (!records)
        return;
    for (quint32 i = 0; i < count; ++i) {
        if (records[i]) {
            std::free(records[i]->data);
            std::free(records[i]);
        }
    }
    std::free(records);
}

void FirmwareUpdate::FreeDataRecords(TDataRec **&records, quint32 &count)
{
    if (!records)
        return;
    FreeDataRecordArray(records, count);
    records = nullptr;
    count = 0;
}

void FirmwareUpdate::FreeDataRecords()
{
    FreeDataRecords(m_records, m_recordCount);
    ResetPosition();
}

const TDataRec *FirmwareUpdate::GetRecord(quint32 index) const
{
    return index < m_recordCount ? m_records[index] : nullptr;
}

quint32 FirmwareUpdate::GetNextAddress()
{
    if (m_block + 1 >= qint64(m_recordCount))
        return 0;
    ++m_block;
    m_offset = 0;
    return m_records[m_block]->startAddress;
}

quint32 FirmwareUpdate::GetNextData(quint32 max, quint8 *out)
{
    if (m_block < 0 || m_offset < 0)
        return 0;
    const TDataRec *record = m_records[m_block];
    const quint32 left = record->length - quint32(m_offset);
    const quint32 count = qMin(left, max);
    if (count > 0)
        std::memcpy(out, record->data + m_offset, count);
    if (count < max)
        m_offset = -1;
    else
        m_offset += count;
    return count;
}

quint32 FirmwareUpdate::GetNextDataRemainingLength() const
{
    if (m_block < 0 || m_offset < 0)
        return 0;
    return m_records[m_block]->length - quint32(m_offset);
}

quint32 FirmwareUpdate::GetCurrentAddress() const
{
    if (m_block < 0)
        return 0;
    const TDataRec *record = m_records[m_block];
    return record->startAddress + quint32(m_offset < 0 ? record->length : m_offset);
}

void FirmwareUpdate::ResetPosition()
{
    m_block = -1;
    m_offset = -1;
}

FirmwareUpdate *FirmwareUpdate::CloneContents() const
{
    auto *info = static_cast<TDataInfoRec *>(std::malloc(sizeof(TDataInfoRec)));
    auto **records = static_cast<TDataRec **>(
            std::calloc(qMax<quint32>(m_recordCount, 1), sizeof(TDataRec *)));
    if (!info || !records) {
        std::free(info);
        std::free(records);
        return nullptr;
    }
    *info = *m_info;
    for (quint32 i = 0; i < m_recordCount; ++i) {
        auto *copy = static_cast<TDataRec *>(std::malloc(sizeof(TDataRec)));
        quint8 *data = static_cast<quint8 *>(std::malloc(qMax<quint32>(m_records[i]->length, 1)));
        if (!copy || !data) {
            std::free(copy);
            std::free(data);
            FreeDataRecordArray(records, i);
            std::free(info);
            return nullptr;
        }
        *copy = *m_records[i];
        std::memcpy(data, m_records[i]->data, m_records[i]->length);
        copy->data = data;
        records[i] = copy;
    }
    return new FirmwareUpdate(info, records, m_recordCount);
}

} // namespace devicelib
} // namespace velk
