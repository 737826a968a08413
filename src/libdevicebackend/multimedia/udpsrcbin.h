#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <gst/gst.h>

// The bin around the camera stream's UDP source: it raises the receiving thread's priority and
// switches the pipeline's "selector" to the black fallback frame while no datagram arrives.
struct UdpSrcBin
{
    GstBin parent;
    gint fallback; // set while the selector shows the fallback for a receive time-out
    // Cleared by an owner that switches the selector itself, on decoded pictures rather than
    // datagrams; the bin then only looks after the receiving thread.
    gint switchesSelector;
};

struct UdpSrcBinClass
{
    GstBinClass parent_class;
};

LIBDEVICEBACKEND_EXPORT GType udpsrc_bin_get_type();

// The bin around the second screen's sink. The inner sink can be exchanged while buffers flow,
// and an inner sink that fails is dropped without its error reaching the pipeline.
struct ErrorIgnoreSinkBin
{
    GstBin parent;
    GstPad *sinkpad;
    GstElement *current; // guarded by the object lock, as are the two below
    GstElement *pending;
    gint reconfigure;
};

struct ErrorIgnoreSinkBinClass
{
    GstBinClass parent_class;
};

LIBDEVICEBACKEND_EXPORT GType error_ignore_sink_bin_get_type();

// Takes over the element (sunk if floating); it replaces the inner sink with the next buffer.
LIBDEVICEBACKEND_EXPORT void error_ignore_sink_bin_set_pending_sink(ErrorIgnoreSinkBin *bin,
                                                                    GstElement *sink);

namespace Velk::Multimedia {

// Makes "udpsrc-bin" and "error-ignore-sink-bin" known to the pipeline parser; once per process.
LIBDEVICEBACKEND_EXPORT void registerStreamBins();

} // namespace Velk::Multimedia
