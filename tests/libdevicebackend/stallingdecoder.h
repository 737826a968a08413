#pragma once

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

struct Class
{
    GstBinClass parent_class;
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
    GstElement *decoder = gst_element_factory_make("avdec_h264", nullptr);
    gst_bin_add(GST_BIN(element), decoder);
    GstPad *sink = gst_element_get_static_pad(decoder, "sink");
    GstPad *src = gst_element_get_static_pad(decoder, "src");
    gst_element_add_pad(GST_ELEMENT(element), gst_ghost_pad_new("sink", sink));
    gst_element_add_pad(GST_ELEMENT(element), gst_ghost_pad_new("src", src));
    gst_pad_add_probe(src, GST_PAD_PROBE_TYPE_BUFFER, dropWhenStalled, element, nullptr);
    gst_object_unref(sink);
    gst_object_unref(src);
}

inline void classInit(gpointer klass, gpointer)
{
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), "Stalling decoder",
                                          "Codec/Decoder/Video", "Stops once", "tests");
}

inline void registerOnce()
{
    static gsize done = 0;
    if (g_once_init_enter(&done)) {
        GTypeInfo info{};
        info.class_size = sizeof(Class);
        info.class_init = classInit;
        info.instance_size = sizeof(Element);
        info.instance_init = init;
        const GType type =
                g_type_register_static(GST_TYPE_BIN, "StallingDecoder", &info, GTypeFlags(0));
        gst_element_register(nullptr, "stalling-dec", GST_RANK_NONE, type);
        g_once_init_leave(&done, 1);
    }
}

} // namespace StallingDecoder
