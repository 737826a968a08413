#include "libdevicebus/firmware/firmwareblocklist.h"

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
    // Whatever throws below leaves the list as it was.
    m_dataCapacity.push_back(qMax<quint32>(count, 1));
    auto *record = static_cast<TDataRec *>(std::malloc(sizeof(TDataRec)));
    quint8 *data = static_cast<quint8 *>(std::malloc(qMax<quint32>(count, 1)));
    try {
        if (!record || !data)
            throw std::bad_alloc();
        m_ends.emplace(quint64(address) + count, m_count);
    } catch (...) {
        std::free(record);
        std::free(data);
        m_dataCapacity.pop_back();
        throw;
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
    // The newest block ending at address is the last entry below (address + 1, 0).
    auto it = m_ends.lower_bound({quint64(address) + 1, 0});
    if (it == m_ends.begin() || (--it)->first != address) {
        addBlock(address, bytes, count);
        return;
    }
    const quint32 index = it->second;
    TDataRec *record = m_records[index];
    const quint64 needed = quint64(record->length) + count;
    if (needed > m_dataCapacity[index]) {
        if (needed > 0xFFFFFFFFull)
            throw std::length_error("firmware block too large");
        const quint64 capacity = qMin<quint64>(
                qMax<quint64>(needed, quint64(m_dataCapacity[index]) * 2), 0xFFFFFFFFull);
        void *grown = std::realloc(record->data, size_t(capacity));
        if (!grown)
            throw std::bad_alloc();
        record->data = static_cast<quint8 *>(grown);
        m_dataCapacity[index] = quint32(capacity);
    }
    auto node = m_ends.extract(it);
    node.value().first += count;
    m_ends.insert(std::move(node));
    std::memcpy(record->data + record->length, bytes, count);
    record->length += count;
    record->endAddress += count;
    m_total += count;
}

FirmwareUpdate *FirmwareBlockList::takeUpdate(TDataInfoRec *info)
{
    info->dataSize = m_total;
    auto *update = new FirmwareUpdate(info, m_records, m_count);
    m_records = nullptr;
    m_count = 0;
    m_capacity = 0;
    m_total = 0;
    m_ends.clear();
    m_dataCapacity.clear();
    return update;
}

} // namespace devicelib
} // namespace velk
