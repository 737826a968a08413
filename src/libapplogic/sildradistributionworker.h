#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/sql/databaseerror.h"
#include "libreporting/config/cdefaultreportconfigurator.h"
#include "libreporting/generator/creportgeneratorworker.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace Tavrin::Database {
class CPipeInspectionObject;
}

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::Shared {
class CFileCopyWorker;
}

namespace Tavrin::Reporting {
class CReportSetup;
}

namespace Tavrin::AppLogic {

// Exports projects one after the other with the viewer program beside them: loads each, copies
// it into its own export folder, prints one PDF per pipe inspection, adapts a copy of its
// database for the viewer and copies the viewer and its launcher. Lives in the distributor's
// worker thread and is reached only through queued calls; the interrupted flag is the only state
// other threads touch. A project that fails leaves no export folder; the others are kept.
class LIBAPPLOGIC_EXPORT SildraDistributionWorker : public QObject
{
    Q_OBJECT

public:
    // The last step reached. The values are those the viewer export's error codes carry.
    enum DistributionStatus : qint32 {
        StatusNone = 0,
        StatusProjectLoadStarted = 1,
        StatusDestinationCreated = 2,
        StatusDatabaseCopiedToTemp = 3,
        StatusProjectCopied = 4,
        StatusReportsGenerated = 5,
        StatusReportsCopied = 6,
        StatusDatabaseUpdated = 7,
        StatusUpdatedDatabaseCopied = 8,
        StatusProjectUnloaded = 9,
        StatusCleanedUp = 10,
        StatusViewerCopied = 11,
        StatusLauncherCopied = 12,
    };

    struct InspectionReport
    {
        QString inspectionId;
        QString fileName; // without a folder
    };

    explicit SildraDistributionWorker(QObject *parent = nullptr);
    ~SildraDistributionWorker() override;

    Q_INVOKABLE void distribute(const QStringList &projectPaths, const QString &destination);

    static Tavrin::Base::CErrorCode createErrorCode(DistributionStatus status);
    // The report names of a section's and a lateral's inspections; never hold a separator.
    static QString sectionReportFileName(const QString &sectionName, int sectionIndex,
                                         int inspectionIndex);
    static QString lateralReportFileName(const QString &lateralName, int lateralIndex,
                                         int inspectionIndex);
    // The export's log lines, at the error level under the worker's name.
    static void logError(const QString &text);

signals:
    void progressChanged(int progress);
    void starting(QString projectName);
    void finished(bool successful, Tavrin::Base::CErrorCode errorCode);
    void finishedSingleProject(bool successful);

private slots:
    void onProjectLoadedDistributeContinue(
            Tavrin::Database::OperationId operationId, Tavrin::Database::Error error,
            QSharedPointer<Tavrin::Database::CProjectObject> project);
    void onInterrupt();

private:
    static constexpr int UnloadWaitMs = 30000;

    bool interrupted() const { return m_interrupted.load(); }
    // Runs the call in the thread of the object and waits for it: the access manager and the
    // settings store live on the GUI thread.
    static void runInThreadOf(QObject *object, const std::function<void()> &call);
    void setStep(DistributionStatus status);
    void startProjectLoading();
    bool createSildraDestination();
    bool copyDatabaseToTempFolder();
    bool copyProjectToDestination();
    bool copyReportsToDestinationDocuments();
    bool copyModifiedDatabaseToDestination();
    void unloadProject();
    bool copySildraToDestination();
    bool copySildraLauncher();
    bool removeIncompleteExportDirectory();
    // The export made under its hidden name takes the export folder's name.
    bool publishExportFolder();
    void cleanup();

    // The report and database steps.
    void prepareReportConfigurator();
    bool generateReports();
    bool createTempReportsDir();
    bool prepareReportSetupPerInspection();
    bool createReportSetupAndMapping(
            const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
            const QString &fileName);
    bool printReportsToPDF();
    bool updateDatabase();
    bool clearUsingQuery(const QString &statement);
    bool clearTemplateTable();
    bool clearTemplateColumnsTable();
    QStringList getDocuRecordPDF();
    bool clearDocuRecordPerReportTable();
    bool insertDocuRecordPerReport();
    bool insertTemplate();
    bool insertTemplateColumns();

    void calculateProgress();
    void calculateCopyProgress(qint64 processedBytes);
    void setTotalBytesToBeTransfered(qint64 totalBytes);
    void connectCopyWorker(Tavrin::Shared::CFileCopyWorker *copyWorker);
    // A tree or one file; false on an error or an interrupt.
    bool copyTree(const QString &source, const QString &target);
    bool copyOneFile(const QString &source, const QString &target);
    void waitForProjectLoadAndProcessEvents();

    const double m_stepWeight = 100.0 / 13.0;
    QSqlDatabase m_temporaryDatabase;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> m_template;
    Tavrin::Reporting::CReportGeneratorWorker m_reportGeneratorWorker;
    Tavrin::Reporting::CDefaultReportConfigurator m_reportConfigurator;
    QList<InspectionReport> m_inspectionReports;
    QList<Tavrin::Reporting::CReportSetup *> m_reportSetups;
    QString m_destination;
    QString m_projectExportFolder;
    QString m_exportFolder; // while it is made, under a hidden name beside the final one
    QString m_finalExportFolder;
    QString m_temporaryReportsFolder;
    DistributionStatus m_stepCounter = StatusNone;
    Tavrin::Database::OperationId m_loadOperationId = 0;
    bool m_loading = false;
    bool m_loadFailed = false;
    QString m_temporaryDatabasePath;
    QString m_databaseFileName;
    QString m_projectPath;
    QString m_projectName;
    QStringList m_projectPaths;
    qint64 m_totalBytes = 0;
    std::atomic<bool> m_interrupted{false};
    // The project's own temporary folder: its database copy and its reports, never shared
    // with another run or project.
    std::unique_ptr<QTemporaryDir> m_temporaryFolder;
    Tavrin::Shared::CFileCopyWorker *m_activeCopy = nullptr;
};

} // namespace Tavrin::AppLogic
