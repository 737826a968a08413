/*
 * Plain value with the name, key and size of a remote file. The setters store what they get
 * without a check and independently: a new key leaves name and size as they were.
 */
#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QString>

namespace Tavrin::Web {

// One remote file waiting to be fetched.
class LIBCLOUDCLIENT_EXPORT CDownloadEntry
{
public:
    CDownloadEntry(const QString &name, const QString &key, qint64 size)
        : m_name(name), m_key(key), m_size(size)
    { }

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    qint64 size() const { return m_size; }
    void setSize(qint64 size) { m_size = size; }

private:
    QString m_name;
    QString m_key;
    qint64 m_size = 0;
};

} // namespace Tavrin::Web
