/*
 * Runs the live video: it builds the input pipeline and its controller, follows the pipeline's
 * states and hands photo requests to the capture helper. initialize() must come before start(),
 * which sets the state to Starting; Streaming and Stopped follow only when the pipeline reports
 * that it plays or has shut down. A pipeline error is passed on to listeners, moves the state to
 * Stopping and arms a timer that calls start() again. The restart flag ties these paths together:
 * start() sets it, while stop() and deinitialize() clear it.
 */
#include "libdevicebackend/multimedia/videostreamerbackend.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"
#include "libgstpipeline/cgsterrormapper.h"
#include "liblogging/clogger.h"
#include "libsettings/capplicationsettings.h"

using Tavrin::Logging::CLogger;
using Tavrin::Multimedia::CMediaObject;
using Tavrin::Multimedia::CVideoStreamer;

namespace Velk::Multimedia {

namespace {

// After this long without an error the next restart waits the shortest pause again.
constexpr qint64 QuietPeriod = 60000;

} // namespace

VideoStreamerBackend::VideoStreamerBackend(QObject *parent)
    : CAbstractVideoStreamerBackend(parent),
      m_capture(QStringLiteral("Image capture"), [this]() -> GstSample * {
          // The pointer is looked up at each call, not when the helper is built, because the
          // pipeline comes later with initialize() and goes with deinitialize().
          return m_inputPipeline ? m_inputPipeline->lastSample() : nullptr;
      })
{
    m_restartTimer.setSingleShot(true);
    connect(&m_restartTimer, &QTimer::timeout, this, [this]() {
        if (!m_restartWanted || !m_inputPipeline)
            return;
        CLogger::logMessage(CLogger::Warning, Backend::LogSourceBackend,
                            QStringLiteral("Restarting the live video after a pipeline error"));
        start();
    });
}

VideoStreamerBackend::~VideoStreamerBackend()
{
    // A photo's thread reads the pipeline and reports to us: deinitialize waits for it.
    deinitialize();
}

void VideoStreamerBackend::initialize(VideoOverlay::CVideoOverlayControlBackend &backend)
{
    // The painter is dereferenced here, so the overlay backend must already have one.
    initialize(*backend.getVideoOverlayPainter());
}

void VideoStreamerBackend::initialize(VideoOverlay::VideoOverlayPainter &painter)
{
    initialize(painter, VideoInputDevices::facade());
}

void VideoStreamerBackend::initialize(VideoOverlay::VideoOverlayPainter &painter,
                                      const VideoInputDevices &devices)
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    // These defaults are stored under keys of their own, and the same numbers are the fallbacks of
    // the four reads below. Change both together, or the stored default and the margin in use will
    // differ.
    settings->setCustomSetting(QStringLiteral("OSD_TOP_MARGIN_DEFAULT"), 7);
    settings->setCustomSetting(QStringLiteral("OSD_BOTTOM_MARGIN_DEFAULT"), 0);
    settings->setCustomSetting(QStringLiteral("OSD_LEFT_MARGIN_DEFAULT"), 3);
    settings->setCustomSetting(QStringLiteral("OSD_RIGHT_MARGIN_DEFAULT"), 0);
    const int top = settings->getCustomSetting(QStringLiteral("OSD_TOP_MARGIN"), 7);
    const int bottom = settings->getCustomSetting(QStringLiteral("OSD_BOTTOM_MARGIN"), 0);
    const int left = settings->getCustomSetting(QStringLiteral("OSD_LEFT_MARGIN"), 3);
    const int right = settings->getCustomSetting(QStringLiteral("OSD_RIGHT_MARGIN"), 0);
    // The camera stream is received on this local address only; "0.0.0.0" is every interface.
    Backend::ElementProfile profile = Backend::ElementProfile::current();
    profile.setCameraAddress(settings->getCustomSetting(
            QStringLiteral("VELK_CAMERA_STREAM_ADDRESS"), profile.cameraAddress()));
    // The profile is made current before the pipeline is built, so that code reading the current
    // profile from then on finds the configured address.
    Backend::ElementProfile::setCurrent(profile);
    // Both objects are owned through plain pointers and freed in deinitialize(), which therefore
    // has to run before another initialize(). The pipeline comes first because the controller is
    // given it.
    m_inputPipeline = new VideoInputPipeline(painter, top, bottom, left, right);
    m_inputController = new VideoInputController(m_inputPipeline, devices);
    connect(m_inputPipeline, &VideoInputPipeline::stateChanged, this,
            &VideoStreamerBackend::onInputPipelineStateChanged);
    connect(m_inputPipeline, &VideoInputPipeline::pipelineErrorOccurred, this,
            &VideoStreamerBackend::onInputPipelineErrorOccurred);
    connect(m_inputPipeline, &VideoInputPipeline::zoomRotationChanged, this,
            &VideoStreamerBackend::zoomRotationChanged);
}

void VideoStreamerBackend::deinitialize()
{
    // The order matters. The restart is called off first so that it cannot start the video again,
    // then a running photo is waited for because its thread reads the pipeline. The controller
    // goes before the pipeline it was given. A second call finds null pointers and does no harm,
    // so the destructor can follow an explicit call.
    m_restartWanted = false;
    m_restartTimer.stop();
    m_capture.waitForEnd();
    if (m_inputPipeline)
        m_inputPipeline->stop();
    delete m_inputController;
    m_inputController = nullptr;
    delete m_inputPipeline;
    m_inputPipeline = nullptr;
}

void VideoStreamerBackend::start()
{
    m_restartWanted = true;
    // Only a stopped streamer moves to Starting. After an error the state is Stopping until the
    // pipeline reports GST_STATE_NULL, and a start() before that leaves the state alone.
    if (state() == CVideoStreamer::StateStopped)
        setState(CVideoStreamer::StateStarting);
    if (m_inputController)
        m_inputController->start();
}

void VideoStreamerBackend::stop()
{
    // Done in every state: after an error the streamer is already stopping or stopped, yet a
    // restart may still be waiting.
    m_restartWanted = false;
    m_restartTimer.stop();
    switch (state()) {
    case CVideoStreamer::StateStarting:
    case CVideoStreamer::StateStreaming:
    case CVideoStreamer::StatePaused:
    case CVideoStreamer::StateResuming:
        // The state is set before the pipeline is told to stop, since
        // onInputPipelineStateChanged() accepts GST_STATE_NULL only while Stopping. A report sent
        // during the call would otherwise be lost.
        setState(CVideoStreamer::StateStopping);
        if (m_inputPipeline)
            m_inputPipeline->stop();
        break;
    default:
        break;
    }
}

void VideoStreamerBackend::pause()
{
    if (m_inputPipeline)
        m_inputPipeline->pause();
}

void VideoStreamerBackend::resume()
{
    if (m_inputPipeline)
        m_inputPipeline->start();
}

void VideoStreamerBackend::captureImage(const QString &fileName)
{
    capture(fileName, false);
}

void VideoStreamerBackend::capturePhoto(const QString &fileName)
{
    capture(fileName, true);
}

void VideoStreamerBackend::capture(const QString &fileName, bool squarePixels)
{
    // A request outside Streaming is dropped without a notice, so a caller waiting for a result
    // gets neither an image nor an error.
    if (state() != CVideoStreamer::StateStreaming)
        return;
    m_capture.capture(
            this, fileName, m_imageCodec,
            [this](bool success, const QString &path) {
                if (success)
                    notifyImageCaptured(path);
                else
                    notifyErrorOccurred(CMediaObject::ErrorImageCaptureInternal);
            },
            squarePixels);
}

void VideoStreamerBackend::setVideoItem(QQuickItem *item)
{
    if (m_inputPipeline)
        m_inputPipeline->setVideoItem(item);
}

void VideoStreamerBackend::setVideoItemHdmi(QQuickItem *item)
{
    if (m_inputPipeline)
        m_inputPipeline->setVideoItemHdmi(item);
}

void VideoStreamerBackend::setRotation(int degrees)
{
    // Takes 0, 90, 180 and 270 and ignores the rest, such as 45, -90 or 360. The quotient is the
    // number of quarter turns, so 270 becomes 3.
    if (!m_inputPipeline || degrees % 90 != 0 || degrees < 0 || degrees > 270)
        return;
    m_inputPipeline->setRotation(VideoInputPipeline::PictureRotation(degrees / 90));
}

void VideoStreamerBackend::setZoomPos(QPoint pos)
{
    // The zoom methods use the pipeline directly and may be called only between initialize() and
    // deinitialize().
    m_inputPipeline->setZoomPosition(pos);
}

void VideoStreamerBackend::setZoomFactor(double factor)
{
    m_inputPipeline->setZoomFactor(factor);
}

void VideoStreamerBackend::resetZoom()
{
    m_inputPipeline->setZoomPosition(QPoint(0, 0));
    m_inputPipeline->setZoomFactor(1.0);
}

QPoint VideoStreamerBackend::getZoomPosition() const
{
    return m_inputPipeline->getZoomPosition();
}

double VideoStreamerBackend::getZoomFactor() const
{
    return m_inputPipeline->getZoomFactor();
}

void VideoStreamerBackend::onInputPipelineStateChanged(int pipelineState)
{
    // Each report counts only in the state that waits for it. A pipeline that plays again after a
    // pause, while the streamer is already Streaming, changes nothing here.
    if (pipelineState == GST_STATE_NULL && state() == CVideoStreamer::StateStopping)
        setState(CVideoStreamer::StateStopped);
    else if (pipelineState == GST_STATE_PLAYING && state() == CVideoStreamer::StateStarting)
        setState(CVideoStreamer::StateStreaming);
}

void VideoStreamerBackend::onInputPipelineErrorOccurred(uint errorDomain, int errorCode,
                                                        QString errorMessage)
{
    reportPipelineError(QStringLiteral("VideoStreamerBackend::onInputPipelineErrorOccurred"),
                        errorDomain, errorCode, errorMessage);
    // Comes after the report, so a listener that calls stop() straight from the error notice has
    // already cleared the flag and no restart is planned.
    scheduleRestart();
}

void VideoStreamerBackend::onDisplayPipelineStateChanged(int pipelineState)
{
    if (pipelineState == GST_STATE_NULL && state() == CVideoStreamer::StateStopping) {
        if (m_inputPipeline)
            m_inputPipeline->stop();
        setState(CVideoStreamer::StateStopped);
    } else if (pipelineState == GST_STATE_PLAYING && state() == CVideoStreamer::StateStarting) {
        setState(CVideoStreamer::StateStreaming);
    }
}

void VideoStreamerBackend::onDisplayPipelineErrorOccurred(uint errorDomain, int errorCode,
                                                          QString errorMessage)
{
    reportPipelineError(QStringLiteral("VideoStreamerBackend::onDisplayPipelineErrorOccurred"),
                        errorDomain, errorCode, errorMessage);
}

void VideoStreamerBackend::reportPipelineError(const QString &where, uint errorDomain,
                                               int errorCode, const QString &errorMessage)
{
    const QVariant values[] = {errorDomain, errorCode, errorMessage};
    CLogger::logMessage(CLogger::Error, Backend::LogSourceBackend, where, values, 3);
    notifyErrorOccurred(
            Tavrin::GStreamer::CGstErrorMapper::mapToVideoStreamerError(errorDomain, errorCode));
    setState(CVideoStreamer::StateStopping);
}

// The pipeline stopped itself; nobody else brings it back.
void VideoStreamerBackend::scheduleRestart()
{
    if (!m_restartWanted)
        return;
    // Errors in quick succession give pauses of 1000, 2000, 4000, 8000, 16000 and then 30000 ms,
    // as 32000 is capped. The time runs from the previous error and so includes the pause before
    // the restart. The longest pause must therefore stay below QuietPeriod, or a pipeline failing
    // right after each restart would fall back to the shortest pause.
    if (m_sinceLastError.isValid() && m_sinceLastError.elapsed() < QuietPeriod)
        m_restartDelay = qMin(m_restartDelay * 2, LongestRestartDelay);
    else
        m_restartDelay = FirstRestartDelay;
    m_sinceLastError.start();
    CLogger::logMessage(CLogger::Warning, Backend::LogSourceBackend,
                        QStringLiteral("Live video restarts in %1 ms").arg(m_restartDelay));
    // Starting a timer that already runs sets it anew, so a second error moves the one pending
    // restart instead of adding another.
    m_restartTimer.start(m_restartDelay);
}

void VideoStreamerBackend::onImageCaptured()
{
    notifyImageCaptured(m_pendingFileName);
    m_pendingFileName.clear();
}

void VideoStreamerBackend::onImageCaptureFailed()
{
    notifyErrorOccurred(CMediaObject::ErrorImageCaptureInternal);
    m_pendingFileName.clear();
}

} // namespace Velk::Multimedia
