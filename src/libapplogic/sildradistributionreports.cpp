// The report and database steps of the viewer export.
#include "libapplogic/sildradistributionworker.h"
#include "libapplogic/sildratopdir.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/schema/csecinsptabledescriptor.h"
#include "libprojectdb/schema/objecttype.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libreporting/creportinglibrary.h"
#include "libreporting/creportsetup.h"
#include "libreporting/icatalogtemplateprovider.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

using Tavrin::Shared::CFileSystemHelper;

namespace Tavrin::AppLogic {

namespace {

// The PDF entries are read for their file names first and deleted afterwards; both statements must
// keep the same condition, or files and rows would no longer match.
const QString SelectPdfDocuments = QStringLiteral("SELECT * FROM DOCU WHERE (DOC_Type = 'PDF');");
const QString DeletePdfDocuments = QStringLiteral("DELETE FROM DOCU WHERE (DOC_Type = 'PDF');");
const QString DeleteTemplates = QStringLiteral("DELETE FROM USRTPL;");
const QString DeleteTemplateColumns = QStringLiteral("DELETE FROM USRCOL;");
// The placeholders are positional: insertDocuRecordPerReport() fills its five lists in exactly
// this column order.
const QString InsertReportRow = QStringLiteral(
        "INSERT INTO DOCU (DOC_PK, DOC_Record_REF, DOC_FileName, DOC_Type, DOC_TableDir_REF) "
        "VALUES (?,?,?,?,?);");
const QString InsertTemplateRow = QStringLiteral(
        "INSERT INTO USRTPL (TPL_PK, TPL_Catalog_REF, TPL_Key, TPL_Type, TPL_Description, "
        "TPL_Version, TPL_Unit, TPL_Editable, TPL_Updatable, TPL_ListNamePrefix, "
        "TPL_DefaultSecClassName, TPL_DefaultSecColorField, TPL_SortOrder) VALUES "
        "(?,?,?,?,?,?,?,?,?,?,?,?,?);");
// Eleven placeholders for the eleven lists of insertTemplateColumns(); a column added here needs a
// list there at the same position.
const QString InsertTemplateColumnRow = QStringLiteral(
        "INSERT INTO USRCOL (COL_PK, COL_Template_FK, COL_ProgView_FK, COL_Visible, "
        "COL_Bound_Column, COL_Caption, COL_DataType, COL_DisplayFmt, COL_ToolTip, COL_Width, "
        "COL_SortOrder) VALUES (?,?,?,?,?,?,?,?,?,?,?);");
// Each of these views must exist in the project's template, as insertTemplateColumns() gives up at
// the first one it can't find.
const QStringList CopiedViews{QStringLiteral("grid_s"), QStringLiteral("grid_n"),
                              QStringLiteral("grid_so")};

// A template's missing text is an empty text: the viewer's tables take no NULL there.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

bool prepare(QSqlQuery &query, const QString &statement)
{
    if (query.prepare(statement))
        return true;
    SildraDistributionWorker::logError(QStringLiteral("Failed to prepare query: ") + statement);
    return false;
}

// Each inner list holds one column's values, and row n is made of the n-th entry of each list, so
// the lists must be equally long. Five lists of three values insert three rows.
bool executeBatch(QSqlQuery &query, const QList<QVariantList> &columns)
{
    for (const QVariantList &values : columns)
        query.addBindValue(values);
    // A batch of no rows is no statement at all.
    if (!columns.isEmpty() && columns.first().isEmpty())
        return true;
    if (query.execBatch())
        return true;
    Database::CDatabaseLogger::logQueryExecutionFailure(query);
    return false;
}

} // namespace

// Runs once the project is loaded and before any report setup is made; it replaces the company
// header, logo and layouts set in the constructor with those that belong to this project.
void SildraDistributionWorker::prepareReportConfigurator()
{
    // The stored name counts only as a file of the project's logo folder; without one the report
    // has no logo rather than the folder itself as its logo.
    const QString logoName = QFileInfo(m_project->contractorLogoFileName()).fileName();
    m_reportConfigurator.setCompanyLogoFilePath(
            logoName.isEmpty() ? QString()
                               : m_project->projectPath()
                                         + Database::CFileSystemNames::logoPathPart() + logoName);
    m_reportConfigurator.setCompanyHeaderText(m_project->contractorName());
    m_reportConfigurator.setProject(m_project);
    const QString templateId = m_project->templateID();
    CApplicationSettings *settings = CApplicationSettings::instance();
    CApplicationSettings::ReportLayoutFiles files;
    // Refreshes and reads the layouts in one call on the settings' thread, so no other work of
    // that thread comes between the two. Capturing files by reference is sound because
    // runInThreadOf() returns only after the call has run.
    auto select = [settings, templateId, &files] {
        settings->updateReportTemplates(templateId);
        files = settings->reportLayoutFiles();
    };
    runInThreadOf(settings, select);
    m_reportConfigurator.setReportLayoutFiles(files);
}

// Builds the setups for all inspections first and prints afterwards, so a setup that can't be made
// ends the step before any PDF is produced. The step counter advances on failure too.
bool SildraDistributionWorker::generateReports()
{
    if (m_loading)
        waitForProjectLoadAndProcessEvents();
    bool successful = createTempReportsDir() && prepareReportSetupPerInspection();
    successful = successful && printReportsToPDF();
    setStep(StatusReportsGenerated);
    return successful;
}

bool SildraDistributionWorker::createTempReportsDir()
{
    // In the project's own temporary folder: never a folder another run left or shares.
    m_temporaryReportsFolder = CFileSystemHelper::buildPath(m_temporaryFolder->path(),
                                                            Sildra::temporaryReportsFolderName());
    if (QDir().mkpath(m_temporaryReportsFolder))
        return true;
    SildraDistributionWorker::logError(
            QStringLiteral("Failed to create reports temporary folder: '")
            + m_temporaryReportsFolder + QStringLiteral("'"));
    return false;
}

// Numbers the reports by the object's index and the inspection's index within it, which keeps the
// file names of equally named sections apart. A missing section or lateral is skipped, but its
// index stays used; a missing inspection fails the step.
bool SildraDistributionWorker::prepareReportSetupPerInspection()
{
    const int sections = m_project->sectionCount();
    for (int s = 0; s < sections; ++s) {
        const auto section = m_project->section(s);
        if (!section)
            continue;
        for (int i = 0; i < section->inspectionCount(); ++i) {
            if (!createReportSetupAndMapping(section->inspection(i),
                                             sectionReportFileName(section->name(), s, i)))
                return false;
        }
    }
    // Empties the section list left by the last section's inspection, which would otherwise still
    // be set while the lateral setups are made.
    m_reportConfigurator.setSectionInspections({});
    const int laterals = m_project->lateralCount();
    for (int l = 0; l < laterals; ++l) {
        const auto lateral = m_project->lateral(l);
        if (!lateral)
            continue;
        for (int i = 0; i < lateral->inspectionCount(); ++i) {
            if (!createReportSetupAndMapping(lateral->inspection(i),
                                             lateralReportFileName(lateral->name(), l, i)))
                return false;
        }
    }
    return true;
}

// Sets up one report and notes which inspection it belongs to. The noted file name later becomes
// the document row, and the same name is given to the PDF, so row and file meet in the
// documentation folder.
bool SildraDistributionWorker::createReportSetupAndMapping(
        const QSharedPointer<Database::CPipeInspectionObject> &inspection, const QString &fileName)
{
    if (!inspection)
        return false;
    m_inspectionReports.append({inspection->id(), fileName});
    const auto parent = inspection->parentObject();
    // An inspection whose parent is missing or is not a section is treated as a lateral
    // inspection.
    if (parent && parent->objectType() == Database::ObjectTypeSection)
        m_reportConfigurator.setSectionInspections({inspection});
    else
        m_reportConfigurator.setLateralInspections({inspection});
    m_reportConfigurator.setFileName(
            CFileSystemHelper::buildAbsoluteFileName(m_temporaryReportsFolder, fileName));
    Reporting::CReportSetup *setup = m_reportConfigurator.createReportSetup();
    if (setup && !setup->fileName().isEmpty()) {
        // From here the list owns the setup; cleanup() or the destructor deletes it.
        m_reportSetups.append(setup);
        return true;
    }
    // A setup without a file name is not in the list and would have no owner; deleting a null
    // pointer does nothing.
    delete setup;
    SildraDistributionWorker::logError(
            QStringLiteral("Failed to create report setup for inspection {key:")
            + inspection->name() + QStringLiteral(", id:") + inspection->id()
            + QStringLiteral("}"));
    return false;
}

bool SildraDistributionWorker::printReportsToPDF()
{
    // Drops a cancel request left from an earlier run, which would otherwise stop the first
    // report. The loop asks interrupted() before each report as well.
    m_reportGeneratorWorker.clearCancelRequest();
    for (const Reporting::CReportSetup *setup : qAsConst(m_reportSetups)) {
        if (interrupted() || !m_reportGeneratorWorker.run(setup)) {
            SildraDistributionWorker::logError(QStringLiteral("Reports generation failed"));
            return false;
        }
    }
    return true;
}

// Rewrites the temporary copy of the database, not the project's own. The old rows go before the
// new ones are inserted, since the delete statements would take the new rows too. Each step runs
// only if the ones before it succeeded.
bool SildraDistributionWorker::updateDatabase()
{
    m_temporaryDatabase =
            Database::ConnectionManager::instance()->connection(m_temporaryDatabasePath);
    const bool open = m_temporaryDatabase.isOpen();
    if (!open)
        SildraDistributionWorker::logError(QStringLiteral("Failed to open temporary database."));
    const QString templateId = m_project->templateID();
    Reporting::ICatalogTemplateProvider *provider =
            Reporting::CReportingLibrary::catalogTemplateProvider();
    m_template.reset();
    // Without a provider or a template id the template stays null, and the check below ends the
    // update before a row is changed.
    if (provider && !templateId.isEmpty())
        m_template = provider->getTemplateSync(templateId);
    bool successful = open;
    if (successful && !m_template) {
        SildraDistributionWorker::logError(
                QStringLiteral("Failed to load the project's template '%1'").arg(templateId));
        successful = false;
    }
    successful = successful && clearDocuRecordPerReportTable();
    successful = successful && clearTemplateTable();
    successful = successful && clearTemplateColumnsTable();
    successful = successful && insertDocuRecordPerReport();
    successful = successful && insertTemplate();
    successful = successful && insertTemplateColumns();
    // Releases this object's handle, because copyModifiedDatabaseToDestination() closes the
    // connection before it copies the file.
    m_temporaryDatabase = QSqlDatabase();
    setStep(StatusDatabaseUpdated);
    return successful;
}

bool SildraDistributionWorker::clearUsingQuery(const QString &statement)
{
    QSqlQuery query(m_temporaryDatabase);
    if (!prepare(query, statement))
        return false;
    if (query.exec())
        return true;
    Database::CDatabaseLogger::logQueryExecutionFailure(query);
    return false;
}

bool SildraDistributionWorker::clearTemplateTable()
{
    return clearUsingQuery(DeleteTemplates);
}

bool SildraDistributionWorker::clearTemplateColumnsTable()
{
    return clearUsingQuery(DeleteTemplateColumns);
}

// An empty list can mean a failed query as well as no PDF rows; the failure is logged here and not
// reported to the caller.
QStringList SildraDistributionWorker::getDocuRecordPDF()
{
    QStringList names;
    QSqlQuery query(m_temporaryDatabase);
    if (!prepare(query, SelectPdfDocuments))
        return names;
    if (!query.exec()) {
        Database::CDatabaseLogger::logQueryExecutionFailure(query);
        return names;
    }
    while (query.next())
        names << query.value(QStringLiteral("DOC_FileName")).toString();
    return names;
}

// Removes the project's earlier PDF documents from the exported copy, then their rows. The files
// must go first, because the rows are what names them. The project's own folder is not touched.
bool SildraDistributionWorker::clearDocuRecordPerReportTable()
{
    const QString documents = CFileSystemHelper::buildPath(
            m_projectExportFolder, Database::CFileSystemNames::documentationPathPart());
    // The canonical path is empty when the folder does not exist; the loop then removes nothing,
    // and the rows are still deleted.
    const QString root = QFileInfo(documents).canonicalFilePath();
    // A stored "sub/old.pdf" is looked up as "old.pdf" directly in the documentation folder.
    for (const QString &stored : getDocuRecordPDF()) {
        // The database names a file; only its name counts, and only inside the documents.
        const QString name = QFileInfo(stored).fileName();
        if (root.isEmpty() || name.isEmpty() || name == QLatin1String("..")
            || name == QLatin1String("."))
            continue;
        const QFileInfo file(QDir(root).filePath(name));
        // isFile() follows a link, so a link whose target is gone passes only through isSymLink().
        // Folders are left alone. Removing a link takes the link and not its target.
        if (file.absolutePath() != root || (!file.isFile() && !file.isSymLink()))
            continue;
        QFile::remove(file.absoluteFilePath());
    }
    return clearUsingQuery(DeletePdfDocuments);
}

// Adds one document row for each noted inspection report and uses up the list. A project without
// inspections has empty lists, which executeBatch() accepts as success.
bool SildraDistributionWorker::insertDocuRecordPerReport()
{
    QList<QVariantList> columns{{}, {}, {}, {}, {}};
    const QString tableDir = Database::CSecInspTableDescriptor().tableDirKey();
    for (const InspectionReport &report : qAsConst(m_inspectionReports)) {
        columns[0] << Database::CGuidHelper::createGuid();
        columns[1] << report.inspectionId;
        columns[2] << report.fileName;
        columns[3] << QStringLiteral("PDF");
        columns[4] << tableDir;
    }
    m_inspectionReports.clear();
    QSqlQuery query(m_temporaryDatabase);
    return prepare(query, InsertReportRow) && executeBatch(query, columns);
}

bool SildraDistributionWorker::insertTemplate()
{
    QSqlQuery query(m_temporaryDatabase);
    if (!prepare(query, InsertTemplateRow))
        return false;
    // updateDatabase() calls this only with a loaded template, so the pointer is not tested again.
    const Templates::CCatalogTemplate &tpl = *m_template;
    // The thirteen values follow the column order of InsertTemplateRow; addBindValue() assigns
    // them by position.
    for (const QVariant &value : QVariantList{
                 text(tpl.uniqueId()), text(tpl.catalogRef()), text(tpl.key()), text(tpl.type()),
                 text(tpl.description()), text(tpl.version()), text(tpl.unit()), tpl.isEditable(),
                 tpl.isUpdatable(), text(tpl.listNamePrefix()), text(tpl.defaultSecClassName()),
                 text(tpl.defaultSecColorField()), int(tpl.sortOrder())})
        query.addBindValue(value);
    if (query.exec())
        return true;
    Database::CDatabaseLogger::logQueryExecutionFailure(query);
    return false;
}

// Gathers the columns of all copied views first and inserts them in one batch, so a missing view
// is noticed before any column row is written.
bool SildraDistributionWorker::insertTemplateColumns()
{
    QList<QVariantList> columns;
    for (int i = 0; i < 11; ++i)
        columns << QVariantList();
    for (const QString &key : CopiedViews) {
        const Templates::CProgramView *view = m_template->programViewByKey(key);
        if (!view) {
            SildraDistributionWorker::logError(
                    QStringLiteral("The template '%1' has no program view '%2'")
                            .arg(m_template->uniqueId(), key));
            return false;
        }
        for (int c = 0; c < view->columnCount(); ++c) {
            const Templates::CTemplateColumn *column = view->column(c);
            // Skipping happens before the first append, which keeps the eleven lists equally long.
            // A view of three columns, one of them bound to a "V_" name, adds two rows.
            if (!column || column->boundColumn().startsWith(QLatin1String("V_")))
                continue;
            columns[0] << Database::CGuidHelper::createGuid();
            columns[1] << m_template->uniqueId();
            columns[2] << view->uniqueId();
            // The flag is stored as the text "1" or "0", not as a boolean.
            columns[3] << (column->isVisible() ? QStringLiteral("1") : QStringLiteral("0"));
            columns[4] << text(column->boundColumn());
            columns[5] << text(column->caption());
            columns[6] << text(column->dataType());
            columns[7] << text(column->displayFormat());
            columns[8] << text(column->toolTip());
            columns[9] << int(column->width());
            columns[10] << int(column->sortOrder());
        }
    }
    QSqlQuery query(m_temporaryDatabase);
    return prepare(query, InsertTemplateColumnRow) && executeBatch(query, columns);
}

} // namespace Tavrin::AppLogic
