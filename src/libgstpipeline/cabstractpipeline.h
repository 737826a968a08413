#pragma once

#include "libgstpipeline/libgstpipeline_export.h"

#include <QObject>
#include <QString>

#include <gst/gst.h>

#include <atomic>

namespace Tavrin::GStreamer {

// Owner of one GStreamer pipeline. A synchronous bus handler turns the pipeline's messages into
// queued calls of the asyncNotify operations, which run on the object's own thread and by
// default emit the signals. The derived pipeline creates, registers and frees the element.
class LIBGSTPIPELINE_EXPORT CAbstractPipeline : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractPipeline(QObject *parent = nullptr);
    CAbstractPipeline(const QString &name, QObject *parent = nullptr);
    ~CAbstractPipeline() override;

    QString name() const { return m_name; }
    // The last state reported by a state-changed message.
    int state() const { return m_state; }
    // Waits at most 50 ms for the element's answer.
    bool queryState(GstState &state) const;

signals:
    void pipelineErrorOccurred(uint errorDomain, int errorCode, QString errorMessage);
    void stateChanged(int state);
    void streamStarted();
    void streamEnded();
    void streamProgress(int percent);
    void streamStatus(int status);
    void streamAsyncDone();

protected:
    // Virtual operations in their fixed order: the notifications, then the state change steps.
    Q_INVOKABLE virtual void asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                                      const QString &errorMessage);
    Q_INVOKABLE virtual void asyncNotifyStateChanged(int newState);
    Q_INVOKABLE virtual void asyncNotifyStreamStart();
    Q_INVOKABLE virtual void asyncNotifyEndOfStream();
    Q_INVOKABLE virtual void asyncNotifyStreamProgress(int percent);
    Q_INVOKABLE virtual void asyncNotifyStreamStatus(int status);
    Q_INVOKABLE virtual void asyncNotifyAsyncDone();
    Q_INVOKABLE virtual void asyncNotifyLatency();

public:
    virtual bool prepareStateChange(GstState state);
    virtual bool finishStateChange(GstState state);
    // The cached state changes only when the state-changed message arrives.
    virtual bool setState(GstState state);

protected:
    void registerPipelineElement(GstElement *element);
    void unregisterPipelineElement(GstElement *element);
    static void freeAndNil(GstElement *&element);
    // For a pipeline that reported its way down to NULL itself: the reports of that way still
    // queued would otherwise reach a pipeline started again in the meantime.
    void dropQueuedStateReports();

    GstElement *m_pipeline = nullptr;

private:
    // Runs on whichever GStreamer thread posts; touches no state of the object.
    static GstBusSyncReply BusMessageHandler(GstBus *bus, GstMessage *message, gpointer userData);
    Q_INVOKABLE void deliverStateReport(uint generation, int newState);

    std::atomic<uint> m_stateReportGeneration{0};

    int m_state = GST_STATE_NULL;
    QString m_name;
};

} // namespace Tavrin::GStreamer
