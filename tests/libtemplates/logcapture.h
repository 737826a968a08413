/*
 * Lets a test read back what the logger wrote: the constructor points the logger at a temporary
 * file and sets the level to Debug, and the destructor points it to stdout.
 */
#pragma once

#include "liblogging/clogger.h"
#include "liblogging/cloggerprivate.h"

#include <QStringList>

#include <cstdio>

// Redirects the logger into a temporary file for its lifetime and hands out the lines written.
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
        // The logger has to let go of the file before it is closed, or its next line would go to a
        // closed stream.
        Tavrin::Logging::CLoggerPrivate::instance()->setOutput(stdout);
        fclose(m_file);
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const
    {
        // Each call reads the whole file from the start, so earlier lines come again.
        fflush(m_file);
        rewind(m_file);
        QByteArray content;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, m_file)) > 0)
            content.append(buffer, int(n));
        // Back to the end, so that later log lines follow the ones just read.
        fseek(m_file, 0, SEEK_END);
        return QString::fromUtf8(content).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    FILE *m_file;
};
