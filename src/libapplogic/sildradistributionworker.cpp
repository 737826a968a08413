/*
 * Exports projects one after another, each as a folder with the project copy, its generated PDF
 * reports, an adapted database and the viewer with its launcher. distribute() drives the run: it
 * requests a project's load, waits in a local event loop, and onProjectLoadedDistributeContinue()
 * then does the project's own steps and ends that wait with finishedSingleProject. The export
 * grows under a hidden name until publishExportFolder() puts it in place. State for the current
 * project lives in members that cleanup() resets, and each step moves the counter from which
 * progress is computed.
 */
#include "libapplogic/sildradistributionworker.h"

#include "libapplogic/coreapplication.h"
#include "libapplogic/sildratopdir.h"
#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/cdbfilesystemhelper.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libreporting/creportsetup.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/files/cfilecopyworker.h"
#include "libsharedbase/files/cfilesystemhelper.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>

#include <fcntl.h>
#include <stdio.h>

using Tavrin::Logging::CLogger;
using Tavrin::Shared::CFileCopyWorker;
using Tavrin::Shared::CFileSystemHelper;

namespace Tavrin::AppLogic {

void SildraDistributionWorker::logError(const QString &text)
{
    CLogger::logMessage(CLogger::Error,
                        QStringLiteral("Tavrin::AppLogic::SildraDistributionWorker"), text);
}

// Returns after the call has run, so callers may capture locals by reference. A blocking queued
// call to the current thread would deadlock, and one to a thread that isn't running would wait for
// an event loop that doesn't serve it; both cases call directly.
void SildraDistributionWorker::runInThreadOf(QObject *object, const std::function<void()> &call)
{
    if (object->thread() == QThread::currentThread() || !object->thread()->isRunning()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(object, call, Qt::BlockingQueuedConnection);
}

// The report objects are children, so that they move to the worker thread with the worker.
SildraDistributionWorker::SildraDistributionWorker(QObject *parent)
    : QObject(parent), m_reportGeneratorWorker(this), m_reportConfigurator(this)
{
    using Reporting::CDefaultReportConfigurator;
    // These settings hold for all reports of the run, while header, logo and layouts are starting
    // values that prepareReportConfigurator() replaces for each project.
    m_reportConfigurator.setPipeInspectionProtocolIncluded(true);
    m_reportConfigurator.setPipeInspectionPhotosPerPage(CDefaultReportConfigurator::PhotosPerPage3);
    m_reportConfigurator.setReportLayoutFiles(
            CApplicationSettings::instance()->reportLayoutFiles());
    // The application object may be absent; header and logo then stay unset until a project is
    // loaded.
    if (const CoreApplication *core = CoreApplication::instance()) {
        m_reportConfigurator.setCompanyHeaderText(core->companyHeaderText());
        m_reportConfigurator.setCompanyLogoFilePath(core->companyLogoFilePath());
    }
    m_reportConfigurator.setOutputType(CDefaultReportConfigurator::OutputTypePDF);
}

SildraDistributionWorker::~SildraDistributionWorker()
{
    // Normally empty by now, as cleanup() deletes the setups and clears the list after each
    // project.
    qDeleteAll(m_reportSetups);
}

// Puts the status into the low byte of a fixed base: status 5 gives 0x10305. Higher bits of a
// status are cut off, so values above 255 would collide.
Base::CErrorCode SildraDistributionWorker::createErrorCode(DistributionStatus status)
{
    return Base::CErrorCode(0x10300u | (quint32(status) & 0xFFu));
}

// Drops the characters that file systems reserve: section "A/1:2" at index 0 with inspection 1
// gives "S-A12-0-1.pdf". The two indexes keep names apart that become equal through the removal.
QString SildraDistributionWorker::sectionReportFileName(const QString &sectionName,
                                                        int sectionIndex, int inspectionIndex)
{
    static const QRegularExpression removed(QStringLiteral("[*:\"/<>?|\\\\]"));
    QString name = sectionName;
    name.remove(removed);
    // The one arg() call with three strings replaces all markers in a single pass, so a "%2"
    // inside a section name stays text and is not taken for a marker.
    return QStringLiteral("S-%1-%2-%3.pdf")
            .arg(name, QString::number(sectionIndex), QString::number(inspectionIndex));
}

// Lateral "S1->S2" at index 3 with inspection 0 gives "L-S1S2-3-0.pdf".
QString SildraDistributionWorker::lateralReportFileName(const QString &lateralName,
                                                        int lateralIndex, int inspectionIndex)
{
    QString name = lateralName;
    name.remove(QStringLiteral("->"));
    // A separator would put the report beside the reports folder, or out of it.
    static const QRegularExpression separators(QStringLiteral("[/\\\\\\x00]"));
    name.remove(separators);
    return QStringLiteral("L-%1-%2-%3.pdf")
            .arg(name, QString::number(lateralIndex), QString::number(inspectionIndex));
}

// Runs in the calling thread until all projects are done or the run is interrupted, serving that
// thread's events while a project loads. A failed project makes the overall result false but does
// not keep the next one from being exported.
void SildraDistributionWorker::distribute(const QStringList &projectPaths,
                                          const QString &destination)
{
    // Forgets an interruption of an earlier run; one that arrives from here on ends this run.
    m_interrupted.store(false);
    m_projectPaths = projectPaths;
    m_destination = destination;

    bool runSuccessful = true;
    bool projectSuccessful = false;
    QEventLoop loop;
    const QMetaObject::Connection single = connect(
            this, &SildraDistributionWorker::finishedSingleProject, &loop, [&](bool successful) {
                projectSuccessful = successful;
                loop.quit();
            });
    Database::CProjectDBAccessManager *access = Database::CDatabaseLibrary::dbAccessManager();
    QMetaObject::Connection loaded;
    if (access)
        loaded = connect(access, &Database::CProjectDBAccessManager::projectLoaded, this,
                         &SildraDistributionWorker::onProjectLoadedDistributeContinue);

    for (const QString &path : projectPaths) {
        m_projectPath = path;
        m_projectName = CFileSystemHelper::projectNameFromPath(path);
        // Replaces the previous project's folder. QTemporaryDir removes its folder when it is
        // destroyed, which cleanup() brings about.
        m_temporaryFolder = std::make_unique<QTemporaryDir>(
                QDir::temp().filePath(QStringLiteral("sildra-export-XXXXXX")));
        emit starting(m_projectName);
        projectSuccessful = false;
        if (!access) {
            logError(QStringLiteral("No project access manager to load '%1'").arg(path));
        } else if (!m_temporaryFolder->isValid()) {
            logError(QStringLiteral("Failed to create a temporary folder for '%1'")
                             .arg(m_projectName));
        } else {
            startProjectLoading();
            // Ends when finishedSingleProject is emitted, either for a failed load or after the
            // project's steps and its unloading.
            loop.exec();
            // A loop ended from outside (the thread asked to quit) still sees its project's load
            // through, so that the project is unloaded again.
            if (m_loading)
                waitForProjectLoadAndProcessEvents();
        }

        // Each project stands alone: one that failed before leaves the next one's export.
        bool done = projectSuccessful && !interrupted();
        // The viewer and the launcher are copied only after the project's own part has succeeded,
        // so a failed project doesn't cost those copies.
        if (done)
            done = copySildraToDestination() && !interrupted();
        if (done)
            done = copySildraLauncher() && !interrupted();
        // No interruption check follows: an export that is in place stays there, even though an
        // interruption still makes the run's result false below.
        if (done)
            done = publishExportFolder();
        // The folder name is empty when the project failed before createSildraDestination(), and
        // there is nothing to remove then.
        if (!done && !m_exportFolder.isEmpty() && !removeIncompleteExportDirectory())
            logError(QStringLiteral("Failed to cleanup incomplete export: '%1'")
                             .arg(m_exportFolder));
        runSuccessful = runSuccessful && done;
        cleanup();
        if (interrupted()) {
            runSuccessful = false;
            break;
        }
    }

    disconnect(single);
    if (loaded)
        disconnect(loaded);
    emit finished(runSuccessful, createErrorCode(m_stepCounter));
}

// Does a project's steps in a fixed order, and the first failure or interruption skips the rest.
// Reports come before updateDatabase(), which writes a row for each of them. They are copied after
// it, because it deletes the old PDFs from the export and could hit a new report of the same name.
// The database goes last, over the unchanged one that came with the project copy.
void SildraDistributionWorker::onProjectLoadedDistributeContinue(
        Database::OperationId operationId, Database::Error error,
        QSharedPointer<Database::CProjectObject> project)
{
    // The access manager announces other loads through the same signal; the operation id picks out
    // the one requested here.
    if (!m_loading || operationId != m_loadOperationId)
        return;
    m_loading = false;
    if (error != Database::ErrorNone || !project) {
        // Without a project nothing follows; the run goes on with the next one.
        m_loadFailed = true;
        logError(QStringLiteral("Failed to load project '%1' for the export, error %2")
                         .arg(m_projectPath)
                         .arg(int(error)));
        emit finishedSingleProject(false);
        return;
    }
    m_project = project;
    prepareReportConfigurator();

    bool successful = createSildraDestination() && !interrupted();
    successful = successful && copyDatabaseToTempFolder() && !interrupted();
    successful = successful && copyProjectToDestination() && !interrupted();
    successful = successful && generateReports() && !interrupted();
    successful = successful && updateDatabase() && !interrupted();
    successful = successful && copyReportsToDestinationDocuments() && !interrupted();
    successful = successful && copyModifiedDatabaseToDestination() && !interrupted();

    // Runs after success and failure alike, and before the signal, since distribute() goes on to
    // the next project as soon as the loop ends.
    unloadProject();
    emit finishedSingleProject(successful);
}

void SildraDistributionWorker::onInterrupt()
{
    // The flag is set first, so steps that check it stop even when neither a copy nor a report is
    // running at this moment.
    m_interrupted.store(true);
    // Reached while a copy serves the thread's events: that copy stops and removes its files.
    if (m_activeCopy)
        m_activeCopy->cancelWork();
    m_reportGeneratorWorker.requestCancel();
}

// Called at the end of a step whether it succeeded or not, so the counter tells how far a project
// got and not that all went well.
void SildraDistributionWorker::setStep(DistributionStatus status)
{
    m_stepCounter = status;
    calculateProgress();
}

void SildraDistributionWorker::startProjectLoading()
{
    Database::CProjectDBAccessManager *access = Database::CDatabaseLibrary::dbAccessManager();
    m_loadFailed = false;
    // The old project must be gone before the wait: waitForProjectLoadAndProcessEvents() ends as
    // soon as a project is set.
    m_project.reset();
    m_loading = true;
    const QString path = m_projectPath;
    Database::OperationId id = 0;
    runInThreadOf(access, [&id, access, path] { id = access->loadProject(path); });
    // With the access manager in another thread, its projectLoaded is queued to this thread and
    // handled after this assignment, so the slot compares with the new id.
    m_loadOperationId = id;
    setStep(StatusProjectLoadStarted);
}

// For the project "Main " and the destination "/out", the final folder is "/out/Sildra_Main", the
// working folder is "/out/.Sildra_Main.partial", and the project goes to a "Main" folder inside
// its projects folder.
bool SildraDistributionWorker::createSildraDestination()
{
    static const QRegularExpression trailingBlanks(QStringLiteral("[ \t]+$"));
    QString folderName = m_projectName;
    folderName.remove(trailingBlanks);
    const QString name = QStringLiteral("Sildra_") + folderName;
    m_finalExportFolder = CFileSystemHelper::buildPath(m_destination, name);
    // Made under a hidden name and put in place whole at the end: a run that fails or is killed
    // leaves an earlier export of the name as it was, and never a half one under the name.
    m_exportFolder = CFileSystemHelper::buildPath(
            m_destination, QStringLiteral(".") + name + QStringLiteral(".partial"));
    bool successful = true;
    QDir dir(m_exportFolder);
    // A working folder can be left from a run that was killed; its files must not mix with the new
    // export.
    if (dir.exists())
        successful = dir.removeRecursively() && successful;
    successful = QDir().mkpath(m_exportFolder) && successful;
    // The system folder has to be made before the cd() calls, which move dir down into the
    // project's folder.
    successful = dir.mkdir(Sildra::systemFolderName()) && successful;
    successful = dir.mkdir(Sildra::projectsFolderName()) && successful;
    successful = dir.cd(Sildra::projectsFolderName()) && successful;
    successful = dir.mkdir(folderName) && successful;
    successful = dir.cd(folderName) && successful;
    // An empty name would copy the project over the projects folder itself.
    successful = successful && !folderName.isEmpty();
    m_projectExportFolder = dir.absolutePath();
    if (!successful)
        logError(QStringLiteral("Failed to create Sildra directory structure in: '") + m_destination
                 + QStringLiteral("'"));
    setStep(StatusDestinationCreated);
    return successful;
}

// Swaps the finished export in with renames. Both names lie in the destination folder, so no data
// is copied and the final name does not show a half-filled folder.
bool SildraDistributionWorker::publishExportFolder()
{
    const QByteArray made = QFile::encodeName(m_exportFolder);
    const QByteArray final = QFile::encodeName(m_finalExportFolder);
    bool placed = false;
    if (!QFileInfo::exists(m_finalExportFolder)) {
        // Renames directly when no earlier export holds the name; the exchange in the next branch
        // needs both names to exist.
        placed = ::rename(made.constData(), final.constData()) == 0;
    } else if (::renameat2(AT_FDCWD, made.constData(), AT_FDCWD, final.constData(), RENAME_EXCHANGE)
               == 0) {
        // The earlier export now stands under the hidden name and goes with the clean-up.
        placed = true;
    } else {
        // File systems without an exchange (FAT): the earlier export steps aside first.
        const QString aside = m_exportFolder + QStringLiteral(".old");
        // A folder left under this name would make the following rename fail.
        QDir(aside).removeRecursively();
        placed = QDir().rename(m_finalExportFolder, aside)
                 && ::rename(made.constData(), final.constData()) == 0;
        if (placed)
            QDir(aside).removeRecursively();
        else if (!QFileInfo::exists(m_finalExportFolder))
            QDir().rename(aside, m_finalExportFolder);
    }
    if (!placed) {
        logError(
                QStringLiteral("Failed to put the export in place: '%1'").arg(m_finalExportFolder));
        return false;
    }
    // After an exchange this deletes the earlier export. After a plain rename the hidden name no
    // longer exists and the call has nothing to do.
    QDir(m_exportFolder).removeRecursively();
    return true;
}

bool SildraDistributionWorker::copyDatabaseToTempFolder()
{
    const QString extension = Database::CFileSystemNames::sqLiteDatabaseFileExtension();
    const QString databaseFolder =
            Database::CDBFileSystemHelper::projectDatabasePathFromProjectPath(m_projectPath);
    m_databaseFileName = m_projectName + extension;
    // On a file system that tells upper from lower case the extension may be stored in capitals.
    // If neither spelling exists, copyOneFile() fails and ends the project. The name found is used
    // again for the database in the export.
    if (!QFileInfo::exists(CFileSystemHelper::buildPath(databaseFolder, m_databaseFileName)))
        m_databaseFileName = m_projectName + extension.toUpper();
    m_temporaryDatabasePath =
            CFileSystemHelper::buildPath(m_temporaryFolder->path(), m_databaseFileName);
    const bool successful =
            copyOneFile(CFileSystemHelper::buildPath(databaseFolder, m_databaseFileName),
                        m_temporaryDatabasePath);
    if (!successful)
        logError(QStringLiteral("Failed to copy database file '") + m_databaseFileName
                 + QStringLiteral("' to temporary folder."));
    setStep(StatusDatabaseCopiedToTemp);
    return successful;
}

bool SildraDistributionWorker::copyProjectToDestination()
{
    const bool successful = copyTree(m_projectPath, m_projectExportFolder);
    if (!successful)
        logError(QStringLiteral("Failed to copy project to destination '") + m_projectExportFolder
                 + QStringLiteral("'"));
    setStep(StatusProjectCopied);
    return successful;
}

bool SildraDistributionWorker::copyReportsToDestinationDocuments()
{
    // The reports land beside the project's other documents, in the folder that the document rows
    // refer to by file name.
    const bool successful = copyTree(
            m_temporaryReportsFolder,
            CFileSystemHelper::buildPath(m_projectExportFolder,
                                         Database::CFileSystemNames::documentationPathPart()));
    if (!successful)
        logError(QStringLiteral("Failed to copy generated reports to destination"));
    setStep(StatusReportsCopied);
    return successful;
}

bool SildraDistributionWorker::copyModifiedDatabaseToDestination()
{
    const QString target = CFileSystemHelper::buildPath(
            CFileSystemHelper::buildPath(m_projectExportFolder,
                                         Database::CFileSystemNames::databasePathPart()),
            m_databaseFileName);
    // The copy's file is closed first: the worker thread's connection still holds it.
    Database::ConnectionManager::instance()->close(m_temporaryDatabasePath);
    const bool successful = copyOneFile(m_temporaryDatabasePath, target);
    if (!successful)
        logError(QStringLiteral("Failed to copy updated database to destination'"));
    setStep(StatusUpdatedDatabaseCopied);
    return successful;
}

void SildraDistributionWorker::unloadProject()
{
    if (m_loading)
        waitForProjectLoadAndProcessEvents();
    Database::CProjectDBAccessManager *access = Database::CDatabaseLibrary::dbAccessManager();
    if (access && m_project) {
        // The unload runs on the database's thread. The run ends only once it is through: an
        // export started again at once, or the operator's next step, loads the project anew,
        // which a project still loaded refuses.
        QSet<Database::OperationId> unloaded;
        // Connected before the request, and collecting every id, so that an unload finished before
        // its id is known here is still recognized.
        const QMetaObject::Connection connection = connect(
                access, &Database::CProjectDBAccessManager::projectUnloaded, this,
                [&unloaded](Database::OperationId id, Database::Error) { unloaded.insert(id); });
        const QSharedPointer<Database::CProjectObject> project = m_project;
        Database::OperationId id = 0;
        runInThreadOf(access, [&id, access, project] { id = access->unloadProject(project); });
        // Waiting for events: the timer bounds each wait, so that the deadline is seen.
        QTimer wake;
        // Wakes the blocking processEvents() every 100 ms. Without it, a thread with no events
        // would sleep past the deadline.
        wake.start(100);
        const QDeadlineTimer deadline(UnloadWaitMs);
        QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
        // An id of 0 counts as no unload started, and without a dispatcher no events could arrive;
        // both skip the wait and end in the log message.
        while (id != 0 && !unloaded.contains(id) && !deadline.hasExpired() && dispatcher)
            dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // The lambda refers to the local set, so the connection must not outlive this block.
        disconnect(connection);
        if (id == 0 || !unloaded.contains(id))
            logError(QStringLiteral("The project '%1' was not unloaded after the export")
                             .arg(m_projectName));
    }
    setStep(StatusProjectUnloaded);
}

bool SildraDistributionWorker::copySildraToDestination()
{
    const bool successful =
            copyTree(CApplicationDirectories::sildraDirectory(),
                     CFileSystemHelper::buildPath(m_exportFolder, Sildra::systemFolderName()));
    if (!successful)
        logError(QStringLiteral("Failed to copy Sildra to destination"));
    setStep(StatusViewerCopied);
    return successful;
}

bool SildraDistributionWorker::copySildraLauncher()
{
    // The launcher's files go to the top of the export folder, beside the system and projects
    // folders.
    const bool successful =
            copyTree(CApplicationDirectories::sildraLauncherDirectory(), m_exportFolder);
    if (!successful)
        logError(QStringLiteral("Failed to copy SildraLauncher to destination"));
    setStep(StatusLauncherCopied);
    return successful;
}

// A folder that doesn't exist counts as removed, so the caller logs an error only for one that is
// still there.
bool SildraDistributionWorker::removeIncompleteExportDirectory()
{
    QDir dir(m_exportFolder);
    return !dir.exists() || dir.removeRecursively();
}

// Runs after each project, however far it got, and so must cope with members that were never
// filled. The database connection is closed and its handle dropped before the temporary folder
// with the file is deleted.
void SildraDistributionWorker::cleanup()
{
    if (!m_temporaryDatabasePath.isEmpty())
        Database::ConnectionManager::instance()->close(m_temporaryDatabasePath);
    m_temporaryDatabase = QSqlDatabase();
    // The folder holds the reports and the database copy.
    m_temporaryFolder.reset();
    qDeleteAll(m_reportSetups);
    // Clearing the list right after deleting its setups keeps the next cleanup or the destructor
    // from deleting them again.
    m_reportSetups.clear();
    m_inspectionReports.clear();
    m_template.reset();
    m_temporaryDatabasePath.clear();
    m_temporaryReportsFolder.clear();
    m_projectName.clear();
    m_databaseFileName.clear();
    m_exportFolder.clear();
    m_finalExportFolder.clear();
    m_projectExportFolder.clear();
    m_projectPath.clear();
    m_reportConfigurator.clear();
    m_reportGeneratorWorker.clear();
    setStep(StatusCleanedUp);
}

void SildraDistributionWorker::calculateProgress()
{
    emit progressChanged(int(std::lround(double(m_stepCounter) * m_stepWeight)));
}

// Adds the copied share of the bytes to the finished steps: with the counter at 3, half the bytes
// copied and a step weight of 10, the progress is 35.
void SildraDistributionWorker::calculateCopyProgress(qint64 processedBytes)
{
    // Before a total is known, or with an empty source, there is no share to compute and a
    // division by zero would follow.
    if (m_totalBytes <= 0)
        return;
    // A file that grew while it was copied still ends at the next step.
    const qint64 processed = qBound<qint64>(0, processedBytes, m_totalBytes);
    const double steps = double(m_stepCounter) + double(processed) / double(m_totalBytes);
    emit progressChanged(int(std::lround(steps * m_stepWeight)));
}

void SildraDistributionWorker::setTotalBytesToBeTransfered(qint64 totalBytes)
{
    m_totalBytes = totalBytes;
}

// The copy workers are locals of the copy functions, and Qt drops these connections when a worker
// is destroyed.
void SildraDistributionWorker::connectCopyWorker(CFileCopyWorker *copyWorker)
{
    connect(copyWorker, &CFileCopyWorker::totalBytesChanged, this,
            [this](qlonglong total) { setTotalBytesToBeTransfered(total); });
    connect(copyWorker, &CFileCopyWorker::processedBytesChanged, this,
            [this](qlonglong processed) { calculateCopyProgress(processed); });
}

// Fails at once for a source that is no folder. Otherwise the copy must end without an error code,
// a cancellation and a recorded failure to count as done.
bool SildraDistributionWorker::copyTree(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isDir())
        return false;
    CFileCopyWorker copier;
    connectCopyWorker(&copier);
    m_activeCopy = &copier;
    copier.copyDirectory(source, target);
    // An interruption that came before m_activeCopy was set could not reach this copier, so the
    // flag is checked once more before the work begins.
    if (interrupted())
        copier.cancelWork();
    copier.doWork();
    // The copier is a local object; onInterrupt() must not find its address after the return.
    m_activeCopy = nullptr;
    return copier.error() == 0 && !copier.isCanceled() && !copier.hadFailure();
}

bool SildraDistributionWorker::copyOneFile(const QString &source, const QString &target)
{
    const QFileInfo file(source);
    if (!file.isFile())
        return false;
    // A single file announces no total of its own: the last folder's would carry the bar far
    // beyond 100.
    setTotalBytesToBeTransfered(file.size());
    CFileCopyWorker copier;
    connectCopyWorker(&copier);
    m_activeCopy = &copier;
    // After an interruption the copy isn't started, and -1 stands for a failed one in the test
    // below.
    const int result = interrupted() ? -1 : copier.copyFile(source, target);
    m_activeCopy = nullptr;
    return result == 0 && !copier.isCanceled();
}

// The load's slot runs inside processEvents(), so the project's export and its unloading can take
// place within this wait. A failed load ends it as well, since the slot clears m_loading without
// setting a project. Without a dispatcher it returns at once.
void SildraDistributionWorker::waitForProjectLoadAndProcessEvents()
{
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    while (!m_project && m_loading && dispatcher)
        dispatcher->processEvents(QEventLoop::AllEvents);
}

} // namespace Tavrin::AppLogic
