#pragma once

#include "libmultimedia/cvideorecorder.h"

namespace Tavrin::Multimedia {

// What a recording implementation offers the recorder front. A started recording passes
// StateStarting to StateRecording; stop() passes StateEnding to StateIdle; discover() ends in
// exactly one discoverer signal. Lives on the GUI thread.
class LIBMULTIMEDIA_EXPORT CAbstractVideoRecorderBackend : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractVideoRecorderBackend(QObject *parent = nullptr);

    virtual void discover() = 0;
    virtual void reset() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void setFileName(const QString &fileName) = 0;
    virtual void setDiscoverFileName(const QString &fileName) = 0;
    // Kilobits per second.
    virtual void setBitrate(unsigned int bitrate) = 0;
    virtual void setRecordingSize(QSize size) = 0;
    virtual void setRawStream(bool raw) = 0;
    virtual unsigned int getBitrate() const = 0;
    virtual QSize getRecordingSize() const = 0;
    virtual bool getRawStream() const = 0;
    // Recorded time of the current file in milliseconds, 0 when idle.
    virtual long long duration() const = 0;
    // Length in milliseconds of the file the last successful discovery read; -1 when unknown.
    virtual long long discoveredDuration() const { return -1; }

    CVideoRecorder::State state() const { return m_state; }

signals:
    void stateChanged(Tavrin::Multimedia::CVideoRecorder::State state);
    void errorOccurred(Tavrin::Multimedia::CMediaObject::Error error);
    void discovererSuccess();
    void discovererDifferentResolution(QSize size);
    void discovererFailure(Tavrin::AppLogic::CVideoCreationHandler::Error error);
    // The storage filled up: the recording ended by itself, its file finished at this length in
    // milliseconds. The recording's error and its way back to StateIdle follow.
    void storageFull(qint64 milliseconds);

protected:
    // A jump from StateStarting straight to StatePaused is never reported.
    void setState(Tavrin::Multimedia::CVideoRecorder::State state);
    void notifyErrorOccurred(Tavrin::Multimedia::CMediaObject::Error error);

private:
    CVideoRecorder::State m_state = CVideoRecorder::StateIdle;
};

} // namespace Tavrin::Multimedia
