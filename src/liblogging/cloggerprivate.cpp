/*
 * Filters, formats and writes log lines for the whole process. logMessage() drops messages above
 * the level without locking, then takes the mutex to build the time stamp, assemble the line and
 * write it in one piece. The same mutex guards the output stream and the cached time prefix.
 */
#include "liblogging/cloggerprivate.h"

#include <QMutex>
#include <QMutexLocker>

#include <ctime>
#include <sys/time.h>

namespace Tavrin::Logging {

namespace {

const char *tagForLevel(int32_t level)
{
    switch (level) {
    case CLogger::None:
        return "[Log][none   ]";
    case CLogger::Error:
        return "[Log][error  ]";
    case CLogger::Warning:
        return "[Log][warning]";
    case CLogger::Info:
        return "[Log][info   ]";
    case CLogger::Debug:
        return "[Log][debug  ]";
    }
    // An unknown level has no tag; logMessage() tests for this.
    return nullptr;
}

} // namespace

CLoggerPrivate *CLoggerPrivate::m_pInstance = nullptr;

CLoggerPrivate *CLoggerPrivate::instance()
{
    // A function-local static makes the first creation safe against concurrent first calls.
    static CLoggerPrivate *const created = (m_pInstance = new CLoggerPrivate);
    return created;
}

// Messages logged before the application sets its level pass at the level it will set.
CLoggerPrivate::CLoggerPrivate() : m_mutex(new QMutex), m_level(CLogger::Info), m_output(stdout) { }

CLoggerPrivate::~CLoggerPrivate()
{
    delete m_mutex;
}

void CLoggerPrivate::setLogLevel(int32_t level)
{
    QMutexLocker locker(m_mutex);
    m_level.storeRelaxed(level);
}

// The stream is not closed here, so the caller must keep it open while it is in use. Null switches
// back to standard output.
void CLoggerPrivate::setOutput(FILE *stream)
{
    QMutexLocker locker(m_mutex);
    m_output = stream ? stream : stdout;
}

// Changes the cached fields, so it must run with m_mutex held, as it does in logMessage().
QByteArray CLoggerPrivate::currentTimeStamp()
{
    timeval now;
    gettimeofday(&now, nullptr);
    // Testing for a difference, not for a later time, also refreshes the prefix when the clock is
    // set back. The initial -1 forces the first formatting.
    if (now.tv_sec != m_cachedSecond) {
        // localtime_r does not look at the zone again; tzset does (the TZ variable or
        // /etc/localtime), so a zone change on the unit shows within a second.
        tzset();
        tm local;
        const time_t seconds = now.tv_sec;
        localtime_r(&seconds, &local);
        char buffer[32];
        const size_t length = strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
        m_cachedPrefix = QByteArray(buffer, int(length));
        m_cachedSecond = now.tv_sec;
    }
    char millis[8];
    // Microseconds are cut, not rounded: 45678 gives 45 and thus ".045", always four characters.
    snprintf(millis, sizeof millis, ".%03d", int(now.tv_usec / 1000));
    // Works on a copy, so the milliseconds never end up in the cached prefix.
    QByteArray stamp = m_cachedPrefix;
    stamp.append(millis, 4);
    return stamp;
}

QByteArray CLoggerPrivate::formatLine(const char *tag, const QByteArray &timeStamp,
                                      const QString &source, const QString &text,
                                      const QVariant *values, uint64_t count)
{
    QByteArray line;
    // Only a size estimate to save reallocations; a longer line still grows as needed.
    line.reserve(64 + source.size() + text.size() * 2);
    if (tag)
        line.append(tag);
    line.append('[').append(timeStamp).append("][").append(source.toUtf8()).append(']');
    line.append(text.toUtf8());
    // Each value follows the text after one space. With null values the count is ignored.
    if (values) {
        for (uint64_t i = 0; i < count; ++i)
            line.append(' ').append(values[i].toString().toUtf8());
    }
    line.append('\n');
    return line;
}

void CLoggerPrivate::logMessage(int32_t level, const QString &source, const QString &text,
                                const QVariant *values, uint64_t count)
{
    // At level Info (3), Debug (4) is dropped and Warning (2) passes. Dropped messages cost
    // neither the lock nor any formatting.
    if (m_level.loadRelaxed() < level)
        return;

    QMutexLocker locker(m_mutex);
    const char *tag = tagForLevel(level);
    // The message is not lost: a notice goes out first, then the line itself without a tag.
    if (!tag) {
        static const char missing[] =
                "[Log][error  ] Missing level in CLoggerPrivate::logMessage(.)\n";
        // Subtracting 1 leaves out the terminating zero byte.
        fwrite(missing, 1, sizeof missing - 1, m_output);
        fflush(m_output);
    }
    const QByteArray line = formatLine(tag, currentTimeStamp(), source, text, values, count);
    fwrite(line.constData(), 1, size_t(line.size()), m_output);
    // Flushing each line under the lock hands it over at once instead of leaving it in the stdio
    // buffer.
    fflush(m_output);
}

} // namespace Tavrin::Logging
