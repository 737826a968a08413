/*
 * Declares the player's two layers: a pipeline class that owns the GStreamer elements, and a
 * backend that offers it to the player interface and adds photos and position updates. The backend
 * reaches the elements only through the pipeline's methods, and state and errors come back as
 * signals.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/multimedia/stillimagecapture.h"
#include "libgstpipeline/cabstractoutputpipeline.h"
#include "libmultimedia/cabstractvideoplayerbackend.h"

#include <QMutex>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

namespace Velk::Multimedia {

class VideoSurfaceSink;

// Plays one recorded video (H.264 in MP4 or AVI) into the gallery's GL video item and keeps the
// last frame for photos.
class LIBDEVICEBACKEND_EXPORT VideoPlayerPipeline
    : public Tavrin::GStreamer::CAbstractOutputPipeline
{
    Q_OBJECT

public:
    explicit VideoPlayerPipeline(QObject *parent = nullptr);
    ~VideoPlayerPipeline() override;

    void setFileUrl(const QUrl &url);
    QUrl fileUrl() const { return m_fileUrl; }
    // Read while the pipeline is built, so it has to be set before start().
    void setVideoItemGallery(QQuickItem *item) { m_videoItem = item; }
    // Without a screen the picture ends in a fake sink and no video item is needed.
    void setHeadless(bool headless) { m_headless = headless; }
    bool isInitialized() const { return m_initialized; }

    void start();
    void pause();
    void stop();
    void seek(qint64 ms);
    // May be called from a photo's thread. The caller owns the returned sample.
    GstSample *lastSample();
    bool queryPosition(qint64 &ms);
    bool queryDuration(qint64 &ms);

protected:
    void asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                  const QString &errorMessage) override;
    void asyncNotifyEndOfStream() override;

private:
    void initialize();
    void cleanup();
    QString description() const;
    static void onHaveType(GstElement *typefind, guint probability, GstCaps *caps, gpointer self);
    static void onPadAdded(GstElement *demuxer, GstPad *pad, gpointer self);

    QUrl m_fileUrl;
    GstElement *m_fileSource = nullptr;
    GstElement *m_appSinkElement = nullptr;
    // Guards m_appSinkElement against lastSample() on another thread.
    QMutex m_mutex;
    // Becomes null by itself when the item is destroyed, so a later build fails cleanly instead of
    // using a dead item.
    QPointer<QQuickItem> m_videoItem;
    // True only while a complete, registered pipeline exists; start() and pause() change no state
    // without it.
    bool m_initialized = false;
    bool m_headless = false;
};

// Adapter between the player interface and the pipeline. Until initialize() has run, the playback
// calls do nothing and a photo request is answered with an error.
class LIBDEVICEBACKEND_EXPORT VideoPlayerBackend
    : public Tavrin::Multimedia::CAbstractVideoPlayerBackend
{
    Q_OBJECT

public:
    // Time between two position updates, thus two per second while playing.
    static constexpr int PositionIntervalMs = 500;

    explicit VideoPlayerBackend(QObject *parent = nullptr);
    ~VideoPlayerBackend() override;

    void initialize();
    VideoPlayerPipeline *pipeline() const { return m_pipeline; }

    QString imageCodec() const override { return m_imageCodec; }
    QObject *videoSurfaceSink() const override;
    void start() override;
    void stop() override;
    void pause() override;
    void seek(long long position) override;
    void captureImage(const QString &fileName) override;
    void setSourceUrl(const QUrl &url) override;
    void setVideoItemGallery(QQuickItem *videoItem) override;

public slots:
    void setImageCodec(const QString &imageCodec) { m_imageCodec = imageCodec; }

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void onPipelineStateChanged(int pipelineState);
    void onPipelineErrorOccurred(uint errorDomain, int errorCode, QString errorMessage);

private:
    VideoPlayerPipeline *m_pipeline = nullptr;
    VideoSurfaceSink *m_surfaceSink = nullptr;
    // Zero means that no timer runs; Qt gives running timers other ids.
    int m_positionTimerId = 0;
    QString m_imageCodec = QStringLiteral("image/png");
    // Its worker uses m_pipeline and reports to this object, so the destructor waits for it first.
    StillImageCapture m_capture;
};

} // namespace Velk::Multimedia
