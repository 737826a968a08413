#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/multimedia/isampleprocessor.h"
#include "libgstpipeline/cabstractoutputpipeline.h"

namespace Velk::Multimedia {

// An app source feeding an app sink: relays frames of other pipelines to the attached app sink
// object. A push waits until the previous frame has been taken.
class LIBDEVICEBACKEND_EXPORT VideoDisplayPipeline
    : public Tavrin::GStreamer::CAbstractOutputPipeline,
      public ISampleProcessor
{
    Q_OBJECT
    Q_INTERFACES(Velk::Multimedia::ISampleProcessor)

public:
    explicit VideoDisplayPipeline(QObject *parent = nullptr);
    ~VideoDisplayPipeline() override;

    bool start();
    bool stop();
    bool isInitialized() const { return m_initialized; }

    void processSample(GstSample *sample) override;
    bool prepareStateChange(GstState state) override;

private:
    void initialize();
    void cleanup();

    GstElement *m_appSource = nullptr;
    GstElement *m_appSinkElement = nullptr;
    bool m_initialized = false;
};

} // namespace Velk::Multimedia
