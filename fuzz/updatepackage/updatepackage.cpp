// Software update packages (cpio archives) and their MD5 sum files from a USB stick: the
// description member the update looks for, and the sum it expects.
#include "libdevicesystem/fronts/updatepackage.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using Velk::Library::UpdatePackage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::inputFile(data, size, QStringLiteral("rt850hd-software.swu"));
    const QByteArray description = UpdatePackage::member(path, QStringLiteral("sw-description"));
    if (description.size() > UpdatePackage::MaxDescriptionBytes)
        std::abort();
    const QByteArray md5 = UpdatePackage::expectedMd5(Fuzz::bytes(data, size));
    if (!md5.isEmpty() && md5.size() != 32)
        std::abort();
    return 0;
}
