#ifndef LIBSNAPSHOT_INTERESTINGIMAGEFILTER_H
#define LIBSNAPSHOT_INTERESTINGIMAGEFILTER_H

#include "libsnapshot/snapshot.h"

#include <gst/video/gstvideofilter.h>

G_BEGIN_DECLS

/* Drops frames that are mostly black; fails with a resource error once the running time passes
 * the probe length, counted from the first frame, without a frame that passed. Reads only the
 * luma plane. */
typedef struct
{
    GstVideoFilter parent;
    GstClockTime max_probe_length;
    guint8 luma_threshold; /* above black, in full-range steps; scaled for video range */
    guint min_score; /* percent of bright luma samples */
    /* Running time of the first frame with a time: a video may start well into its timeline. */
    GstClockTime first_running_time;
} InterestingImageFilter;

typedef struct
{
    GstVideoFilterClass parent_class;
} InterestingImageFilterClass;

#define INTERESTING_IMAGE_FILTER_TYPE (interesting_image_filter_get_type())
#define INTERESTING_IMAGE_FILTER(obj) \
    (G_TYPE_CHECK_INSTANCE_CAST((obj), INTERESTING_IMAGE_FILTER_TYPE, InterestingImageFilter))

G_END_DECLS

#endif
