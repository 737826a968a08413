#include "libsharedbase/files/clipinfohandler.h"

#include <QFile>
#include <QFileInfo>

namespace Tavrin::Shared {

QString ClipInfoHandler::videoPathToFilePath(const QString &videoPath)
{
    const QFileInfo info(videoPath);
    return info.path() + QLatin1Char('/') + info.baseName() + QStringLiteral(".txt");
}

void ClipInfoHandler::removeInfoForVideo(const QString &videoPath)
{
    QFile::remove(videoPathToFilePath(videoPath));
}

} // namespace Tavrin::Shared
