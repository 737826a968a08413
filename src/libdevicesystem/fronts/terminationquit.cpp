/*
 * Turns the first SIGTERM into a normal quit of the Qt event loop. The handler writes one byte to
 * a socket pair, and a notifier on the other end calls quit() outside the signal context.
 */
#include "libdevicesystem/fronts/terminationquit.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <mutex>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Velk::Library {

namespace {

int g_writeEnd = -1;

void onTerminate(int)
{
    // Only async-signal-safe calls here: hand the request over and fall back to the default
    // for the next signal.
    const char byte = 1;
    const ssize_t written = ::write(g_writeEnd, &byte, 1);
    (void)written;
    // A second SIGTERM ends the process at once, even if the event loop hangs.
    std::signal(SIGTERM, SIG_DFL);
}

} // namespace

void installTerminationQuit()
{
    static std::once_flag once;
    // Call this only after the application object exists: the first call uses up the flag,
    // whatever its outcome.
    std::call_once(once, [] {
        QCoreApplication *app = QCoreApplication::instance();
        int fds[2];
        if (!app || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            return;
        ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
        // Set before the handler is installed, so a signal cannot find it at -1.
        g_writeEnd = fds[1];
        auto *notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, app);
        QObject::connect(notifier, &QSocketNotifier::activated, app, [notifier, fd = fds[0]] {
            char byte;
            if (::read(fd, &byte, 1) > 0)
                QCoreApplication::quit();
            notifier->setEnabled(true);
        });
        struct sigaction action = {};
        action.sa_handler = onTerminate;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
    });
}

} // namespace Velk::Library
