/* The public header used from C: guards, one snapshot, a cancelled pending job. */
#include "cclip.h"

#include "libsnapshot/snapshot.h"

#include <stdio.h>
#include <string.h>

static GMutex lock;
static GCond changed;

typedef struct
{
    /* One counter per status, with the status value as the index. */
    int calls[6];
} Seen;

static void on_done(Snapshot *snapshot, SnapshotStatus status, void *user_data)
{
    (void)snapshot;
    Seen *seen = user_data;
    g_mutex_lock(&lock);
    seen->calls[status]++;
    g_cond_signal(&changed);
    g_mutex_unlock(&lock);
}

static int released = 0;

static void release_seen(gpointer data)
{
    (void)data;
    /* Atomic, because main polls this counter while the release may come from the runner's thread. */
    g_atomic_int_inc(&released);
}

/* Returns 1 from the enclosing function, so it fits only where an int is returned; do-while makes
   it one statement, also under an if. */
#define CHECK(condition) \
    do { \
        if (!(condition)) { \
            fprintf(stderr, "%s:%d: %s failed\n", __FILE__, __LINE__, #condition); \
            return 1; \
        } \
    } while (0)

int main(void)
{
    gchar *clip = make_h264_clip();
    CHECK(clip != NULL);
    /* Keeps criticals from ending the program, as the two calls with NULL below log them. */
    g_log_set_always_fatal(G_LOG_FATAL_MASK);

    Seen seen = {{0}};
    CHECK(snapshot_new_async(NULL, -1, -1, 500, on_done, &seen, NULL) == NULL);
    CHECK(snapshot_new_async(clip, -1, -1, 500, NULL, &seen, NULL) == NULL);

    Snapshot *job = snapshot_new_async(clip, -1, 120, 500, on_done, &seen, release_seen);
    Seen pending_seen = {{0}};
    Snapshot *pending = snapshot_new_async(clip, -1, -1, 500, on_done, &pending_seen, NULL);
    /* Cancelled straight after queueing, with another job ahead of it. */
    snapshot_cancel(pending);

    g_mutex_lock(&lock);
    const gint64 deadline = g_get_monotonic_time() + 60 * G_TIME_SPAN_SECOND;
    /* Also woken by the running callback, so the loop goes on until a final status is counted or
       the deadline passes. */
    while (seen.calls[SNAPSHOT_STATUS_SUCCESS] + seen.calls[SNAPSHOT_STATUS_ERROR] == 0)
        if (!g_cond_wait_until(&changed, &lock, deadline))
            break;
    g_mutex_unlock(&lock);

    CHECK(seen.calls[SNAPSHOT_STATUS_RUNNING] == 1);
    CHECK(seen.calls[SNAPSHOT_STATUS_SUCCESS] == 1);
    size_t size = 0;
    const guint8 *png = snapshot_get_image_data(job, &size);
    /* The signature's first byte is not a letter, so the text PNG is looked for from the second
       byte. */
    CHECK(png != NULL && size > 4 && memcmp(png + 1, "PNG", 3) == 0);
    /* Height in the header at bytes 20..23, big-endian. */
    CHECK(png[20] == 0 && png[21] == 0 && png[22] == 0 && png[23] == 120);
    /* Drops this side's reference; release_seen can run only after the last one is gone. */
    snapshot_unref(job);
    /* The runner drops its own references just after the final callback. */
    for (int i = 0; i < 1000 && g_atomic_int_get(&released) == 0; ++i)
        g_usleep(10 * 1000);
    CHECK(g_atomic_int_get(&released) == 1);

    /* A cancelled pending job is never called back; give a stray call time to show. */
    g_usleep(300 * 1000);
    CHECK(pending_seen.calls[SNAPSHOT_STATUS_RUNNING] == 0);
    CHECK(pending_seen.calls[SNAPSHOT_STATUS_SUCCESS] == 0);
    snapshot_unref(pending);
    g_free(clip);
    printf("ok\n");
    return 0;
}
