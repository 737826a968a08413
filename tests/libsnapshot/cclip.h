/*
 * Gives the C tests an input video by running gst-launch-1.0 and waiting for it to end.
 */
#ifndef TESTS_LIBSNAPSHOT_CCLIP_H
#define TESTS_LIBSNAPSHOT_CCLIP_H

#include <glib.h>

/* Makes a 10-frame H.264 MP4 of 320 x 240 in a new temporary folder; NULL on failure. */
static inline gchar *make_h264_clip(void)
{
    gchar *dir = g_dir_make_tmp("snapshot-XXXXXX", NULL);
    if (!dir)
        return NULL;
    gchar *path = g_build_filename(dir, "clip.mp4", NULL);
    gchar *location = g_strdup_printf("location=%s", path);
    /* Passed straight to the program without a shell, so the ! signs need no quoting; the list
       ends with NULL. */
    gchar *argv[] = {"gst-launch-1.0",
                     "-q",
                     "videotestsrc",
                     "num-buffers=10",
                     "!",
                     "video/x-raw,width=320,height=240,framerate=25/1",
                     "!",
                     "x264enc",
                     "speed-preset=ultrafast",
                     "!",
                     "h264parse",
                     "!",
                     "mp4mux",
                     "!",
                     "filesink",
                     location,
                     NULL};
    gint status = -1;
    const gboolean spawned = g_spawn_sync(NULL, argv, NULL, G_SPAWN_SEARCH_PATH, NULL, NULL, NULL,
                                          NULL, &status, NULL);
    /* The argument list points at this text, so it is freed only after the program has ended. */
    g_free(location);
    g_free(dir);
    if (!spawned || !g_spawn_check_wait_status(status, NULL)) {
        g_free(path);
        return NULL;
    }
    /* The caller owns the text and frees it with g_free. */
    return path;
}

#endif
