#include "libdevicesystem/cvelkfilehandler.h"

#include <QDir>

namespace Velk::Library {

QString CVelkFileHandler::rootPrefix()
{
    const QString root = qEnvironmentVariable("CORVANE_ROOT");
    if (root.isEmpty())
        return QStringLiteral("/");
    return QDir::cleanPath(QDir(root).absolutePath());
}

QString CVelkFileHandler::unitPath(const QString &path)
{
    const QString root = rootPrefix();
    if (root == QLatin1String("/"))
        return QDir::cleanPath(path);
    return QDir::cleanPath(root + QLatin1Char('/') + path);
}

QString CVelkFileHandler::userDataDirPath()
{
    return unitPath(QStringLiteral("/media/userdata"));
}

QString CVelkFileHandler::sdCardDirPath()
{
    return unitPath(QStringLiteral("/media/sdcard"));
}

QString CVelkFileHandler::corvaneDir()
{
    return unitPath(QStringLiteral("/usr/local/corvane2"));
}

} // namespace Velk::Library
