#pragma once

#include "libgstpipeline/cabstractpipeline.h"

#include <QStringList>

// A pipeline built from a launch line, registered on construction and freed on destruction.
class TestPipeline : public Tavrin::GStreamer::CAbstractPipeline
{
public:
    explicit TestPipeline(const char *launchLine)
    {
        GError *error = nullptr;
        m_pipeline = gst_parse_launch(launchLine, &error);
        if (error)
            qFatal("launch line failed: %s", error->message);
        registerPipelineElement(m_pipeline);
    }
    ~TestPipeline() override
    {
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        unregisterPipelineElement(m_pipeline);
        freeAndNil(m_pipeline);
    }

    GstElement *element() const { return m_pipeline; }
    GstElement *child(const char *name) const
    {
        // The bin keeps its child alive for the pipeline's life; the reference is dropped here.
        GstElement *found = gst_bin_get_by_name(GST_BIN(m_pipeline), name);
        if (found)
            gst_object_unref(found);
        return found;
    }

    // Straight onto the pipeline's bus, past the bin's own handling of its children's messages.
    void post(GstMessage *message) const
    {
        GstBus *bus = gst_element_get_bus(m_pipeline);
        gst_bus_post(bus, message);
        gst_object_unref(bus);
    }

    bool prepareStateChange(GstState state) override
    {
        calls << QStringLiteral("prepare %1").arg(int(state));
        return allowChange;
    }
    bool finishStateChange(GstState state) override
    {
        calls << QStringLiteral("finish %1").arg(int(state));
        return true;
    }

    using CAbstractPipeline::freeAndNil;

    bool allowChange = true;
    QStringList calls;
};
