#pragma once

#include "libapplogic/cvideocreationhandler.h"
#include "libmultimedia/cmediaobject.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QPointer>
#include <QSize>

namespace Tavrin::Multimedia {

class CAbstractVideoRecorderBackend;

// Front of the recording of the live video. The state is the backend's; the chosen quality
// lives in the settings store under "RECORDING_QUALITY", not in the front. GUI thread.
class LIBMULTIMEDIA_EXPORT CVideoRecorder : public CMediaObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(RecordingQuality recordingQuality READ getRecordingQuality WRITE
                       storeRecordingQuality NOTIFY recordingQualityChanged)

public:
    enum State {
        StateIdle = 0,
        StateStarting = 1,
        StateRecording = 2,
        StatePaused = 3,
        StateEnding = 4,
    };
    Q_ENUM(State)

    enum Error {
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorFileAccess = 2,
    };
    Q_ENUM(Error)

    enum RecordingQuality {
        Quality1080p8MBit = 0,
        Quality720p5MBit = 1,
        Quality576p3MBit = 2,
        Quality1080p40MBit = 3,
        QualityRawStream = 4,
        QualitySD3MBit = 5,
    };
    Q_ENUM(RecordingQuality)

    explicit CVideoRecorder(QObject *parent = nullptr);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    void setDiscoverFileName(const QString &fileName);
    State state() const;

    RecordingQuality getRecordingQuality() const;
    void setRecordingQuality(Tavrin::Multimedia::CVideoRecorder::RecordingQuality quality,
                             bool store);

    void setBackend(Tavrin::Multimedia::CAbstractVideoRecorderBackend *backend);

    static Tavrin::Base::CErrorCode createErrorCode(
            Tavrin::Multimedia::CVideoRecorder::Error error);

    Q_INVOKABLE qlonglong duration() const;
    // Milliseconds of the video the last discovery read; -1 when unknown.
    qlonglong discoveredDuration() const;
    Q_INVOKABLE void discover();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Pause and continue on behalf of the user interface; resumeAuto continues only a pause
    // that pauseAuto made, never one the operator chose.
    Q_INVOKABLE void pauseAuto();
    Q_INVOKABLE void resumeAuto();

signals:
    void stateChanged(Tavrin::Multimedia::CVideoRecorder::State state);
    void fileNameChanged();
    void recordingQualityChanged(Tavrin::Multimedia::CVideoRecorder::RecordingQuality quality);
    void discovererSuccess();
    void discovererDifferentQuality(Tavrin::Multimedia::CVideoRecorder::RecordingQuality quality);
    void discovererFailure(Tavrin::AppLogic::CVideoCreationHandler::Error error);
    // The recording ended by itself before its storage was full; its file is finished and holds
    // that many milliseconds. The error ErrorFileAccess and the state StateIdle follow.
    void storageFull(qint64 milliseconds);

private:
    void storeRecordingQuality(RecordingQuality quality) { setRecordingQuality(quality, true); }
    void onDiscovererDifferentResolution(QSize size);

    QString m_fileName;
    QPointer<CAbstractVideoRecorderBackend> m_backend;
    bool m_autoPaused = false;
};

} // namespace Tavrin::Multimedia
