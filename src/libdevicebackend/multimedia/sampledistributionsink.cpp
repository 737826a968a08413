#include "libdevicebackend/multimedia/sampledistributionsink.h"

#include "libdevicebackend/multimedia/isampleprocessor.h"

#include <QtConcurrent>

namespace Velk::Multimedia {

SampleDistributionSink::SampleDistributionSink(QObject *parent) : CAbstractAppSink(parent)
{
    m_pool.setMaxThreadCount(m_maxThreads);
}

SampleDistributionSink::~SampleDistributionSink()
{
    m_pool.waitForDone();
}

void SampleDistributionSink::addSampleProcessor(ISampleProcessor *processor)
{
    QMutexLocker locker(&m_processorsLock);
    if (processor && !m_processors.contains(processor))
        m_processors.append(processor);
}

void SampleDistributionSink::removeSampleProcessor(ISampleProcessor *processor)
{
    QMutexLocker locker(&m_processorsLock);
    m_processors.removeAll(processor);
}

GstFlowReturn SampleDistributionSink::newSample()
{
    GstAppSink *appSink = appSinkElement();
    if (!appSink)
        return GST_FLOW_OK;
    GstSample *sample = gst_app_sink_pull_sample(appSink);
    if (!sample)
        return GST_FLOW_OK;
    if (!m_lastJob.isRunning()) {
        GstSample *jobSample = gst_sample_ref(sample);
        m_lastJob =
                QtConcurrent::run(&m_pool, [this, jobSample]() { processNewSample(jobSample); });
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

void SampleDistributionSink::processNewSample(GstSample *sample)
{
    {
        QMutexLocker locker(&m_processorsLock);
        // A processor may remove itself while being called.
        const QList<ISampleProcessor *> processors = m_processors;
        for (ISampleProcessor *processor : processors) {
            if (m_processors.contains(processor))
                processor->processSample(gst_sample_ref(sample));
        }
    }
    gst_sample_unref(sample);
}

} // namespace Velk::Multimedia
