#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QQueue>

namespace Velk::Measurement {

// A queue that keeps its newest `capacity` elements. Producer and consumer run on different
// threads: enqueueing, clearing and taking go through the mutex; the plain QQueue operations
// are for the owner's thread while nobody else holds the queue.
template<typename T>
class VELKCircularQueue : public QQueue<T>
{
public:
    explicit VELKCircularQueue(int capacity) : m_capacity(capacity) { }
    virtual ~VELKCircularQueue() = default;

    int capacity() const { return m_capacity; }

    void enqueueDroppingOldest(const T &value)
    {
        QMutexLocker lock(&m_mutex);
        if (!this->isEmpty() && this->size() == m_capacity)
            this->dequeue();
        this->enqueue(value);
    }

    void clearLocked()
    {
        QMutexLocker lock(&m_mutex);
        this->clear();
    }

    // Hands every queued element over and empties the queue in one step, so an element stored
    // meanwhile is neither lost nor handed over twice.
    QQueue<T> takeAll()
    {
        QMutexLocker lock(&m_mutex);
        QQueue<T> taken;
        taken.swap(*this);
        return taken;
    }

    int lockedSize() const
    {
        QMutexLocker lock(&m_mutex);
        return this->size();
    }

private:
    int m_capacity;
    mutable QMutex m_mutex;
};

} // namespace Velk::Measurement
