#include "libqmlbridge/crecordingrecovery.h"

#include "libgstpipeline/ccliprepair.h"
#include "liblogging/clogger.h"
#include "libmultimedia/cvideomerger.h"
#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/dbtabletype.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessenger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Tavrin::QmlWrapper {

using AppLogic::CRecordingJournal;
using AppLogic::CVideoCreationHandler;

namespace {

const QString textContext = QStringLiteral("Velk.Corvane.App.RecordingRecovery");

QString text(const char *key, const char *fallback)
{
    return Translation::CTranslator::instance()->txt(textContext, QString::fromLatin1(key),
                                                     QString::fromUtf8(fallback));
}

QString repairPath(const QString &clipPath)
{
    const QFileInfo clip(clipPath);
    return clip.path() + QStringLiteral("/.") + clip.completeBaseName()
           + QStringLiteral(".repair.mp4");
}

// A rename lasts a power cut only once its folder is on the disk.
bool syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A file as the operator reads it: its place in the project folder, short enough for the box.
QString shown(const QSharedPointer<Database::CProjectObject> &project, const QString &path)
{
    QString place = project ? QDir(project->projectPath()).relativeFilePath(path) : path;
    if (place.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(place))
        place = path;
    return QDir::toNativeSeparators(place).toHtmlEscaped();
}

void log(Logging::CLogger::LogLevel level, const QString &message)
{
    Logging::CLogger::logMessage(level, QStringLiteral("Tavrin::QmlWrapper::CRecordingRecovery"),
                                 message);
}

} // namespace

CRecordingRecovery::CRecordingRecovery(CVideoCreationHandler &handler,
                                       Multimedia::CVideoMerger *merger, QObject *parent)
    : QObject(parent), m_handler(handler), m_merger(merger)
{ }

CRecordingRecovery::~CRecordingRecovery()
{
    // The copy reports to this object: it ends first, and a copy it finished unseen goes. The
    // clip and its note stay for the next opening.
    if (m_copy) {
        stopCopy();
        QFile::remove(repairPath(m_current.clipPath));
    }
    disconnectHandler();
}

void CRecordingRecovery::recover(const QSharedPointer<Database::CProjectObject> &project)
{
    if (m_busy || !project || !project->isValid())
        return;
    m_entries = CRecordingJournal::find(project->projectPath());
    if (m_entries.isEmpty())
        return;
    m_project = project;
    m_busy = true;
    next();
}

void CRecordingRecovery::next()
{
    if (m_entries.isEmpty()) {
        m_busy = false;
        m_project.reset();
        emit finished();
        return;
    }
    m_current = m_entries.takeFirst();
    m_inspection.reset();
    m_documentVideoPath.clear();
    m_documentVideo = false;
    const QString clip = m_current.clipPath;
    // A copy left by a crash during an earlier recovery.
    QFile::remove(repairPath(clip));
    const QFileInfo info(clip);
    if (!info.exists() && !info.isSymLink()) {
        // Moved to the documents, without its row yet.
        if (!m_current.documentFile.isEmpty()) {
            recoverDocument();
            return;
        }
        // Nothing of it reached the disk, or its end was already handled (a merge put in place).
        log(Logging::CLogger::Info, QStringLiteral("No clip left behind the note of ") + clip);
        CRecordingJournal::remove(clip);
        next();
        return;
    }
    // A link may lead to another project's clip: only our own files are read or changed.
    if (info.isSymLink() || !info.isFile()
        || !Database::CMediaFileHelper::isInsideProjectFolder(m_project->projectPath(), clip)) {
        keep(QStringLiteral("it is not a regular file of the project"));
        return;
    }
    if (info.size() == 0) {
        log(Logging::CLogger::Warning,
            QStringLiteral("The clip of a recording that did not end is empty: ") + clip);
        QFile::remove(clip);
        CRecordingJournal::remove(clip);
        UiMessenger::UiMessenger::instance()->warning(
                text("NotRecoveredCaption", "Recording not recovered"),
                text("EmptyText",
                     "The recording that was cut off when the program ended holds no video: "
                     "nothing of it reached the card before the end. Its empty file %1 was "
                     "removed.")
                        .arg(shown(m_project, clip)));
        next();
        return;
    }
    if (!takeNoteInspection(QStringLiteral("Recovering the clip of a recording that did not end: ")
                            + clip))
        return;
    startCopy();
}

QSharedPointer<Database::CInspectionObject> CRecordingRecovery::noteInspection() const
{
    if (m_current.inspectionId.isEmpty())
        return {};
    // A section clip belongs to a section inspection, a node clip to a node inspection: the
    // name of the other kind's clip does not exist in that folder.
    const Database::DBTableType table =
            m_current.nodeClip ? Database::DBTableTypeNodInsp : Database::DBTableTypeSecInsp;
    const auto inspection = m_project->lookupObject(table, m_current.inspectionId)
                                    .dynamicCast<Database::CInspectionObject>();
    return inspection && inspection->isValid() ? inspection
                                               : QSharedPointer<Database::CInspectionObject>();
}

// The note's inspection for the work ahead, logged as what is done; without one the clip is
// kept aside.
bool CRecordingRecovery::takeNoteInspection(const QString &work)
{
    m_inspection = noteInspection();
    if (!m_inspection) {
        keep(QStringLiteral("its inspection is not in the project"));
        return false;
    }
    log(Logging::CLogger::Warning, work);
    return true;
}

void CRecordingRecovery::startCopy()
{
    const QString clip = m_current.clipPath;
    const QString repaired = repairPath(clip);
    m_cancel = false;
    m_copy = QThread::create([this, clip, repaired] {
        QString error;
        const bool done = GStreamer::CClipRepair::remux(clip, repaired, &error, 600000, &m_cancel);
        QMetaObject::invokeMethod(
                this, [this, done, error] { onRepaired(done, error); }, Qt::QueuedConnection);
    });
    m_copy->start();
}

void CRecordingRecovery::stopCopy()
{
    if (!m_copy)
        return;
    m_cancel = true;
    m_copy->wait();
    delete m_copy;
    m_copy = nullptr;
}

void CRecordingRecovery::onRepaired(bool repaired, const QString &error)
{
    // The thread has nothing left to do but end.
    stopCopy();
    const QString clip = m_current.clipPath;
    // The clip itself is untouched until its copy is known to play.
    if (!repaired) {
        keep(error);
        return;
    }
    // The whole copy takes the clip's name in one step: a crash leaves the one or the other.
    if (::rename(QFile::encodeName(repairPath(clip)).constData(),
                 QFile::encodeName(clip).constData())
        != 0) {
        QFile::remove(repairPath(clip));
        keep(QStringLiteral("the repaired copy could not take its name"));
        return;
    }
    if (!syncFolder(QFileInfo(clip).path()))
        log(Logging::CLogger::Warning, QStringLiteral("The folder of %1 was not synced").arg(clip));
    if (deferWhileBusy(clip))
        return;
    connectHandler();
    m_handler.recoverVideo(m_inspection, clip, m_merger);
}

void CRecordingRecovery::recoverDocument()
{
    const QString clip = m_current.clipPath;
    const QString document = m_project->projectPath()
                             + Database::CFileSystemNames::documentationPathPart()
                             + m_current.documentFile;
    const QFileInfo file(document);
    if (!file.exists() && !file.isSymLink()) {
        log(Logging::CLogger::Info, QStringLiteral("No clip left behind the note of ") + clip);
        CRecordingJournal::remove(clip);
        next();
        return;
    }
    // Its row was written before a crash cut off the note's removal.
    if (Database::CMediaFileHelper::isFileNamedInTable(*m_project, Database::DBTableTypeDocu,
                                                       DOCU_FILENAME_COLUMN,
                                                       m_current.documentFile)) {
        log(Logging::CLogger::Info,
            QStringLiteral("Linked already as a document video: ") + document);
        CRecordingJournal::remove(clip);
        next();
        return;
    }
    m_documentVideoPath = document;
    if (file.isSymLink() || !file.isFile()
        || !Database::CMediaFileHelper::isInsideProjectFolder(m_project->projectPath(), document)) {
        keep(QStringLiteral("its document video is not a regular file of the project"));
        return;
    }
    if (!takeNoteInspection(
                QStringLiteral("Linking the document video of a recording that did not end: ")
                + document))
        return;
    m_documentVideo = true;
    if (deferWhileBusy(document))
        return;
    connectHandler();
    m_handler.recoverDocumentVideo(m_inspection, clip, document);
}

bool CRecordingRecovery::deferWhileBusy(const QString &path)
{
    if (m_handler.isIdle())
        return false;
    // A recording runs: the clip waits, whole and with its note, for the next opening.
    log(Logging::CLogger::Warning,
        QStringLiteral("A recording runs; the clip %1 is recovered at the next opening").arg(path));
    UiMessenger::UiMessenger::instance()->info(
            text("RecoveryDeferredCaption", "Recording not linked yet"),
            text("RecoveryDeferredText",
                 "The recording that was cut off when the program ended is kept at: %1. "
                 "It will be linked to its inspection the next time the project is opened.")
                    .arg(shown(m_project, path)));
    next();
    return true;
}

void CRecordingRecovery::connectHandler()
{
    connect(&m_handler, &CVideoCreationHandler::objectCreated, this, &CRecordingRecovery::onLinked);
    connect(&m_handler, &CVideoCreationHandler::errorOccurred, this,
            &CRecordingRecovery::onLinkFailed);
    // Too little room to join it: kept as a document video instead.
    connect(&m_handler, &CVideoCreationHandler::videoMergeAborted, this, [this] {
        m_documentVideo = true;
        m_documentVideoPath = m_handler.createdFileName();
    });
}

void CRecordingRecovery::onLinked()
{
    disconnectHandler();
    log(Logging::CLogger::Info, QStringLiteral("Recovered and linked: ") + m_current.clipPath);
    const QString body =
            m_documentVideo
                    ? text("RecoveredAsDocumentAtText",
                           "The recording that was cut off when the program ended could not be "
                           "joined to the inspection's video. It was recovered and kept as a "
                           "document video of the inspection: %1")
                              .arg(shown(m_project, m_documentVideoPath))
                    : text("RecoveredText",
                           "The recording that was cut off when the program ended was recovered "
                           "and linked to its inspection.");
    UiMessenger::UiMessenger::instance()->info(text("RecoveredCaption", "Recording recovered"),
                                               body);
    next();
}

void CRecordingRecovery::onLinkFailed(CVideoCreationHandler::Error error)
{
    // Refused to another caller while the clip is linked: not about the clip.
    if (error == CVideoCreationHandler::ErrorRecordingInProgress)
        return;
    // A failed merge goes on with a document video: the end comes once the handler is idle.
    if (!m_handler.isIdle()) {
        m_documentVideo = true;
        m_documentVideoPath = m_handler.createdFileName();
        return;
    }
    disconnectHandler();
    keep(QStringLiteral("linking failed with error %1").arg(int(error)));
}

void CRecordingRecovery::keep(const QString &reason)
{
    const QString clip = m_current.clipPath;
    log(Logging::CLogger::Error,
        QStringLiteral("The clip %1 could not be recovered (%2); it is kept").arg(clip, reason));
    CRecordingJournal::remove(clip);
    const QFileInfo info(clip);
    QString where;
    if (info.exists() || info.isSymLink())
        where = shown(m_project, clip);
    else if (!m_documentVideoPath.isEmpty() && QFileInfo::exists(m_documentVideoPath))
        where = shown(m_project, m_documentVideoPath);
    else
        where = text("DocumentationFolder", "the documentation folder of the project")
                        .toHtmlEscaped();
    UiMessenger::UiMessenger::instance()->warning(
            text("NotRecoveredCaption", "Recording not recovered"),
            text("NotRecoveredText",
                 "The recording that was cut off when the program ended could not be linked "
                 "to its inspection. It is kept at: %1")
                    .arg(where));
    next();
}

void CRecordingRecovery::disconnectHandler()
{
    disconnect(&m_handler, nullptr, this, nullptr);
}

} // namespace Tavrin::QmlWrapper
