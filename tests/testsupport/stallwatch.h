#pragma once

// A watch on the GUI thread of a program walk: when its event loop has not turned for a long
// time, the threads' stacks go to standard error (with gdb, where the machine has it) and the
// process aborts, so that a test runner's time-out names where the program stood instead of
// leaving a silent log.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TestSupport {

class StallWatch
{
public:
    // Heartbeats on the calling (GUI) thread; the watch itself on a thread of its own.
    explicit StallWatch(int stallSeconds) : m_stallMs(qint64(stallSeconds) * 1000)
    {
        m_clock.start();
        m_beat.store(0);
        m_timer.setInterval(250);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_beat.store(m_clock.elapsed()); });
        m_timer.start();
        m_watcher = std::thread([this] { watch(); });
    }

    ~StallWatch()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_watcher.join();
    }

    StallWatch(const StallWatch &) = delete;
    StallWatch &operator=(const StallWatch &) = delete;

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stop; })) {
            const qint64 quiet = m_clock.elapsed() - m_beat.load();
            if (quiet < m_stallMs)
                continue;
            fprintf(stderr, "STALL: the GUI thread's event loop has not turned for %lld s\n",
                    quiet / 1000);
            fflush(stderr);
            dumpStacks();
            std::abort();
        }
    }

    static void dumpStacks()
    {
        const std::string gdb = QStandardPaths::findExecutable(QStringLiteral("gdb")).toStdString();
        if (gdb.empty()) {
            fprintf(stderr, "STALL: no gdb on this machine for the threads' stacks\n");
            return;
        }
        const std::string pid = std::to_string(::getpid());
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            ::alarm(90);
            ::execl(gdb.c_str(), "gdb", "-p", pid.c_str(), "-batch", "-nx", "-ex",
                    "thread apply all bt 30", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        if (child > 0) {
            int status = 0;
            ::waitpid(child, &status, 0);
        }
    }

    const qint64 m_stallMs;
    QElapsedTimer m_clock;
    std::atomic<qint64> m_beat{0};
    QTimer m_timer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_watcher;
};

} // namespace TestSupport
