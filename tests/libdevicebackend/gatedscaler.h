#pragma once

#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// The recording's scaler behind a gate: while the gate is shut, the frame that reached it waits
// there and the frames after it pile up in front, as behind an encoder that fell behind.
// Registered as "gated-scaler"; the tests use one instance at a time.
namespace GatedScaler {

inline std::mutex lock;
inline std::condition_variable changed;
inline bool shut = false;
inline int held = 0; // frames waiting at the gate
inline GstElement *instance = nullptr;

struct Element
{
    GstBin parent;
};

struct Class
{
    GstBinClass parent_class;
};

inline GstPadProbeReturn hold(GstPad *, GstPadProbeInfo *, gpointer)
{
    std::unique_lock<std::mutex> locker(lock);
    ++held;
    changed.notify_all();
    changed.wait(locker, [] { return !shut; });
    --held;
    return GST_PAD_PROBE_OK;
}

inline void init(GTypeInstance *object, gpointer)
{
    GstElement *scaler = gst_element_factory_make("videoconvertscale", nullptr);
    gst_bin_add(GST_BIN(object), scaler);
    GstPad *sink = gst_element_get_static_pad(scaler, "sink");
    GstPad *src = gst_element_get_static_pad(scaler, "src");
    gst_element_add_pad(GST_ELEMENT(object), gst_ghost_pad_new("sink", sink));
    gst_element_add_pad(GST_ELEMENT(object), gst_ghost_pad_new("src", src));
    gst_pad_add_probe(sink, GST_PAD_PROBE_TYPE_BUFFER, hold, nullptr, nullptr);
    gst_object_unref(sink);
    gst_object_unref(src);
    std::lock_guard<std::mutex> locker(lock);
    instance = GST_ELEMENT(object);
    g_object_weak_ref(
            G_OBJECT(object),
            [](gpointer, GObject *gone) {
                std::lock_guard<std::mutex> goneLocker(lock);
                if (instance == GST_ELEMENT(gone))
                    instance = nullptr;
            },
            nullptr);
}

inline void classInit(gpointer klass, gpointer)
{
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), "Gated scaler",
                                          "Filter/Converter/Video", "Holds frames", "tests");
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
                g_type_register_static(GST_TYPE_BIN, "GatedScaler", &info, GTypeFlags(0));
        gst_element_register(nullptr, "gated-scaler", GST_RANK_NONE, type);
        g_once_init_leave(&done, 1);
    }
}

inline void setShut(bool value)
{
    std::lock_guard<std::mutex> locker(lock);
    shut = value;
    changed.notify_all();
}

inline bool waitForHeldFrame(int milliseconds)
{
    std::unique_lock<std::mutex> locker(lock);
    return changed.wait_for(locker, std::chrono::milliseconds(milliseconds),
                            [] { return held > 0; });
}

// A new reference to the element of that name in the bin that holds the gate, or null.
inline GstElement *sibling(const char *name)
{
    std::lock_guard<std::mutex> locker(lock);
    GstObject *bin = instance ? gst_element_get_parent(instance) : nullptr;
    if (!bin)
        return nullptr;
    GstElement *found = gst_bin_get_by_name(GST_BIN(bin), name);
    gst_object_unref(bin);
    return found;
}

} // namespace GatedScaler
