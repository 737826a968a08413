/*
 * Builds the NCReport for one part of a report from its setup and the XML text of its layout.
 * createReportFromSetup() picks a builder by the setup's type; the builder first tests the objects
 * it needs, then has createReport() make the bare report, then attaches data sources under the ids
 * of CReportContentNames, plus parameters and graph renderers where the part has them. A null
 * result means that the part gives no report, and the caller must expect it. Translations and the
 * distance unit are attached last, in createReportFromSetup(), so a report taken straight from a
 * builder lacks both. The factory methods here keep no state between calls.
 */
#include "libreporting/generator/creportfactory.h"

#include "liblogging/clogger.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libreporting/creportcontentnames.h"
#include "libreporting/creportinglibrary.h"
#include "libreporting/datasources/cinclinationclasstolerancedatasource.h"
#include "libreporting/datasources/cinclinationdatasource.h"
#include "libreporting/datasources/collectiondatasource.h"
#include "libreporting/datasources/cpipeinspectionphotodatasource.h"
#include "libreporting/datasources/cproject3ddatasource.h"
#include "libreporting/datasources/cproject3dlegenddatasource.h"
#include "libreporting/datasources/cprojectphotodatasource.h"
#include "libreporting/datasources/csingleobjectdatasource.h"
#include "libreporting/datasources/inspectionsectionlateraldatasource.h"
#include "libreporting/datasources/inspectionsummarydatasource.h"
#include "libreporting/datasources/legenddatasource.h"
#include "libreporting/datasources/translationdatasource.h"
#include "libreporting/datasources/validatordatasource.h"
#include "libreporting/graphs/cinclinationgraphrenderer.h"
#include "libreporting/graphs/cpipegraphrenderer.h"
#include "libreporting/kit/ncreport.h"
#include "libreporting/setups/c3dsetup.h"
#include "libreporting/setups/cinclinationsetup.h"
#include "libreporting/setups/clateralinspectionsetup.h"
#include "libreporting/setups/clegendofclasssetup.h"
#include "libreporting/setups/cpipeinspectionphotos1setup.h"
#include "libreporting/setups/cpipeinspectionphotos3setup.h"
#include "libreporting/setups/cprojectinfosetup.h"
#include "libreporting/setups/cprojectphotos1setup.h"
#include "libreporting/setups/cprojectphotos3setup.h"
#include "libreporting/setups/csectioninspectionsetup.h"
#include "libreporting/setups/ctableofcontentssetup.h"
#include "libreporting/setups/cvalidatorsetup.h"
#include "libreporting/setups/inspectionsummarysetup.h"
#include "libreporting/toc/ctableofcontentsdatasource.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtranslation/ctranslator.h"
#include "libvalidator/validatorrunner.h"

#include <QFileInfo>

namespace Tavrin::Reporting {

namespace {

using ProjectPointer = QSharedPointer<Database::CProjectObject>;
using InspectionPointer = QSharedPointer<Database::CPipeInspectionObject>;

const QString FactoryLogSource = QStringLiteral("ReportFactory");

// Logs why a part is left out and returns null, so a builder can log and leave in one return
// statement. The builders call it before createReport(), so a refusal leaves no half-built report
// behind to be deleted.
NCReport *refuse(const CReportPartSetup &setup, const QString &missing)
{
    // The number is filled in first, then file name and reason together in one arg() call. Chained
    // one by one, a file name that itself contained "%3" would have that text replaced by the
    // reason.
    Logging::CLogger::logMessage(Logging::CLogger::Error, FactoryLogSource,
                                 QStringLiteral("No report for part type %1 (%2): %3")
                                         .arg(int(setup.type()))
                                         .arg(setup.layoutFileName(), missing));
    return nullptr;
}

// Wraps one object as a data source without a parent. The object may be null: firstJob() and the
// participant lookups pass null on purpose, and the id is then still known to the report.
CSingleObjectDataSource *single(const QSharedPointer<Database::CDomainObject> &object,
                                QLatin1String id)
{
    return new CSingleObjectDataSource(object, id);
}

// Attaches the project named by the setup. projectDataSourceFromInspection() makes a source with
// the same id, so a builder uses one or the other, not both.
void addProject(NCReport *report, const ProjectPointer &project)
{
    report->addDataSource(single(project, CReportContentNames::PROJECT_DATA_SOURCE_ID));
}

// Reports show the job at index 0 only; with three jobs in a project, the second and third do not
// appear through this path. A null project and a project without jobs both give a null pointer,
// which is why callers need not test the project before asking.
QSharedPointer<Database::CJobObject> firstJob(const ProjectPointer &project)
{
    return project && project->jobCount() > 0 ? project->job(0)
                                              : QSharedPointer<Database::CJobObject>();
}

// Attached even when there is no job, so the id is present in the report whatever the project
// holds.
void addJob(NCReport *report, const ProjectPointer &project)
{
    report->addDataSource(single(firstJob(project), CReportContentNames::JOB_DATA_SOURCE_ID));
}

// Client, contractor and manager of the first job, always all three; without a job or
// participant a source has no row.
void addParticipants(NCReport *report, const ProjectPointer &project)
{
    // Looked up once, so that all three participants come from the same job.
    const auto job = firstJob(project);
    report->addDataSource(single(job ? job->client() : nullptr,
                                 CReportContentNames::PARTICIPANT_CLIENT_DATA_SOURCE_ID));
    report->addDataSource(single(job ? job->contractor() : nullptr,
                                 CReportContentNames::PARTICIPANT_CONTRACTOR_DATA_SOURCE_ID));
    report->addDataSource(single(job ? job->manager() : nullptr,
                                 CReportContentNames::PARTICIPANT_MANAGER_DATA_SOURCE_ID));
}

// For builders that want the four sources one after the other. createValidatorSummaryReport()
// calls the two halves itself because it attaches its text source between them.
void addJobAndParticipants(NCReport *report, const ProjectPointer &project)
{
    addJob(report, project);
    addParticipants(report, project);
}

// Gives the translated caption for the "PipeType" parameter. Only a parent of the section type
// yields "PipeSec"; every other case, including a null inspection or a missing parent, falls to
// "PipeLat".
QString pipeType(const InspectionPointer &inspection)
{
    const auto parent = inspection ? inspection->parentObject() : nullptr;
    const bool section = parent && parent->objectType() == Database::ObjectTypeSection;
    return Translation::CTranslator::instance()->txt(
            QStringLiteral("Tavrin.Merivane.Reporting.ReportFactory"),
            section ? QStringLiteral("PipeSec") : QStringLiteral("PipeLat"),
            section ? QStringLiteral("Section") : QStringLiteral("Lateral"));
}

} // namespace

// The setup's type() decides which class the setup is cast to. The casts are static and unchecked,
// so a setup class must report the type that belongs to it; a wrong type would make a builder read
// members the object does not have. A new part type needs its case here as well as its builder.
NCReport *CReportFactory::createReportFromSetup(const CReportPartSetup &setup,
                                                const QString &layout)
{
    NCReport *report = nullptr;
    switch (setup.type()) {
    case ReportPartTypeProjectInformation:
        report = createProjectInfoReport(static_cast<const CProjectInfoSetup &>(setup), layout);
        break;
    case ReportPartTypeTableOfContents:
        report = createTableOfContentsReport(static_cast<const CTableOfContentsSetup &>(setup),
                                             layout);
        break;
    case ReportPartTypeSectionInspection:
        report = createSectionInspectionReport(static_cast<const CSectionInspectionSetup &>(setup),
                                               layout);
        break;
    case ReportPartTypeLateralInspection:
        report = createLateralInspectionReport(static_cast<const CLateralInspectionSetup &>(setup),
                                               layout);
        break;
    case ReportPartTypeInclination:
        report = createInclinationReport(static_cast<const CInclinationSetup &>(setup), layout);
        break;
    case ReportPartTypePipeInspectionPhotos1:
        report = createPipeInspectionPhotos1Report(
                static_cast<const CPipeInspectionPhotos1Setup &>(setup), layout);
        break;
    case ReportPartTypePipeInspectionPhotos3:
        report = createPipeInspectionPhotos3Report(
                static_cast<const CPipeInspectionPhotos3Setup &>(setup), layout);
        break;
    case ReportPartTypeProjectPhotos1:
        report = createProjectPhotos1Report(static_cast<const CProjectPhotos1Setup &>(setup),
                                            layout);
        break;
    case ReportPartTypeProjectPhotos3:
        report = createProjectPhotos3Report(static_cast<const CProjectPhotos3Setup &>(setup),
                                            layout);
        break;
    // Both summaries share one setup class and one builder. The last argument tells them apart:
    // true for sections, false for laterals.
    case ReportPartTypeSectionSummary:
    case ReportPartTypeLateralSummary:
        report = createPipeInspectionSummaryReport(
                static_cast<const InspectionSummarySetup &>(setup), layout,
                setup.type() == ReportPartTypeSectionSummary);
        break;
    case ReportPartType3D:
        report = create3DSummaryReport(static_cast<const C3DSetup &>(setup), layout);
        break;
    case ReportPartTypeValidator:
        report = createValidatorSummaryReport(static_cast<const CValidatorSetup &>(setup), layout);
        break;
    // The flag has the opposite sense to that of the summaries: here true stands for laterals.
    case ReportPartTypeLegendOfClassSection:
    case ReportPartTypeLegendOfClassLateral:
        report = createLegendReport(static_cast<const CLegendOfClassSetup &>(setup), layout,
                                    setup.type() == ReportPartTypeLegendOfClassLateral);
        break;
    // A type without a case leaves the report null and, unlike a refusal, writes no log line.
    default:
        break;
    }
    // Builders return null for a part they refuse or have nothing to print for, so this test must
    // come before the report is used.
    if (!report)
        return nullptr;
    // Attached in this one place so that the layouts of all part types can use the translated
    // captions without each builder adding them.
    report->addDataSource(
            new TranslationDataSource(CReportContentNames::TRANSLATIONS_DATA_SOURCE_ID));
    // The unit is asked for at each creation, so a report gets the one in force when it is built.
    report->addParameter(QStringLiteral("ProjectUnit"),
                         Shared::CLocaleSupport::getDistanceUnitString());
    return report;
}

// Makes the part common to all reports: the layout and the company header.
// inspectionPhotosReport() calls it without an object from outside the class, so it has to stay
// static and reachable from there. It tests nothing; the builders check their setup before they
// call it.
NCReport *CReportFactory::createReport(const CReportPartSetup &setup, const QString &layout)
{
    auto *report = new NCReport;
    report->setProcessEvents(true);
    // The first argument is the layout's XML text itself, not a path; the file name from the setup
    // only goes along with it.
    report->setReportDefXml(layout, setup.layoutFileName());
    // Header text and logo are set whether or not they are empty, so the parameters exist in every
    // report. The logo is passed as a file path, not as a loaded image.
    report->addParameter(CReportContentNames::COMPANY_HEADER_TEXT_PARAMETER_ID,
                         QVariant(setup.companyHeaderText()));
    report->addParameter(CReportContentNames::COMPANY_LOGO_PARAMETER_ID,
                         QVariant(setup.companyLogoFilePath()));
    return report;
}

// Only the project is required. Without a job the report is still made, with job and participant
// sources that have no object.
NCReport *CReportFactory::createProjectInfoReport(const CProjectInfoSetup &setup,
                                                  const QString &layout)
{
    if (!setup.project())
        return refuse(setup, QStringLiteral("no project"));
    NCReport *report = createReport(setup, layout);
    addProject(report, setup.project());
    addJobAndParticipants(report, setup.project());
    return report;
}

// The contents source is given the name of a file taken from the setup, while project, job and
// participants are attached as for the project information.
NCReport *CReportFactory::createTableOfContentsReport(const CTableOfContentsSetup &setup,
                                                      const QString &layout)
{
    if (!setup.project())
        return refuse(setup, QStringLiteral("no project"));
    NCReport *report = createReport(setup, layout);
    addProject(report, setup.project());
    addJobAndParticipants(report, setup.project());
    report->addDataSource(new CTableOfContentsDataSource(
            setup.tocSourceFileName(), CReportContentNames::TABLE_OF_CONTENTS_DATA_SOURCE_ID));
    return report;
}

// Two sources describe the pipe: the inspection's parent object goes under the section id, and the
// inspection itself under the section inspection id. Project, job and participants come from the
// setup, so the setup must name the project the inspection belongs to, or the page would mix two
// projects.
NCReport *CReportFactory::createSectionInspectionReport(const CSectionInspectionSetup &setup,
                                                        const QString &layout)
{
    const InspectionPointer inspection = setup.inspection();
    if (!inspection || !setup.project())
        return refuse(setup, QStringLiteral("no inspection or no project"));
    NCReport *report = createReport(setup, layout);
    report->addDataSource(new InspectionSectionLateralDataSource(
            inspection->parentObject(), CReportContentNames::SECTION_DATA_SOURCE_ID));
    report->addDataSource(
            single(inspection, CReportContentNames::SECTION_INSPECTION_DATA_SOURCE_ID));
    addProject(report, setup.project());
    addJobAndParticipants(report, setup.project());
    report->addGraphItemRenderer(new CPipeGraphRenderer);
    return report;
}

// Mirrors the section report with the lateral ids, but the project row is found from the
// inspection, while job and participants come from the setup's project. The two agree only if the
// setup names the inspection's own project.
NCReport *CReportFactory::createLateralInspectionReport(const CLateralInspectionSetup &setup,
                                                        const QString &layout)
{
    const InspectionPointer inspection = setup.inspection();
    if (!inspection || !setup.project())
        return refuse(setup, QStringLiteral("no inspection or no project"));
    NCReport *report = createReport(setup, layout);
    report->addDataSource(projectDataSourceFromInspection(inspection));
    report->addDataSource(new InspectionSectionLateralDataSource(
            inspection->parentObject(), CReportContentNames::LATERAL_DATA_SOURCE_ID));
    report->addDataSource(
            single(inspection, CReportContentNames::LATERAL_INSPECTION_DATA_SOURCE_ID));
    addJobAndParticipants(report, setup.project());
    report->addGraphItemRenderer(new CPipeGraphRenderer);
    return report;
}

// The setup's project is not required here: the project row is found from the inspection, and a
// missing project merely leaves the contractor source without an object.
NCReport *CReportFactory::createInclinationReport(const CInclinationSetup &setup,
                                                  const QString &layout)
{
    const InspectionPointer inspection = setup.inspection();
    // Nothing to print: no report, as intended, without a log line.
    if (!inspection || inspection->inclinationMeasurementCount() == 0)
        return nullptr;
    // The first measurement alone decides whether there is a report. If it has no points the part
    // is left out, however many measurements follow it.
    const auto first = inspection->inclinationMeasurement(0);
    if (!first || first->measurementPointCount() == 0)
        return nullptr;
    NCReport *report = createReport(setup, layout);
    report->addDataSource(projectDataSourceFromInspection(inspection));
    report->addDataSource(single(inspection, CReportContentNames::PIPE_INSPECTION_DATA_SOURCE_ID));
    report->addParameter(QStringLiteral("PipeType"), pipeType(inspection));
    const auto job = firstJob(setup.project());
    // Of the participants only the contractor is attached, so a layout for this part cannot use
    // the ids of client, manager or job.
    report->addDataSource(single(job ? job->contractor() : nullptr,
                                 CReportContentNames::PARTICIPANT_CONTRACTOR_DATA_SOURCE_ID));
    // One renderer serves the graph item and, through init(), both data sources below, so curve,
    // tolerances and figures rest on the same settings. It has to be created before those sources.
    // The values go by position: the switches first, then the tolerances of classes A, B and C.
    auto *renderer = new CInclinationGraphRenderer(
            setup.m_isP91, setup.m_isP91Manual, setup.m_showInclinationCurve, setup.m_fitToLength,
            setup.m_fitToPipeAltitude, setup.m_classATolerance, setup.m_classBTolerance,
            setup.m_classCTolerance);
    report->addGraphItemRenderer(renderer);
    auto *tolerances = new CInclinationClassToleranceDataSource(
            CReportContentNames::INCLINATION_TOLERANCE_DATA_SOURCE_ID);
    // Filled before it is attached, as the figures source below is too.
    tolerances->init(renderer);
    report->addDataSource(tolerances);
    auto *figures = new CInclinationDataSource(CReportContentNames::INCLINATION_DATA_SOURCE_ID);
    figures->init(renderer);
    report->addDataSource(figures);
    // The section id is used whatever the parent is, so a lateral's data also stands under it; the
    // "PipeType" parameter tells the reader which of the two it is.
    report->addDataSource(new InspectionSectionLateralDataSource(
            inspection->parentObject(), CReportContentNames::SECTION_DATA_SOURCE_ID));
    return report;
}

namespace {

// Observation photos one or three a page: the same sources, only the layout differs.
template<typename PhotosSetup>
NCReport *inspectionPhotosReport(const PhotosSetup &setup, const QString &layout)
{
    // Works for a setup that offers inspection() and project() and can be passed as a
    // CReportPartSetup. How many photos stand on a page is settled by the layout text, so a change
    // to the sources here reaches both photo parts.
    const InspectionPointer inspection = setup.inspection();
    if (!inspection || !setup.project())
        return refuse(setup, QStringLiteral("no inspection or no project"));
    NCReport *report = CReportFactory::createReport(setup, layout);
    report->addDataSource(single(inspection, CReportContentNames::PIPE_INSPECTION_DATA_SOURCE_ID));
    // Section and lateral inspections share this part, so the caption of the pipe has to travel as
    // a parameter.
    report->addParameter(QStringLiteral("PipeType"), pipeType(inspection));
    report->addDataSource(new CPipeInspectionPhotoDataSource(
            inspection, CReportContentNames::PIPE_OBSERVATION_PHOTO_DATA_SOURCE_ID));
    addProject(report, setup.project());
    addJobAndParticipants(report, setup.project());
    return report;
}

} // namespace

NCReport *CReportFactory::createPipeInspectionPhotos1Report(
        const CPipeInspectionPhotos1Setup &setup, const QString &layout)
{
    return inspectionPhotosReport(setup, layout);
}

NCReport *CReportFactory::createPipeInspectionPhotos3Report(
        const CPipeInspectionPhotos3Setup &setup, const QString &layout)
{
    return inspectionPhotosReport(setup, layout);
}

// The photo source gets the whole project rather than a list of photos, so nothing is tested here
// about whether there are photos: a project without them still gets its report.
NCReport *CReportFactory::createProjectPhotos1Report(const CProjectPhotos1Setup &setup,
                                                     const QString &layout)
{
    if (!setup.project())
        return refuse(setup, QStringLiteral("no project"));
    NCReport *report = createReport(setup, layout);
    addProject(report, setup.project());
    report->addDataSource(new CProjectPhotoDataSource(
            setup.project(), CReportContentNames::PROJECT_PHOTO_DATA_SOURCE_ID));
    addJobAndParticipants(report, setup.project());
    return report;
}

// Attaches the project and its photos only. A layout for this part that is to show job or
// participant columns needs those sources added here first.
NCReport *CReportFactory::createProjectPhotos3Report(const CProjectPhotos3Setup &setup,
                                                     const QString &layout)
{
    if (!setup.project())
        return refuse(setup, QStringLiteral("no project"));
    NCReport *report = createReport(setup, layout);
    addProject(report, setup.project());
    report->addDataSource(new CProjectPhotoDataSource(
            setup.project(), CReportContentNames::PROJECT_PHOTO_DATA_SOURCE_ID));
    return report;
}

// Combines two scopes. The summary source gets every section or lateral of the project, inspected
// or not, while the other two sources get only the setup's inspections. With ten sections and four
// inspections in the setup, ten pipes and four inspections are handed over.
NCReport *CReportFactory::createPipeInspectionSummaryReport(const InspectionSummarySetup &setup,
                                                            const QString &layout, bool sections)
{
    // The first entry stands for the whole list: it must exist and belong to a project, since the
    // pipes are found through it. Later entries are not tested here; null ones are passed over
    // when the sources are filled. The list is therefore expected to come from one project.
    const QList<InspectionPointer> inspections = setup.inspections();
    if (inspections.isEmpty() || !inspections.first()
        || !Database::CDomainObject::projectFromObject(inspections.first()))
        return refuse(setup, QStringLiteral("no inspection in a project"));
    NCReport *report = createReport(setup, layout);
    report->addDataSource(createInspectionSummaryDataSource(inspections.first(), sections));
    auto *inspectionSource = new CollectionDataSource(
            sections ? CReportContentNames::SECTION_INSPECTION_DATA_SOURCE_ID
                     : CReportContentNames::LATERAL_INSPECTION_DATA_SOURCE_ID);
    auto *observationSource =
            new CollectionDataSource(CReportContentNames::PIPE_OBSERVATION_DATA_SOURCE_ID);
    observationSource->setUseApiOnly(false);
    // Both sources are filled in one pass over the same list, so the observations attached belong
    // to the inspections attached.
    fillInspectionAndObservationDataSource(inspectionSource, observationSource, inspections);
    addProject(report, setup.project());
    addJobAndParticipants(report, setup.project());
    report->addDataSource(inspectionSource);
    report->addDataSource(observationSource);
    return report;
}

// Needs only the project. The result of loading its template is dropped at once, so a template
// that cannot be loaded does not stop this report, in contrast to createLegendReport().
NCReport *CReportFactory::create3DSummaryReport(const C3DSetup &setup, const QString &layout)
{
    const ProjectPointer project = setup.project();
    if (!project)
        return refuse(setup, QStringLiteral("no project"));
    NCReport *report = createReport(setup, layout);
    addProject(report, project);
    report->addDataSource(new CProject3DDataSource(
            project, setup.indexOfThePhoto(), CReportContentNames::PROJECT_3DPHOTO_DATA_SOURCE_ID));
    // Loaded for the template manager's cache; the plan page itself reads no template column.
    CReportingLibrary::templateSync(project->templateID()).reset();
    // The legend reads the setup itself, not the project, and is filled before it is attached.
    auto *legend = new CProject3DLegendDataSource(
            CReportContentNames::PROJECT_3DPHOTO_LEGEND_DATA_SOURCE_ID);
    legend->init(setup);
    report->addDataSource(legend);
    addJobAndParticipants(report, project);
    return report;
}

// The page text is either the project's validation log or a notice, and both take the same way
// through ValidatorDataSource::init(), which cuts the text into pages of one row each.
NCReport *CReportFactory::createValidatorSummaryReport(const CValidatorSetup &setup,
                                                       const QString &layout)
{
    if (!setup.project())
        return refuse(setup, QStringLiteral("no project"));
    NCReport *report = createReport(setup, layout);
    addProject(report, setup.project());
    addJob(report, setup.project());
    auto *validator =
            new ValidatorDataSource(CReportContentNames::PROJECT_VALIDATOR_DATA_SOURCE_ID);
    validator->setUseApiOnly(false);
    // This project's own log, never the last one of another project; without one the page
    // says so rather than stand empty under its title. The project's own database decides:
    // the data role may name another loaded project.
    const QString database = setup.project()->databaseFileName();
    // Logs are looked up by absolute path, so a relative name is resolved first: "jobs/a.db" in
    // the working directory "/work" is asked for as "/work/jobs/a.db". A project without a
    // database file skips the lookup and goes straight to the notice.
    QString log = database.isEmpty()
                          ? QString()
                          : Validator::ValidatorRunner::instance()->previouslyGeneratedReportFor(
                                  QFileInfo(database).absoluteFilePath());
    // Covers a project without a database file, one with no stored log and one whose log is empty.
    // init() makes no page of an empty text, so without the notice the source would have no row at
    // all.
    if (log.isEmpty())
        log = Translation::CTranslator::instance()->txt(
                QStringLiteral("Tavrin.Merivane.Reporting.ReportFactory"),
                QStringLiteral("ValidatorNotRun"),
                QStringLiteral("The project has not been validated since it was opened: "
                               "VALIDATE PROJECT in the project's data validates it."));
    validator->init(log);
    report->addDataSource(validator);
    addParticipants(report, setup.project());
    return report;
}

// The job is required here, unlike in the other project reports, because it holds the ids of the
// default templates. Testing the job covers the project too: firstJob() returns null for a null
// project, so the project is known to exist from there on.
NCReport *CReportFactory::createLegendReport(const CLegendOfClassSetup &setup,
                                             const QString &layout, bool lateral)
{
    const ProjectPointer project = setup.project();
    const auto job = firstJob(project);
    if (!job)
        return refuse(setup, QStringLiteral("no project with a job"));
    // The same flag picks the template here and the legend within it further down; the two must
    // agree, or the legend of one pipe kind would be read from the other kind's template.
    const QString templateId =
            lateral ? job->defaultLateralTemplateId() : job->defaultSectionTemplateId();
    const QSharedPointer<Templates::CCatalogTemplate> catalogTemplate =
            CReportingLibrary::templateSync(templateId);
    // The template is loaded before the report is created, so a failure ends in a logged refusal
    // that names the template id and leaves nothing to clean up.
    if (!catalogTemplate)
        return refuse(setup, QStringLiteral("template %1 cannot be loaded").arg(templateId));
    NCReport *report = createReport(setup, layout);
    addProject(report, project);
    auto *legend = new LegendDataSource(CReportContentNames::PROJECT_LEGEND_DATA_SOURCE_ID);
    legend->setUseApiOnly(false);
    legend->init(catalogTemplate->getLegendOfClassification(lateral));
    report->addDataSource(legend);
    addJobAndParticipants(report, project);
    return report;
}

// Finds the project through the inspection instead of the setup. A null inspection gives a source
// without a project rather than a null source, so the result can be attached without a test.
CSingleObjectDataSource *CReportFactory::projectDataSourceFromInspection(
        const InspectionPointer &inspection)
{
    return single(inspection ? Database::CDomainObject::projectFromObject(inspection)
                             : ProjectPointer(),
                  CReportContentNames::PROJECT_DATA_SOURCE_ID);
}

// The inspection serves only to find the project; the pipes handed over are all of that project's
// sections or all of its laterals, in index order. Without a project the source is still made,
// with an empty list.
InspectionSummaryDataSource *CReportFactory::createInspectionSummaryDataSource(
        const InspectionPointer &inspection, bool sections)
{
    const ProjectPointer project = Database::CDomainObject::projectFromObject(inspection);
    QList<InspectionSummaryDataSource::PipePointer> pipes;
    if (project) {
        // Count and access must follow the same flag, otherwise the loop would index one kind of
        // pipe with the number of the other.
        const int count = sections ? project->sectionCount() : project->lateralCount();
        for (int i = 0; i < count; ++i) {
            if (sections)
                pipes.append(project->section(i));
            else
                pipes.append(project->lateral(i));
        }
    }
    return new InspectionSummaryDataSource(
            pipes, sections ? CReportContentNames::SECTION_SUMMARY_DATA_SOURCE_ID
                            : CReportContentNames::LATERAL_SUMMARY_DATA_SOURCE_ID);
}

// Flattens the inspections into two lists. Observations keep the order of their inspections, and
// nothing in the list marks where one inspection ends. For three entries with two observations,
// null, and three observations, the first list holds two inspections and the second five
// observations, of which places 0 and 1 belong to the first inspection and 2 to 4 to the last.
void CReportFactory::fillInspectionAndObservationDataSource(
        CollectionDataSource *inspectionSource, CollectionDataSource *observationSource,
        const QList<InspectionPointer> &inspections)
{
    QList<CollectionDataSource::ObjectPointer> inspectionObjects;
    QList<CollectionDataSource::ObjectPointer> observationObjects;
    for (const InspectionPointer &inspection : inspections) {
        // A null entry adds neither an inspection nor observations, so positions in the lists can
        // differ from those in the setup.
        if (!inspection)
            continue;
        inspectionObjects.append(inspection);
        for (int i = 0; i < inspection->observationCount(); ++i)
            observationObjects.append(inspection->observation(i));
    }
    // Either source may be null, in which case its list is simply not delivered and the other is
    // still filled.
    if (inspectionSource)
        inspectionSource->setSourceObjects(inspectionObjects);
    if (observationSource)
        observationSource->setSourceObjects(observationObjects);
}

} // namespace Tavrin::Reporting
