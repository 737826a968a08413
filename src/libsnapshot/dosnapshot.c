/*
 * Queues a snapshot job for each file named on the command line or found below a named folder,
 * then waits until the jobs are done or Ctrl-C is pressed. Jobs run on the library's runner
 * thread, which reports through do_snapshot_done. The pending list links the two threads: the main
 * thread adds entries, the done callback removes them and signals the condition, and the lock
 * guards the list. On an interrupt the main thread empties the list itself and cancels what is
 * left.
 */
#include "libsnapshot/snapshot.h"

#include <errno.h>
#include <gst/gst.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

/* The program's state; the done callback runs on the runner thread. */
static GMutex do_snapshot_lock;
static GCond do_snapshot_cond;
/* Each entry carries the reference that snapshot_new_async returned; whoever takes an entry out,
   the done callback or the interrupt loop, must drop it. */
static GQueue do_snapshot_pending = G_QUEUE_INIT;
static gboolean do_snapshot_save_pngs = FALSE;
static volatile sig_atomic_t do_snapshot_interrupted = 0;

/* Only an async-signal-safe store here; the main loop looks at the flag. */
static void do_snapshot_on_sigint(int signal_number)
{
    (void)signal_number;
    do_snapshot_interrupted = 1;
}

static void do_snapshot_save(const char *filename, const guint8 *data, size_t size)
{
    /* Only the base name is kept, so "/videos/a.avi" is written as "a.avi.png" in the working
       directory, over a file of that name. */
    gchar *base = g_path_get_basename(filename);
    gchar *target = g_strdup_printf("%s.png", base);
    GError *error = NULL;
    if (g_file_set_contents(target, (const gchar *)data, (gssize)size, &error)) {
        g_print("Wrote PNG file %s\n", target);
    } else {
        g_print("Could not write PNG file %s: %s\n", target, error->message);
        g_error_free(error);
    }
    g_free(target);
    g_free(base);
}

static void do_snapshot_done(Snapshot *snapshot, SnapshotStatus status, void *user_data)
{
    (void)user_data;
    /* The RUNNING call arrives with the job's own lock held, so nothing on that path may take it;
       snapshot_get_filename does not. */
    const char *filename = snapshot_get_filename(snapshot);
    if (status == SNAPSHOT_STATUS_RUNNING) {
        g_print("RUNNING\t%s\n", filename);
        return;
    }
    if (status == SNAPSHOT_STATUS_SUCCESS) {
        size_t size = 0;
        const guint8 *data = snapshot_get_image_data(snapshot, &size);
        /* A PNG file has the letters "PNG" in bytes 1 to 3; the size test keeps the comparison
           inside the data. */
        g_assert(data != NULL && size > 4 && memcmp(data + 1, "PNG", 3) == 0);
        g_print("OK (%u bytes of PNG data)\t%s\n", (guint)size, filename);
        if (do_snapshot_save_pngs)
            do_snapshot_save(filename, data, size);
    } else if (status == SNAPSHOT_STATUS_ERROR) {
        const SnapshotError kind = snapshot_get_error(snapshot, NULL);
        if (kind == SNAPSHOT_ERROR_UNSUPPORTED_FORMAT)
            g_print("ERROR\t%s (Unsupported format)\n", filename);
        else if (kind == SNAPSHOT_ERROR_NO_INTERESTING_IMAGE)
            g_print("ERROR\t%s (No interesting image found)\n", filename);
        else
            g_print("ERROR\t%s\n", filename);
    } else {
        g_error("Unexpected snapshot status %d for file %s!", status, filename);
    }

    g_mutex_lock(&do_snapshot_lock);
    const gboolean was_pending = g_queue_remove(&do_snapshot_pending, snapshot);
    g_cond_signal(&do_snapshot_cond);
    g_mutex_unlock(&do_snapshot_lock);
    /* Dropped last, since the image data belongs to the snapshot. The runner holds a reference of
       its own during this call, so filename is still valid in the warning. */
    if (was_pending)
        snapshot_unref(snapshot);
    else
        g_warning("Snapshot %p for %s was not in pending jobs list!", (void *)snapshot, filename);
}

/* Folders already entered, as "device:inode": a link back up the tree, or a folder reached
 * on two ways, is entered once. */
static GHashTable *do_snapshot_visited = NULL;

static gboolean do_snapshot_first_visit(const struct stat *info)
{
    if (!do_snapshot_visited)
        do_snapshot_visited = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, NULL);
    /* An inode number is unique only within its device, hence the pair. The table takes over the
       key, even when an equal one is there already. */
    gchar *key = g_strdup_printf("%ju:%ju", (uintmax_t)info->st_dev, (uintmax_t)info->st_ino);
    return g_hash_table_add(do_snapshot_visited, key);
}

static void do_snapshot_queue(const char *path, int width, int height, int max_probe_ms)
{
    struct stat info;
    /* stat follows links, so a link to a folder is entered. A path that cannot be examined is
       queued like a file, and its job reports the failure. */
    if (stat(path, &info) == 0 && S_ISDIR(info.st_mode)) {
        if (!do_snapshot_first_visit(&info))
            return;
        GDir *dir = g_dir_open(path, 0, NULL);
        if (!dir)
            return;
        const gchar *name;
        while ((name = g_dir_read_name(dir)) != NULL) {
            gchar *child = g_strdup_printf("%s/%s", path, name);
            do_snapshot_queue(child, width, height, max_probe_ms);
            g_free(child);
        }
        g_dir_close(dir);
        return;
    }
    /* Held from creating the job until it is in the list: a job that finishes at once must wait in
       do_snapshot_done, or it would find no entry to remove. */
    g_mutex_lock(&do_snapshot_lock);
    Snapshot *snapshot =
            snapshot_new_async(path, width, height, max_probe_ms, do_snapshot_done, NULL, NULL);
    g_queue_push_tail(&do_snapshot_pending, snapshot);
    g_print("Queued: %s %p\n", path, (void *)snapshot);
    g_mutex_unlock(&do_snapshot_lock);
}

int do_snapshot_main(int argc, char **argv)
{
    gint width = -1;
    gint height = 180;
    gint max_probe_ms = 30000;
    GOptionEntry entries[] = {
            {"save-pngs", 's', 0, G_OPTION_ARG_NONE, &do_snapshot_save_pngs,
             "Save PNG images to file (into working directory)", NULL},
            {"width", 'w', 0, G_OPTION_ARG_INT, &width,
             "PNG width (default: -1, ie. proportionate based on height)", NULL},
            {"height", 'h', 0, G_OPTION_ARG_INT, &height, "PNG height (default: 180)", NULL},
            {"max-probe-length", 'm', 0, G_OPTION_ARG_INT, &max_probe_ms,
             "Max probe length in stream time (in milliseconds)", NULL},
            {NULL, 0, 0, 0, NULL, NULL, NULL}};
    GOptionContext *context = g_option_context_new("FILES");
    g_option_context_add_main_entries(context, entries, NULL);
    /* Parsing with this group also initialises GStreamer, so the library finds it ready when the
       first job is queued. */
    g_option_context_add_group(context, gst_init_get_option_group());
    GError *error = NULL;
    if (!g_option_context_parse(context, &argc, &argv, &error)) {
        fprintf(stderr, "Error initializing: %s\n", error->message);
        g_error_free(error);
        g_option_context_free(context);
        return 1;
    }
    g_option_context_free(context);
    /* Parsing has removed the options, so only the program name and the file names are left. */
    if (argc < 2) {
        fprintf(stderr, "Please provide one or more filenames\n\n");
        return 1;
    }

    /* Progress lines appear as they happen, also through a pipe. */
    setvbuf(stdout, NULL, _IOLBF, 0);

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = do_snapshot_on_sigint;
    sigemptyset(&action.sa_mask);
    /* Installed before queuing, so that an interrupt during a long folder walk is remembered for
       the wait loop. */
    sigaction(SIGINT, &action, NULL);

    for (int i = 1; i < argc; ++i)
        do_snapshot_queue(argv[i], width, height, max_probe_ms);
    if (do_snapshot_visited) {
        g_hash_table_destroy(do_snapshot_visited);
        do_snapshot_visited = NULL;
    }

    g_mutex_lock(&do_snapshot_lock);
    guint last_count = G_MAXUINT;
    while (!g_queue_is_empty(&do_snapshot_pending) && !do_snapshot_interrupted) {
        const guint count = g_queue_get_length(&do_snapshot_pending);
        if (count != last_count) {
            g_print("%u snapshot jobs pending.\n", count);
            last_count = count;
        }
        /* Woken by every finished job; the short bound notices an interrupt. */
        g_cond_wait_until(&do_snapshot_cond, &do_snapshot_lock,
                          g_get_monotonic_time() + 100 * G_TIME_SPAN_MILLISECOND);
    }
    if (do_snapshot_interrupted) {
        g_print("\nInterrupted.\n");
        Snapshot *snapshot;
        /* Once popped, the entry's reference is this loop's alone. The lock can go during the
           cancel, and a done callback that comes in meanwhile finds no entry and drops nothing. */
        while ((snapshot = g_queue_pop_head(&do_snapshot_pending)) != NULL) {
            g_print("Cancelling snapshot %s.\n", snapshot_get_filename(snapshot));
            g_mutex_unlock(&do_snapshot_lock);
            snapshot_cancel(snapshot);
            snapshot_unref(snapshot);
            g_mutex_lock(&do_snapshot_lock);
        }
    }
    g_mutex_unlock(&do_snapshot_lock);
    /* GStreamer stays up: the runner may still be tearing down a cancelled job's pipeline. */
    return 0;
}
