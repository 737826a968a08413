#pragma once

#include "libmultimedia/cvideoplayer.h"

class QQuickItem;

namespace Tavrin::Multimedia {

// What a playback implementation offers the player front. It reports every state change
// through setState, keeps duration and position current while playing and answers each
// captureImage with exactly one imageCaptured or errorOccurred. Lives on the GUI thread.
class LIBMULTIMEDIA_EXPORT CAbstractVideoPlayerBackend : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractVideoPlayerBackend(QObject *parent = nullptr);

    virtual QString imageCodec() const = 0;
    // The source of a QML VideoOutput: it has a read-write property "videoSurface".
    virtual QObject *videoSurfaceSink() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void seek(long long position) = 0;
    virtual void captureImage(const QString &fileName) = 0;
    virtual void setSourceUrl(const QUrl &url) = 0;
    virtual void setVideoItemGallery(QQuickItem *videoItem) = 0;

    CVideoPlayer::State state() const { return m_state; }
    qint64 duration() const { return m_duration; }
    qint64 position() const { return m_position; }

signals:
    void stateChanged();
    void durationChanged();
    void positionChanged(qlonglong position);
    void videoSurfaceSinkChanged();
    void imageCaptured(QString fileName);
    void errorOccurred(Tavrin::Multimedia::CMediaObject::Error error);

protected:
    void setState(Tavrin::Multimedia::CVideoPlayer::State state);
    void setDuration(long long duration);
    void setPosition(long long position);
    void notifyVideoSurfaceSinkChanged();
    void notifyImageCaptured(const QString &fileName);
    void notifyErrorOccurred(Tavrin::Multimedia::CMediaObject::Error error);

private:
    qint64 m_duration = 0;
    qint64 m_position = 0;
    CVideoPlayer::State m_state = CVideoPlayer::StateStopped;
};

} // namespace Tavrin::Multimedia
