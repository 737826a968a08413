#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QDateTime>
#include <QString>

namespace Tavrin::Web {

// One local file waiting to be uploaded; its relative path is its key in the bucket.
class LIBCLOUDCLIENT_EXPORT CUploadEntry
{
public:
    CUploadEntry(const QString &path, const QString &relativePath, qint64 size,
                 const QDateTime &lastModified);

    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    QString relativePath() const { return m_relativePath; }
    void setRelativePath(const QString &relativePath);
    qint64 size() const { return m_size; }
    void setSize(qint64 size) { m_size = size; }
    QDateTime lastModified() const { return m_lastModified; }
    void setLastModified(const QDateTime &time) { m_lastModified = time; }
    bool mediaFlag() const { return m_mediaFlag; }

private:
    // Videos: the text after the last "." is one of the known video extensions (exact case).
    void setMediaFlag();

    QString m_path;
    QString m_relativePath;
    QDateTime m_lastModified;
    qint64 m_size = 0;
    bool m_mediaFlag = false;
};

} // namespace Tavrin::Web
