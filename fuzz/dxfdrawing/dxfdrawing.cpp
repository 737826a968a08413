// DXF drawings of background plans, read by the drawing reader program the plan reader starts
// (its reading of a drawing into the answer blocks, compiled in here).
#include "libdxf/tracewell/drawing.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::inputFile(data, size, QStringLiteral("plans/drawing.dxf"));
    Tracewell::DrawingBlocks blocks;
    QString error;
    if (Tracewell::readDrawing(path.toStdString(), blocks, error)) {
        // The blocks hold whole records: three floats a vertex, two indices a segment.
        if (blocks.vertices.size() % 12 != 0 || blocks.indices.size() % 8 != 0)
            std::abort();
    }
    return 0;
}
