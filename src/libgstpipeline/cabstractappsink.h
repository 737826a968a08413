#pragma once

#include "libgstpipeline/libgstpipeline_export.h"

#include <QObject>

#include <gst/app/gstappsink.h>

namespace Tavrin::GStreamer {

// Wrapper of an application sink. Its callbacks come directly on GStreamer's streaming threads,
// so implementations must be thread-safe and hand samples on by queued calls.
class LIBGSTPIPELINE_EXPORT CAbstractAppSink : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractAppSink(QObject *parent = nullptr);

    GstAppSink *appSinkElement() const { return m_appSink; }

    virtual void notifyEndOfStream() = 0;
    virtual GstFlowReturn newPreroll() = 0;
    virtual GstFlowReturn newSample() = 0;
    // Not owned; installs the callbacks on a non-null element.
    virtual void setAppSinkElement(GstAppSink *appSink);

private:
    GstAppSink *m_appSink = nullptr;
};

} // namespace Tavrin::GStreamer
