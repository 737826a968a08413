#include "libdevicebackend/multimedia/udpsrcbin.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

GstBinClass *udpsrcParentClass = nullptr;
GstBinClass *errorIgnoreParentClass = nullptr;

void setSelectorPad(GstElement *pipeline, const char *padName)
{
    if (!pipeline || !GST_IS_BIN(pipeline))
        return;
    GstElement *selector = gst_bin_get_by_name(GST_BIN(pipeline), "selector");
    if (!selector)
        return;
    GstPad *pad = gst_element_get_static_pad(selector, padName);
    if (pad) {
        g_object_set(selector, "active-pad", pad, nullptr);
        gst_object_unref(pad);
    }
    gst_object_unref(selector);
}

// The probe sits on a pad inside the bin: it holds the bin weakly, or the bin would keep itself.
GstPadProbeReturn firstBufferAfterTimeout(GstPad *, GstPadProbeInfo *, gpointer userData)
{
    auto *bin = static_cast<UdpSrcBin *>(g_weak_ref_get(static_cast<GWeakRef *>(userData)));
    if (!bin)
        return GST_PAD_PROBE_REMOVE;
    GstObject *pipeline = gst_object_get_parent(GST_OBJECT(bin));
    setSelectorPad(GST_ELEMENT(pipeline), "sink_0");
    if (pipeline)
        gst_object_unref(pipeline);
    g_atomic_int_set(&bin->fallback, 0);
    gst_object_unref(bin);
    return GST_PAD_PROBE_REMOVE;
}

void freeBinReference(gpointer userData)
{
    auto *reference = static_cast<GWeakRef *>(userData);
    g_weak_ref_clear(reference);
    g_free(reference);
}

void raiseStreamingThreadPriority()
{
    const pid_t tid = pid_t(syscall(SYS_gettid));
    sched_param parameters{};
    parameters.sched_priority = 0;
    // Error-level GLib messages abort the process; a failed adjustment is only worth a warning.
    if (sched_setscheduler(tid, SCHED_OTHER, &parameters) != 0)
        g_warning("Failed to set scheduler settings");
    if (setpriority(PRIO_PROCESS, id_t(tid), -20) != 0)
        g_warning("Failed to set scheduler priority");
}

void udpsrcBinHandleMessage(GstBin *gstBin, GstMessage *message)
{
    auto *bin = reinterpret_cast<UdpSrcBin *>(gstBin);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_STREAM_STATUS) {
        GstStreamStatusType type = GST_STREAM_STATUS_TYPE_CREATE;
        gst_message_parse_stream_status(message, &type, nullptr);
        if (type == GST_STREAM_STATUS_TYPE_ENTER)
            raiseStreamingThreadPriority();
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ELEMENT) {
        const GstStructure *structure = gst_message_get_structure(message);
        if (structure && gst_structure_has_name(structure, "GstUDPSrcTimeout")
            && g_atomic_int_get(&bin->switchesSelector)
            && g_atomic_int_compare_and_exchange(&bin->fallback, 0, 1)) {
            GstObject *pipeline = gst_object_get_parent(GST_OBJECT(bin));
            setSelectorPad(GST_ELEMENT(pipeline), "sink_1");
            if (pipeline)
                gst_object_unref(pipeline);
            GstElement *source = GST_ELEMENT(GST_MESSAGE_SRC(message));
            GstPad *pad = gst_element_get_static_pad(source, "src");
            if (pad) {
                auto *reference = g_new0(GWeakRef, 1);
                g_weak_ref_init(reference, bin);
                gst_pad_add_probe(
                        pad,
                        GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                        firstBufferAfterTimeout, reference, freeBinReference);
                gst_object_unref(pad);
            }
        }
    }
    udpsrcParentClass->handle_message(gstBin, message);
}

void udpsrcBinClassInit(gpointer klass, gpointer)
{
    udpsrcParentClass = GST_BIN_CLASS(g_type_class_peek_parent(klass));
    GST_BIN_CLASS(klass)->handle_message = udpsrcBinHandleMessage;
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), "udpsrc wrapperbin", "Generic",
                                          "Wrapper bin for udpsrc", "corvane2 video backend");
}

void udpsrcBinInit(GTypeInstance *instance, gpointer)
{
    reinterpret_cast<UdpSrcBin *>(instance)->fallback = 0;
    reinterpret_cast<UdpSrcBin *>(instance)->switchesSelector = 1;
}

// Takes the old sink out of the bin; called without the object lock.
void detachSink(ErrorIgnoreSinkBin *bin, GstElement *sink)
{
    gst_ghost_pad_set_target(GST_GHOST_PAD(bin->sinkpad), nullptr);
    if (!sink)
        return;
    gst_bin_remove(GST_BIN(bin), sink); // the bin's reference goes with it
    gst_element_set_state(sink, GST_STATE_NULL);
    gst_object_unref(sink);
}

GstFlowReturn errorIgnoreChain(GstPad *pad, GstObject *parent, GstBuffer *buffer)
{
    auto *bin = reinterpret_cast<ErrorIgnoreSinkBin *>(parent);
    GST_OBJECT_LOCK(bin);
    GstElement *pending = bin->pending;
    bin->pending = nullptr;
    if (pending) {
        GstElement *old = bin->current;
        bin->current = pending;
        bin->reconfigure = 0;
        GST_OBJECT_UNLOCK(bin);
        detachSink(bin, old);
        // The bin takes a reference of its own; bin->current keeps ours.
        gst_bin_add(GST_BIN(bin), pending);
        GstPad *target = gst_element_get_static_pad(pending, "sink");
        if (target) {
            gst_ghost_pad_set_target(GST_GHOST_PAD(bin->sinkpad), target);
            gst_object_unref(target);
        }
        gst_element_sync_state_with_parent(pending);
    } else if (bin->reconfigure) {
        GstElement *old = bin->current;
        bin->current = nullptr;
        bin->reconfigure = 0;
        GST_OBJECT_UNLOCK(bin);
        detachSink(bin, old);
        gst_buffer_unref(buffer);
        return GST_FLOW_OK;
    } else {
        const bool hasSink = bin->current != nullptr;
        GST_OBJECT_UNLOCK(bin);
        if (!hasSink) {
            gst_buffer_unref(buffer);
            return GST_FLOW_OK;
        }
    }
    const GstFlowReturn result = gst_proxy_pad_chain_default(pad, parent, buffer);
    if (result != GST_FLOW_OK) {
        gst_ghost_pad_set_target(GST_GHOST_PAD(bin->sinkpad), nullptr);
        GST_OBJECT_LOCK(bin);
        GstElement *old = bin->current;
        bin->current = nullptr;
        GST_OBJECT_UNLOCK(bin);
        if (old) {
            gst_bin_remove(GST_BIN(bin), old);
            gst_element_set_state(old, GST_STATE_NULL);
            gst_object_unref(old);
        }
    }
    return GST_FLOW_OK;
}

void errorIgnoreHandleMessage(GstBin *gstBin, GstMessage *message)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        auto *bin = reinterpret_cast<ErrorIgnoreSinkBin *>(gstBin);
        GST_OBJECT_LOCK(bin);
        bin->reconfigure = 1;
        GST_OBJECT_UNLOCK(bin);
        gst_message_unref(message);
        return;
    }
    errorIgnoreParentClass->handle_message(gstBin, message);
}

void errorIgnoreDispose(GObject *object)
{
    auto *bin = reinterpret_cast<ErrorIgnoreSinkBin *>(object);
    GST_OBJECT_LOCK(bin);
    GstElement *pending = bin->pending;
    GstElement *current = bin->current;
    bin->pending = nullptr;
    bin->current = nullptr;
    GST_OBJECT_UNLOCK(bin);
    if (pending)
        gst_object_unref(pending);
    if (current)
        gst_object_unref(current); // the bin's own reference goes with its children
    G_OBJECT_CLASS(errorIgnoreParentClass)->dispose(object);
}

void errorIgnoreClassInit(gpointer klass, gpointer)
{
    errorIgnoreParentClass = GST_BIN_CLASS(g_type_class_peek_parent(klass));
    GST_BIN_CLASS(klass)->handle_message = errorIgnoreHandleMessage;
    G_OBJECT_CLASS(klass)->dispose = errorIgnoreDispose;
    gst_element_class_set_static_metadata(
            GST_ELEMENT_CLASS(klass), "Error ignore sink bin", "Generic",
            "Ignores error messages from the sink element inside the bin",
            "corvane2 video backend");
}

void errorIgnoreInit(GTypeInstance *instance, gpointer)
{
    auto *bin = reinterpret_cast<ErrorIgnoreSinkBin *>(instance);
    bin->current = nullptr;
    bin->pending = nullptr;
    bin->reconfigure = 0;
    bin->sinkpad = gst_ghost_pad_new_no_target("sink", GST_PAD_SINK);
    gst_pad_set_chain_function(bin->sinkpad, errorIgnoreChain);
    gst_element_add_pad(GST_ELEMENT(bin), bin->sinkpad);
}

GType registerBinType(const char *name, gsize classSize, GClassInitFunc classInit,
                      gsize instanceSize, GInstanceInitFunc instanceInit)
{
    GTypeInfo info{};
    info.class_size = guint16(classSize);
    info.class_init = classInit;
    info.instance_size = guint16(instanceSize);
    info.instance_init = instanceInit;
    return g_type_register_static(GST_TYPE_BIN, name, &info, GTypeFlags(0));
}

} // namespace

GType udpsrc_bin_get_type()
{
    static gsize type = 0;
    if (g_once_init_enter(&type)) {
        const GType registered =
                registerBinType("UdpSrcBin", sizeof(UdpSrcBinClass), udpsrcBinClassInit,
                                sizeof(UdpSrcBin), udpsrcBinInit);
        g_once_init_leave(&type, registered);
    }
    return GType(type);
}

GType error_ignore_sink_bin_get_type()
{
    static gsize type = 0;
    if (g_once_init_enter(&type)) {
        const GType registered =
                registerBinType("ErrorIgnoreSinkBin", sizeof(ErrorIgnoreSinkBinClass),
                                errorIgnoreClassInit, sizeof(ErrorIgnoreSinkBin), errorIgnoreInit);
        g_once_init_leave(&type, registered);
    }
    return GType(type);
}

void error_ignore_sink_bin_set_pending_sink(ErrorIgnoreSinkBin *bin, GstElement *sink)
{
    if (!bin)
        return;
    if (sink)
        gst_object_ref_sink(sink);
    GST_OBJECT_LOCK(bin);
    bin->reconfigure = 1;
    GstElement *previous = bin->pending;
    bin->pending = sink;
    GST_OBJECT_UNLOCK(bin);
    if (previous)
        gst_object_unref(previous);
}

namespace Velk::Multimedia {

void registerStreamBins()
{
    static gsize done = 0;
    if (g_once_init_enter(&done)) {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        gst_element_register(nullptr, "udpsrc-bin", GST_RANK_NONE, udpsrc_bin_get_type());
        gst_element_register(nullptr, "error-ignore-sink-bin", GST_RANK_NONE,
                             error_ignore_sink_bin_get_type());
        g_once_init_leave(&done, 1);
    }
}

} // namespace Velk::Multimedia
