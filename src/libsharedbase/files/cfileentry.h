#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QByteArray>
#include <QString>

namespace Tavrin::Shared {

// A listed file: its path and its size in bytes when it was listed. The path is kept as
// the file system's bytes, so that a name that is not valid UTF-8 still names the file.
class LIBSHAREDBASE_EXPORT CFileEntry
{
public:
    CFileEntry(const QString &path, qint64 size);
    CFileEntry(const QByteArray &localPath, qint64 size);

    // For display: names that are not valid UTF-8 do not survive the conversion.
    QString path() const;
    void setPath(const QString &path);
    const QByteArray &localPath() const { return m_localPath; }
    qint64 size() const { return m_size; }
    void setSize(const qint64 &size) { m_size = size; }

private:
    QByteArray m_localPath;
    qint64 m_size;
};

} // namespace Tavrin::Shared
