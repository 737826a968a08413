/*
 * Implements a video filter that passes a frame unchanged or drops it, by the share of luma
 * samples above a near-black threshold. Each frame goes through iif_transform_frame_ip, which
 * checks the probe limit, fits the threshold to the colour range and then scores the frame. The
 * start time kept in the instance links the calls: the limit counts from the first frame that had
 * a running time.
 */
#include "libsnapshot/interestingimagefilter.h"

#include <gst/video/video.h>

GST_DEBUG_CATEGORY_STATIC(interesting_image_filter_debug);
#define GST_CAT_DEFAULT interesting_image_filter_debug

#define IIF_CAPS \
    "video/x-raw, format = (string) { Y444, Y42B, Y41B, I420, YV12, YUY2, NV12, YUV9, YVU9, " \
    "UYVY, NV12, NV21, A420, AYUV, GRAY8 }, width = (int) [ 1, max ], " \
    "height = (int) [ 1, max ], framerate = (fraction) [ 0, max ]"

static GstStaticPadTemplate iif_sink_template =
        GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS(IIF_CAPS));
static GstStaticPadTemplate iif_src_template =
        GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS(IIF_CAPS));

G_DEFINE_TYPE_WITH_CODE(InterestingImageFilter, interesting_image_filter, GST_TYPE_VIDEO_FILTER,
                        GST_DEBUG_CATEGORY_INIT(interesting_image_filter_debug,
                                                "interestingimagefilter", 0,
                                                "Interesting Image Filter"))

/* Percent of the luma samples brighter than the threshold, averaged over the rows. */
static guint iif_luma_score(const GstVideoFrame *frame, guint8 threshold)
{
    const guint8 *plane = GST_VIDEO_FRAME_COMP_DATA(frame, 0);
    const gint stride = GST_VIDEO_FRAME_COMP_STRIDE(frame, 0);
    /* Packed formats keep luma samples apart: the step is 2 bytes in YUY2 and 4 in AYUV, against 1
       in planar formats. */
    const gint pixel_stride = GST_VIDEO_FRAME_COMP_PSTRIDE(frame, 0);
    const gint width = GST_VIDEO_FRAME_COMP_WIDTH(frame, 0);
    const gint rows = GST_VIDEO_FRAME_COMP_HEIGHT(frame, 0);
    double sum = 0.0;
    for (gint y = 0; y < rows; ++y) {
        const guint8 *sample = plane + (gsize)y * stride;
        guint count = 0;
        for (gint x = 0; x < width; ++x, sample += pixel_stride) {
            if (*sample > threshold)
                ++count;
        }
        sum += (double)count / width;
    }
    /* Two rows of four samples with 3 and 1 bright ones sum to 0.75 + 0.25, which gives 50. The
       fraction is cut off, so 24.9 becomes 24. */
    return rows > 0 ? (guint)(100.0 * sum / rows) : 0;
}

static GstFlowReturn iif_transform_frame_ip(GstVideoFilter *filter, GstVideoFrame *frame)
{
    InterestingImageFilter *self = INTERESTING_IMAGE_FILTER(filter);
    const GstVideoFormatInfo *info = frame->info.finfo;
    if (!GST_VIDEO_FORMAT_INFO_IS_YUV(info) || GST_VIDEO_FORMAT_INFO_DEPTH(info, 0) != 8)
        return GST_FLOW_NOT_SUPPORTED;

    const GstClockTime pts = GST_BUFFER_PTS(frame->buffer);
    const GstClockTime running_time =
            gst_segment_to_running_time(&GST_BASE_TRANSFORM(filter)->segment, GST_FORMAT_TIME, pts);
    if (GST_CLOCK_TIME_IS_VALID(running_time) && !GST_CLOCK_TIME_IS_VALID(self->first_running_time))
        self->first_running_time = running_time;
    /* Before the score: no frame after the limit passes. */
    if (GST_CLOCK_TIME_IS_VALID(running_time) && running_time > self->first_running_time
        && running_time - self->first_running_time > self->max_probe_length) {
        /* With a limit of 30 s and a first frame at 5 s, a frame at 35 s is still scored and a
           later one fails. Comparing the two times before subtracting keeps the unsigned
           difference from wrapping for an earlier frame. snapshot_take_error turns this domain and
           code into SNAPSHOT_ERROR_NO_INTERESTING_IMAGE, so the two must stay in step. */
        GST_ELEMENT_ERROR(self, RESOURCE, NOT_FOUND, (NULL),
                          ("Exceeded maximum probe length of %u milliseconds without finding an "
                           "interesting image, bailing out!",
                           (guint)(self->max_probe_length / GST_MSECOND)));
        return GST_FLOW_ERROR;
    }

    /* Darkness on the range the frames use: black is 16 in video range, 0 in full range. */
    guint8 threshold = self->luma_threshold;
    /* Scales the threshold from 255 steps to the 219 of video range, rounded: 4 gives 16 + 1003 /
       255 = 19. An unknown range is treated as video range. */
    if (frame->info.colorimetry.range != GST_VIDEO_COLOR_RANGE_0_255)
        threshold = (guint8)MIN(255u, 16u + ((guint)self->luma_threshold * 219u + 127u) / 255u);
    const guint score = iif_luma_score(frame, threshold);
    GST_LOG_OBJECT(self, "score: %u", score);
    /* The minimum itself passes: with 25, a score of 25 is kept and 24 is dropped. */
    if (score < self->min_score) {
        guint hours = 99, minutes = 99, seconds = 99, nanoseconds = 999999999;
        if (GST_CLOCK_TIME_IS_VALID(pts)) {
            hours = (guint)(pts / (GST_SECOND * 60 * 60));
            minutes = (guint)((pts / (GST_SECOND * 60)) % 60);
            seconds = (guint)((pts / GST_SECOND) % 60);
            nanoseconds = (guint)(pts % GST_SECOND);
        }
        GST_DEBUG_OBJECT(self,
                         "dropping frame with ts %u:%02u:%02u.%09u and score %u, not interesting "
                         "enough",
                         hours, minutes, seconds, nanoseconds, score);
        /* A success code of the base class: the frame goes no further, but the stream carries on. */
        return GST_BASE_TRANSFORM_FLOW_DROPPED;
    }
    return GST_FLOW_OK;
}

static void interesting_image_filter_class_init(InterestingImageFilterClass *klass)
{
    GstElementClass *element_class = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(
            element_class, "Interesting Image Filter", "Video/Filter",
            "Analyses images and drops all images below a certain threshold", "Velk");
    gst_element_class_add_static_pad_template(element_class, &iif_sink_template);
    gst_element_class_add_static_pad_template(element_class, &iif_src_template);
    GST_VIDEO_FILTER_CLASS(klass)->transform_frame_ip = iif_transform_frame_ip;
}

static void interesting_image_filter_init(InterestingImageFilter *self)
{
    /* Replaced by the job's own limit in snapshot_plug_video_stream unless that is -1. */
    self->max_probe_length = 30 * GST_MSECOND;
    self->luma_threshold = 4;
    self->min_score = 25;
    /* Zero would be a valid time, and the limit would then count from 0 instead of from the first
       frame. */
    self->first_running_time = GST_CLOCK_TIME_NONE;
}
