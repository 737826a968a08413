#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QList>
#include <QString>

namespace Tavrin::QmlWrapper {

// One mounted partition of a USB drive.
struct UsbMount
{
    QString device;
    QString mountPoint;
    QString fileSystemType;
};

// The mounted USB drives, each with its mounted partitions, in the order the mount table gives
// them. The export and import checks reach drives only through this, so a test can declare any
// folder a drive of any file system. Any thread.
class LIBQMLBRIDGE_EXPORT IUsbMountTable
{
public:
    virtual ~IUsbMountTable();

    virtual QList<QList<UsbMount>> mountedUsbDrives() const = 0;

    // The USB disks of the device database with their mounted partitions, FAT partitions
    // named by their variant.
    static const IUsbMountTable *system();
};

} // namespace Tavrin::QmlWrapper
