#pragma once

#include <gst/gst.h>

namespace Velk::Multimedia {

// A receiver of live frames. processSample takes over one reference to the sample.
class ISampleProcessor
{
public:
    virtual ~ISampleProcessor() = default;
    virtual void processSample(GstSample *sample) = 0;
};

} // namespace Velk::Multimedia
