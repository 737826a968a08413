/*
 * Asks the system about the file system behind a path and turns failed answers into plain
 * fallbacks: 0 bytes, a 4096-byte block or an empty type.
 */
#include "libqmlbridge/ifreespaceprovider.h"

#include "libsharedbase/files/cfilesystemhelper.h"

#include <QStorageInfo>

namespace Tavrin::QmlWrapper {

namespace {

class DiskFreeSpace : public IFreeSpaceProvider
{
public:
    qint64 freeBytes(const QString &path) const override
    {
        // A path on no file system reports -1: no room, not endless room.
        return qMax<qint64>(0, Shared::CFileSystemHelper::getDiskFreeSpace(path));
    }
};

} // namespace

IFreeSpaceProvider::~IFreeSpaceProvider() = default;

qint64 IFreeSpaceProvider::blockSize(const QString &path) const
{
    const QStorageInfo storage(path);
    const int size = storage.isValid() ? storage.blockSize() : -1;
    // Even a valid file system can report no usable size; the fallback keeps the result above 0.
    return size > 0 ? size : 4096;
}

QString IFreeSpaceProvider::fileSystemType(const QString &path) const
{
    const QStorageInfo storage(path);
    return storage.isValid() ? QString::fromLatin1(storage.fileSystemType()) : QString();
}

const IFreeSpaceProvider *IFreeSpaceProvider::system()
{
    // Built on the first call and kept until the process ends; callers must not delete it.
    static const DiskFreeSpace provider;
    return &provider;
}

} // namespace Tavrin::QmlWrapper
