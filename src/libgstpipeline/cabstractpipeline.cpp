/*
 * Drives a GStreamer pipeline's state and turns its bus messages into Qt signals. A message is
 * handled on the posting thread, queued as a call to this object, and emitted from the object's
 * own thread by an overridable notification. State reports also carry a generation number, so that
 * outdated ones can be discarded on arrival. A derived class has to register its element before
 * messages flow, and unregister it before this object goes away, because the bus holds a bare
 * pointer to it.
 */
#include "libgstpipeline/cabstractpipeline.h"

namespace Tavrin::GStreamer {

CAbstractPipeline::CAbstractPipeline(QObject *parent)
    : CAbstractPipeline(QStringLiteral("pipeline"), parent)
{ }

CAbstractPipeline::CAbstractPipeline(const QString &name, QObject *parent)
    : QObject(parent), m_name(name)
{ }

// The derived pipeline stops and frees its element; the base only used it.
CAbstractPipeline::~CAbstractPipeline() = default;

// True does not mean the state has settled: a change still running after the 50 ms also counts as
// success, and state then holds the current state, not the target.
bool CAbstractPipeline::queryState(GstState &state) const
{
    return gst_element_get_state(m_pipeline, &state, nullptr, 50 * GST_MSECOND)
           != GST_STATE_CHANGE_FAILURE;
}

bool CAbstractPipeline::prepareStateChange(GstState)
{
    return true;
}

bool CAbstractPipeline::finishStateChange(GstState)
{
    return true;
}

// A refusal by the prepare step leaves the element untouched. An asynchronous change is no
// failure, so the finish step may run before the new state is reached.
bool CAbstractPipeline::setState(GstState state)
{
    if (!prepareStateChange(state))
        return false;
    if (gst_element_set_state(m_pipeline, state) == GST_STATE_CHANGE_FAILURE)
        return false;
    return finishStateChange(state);
}

void CAbstractPipeline::asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                                 const QString &errorMessage)
{
    emit pipelineErrorOccurred(errorDomain, errorCode, errorMessage);
}

void CAbstractPipeline::asyncNotifyStateChanged(int newState)
{
    if (newState == m_state)
        return;
    // Stored before the signal, so that a slot calling state() already sees the new value.
    m_state = newState;
    emit stateChanged(m_state);
}

// Reports queued under generation 4 no longer match once the counter is 5, and deliverStateReport
// ignores them. Other queued notifications are still delivered.
void CAbstractPipeline::dropQueuedStateReports()
{
    ++m_stateReportGeneration;
}

void CAbstractPipeline::deliverStateReport(uint generation, int newState)
{
    if (generation == m_stateReportGeneration)
        asyncNotifyStateChanged(newState);
}

void CAbstractPipeline::asyncNotifyStreamStart()
{
    emit streamStarted();
}

void CAbstractPipeline::asyncNotifyEndOfStream()
{
    emit streamEnded();
}

void CAbstractPipeline::asyncNotifyStreamProgress(int percent)
{
    emit streamProgress(percent);
}

void CAbstractPipeline::asyncNotifyStreamStatus(int status)
{
    emit streamStatus(status);
}

void CAbstractPipeline::asyncNotifyAsyncDone()
{
    emit streamAsyncDone();
}

void CAbstractPipeline::asyncNotifyLatency()
{
    // The call was queued, so the element may have been freed since; freeAndNil on m_pipeline
    // makes this test catch that.
    if (m_pipeline)
        gst_bin_recalculate_latency(GST_BIN(m_pipeline));
}

void CAbstractPipeline::registerPipelineElement(GstElement *element)
{
    if (!element)
        return;
    GstBus *bus = gst_element_get_bus(element);
    // The empty destroy function is deliberate in effect: the user data is this object, which the
    // bus does not own.
    gst_bus_set_sync_handler(bus, &CAbstractPipeline::BusMessageHandler, this, [](gpointer) {});
    // gst_element_get_bus returned a new reference; the element keeps its bus, and with it the
    // handler.
    gst_object_unref(bus);
}

// Stops further messages from reaching this object; calls already queued still run.
void CAbstractPipeline::unregisterPipelineElement(GstElement *element)
{
    if (!element)
        return;
    GstBus *bus = gst_element_get_bus(element);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
}

// Takes the pointer by reference so that the caller's own variable becomes null, which makes a
// second call harmless. Only one reference is dropped.
void CAbstractPipeline::freeAndNil(GstElement *&element)
{
    if (!element)
        return;
    gst_object_unref(element);
    element = nullptr;
}

GstBusSyncReply CAbstractPipeline::BusMessageHandler(GstBus *, GstMessage *message,
                                                     gpointer userData)
{
    auto *pipeline = static_cast<CAbstractPipeline *>(userData);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        QMetaObject::invokeMethod(pipeline, "asyncNotifyEndOfStream", Qt::QueuedConnection);
        break;
    case GST_MESSAGE_ERROR: {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        gchar *source = gst_object_get_name(GST_MESSAGE_SRC(message));
        // Both values are filled in by one call, so a "%1" or "%2" inside the source name is not
        // replaced again.
        const QString text = QStringLiteral("[%1]:%2").arg(QString::fromUtf8(source),
                                                           QString::fromUtf8(error->message));
        // The queued call holds copies of its arguments, so source and error can be freed right
        // after it.
        QMetaObject::invokeMethod(pipeline, "asyncNotifyErrorOccurred", Qt::QueuedConnection,
                                  Q_ARG(uint, error->domain), Q_ARG(int, error->code),
                                  Q_ARG(QString, text));
        g_free(source);
        g_error_free(error);
        break;
    }
    case GST_MESSAGE_STATE_CHANGED: {
        GstState newState = GST_STATE_VOID_PENDING;
        gst_message_parse_state_changed(message, nullptr, &newState, nullptr);
        // The generation is read at posting time, on the posting thread, while the object's thread
        // may raise it; hence the atomic counter.
        QMetaObject::invokeMethod(pipeline, "deliverStateReport", Qt::QueuedConnection,
                                  Q_ARG(uint, pipeline->m_stateReportGeneration.load()),
                                  Q_ARG(int, newState));
        break;
    }
    case GST_MESSAGE_STREAM_STATUS: {
        GstStreamStatusType type = GST_STREAM_STATUS_TYPE_CREATE;
        gst_message_parse_stream_status(message, &type, nullptr);
        QMetaObject::invokeMethod(pipeline, "asyncNotifyStreamStatus", Qt::QueuedConnection,
                                  Q_ARG(int, type));
        break;
    }
    case GST_MESSAGE_ELEMENT: {
        const GstStructure *structure = gst_message_get_structure(message);
        int percent = 0;
        // Only a structure named "progress" with an integer "percent" is reported; other element
        // messages are dropped silently.
        if (structure && gst_structure_has_name(structure, "progress")
            && gst_structure_get_int(structure, "percent", &percent))
            QMetaObject::invokeMethod(pipeline, "asyncNotifyStreamProgress", Qt::QueuedConnection,
                                      Q_ARG(int, percent));
        break;
    }
    case GST_MESSAGE_LATENCY:
        QMetaObject::invokeMethod(pipeline, "asyncNotifyLatency", Qt::QueuedConnection);
        break;
    case GST_MESSAGE_ASYNC_DONE:
        QMetaObject::invokeMethod(pipeline, "asyncNotifyAsyncDone", Qt::QueuedConnection);
        break;
    case GST_MESSAGE_STREAM_START:
        QMetaObject::invokeMethod(pipeline, "asyncNotifyStreamStart", Qt::QueuedConnection);
        break;
    default:
        break;
    }
    // Returning GST_BUS_DROP keeps the message off the bus queue and leaves its reference to this
    // handler, so it must be released here, and nothing popping or watching the bus will see it.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

} // namespace Tavrin::GStreamer
