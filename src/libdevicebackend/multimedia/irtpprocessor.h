#pragma once

#include <gst/gst.h>

namespace Velk::Multimedia {

// A receiver of the camera's RTP packets as the live pipeline receives them. processRtp runs on
// the receiving thread and must not block; the buffer is borrowed.
class IRtpProcessor
{
public:
    virtual ~IRtpProcessor() = default;
    virtual void processRtp(GstBuffer *buffer) = 0;
};

} // namespace Velk::Multimedia
