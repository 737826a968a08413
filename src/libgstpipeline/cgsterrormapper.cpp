/*
 * Translates GStreamer's pair of error domain and code into CMediaObject errors, with one static,
 * stateless mapping per kind of media object. The recorder and streamer mappings share the test
 * for a resource that could not be opened but give it different meanings, and the merger follows
 * the streamer.
 */
#include "libgstpipeline/cgsterrormapper.h"

#include <gst/gst.h>

namespace Tavrin::GStreamer {

using Multimedia::CMediaObject;

namespace {

// Codes are unique only within their domain, so the domain is compared first.
bool isResourceOpenError(unsigned int domain, int code)
{
    return domain == GST_RESOURCE_ERROR
           && (code == GST_RESOURCE_ERROR_OPEN_READ || code == GST_RESOURCE_ERROR_OPEN_WRITE
               || code == GST_RESOURCE_ERROR_OPEN_READ_WRITE);
}

} // namespace

// Only the code counts here; the other mappings have no result for "no error" and turn code 0 into
// ErrorInternal.
CMediaObject::Error CGstErrorMapper::mapToVideoPlayerError(unsigned int, int code)
{
    return code == 0 ? CMediaObject::ErrorNone : CMediaObject::ErrorInternal;
}

CMediaObject::Error CGstErrorMapper::mapToVideoRecorderError(unsigned int domain, int code)
{
    return isResourceOpenError(domain, code) ? CMediaObject::ErrorFileAccess
                                             : CMediaObject::ErrorInternal;
}

CMediaObject::Error CGstErrorMapper::mapToVideoStreamerError(unsigned int domain, int code)
{
    if (isResourceOpenError(domain, code))
        return CMediaObject::ErrorConnection;
    if (domain == GST_STREAM_ERROR) {
        if (code == GST_STREAM_ERROR_WRONG_TYPE || code == GST_STREAM_ERROR_FORMAT)
            return CMediaObject::ErrorInvalidStreamFormat;
        if (code == GST_STREAM_ERROR_DECODE || code == GST_STREAM_ERROR_DEMUX)
            return CMediaObject::ErrorCorruptedStreamData;
    }
    return CMediaObject::ErrorInternal;
}

CMediaObject::Error CGstErrorMapper::mapToVideoMergerError(unsigned int domain, int code)
{
    return mapToVideoStreamerError(domain, code);
}

} // namespace Tavrin::GStreamer
