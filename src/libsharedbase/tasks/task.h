#pragma once

#include "libsharedbase/tasks/async.h"

#include <QRunnable>

#include <atomic>
#include <functional>

namespace Tavrin::Shared {

// A unit of work with a result of type T. Used by one thread at a time: its creator
// until it is handed to a runner, then the pool thread that runs it (and deletes it).
template<typename T>
class Task : public QRunnable
{
public:
    Task() = default;
    ~Task() override = default;

    void run() override;
    virtual void executeNow() = 0;

    void execute() { executeNow(); }

    Async *runner() const { return m_runner.load(std::memory_order_acquire); }
    // The last thing its user does before handing the task to a runner.
    void setRunner(Async *runner) { m_runner.store(runner, std::memory_order_release); }
    const T &result() const { return m_result; }

    // Set by Async::run: hands this task's result to its own receiver.
    void setDelivery(std::function<void(const T &)> delivery) { m_delivery = std::move(delivery); }

protected:
    std::atomic<Async *> m_runner{nullptr};
    T m_result{};

private:
    std::function<void(const T &)> m_delivery;
};

template<typename T>
void Task<T>::run()
{
    Async *runner = this->runner();
    if (runner)
        runner->acquireTask();
    execute();
    if (!runner)
        return;
    runner->startNext();
    runner->emitTaskDone(m_result);
    if (m_delivery)
        m_delivery(m_result);
    runner->asyncDeleteLater();
    runner->releaseTask();
}

} // namespace Tavrin::Shared
