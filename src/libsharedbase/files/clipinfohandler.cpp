/*
 * Collects timed distance, pan and tilt readings while a video is recorded and turns them into a
 * text file beside it. initRecordedVideoIndexing sets the path, fills the header maps and connects
 * the value sources, whose slots pass their readings through write into m_indexing.
 * endVideoIndexing or commitMergedVideoIndexing disconnects the sources, and flushIndexing hands
 * the entries to writeFile. A non-empty m_filePath marks a collection in progress. For a continued
 * recording the commit has to come before endVideoIndexing, which otherwise sends the entries to
 * the recording's own file.
 */
#include "libsharedbase/files/clipinfohandler.h"

#include "libapplogic/cdistancecounter.h"
#include "libapplogic/coreservices.h"
#include "libapplogic/cvideocreationhandler.h"
#include "libapplogic/pantiltprovider.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedread.h"
#include "libmisc/wholefile.h"
#include "libmultimedia/cvideorecorder.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/units/cconversionservices.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace Tavrin::Shared {

using AppLogic::CVideoCreationHandler;
using Multimedia::CVideoRecorder;

namespace {

const QString fileSuffix = QStringLiteral(".txt");
const QString indexKeyPrefix = QStringLiteral("Val");
const QString clipInfoHeader = QStringLiteral("[ClipInfo]");
const QString indexInfoHeader = QStringLiteral("[IndexInfo]");
const QString laserCalibrationHeader = QStringLiteral("[LaserCalibration]");
const QString indexingHeader = QStringLiteral("[Indexing]");
const double clipAndPictureRatio = 1.0591;
// In metres, as the counter delivers them: write converts to feet only later.
const double distanceChangeThreshold = 0.05;
// The unit writes one short line per entry; the bridge reads no larger clip file either.
constexpr qint64 maximumFileBytes = 64 * 1024 * 1024;

bool indexingEnabled()
{
    return CApplicationSettings::instance()->videoIndexingEnabled();
}

void logError(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("ClipInfoHandler"), text);
}

// Three decimals, "." and no group separators whatever the locale; never "-0.000".
QString fixed(double value)
{
    return QString::number(value + 0.0, 'f', 3);
}

// Doubles take the shortest text that reads back as the same value, so 1.0591 is written as
// "1.0591" and not with trailing digits. Other types use their plain QVariant text.
QString valueText(const QVariant &value)
{
    if (value.type() == QVariant::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

// QMap iterates in key order, so the lines come out sorted by key, Application before Camera, and
// not in the order of insertion. An empty map still gives its header line.
void appendSection(QByteArray &out, const QString &header, const QMap<QString, QVariant> &entries)
{
    out += header.toUtf8();
    out += '\n';
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        out += entry.key().toUtf8();
        out += '=';
        out += valueText(entry.value()).toUtf8();
        out += '\n';
    }
}

} // namespace

// The handler is also the QObject parent and deletes this object with itself. It must not be null,
// as the methods use it unchecked.
ClipInfoHandler::ClipInfoHandler(CVideoCreationHandler *handler)
    : QObject(handler), m_videoCreationHandler(handler)
{ }

ClipInfoHandler::~ClipInfoHandler() = default;

QString ClipInfoHandler::videoPathToFilePath(const QString &videoPath)
{
    // Cut at the first dot: "S01.part.mp4" shares "S01.txt" with "S01.mp4".
    const QFileInfo info(videoPath);
    return info.path() + QLatin1Char('/') + info.baseName() + fileSuffix;
}

void ClipInfoHandler::removeInfoForVideo(const QString &videoPath)
{
    QFile::remove(videoPathToFilePath(videoPath));
}

// The argument only decides whether to connect: it must be idle. The connection itself goes to the
// recorder held by the creation handler, and the unique connection keeps a repeated call from
// running the slot twice per change. Disconnecting at the end of a recording drops this connection
// too, so it has to be made again for the next one.
bool ClipInfoHandler::connectToVideoRecorder(CVideoRecorder *recorder)
{
    if (!recorder || recorder->state() != CVideoRecorder::StateIdle)
        return false;
    if (CVideoRecorder *held = m_videoCreationHandler->videoRecorderPtr())
        connect(held, &CVideoRecorder::stateChanged, this,
                &ClipInfoHandler::onVideoRecorderStateChanged, Qt::UniqueConnection);
    return true;
}

// The order matters: leftovers are flushed while m_filePath still names their file, and the
// calibration values and the path must be set before start, which builds the header maps and looks
// for an existing file from them.
bool ClipInfoHandler::initRecordedVideoIndexing(const QString &videoPath)
{
    // Entries kept from a recording that ended while indexing was off go to their own file
    // first: they never join this recording's.
    if (!m_filePath.isEmpty()) {
        if (m_mergeTarget)
            logError(QStringLiteral("The index entries of a continued recording that was never "
                                    "joined are dropped: ")
                     + m_filePath);
        else
            flushIndexing();
        // Needed even after flushIndexing, which keeps its entries while indexing is off: the new
        // recording must begin with an empty collection.
        clearIndexing();
    }
    if (const AppLogic::PanTiltProvider *provider = AppLogic::applicationPanTiltProvider()) {
        m_cameraConstant = provider->getCameraConstant();
        m_distanceOffset = provider->getDistanceOffset();
        m_tilt = provider->getTilt();
        m_pan = provider->getPan();
    }
    // This distance is the base for the change threshold and the value of the first entry. Without
    // a counter the previous value stays.
    if (const AppLogic::CDistanceCounter *counter = AppLogic::applicationSectionDistanceCounter())
        m_lastDistance = counter->distanceValue();
    connectSignalsForIndexing();
    setVideoIndexingFilePath(videoPath);
    return start();
}

void ClipInfoHandler::setVideoIndexingFilePath(const QString &videoPath)
{
    m_filePath = videoPathToFilePath(videoPath);
    m_videoFileName = QFileInfo(videoPath).fileName();
}

// Needs m_filePath and m_videoFileName to be set. The resets come first because resume, at the
// end, sets m_counter, m_resumed and m_unreadable again for an existing file. A new file keeps the
// counter at 0 and so begins with Val00000.
bool ClipInfoHandler::start()
{
    m_indexing.clear();
    m_resumed = false;
    m_unreadable = false;
    m_keepExisting = false;
    m_ended = false;
    m_timeOffset = 0.0;
    m_lastTime = 0.0;
    m_counter = 0;
    // A continued recording is indexed against the video it is merged into, not its own file.
    const QString created = m_videoCreationHandler->createdFileName();
    // Information file paths are compared, not video paths. With "/v/new.mp4" created and
    // "/v/S01.txt" as the target, this is a merge; with "/v/S01.mp4" created, both give
    // "/v/S01.txt" and it is a plain recording.
    m_mergeTarget = !created.isEmpty() && videoPathToFilePath(created) != m_filePath;
    m_mergeOffset = -1;
    if (m_mergeTarget) {
        if (const CVideoRecorder *recorder = m_videoCreationHandler->videoRecorderPtr())
            m_mergeOffset = recorder->discoveredDuration();
    }
    writeClipInfo();
    if (QFileInfo::exists(m_filePath))
        resume(m_filePath);
    return true;
}

// Finds the number at which an existing file goes on. Only the last "Val" is looked at: if the
// final line is "Val00041=12.500;...", the text before "=" gives 41 and m_counter becomes 42.
// Without an entry or a readable number, counting goes on from 1. Where the file cannot be
// continued, m_unreadable makes flushIndexing leave it untouched.
void ClipInfoHandler::resume(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_unreadable = true;
        logError(QStringLiteral("The clip information file cannot be read and is kept as it is: ")
                 + filePath);
        return;
    }
    const QByteArray content = Misc::readBounded(file, maximumFileBytes);
    if (content.size() > maximumFileBytes) {
        m_unreadable = true;
        logError(QStringLiteral("The clip information file is larger than %1 bytes and is kept as "
                                "it is: ")
                         .arg(maximumFileBytes)
                 + filePath);
        return;
    }
    int last = 0;
    const int valAt = content.lastIndexOf("Val");
    if (valAt >= 0) {
        const QByteArray rest = content.mid(valAt + 3);
        const int equalsAt = rest.lastIndexOf('=');
        bool ok = false;
        const int number = rest.left(equalsAt).toInt(&ok);
        last = equalsAt >= 0 && ok ? number : 0;
    }
    // The numbers are 32-bit: a file whose last entry took the last of them cannot go on.
    if (last >= std::numeric_limits<int>::max() - 1) {
        m_unreadable = true;
        logError(QStringLiteral("The clip information file has no entry number left and is kept "
                                "as it is: ")
                 + filePath);
        return;
    }
    m_counter = last + 1;
    m_resumed = true;
}

// Only fills the maps; nothing reaches the disk before writeFile. They are filled for a continued
// recording as well, because its entries may still end up in a fresh file that needs all sections.
// CreationDate is therefore the start of the recording, not the time of writing.
void ClipInfoHandler::writeClipInfo()
{
    m_clipInfo.clear();
    m_clipInfo.insert(QStringLiteral("CreationDate"),
                      QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    m_clipInfo.insert(QStringLiteral("OriginalClipName"), m_videoFileName);
    m_clipInfo.insert(QStringLiteral("Application"), QCoreApplication::applicationName());
    const AppLogic::PanTiltProvider *provider = AppLogic::applicationPanTiltProvider();
    m_clipInfo.insert(QStringLiteral("Camera"), provider ? provider->getCamaeraId() : 0u);
    m_clipInfo.insert(QStringLiteral("ClipRatio"), clipAndPictureRatio);
    m_clipInfo.insert(QStringLiteral("PictureRatio"), clipAndPictureRatio);
    writeIndexInfo();
    writeLaserCalibrationInfo();
}

// The unit's name is fixed here, at the start, while write converts each entry by the unit set at
// that moment. The two agree only as long as the unit stays the same during the recording.
void ClipInfoHandler::writeIndexInfo()
{
    m_indexInfo.clear();
    m_indexInfo.insert(QStringLiteral("DistanceUnit"), CLocaleSupport::getDistanceUnitString());
}

// Uses the values read in initRecordedVideoIndexing. A camera constant of 250 gives a Slope of
// 2.5, and a distance offset of 250 gives an Intercept of 0.0025.
void ClipInfoHandler::writeLaserCalibrationInfo()
{
    m_laserCalibration.clear();
    m_laserCalibration.insert(QStringLiteral("Slope"), m_cameraConstant / 100.0);
    m_laserCalibration.insert(QStringLiteral("Intercept"), m_distanceOffset / 100000.0);
}

// Turns the recorder's milliseconds into seconds, 12500 into 12.5. Without a recorder it returns
// false and leaves seconds alone; the slots then take no entry but still remember the new value.
bool ClipInfoHandler::recordingTime(double &seconds) const
{
    const CVideoRecorder *recorder = m_videoCreationHandler->videoRecorderPtr();
    if (!recorder)
        return false;
    seconds = double(recorder->duration()) / 1000.0;
    return true;
}

// The one place where entries are added. Times may repeat but not go back: after an entry at 12.5,
// one at 12.4 is refused.
bool ClipInfoHandler::write(double time, double distance, int mark, double pan, double tilt)
{
    // Kept entries of an ended recording take no entry of a later one.
    // The last number stays free, so that counting past an entry never overflows.
    if (m_ended || time < m_lastTime || m_counter >= std::numeric_limits<int>::max())
        return false;
    m_lastTime = time;
    // Only the by-value parameter is converted, so m_lastDistance stays in metres for the
    // threshold test.
    if (CLocaleSupport::getDistanceUnit() == Base::Feet)
        distance = CConversionServices::convertMetersToFeet(distance);
    m_indexing.append({time, distance, mark, pan, tilt});
    // Has to grow together with m_indexing: flushIndexing works out the first number as the
    // counter less the number of entries.
    ++m_counter;
    return true;
}

// Gives the index a starting point, so that the video has a distance, pan and tilt before the
// first of them changes.
void ClipInfoHandler::writeInitialIndexingDistance()
{
    const CVideoRecorder *recorder = m_videoCreationHandler->videoRecorderPtr();
    double time = 0.0;
    if (recorder && recorder->state() == CVideoRecorder::StateRecording && recordingTime(time))
        write(time, m_lastDistance, 0, m_pan, m_tilt);
}

void ClipInfoHandler::onDistanceCounterValueChanged(double distance)
{
    // Compared with the last distance taken, not the last one reported, so slow movement adds up:
    // from 10.00, a report of 10.03 is skipped, and a following 10.06 is taken.
    if (qAbs(distance - m_lastDistance) < distanceChangeThreshold)
        return;
    double time = 0.0;
    if (recordingTime(time))
        write(time, distance, 0, m_pan, m_tilt);
    m_lastDistance = distance;
}

// Pan has no threshold, so each signal received while a recorder exists is offered as an entry,
// combined with the last known distance and tilt.
void ClipInfoHandler::onPanValueChanged(double pan)
{
    double time = 0.0;
    if (recordingTime(time))
        write(time, m_lastDistance, 0, pan, m_tilt);
    m_pan = pan;
}

void ClipInfoHandler::onTiltValueChanged(double tilt)
{
    double time = 0.0;
    if (recordingTime(time))
        write(time, m_lastDistance, 0, m_pan, tilt);
    m_tilt = tilt;
}

// Reads the counter directly and not m_lastDistance, which may lag by up to the threshold, so the
// entry carries the distance at which the observation was made.
void ClipInfoHandler::onObservationCreated(const QSharedPointer<Database::CDomainObject> &object)
{
    if (!m_videoCreationHandler->pipeInspection() || !object
        || object->objectType() != Database::ObjectTypePipeObservation)
        return;
    double time = 0.0;
    const AppLogic::CDistanceCounter *counter = AppLogic::applicationSectionDistanceCounter();
    if (counter && recordingTime(time))
        write(time, counter->distanceValue(), 0, m_pan, m_tilt);
}

void ClipInfoHandler::onVideoRecorderStateChanged()
{
    const CVideoRecorder *recorder = m_videoCreationHandler->videoRecorderPtr();
    if (!recorder)
        return;
    const bool recordingVideo =
            m_videoCreationHandler->state() == CVideoCreationHandler::StateRecordingVideo;
    // Tested before the pause handling, so that a recording stopped while paused still ends its
    // index.
    if (recordingVideo && recorder->state() == CVideoRecorder::StateIdle) {
        if (indexingEnabled())
            endVideoIndexing();
        return;
    }
    if (recorder->state() == CVideoRecorder::StatePaused) {
        m_recorderPaused = true;
        return;
    }
    // The first change after a pause only clears the flag. Going on from Paused to Recording
    // therefore adds no second initial entry.
    if (m_recorderPaused) {
        m_recorderPaused = false;
        return;
    }
    if (indexingEnabled() && recordingVideo && recorder->state() == CVideoRecorder::StateRecording)
        writeInitialIndexingDistance();
}

// Unique connections keep a repeated start from recording each change twice. Sources that do not
// exist are skipped.
void ClipInfoHandler::connectSignalsForIndexing()
{
    if (AppLogic::CDistanceCounter *counter = AppLogic::applicationSectionDistanceCounter())
        connect(counter, &AppLogic::CDistanceCounter::distanceValueChanged, this,
                &ClipInfoHandler::onDistanceCounterValueChanged, Qt::UniqueConnection);
    if (AppLogic::PanTiltProvider *provider = AppLogic::applicationPanTiltProvider()) {
        connect(provider, &AppLogic::PanTiltProvider::panChanged, this,
                &ClipInfoHandler::onPanValueChanged, Qt::UniqueConnection);
        connect(provider, &AppLogic::PanTiltProvider::tiltChanged, this,
                &ClipInfoHandler::onTiltValueChanged, Qt::UniqueConnection);
    }
    connect(AppState::instance(), &AppState::observationCreated, this,
            &ClipInfoHandler::onObservationCreated, Qt::UniqueConnection);
}

// A null signal and a null slot remove every connection from that sender to this object, including
// the recorder's, which connectSignalsForIndexing does not restore.
void ClipInfoHandler::disconnectSignalsForIndexing()
{
    if (AppLogic::CDistanceCounter *counter = AppLogic::applicationSectionDistanceCounter())
        disconnect(counter, nullptr, this, nullptr);
    if (AppLogic::PanTiltProvider *provider = AppLogic::applicationPanTiltProvider())
        disconnect(provider, nullptr, this, nullptr);
    disconnect(AppState::instance(), nullptr, this, nullptr);
    if (CVideoRecorder *recorder = m_videoCreationHandler->videoRecorderPtr())
        disconnect(recorder, nullptr, this, nullptr);
}

void ClipInfoHandler::endVideoIndexing()
{
    // Always let go of the value sources, also with indexing switched off: what comes after the
    // recording is no part of it.
    disconnectSignalsForIndexing();
    m_pan = 0.0;
    m_tilt = 0.0;
    m_recorderPaused = false;
    // An empty path means that nothing is being collected, so a second call after the file was
    // written ends here.
    if (m_filePath.isEmpty())
        return;
    if (m_mergeTarget) {
        // Not merged: the inspection's file stays as it is, the entries index the recording in a
        // file of its own, from its own start.
        const QString created = m_videoCreationHandler->createdFileName();
        if (created.isEmpty()) {
            logError(QStringLiteral("The index entries of a continued recording without its "
                                    "video are dropped: ")
                     + m_filePath);
            clearIndexing();
            return;
        }
        m_mergeTarget = false;
        m_resumed = false;
        // The flag spoke of the inspection's file; the entries now go to another one.
        m_unreadable = false;
        m_keepExisting = true;
        // Makes the first number 0 again. Three entries counted on from 42 leave the counter at
        // 45; set to 3, less three entries, it gives Val00000.
        m_counter = m_indexing.size();
        m_filePath = videoPathToFilePath(created);
        m_videoFileName = QFileInfo(created).fileName();
        m_clipInfo.insert(QStringLiteral("OriginalClipName"), m_videoFileName);
        // Moves the times back to the recording's own start. With an old clip of 60000 ms the
        // offset is -60.0, and an entry at 61.5 is written as 1.500. An unknown duration of -1
        // leaves the times as they are.
        m_timeOffset = m_mergeOffset > 0 ? -double(m_mergeOffset) / 1000.0 : 0.0;
    }
    flushIndexing();
}

// Does nothing for a plain recording, or once endVideoIndexing has redirected the entries. With
// indexing off the entries stay, but as m_mergeTarget is now false, a later flush can still add
// them to the merged video's file.
void ClipInfoHandler::commitMergedVideoIndexing()
{
    if (!m_mergeTarget || m_filePath.isEmpty())
        return;
    disconnectSignalsForIndexing();
    m_pan = 0.0;
    m_tilt = 0.0;
    // The recorder's time of a continued recording starts at the old clip's length: its entries
    // are times of the merged video as they stand.
    m_mergeTarget = false;
    m_timeOffset = 0.0;
    flushIndexing();
}

// The checks run from keeping the entries, through dropping them, to writing them. Apart from the
// first case the collection is over afterwards, whatever writeFile returns; it has logged its own
// failures.
void ClipInfoHandler::flushIndexing()
{
    // Switched off: the entries stay, to be written once indexing is on again.
    if (!indexingEnabled()) {
        m_ended = true;
        return;
    }
    if (m_unreadable) {
        clearIndexing();
        return;
    }
    if (m_keepExisting && QFileInfo::exists(m_filePath)) {
        logError(QStringLiteral("A clip information file is in the way and kept: ") + m_filePath);
        clearIndexing();
        return;
    }
    // The first number is the counter less the entries: 45 with three entries gives 42, 43 and 44.
    writeFile(m_filePath, m_resumed, m_counter - m_indexing.size(), m_timeOffset);
    clearIndexing();
}

bool ClipInfoHandler::writeFile(const QString &filePath, bool append, int firstNumber,
                                double timeOffset)
{
    QByteArray out;
    // The existing content stays byte for byte; the whole goes in at once.
    if (append) {
        // Opened without the Text flag that resume uses, so that line ends are not translated and
        // the old bytes go back unchanged.
        QFile existing(filePath);
        if (!existing.open(QIODevice::ReadOnly)) {
            logError(QStringLiteral("The clip information file cannot be read: ") + filePath);
            return false;
        }
        out = Misc::readBounded(existing, maximumFileBytes);
        if (out.size() > maximumFileBytes) {
            logError(QStringLiteral("The clip information file grew too large and is kept: ")
                     + filePath);
            return false;
        }
        // A last line without its line feed would run into the first new entry.
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += '\n';
    } else {
        appendSection(out, clipInfoHeader, m_clipInfo);
        out += '\n';
        appendSection(out, indexInfoHeader, m_indexInfo);
        out += '\n';
        appendSection(out, laserCalibrationHeader, m_laserCalibration);
        out += '\n';
        out += indexingHeader.toUtf8();
        out += '\n';
    }
    // A rough size per entry that saves repeated growing; longer lines still fit.
    out.reserve(out.size() + m_indexing.size() * 48);
    int number = firstNumber;
    // Entry 42 with time 12.5, distance 3.2, mark 0, pan 10 and tilt -5 becomes
    // "Val00042=12.500;3.200;0;10.000;-5.000". Padding never shortens, so number 100000 gets six
    // digits.
    for (const Entry &entry : m_indexing) {
        out += indexKeyPrefix.toLatin1();
        out += QByteArray::number(number++).rightJustified(5, '0');
        out += '=';
        out += fixed(entry.time + timeOffset).toLatin1();
        out += ';';
        out += fixed(entry.distance).toLatin1();
        out += ';';
        out += QByteArray::number(entry.mark);
        out += ';';
        out += fixed(entry.pan).toLatin1();
        out += ';';
        out += fixed(entry.tilt).toLatin1();
        out += '\n';
    }
    if (!Misc::WholeFile::write(filePath, out)) {
        logError(QStringLiteral("The clip information file cannot be written: ") + filePath);
        return false;
    }
    return true;
}

// Emptying m_filePath is what marks the collection as finished. The counter, the last distance and
// the calibration values stay; start or initRecordedVideoIndexing sets them for the next
// recording.
void ClipInfoHandler::clearIndexing()
{
    m_resumed = false;
    m_mergeTarget = false;
    m_unreadable = false;
    m_keepExisting = false;
    m_ended = false;
    m_mergeOffset = -1;
    m_timeOffset = 0.0;
    m_lastTime = 0.0;
    m_clipInfo.clear();
    m_indexInfo.clear();
    m_laserCalibration.clear();
    m_indexing.clear();
    m_filePath.clear();
}

} // namespace Tavrin::Shared
