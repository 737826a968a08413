/*
 * Records the live video, either encoded anew from decoded frames or raw from the camera's
 * packets, and presents both ways as one recorder. m_rawStream picks the pipeline and can change
 * only while idle, so one recording stays with one pipeline. The encoded way is asynchronous: the
 * pipeline's reports move the state on, and NULL ends the recording. The raw way sets its states
 * directly around blocking calls. The shown duration adds up a continued file's length, the
 * recorded time and a counter offset. initialize() has to come before recording or changing
 * settings.
 */
#include "libdevicebackend/multimedia/videorecorderbackend.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/multimedia/videodiscoverer.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/multimedia/videorawrecordingpipeline.h"
#include "libdevicebackend/multimedia/videorecordingpipeline.h"
#include "libdevicebackend/multimedia/videostoragemonitor.h"
#include "libdevicebackend/multimedia/videostreamerbackend.h"
#include "libgstpipeline/cgsterrormapper.h"
#include "liblogging/clogger.h"

using Tavrin::Logging::CLogger;
using Tavrin::Multimedia::CVideoRecorder;

namespace Velk::Multimedia {

namespace {

// Used for the storage estimate in place of m_bitrate, because the camera and not our encoder sets
// the rate of a raw stream.
constexpr uint RawBitrate = 8000;

} // namespace

VideoRecorderBackend::VideoRecorderBackend(QObject *parent) : CAbstractVideoRecorderBackend(parent)
{ }

VideoRecorderBackend::~VideoRecorderBackend()
{
    // A recording left paused or running is still handed the live frames: it leaves the input
    // before it goes, or the input's thread calls into it while it is torn down.
    if (m_inputPipeline && m_recordingPipeline) {
        m_recordingPipeline->releaseBlockedFrame();
        m_inputPipeline->removeSampleProcessor(m_recordingPipeline);
    }
    delete m_storageMonitor;
    delete m_durationMonitor;
    delete m_recordingPipeline;
    delete m_discoverer;
    // Its destructor may still finish a file and leaves the input by itself, so the input has to
    // be alive here.
    delete m_rawRecordingPipeline;
}

// Creates the helpers and connects them. The input pipeline is borrowed from the streamer: it is
// not deleted here and must outlive this object.
void VideoRecorderBackend::initialize(VideoStreamerBackend &streamer, const QString &monitoringPath)
{
    m_counterOffset = 0;
    m_continuationOffset = 0;
    m_discoveredDuration = -1;
    m_monitoringPath = monitoringPath;
    m_inputPipeline = streamer.getVideoInputPipeline();
    m_recordingPipeline = new VideoRecordingPipeline;
    m_discoverer = new VideoDiscoverer;
    m_rawRecordingPipeline = new VideoRawRecordingPipeline(m_inputPipeline);
    m_rawStream = false;
    m_bitrate = 3000;
    m_storageMonitor = new VideoStorageMonitor;
    m_durationMonitor = new VideoDurationMonitor;
    connect(m_recordingPipeline, &VideoRecordingPipeline::stateChanged, this,
            &VideoRecorderBackend::onRecordingPipelineStateChanged);
    connect(m_recordingPipeline, &VideoRecordingPipeline::pipelineErrorOccurred, this,
            &VideoRecorderBackend::onRecordingPipelineErrorOccurred);
    connect(m_recordingPipeline, &VideoRecordingPipeline::storageFull, this,
            [this](qint64 milliseconds) {
                CLogger::logMessage(CLogger::Error, Backend::LogSourceBackend,
                                    QStringLiteral("Recording %1 ended, the storage is full: the "
                                                   "file holds %2 ms")
                                            .arg(m_fileName)
                                            .arg(milliseconds));
                // The length goes out before the error, so a receiver knows what the file holds
                // when the error arrives.
                emit storageFull(milliseconds);
                notifyErrorOccurred(Tavrin::Multimedia::CMediaObject::ErrorFileAccess);
            });
    // A failed raw recording is no less lost than an encoded one.
    connect(m_rawRecordingPipeline, &VideoRawRecordingPipeline::pipelineErrorOccurred, this,
            &VideoRecorderBackend::onRawRecordingPipelineErrorOccurred);
    connect(m_discoverer, &VideoDiscoverer::discovererSuccess, this,
            &VideoRecorderBackend::discovererSuccess);
    connect(m_discoverer, &VideoDiscoverer::discovererDifferentResolution, this,
            &VideoRecorderBackend::discovererDifferentResolution);
    connect(m_discoverer, &VideoDiscoverer::discovererFailure, this,
            &VideoRecorderBackend::discovererFailure);
    connect(m_storageMonitor, &VideoStorageMonitor::secondsAvailableChanged, this,
            &VideoRecorderBackend::secondsAvailableChanged);
    connect(m_storageMonitor, &VideoStorageMonitor::bitrateChanged, this,
            &VideoRecorderBackend::bitrateChanged);
    connect(m_durationMonitor, &VideoDurationMonitor::secondsAvailableOverallChanged, this,
            &VideoRecorderBackend::secondsAvailableOverallChanged);
    connect(m_durationMonitor, &VideoDurationMonitor::secondsAvailableSliceChanged, this,
            &VideoRecorderBackend::secondsAvailableSliceChanged);
    // Free space is watched from now on, also while idle; the duration monitor runs only during a
    // recording.
    m_storageMonitor->start();
}

// Examines the file that the next recording continues and keeps its length as the starting point
// of duration().
void VideoRecorderBackend::discover()
{
    // An unset QSize is -1 by -1. Without qMax() the cast would turn -1 into 4294967295. A raw
    // stream is not scaled to m_recordingSize, so zeros are passed for it.
    const unsigned int width = m_rawStream ? 0 : unsigned(qMax(0, m_recordingSize.width()));
    const unsigned int height = m_rawStream ? 0 : unsigned(qMax(0, m_recordingSize.height()));
    bool failed = false;
    // The lambda writes to a local variable. The direct connection sets it before discover()
    // returns, and the disconnect must come before this method ends, or a later failure would
    // write to a dead stack frame.
    const QMetaObject::Connection watch = connect(
            m_discoverer, &VideoDiscoverer::discovererFailure, this, [&failed] { failed = true; },
            Qt::DirectConnection);
    // The length comes in nanoseconds: 12500000000 is stored as 12500 ms.
    const quint64 duration = m_discoverer->discover(m_discoverFileName, width, height);
    disconnect(watch);
    // A file that failed (one without a video stream still tells its length) is not continued:
    // its length would become the offset of the next, unrelated recording.
    m_continuationOffset = failed ? 0 : qint64(duration / 1000000);
    // No length known: -1.
    m_discoveredDuration = m_continuationOffset > 0 ? m_continuationOffset : -1;
}

void VideoRecorderBackend::reset()
{
    m_continuationOffset = 0;
    m_discoveredDuration = -1;
    m_discoverFileName.clear();
}

// Does nothing unless the recorder is idle and has a file name. A raw recording counts as
// recording at once; an encoded one stays in StateStarting until its pipeline reports PLAYING.
void VideoRecorderBackend::start()
{
    if (state() != CVideoRecorder::StateIdle || m_fileName.isEmpty())
        return;
    // Set before the pipeline starts, because onRecordingPipelineStateChanged() ignores PLAYING
    // and PAUSED for an idle recorder.
    setState(CVideoRecorder::StateStarting);
    if (m_rawStream) {
        m_rawRecordingPipeline->start(m_fileName);
        // The error first, while the recording still starts: an idle recorder before it would
        // read as a recording that ended well.
        if (!m_rawRecordingPipeline->isRunning()) {
            notifyErrorOccurred(Tavrin::Multimedia::CMediaObject::ErrorInternal);
            setState(CVideoRecorder::StateIdle);
            return;
        }
        setState(CVideoRecorder::StateRecording);
    } else {
        m_recordingPipeline->start(m_fileName, m_bitrate, unsigned(m_recordingSize.width()),
                                   unsigned(m_recordingSize.height()));
        // A pipeline that could not be built reports its error and never a state.
        if (!m_recordingPipeline->isBuilt()) {
            setState(CVideoRecorder::StateIdle);
            return;
        }
        // Frames are connected only after the pipeline is known to be built; the failed case above
        // returns without having to disconnect.
        m_inputPipeline->addSampleProcessor(m_recordingPipeline);
    }
    // Reached only if the chosen pipeline has started, so the early returns need not stop the
    // monitor.
    m_durationMonitor->start();
}

// A raw recording is finished and idle on return. An encoded one stays in StateEnding until the
// pipeline reports NULL, so start() is refused until then.
void VideoRecorderBackend::stop()
{
    const CVideoRecorder::State current = state();
    if (current == CVideoRecorder::StateStarting || current == CVideoRecorder::StateRecording
        || current == CVideoRecorder::StatePaused) {
        setState(CVideoRecorder::StateEnding);
        m_durationMonitor->stop();
        if (m_rawStream) {
            m_rawRecordingPipeline->shutdown();
            setState(CVideoRecorder::StateIdle);
        } else {
            // A frame held in a paused pipeline's source would keep the removal waiting.
            m_recordingPipeline->releaseBlockedFrame();
            m_inputPipeline->removeSampleProcessor(m_recordingPipeline);
            // The processor has left the input before this call, so no new frame follows the
            // shutdown.
            m_recordingPipeline->shutdown();
        }
    }
    // Cleared even when the recorder was already idle. The next recording does not count the old
    // file's length unless discover() sets it again.
    m_continuationOffset = 0;
}

// Accepted only while recording; a recorder that is still starting ignores the call.
void VideoRecorderBackend::pause()
{
    if (state() != CVideoRecorder::StateRecording)
        return;
    // The state changes here and not on the pipeline's report, so both kinds of recording behave
    // alike; a later PAUSED report sets the same value.
    setState(CVideoRecorder::StatePaused);
    m_durationMonitor->pause();
    if (m_rawStream)
        m_rawRecordingPipeline->pause();
    else
        m_recordingPipeline->pause();
}

void VideoRecorderBackend::resume()
{
    if (state() != CVideoRecorder::StatePaused)
        return;
    setState(CVideoRecorder::StateRecording);
    if (m_rawStream)
        m_rawRecordingPipeline->resume();
    else
        m_recordingPipeline->resume();
    m_durationMonitor->resume();
}

void VideoRecorderBackend::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    // The monitor follows the file's path, as the next recording may go to another storage device.
    m_storageMonitor->setPath(fileName);
}

void VideoRecorderBackend::setDiscoverFileName(const QString &fileName)
{
    m_discoverFileName = fileName;
}

// Refused unless idle, since the encoder gets its rate at start(). In raw mode the value is only
// kept: setBitrate(5000) leaves the monitor at 8000, and switching raw mode off hands it 5000.
void VideoRecorderBackend::setBitrate(unsigned int bitrate)
{
    if (bitrate == m_bitrate || state() != CVideoRecorder::StateIdle)
        return;
    m_bitrate = bitrate;
    m_storageMonitor->setBitrate(m_rawStream ? RawBitrate : bitrate);
    emit bitrateChanged(bitrate);
}

// Works while idle only, because start() passes the size on once.
void VideoRecorderBackend::setRecordingSize(QSize size)
{
    if (size == m_recordingSize || state() != CVideoRecorder::StateIdle)
        return;
    m_recordingSize = size;
    emit recordingSizeChanged(size);
}

// Pausing, resuming and stopping choose their pipeline by this flag. A switch during a recording
// would address the wrong one, hence the idle check.
void VideoRecorderBackend::setRawStream(bool raw)
{
    if (raw == m_rawStream || state() != CVideoRecorder::StateIdle)
        return;
    m_rawStream = raw;
    m_storageMonitor->setBitrate(raw ? RawBitrate : m_bitrate);
    emit rawStreamChanged(raw);
}

// Brings both pipelines to one unit: the raw one counts in milliseconds, the encoded one in
// nanoseconds.
qint64 VideoRecorderBackend::recordedMilliseconds() const
{
    return m_rawStream ? m_rawRecordingPipeline->getLastTimestamp()
                       : m_recordingPipeline->lastTimestamp() / 1000000;
}

qulonglong VideoRecorderBackend::repeatedFrames() const
{
    return m_recordingPipeline ? m_recordingPipeline->repeatedFrames() : 0;
}

// Zero when idle, although the pipeline may still hold its last time. The counter offset can be
// negative if the counter was set back.
long long VideoRecorderBackend::duration() const
{
    if (state() == CVideoRecorder::StateIdle)
        return 0;
    return m_continuationOffset + recordedMilliseconds() + m_counterOffset;
}

long long VideoRecorderBackend::discoveredDuration() const
{
    return m_discoveredDuration;
}

// Sets what duration() shows, not the recording itself. With 60000 ms continued and 5000 recorded,
// a counter of 1 min 30 s gives an offset of 90000 - 5000 - 60000 = 25000. Two seconds later
// duration() returns 60000 + 7000 + 25000 = 92000.
bool VideoRecorderBackend::writeVideoCounter(int hours, int minutes, int seconds)
{
    // Remote values: 64-bit arithmetic, so that large ones neither overflow nor wrap.
    const qint64 wanted =
            qint64(hours) * 3600000 + qint64(minutes) * 60000 + qint64(seconds) * 1000;
    if (hours < 0 || minutes < 0 || seconds < 0 || wanted < 0) {
        CLogger::logMessage(CLogger::Warning, Backend::LogSourceBackend,
                            QStringLiteral("Negative video counter refused"));
        return false;
    }
    // An idle recorder has recorded nothing: a recording that ended by itself (an error, full
    // storage) leaves its last time in the pipeline until the next start.
    const qint64 recorded = state() == CVideoRecorder::StateIdle ? 0 : recordedMilliseconds();
    m_counterOffset = wanted - recorded - m_continuationOffset;
    return true;
}

// Before initialize() there is no monitor: this getter then returns 0, the two below return -1.
uint VideoRecorderBackend::getSecondsAvailable() const
{
    return m_storageMonitor ? m_storageMonitor->getSecondsAvailable() : 0;
}

int VideoRecorderBackend::getSecondsAvailableOverall() const
{
    return m_durationMonitor ? m_durationMonitor->getSecondsAvailableOverall() : -1;
}

int VideoRecorderBackend::getSecondsAvailableSlice() const
{
    return m_durationMonitor ? m_durationMonitor->getSecondsAvailableSlice() : -1;
}

// Carries the encoded recording through its states. NULL is handled in each state, because it can
// follow stop() as well as an error.
void VideoRecorderBackend::onRecordingPipelineStateChanged(int pipelineState)
{
    // The reports of the way down to NULL arrive after the end of the stream: once a recording
    // ends, only NULL counts.
    const bool running = state() == CVideoRecorder::StateStarting
                         || state() == CVideoRecorder::StateRecording
                         || state() == CVideoRecorder::StatePaused;
    switch (pipelineState) {
    case GST_STATE_PAUSED:
        if (running)
            setState(CVideoRecorder::StatePaused);
        break;
    case GST_STATE_PLAYING:
        if (running)
            setState(CVideoRecorder::StateRecording);
        break;
    case GST_STATE_NULL:
        // After an error the pipeline stopped by itself: no frames into it any more.
        m_inputPipeline->removeSampleProcessor(m_recordingPipeline);
        // After stop() the monitor has already been stopped; the call is for a recording that
        // ended by itself.
        m_durationMonitor->stop();
        // Sent while the state is not yet idle, so a repeated NULL report does not send the counts
        // again.
        if (state() != CVideoRecorder::StateIdle && !m_rawStream)
            emit framesRepeated(m_recordingPipeline->repeatedFrames(),
                                m_recordingPipeline->writtenFrames());
        // Last, so that a listener that starts the next recording on idle finds the old one
        // detached.
        setState(CVideoRecorder::StateIdle);
        break;
    default:
        break;
    }
}

// Logs and passes on the error. For a built pipeline the state is left alone, as its NULL report
// ends the recording.
void VideoRecorderBackend::onRecordingPipelineErrorOccurred(uint errorDomain, int errorCode,
                                                            QString errorMessage)
{
    const QVariant values[] = {errorDomain, errorCode, errorMessage};
    CLogger::logMessage(CLogger::Error, Backend::LogSourceBackend,
                        QStringLiteral("VideoRecorderBackend::onRecordingPipelineErrorOccurred"),
                        values, 3);
    notifyErrorOccurred(
            Tavrin::GStreamer::CGstErrorMapper::mapToVideoRecorderError(errorDomain, errorCode));
    // A pipeline that could not be built reports no state that would end the recording.
    if (!m_recordingPipeline->isBuilt() && state() != CVideoRecorder::StateIdle) {
        // Here no NULL report will come, so its steps are done at once. If this happens inside
        // start(), that method finds the pipeline unbuilt and returns.
        m_inputPipeline->removeSampleProcessor(m_recordingPipeline);
        m_durationMonitor->stop();
        setState(CVideoRecorder::StateIdle);
    }
}

void VideoRecorderBackend::onRawRecordingPipelineErrorOccurred(uint errorDomain, int errorCode,
                                                               QString errorMessage)
{
    const QVariant values[] = {errorDomain, errorCode, errorMessage};
    CLogger::logMessage(CLogger::Error, Backend::LogSourceRawRecording,
                        QStringLiteral("raw recording failed"), values, 3);
    // An error that arrives after the recording has ended is logged but not reported, so it can't
    // spoil an idle recorder or an encoded recording.
    if (!m_rawStream || state() == CVideoRecorder::StateIdle)
        return;
    m_durationMonitor->stop();
    // Tries to complete the file despite the error and may block for up to EndOfStreamWait. It
    // also takes the recording off the input, so no more packets arrive.
    m_rawRecordingPipeline->shutdown();
    // As the encoded recording: the error, then the way back to idle.
    notifyErrorOccurred(
            Tavrin::GStreamer::CGstErrorMapper::mapToVideoRecorderError(errorDomain, errorCode));
    setState(CVideoRecorder::StateIdle);
}

} // namespace Velk::Multimedia
