/*
 * Supplies the fixed folder and file names of a viewer export and tells from two of them whether a
 * folder is the top of one.
 */
#include "libapplogic/sildratopdir.h"

#include "libsharedbase/files/cfilesystemhelper.h"

#include <QFileInfo>

namespace Tavrin::Sildra {

QString projectsFolderName()
{
    return QStringLiteral("Projects");
}

QString systemFolderName()
{
    return QStringLiteral("System");
}

QString temporaryReportsFolderName()
{
    return QStringLiteral("TmpReports");
}

QString viewerProgramFileName()
{
    return QStringLiteral("OSTREL.Tavrin.ZD.Sildra.Desktop.exe");
}

bool isSildraTopDir(const QString &path)
{
    using Shared::CFileSystemHelper;
    // Only a regular file counts, so a missing entry or a folder of that name gives false.
    return QFileInfo(CFileSystemHelper::buildPath(
                             CFileSystemHelper::buildPath(path, systemFolderName()),
                             viewerProgramFileName()))
            .isFile();
}

} // namespace Tavrin::Sildra
