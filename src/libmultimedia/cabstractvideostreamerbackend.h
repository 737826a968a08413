#pragma once

#include "libmultimedia/cvideostreamer.h"

namespace Tavrin::Multimedia {

// What a live picture implementation offers the streamer front; StateStreaming means live
// pictures are arriving. Lives on the GUI thread.
class LIBMULTIMEDIA_EXPORT CAbstractVideoStreamerBackend : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractVideoStreamerBackend(QObject *parent = nullptr);

    virtual QString imageCodec() const = 0;
    virtual QObject *videoSurfaceSink() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // The live frame as it is: the laser measurements rely on its size and pixel positions.
    virtual void captureImage(const QString &fileName) = 0;
    // A photo the operator takes: the camera picture with its own aspect. Same reports.
    virtual void capturePhoto(const QString &fileName) { captureImage(fileName); }

    CVideoStreamer::State state() const { return m_state; }

signals:
    void videoSurfaceSinkChanged();
    void stateChanged();
    void imageCaptured(QString fileName);
    void errorOccurred(Tavrin::Multimedia::CMediaObject::Error error);

protected:
    void setState(Tavrin::Multimedia::CVideoStreamer::State state);
    void notifyErrorOccurred(Tavrin::Multimedia::CMediaObject::Error error);
    void notifyImageCaptured(const QString &fileName);
    void notifyVideoSurfaceSinkChanged();

private:
    CVideoStreamer::State m_state = CVideoStreamer::StateStopped;
};

} // namespace Tavrin::Multimedia
