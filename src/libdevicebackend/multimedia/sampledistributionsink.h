#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libgstpipeline/cabstractappsink.h"

#include <QFuture>
#include <QList>
#include <QMutex>
#include <QThreadPool>

namespace Velk::Multimedia {

class ISampleProcessor;

// Hands every frame of the live app sink to the registered processors on one thread of its
// own. A frame that arrives while the previous one is still being handed out is skipped for
// all processors, so the live picture never waits for a slow one.
class LIBDEVICEBACKEND_EXPORT SampleDistributionSink : public Tavrin::GStreamer::CAbstractAppSink
{
    Q_OBJECT

public:
    explicit SampleDistributionSink(QObject *parent = nullptr);
    ~SampleDistributionSink() override;

    // Once a removal returns, the processor is not called any more.
    void addSampleProcessor(ISampleProcessor *processor);
    void removeSampleProcessor(ISampleProcessor *processor);

    void notifyEndOfStream() override { }
    GstFlowReturn newPreroll() override { return GST_FLOW_OK; }
    GstFlowReturn newSample() override;
    void processNewSample(GstSample *sample);

private:
    const int m_maxThreads = 1;
    QList<ISampleProcessor *> m_processors;
    // Held for a whole distribution, so that a removal waits for the running one.
    QMutex m_processorsLock{QMutex::Recursive};
    QThreadPool m_pool;
    QFuture<void> m_lastJob;
};

} // namespace Velk::Multimedia
