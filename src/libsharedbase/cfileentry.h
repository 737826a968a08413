#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>

namespace Tavrin::Shared {

// A listed file: absolute path and its size in bytes when it was listed.
class LIBSHAREDBASE_EXPORT CFileEntry
{
public:
    CFileEntry(const QString &path, qint64 size);

    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    qint64 size() const { return m_size; }
    void setSize(const qint64 &size) { m_size = size; }

private:
    QString m_path;
    qint64 m_size;
};

} // namespace Tavrin::Shared
