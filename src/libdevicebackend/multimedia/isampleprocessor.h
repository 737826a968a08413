#pragma once

#include <QObject>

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

// Lets qt_metacast answer "ISampleProcessor" for pipelines that receive frames.
Q_DECLARE_INTERFACE(Velk::Multimedia::ISampleProcessor, "ISampleProcessor")
