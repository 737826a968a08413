#pragma once

#include "libgstpipeline/libgstpipeline_export.h"

namespace Tavrin::GStreamer {

// Starts GStreamer once per process. Called from the GUI thread before any pipeline exists;
// not guarded against concurrent callers.
class LIBGSTPIPELINE_EXPORT CGstMultimediaLibrary
{
public:
    CGstMultimediaLibrary() = delete;

    // Also loads the Qt video sink plug-ins; a missing one is no error.
    static void initialize();
    static void finalize();

private:
    static bool m_bInitialized;
};

} // namespace Tavrin::GStreamer
