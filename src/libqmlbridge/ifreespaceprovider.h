#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QString>

namespace Tavrin::QmlWrapper {

// The bytes available to the user on the file system that holds a path. A seam so that the
// space checks can be shown a drive of any size. Any thread.
class LIBQMLBRIDGE_EXPORT IFreeSpaceProvider
{
public:
    virtual ~IFreeSpaceProvider();

    virtual qint64 freeBytes(const QString &path) const = 0;
    // The unit in which the file system hands out space (the cluster on FAT); 4096 when the
    // path is on no file system.
    virtual qint64 blockSize(const QString &path) const;
    // The file system's type as the kernel names it ("vfat", "ext4"); empty when unknown.
    virtual QString fileSystemType(const QString &path) const;

    // What the file system reports.
    static const IFreeSpaceProvider *system();
};

} // namespace Tavrin::QmlWrapper
