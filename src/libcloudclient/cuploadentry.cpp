#include "libcloudclient/cuploadentry.h"

#include <QStringList>

namespace Tavrin::Web {

CUploadEntry::CUploadEntry(const QString &path, const QString &relativePath, qint64 size,
                           const QDateTime &lastModified)
    : m_path(path), m_relativePath(relativePath), m_lastModified(lastModified), m_size(size)
{
    setMediaFlag();
}

void CUploadEntry::setRelativePath(const QString &relativePath)
{
    m_relativePath = relativePath;
    setMediaFlag();
}

void CUploadEntry::setMediaFlag()
{
    static const QStringList videoExtensions{QStringLiteral("mpg"), QStringLiteral("avi"),
                                             QStringLiteral("mp2"), QStringLiteral("wmv"),
                                             QStringLiteral("mp4"), QStringLiteral("mov")};
    m_mediaFlag = videoExtensions.contains(m_relativePath.section(QLatin1Char('.'), -1));
}

} // namespace Tavrin::Web
