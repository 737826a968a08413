/*
 * Presents the live picture to QML and C++: the properties are read from the backend, and their
 * change signals tell bindings when to ask again. Captured photos and errors come through the
 * signals inherited from CMediaObject. The class adds no data of its own but a weak pointer to the
 * backend.
 */
#pragma once

#include "libmultimedia/cmediaobject.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QPointer>

namespace Tavrin::Multimedia {

class CAbstractVideoStreamerBackend;

// Front of the live camera picture and a media source for photos of it. GUI thread.
class LIBMULTIMEDIA_EXPORT CVideoStreamer : public CMediaObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QObject *videoSurfaceSink READ videoSurfaceSink NOTIFY videoSurfaceSinkChanged)
    Q_PROPERTY(QString imageCodec READ imageCodec NOTIFY imageCodecChanged)

public:
    enum State {
        StateStopped = 0,
        StateStarting = 1,
        StateStreaming = 2,
        StateStopping = 3,
        StatePaused = 4,
        StateResuming = 5,
    };
    Q_ENUM(State)

    enum Error {
        // Values 0 to 6 match CMediaObject::Error, which adds ErrorFileAccess as 7; renumbering
        // one side breaks that match.
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorConnection = 2,
        ErrorInvalidStreamFormat = 3,
        ErrorImageCaptureFileAccess = 4,
        ErrorCorruptedStreamData = 5,
        ErrorImageCaptureInternal = 6,
    };
    Q_ENUM(Error)

    explicit CVideoStreamer(QObject *parent = nullptr);

    State state() const;
    QString imageCodec() const override;
    QObject *videoSurfaceSink() const;

    void setBackend(Tavrin::Multimedia::CAbstractVideoStreamerBackend *backend);

    static Tavrin::Base::CErrorCode createErrorCode(
            Tavrin::Multimedia::CVideoStreamer::Error error);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Made invokable here because the base declaration is not: QML can take a photo through the
    // streamer.
    Q_INVOKABLE void captureImage(const QString &fileName) override;

signals:
    void videoSurfaceSinkChanged();
    void imageCodecChanged();
    void stateChanged();

private:
    // Not owned; becomes null when the backend is destroyed.
    QPointer<CAbstractVideoStreamerBackend> m_backend;
};

} // namespace Tavrin::Multimedia
