#pragma once

#include "libdevicebus/firmwareupdate.h"

#include <QtGlobal>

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
    // Appends to the newest block that ends at address, or starts a new block.
    void addOrJoin(quint32 address, const quint8 *bytes, quint32 count);
    quint32 count() const { return m_count; }
    // A new image of the blocks and the given special data (taken over, its data size set).
    FirmwareUpdate *takeUpdate(TDataInfoRec *info);

private:
    TDataRec **m_records = nullptr;
    quint32 m_count = 0;
    quint32 m_capacity = 0;
    quint32 m_total = 0;
};

} // namespace devicelib
} // namespace velk
