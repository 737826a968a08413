/*
 * Picks the rule file for the active job, runs it over a pair of connections and keeps the last
 * stored log. The synchronous calls and the worker threads all end in runValidation, which holds
 * m_runMutex for the whole run. m_mutex guards only the stored log and its database name, so
 * reading them does not wait for a run. The thread list, the run counter and the quit hook have no
 * lock, so startValidation must be called from one thread only.
 */
#include "libvalidator/validatorrunner.h"

#include "libcatalog/catalogmanager.h"
#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libsettings/appstate.h"
#include "libvalidator/qtsqlquery.h"
#include "libvalidator/rule.h"
#include "libvalidator/validatordataaccess.h"
#include "libvalidator/validatorxmlreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Validator {

namespace {

// Holds a connection in query-only mode for a run and gives it back as it was, also when the
// run ends early: a validation reads, and no text of a rule file may change a database.
class QueryOnlyGuard
{
public:
    explicit QueryOnlyGuard(const QSqlDatabase &database) : m_database(database)
    {
        if (!m_database.isOpen())
            return;
        QSqlQuery query(m_database);
        // The earlier value is kept because the connection may already be query-only. If both
        // guards of a run got the same connection, the second would read 1 and put back 1, and the
        // first would then restore 0.
        if (query.exec(QStringLiteral("PRAGMA query_only")) && query.next())
            m_previous = query.value(0).toInt();
        query.finish();
        m_set = query.exec(QStringLiteral("PRAGMA query_only = 1"));
        if (!m_set)
            CLogger::logMessage(CLogger::Warning, QStringLiteral("Validator::ValidatorRunner"),
                                QStringLiteral("Cannot make the connection query-only: ")
                                        + query.lastError().text());
    }
    ~QueryOnlyGuard()
    {
        // Only a switch that succeeded is undone.
        if (!m_set)
            return;
        QSqlQuery query(m_database);
        query.exec(QStringLiteral("PRAGMA query_only = %1").arg(m_previous));
    }
    // A copy would restore the old mode a second time, possibly while the run is still reading.
    QueryOnlyGuard(const QueryOnlyGuard &) = delete;
    QueryOnlyGuard &operator=(const QueryOnlyGuard &) = delete;

private:
    QSqlDatabase m_database;
    int m_previous = 0;
    bool m_set = false;
};

} // namespace

ValidatorRunner *ValidatorRunner::instance()
{
    // The runner belongs to the thread that makes the first call, and queued signals are delivered
    // there, so that thread needs an event loop.
    static ValidatorRunner runner;
    return &runner;
}

QVariant ValidatorRunner::getListOfValidationFiles()
{
    AppState *state = AppState::instance();
    QString country;
    if (const auto project = state->getActiveProject().dynamicCast<Database::CProjectObject>())
        country = project->getProjectCountry();
    const QDir directory(CApplicationDirectories::dataValidatorDirectory());
    const QStringList candidates =
            directory.entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files,
                                QDir::Name | QDir::IgnoreCase);
    const auto job = state->getActiveJob().dynamicCast<Database::CJobObject>();
    if (!job)
        return QStringList();
    QString catalog = QFileInfo(Catalogs::CatalogManager::instance()->findFileNameById(
                                        job->defaultSectionCatalogId()))
                              .fileName();
    // Every file name ends with an empty text, so without this check all candidates would match.
    if (catalog.isEmpty())
        return QStringList();
    // For country "A", a catalog "ISYBAU-2006.xml" becomes "ISYBAU-2006_STRANG.xml", and the plain
    // rule file no longer matches.
    if ((catalog.contains(QLatin1String("ISYBAU-2006"))
         || catalog.contains(QLatin1String("ISYBAU-2013"))
         || catalog.contains(QLatin1String("ISYBAU-2017")))
        && country == QLatin1String("A"))
        catalog.replace(QStringLiteral(".xml"), QStringLiteral("_STRANG.xml"));
    QStringList result;
    for (const QString &candidate : candidates) {
        // Only the end of the name is compared, so a rule file may carry any prefix before the
        // catalog's file name.
        if (!candidate.endsWith(QLatin1String("_NOD.xml"))
            && !candidate.endsWith(QLatin1String("_NOD_STRANG.xml")) && candidate.endsWith(catalog))
            result.append(candidate);
    }
    return result;
}

QString ValidatorRunner::runDefaultValidationAndGenerateReport()
{
    const QStringList files = getListOfValidationFiles().toStringList();
    if (files.size() != 1)
        return QString();
    return runValidationAndGenerateReport(files.first(), true);
}

QString ValidatorRunner::runValidationAndGenerateReport(QString xmlFileNameWithExtention,
                                                        bool storeGeneratedReport)
{
    Database::ConnectionManager *manager = Database::ConnectionManager::instance();
    // The active project's own files: another loaded project may be the one the roles name.
    const auto project =
            AppState::instance()->getActiveProject().dynamicCast<Database::CProjectObject>();
    if (!project) {
        return runValidation(xmlFileNameWithExtention, storeGeneratedReport,
                             manager->connectionData(), manager->connectionMeta());
    }
    return runValidation(xmlFileNameWithExtention, storeGeneratedReport,
                         manager->connection(project->databaseFileName()),
                         manager->connection(project->metaDatabaseFileName()));
}

QString ValidatorRunner::runValidationAndGenerateReport(QString xmlFileNameWithExtention)
{
    return runValidationAndGenerateReport(xmlFileNameWithExtention, true);
}

int ValidatorRunner::startValidation(const QString &xmlFileNameWithExtention)
{
    const int run = ++m_lastRun;
    QString fileName = xmlFileNameWithExtention;
    if (fileName.isEmpty()) {
        const QStringList files = getListOfValidationFiles().toStringList();
        if (files.size() != 1) {
            // Queued even though nothing runs, so the caller has the run number before the signal
            // arrives.
            QMetaObject::invokeMethod(
                    this, [this, run] { emit validationFinished(run, QString()); },
                    Qt::QueuedConnection);
            return run;
        }
        fileName = files.first();
    }
    // The project's files are named here, where the application state lives; the run opens
    // its own thread's connections to them, closed when that thread ends.
    const auto project =
            AppState::instance()->getActiveProject().dynamicCast<Database::CProjectObject>();
    const QString data = project ? project->databaseFileName() : QString();
    const QString meta = project ? project->metaDatabaseFileName() : QString();
    // The worker gets file names, not connections, because a Qt SQL connection may be used only in
    // the thread that created it.
    QThread *worker = QThread::create([this, run, fileName, data, meta] {
        Database::ConnectionManager *manager = Database::ConnectionManager::instance();
        const QString log = data.isEmpty()
                                    ? runValidation(fileName, true, manager->connectionData(),
                                                    manager->connectionMeta())
                                    : runValidation(fileName, true, manager->connection(data),
                                                    manager->connection(meta));
        // Moves the signal to the runner's thread. Runs can finish in another order than they were
        // started, so receivers should match the number.
        QMetaObject::invokeMethod(
                this, [this, run, log] { emit validationFinished(run, log); },
                Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    if (!m_quitHooked && QCoreApplication::instance()) {
        m_quitHooked = true;
        // Quitting blocks until the started runs have ended, so none is still using the
        // application's objects during shutdown.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            for (const QPointer<QThread> &running : qAsConst(m_workers)) {
                if (running)
                    running->wait();
            }
        });
    }
    // Threads deleted after finishing have become null pointers; removing them keeps the list from
    // growing with each run.
    m_workers.removeAll(nullptr);
    m_workers.append(worker);
    worker->start();
    return run;
}

QString ValidatorRunner::runValidation(const QString &fileName, bool store,
                                       const QSqlDatabase &data, const QSqlDatabase &meta)
{
    // Also protects m_validationFileName, which the header reads while the log is built. The mutex
    // is not recursive, so a caller must not hold it.
    QMutexLocker run(&m_runMutex);
    m_validationFileName = fileName;
    QString log;
    {
        // Declared before the queries, so the guards are destroyed after them and each connection
        // stays query-only until its query is gone.
        const QueryOnlyGuard dataGuard(data);
        const QueryOnlyGuard metaGuard(meta);
        QtSqlQuery dataQuery(data);
        QtSqlQuery metaQuery(meta);
        ValidatorDataAccess dataAccess;
        ValidatorXmlReader reader(fileName, &dataAccess);
        const bool readError = reader.m_errorOccurred;
        ValidationResults *results =
                reader.getDataFromDb(&dataQuery, &metaQuery, false, false, false, QUuid(), false);
        const bool error = readError || !results || results->m_errorOccurred;
        log = generateReport(results ? *results : ValidationResults(), reader.getAllRules(), error);
    }
    if (store) {
        // The log and its database name change under one lock, so a reader never pairs one run's
        // log with another's database. Error texts are stored too.
        QMutexLocker locker(&m_mutex);
        m_previousReport = log;
        m_previousDatabase = data.databaseName();
    }
    return log;
}

bool ValidatorRunner::isPreviouslyGeneratedReportStillValid()
{
    // With no stored log there is nothing that could be outdated.
    if (getPreviouslyGeneratedReport().isEmpty())
        return true;
    QString fileName;
    {
        // The lock must end with this block, because the run below takes the same mutex and would
        // otherwise deadlock.
        QMutexLocker run(&m_runMutex);
        fileName = m_validationFileName;
    }
    // A complete run on the calling thread; it is not stored, so the old log remains for the
    // comparison.
    const QString current = runValidationAndGenerateReport(fileName, false);
    // The date line changes from minute to minute and would make equal logs differ.
    return removeLineWithDate(current) == removeLineWithDate(getPreviouslyGeneratedReport());
}

QString ValidatorRunner::getPreviouslyGeneratedReport() const
{
    QMutexLocker locker(&m_mutex);
    return m_previousReport;
}

QString ValidatorRunner::previouslyGeneratedReportFor(const QString &databaseName)
{
    QMutexLocker locker(&m_mutex);
    return !databaseName.isEmpty() && m_previousDatabase == databaseName ? m_previousReport
                                                                         : QString();
}

QString ValidatorRunner::reportForOpenProject()
{
    return previouslyGeneratedReportFor(
            Database::ConnectionManager::instance()->connectionData().databaseName());
}

} // namespace Tavrin::Validator
