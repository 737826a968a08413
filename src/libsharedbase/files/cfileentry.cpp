/*
 * Converts between Qt's text paths and the file system's bytes, while the byte constructor stores
 * its path unconverted so that a listed name stays exact.
 */
#include "libsharedbase/files/cfileentry.h"

#include <QFile>

namespace Tavrin::Shared {

CFileEntry::CFileEntry(const QString &path, qint64 size)
    : m_localPath(QFile::encodeName(path)), m_size(size)
{ }

CFileEntry::CFileEntry(const QByteArray &localPath, qint64 size)
    : m_localPath(localPath), m_size(size)
{ }

QString CFileEntry::path() const
{
    return QFile::decodeName(m_localPath);
}

void CFileEntry::setPath(const QString &path)
{
    m_localPath = QFile::encodeName(path);
}

} // namespace Tavrin::Shared
