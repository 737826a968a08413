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
    // Copies source to destination through a temporary file beside it, replacing what is
    // there only when the copy is whole and, when `md5` is given, has that sum.
    static bool copyChecked(const QString &source, const QString &destination,
                            const QByteArray &md5 = QByteArray());
};

} // namespace Velk::Library
