#include "libdevicebackend/multimedia/videodiscoverer.h"

#include <QFileInfo>

#include <gst/pbutils/pbutils.h>

using Tavrin::AppLogic::CVideoCreationHandler;

namespace Velk::Multimedia {

VideoDiscoverer::VideoDiscoverer(QObject *parent) : QObject(parent) { }

quint64 VideoDiscoverer::discover(const QString &path, unsigned int width, unsigned int height)
{
    if (path.isEmpty()) {
        emit discovererFailure(CVideoCreationHandler::ErrorDiscovererInvalidUri);
        return 0;
    }
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GError *error = nullptr;
    GstDiscoverer *discoverer = gst_discoverer_new(GstClockTime(m_timeoutNs), &error);
    if (!discoverer) {
        g_clear_error(&error);
        emit discovererFailure(CVideoCreationHandler::ErrorDiscovererAllocation);
        return 0;
    }
    // Blanks, '#' and '%' in names need escaping; a plain "file://" prefix would not do it.
    gchar *uri =
            gst_filename_to_uri(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &error);
    if (!uri) {
        g_clear_error(&error);
        g_object_unref(discoverer);
        emit discovererFailure(CVideoCreationHandler::ErrorDiscovererInvalidUri);
        return 0;
    }
    GstDiscovererInfo *info = gst_discoverer_discover_uri(discoverer, uri, &error);
    g_free(uri);
    g_clear_error(&error);
    auto fail = [&](CVideoCreationHandler::Error code) {
        if (info)
            gst_discoverer_info_unref(info);
        g_object_unref(discoverer);
        emit discovererFailure(code);
        return quint64(0);
    };
    if (!info)
        return fail(CVideoCreationHandler::ErrorDiscovererOperation);
    switch (gst_discoverer_info_get_result(info)) {
    case GST_DISCOVERER_URI_INVALID:
        return fail(CVideoCreationHandler::ErrorDiscovererInvalidUri);
    case GST_DISCOVERER_ERROR:
    case GST_DISCOVERER_TIMEOUT:
    case GST_DISCOVERER_BUSY:
        return fail(CVideoCreationHandler::ErrorDiscovererOperation);
    case GST_DISCOVERER_MISSING_PLUGINS:
        return fail(CVideoCreationHandler::ErrorDiscovererInvalidFormat);
    default:
        break;
    }
    const quint64 duration = gst_discoverer_info_get_duration(info);
    GstDiscovererStreamInfo *top = gst_discoverer_info_get_stream_info(info);
    GstDiscovererVideoInfo *video = nullptr;
    if (top && GST_IS_DISCOVERER_VIDEO_INFO(top)) {
        video = GST_DISCOVERER_VIDEO_INFO(gst_discoverer_stream_info_ref(top));
    } else {
        GList *streams = gst_discoverer_info_get_video_streams(info);
        if (streams)
            video = GST_DISCOVERER_VIDEO_INFO(gst_discoverer_stream_info_ref(streams->data));
        gst_discoverer_stream_info_list_free(streams);
    }
    if (top)
        gst_discoverer_stream_info_unref(top);
    if (!video) {
        gst_discoverer_info_unref(info);
        g_object_unref(discoverer);
        emit discovererFailure(CVideoCreationHandler::ErrorDiscovererInvalidFormat);
        return duration;
    }
    const unsigned int videoWidth = gst_discoverer_video_info_get_width(video);
    const unsigned int videoHeight = gst_discoverer_video_info_get_height(video);
    gst_discoverer_stream_info_unref(GST_DISCOVERER_STREAM_INFO(video));
    gst_discoverer_info_unref(info);
    g_object_unref(discoverer);
    if ((width == 0 && height == 0) || (videoWidth == width && videoHeight == height))
        emit discovererSuccess();
    else
        emit discovererDifferentResolution(QSize(int(videoWidth), int(videoHeight)));
    return duration;
}

} // namespace Velk::Multimedia
