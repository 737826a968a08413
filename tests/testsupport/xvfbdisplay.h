#pragma once

// An X server of the test's own (Xvfb) on a display number it picks itself, for tests that
// run the program's windows or take screenshots.

#include "childprocess.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

class XvfbDisplay
{
public:
    ~XvfbDisplay() { stop(); }

    // Starts a screen of the given size; the display name (":N") once it accepts clients,
    // empty when it did not start within ten seconds.
    QString start(int width, int height)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return QString();
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        // Its output stays in our pipes: a server outliving the test must not hold the output
        // that the test runner waits on.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        const int writeEnd = fds[1];
        m_process.start(
                QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QString::number(writeEnd), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                 QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        ::close(writeEnd);
        QByteArray number;
        if (m_process.waitForStarted(10000)) {
            pollfd readable{fds[0], POLLIN, 0};
            while (::poll(&readable, 1, 10000) > 0) {
                char c = 0;
                if (::read(fds[0], &c, 1) != 1 || c == '\n')
                    break;
                number.append(c);
            }
        }
        ::close(fds[0]);
        if (number.isEmpty()) {
            stop();
            return QString();
        }
        m_display = QLatin1Char(':') + QString::fromLatin1(number);
        return m_display;
    }

    QString display() const { return m_display; }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // By process id: after the application object has gone QProcess may no longer deliver.
        const qint64 pid = m_process.processId();
        m_process.terminate();
        if (!m_process.waitForFinished(5000) && pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        m_process.waitForFinished(2000);
    }

private:
    ChildProcess m_process;
    QString m_display;
};
