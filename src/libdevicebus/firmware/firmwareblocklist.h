#pragma once

#include "libdevicebus/firmware/firmwareupdate.h"

#include <QtGlobal>

#include <set>
#include <utility>
#include <vector>

namespace velk {
namespace devicelib {

// The blocks of an image while a reader collects them; frees them unless they were handed
// to a FirmwareUpdate. Throws std::bad_alloc when memory runs out, std::length_error when
// the image has more blocks than a FirmwareUpdate holds. One thread.
class FirmwareBlockList
{
public:
    FirmwareBlockList() = default;
    ~FirmwareBlockList();
    FirmwareBlockList(const FirmwareBlockList &) = delete;
    FirmwareBlockList &operator=(const FirmwareBlockList &) = delete;

    // A new block at address holding a copy of the bytes.
    void addBlock(quint32 address, const quint8 *bytes, quint32 count);
    // Appends to the newest block that ends at address, or starts a new block. The bytes must
    // not run past 2^32.
    void addOrJoin(quint32 address, const quint8 *bytes, quint32 count);
    quint32 count() const { return m_count; }
    // A new image of the blocks and the given special data (taken over, its data size set).
    FirmwareUpdate *takeUpdate(TDataInfoRec *info);

private:
    TDataRec **m_records = nullptr;
    quint32 m_count = 0;
    quint32 m_capacity = 0;
    quint32 m_total = 0;
    // (end address, block index) of every block: finds the newest block ending at an address
    // without scanning them all. The end is 64-bit so a block reaching 2^32 joins nothing.
    std::set<std::pair<quint64, quint32>> m_ends;
    // Bytes allocated for each block's data; joins grow it geometrically.
    std::vector<quint32> m_dataCapacity;
};

} // namespace devicelib
} // namespace velk
