#pragma once

// Counts a signal that another thread emits, in the thread that made the counter. A QSignalSpy
// records in the emitting thread, so reading it here while the signal may still come is a data
// race; this counter is only ever touched by its own thread.

#include <QObject>
#include <QtTest/qtestsystem.h>

class QueuedSignalCounter : public QObject
{
public:
    template<typename Sender, typename Signal>
    QueuedSignalCounter(const Sender *sender, Signal signal)
    {
        connect(
                sender, signal, this, [this] { ++m_count; }, Qt::QueuedConnection);
    }

    int count() const { return m_count; }

    // True once the signal has come at least once since the counter was made.
    bool wait(int timeoutMs)
    {
        return QTest::qWaitFor([this] { return m_count > 0; }, timeoutMs);
    }

private:
    int m_count = 0;
};
