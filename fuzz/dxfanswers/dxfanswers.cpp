// The plan reader's side of its protocol with the drawing reader: the blocks the child answers
// with (vertices, segment indices, offset), checked before they reach the GPU. The first byte
// splits the rest into the vertex and the index block; the last 24 bytes are the offset.
#include "libdxf/dxfworker.h"

#include "../fuzzsupport.h"

#include <cmath>
#include <cstring>

CORVANE_FUZZ_INITIALIZE

namespace {

// Reaches the worker's checks of the answers without a child process.
struct Answers : Tavrin::DXF::DXFWorker
{
    using DXFWorker::drawableIndices;
    using DXFWorker::parseOffset;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest = Fuzz::bytes(data + 1, size - 1);
    const int split = int(qint64(data[0]) * rest.size() / 256);
    const QByteArray vertices = rest.left(split);
    const QByteArray indices = rest.mid(split);
    const QByteArray kept = Answers::drawableIndices(vertices, indices);
    // Every index left names a vertex of the block.
    const quint32 vertexCount = quint32(vertices.size() / 12);
    for (int i = 0; i + 4 <= kept.size(); i += 4) {
        quint32 index;
        std::memcpy(&index, kept.constData() + i, sizeof index);
        if (index >= vertexCount)
            std::abort();
    }
    const QVector3D offset = Answers::parseOffset(rest.right(24));
    if (!std::isfinite(offset.x()) || !std::isfinite(offset.y()) || !std::isfinite(offset.z()))
        std::abort();
    return 0;
}
