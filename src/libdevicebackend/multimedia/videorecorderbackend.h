#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libmultimedia/cabstractvideorecorderbackend.h"

#include <QSize>

class VideoStorageMonitor;
class VideoDurationMonitor;

namespace Velk::Multimedia {

class VideoDiscoverer;
class VideoInputPipeline;
class VideoRawRecordingPipeline;
class VideoRecordingPipeline;
class VideoStreamerBackend;

// The recorder front's backend: records the live picture re-encoded with its overlay, or the
// camera's own stream, keeps the recording time and the time still available.
class LIBDEVICEBACKEND_EXPORT VideoRecorderBackend
    : public Tavrin::Multimedia::CAbstractVideoRecorderBackend
{
    Q_OBJECT
    Q_PROPERTY(uint bitrate READ getBitrate WRITE setBitrate NOTIFY bitrateChanged)
    Q_PROPERTY(QSize recordingSize READ getRecordingSize WRITE setRecordingSize NOTIFY
                       recordingSizeChanged)
    Q_PROPERTY(bool rawStream READ getRawStream WRITE setRawStream NOTIFY rawStreamChanged)
    Q_PROPERTY(qulonglong repeatedFrames READ repeatedFrames NOTIFY framesRepeated)
    Q_PROPERTY(uint secondsAvailable READ getSecondsAvailable NOTIFY secondsAvailableChanged)
    Q_PROPERTY(int secondsAvailableOverall READ getSecondsAvailableOverall NOTIFY
                       secondsAvailableOverallChanged)
    Q_PROPERTY(int secondsAvailableSlice READ getSecondsAvailableSlice NOTIFY
                       secondsAvailableSliceChanged)

public:
    explicit VideoRecorderBackend(QObject *parent = nullptr);
    ~VideoRecorderBackend() override;

    void initialize(VideoStreamerBackend &streamer, const QString &monitoringPath);

    void discover() override;
    void reset() override;
    void start() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void setFileName(const QString &fileName) override;
    void setDiscoverFileName(const QString &fileName) override;
    void setBitrate(unsigned int bitrate) override;
    void setRecordingSize(QSize size) override;
    void setRawStream(bool raw) override;
    unsigned int getBitrate() const override { return m_bitrate; }
    QSize getRecordingSize() const override { return m_recordingSize; }
    bool getRawStream() const override { return m_rawStream; }
    // Of the running encoded recording, or else of the last one.
    qulonglong repeatedFrames() const;
    long long duration() const override;
    long long discoveredDuration() const override;

    uint getSecondsAvailable() const;
    int getSecondsAvailableOverall() const;
    int getSecondsAvailableSlice() const;
    VideoStorageMonitor *storageMonitor() const { return m_storageMonitor; }
    VideoDurationMonitor *durationMonitor() const { return m_durationMonitor; }
    VideoRecordingPipeline *recordingPipeline() const { return m_recordingPipeline; }
    VideoRawRecordingPipeline *rawRecordingPipeline() const { return m_rawRecordingPipeline; }

signals:
    void secondsAvailableChanged(uint secondsAvailable);
    void secondsAvailableOverallChanged(int secondsAvailableOverall);
    void secondsAvailableSliceChanged(int secondsAvailableSlice);
    void bitrateChanged(uint bitrate);
    void recordingSizeChanged(QSize size);
    void rawStreamChanged(bool enabled);
    // At the end of an encoded recording: frames repeated because the encoder fell behind, of
    // the frames written.
    void framesRepeated(qulonglong repeated, qulonglong written);

public slots:
    // Makes duration() read the given time now; false for a negative time.
    virtual bool writeVideoCounter(int hours, int minutes, int seconds);

private slots:
    void onRecordingPipelineStateChanged(int pipelineState);
    void onRecordingPipelineErrorOccurred(uint errorDomain, int errorCode, QString errorMessage);
    void onRawRecordingPipelineErrorOccurred(uint errorDomain, int errorCode, QString errorMessage);

private:
    qint64 recordedMilliseconds() const;

    VideoInputPipeline *m_inputPipeline = nullptr;
    VideoRecordingPipeline *m_recordingPipeline = nullptr;
    VideoRawRecordingPipeline *m_rawRecordingPipeline = nullptr;
    VideoDiscoverer *m_discoverer = nullptr;
    VideoStorageMonitor *m_storageMonitor = nullptr;
    VideoDurationMonitor *m_durationMonitor = nullptr;
    QString m_fileName;
    QString m_discoverFileName;
    QString m_monitoringPath;
    QSize m_recordingSize{-1, -1};
    bool m_rawStream = false;
    qint64 m_counterOffset = 0;
    qint64 m_continuationOffset = 0;
    // The length the last discovery read, milliseconds; -1 when it read none. Unlike the
    // continuation offset it outlives the recording's stop, until the next reset or discovery.
    qint64 m_discoveredDuration = -1;
    unsigned int m_bitrate = 3000;
};

} // namespace Velk::Multimedia
