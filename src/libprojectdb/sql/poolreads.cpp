/*
 * Counts the reads handed to the shared pool and blocks the application's aboutToQuit until the
 * count is back at zero. start raises the count before queueing; the pool thread runs the read,
 * closes its connections and lowers the count under the mutex the quit handler waits with.
 */
#include "libprojectdb/sql/poolreads.h"

#include "libprojectdb/sql/connectionmanager.h"
#include "libsharedbase/tasks/async.h"

#include <QCoreApplication>
#include <QRunnable>

#include <condition_variable>
#include <mutex>

namespace Tavrin::Database {

namespace {

struct Running
{
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

Running &running()
{
    // Never destroyed: a read may end after static destruction began.
    static Running *reads = [] {
        auto *made = new Running;
        // This runs once, at the first read: without an application object by then, no quit
        // handler is ever connected.
        if (QCoreApplication *application = QCoreApplication::instance()) {
            QObject::connect(application, &QCoreApplication::aboutToQuit, application, [made] {
                std::unique_lock<std::mutex> lock(made->mutex);
                made->ended.wait(lock, [made] { return made->count == 0; });
            });
        }
        return made;
    }();
    return *reads;
}

} // namespace

void PoolReads::start(std::function<void()> read)
{
    Running &reads = running();
    {
        std::lock_guard<std::mutex> lock(reads.mutex);
        // Raised before queueing, so a read still waiting for a thread is waited for as well.
        ++reads.count;
    }
    Tavrin::Shared::Async::sharedPool()->start(QRunnable::create([read, &reads]() mutable {
        read();
        read = nullptr;
        if (ConnectionManager *connections = ConnectionManager::instance())
            connections->closeByThread(ConnectionManager::getCurrentThreadHandle());
        std::lock_guard<std::mutex> lock(reads.mutex);
        --reads.count;
        reads.ended.notify_all();
    }));
}

} // namespace Tavrin::Database
