#pragma once

#include <gst/gst.h>

// Registers a bin element of the tests' own once, under its factory name.
namespace TestBin {

struct Metadata
{
    const char *longName;
    const char *klass;
    const char *description;
};

inline void classInit(gpointer klass, gpointer data)
{
    const auto *metadata = static_cast<const Metadata *>(data);
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), metadata->longName,
                                          metadata->klass, metadata->description, "tests");
}

// Puts a new element of the factory into the bin behind its ghost pads "sink" and "src", with a
// buffer probe on the inner pad of the given name.
inline void wrap(GTypeInstance *bin, const char *factory, const char *probedPad,
                 GstPadProbeCallback probe, gpointer data)
{
    GstElement *inner = gst_element_factory_make(factory, nullptr);
    gst_bin_add(GST_BIN(bin), inner);
    for (const char *name : {"sink", "src"}) {
        GstPad *pad = gst_element_get_static_pad(inner, name);
        gst_element_add_pad(GST_ELEMENT(bin), gst_ghost_pad_new(name, pad));
        if (g_strcmp0(name, probedPad) == 0)
            gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, probe, data, nullptr);
        gst_object_unref(pad);
    }
}

// The metadata must outlive the process's use of the type: give a static one.
inline void registerOnce(gsize &done, const char *typeName, const char *factory,
                         guint16 instanceSize, GInstanceInitFunc init, const Metadata &metadata)
{
    if (g_once_init_enter(&done)) {
        GTypeInfo info{};
        info.class_size = sizeof(GstBinClass);
        info.class_init = classInit;
        info.class_data = &metadata;
        info.instance_size = instanceSize;
        info.instance_init = init;
        const GType type = g_type_register_static(GST_TYPE_BIN, typeName, &info, GTypeFlags(0));
        gst_element_register(nullptr, factory, GST_RANK_NONE, type);
        g_once_init_leave(&done, 1);
    }
}

} // namespace TestBin
