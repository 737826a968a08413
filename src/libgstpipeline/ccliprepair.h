#pragma once

#include "libgstpipeline/libgstpipeline_export.h"

#include <QString>

namespace Tavrin::GStreamer {

// Writes the H.264 video of an MP4 clip into a new MP4 file with a whole index: the clip of a
// recording that did not end has only the index it was last given and the room reserved for
// the rest. Blocks its caller (any thread) until the copy is done or failed.
class LIBGSTPIPELINE_EXPORT CClipRepair
{
public:
    CClipRepair() = delete;

    // True once target holds the whole copy, on the disk; otherwise target is removed and
    // errorString says why.
    static bool remux(const QString &source, const QString &target, QString *errorString = nullptr,
                      int timeoutMs = 600000);
};

} // namespace Tavrin::GStreamer
