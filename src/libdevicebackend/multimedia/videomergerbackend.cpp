/*
 * Two MP4 files are strung together by a GStreamer pipeline, and a backend turns that pipeline's
 * signals into media states and notifications. VideoMergerBackend::merge hands over the URLs and
 * starts the pipeline; prepareStateChange then builds the elements if needed and sets the file
 * locations. End of stream stops the run, moves the temporary file to the output's name and
 * reports; an error stops the run and deletes that file. Going to NULL releases the elements and
 * clears the URLs, so these must be set again before the next start. m_merging admits one merge at
 * a time.
 */
#include "libdevicebackend/multimedia/videomergerbackend.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libgstpipeline/cgsterrormapper.h"
#include "liblogging/clogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace Velk::Multimedia {

using Tavrin::Multimedia::CMediaObject;
using Tavrin::Multimedia::CVideoMerger;

namespace {

// Both demuxers feed concat, which plays its inputs one after the other, the first file's branch
// being linked first. Just the video_0 pads are linked, so other tracks do not reach the output.
// The queues let the second branch fill up while concat holds it back.
const char *const Description =
        "mp4mux name=mp4 ! filesink name=fs concat name=c ! progressreport silent=true "
        "update-freq=1 ! video/x-h264 ! mp4.video_0 filesrc name=f1 ! qtdemux name=d1 filesrc "
        "name=f2 ! qtdemux name=d2 d1.video_0 ! video/x-h264 ! queue ! c. d2.video_0 ! "
        "video/x-h264 ! queue ! c.";

QByteArray localPath(const QUrl &url)
{
    return url.path(QUrl::FullyDecoded).toLocal8Bit();
}

} // namespace

// GStreamer must be initialized beforehand. A failed build here is not final: m_initialized stays
// false, and prepareStateChange tries again at the next start.
VideoMergerPipeline::VideoMergerPipeline(QObject *parent) : CAbstractPipeline(parent)
{
    Q_ASSERT(gst_is_initialized());
    initialize();
}

VideoMergerPipeline::~VideoMergerPipeline()
{
    // An element must be in NULL before its last reference goes. This also closes the temporary
    // file before it is removed.
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
    discardTemporary();
    teardown();
}

void VideoMergerPipeline::setInputFilesUrl(const QUrl &input1, const QUrl &input2)
{
    m_inputFile1Url = input1;
    m_inputFile2Url = input2;
}

bool VideoMergerPipeline::initialize()
{
    if (m_initialized)
        return true;
    m_pipeline = gst_parse_launch(QByteArray(Description).constData(), nullptr);
    if (!m_pipeline) {
        qCritical("bool Velk::Multimedia::VideoMergerPipeline::initialize() Element parse error %s",
                  Description);
        emit pipelineErrorOccurred(uint(-1), -2, QStringLiteral("Internal error."));
        return false;
    }
    // gst_parse_launch returns a floating reference; sinking it makes the pipeline ours, to be
    // released in teardown. The three lookups below return references of their own, released there
    // too.
    gst_object_ref_sink(m_pipeline);
    m_fileSink = gst_bin_get_by_name(GST_BIN(m_pipeline), "fs");
    m_fileSource1 = gst_bin_get_by_name(GST_BIN(m_pipeline), "f1");
    m_fileSource2 = gst_bin_get_by_name(GST_BIN(m_pipeline), "f2");
    if (!m_fileSink || !m_fileSource1 || !m_fileSource2) {
        qCritical("bool Velk::Multimedia::VideoMergerPipeline::initialize() Element not "
                  "initialized");
        // Leaves nothing half built, so a later initialize starts from null pointers. The URLs are
        // cleared as well.
        teardown();
        emit pipelineErrorOccurred(uint(-1), -2, QStringLiteral("Internal error."));
        return false;
    }
    registerPipelineElement(m_pipeline);
    m_initialized = true;
    return true;
}

// Checks everything before choosing a temporary path, so a refused start sets no new one. Runs
// while the elements are in NULL, since filesink and filesrc do not accept a new location once
// started.
bool VideoMergerPipeline::prepare()
{
    const auto fail = [](const char *text) {
        qCritical("bool Velk::Multimedia::VideoMergerPipeline::prepare() %s", text);
        return false;
    };
    if (!m_fileSink)
        return fail("Output file sink not initialized.");
    if (m_outputFileUrl.isEmpty())
        return fail("Output merge file empty.");
    if (!m_fileSource1)
        return fail("Input file1 source not initialized.");
    if (m_inputFile1Url.isEmpty())
        return fail("Input source file1 empty.");
    if (!m_fileSource2)
        return fail("Input file2 source not initialized.");
    if (m_inputFile2Url.isEmpty())
        return fail("Input source file2 empty.");
    // Written beside the output under a hidden name of its own; renamed when whole.
    const QFileInfo output(QString::fromLocal8Bit(localPath(m_outputFileUrl)));
    // For /v/out.mp4 this gives /v/.out.mp4.merge- followed by 12 random hex digits. Staying in
    // the output's directory keeps the final rename within one file system.
    m_temporaryPath = output.absolutePath() + QStringLiteral("/.") + output.fileName()
                      + QStringLiteral(".merge-")
                      + QUuid::createUuid().toString(QUuid::Id128).left(12);
    g_object_set(m_fileSink, "location", m_temporaryPath.toLocal8Bit().constData(), nullptr);
    g_object_set(m_fileSource1, "location", localPath(m_inputFile1Url).constData(), nullptr);
    g_object_set(m_fileSource2, "location", localPath(m_inputFile2Url).constData(), nullptr);
    return true;
}

// True means that the run was started, not that the merge succeeded; that comes later through
// asyncNotifyEndOfStream or asyncNotifyErrorOccurred.
bool VideoMergerPipeline::start()
{
    if (!setState(GST_STATE_PLAYING)) {
        qCritical("void Velk::Multimedia::VideoMergerPipeline::start() Unable to change state to "
                  "PLAYING.");
        return false;
    }
    return true;
}

bool VideoMergerPipeline::stop()
{
    // After teardown there is nothing left to stop, so a repeated call succeeds.
    if (!m_pipeline)
        return true;
    if (!setState(GST_STATE_NULL)) {
        qCritical("void Velk::Multimedia::VideoMergerPipeline::stop() Unable to change state to "
                  "NULL.");
        return false;
    }
    return true;
}

bool VideoMergerPipeline::prepareStateChange(GstState state)
{
    if (state != GST_STATE_PLAYING)
        return true;
    if (!initialize()) {
        qCritical(
                "virtual bool Velk::Multimedia::VideoMergerPipeline::prepareStateChange(GstState) "
                "Unable to initialize pipe, not started.");
        return false;
    }
    // The element's own state, not the last one reported: the reports of the run before may
    // still be on their way when the next merge starts.
    GstState current = GST_STATE_NULL;
    // A timeout of zero reads the state without waiting. Anything but NULL means the locations are
    // already set, and preparing again would change the temporary path in mid-run.
    gst_element_get_state(m_pipeline, &current, nullptr, 0);
    if (current != GST_STATE_NULL)
        return true;
    if (!prepare()) {
        qCritical(
                "virtual bool Velk::Multimedia::VideoMergerPipeline::prepareStateChange(GstState) "
                "Unable to configure pipe, not started.");
        return false;
    }
    return true;
}

bool VideoMergerPipeline::finishStateChange(GstState state)
{
    // Torn down after every run, also one that never reached PLAYING: the next merge builds
    // a fresh pipeline with its own files.
    if (state == GST_STATE_NULL)
        teardown();
    return true;
}

// m_temporaryPath is deliberately left alone: after stop, the end of stream still has to rename
// that file and the error path has to delete it.
void VideoMergerPipeline::teardown()
{
    if (m_pipeline)
        unregisterPipelineElement(m_pipeline);
    freeAndNil(m_fileSink);
    freeAndNil(m_fileSource1);
    freeAndNil(m_fileSource2);
    freeAndNil(m_pipeline);
    m_outputFileUrl.clear();
    m_inputFile1Url.clear();
    m_inputFile2Url.clear();
    m_initialized = false;
}

void VideoMergerPipeline::discardTemporary()
{
    if (!m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
    m_temporaryPath.clear();
}

void VideoMergerPipeline::asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                                   const QString &errorMessage)
{
    if (!m_pipeline && m_temporaryPath.isEmpty())
        return; // a late message of a run already ended
    CAbstractPipeline::asyncNotifyErrorOccurred(errorDomain, errorCode, errorMessage);
    // Stopping comes before the removal, so that filesink has closed the file by then.
    stop();
    discardTemporary();
}

void VideoMergerPipeline::asyncNotifyEndOfStream()
{
    // Closed first, so that the file is whole when it takes the output's name.
    const QString output = QString::fromLocal8Bit(localPath(m_outputFileUrl));
    stop();
    const QString temporary = m_temporaryPath;
    // Cleared before the final report, so that a merge started from it keeps its own path.
    m_temporaryPath.clear();
    // QFile::rename does not overwrite, so an earlier output has to go first.
    QFile::remove(output);
    if (temporary.isEmpty() || !QFile::rename(temporary, output)) {
        QFile::remove(temporary);
        // Calls the base class directly: with the pipeline torn down and the path empty, this
        // class's override would take the error for a late message and drop it.
        CAbstractPipeline::asyncNotifyErrorOccurred(GST_RESOURCE_ERROR,
                                                    GST_RESOURCE_ERROR_OPEN_WRITE,
                                                    QStringLiteral("Cannot write ") + output);
        return;
    }
    CAbstractPipeline::asyncNotifyEndOfStream();
}

VideoMergerBackend::VideoMergerBackend(QObject *parent) : CAbstractVideoMergerBackend(parent) { }

VideoMergerBackend::~VideoMergerBackend()
{
    // The pipeline was created without a parent, so it is deleted here; null is fine if initialize
    // never ran.
    delete m_pipeline;
}

// Must run before merge, which otherwise returns without a report. A second call does nothing, so
// the signals are not connected twice.
void VideoMergerBackend::initialize()
{
    if (m_pipeline)
        return;
    m_pipeline = new VideoMergerPipeline;
    connect(m_pipeline, &VideoMergerPipeline::pipelineErrorOccurred, this,
            &VideoMergerBackend::onPipelineErrorOccurred);
    connect(m_pipeline, &VideoMergerPipeline::stateChanged, this,
            &VideoMergerBackend::onPipelineStateChanged);
    connect(m_pipeline, &VideoMergerPipeline::streamStarted, this,
            &VideoMergerBackend::onPipelineStreamStarted);
    connect(m_pipeline, &VideoMergerPipeline::streamEnded, this,
            &VideoMergerBackend::onPipelineStreamEnded);
    connect(m_pipeline, &VideoMergerPipeline::streamProgress, this,
            &VideoMergerBackend::onPipelineStreamProgress);
}

void VideoMergerBackend::merge(const QUrl &inputFile1Url, const QUrl &inputFile2Url,
                               const QUrl &outputFileUrl)
{
    if (!m_pipeline)
        return;
    if (m_merging) {
        Tavrin::Logging::CLogger::logMessage(
                Tavrin::Logging::CLogger::Error, Backend::LogSourceBackend,
                QStringLiteral("VideoMergerBackend::merge refused: a merge is running"));
        notifyErrorOccurred(CMediaObject::ErrorInternal);
        return;
    }
    // The URLs go in before start, which reads them in prepare. A failed start leaves m_merging
    // false, and the next merge is accepted.
    m_pipeline->setOutoutFileUrl(outputFileUrl);
    m_pipeline->setInputFilesUrl(inputFile1Url, inputFile2Url);
    m_merging = m_pipeline->start();
}

void VideoMergerBackend::onPipelineStateChanged(int pipelineState)
{
    if (pipelineState == GST_STATE_NULL) {
        // The end of a run is reported after its end of stream: a merge asked for from that
        // report already runs on a new pipeline and goes on.
        if (!m_pipeline->isInitialized())
            m_merging = false;
        setState(CVideoMerger::StateStopped);
    }
}

// Also reached when building the elements fails during start, before a stream has begun.
void VideoMergerBackend::onPipelineErrorOccurred(uint errorDomain, int errorCode,
                                                 QString errorMessage)
{
    const QVariant values[3] = {errorDomain, errorCode, errorMessage};
    Tavrin::Logging::CLogger::logMessage(
            Tavrin::Logging::CLogger::Error, Backend::LogSourceBackend,
            QStringLiteral("VideoMergerBackend::onPipelineErrorOccurred"), values, 3);
    m_merging = false;
    setState(CVideoMerger::StateStopped);
    notifyErrorOccurred(
            Tavrin::GStreamer::CGstErrorMapper::mapToVideoRecorderError(errorDomain, errorCode));
}

// The merging state begins here and not in merge, so isMerging can be true while the state does
// not show it yet.
void VideoMergerBackend::onPipelineStreamStarted()
{
    setState(CVideoMerger::StateMergeing);
    notifyMergeStarted();
}

void VideoMergerBackend::onPipelineStreamEnded()
{
    // Cleared before the notification, so that a listener may call merge from it without being
    // refused.
    m_merging = false;
    setState(CVideoMerger::StateStopped);
    notifyMergeFinished();
}

void VideoMergerBackend::onPipelineStreamProgress(int percent)
{
    notifyMergeProgress(percent);
}

} // namespace Velk::Multimedia
