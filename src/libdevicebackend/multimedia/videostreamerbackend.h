#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/multimedia/stillimagecapture.h"
#include "libmultimedia/cabstractvideostreamerbackend.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>

class QQuickItem;

namespace Velk::VideoOverlay {
class VideoOverlayPainter;
class CVideoOverlayControlBackend;
} // namespace Velk::VideoOverlay

namespace Velk::Multimedia {

class VideoInputController;
class VideoInputPipeline;
struct VideoInputDevices;

// The live picture behind the streamer front: owns the input pipeline and its controller,
// turns their states and errors into streamer states and media errors, and takes photos.
// After a pipeline error the picture comes back by itself after a growing pause.
class LIBDEVICEBACKEND_EXPORT VideoStreamerBackend
    : public Tavrin::Multimedia::CAbstractVideoStreamerBackend
{
    Q_OBJECT

public:
    // First and longest pause before a restart after a pipeline error, in milliseconds.
    static constexpr int FirstRestartDelay = 1000;
    static constexpr int LongestRestartDelay = 30000;

    explicit VideoStreamerBackend(QObject *parent = nullptr);
    ~VideoStreamerBackend() override;

    void initialize(VideoOverlay::VideoOverlayPainter &painter);
    void initialize(VideoOverlay::CVideoOverlayControlBackend &backend);
    // For a caller that reaches the devices its own way.
    void initialize(VideoOverlay::VideoOverlayPainter &painter, const VideoInputDevices &devices);
    void deinitialize();

    QString imageCodec() const override { return m_imageCodec; }
    QObject *videoSurfaceSink() const override { return nullptr; }
    void start() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void captureImage(const QString &fileName) override;
    void capturePhoto(const QString &fileName) override;

    void setVideoItem(QQuickItem *item);
    void setVideoItemHdmi(QQuickItem *item);
    void resetZoom();
    QPoint getZoomPosition() const;
    double getZoomFactor() const;
    VideoInputPipeline *getVideoInputPipeline() const { return m_inputPipeline; }
    VideoInputController *getVideoInputController() const { return m_inputController; }
    int nextRestartDelay() const { return m_restartDelay; }

signals:
    void zoomRotationChanged(double zoomRotation);

public slots:
    void setZoomPos(QPoint pos);
    void setZoomFactor(double factor);
    void setImageCodec(QString imageCodec) { m_imageCodec = imageCodec; }
    void setRotation(int degrees);

private slots:
    void onInputPipelineStateChanged(int pipelineState);
    void onInputPipelineErrorOccurred(uint errorDomain, int errorCode, QString errorMessage);
    void onDisplayPipelineStateChanged(int pipelineState);
    void onDisplayPipelineErrorOccurred(uint errorDomain, int errorCode, QString errorMessage);
    void onImageCaptured();
    void onImageCaptureFailed();

private:
    void reportPipelineError(const QString &where, uint errorDomain, int errorCode,
                             const QString &errorMessage);
    void scheduleRestart();
    void capture(const QString &fileName, bool squarePixels);

    const int m_captureInterval = 25;
    const int m_captureAttempts = 3;
    VideoInputPipeline *m_inputPipeline = nullptr;
    VideoInputController *m_inputController = nullptr;
    StillImageCapture m_capture;
    QString m_pendingFileName;
    QString m_imageCodec = QStringLiteral("image/png");

    QTimer m_restartTimer;
    QElapsedTimer m_sinceLastError;
    int m_restartDelay = FirstRestartDelay;
    bool m_restartWanted = false;
};

} // namespace Velk::Multimedia
