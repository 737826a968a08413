/* Cancels racing the runner, over and over; scripts/sanitize runs it under ThreadSanitizer.
 * Every job that is not cancelled must end in exactly one final callback, and nothing may be
 * released twice. */
#include "cclip.h"

#include "libsnapshot/snapshot.h"

#include <stdio.h>

/* One per job; the callbacks and main are on different threads, so both counters are changed and
   read atomically. */
typedef struct
{
    gint running;
    gint finals;
} Calls;

static GMutex lock;
static GCond changed;
static gint finished_marker = 0;

static void on_done(Snapshot *snapshot, SnapshotStatus status, void *user_data)
{
    (void)snapshot;
    Calls *calls = user_data;
    if (status == SNAPSHOT_STATUS_RUNNING)
        g_atomic_int_inc(&calls->running);
    else
        g_atomic_int_inc(&calls->finals);
}

static void on_marker(Snapshot *snapshot, SnapshotStatus status, void *user_data)
{
    (void)snapshot;
    (void)user_data;
    /* Only the final status counts: the running call must not end main's wait. */
    if (status == SNAPSHOT_STATUS_RUNNING)
        return;
    g_mutex_lock(&lock);
    finished_marker = 1;
    g_cond_signal(&changed);
    g_mutex_unlock(&lock);
}

#define ROUNDS 40
#define PER_ROUND 3

int main(void)
{
    gchar *clip = make_h264_clip();
    if (!clip) {
        fprintf(stderr, "cannot make the test clip\n");
        return 1;
    }
    /* Static, so the counters start at zero and stay valid for a callback that comes late. */
    static Calls calls[ROUNDS][PER_ROUND];
    for (int round = 0; round < ROUNDS; ++round) {
        Snapshot *jobs[PER_ROUND];
        for (int i = 0; i < PER_ROUND; ++i)
            jobs[i] = snapshot_new_async(clip, -1, -1, 500, on_done, &calls[round][i], NULL);
        /* Waits 0 to 105 ms, so the cancels hit jobs at different stages; round 5 waits 5 * 15000
           us = 75 ms. */
        g_usleep((gulong)(round % 8) * 15000);
        /* Rounds 0, 4, 8 and so on cancel all at once; the others cancel job by job, last queued
           first. */
        if (round % 4 == 0)
            snapshot_cancel_all();
        else
            for (int i = PER_ROUND - 1; i >= 0; --i)
                snapshot_cancel(jobs[i]);
        for (int i = 0; i < PER_ROUND; ++i)
            snapshot_unref(jobs[i]);
    }

    Snapshot *marker = snapshot_new_async(clip, -1, -1, 500, on_marker, NULL, NULL);
    g_mutex_lock(&lock);
    const gint64 deadline = g_get_monotonic_time() + 120 * G_TIME_SPAN_SECOND;
    /* Rechecks the flag after each wake-up, since a condition wait may return without a signal;
       false from the wait means the deadline has passed. */
    while (!finished_marker && g_cond_wait_until(&changed, &lock, deadline))
        ;
    g_mutex_unlock(&lock);
    snapshot_unref(marker);
    if (!finished_marker) {
        fprintf(stderr, "the marker job never finished\n");
        return 1;
    }

    int completed = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        for (int i = 0; i < PER_ROUND; ++i) {
            const int finals = g_atomic_int_get(&calls[round][i].finals);
            const int running = g_atomic_int_get(&calls[round][i].running);
            /* Allowed pairs of running and final calls are 0 and 0, 1 and 0, and 1 and 1; a final
               call without a running one fails. */
            if (finals > 1 || running > 1 || (finals == 1 && running != 1)) {
                fprintf(stderr, "job %d/%d: %d running and %d final calls\n", round, i, running,
                        finals);
                return 1;
            }
            completed += finals;
        }
    }
    printf("ok: %d of %d jobs completed before their cancel\n", completed, ROUNDS * PER_ROUND);
    g_free(clip);
    return 0;
}
