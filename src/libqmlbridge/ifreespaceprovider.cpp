#include "libqmlbridge/ifreespaceprovider.h"

#include "libsharedbase/files/cfilesystemhelper.h"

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

const IFreeSpaceProvider *IFreeSpaceProvider::system()
{
    static const DiskFreeSpace provider;
    return &provider;
}

} // namespace Tavrin::QmlWrapper
