#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QByteArray>
#include <QString>

namespace Velk::Library {

// An update package (a cpio archive in the "newc" form) and its MD5 sum file, on host paths.
// Nothing here goes through a shell; every size read from the archive is checked.
class LIBDEVICESYSTEM_EXPORT UpdatePackage
{
public:
    static constexpr qint64 MaxDescriptionBytes = 1 << 20;

    UpdatePackage() = delete;

    // The member of that name, or a null array when the archive has none or is malformed.
    static QByteArray member(const QString &archivePath, const QString &name);
    // The 32 hexadecimal digits that open an MD5 sum file, in lower case; empty when absent.
    static QByteArray expectedMd5(const QByteArray &sumFile);
    static QByteArray md5Of(const QString &path);
    enum class PairResult { Installed, WrongSum, Failed };
    // Puts a package and its sum file in place under two names, reading the package once:
    // both are written whole beside, the old sum goes first, then the package and the new sum
    // take their names. Whenever it stops, even killed, a sum file describes the package
    // beside it. WrongSum and a failed copy leave the old pair; a failure while the names
    // change leaves a package without a sum.
    static PairResult installPair(const QString &package, const QByteArray &sumText,
                                  const QByteArray &md5, const QString &target,
                                  const QString &targetSums);
};

} // namespace Velk::Library
