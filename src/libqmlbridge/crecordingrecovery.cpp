#include "libqmlbridge/crecordingrecovery.h"

#include "libgstpipeline/ccliprepair.h"
#include "liblogging/clogger.h"
#include "libmultimedia/cvideomerger.h"
#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/dbtabletype.h"
#include "libsharedbase/files/cdurablefiles.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessenger.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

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
    const QString clip = m_current.clipPath;
    const QString repaired = repairPath(clip);
    // A copy left by a crash during an earlier recovery.
    QFile::remove(repaired);
    if (QFileInfo(clip).size() <= 0) {
        // Nothing of it reached the disk, or its end was already handled (a merge put in place).
        log(Logging::CLogger::Info, QStringLiteral("No clip left behind the note of ") + clip);
        CRecordingJournal::remove(clip);
        next();
        return;
    }
    log(Logging::CLogger::Warning,
        QStringLiteral("Recovering the clip of a recording that did not end: ") + clip);
    QThread *copy = QThread::create([this, clip, repaired] {
        QString error;
        const bool done = GStreamer::CClipRepair::remux(clip, repaired, &error);
        QMetaObject::invokeMethod(
                this, [this, done, error] { onRepaired(done, error); }, Qt::QueuedConnection);
    });
    connect(copy, &QThread::finished, copy, &QObject::deleteLater);
    copy->start();
}

void CRecordingRecovery::onRepaired(bool repaired, const QString &error)
{
    const QString clip = m_current.clipPath;
    // The whole copy takes the clip's name in one step: a crash leaves the one or the other.
    if (!repaired || !Shared::CDurableFiles::move(repairPath(clip), clip, true)) {
        QFile::remove(repairPath(clip));
        keep(repaired ? QStringLiteral("the repaired copy could not take its name") : error);
        return;
    }
    Database::CDomainObjectPointer object;
    if (!m_current.inspectionId.isEmpty())
        object = m_project->lookupObject(Database::DBTableTypeSecInsp, m_current.inspectionId);
    if (!object && !m_current.inspectionId.isEmpty())
        object = m_project->lookupObject(Database::DBTableTypeNodInsp, m_current.inspectionId);
    const auto inspection = object.dynamicCast<Database::CInspectionObject>();
    if (!inspection || !inspection->isValid()) {
        keep(QStringLiteral("its inspection is not in the project"));
        return;
    }
    connect(&m_handler, &CVideoCreationHandler::objectCreated, this, &CRecordingRecovery::onLinked);
    connect(&m_handler, &CVideoCreationHandler::errorOccurred, this,
            &CRecordingRecovery::onLinkFailed);
    // Too little room to join it: kept as a document video instead.
    connect(&m_handler, &CVideoCreationHandler::videoMergeAborted, this,
            [this] { m_documentVideo = true; });
    m_handler.recoverVideo(inspection, clip, m_merger);
}

void CRecordingRecovery::onLinked()
{
    disconnectHandler();
    log(Logging::CLogger::Info, QStringLiteral("Recovered and linked: ") + m_current.clipPath);
    const QString body =
            m_documentVideo
                    ? text("RecoveredAsDocumentText",
                           "The recording that was cut off when the program ended could not be "
                           "joined to the inspection's video. It was recovered and kept as a "
                           "document video of the inspection.")
                    : text("RecoveredText",
                           "The recording that was cut off when the program ended was recovered "
                           "and linked to its inspection.");
    UiMessenger::UiMessenger::instance()->info(text("RecoveredCaption", "Recording recovered"),
                                               body);
    m_documentVideo = false;
    next();
}

void CRecordingRecovery::onLinkFailed(CVideoCreationHandler::Error error)
{
    // A failed merge goes on with a document video: the end comes once the handler is idle.
    if (!m_handler.isIdle()) {
        m_documentVideo = true;
        return;
    }
    disconnectHandler();
    m_documentVideo = false;
    keep(QStringLiteral("linking failed with error %1").arg(int(error)));
}

void CRecordingRecovery::keep(const QString &reason)
{
    const QString clip = m_current.clipPath;
    log(Logging::CLogger::Error,
        QStringLiteral("The clip %1 could not be recovered (%2); it is kept").arg(clip, reason));
    CRecordingJournal::remove(clip);
    const QString where = QFileInfo::exists(clip) ? clip
                                                  : text("DocumentationFolder",
                                                         "the documentation folder of the project");
    UiMessenger::UiMessenger::instance()->warning(
            text("NotRecoveredCaption", "Recording not recovered"),
            text("NotRecoveredText",
                 "The recording that was cut off when the program ended could not be linked "
                 "to its inspection. It is kept at: %1")
                    .arg(where.toHtmlEscaped()));
    next();
}

void CRecordingRecovery::disconnectHandler()
{
    disconnect(&m_handler, nullptr, this, nullptr);
}

} // namespace Tavrin::QmlWrapper
