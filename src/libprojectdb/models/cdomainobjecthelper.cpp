/*
 * Answers questions about domain objects by walking from the object to the one that holds the
 * value, and by querying the project database for names and the newest inspection. Template and
 * catalog lookups share one pattern: objects below an inspection read that inspection, documents
 * ask their parent again, and other supported types read their own column or a default on the
 * project or its first job. The pipe and node name checks differ only in their SQL and meet in one
 * routine that compares keys in memory. A missing link on the way gives an empty string or a null
 * pointer; the name check reports failure through its ok flag.
 */
#include "libprojectdb/models/cdomainobjecthelper.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cprojectdbaccessmanagerprivate.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/sqlusertask.h"

#include "liblogging/clogger.h"

#include <QSqlQuery>

namespace Tavrin::Database {

namespace {

// Pipe and node inspections are both read through these two columns, so one constant serves either
// kind.
const QString inspectionTemplateColumn = QStringLiteral("INS_Template_REF");
const QString inspectionCatalogColumn = QStringLiteral("INS_Catalog_REF");
const QString projectTemplateColumn = QStringLiteral("PRJ_DefTemplate_REF");

void logTemplateError(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("DomainObjectHelper"),
                                 text);
}

QString inspectionValue(const CDomainObjectPointer &object, const QString &column)
{
    // The object may sit several levels below its inspection, so the inspection is looked up from
    // the object instead of taken as its direct parent. Without one the answer is empty.
    const CDomainObjectPointer inspection = CDomainObject::inspectionObjectFromObject(object);
    return inspection ? inspection->readValue(column).toString() : QString();
}

bool belongsToInspection(ObjectType type)
{
    // Lists the types that take template and catalog from the inspection above them. Inspections
    // themselves are not listed, as the callers read their column directly. Both lookups test this
    // before their own switch, so a type added here never reaches a case there.
    switch (type) {
    case ObjectTypePipeObservation:
    case ObjectTypePipeObservationPhoto:
    case ObjectTypePipeObservationVideo:
    case ObjectTypeInclinationMeasurement:
    case ObjectTypePipeMeasurementPoint:
    case ObjectTypeNodeObservation:
    case ObjectTypeNodeObservationPhoto:
    case ObjectTypeNodeObservationVideo:
        return true;
    default:
        return false;
    }
}

// The project's first job, for the default templates of structures; logs what is missing.
QSharedPointer<CJobObject> firstJobForTemplate(const CDomainObjectPointer &object)
{
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(object);
    if (!project) {
        logTemplateError(QStringLiteral("Project not found - cannot query template id."));
        return {};
    }
    // Tested before job(0) is asked for, so the first job is requested only when the project has
    // one.
    if (project->jobCount() < 1) {
        logTemplateError(QStringLiteral("Job not found - cannot query template id."));
        return {};
    }
    return project->job(0);
}

void setOk(bool *ok, bool value)
{
    if (ok)
        *ok = value;
}

} // namespace

// Sections, laterals and nodes have no template of their own here: each gets the matching default
// of the project's first job, whichever job it belongs to itself. Participants, operators and
// equipment use the project's default. An unlisted type gives an empty string.
QString CDomainObjectHelper::templateIdFromObject(const CDomainObjectPointer &object)
{
    if (!object)
        return QString();
    const ObjectType type = object->objectType();
    if (belongsToInspection(type))
        return inspectionValue(object, inspectionTemplateColumn);
    switch (type) {
    case ObjectTypeProject:
        return object->readValue(projectTemplateColumn).toString();
    case ObjectTypeJob:
        return object->readValue(QStringLiteral("JOB_DefSectionTpl_REF")).toString();
    case ObjectTypeSection:
    case ObjectTypeLateral:
    case ObjectTypeNode: {
        const QSharedPointer<CJobObject> job = firstJobForTemplate(object);
        if (!job)
            return QString();
        if (type == ObjectTypeSection)
            return job->defaultSectionTemplateId();
        return type == ObjectTypeLateral ? job->defaultLateralTemplateId()
                                         : job->defaultManholeTemplateId();
    }
    case ObjectTypePipeInspection:
    case ObjectTypeNodeInspection:
        return object->readValue(inspectionTemplateColumn).toString();
    case ObjectTypeParticipant:
    case ObjectTypeOperator:
    case ObjectTypeEquipment: {
        const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(object);
        return project ? project->readValue(projectTemplateColumn).toString() : QString();
    }
    case ObjectTypeDocumentPhoto:
    case ObjectTypeDocumentVideo:
    case ObjectTypeNodePart:
    case ObjectTypeNodeEntry:
        // Climbs one level per call until a type with an answer is reached, so a photo on a
        // section gets the section default. A null parent ends the recursion with an empty string.
        return templateIdFromObject(object->parentObject());
    default:
        return QString();
    }
}

// Fewer types have a catalog than a template: sections, laterals, nodes and jobs fall to the
// default case. A document attached to a section therefore gets an empty catalog id although it
// does get a template id.
QString CDomainObjectHelper::catalogIdFromObject(const CDomainObjectPointer &object)
{
    if (!object)
        return QString();
    const ObjectType type = object->objectType();
    if (belongsToInspection(type))
        return inspectionValue(object, inspectionCatalogColumn);
    switch (type) {
    case ObjectTypeProject: {
        const QSharedPointer<CProjectObject> project =
                CastObject<CProjectObject>(object, ObjectTypeProject);
        return project ? catalogIdFromProject(*project) : QString();
    }
    case ObjectTypePipeInspection:
    case ObjectTypeNodeInspection:
        return object->readValue(inspectionCatalogColumn).toString();
    case ObjectTypeDocumentPhoto:
    case ObjectTypeDocumentVideo:
        return catalogIdFromObject(object->parentObject());
    default:
        return QString();
    }
}

// Looks at the first section's first inspection and, if there is none, at the first job's default.
// Later sections are not searched: when section 0 has no inspection, the job default is used even
// if section 1 has one. An inspection that is found decides the answer, even when its catalog
// column is empty.
QString CDomainObjectHelper::catalogIdFromProject(CProjectObject &project)
{
    if (project.sectionCount() > 0) {
        const QSharedPointer<CSectionObject> section = project.section(0);
        if (section && section->inspectionCount() > 0) {
            const QSharedPointer<CPipeInspectionObject> inspection = section->inspection(0);
            if (inspection)
                return inspection->readValue(inspectionCatalogColumn).toString();
        }
    }
    if (project.jobCount() < 1)
        return QString();
    const QSharedPointer<CJobObject> job = project.job(0);
    return job ? job->readValue(QStringLiteral("JOB_DefSectionCat_REF")).toString() : QString();
}

QStringList CDomainObjectHelper::columnNamesFromObjectType(ObjectType objectType)
{
    return CTableDescriptors::columnNamesFromTable(
            CDatabaseHelper::tableTypeFromObjectType(objectType));
}

// The deleted rows are left out, so the name of a deleted section can be used again. An object
// being renamed passes its own id as excludedId, or its stored name would count as a duplicate.
bool CDomainObjectHelper::existsPipeNameDuplicate(const QString &name, const QString &excludedId,
                                                  const QSharedPointer<CProjectObject> &project,
                                                  bool *ok)
{
    return existsNameDuplicate(
            name, excludedId, project,
            QStringLiteral("SELECT OBJ_Key FROM SECTION WHERE OBJ_Deleted IS NULL"),
            QStringLiteral("SELECT OBJ_Key FROM SECTION WHERE OBJ_Deleted IS NULL "
                           "AND OBJ_PK <> ?"),
            ok);
}

bool CDomainObjectHelper::existsNodeNameDuplicate(const QString &name, const QString &excludedId,
                                                  const QSharedPointer<CProjectObject> &project,
                                                  bool *ok)
{
    return existsNameDuplicate(name, excludedId, project,
                               QStringLiteral("SELECT OBJ_Key FROM NODE WHERE OBJ_Deleted IS NULL"),
                               QStringLiteral("SELECT OBJ_Key FROM NODE WHERE OBJ_Deleted IS NULL "
                                              "AND OBJ_PK <> ?"),
                               ok);
}

bool CDomainObjectHelper::existsNameDuplicate(const QString &name, const QString &excludedId,
                                              const QSharedPointer<CProjectObject> &project,
                                              const QString &query,
                                              const QString &queryWithExclusion, bool *ok)
{
    // Set to false first, so that each early return below reports a check that did not run. It
    // turns true only once the query has executed.
    setOk(ok, false);
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    // Without a project or an access manager this stays a null pointer, which the next test
    // handles together with a project that has no runtime data.
    const auto runtimeData =
            project && manager ? CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(manager)
                                         ->runtimeDataPointerFromObject(*project)
                               : CProjectDBAccessManagerPrivate::RuntimeDataPointer();
    if (!runtimeData) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, QStringLiteral("DomainObjectHelper"),
                QStringLiteral("Name check failed: the project is not loaded"));
        return false;
    }
    // The node query runs on this connection too, so SECTION and NODE must both be reachable
    // through it.
    const QSqlDatabase database = runtimeData->databaseFromTableType(DBTableTypeSection);
    if (!database.isOpen()) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, QStringLiteral("DomainObjectHelper"),
                QStringLiteral("Name check failed: the project database is not open"));
        return false;
    }
    // Names that look the same in two Unicode forms are one name: the keys are compared in
    // their composed forms, which SQL cannot do.
    QSqlQuery sql(database);
    sql.setForwardOnly(true);
    // The choice of query and the bind below must follow the same condition: only the query with
    // the exclusion has a placeholder.
    if (!sql.prepare(excludedId.isEmpty() ? query : queryWithExclusion)) {
        CDatabaseLogger::logQueryPreparationFailure(sql);
        return false;
    }
    if (!excludedId.isEmpty())
        sql.addBindValue(excludedId);
    if (!sql.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(sql);
        return false;
    }
    // From here both answers are valid results, including false for a table without rows.
    setOk(ok, true);
    const QString wanted = name.normalized(QString::NormalizationForm_C);
    while (sql.next()) {
        const QString key = sql.value(0).toString();
        // Example: "é" stored as one code point and "é" typed as e plus a combining accent differ
        // in the plain comparison but are equal once composed. Upper and lower case stay distinct.
        if (key == name || key.normalized(QString::NormalizationForm_C) == wanted)
            return true;
    }
    return false;
}

// Lets the database pick the newest inspection by start date, then start time, and turns its key
// into the project's object. The result is null for a null pipe, a pipe without a project, a pipe
// without inspections, or a key that does not lead to a pipe inspection object.
QSharedPointer<CPipeInspectionObject> CDomainObjectHelper::getLatestInspection(
        const QSharedPointer<CGenericPipeObject> &pipe)
{
    CProjectObject *project = pipe ? CDomainObject::projectFromObject(pipe.data()) : nullptr;
    if (!project)
        return {};
    // The pipe's own project: another loaded project may be the one the data role names.
    SqlUserTask task(QStringLiteral("SELECT INS_PK FROM SECINSP WHERE INS_Section_FK = :pipe "
                                    "ORDER BY INS_StartDate DESC, INS_StartTime DESC LIMIT 1"),
                     {{QStringLiteral(":pipe"), pipe->id()}}, project->databaseFileName());
    // The task has to run before its result is read; an empty first cell is taken as no
    // inspection.
    task.executeNow();
    const QString inspectionId = task.getStringResult(0, 0);
    if (inspectionId.isEmpty())
        return {};
    return project->lookupObject(ObjectTypePipeInspection, inspectionId)
            .dynamicCast<CPipeInspectionObject>();
}

} // namespace Tavrin::Database
