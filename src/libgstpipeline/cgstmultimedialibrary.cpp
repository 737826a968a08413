#include "libgstpipeline/cgstmultimedialibrary.h"

#include <gst/gst.h>

namespace Tavrin::GStreamer {

bool CGstMultimediaLibrary::m_bInitialized = false;

void CGstMultimediaLibrary::initialize()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    gst_init(nullptr, nullptr);
    for (const char *name : {"qt", "qmlgl"}) {
        if (GstPlugin *plugin = gst_plugin_load_by_name(name))
            gst_object_unref(plugin);
    }
}

// GStreamer is never shut down: pipelines of other threads may still hold it.
void CGstMultimediaLibrary::finalize() { }

} // namespace Tavrin::GStreamer
