#include "libsnapshot/snapshot.h"

#include "libsnapshot/interestingimagefilter.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <stdlib.h>
#include <string.h>

GST_DEBUG_CATEGORY_STATIC(snapshot_debug);
#define GST_CAT_DEFAULT snapshot_debug

struct _Snapshot
{
    gint refcount;
    GMutex lock;
    gchar *filename;
    gint width;
    gint height;
    gint max_probe_ms;
    SnapshotDoneCallback done_cb;
    gpointer user_data;
    GDestroyNotify destroy_notify;
    SnapshotStatus status;
    GstElement *pipeline;
    /* Streaming threads start the elements they plug under the plug lock, and only while the
     * runner has not begun the teardown; the runner sets tearing_down under it. Otherwise an
     * element could be starting while the bin deactivates its peer, and both would wait. */
    GMutex plug_lock;
    gboolean tearing_down;
    gint has_video_stream;
    GstBuffer *buffer;
    GstMapInfo map;
    SnapshotError error_kind;
    gchar *error_message;
};

/* The queue lock guards the queue and the runner handle. Lock order: a job's lock before the
 * queue lock; the runner never holds the queue lock while it takes a job's lock. */
static GMutex snapshot_queue_lock;
static GCond snapshot_queue_cond;
static GQueue snapshot_queue = G_QUEUE_INIT;
static GThread *snapshot_runner_thread = NULL;
static gint snapshot_job_timeout_ms = 120000;

#define SNAPSHOT_PNG_COMPRESSION 1u
#define SNAPSHOT_RUNNER_IDLE_US (5 * G_TIME_SPAN_SECOND)
/* How long the runner waits for a pipeline to come down before it leaves it to its driver. */
#define SNAPSHOT_TEARDOWN_GRACE_US (1 * G_TIME_SPAN_SECOND)

/* A job's pipeline changes state on a thread of its own. Opening a source that stalls (a FIFO
 * without a writer, a mount that stopped answering) or stopping one stuck in a read can block
 * for as long as the source does; the runner must still end the job on time, cancels must
 * return at once, and the jobs behind must run. The driver starts the pipeline, waits until
 * the runner is done with it, takes it down and lets go of it, however long that takes. */
typedef struct
{
    gint refcount;
    GMutex lock;
    GCond cond;
    gboolean stop;
    gboolean stopped;
    Snapshot *job;
    GstElement *pipeline;
} SnapshotDriver;

static void snapshot_ensure_initialized(void)
{
    static gsize once = 0;
    if (g_once_init_enter(&once)) {
        if (!gst_is_initialized())
            gst_init(NULL, NULL);
        GST_DEBUG_CATEGORY_INIT(snapshot_debug, "snapshot", 0, "Snapshot job library");
        g_once_init_leave(&once, 1);
    }
}

/* A guard on the job's status, read under its lock; a failed one is reported as GLib reports
 * its own guards, naming the condition as the caller states it. */
static gboolean snapshot_status_guard(Snapshot *snapshot, SnapshotStatus wanted,
                                      const char *function, const char *condition)
{
    g_mutex_lock(&snapshot->lock);
    const gboolean holds = snapshot->status == wanted;
    g_mutex_unlock(&snapshot->lock);
    if (!holds)
        g_return_if_fail_warning(G_LOG_DOMAIN, function, condition);
    return holds;
}

static void snapshot_free(Snapshot *snapshot)
{
    g_free(snapshot->filename);
    if (snapshot->user_data && snapshot->destroy_notify)
        snapshot->destroy_notify(snapshot->user_data);
    if (snapshot->pipeline)
        gst_object_unref(snapshot->pipeline);
    if (snapshot->buffer) {
        gst_buffer_unmap(snapshot->buffer, &snapshot->map);
        gst_buffer_unref(snapshot->buffer);
    }
    g_free(snapshot->error_message);
    g_mutex_clear(&snapshot->plug_lock);
    g_mutex_clear(&snapshot->lock);
    GST_DEBUG("snapshot %p freed", (void *)snapshot);
    g_free(snapshot);
}

/* The count is read atomically; the report names the condition as the caller states it. */
static gboolean snapshot_refcount_guard(Snapshot *snapshot, const char *function)
{
    if (g_atomic_int_get(&snapshot->refcount) > 0)
        return TRUE;
    g_return_if_fail_warning(G_LOG_DOMAIN, function, "snapshot->refcount > 0");
    return FALSE;
}

Snapshot *snapshot_ref(Snapshot *snapshot)
{
    g_return_val_if_fail(snapshot != NULL, NULL);
    if (!snapshot_refcount_guard(snapshot, G_STRFUNC))
        return NULL;
    g_atomic_int_inc(&snapshot->refcount);
    return snapshot;
}

void snapshot_unref(Snapshot *snapshot)
{
    g_return_if_fail(snapshot != NULL);
    if (!snapshot_refcount_guard(snapshot, G_STRFUNC))
        return;
    if (g_atomic_int_dec_and_test(&snapshot->refcount))
        snapshot_free(snapshot);
}

/* The streaming threads' handlers have ended before their connections go: the pipeline's
 * teardown joins those threads. */
static void snapshot_unref_closure(gpointer snapshot, GClosure *closure)
{
    (void)closure;
    snapshot_unref(snapshot);
}

static void snapshot_set_error(Snapshot *job, SnapshotError kind, gchar *message)
{
    job->status = SNAPSHOT_STATUS_ERROR;
    job->error_kind = kind;
    g_free(job->error_message);
    job->error_message = message;
}

/* Elements that never made it into the pipeline. */
static void snapshot_release_elements(GstElement **elements, guint count)
{
    for (guint i = 0; i < count; ++i) {
        if (elements[i])
            gst_object_unref(gst_object_ref_sink(elements[i]));
    }
}

/* Takes the plug lock unless the runner is taking the pipeline down; the caller releases it. */
static gboolean snapshot_begin_plugging(Snapshot *job)
{
    g_mutex_lock(&job->plug_lock);
    if (!job->tearing_down)
        return TRUE;
    g_mutex_unlock(&job->plug_lock);
    return FALSE;
}

static void snapshot_stop_child(const GValue *item, gpointer user_data)
{
    (void)user_data;
    gst_element_set_state(GST_ELEMENT(g_value_get_object(item)), GST_STATE_NULL);
}

/* No element is started once the teardown begins; then the pipeline to NULL, and every child
 * once more, for one a streaming thread added after the bin went through its children. */
static void snapshot_stop_pipeline(Snapshot *job, GstElement *pipeline)
{
    g_mutex_lock(&job->plug_lock);
    job->tearing_down = TRUE;
    g_mutex_unlock(&job->plug_lock);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    GstIterator *children = gst_bin_iterate_elements(GST_BIN(pipeline));
    while (gst_iterator_foreach(children, snapshot_stop_child, NULL) == GST_ITERATOR_RESYNC)
        gst_iterator_resync(children);
    gst_iterator_free(children);
}

static void snapshot_driver_unref(SnapshotDriver *driver)
{
    if (!g_atomic_int_dec_and_test(&driver->refcount))
        return;
    gst_object_unref(driver->pipeline);
    snapshot_unref(driver->job);
    g_cond_clear(&driver->cond);
    g_mutex_clear(&driver->lock);
    g_free(driver);
}

static gpointer snapshot_drive_pipeline(gpointer data)
{
    SnapshotDriver *driver = data;
    gst_element_set_state(driver->pipeline, GST_STATE_PLAYING);
    g_mutex_lock(&driver->lock);
    while (!driver->stop)
        g_cond_wait(&driver->cond, &driver->lock);
    g_mutex_unlock(&driver->lock);
    snapshot_stop_pipeline(driver->job, driver->pipeline);
    g_mutex_lock(&driver->lock);
    driver->stopped = TRUE;
    g_cond_broadcast(&driver->cond);
    g_mutex_unlock(&driver->lock);
    GST_DEBUG("Pipeline of snapshot job %p is down", (void *)driver->job);
    snapshot_driver_unref(driver);
    return NULL;
}

/* A driver that starts the job's pipeline; NULL when no thread can be had. */
static SnapshotDriver *snapshot_start_driver(Snapshot *job, GstElement *pipeline)
{
    SnapshotDriver *driver = g_new0(SnapshotDriver, 1);
    driver->refcount = 2; /* the runner's and the driver thread's */
    g_mutex_init(&driver->lock);
    g_cond_init(&driver->cond);
    driver->job = snapshot_ref(job);
    driver->pipeline = gst_object_ref(pipeline);
    GThread *thread = g_thread_try_new("snapshot-pipeline", snapshot_drive_pipeline, driver, NULL);
    if (!thread) {
        driver->refcount = 1;
        snapshot_driver_unref(driver);
        return NULL;
    }
    g_thread_unref(thread);
    return driver;
}

/* Tells the driver to take the pipeline down and waits a little for it: a normal teardown
 * takes moments, and the file is then closed before the job reports. One stuck on its source
 * is left to finish by itself. */
static void snapshot_stop_driver(SnapshotDriver *driver)
{
    g_mutex_lock(&driver->lock);
    driver->stop = TRUE;
    g_cond_broadcast(&driver->cond);
    const gint64 deadline = g_get_monotonic_time() + SNAPSHOT_TEARDOWN_GRACE_US;
    while (!driver->stopped && g_cond_wait_until(&driver->cond, &driver->lock, deadline))
        ;
    const gboolean stopped = driver->stopped;
    g_mutex_unlock(&driver->lock);
    if (!stopped)
        GST_WARNING("Pipeline of snapshot job %p is stuck on its source; leaving it behind",
                    (void *)driver->job);
    snapshot_driver_unref(driver);
}

/* A video that starts later than its timeline (an edit list with an empty first stretch) sends
 * a gap first; the sink would preroll on it without a picture. */
static GstPadProbeReturn snapshot_drop_gap(GstPad *pad, GstPadProbeInfo *info, gpointer user_data)
{
    (void)pad;
    (void)user_data;
    return GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_GAP ? GST_PAD_PROBE_DROP
                                                                         : GST_PAD_PROBE_OK;
}

static void snapshot_plug_video_stream(GstElement *demuxer, GstPad *pad, gpointer user_data)
{
    Snapshot *job = user_data;
    GstCaps *caps = gst_pad_get_current_caps(pad);
    if (!caps) {
        GST_WARNING("Demuxer pad without caps!");
        return;
    }
    const GstStructure *structure = gst_caps_get_structure(caps, 0);
    const gchar *parser_name = NULL;
    const gchar *decoder_name = NULL;
    gboolean system_stream = TRUE;
    gint mpeg_version = 0;
    if (gst_structure_has_name(structure, "video/mpeg")
        && gst_structure_get_boolean(structure, "systemstream", &system_stream) && !system_stream
        && gst_structure_get_int(structure, "mpegversion", &mpeg_version)
        && (mpeg_version == 1 || mpeg_version == 2)) {
        parser_name = "mpegvideoparse";
        decoder_name = "avdec_mpeg2video";
    } else if (gst_structure_has_name(structure, "video/x-h264")) {
        parser_name = "h264parse";
        decoder_name = "avdec_h264";
    }
    if (!parser_name) {
        GST_DEBUG("Ignoring stream %" GST_PTR_FORMAT " of snapshot %p", caps, (void *)job);
        gst_caps_unref(caps);
        return;
    }
    gst_caps_unref(caps);
    if (g_atomic_int_get(&job->has_video_stream)) {
        GST_WARNING("More than one video stream for snapshot %p!", (void *)job);
        return;
    }
    GST_INFO("Plugging parser %s and decoder %s for snapshot %p", parser_name, decoder_name,
             (void *)job);

    enum { PARSER, DECODER, CONVERT, FILTER, CONVERT2, SCALE, PNGENC, APPSINK, ELEMENT_COUNT };
    GstElement *elements[ELEMENT_COUNT];
    elements[PARSER] = gst_element_factory_make(parser_name, NULL);
    elements[DECODER] = gst_element_factory_make(decoder_name, NULL);
    elements[CONVERT] = gst_element_factory_make("videoconvert", NULL);
    elements[FILTER] = g_object_new(INTERESTING_IMAGE_FILTER_TYPE, NULL);
    elements[CONVERT2] = gst_element_factory_make("videoconvert", NULL);
    elements[SCALE] = gst_element_factory_make("videoscale", NULL);
    elements[PNGENC] = gst_element_factory_make("pngenc", NULL);
    elements[APPSINK] = gst_element_factory_make("appsink", "appsink");
    const gchar *names[ELEMENT_COUNT] = {parser_name,    decoder_name, "videoconvert", NULL,
                                         "videoconvert", "videoscale", "pngenc",       "appsink"};
    for (guint i = 0; i < ELEMENT_COUNT; ++i) {
        if (!elements[i]) {
            GST_ELEMENT_ERROR(demuxer, CORE, MISSING_PLUGIN, (NULL),
                              ("Failed to create %s element, check your installation!",
                               names[i] ? names[i] : "interesting image filter"));
            snapshot_release_elements(elements, ELEMENT_COUNT);
            return;
        }
    }

    GstCaps *png_caps =
            gst_caps_new_simple("image/png", "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, NULL);
    if (job->width > 0)
        gst_caps_set_simple(png_caps, "width", G_TYPE_INT, job->width, NULL);
    if (job->height > 0)
        gst_caps_set_simple(png_caps, "height", G_TYPE_INT, job->height, NULL);
    /* One frame is all that is needed; later ones would only be decoded for nothing. */
    g_object_set(elements[APPSINK], "caps", png_caps, "max-buffers", 1, NULL);
    gst_caps_unref(png_caps);
    GstPad *sink_pad = gst_element_get_static_pad(elements[APPSINK], "sink");
    gst_pad_add_probe(sink_pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, snapshot_drop_gap, NULL, NULL);
    gst_object_unref(sink_pad);
    /* A job wants the first good frame soon: frame threads would take in a frame per thread
     * before giving out any. The PNG is mostly decoded again at once, so zlib's quickest level
     * is worth its larger file: the 1080p encode takes less than half the time. */
    g_object_set(elements[DECODER], "max-threads", 1, NULL);
    g_object_set(elements[PNGENC], "compression-level", SNAPSHOT_PNG_COMPRESSION, NULL);
    if (job->max_probe_ms != -1)
        INTERESTING_IMAGE_FILTER(elements[FILTER])->max_probe_length =
                (GstClockTime)job->max_probe_ms * GST_MSECOND;

    GstBin *pipeline = GST_BIN(GST_ELEMENT_PARENT(demuxer));
    for (guint i = 0; i < ELEMENT_COUNT; ++i)
        gst_bin_add(pipeline, elements[i]);
    GstPad *parser_sink = gst_element_get_static_pad(elements[PARSER], "sink");
    const GstPadLinkReturn linked = gst_pad_link(pad, parser_sink);
    gst_object_unref(parser_sink);
    if (linked != GST_PAD_LINK_OK) {
        GST_ELEMENT_ERROR(demuxer, CORE, FAILED, (NULL),
                          ("Failed to link demuxer to %s.", parser_name));
        return;
    }
    if (!gst_element_link_many(elements[PARSER], elements[DECODER], elements[CONVERT],
                               elements[FILTER], elements[CONVERT2], elements[SCALE],
                               elements[PNGENC], elements[APPSINK], NULL)) {
        GST_ELEMENT_ERROR(demuxer, CORE, FAILED, (NULL),
                          ("Failed to link %s, %s, vconv, iif, vconv, vscale, pngenc, appsink.",
                           parser_name, decoder_name));
        return;
    }

    /* From the sink backwards, so no element pushes into one that is not ready. */
    gchar *decoder_text =
            g_strdup_printf("Failed to set video decoder %s into playing state", decoder_name);
    gchar *parser_text = g_strdup_printf("Failed to set parser %s into playing state", parser_name);
    const gchar *failures[ELEMENT_COUNT] = {parser_text,
                                            decoder_text,
                                            "Failed to set videoconvert into playing state",
                                            "Failed to set ii filter into playing state",
                                            "Failed to set videoconvert into playing state",
                                            "Failed to set videoscale into playing state",
                                            "Failed to set pngenc into playing state",
                                            "Failed to set appsink into playing state"};
    gboolean started = snapshot_begin_plugging(job);
    const gboolean plugging = started;
    for (gint i = ELEMENT_COUNT - 1; i >= 0 && started; --i) {
        if (gst_element_set_state(elements[i], GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            GST_ELEMENT_ERROR(pipeline, CORE, STATE_CHANGE, (NULL), ("%s", failures[i]));
            started = FALSE;
        }
    }
    if (plugging)
        g_mutex_unlock(&job->plug_lock);
    g_free(decoder_text);
    g_free(parser_text);
    if (started)
        g_atomic_int_set(&job->has_video_stream, 1);
}

static void snapshot_demuxer_no_more_pads(GstElement *demuxer, gpointer user_data)
{
    Snapshot *job = user_data;
    if (!g_atomic_int_get(&job->has_video_stream))
        GST_ELEMENT_ERROR(demuxer, STREAM, FORMAT, (NULL),
                          ("No supported video track found in file."));
}

static void snapshot_plug_demuxer(GstElement *typefind, guint probability, GstCaps *caps,
                                  gpointer user_data)
{
    Snapshot *job = user_data;
    GST_DEBUG("Found type %" GST_PTR_FORMAT " with probability %u", caps, probability);
    const gchar *type = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    const gchar *demuxer_name = NULL;
    if (g_strcmp0(type, "video/x-msvideo") == 0)
        demuxer_name = "avidemux";
    else if (g_strcmp0(type, "video/quicktime") == 0)
        demuxer_name = "qtdemux";
    else if (g_strcmp0(type, "video/x-matroska") == 0)
        demuxer_name = "matroskademux";
    if (!demuxer_name) {
        GST_ELEMENT_ERROR(typefind, STREAM, FORMAT, (NULL),
                          ("Unsupported container format: %s", type));
        return;
    }
    GST_INFO("Plugging demuxer %s for snapshot %p", demuxer_name, (void *)job);
    GstElement *demuxer = gst_element_factory_make(demuxer_name, NULL);
    if (!demuxer) {
        GST_ELEMENT_ERROR(typefind, CORE, MISSING_PLUGIN, (NULL),
                          ("Failed to create demuxer element %s.", demuxer_name));
        return;
    }
    g_atomic_int_set(&job->has_video_stream, 0);
    g_signal_connect_data(demuxer, "pad-added", G_CALLBACK(snapshot_plug_video_stream),
                          snapshot_ref(job), snapshot_unref_closure, 0);
    g_signal_connect_data(demuxer, "no-more-pads", G_CALLBACK(snapshot_demuxer_no_more_pads),
                          snapshot_ref(job), snapshot_unref_closure, 0);
    /* Started by this thread only. The runner's start of the pipeline may still be going
     * through the bin's children: it would start the demuxer too, whose pull-mode activation
     * waits for the typefind stream lock this thread holds, while this thread waits for the
     * demuxer's state lock. The teardown stops every child by itself. */
    gst_element_set_locked_state(demuxer, TRUE);
    gst_bin_add(GST_BIN(GST_ELEMENT_PARENT(typefind)), demuxer);
    if (!gst_element_link(typefind, demuxer)) {
        GST_ELEMENT_ERROR(demuxer, CORE, FAILED, (NULL),
                          ("Failed to link demuxer %s to typefind element.", demuxer_name));
        return;
    }
    if (!snapshot_begin_plugging(job))
        return;
    if (gst_element_set_state(demuxer, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        GST_ELEMENT_ERROR(demuxer, CORE, STATE_CHANGE, (NULL),
                          ("Failed to set demuxer %s into playing state", demuxer_name));
    g_mutex_unlock(&job->plug_lock);
}

static void snapshot_take_error(Snapshot *job, GstMessage *message)
{
    if (job->error_kind != SNAPSHOT_ERROR_NONE) {
        job->status = SNAPSHOT_STATUS_ERROR;
        return;
    }
    GError *error = NULL;
    gchar *debug = NULL;
    gst_message_parse_error(message, &error, &debug);
    SnapshotError kind = SNAPSHOT_ERROR_OTHER;
    if (error->domain == GST_STREAM_ERROR && error->code == GST_STREAM_ERROR_FORMAT) {
        kind = SNAPSHOT_ERROR_UNSUPPORTED_FORMAT;
    } else if (error->domain == GST_CORE_ERROR) {
        kind = SNAPSHOT_ERROR_PIPELINE;
    } else if (error->domain == GST_RESOURCE_ERROR && error->code == GST_RESOURCE_ERROR_NOT_FOUND) {
        GST_INFO("Snapshot job %p: no snapshot image", (void *)job);
        kind = SNAPSHOT_ERROR_NO_INTERESTING_IMAGE;
    }
    g_error_free(error);
    snapshot_set_error(job, kind, debug);
}

static void snapshot_take_image(Snapshot *job)
{
    GST_INFO("Snapshot job %p pipeline prerolled", (void *)job);
    GstElement *sink = gst_bin_get_by_name(GST_BIN(job->pipeline), "appsink");
    GstSample *sample = sink ? gst_app_sink_try_pull_preroll(GST_APP_SINK(sink), 0) : NULL;
    if (sink)
        gst_object_unref(sink);
    if (!sample) {
        GST_WARNING("Snapshot job %p: no snapshot image", (void *)job);
        snapshot_set_error(job, SNAPSHOT_ERROR_NO_INTERESTING_IMAGE, NULL);
        return;
    }
    GST_INFO("Snapshot job %p: got image", (void *)job);
    job->buffer = gst_buffer_ref(gst_sample_get_buffer(sample));
    gst_sample_unref(sample);
    if (!gst_buffer_map(job->buffer, &job->map, GST_MAP_READ)) {
        gst_buffer_unref(job->buffer);
        job->buffer = NULL;
        snapshot_set_error(job, SNAPSHOT_ERROR_OTHER, g_strdup("Cannot map the PNG buffer"));
        return;
    }
    job->status = SNAPSHOT_STATUS_SUCCESS;
}

static void snapshot_run_job(Snapshot *job)
{
    GST_INFO("Got snapshot job %p: %s @ %ux%u", (void *)job, job->filename, (guint)job->width,
             (guint)job->height);
    g_mutex_lock(&job->lock);
    /* A cancel between taking the queue's head and locking the job has already removed it. */
    if (job->status != SNAPSHOT_STATUS_PENDING) {
        g_mutex_unlock(&job->lock);
        return;
    }

    GstElement *pipeline = gst_pipeline_new(NULL);
    GstElement *source = gst_element_factory_make("filesrc", NULL);
    GstElement *typefind = gst_element_factory_make("typefind", NULL);
    if (!pipeline || !source || !typefind) {
        const gchar *missing = !typefind ? "typefind" : !source ? "filesrc" : "pipeline";
        GST_ERROR("Failed to create %s, check your installation!", missing);
        GstElement *created[] = {pipeline, source, typefind};
        snapshot_release_elements(created, G_N_ELEMENTS(created));
        snapshot_set_error(job, SNAPSHOT_ERROR_PIPELINE,
                           g_strdup_printf("Failed to create %s", missing));
    } else {
        g_object_set(source, "location", job->filename, NULL);
        g_signal_connect_data(typefind, "have-type", G_CALLBACK(snapshot_plug_demuxer),
                              snapshot_ref(job), snapshot_unref_closure, 0);
        gst_bin_add_many(GST_BIN(pipeline), source, typefind, NULL);
        gst_element_link(source, typefind);
        job->pipeline = pipeline;
        GST_INFO("Running job %p for %s", (void *)job, job->filename);
        /* Read before the running callback: a time-out set from there applies to the next job. */
        const gint timeout_ms = g_atomic_int_get(&snapshot_job_timeout_ms);
        job->status = SNAPSHOT_STATUS_RUNNING;
        job->done_cb(job, SNAPSHOT_STATUS_RUNNING, job->user_data);

        GstBus *bus = gst_element_get_bus(pipeline);
        SnapshotDriver *driver = snapshot_start_driver(job, pipeline);
        g_mutex_unlock(&job->lock);
        /* The job's time runs from here, whatever its source does on the driver's thread. */
        GstMessage *message = driver ? gst_bus_timed_pop_filtered(
                                              bus, (GstClockTime)timeout_ms * GST_MSECOND,
                                              GST_MESSAGE_ERROR | GST_MESSAGE_ASYNC_DONE
                                                      | GST_MESSAGE_APPLICATION)
                                     : NULL;
        g_mutex_lock(&job->lock);

        if (job->status == SNAPSHOT_STATUS_CANCELLED) {
            /* Whatever ended the wait, a cancel that came first wins. */
            GST_INFO("snapshot job %p cancelled", (void *)job);
        } else if (!driver) {
            GST_ERROR("Cannot start a thread for the pipeline of snapshot job %p", (void *)job);
            snapshot_set_error(job, SNAPSHOT_ERROR_PIPELINE,
                               g_strdup("Cannot start a thread for the pipeline"));
        } else if (!message) {
            GST_WARNING("Snapshot job %p timed out after %d ms", (void *)job, timeout_ms);
            snapshot_set_error(job, SNAPSHOT_ERROR_OTHER,
                               g_strdup_printf("Snapshot job timed out after %d ms", timeout_ms));
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_APPLICATION) {
            GST_WARNING("Unexpected application message");
            snapshot_set_error(job, SNAPSHOT_ERROR_OTHER,
                               g_strdup("Unexpected application message"));
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE) {
            snapshot_take_image(job);
        } else {
            snapshot_take_error(job, message);
        }
        if (message)
            gst_message_unref(message);
        gst_object_unref(bus);
        /* From here on a cancel finds no pipeline to post to. */
        job->pipeline = NULL;
        g_mutex_unlock(&job->lock);
        if (driver)
            snapshot_stop_driver(driver);
        else
            snapshot_stop_pipeline(job, pipeline); /* never started: nothing to wait for */
        gst_object_unref(pipeline);
        g_mutex_lock(&job->lock);
    }

    const SnapshotStatus status = job->status;
    g_mutex_unlock(&job->lock);
    GST_INFO("Notifying snapshot job %p, status %d (%s)", (void *)job, status, job->filename);
    if (status != SNAPSHOT_STATUS_CANCELLED)
        job->done_cb(job, status, job->user_data);
    GST_DEBUG("Done with snapshot job %p", (void *)job);
}

static gpointer snapshot_run_jobs(gpointer data)
{
    (void)data;
    GST_DEBUG("Entering job runner thread");
    g_mutex_lock(&snapshot_queue_lock);
    for (;;) {
        Snapshot *job;
        while ((job = g_queue_peek_head(&snapshot_queue)) != NULL) {
            /* The runner's own reference: a cancel may drop the queue's meanwhile. */
            snapshot_ref(job);
            g_mutex_unlock(&snapshot_queue_lock);
            snapshot_run_job(job);
            g_mutex_lock(&snapshot_queue_lock);
            const gboolean was_queued = g_queue_remove(&snapshot_queue, job);
            g_mutex_unlock(&snapshot_queue_lock);
            if (was_queued)
                snapshot_unref(job);
            snapshot_unref(job);
            g_mutex_lock(&snapshot_queue_lock);
            GST_DEBUG("Checking for more jobs..");
        }
        GST_DEBUG("Waiting for more jobs..");
        const gint64 deadline = g_get_monotonic_time() + SNAPSHOT_RUNNER_IDLE_US;
        gboolean woken = TRUE;
        while (g_queue_is_empty(&snapshot_queue) && woken)
            woken = g_cond_wait_until(&snapshot_queue_cond, &snapshot_queue_lock, deadline);
        if (g_queue_is_empty(&snapshot_queue))
            break;
    }
    GST_DEBUG("No more jobs, stopping runner thread.");
    g_thread_unref(snapshot_runner_thread);
    snapshot_runner_thread = NULL;
    g_mutex_unlock(&snapshot_queue_lock);
    GST_DEBUG("Leaving job runner thread");
    return NULL;
}

Snapshot *snapshot_new_async(const char *filename, int width, int height, int max_probe_ms,
                             SnapshotDoneCallback done_cb, void *user_data,
                             GDestroyNotify destroy_notify)
{
    g_return_val_if_fail(filename != NULL, NULL);
    g_return_val_if_fail(done_cb != NULL, NULL);
    snapshot_ensure_initialized();

    Snapshot *job = g_new0(Snapshot, 1);
    job->refcount = 1;
    g_mutex_init(&job->lock);
    g_mutex_init(&job->plug_lock);
    job->filename = g_strdup(filename);
    job->width = width;
    job->height = height;
    job->max_probe_ms = max_probe_ms;
    job->done_cb = done_cb;
    job->user_data = user_data;
    job->destroy_notify = destroy_notify;
    job->status = SNAPSHOT_STATUS_PENDING;

    g_mutex_lock(&snapshot_queue_lock);
    g_queue_push_tail(&snapshot_queue, snapshot_ref(job));
    g_cond_signal(&snapshot_queue_cond);
    if (!snapshot_runner_thread)
        snapshot_runner_thread = g_thread_new("snapshot-job-runner", snapshot_run_jobs, NULL);
    g_mutex_unlock(&snapshot_queue_lock);
    return job;
}

void snapshot_cancel(Snapshot *snapshot)
{
    g_return_if_fail(snapshot != NULL);
    snapshot_ensure_initialized();
    gboolean release_queue_reference = FALSE;
    g_mutex_lock(&snapshot->lock);
    GST_INFO("Request to cancel job %p, status %d", (void *)snapshot, snapshot->status);
    switch (snapshot->status) {
    case SNAPSHOT_STATUS_PENDING:
        g_mutex_lock(&snapshot_queue_lock);
        release_queue_reference = g_queue_remove(&snapshot_queue, snapshot);
        g_mutex_unlock(&snapshot_queue_lock);
        if (release_queue_reference) {
            snapshot->status = SNAPSHOT_STATUS_CANCELLED;
            GST_INFO("Cancelled pending job %p", (void *)snapshot);
        } else {
            GST_ERROR("Couldn't find pending job %p in job queue!", (void *)snapshot);
        }
        break;
    case SNAPSHOT_STATUS_RUNNING:
        GST_INFO("Stopping currently running job %p...", (void *)snapshot);
        snapshot->status = SNAPSHOT_STATUS_CANCELLED;
        gst_element_post_message(snapshot->pipeline,
                                 gst_message_new_application(GST_OBJECT(snapshot->pipeline),
                                                             gst_structure_new_empty("cancel")));
        break;
    case SNAPSHOT_STATUS_CANCELLED:
        GST_INFO("Job %p was already cancelled", (void *)snapshot);
        break;
    default:
        GST_INFO("Job %p was already finished, leaving as is", (void *)snapshot);
        break;
    }
    g_mutex_unlock(&snapshot->lock);
    if (release_queue_reference)
        snapshot_unref(snapshot);
}

void snapshot_cancel_all(void)
{
    snapshot_ensure_initialized();
    GST_INFO("Cancelling all pending jobs");
    g_mutex_lock(&snapshot_queue_lock);
    GList *jobs = NULL;
    for (GList *link = snapshot_queue.head; link; link = link->next)
        jobs = g_list_prepend(jobs, snapshot_ref(link->data));
    g_mutex_unlock(&snapshot_queue_lock);
    jobs = g_list_reverse(jobs);
    for (GList *link = jobs; link; link = link->next) {
        snapshot_cancel(link->data);
        snapshot_unref(link->data);
    }
    g_list_free(jobs);
}

const char *snapshot_get_filename(Snapshot *snapshot)
{
    g_return_val_if_fail(snapshot != NULL, NULL);
    return snapshot->filename;
}

const guint8 *snapshot_get_image_data(Snapshot *snapshot, size_t *p_size)
{
    g_return_val_if_fail(snapshot != NULL, NULL);
    g_return_val_if_fail(p_size != NULL, NULL);
    if (!snapshot_status_guard(snapshot, SNAPSHOT_STATUS_SUCCESS, G_STRFUNC,
                               "snapshot->status == SNAPSHOT_STATUS_SUCCESS"))
        return NULL;
    g_mutex_lock(&snapshot->lock);
    *p_size = snapshot->map.size;
    const guint8 *data = snapshot->map.size > 0 ? snapshot->map.data : NULL;
    g_mutex_unlock(&snapshot->lock);
    GST_DEBUG("Snapshot %p has %zu bytes of image data", (void *)snapshot, *p_size);
    return data;
}

SnapshotError snapshot_get_error(Snapshot *snapshot, char **error_message)
{
    g_return_val_if_fail(snapshot != NULL, SNAPSHOT_ERROR_NONE);
    if (!snapshot_status_guard(snapshot, SNAPSHOT_STATUS_ERROR, G_STRFUNC,
                               "snapshot->status == SNAPSHOT_STATUS_ERROR"))
        return SNAPSHOT_ERROR_NONE;
    g_mutex_lock(&snapshot->lock);
    if (error_message)
        *error_message = snapshot->error_message ? strdup(snapshot->error_message) : NULL;
    const SnapshotError kind = snapshot->error_kind;
    g_mutex_unlock(&snapshot->lock);
    return kind;
}

void snapshot_set_job_timeout(int timeout_ms)
{
    if (timeout_ms > 0)
        g_atomic_int_set(&snapshot_job_timeout_ms, timeout_ms);
}

int snapshot_get_job_timeout(void)
{
    return g_atomic_int_get(&snapshot_job_timeout_ms);
}
