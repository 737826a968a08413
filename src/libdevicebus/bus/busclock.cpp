/*
 * Returns the time of a replaceable source, or the milliseconds since the built-in timer was first
 * asked.
 */
#include "libdevicebus/bus/busclock.h"

#include <QElapsedTimer>

#include <atomic>

namespace velk {
namespace devicelib {

namespace {
std::atomic<BusClock::Source> source{nullptr};

qint64 monotonicMs()
{
    // Started once, by the first call, so only differences between readings mean anything.
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.elapsed();
}
} // namespace

qint64 BusClock::nowMs()
{
    // Loaded once, so a change between test and call cannot lead to a null call.
    const Source s = source.load();
    return s ? s() : monotonicMs();
}

void BusClock::setSource(Source s)
{
    source = s;
}

} // namespace devicelib
} // namespace velk
