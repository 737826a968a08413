/*
 * Redirects the shared logger to a temporary file and lets a test read back what was logged. The
 * query methods all build on content(), which rereads the whole file on each call, so they also
 * see lines logged since the last one.
 */
#pragma once

#include "liblogging/clogger.h"
#include "liblogging/cloggerprivate.h"

#include <QString>
#include <QStringList>

#include <cstdio>

// Collects the logger's lines in a temporary file for as long as it lives.
class LogCapture
{
public:
    LogCapture() : m_file(tmpfile())
    {
        Tavrin::Logging::CLoggerPrivate::instance()->setOutput(m_file);
        Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::Debug);
    }
    ~LogCapture()
    {
        // The logger must let go of the file before it is closed, or a later line would go to a
        // closed stream.
        Tavrin::Logging::CLoggerPrivate::instance()->setOutput(stdout);
        fclose(m_file);
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QString content() const
    {
        fflush(m_file);
        rewind(m_file);
        QByteArray content;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, m_file)) > 0)
            content.append(buffer, int(n));
        // The logger writes through the same stream, so its position goes back to the end for the
        // next line to be appended.
        fseek(m_file, 0, SEEK_END);
        return QString::fromUtf8(content);
    }

    QStringList lines() const
    {
        QStringList result = content().split(QLatin1Char('\n'));
        // Drops the empty piece after the last newline, and blank lines too.
        result.removeAll(QString());
        return result;
    }

    QStringList linesContaining(const QString &text) const { return lines().filter(text); }

    // The lines of one level and source, each reduced to its text and values.
    QStringList texts(const char *levelTag, const QString &source) const
    {
        QStringList result;
        const QString marker = QLatin1Char('[') + source + QLatin1Char(']');
        for (const QString &line : lines()) {
            const int at = line.indexOf(marker);
            if (line.startsWith(QLatin1String(levelTag)) && at >= 0)
                result.append(line.mid(at + marker.size()));
        }
        return result;
    }

private:
    FILE *m_file;
};
