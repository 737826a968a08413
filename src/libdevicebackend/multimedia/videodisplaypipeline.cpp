#include "libdevicebackend/multimedia/videodisplaypipeline.h"

#include "libgstpipeline/cabstractappsink.h"

#include <gst/app/gstappsrc.h>

namespace Velk::Multimedia {

VideoDisplayPipeline::VideoDisplayPipeline(QObject *parent) : CAbstractOutputPipeline(parent)
{
    gst_init(nullptr, nullptr);
}

VideoDisplayPipeline::~VideoDisplayPipeline()
{
    if (m_pipeline) {
        // A push blocked in the source gives up once the pipeline goes down.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
    }
    cleanup();
}

bool VideoDisplayPipeline::start()
{
    return setState(GST_STATE_PLAYING);
}

bool VideoDisplayPipeline::stop()
{
    if (!m_initialized)
        return true;
    return setState(GST_STATE_NULL);
}

void VideoDisplayPipeline::processSample(GstSample *sample)
{
    if (!sample)
        return;
    if (m_initialized && m_appSource)
        gst_app_src_push_sample(GST_APP_SRC(m_appSource), sample);
    gst_sample_unref(sample);
}

bool VideoDisplayPipeline::prepareStateChange(GstState state)
{
    if (state != GST_STATE_NULL && this->state() == GST_STATE_NULL)
        initialize();
    return m_initialized;
}

void VideoDisplayPipeline::initialize()
{
    if (m_initialized || !m_appSink)
        return;
    m_pipeline = gst_pipeline_new("pipeline");
    m_appSource = gst_element_factory_make("appsrc", "appsource");
    m_appSinkElement = gst_element_factory_make("appsink", "videoutputsink");
    if (!m_pipeline || !m_appSource || !m_appSinkElement) {
        cleanup();
        emit pipelineErrorOccurred(uint(-1), -2, QStringLiteral("Internal error."));
        return;
    }
    gst_object_ref_sink(m_pipeline);
    gst_object_ref_sink(m_appSource);
    gst_object_ref_sink(m_appSinkElement);
    g_object_set(m_appSource, "format", GST_FORMAT_TIME, "block", TRUE, "max-bytes", guint64(1),
                 nullptr);
    gst_bin_add_many(GST_BIN(m_pipeline), m_appSource, m_appSinkElement, nullptr);
    if (!gst_element_link(m_appSource, m_appSinkElement)) {
        cleanup();
        emit pipelineErrorOccurred(uint(-1), -1, QStringLiteral("Internal error."));
        return;
    }
    registerPipelineElement(m_pipeline);
    m_appSink->setAppSinkElement(GST_APP_SINK(m_appSinkElement));
    m_initialized = true;
}

void VideoDisplayPipeline::cleanup()
{
    if (m_appSink && m_appSinkElement)
        m_appSink->setAppSinkElement(nullptr);
    unregisterPipelineElement(m_pipeline);
    freeAndNil(m_appSource);
    freeAndNil(m_appSinkElement);
    freeAndNil(m_pipeline);
    m_initialized = false;
}

} // namespace Velk::Multimedia
