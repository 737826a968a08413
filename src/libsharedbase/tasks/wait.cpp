#include "libsharedbase/tasks/wait.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace Tavrin::Shared {

Wait::Wait(const QString &name, int interval, int firstDelay, int attempts)
    : m_name(name), m_interval(interval), m_firstDelay(firstDelay), m_remainingAttempts(attempts)
{ }

void Wait::startWait(const QString &threadName, int interval, int firstDelay, int attempts,
                     QObject *context, std::function<bool()> condition,
                     std::function<void(bool)> finished)
{
    auto *thread = new QThread;
    thread->setObjectName(threadName);
    QObject::connect(thread, &QThread::finished, context, [thread]() {
        // finished comes from the ending thread itself; let it return before deleting.
        thread->wait();
        delete thread;
    });
    QObject::connect(
            thread, &QThread::started, thread,
            [thread, threadName, interval, firstDelay, attempts, condition, finished]() {
                runWait(threadName, interval, firstDelay, attempts, condition, finished);
                thread->quit();
            },
            Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
}

void Wait::runWait(const QString &name, int interval, int firstDelay, int attempts,
                   const std::function<bool()> &condition,
                   const std::function<void(bool)> &finished)
{
    Wait wait(name, interval, firstDelay, attempts);
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&wait, &Wait::waitFinished, &loop, &QEventLoop::quit);
    const bool unlimited = attempts == 0;
    QObject::connect(&timer, &QTimer::timeout, &wait, [&]() {
        timer.stop();
        if (unlimited || wait.m_remainingAttempts != 0) {
            if (condition()) {
                if (finished)
                    finished(true);
                emit wait.waitFinished();
            }
        } else {
            if (finished)
                finished(false);
            emit wait.waitFinished();
        }
        timer.start(wait.m_interval);
        if (!unlimited)
            --wait.m_remainingAttempts;
    });
    timer.setInterval(interval);
    timer.start(wait.m_firstDelay);
    if (timer.isActive())
        loop.exec();
}

} // namespace Tavrin::Shared
