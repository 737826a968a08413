#include "libqmlbridge/iusbmounttable.h"

#include "libsharedbase/system/usbdrives.h"

namespace Tavrin::QmlWrapper {

namespace {

// The USB disks as the device database and the mount table give them, with a FAT partition
// named by its variant (fat12, fat16, fat32), so that its own size limit applies.
class SystemUsbMountTable : public IUsbMountTable
{
public:
    QList<QList<UsbMount>> mountedUsbDrives() const override
    {
        QList<QList<UsbMount>> drives;
        for (const auto &disk : Shared::MountedUSBDeviceList::getUSBMountInfo()) {
            QList<UsbMount> mounts;
            for (const Shared::mountItem &item : disk->m_mountInfo.items)
                mounts.append({item.device.filePath(), item.mountPoint.absoluteFilePath(),
                               item.fileSystemType});
            if (!mounts.isEmpty())
                drives.append(mounts);
        }
        return drives;
    }
};

} // namespace

IUsbMountTable::~IUsbMountTable() = default;

const IUsbMountTable *IUsbMountTable::system()
{
    static const SystemUsbMountTable table;
    return &table;
}

} // namespace Tavrin::QmlWrapper
