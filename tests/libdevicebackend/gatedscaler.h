#pragma once

#include "testbin.h"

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
    TestBin::wrap(object, "videoconvertscale", "sink", hold, nullptr);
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

inline void registerOnce()
{
    static gsize done = 0;
    static const TestBin::Metadata metadata{"Gated scaler", "Filter/Converter/Video",
                                            "Holds frames"};
    TestBin::registerOnce(done, "GatedScaler", "gated-scaler", sizeof(Element), init, metadata);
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
