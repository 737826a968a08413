#pragma once

#include "liblogging/clogger.h"
#include "liblogging/liblogging_export.h"

#include <QAtomicInt>
#include <QByteArray>

#include <cstdio>

class QMutex;

namespace Tavrin::Logging {

// The single logger instance: holds the level and the mutex that serialises whole lines.
// Created on first use, lives until the process ends.
class LIBLOGGING_EXPORT CLoggerPrivate
{
public:
    static CLoggerPrivate *instance();

    void setLogLevel(int32_t level);
    int32_t logLevel() const { return m_level.loadRelaxed(); }
    void logMessage(int32_t level, const QString &source, const QString &text,
                    const QVariant *values, uint64_t count);

    // Where lines go; standard output unless a test redirects it.
    void setOutput(FILE *stream);

    static QByteArray formatLine(const char *tag, const QByteArray &timeStamp,
                                 const QString &source, const QString &text, const QVariant *values,
                                 uint64_t count);

private:
    CLoggerPrivate();
    ~CLoggerPrivate();
    QByteArray currentTimeStamp();

    static CLoggerPrivate *m_pInstance;

    QMutex *m_mutex;
    // Read without the lock by the level filter.
    QAtomicInt m_level;
    FILE *m_output;
    // The date and time up to the seconds change once a second; formatting them anew
    // for every line would cost more than the write itself.
    qint64 m_cachedSecond = -1;
    QByteArray m_cachedPrefix;
};

} // namespace Tavrin::Logging
