#pragma once

#include "testbin.h"

#include <gst/gst.h>

#include <atomic>

// A software H.264 decoder whose first instance in the process stops producing pictures after
// its first few frames, while accepting all input: the decoder the watchdog has to replace.
namespace StallingDecoder {

inline std::atomic_int instances{0};
inline std::atomic_int framesOut{0};
constexpr int FramesBeforeStall = 10;

struct Element
{
    GstBin parent;
    bool stalls;
};

inline GstPadProbeReturn dropWhenStalled(GstPad *, GstPadProbeInfo *, gpointer self)
{
    auto *element = static_cast<Element *>(self);
    if (!element->stalls)
        return GST_PAD_PROBE_OK;
    return framesOut.fetch_add(1) < FramesBeforeStall ? GST_PAD_PROBE_OK : GST_PAD_PROBE_DROP;
}

inline void init(GTypeInstance *instance, gpointer)
{
    auto *element = reinterpret_cast<Element *>(instance);
    element->stalls = instances.fetch_add(1) == 0;
    TestBin::wrap(instance, "avdec_h264", "src", dropWhenStalled, element);
}

inline void registerOnce()
{
    static gsize done = 0;
    static const TestBin::Metadata metadata{"Stalling decoder", "Codec/Decoder/Video",
                                            "Stops once"};
    TestBin::registerOnce(done, "StallingDecoder", "stalling-dec", sizeof(Element), init, metadata);
}

} // namespace StallingDecoder
