#include "libapplogic/sildratopdir.h"

#include "libsharedbase/files/cfilesystemhelper.h"

#include <QFileInfo>

namespace Tavrin::Sildra {

bool isSildraTopDir(const QString &path)
{
    using Shared::CFileSystemHelper;
    return QFileInfo(CFileSystemHelper::buildPath(
                             CFileSystemHelper::buildPath(path, QStringLiteral("System")),
                             QStringLiteral("OSTREL.Tavrin.ZD.Sildra.Desktop.exe")))
            .isFile();
}

} // namespace Tavrin::Sildra
