#pragma once

#include "libgstpipeline/libgstpipeline_export.h"
#include "libmultimedia/cmediaobject.h"

namespace Tavrin::GStreamer {

// Turns a GStreamer error domain and code into the error value a media front reports.
class LIBGSTPIPELINE_EXPORT CGstErrorMapper
{
public:
    CGstErrorMapper() = delete;

    static Multimedia::CMediaObject::Error mapToVideoPlayerError(unsigned int domain, int code);
    static Multimedia::CMediaObject::Error mapToVideoRecorderError(unsigned int domain, int code);
    static Multimedia::CMediaObject::Error mapToVideoStreamerError(unsigned int domain, int code);
    static Multimedia::CMediaObject::Error mapToVideoMergerError(unsigned int domain, int code);
};

} // namespace Tavrin::GStreamer
