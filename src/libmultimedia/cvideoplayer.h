/*
 * Offers playback to C++ and QML as readable properties with change signals and invokable
 * controls. The source URL is the one playback value stored in the object; the rest is fetched
 * through the backend pointer. Errors arrive as CMediaObject::Error through the inherited signal,
 * while createErrorCode() takes the front's own enumeration.
 */
#pragma once

#include "libmultimedia/cmediaobject.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QPointer>
#include <QUrl>

// Only a pointer passes through, so users of the header need no Qt Quick include.
class QQuickItem;

namespace Tavrin::Multimedia {

class CAbstractVideoPlayerBackend;

// Front of video file playback. The state, position and duration are the backend's; without a
// backend every operation does nothing and the getters give their defaults. GUI thread.
class LIBMULTIMEDIA_EXPORT CVideoPlayer : public CMediaObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QObject *videoSurfaceSink READ videoSurfaceSink NOTIFY videoSurfaceSinkChanged)
    Q_PROPERTY(qlonglong position READ position NOTIFY positionChanged)
    Q_PROPERTY(qlonglong duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QUrl sourceUrl READ sourceUrl WRITE setSourceUrl NOTIFY sourceUrlChanged)

public:
    enum State {
        StateStopped = 0,
        StateStarting = 1,
        StatePlaying = 2,
        StatePaused = 3,
        StateStopping = 4,
    };
    Q_ENUM(State)

    enum Error {
        // Numbered apart from CMediaObject::Error: ErrorImageCaptureFileAccess is 2 here and 4
        // there, so a value must be mapped by name, not cast.
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorImageCaptureFileAccess = 2,
        ErrorImageCaptureInternal = 3,
    };
    Q_ENUM(Error)

    explicit CVideoPlayer(QObject *parent = nullptr);

    State state() const;
    qlonglong position() const;
    qlonglong duration() const;
    QUrl sourceUrl() const { return m_sourceUrl; }
    void setSourceUrl(const QUrl &url);
    QObject *videoSurfaceSink() const;

    void captureImage(const QString &fileName) override;
    QString imageCodec() const override;

    void setBackend(Tavrin::Multimedia::CAbstractVideoPlayerBackend *backend);

    static Tavrin::Base::CErrorCode createErrorCode(Tavrin::Multimedia::CVideoPlayer::Error error);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void seek(qlonglong position);
    Q_INVOKABLE void setVideoItemGallery(QQuickItem *videoItem);

signals:
    void videoSurfaceSinkChanged();
    void stateChanged();
    // Carries the new value; after the other change signals declared here the getter has to be
    // read.
    void positionChanged(qlonglong position);
    void durationChanged();
    void sourceUrlChanged();

private:
    QUrl m_sourceUrl;
    // Not owned; turns null by itself when the backend is destroyed.
    QPointer<CAbstractVideoPlayerBackend> m_backend;
};

} // namespace Tavrin::Multimedia
