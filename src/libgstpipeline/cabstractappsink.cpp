/*
 * Routes an application sink's C callbacks to the virtual methods of the wrapping object.
 */
#include "libgstpipeline/cabstractappsink.h"

namespace Tavrin::GStreamer {

CAbstractAppSink::CAbstractAppSink(QObject *parent) : QObject(parent) { }

void CAbstractAppSink::setAppSinkElement(GstAppSink *appSink)
{
    m_appSink = appSink;
    if (!m_appSink)
        return;
    GstAppSinkCallbacks callbacks = {};
    callbacks.eos = [](GstAppSink *, gpointer self) {
        static_cast<CAbstractAppSink *>(self)->notifyEndOfStream();
    };
    callbacks.new_preroll = [](GstAppSink *, gpointer self) {
        return static_cast<CAbstractAppSink *>(self)->newPreroll();
    };
    callbacks.new_sample = [](GstAppSink *, gpointer self) {
        return static_cast<CAbstractAppSink *>(self)->newSample();
    };
    // GStreamer copies the callback table, so a local one suffices, but it keeps the bare object
    // pointer: this object must outlive the callbacks.
    gst_app_sink_set_callbacks(m_appSink, &callbacks, this, nullptr);
}

} // namespace Tavrin::GStreamer
