/*
 * Controls recording through a replaceable backend and translates the recording quality into the
 * raw flag, bitrate and picture size the backend takes. The file name is kept here and the quality
 * in the application settings, so setBackend() can hand both to a backend that arrives later.
 * Discovery results pass through, except a differing resolution, which is first turned into the
 * quality that matches it. The start, stop, pause and resume calls share m_autoPaused, which is
 * set just while pauseAuto() was the latest of them.
 */
#include "libmultimedia/cvideorecorder.h"

#include "libmultimedia/cabstractvideorecorderbackend.h"
#include "libsettings/capplicationsettings.h"

namespace Tavrin::Multimedia {

namespace {

const QString recordingQualityKey = QStringLiteral("RECORDING_QUALITY");

struct RecordingQualityRow
{
    CVideoRecorder::RecordingQuality quality;
    unsigned int bitrate; // kbit/s
    QSize size;
};

// The encoded qualities; the raw stream has no row, it keeps what is set.
const RecordingQualityRow recordingQualityTable[] = {
        {CVideoRecorder::Quality1080p8MBit, 8000, QSize(1920, 1080)},
        {CVideoRecorder::Quality720p5MBit, 5000, QSize(1280, 720)},
        {CVideoRecorder::Quality576p3MBit, 3000, QSize(1024, 576)},
        {CVideoRecorder::Quality1080p40MBit, 40000, QSize(1920, 1080)},
};

// Any value without a row, QualitySD3MBit included, falls back to the first row.
const RecordingQualityRow &recordingQualityRow(int quality)
{
    for (const RecordingQualityRow &row : recordingQualityTable) {
        if (row.quality == quality)
            return row;
    }
    return recordingQualityTable[0];
}

} // namespace

CVideoRecorder::CVideoRecorder(QObject *parent) : CMediaObject(parent)
{
    qRegisterMetaType<CVideoRecorder::State>();
    qRegisterMetaType<CVideoRecorder::RecordingQuality>();
    qRegisterMetaType<AppLogic::CVideoCreationHandler::Error>();
}

void CVideoRecorder::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged();
    if (m_backend)
        m_backend->setFileName(m_fileName);
}

void CVideoRecorder::setDiscoverFileName(const QString &fileName)
{
    if (m_backend)
        m_backend->setDiscoverFileName(fileName);
}

CVideoRecorder::State CVideoRecorder::state() const
{
    return m_backend ? m_backend->state() : StateIdle;
}

CVideoRecorder::RecordingQuality CVideoRecorder::getRecordingQuality() const
{
    return RecordingQuality(
            CApplicationSettings::instance()->getCustomSetting(recordingQualityKey, 0));
}

void CVideoRecorder::setRecordingQuality(RecordingQuality quality, bool store)
{
    // A quality chosen without a backend is neither applied nor stored.
    if (!m_backend)
        return;
    if (quality == QualityRawStream) {
        m_backend->setRawStream(true);
    } else {
        const RecordingQualityRow &row = recordingQualityRow(quality);
        // Takes over the row's quality: QualitySD3MBit (5) has no row, so 8000 kbit/s and 1920 x
        // 1080 are applied and 5 becomes Quality1080p8MBit (0) before it is compared or stored.
        quality = row.quality;
        m_backend->setRawStream(false);
        m_backend->setBitrate(row.bitrate);
        m_backend->setRecordingSize(row.size);
    }
    // Compared only after the backend was set up: setBackend() passes in the stored quality, which
    // must reach the new backend although nothing changed and no signal is due.
    if (quality == getRecordingQuality())
        return;
    // With store false the getter keeps reporting the stored quality; the signal alone carries the
    // applied one.
    if (store)
        CApplicationSettings::instance()->setCustomSetting(recordingQualityKey, int(quality));
    emit recordingQualityChanged(quality);
}

void CVideoRecorder::setBackend(CAbstractVideoRecorderBackend *backend)
{
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    if (!m_backend)
        return;
    connect(m_backend, &CAbstractVideoRecorderBackend::errorOccurred, this,
            &CMediaObject::errorOccurred);
    connect(m_backend, &CAbstractVideoRecorderBackend::stateChanged, this,
            &CVideoRecorder::stateChanged);
    connect(m_backend, &CAbstractVideoRecorderBackend::discovererSuccess, this,
            &CVideoRecorder::discovererSuccess);
    // Runs inside the backend's emit, so the translated signal is sent before that emit returns.
    connect(m_backend, &CAbstractVideoRecorderBackend::discovererDifferentResolution, this,
            &CVideoRecorder::onDiscovererDifferentResolution, Qt::DirectConnection);
    connect(m_backend, &CAbstractVideoRecorderBackend::discovererFailure, this,
            &CVideoRecorder::discovererFailure);
    connect(m_backend, &CAbstractVideoRecorderBackend::storageFull, this,
            &CVideoRecorder::storageFull);
    m_backend->setFileName(m_fileName);
    // Writes the settings only when the stored value had to fall back: a stored 5 is replaced by 0
    // and announced, a stored 1 just sets 5000 kbit/s and 1280 x 720.
    setRecordingQuality(getRecordingQuality(), true);
}

// Only the three encoded sizes can be continued; 1080 lines always means the 8 Mbit/s quality.
void CVideoRecorder::onDiscovererDifferentResolution(QSize size)
{
    if (size == QSize(1920, 1080))
        emit discovererDifferentQuality(Quality1080p8MBit);
    else if (size == QSize(1280, 720))
        emit discovererDifferentQuality(Quality720p5MBit);
    else if (size == QSize(1024, 576))
        emit discovererDifferentQuality(Quality576p3MBit);
    else
        emit discovererFailure(AppLogic::CVideoCreationHandler::ErrorDiscovererResolution);
}

Base::CErrorCode CVideoRecorder::createErrorCode(Error error)
{
    // Component 2: ErrorFileAccess, value 2, becomes 0x90202.
    return Base::CErrorCode(mediaErrorCode(2, error));
}

qlonglong CVideoRecorder::duration() const
{
    return m_backend ? m_backend->duration() : 0;
}

qlonglong CVideoRecorder::discoveredDuration() const
{
    return m_backend ? m_backend->discoveredDuration() : -1;
}

void CVideoRecorder::discover()
{
    if (m_backend)
        m_backend->discover();
}

void CVideoRecorder::reset()
{
    if (m_backend)
        m_backend->reset();
}

void CVideoRecorder::start()
{
    // A new recording must not inherit an earlier automatic pause, or a later resumeAuto() would
    // call resume() on it.
    m_autoPaused = false;
    if (m_backend)
        m_backend->start();
}

void CVideoRecorder::stop()
{
    m_autoPaused = false;
    if (m_backend)
        m_backend->stop();
}

void CVideoRecorder::pause()
{
    // An explicit pause takes over from an automatic one: after pauseAuto() and then pause(),
    // resumeAuto() leaves the recording paused.
    m_autoPaused = false;
    if (m_backend)
        m_backend->pause();
}

void CVideoRecorder::resume()
{
    m_autoPaused = false;
    if (m_backend)
        m_backend->resume();
}

void CVideoRecorder::pauseAuto()
{
    m_autoPaused = true;
    if (m_backend)
        m_backend->pause();
}

void CVideoRecorder::resumeAuto()
{
    if (m_backend && m_autoPaused)
        m_backend->resume();
    // Cleared in any case, so a second resumeAuto() without a new pauseAuto() does nothing.
    m_autoPaused = false;
}

} // namespace Tavrin::Multimedia
