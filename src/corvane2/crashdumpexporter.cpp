#include "crashdumpexporter.h"

#include "libdevicesystem/cvelkfilehandler.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libsharedbase/system/commandrunner.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

namespace Velk {

using Velk::Library::CVelkFileHandler;
using Velk::Library::CVelkLibrary;

CrashDumpExporter::CrashDumpExporter(QObject *parent) : QObject(parent) { }

CrashDumpExporter::~CrashDumpExporter() = default;

QFuture<bool> CrashDumpExporter::exportCrashDump(const QString &usbFolder)
{
    if (m_run.isRunning()) {
        QFutureInterface<bool> refused;
        refused.reportStarted();
        refused.reportCanceled();
        refused.reportFinished();
        return refused.future();
    }
    m_run = QFutureInterface<bool>();
    m_run.setProgressRange(0, 100);
    setProgress(0);
    m_run.reportStarted();
    QtConcurrent::run([this, usbFolder]() { exportCrashDumpWork(usbFolder); });
    return m_run.future();
}

QString CrashDumpExporter::exportFolderName(const QDateTime &time, qulonglong serialNumber)
{
    return QStringLiteral("export_core_dumps_")
           + time.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")) + QLatin1Char('_')
           + QString::number(serialNumber);
}

QStringList CrashDumpExporter::sourceFiles()
{
    QStringList files;
    const QDir coreDumps(CVelkFileHandler::sdCardDirPath() + QStringLiteral("/coredump/"));
    for (const QFileInfo &info : coreDumps.entryInfoList(QDir::Files))
        files.append(info.absoluteFilePath());
    const QDir program(CVelkFileHandler::corvaneDir());
    for (const QFileInfo &info :
         program.entryInfoList({QStringLiteral("corvane2.log*")}, QDir::Files))
        files.append(info.absoluteFilePath());
    files.append(CVelkFileHandler::corvaneDir() + QStringLiteral("/bin/corvane2"));
    return files;
}

void CrashDumpExporter::exportCrashDumpWork(const QString &usbFolder)
{
    // The caller may free the exporter as soon as the run reads finished, while the finish is
    // still being reported here: the state the report works on is kept alive by this copy.
    QFutureInterface<bool> run = m_run;
    m_success = true;
    const QString target = createExportFolder(usbFolder);
    const QStringList files = sourceFiles();
    const int step = files.isEmpty() ? 1 : 100 / files.size();
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        if (!QFile::copy(file, QDir(target).filePath(name)))
            m_success = false;
        addProgress(step);
    }
    syncFileSystem();
    setProgress(100);
    run.reportResult(m_success);
    run.reportFinished();
}

QString CrashDumpExporter::createExportFolder(const QString &usbFolder)
{
    qulonglong serialNumber = 0;
    if (Velk::Library::IVelkSystem *system = CVelkLibrary::getSystem())
        serialNumber = system->getVelkSerialNumber();
    QString folder = usbFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString target = folder + exportFolderName(QDateTime::currentDateTime(), serialNumber);
    if (QDir().mkpath(target))
        return target;
    return usbFolder;
}

void CrashDumpExporter::syncFileSystem()
{
    // Through the unit's command runner, like its other system commands.
    Tavrin::Shared::ICommandRunner::current()->run(QStringLiteral("sync"), {}, SyncTimeoutMs);
}

void CrashDumpExporter::setProgress(int progress)
{
    m_progress = progress;
    m_run.setProgressValue(progress);
}

void CrashDumpExporter::addProgress(int step)
{
    setProgress(qMin(100, m_progress + step));
}

} // namespace Velk
