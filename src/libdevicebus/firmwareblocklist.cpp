#include "libdevicebus/firmwareblocklist.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace velk {
namespace devicelib {

FirmwareBlockList::~FirmwareBlockList()
{
    FirmwareUpdate::FreeDataRecordArray(m_records, m_count);
}

void FirmwareBlockList::addBlock(quint32 address, const quint8 *bytes, quint32 count)
{
    if (m_count >= MaxFirmwareDataRecords)
        throw std::length_error("too many firmware blocks");
    if (m_count == m_capacity) {
        const quint32 capacity = qMax<quint32>(16, m_capacity * 2);
        void *grown = std::realloc(m_records, capacity * sizeof(TDataRec *));
        if (!grown)
            throw std::bad_alloc();
        m_records = static_cast<TDataRec **>(grown);
        m_capacity = capacity;
    }
    auto *record = static_cast<TDataRec *>(std::malloc(sizeof(TDataRec)));
    quint8 *data = static_cast<quint8 *>(std::malloc(qMax<quint32>(count, 1)));
    if (!record || !data) {
        std::free(record);
        std::free(data);
        throw std::bad_alloc();
    }
    std::memcpy(data, bytes, count);
    record->startAddress = address;
    record->endAddress = address + count;
    record->length = count;
    record->data = data;
    m_records[m_count++] = record;
    m_total += count;
}

void FirmwareBlockList::addOrJoin(quint32 address, const quint8 *bytes, quint32 count)
{
    for (quint32 i = m_count; i-- > 0;) {
        TDataRec *record = m_records[i];
        if (record->endAddress != address)
            continue;
        void *grown = std::realloc(record->data, record->length + count);
        if (!grown)
            throw std::bad_alloc();
        record->data = static_cast<quint8 *>(grown);
        std::memcpy(record->data + record->length, bytes, count);
        record->length += count;
        record->endAddress += count;
        m_total += count;
        return;
    }
    addBlock(address, bytes, count);
}

FirmwareUpdate *FirmwareBlockList::takeUpdate(TDataInfoRec *info)
{
    info->dataSize = m_total;
    auto *update = new FirmwareUpdate(info, m_records, m_count);
    m_records = nullptr;
    m_count = 0;
    m_capacity = 0;
    m_total = 0;
    return update;
}

} // namespace devicelib
} // namespace velk
