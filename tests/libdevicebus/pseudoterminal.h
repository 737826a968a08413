#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// The far end of a serial line for tests: a pseudo-terminal whose slave name the code under
// test opens as its port; the test reads and writes the master. Waits are bounded and keep the
// event loop running.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        m_slaveName = QString::fromLocal8Bit(ptsname(m_master));
        termios t;
        if (tcgetattr(m_master, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(m_master, TCSANOW, &t);
        }
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isValid() const { return m_master >= 0 && !m_slaveName.isEmpty(); }
    QString slaveName() const { return m_slaveName; }
    int masterFd() const { return m_master; }

    bool write(const QByteArray &bytes)
    {
        qint64 done = 0;
        QDeadlineTimer deadline(3000);
        while (done < bytes.size() && !deadline.hasExpired()) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, bytes.size() - done);
            if (n > 0)
                done += n;
            else
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return done == bytes.size();
    }

    // Reads what arrives until `count` bytes are there or the time is up.
    QByteArray read(int count, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (m_pending.size() < count && !deadline.hasExpired())
            pump(10);
        const QByteArray out = m_pending.left(count);
        m_pending.remove(0, out.size());
        return out;
    }

    // Reads one line (through "\r\n"); empty when none arrives in time.
    QByteArray readLine(int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        int end;
        while ((end = m_pending.indexOf("\r\n")) < 0 && !deadline.hasExpired())
            pump(10);
        if (end < 0)
            return QByteArray();
        const QByteArray line = m_pending.left(end + 2);
        m_pending.remove(0, end + 2);
        return line;
    }

    // Everything that arrives within the given time.
    QByteArray drain(int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired())
            pump(10);
        const QByteArray out = m_pending;
        m_pending.clear();
        return out;
    }

    void pump(int ms)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = ::read(m_master, buffer, sizeof(buffer));
            if (n > 0)
                m_pending.append(buffer, int(n));
        }
    }

private:
    int m_master = -1;
    QString m_slaveName;
    QByteArray m_pending;
};
