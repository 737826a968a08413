#ifndef LIBSNAPSHOT_SNAPSHOT_H
#define LIBSNAPSHOT_SNAPSHOT_H

#include "libsnapshot/libsnapshot_export.h"

#include <glib-object.h>
#include <stddef.h>

G_BEGIN_DECLS

/* A PNG of the first interesting frame of a video file, made in the background. Jobs run one
 * after another on one runner thread; the done callback is called there. Every function may be
 * called from any thread. */

typedef struct _Snapshot Snapshot;

typedef enum {
    SNAPSHOT_STATUS_PENDING = 1,
    SNAPSHOT_STATUS_RUNNING = 2,
    SNAPSHOT_STATUS_CANCELLED = 3,
    SNAPSHOT_STATUS_SUCCESS = 4,
    SNAPSHOT_STATUS_ERROR = 5
} SnapshotStatus;

typedef enum {
    SNAPSHOT_ERROR_NONE = 0,
    SNAPSHOT_ERROR_UNSUPPORTED_FORMAT = 1,
    SNAPSHOT_ERROR_PIPELINE = 2,
    SNAPSHOT_ERROR_NO_INTERESTING_IMAGE = 3,
    SNAPSHOT_ERROR_OTHER = 4
} SnapshotError;

/* Called once with SNAPSHOT_STATUS_RUNNING (the job is locked then: do not cancel it or read
 * its result) and once with the final status; never for a job that ends cancelled. */
typedef void (*SnapshotDoneCallback)(Snapshot *snapshot, SnapshotStatus status, void *user_data);

/* width or height below 1 leaves that dimension free; max_probe_ms -1 keeps the filter's
 * default. The caller owns the returned reference. */
LIBSNAPSHOT_EXPORT Snapshot *snapshot_new_async(const char *filename, int width, int height,
                                                int max_probe_ms, SnapshotDoneCallback done_cb,
                                                void *user_data, GDestroyNotify destroy_notify);
LIBSNAPSHOT_EXPORT Snapshot *snapshot_ref(Snapshot *snapshot);
LIBSNAPSHOT_EXPORT void snapshot_unref(Snapshot *snapshot);
LIBSNAPSHOT_EXPORT void snapshot_cancel(Snapshot *snapshot);
LIBSNAPSHOT_EXPORT void snapshot_cancel_all(void);
LIBSNAPSHOT_EXPORT const char *snapshot_get_filename(Snapshot *snapshot);
/* The PNG bytes of a successful job, valid while the job lives. */
LIBSNAPSHOT_EXPORT const guint8 *snapshot_get_image_data(Snapshot *snapshot, size_t *p_size);
/* The kind of a failed job; the text, when asked for, is freed by the caller with free(). */
LIBSNAPSHOT_EXPORT SnapshotError snapshot_get_error(Snapshot *snapshot, char **error_message);

/* The longest a job may run before it ends with SNAPSHOT_ERROR_OTHER, in milliseconds of
 * wall-clock time (default 120,000); a stalled file then cannot hold up the jobs behind it.
 * Applies to jobs that start afterwards; values below 1 are ignored. */
LIBSNAPSHOT_EXPORT void snapshot_set_job_timeout(int timeout_ms);
LIBSNAPSHOT_EXPORT int snapshot_get_job_timeout(void);

LIBSNAPSHOT_EXPORT GType interesting_image_filter_get_type(void);

/* The command-line program do-snapshot. */
LIBSNAPSHOT_EXPORT int do_snapshot_main(int argc, char **argv);

G_END_DECLS

#endif
