#pragma once

#include "libmultimedia/cabstractvideorecorderbackend.h"
#include "libmultimedia/cvideorecorder.h"

#include <QSize>
#include <QString>

// A recorder backend without a pipeline: it steps through the recorder's states at once and
// reports the duration its user sets, as the clock of a recording. As on the unit, the clock of a
// recording that continues a discovered video starts at that video's length.
class ClockRecorderBackend : public Tavrin::Multimedia::CAbstractVideoRecorderBackend
{
public:
    using Recorder = Tavrin::Multimedia::CVideoRecorder;

    void discover() override { emit discovererSuccess(); }
    void reset() override { }
    void start() override { setState(Recorder::StateRecording); }
    void stop() override
    {
        setState(Recorder::StateEnding);
        setState(Recorder::StateIdle);
    }
    void pause() override { setState(Recorder::StatePaused); }
    void resume() override { setState(Recorder::StateRecording); }
    void setFileName(const QString &fileName) override { m_fileName = fileName; }
    void setDiscoverFileName(const QString &fileName) override { m_discoverFileName = fileName; }
    void setBitrate(unsigned int) override { }
    void setRecordingSize(QSize) override { }
    void setRawStream(bool) override { }
    unsigned int getBitrate() const override { return 0; }
    QSize getRecordingSize() const override { return QSize(); }
    bool getRawStream() const override { return false; }
    long long duration() const override { return durationMs + qMax(0LL, discoveredMs); }
    long long discoveredDuration() const override { return discoveredMs; }

    long long durationMs = 0;
    long long discoveredMs = -1;

protected:
    QString m_fileName;
    QString m_discoverFileName;
};
