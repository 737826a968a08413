#pragma once

#include "libgstpipeline/libgstpipeline_export.h"

#include <QString>

#include <atomic>

namespace Tavrin::GStreamer {

// Writes the H.264 video of an MP4 clip into a new MP4 file with a whole index: the clip of a
// recording that did not end has only the index it was last given and the room reserved for
// the rest. Blocks its caller (any thread) until the copy is done, failed or cancelled.
class LIBGSTPIPELINE_EXPORT CClipRepair
{
public:
    CClipRepair() = delete;

    // True once target holds the whole copy, on the disk, and plays: read back, it has frames,
    // as many as went in, and a length. Otherwise target is removed and errorString says why.
    // A set cancel flag ends the copy within a tenth of a second, as a failure.
    static bool remux(const QString &source, const QString &target, QString *errorString = nullptr,
                      int timeoutMs = 600000, const std::atomic_bool *cancel = nullptr);
};

} // namespace Tavrin::GStreamer
