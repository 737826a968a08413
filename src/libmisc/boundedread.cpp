#include "libmisc/boundedread.h"

#include <QIODevice>

#include <algorithm>
#include <limits>

namespace Tavrin::Misc {

namespace {
constexpr qint64 ChunkBytes = 64 * 1024;
} // namespace

QByteArray readBounded(QIODevice &device, qint64 maximum)
{
    // A QByteArray holds less than 2 GiB: a larger bound reads no further than that.
    const qint64 limit = std::min<qint64>(std::max<qint64>(maximum, 0) + 1,
                                          std::numeric_limits<int>::max() - ChunkBytes);
    QByteArray result;
    // A file says how much it holds: room for that (and the byte that tells it grew) at once.
    if (!device.isSequential())
        result.reserve(int(std::clamp<qint64>(device.size() - device.pos() + 1, 0, limit)));
    while (result.size() < limit) {
        const int at = result.size();
        // Growing by a quarter keeps the copies few and the room beyond the data small;
        // resize() alone would double it.
        if (result.capacity() <= at)
            result.reserve(int(std::min<qint64>(limit, at + std::max<qint64>(ChunkBytes, at / 4))));
        const qint64 chunk = std::min<qint64>(result.capacity(), limit) - at;
        result.resize(at + int(chunk));
        const qint64 got = device.read(result.data() + at, chunk);
        result.resize(at + int(std::max<qint64>(got, 0)));
        // The end, or all a sequential device has for now. (A short read is no end: text mode
        // drops carriage returns.)
        if (got <= 0)
            break;
    }
    return result;
}

} // namespace Tavrin::Misc
