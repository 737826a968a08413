/*
 * Loads the child objects of one or more parents from the project's tables and hands each finished
 * list to a post-run command. execute checks the parents and then takes one of three ways: the
 * full list of one parent, the lists of many parents through key sets, or just the head of one
 * list. They share buildQuery, which writes the statement for m_parent and m_objectType, and they
 * rely on its column order: the object's id first, its parent's id second. Objects already in the
 * identity map are reused; others are created from their row.
 */
#include "libprojectdb/commands/cobjectlistloadcommand.h"

#include "libprojectdb/commands/cpostrunobjectlistloadcommand.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainobjectpreloader.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/crowvalues.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <initializer_list>

namespace Tavrin::Database {

namespace {

// Keeps the statement builders within the combinations they can handle: they choose tables by the
// list's type and key columns by the parent's type, and do not check again that the two fit
// together.
bool listParentAllowed(ObjectListType listType, ObjectType parentType)
{
    auto oneOf = [parentType](std::initializer_list<ObjectType> types) {
        for (ObjectType type : types) {
            if (type == parentType)
                return true;
        }
        return false;
    };
    switch (listType) {
    case ObjectListTypeJobs:
    case ObjectListTypeSections:
    case ObjectListTypeLaterals:
    case ObjectListTypeNodes:
    case ObjectListTypeLocations:
        return oneOf({ObjectTypeProject});
    case ObjectListTypePipeInspections:
        return oneOf({ObjectTypeSection, ObjectTypeLateral});
    case ObjectListTypePipeObservations:
        return oneOf({ObjectTypePipeInspection, ObjectTypeNodeInspection});
    case ObjectListTypeNodeInspections:
    case ObjectListTypeNodeParts:
    case ObjectListTypeNodeEntries:
        return oneOf({ObjectTypeNode});
    // Below the meta database this is the whole participant list; below a job's link it is the one
    // participant the link refers to.
    case ObjectListTypeParticipants:
        return oneOf({ObjectTypeMetaDatabase, ObjectTypeJobParticipantLink});
    case ObjectListTypeContacts:
        return oneOf({ObjectTypeParticipant});
    case ObjectListTypeOperators:
    case ObjectListTypeEquipments:
        return oneOf({ObjectTypeMetaDatabase});
    case ObjectListTypePipeObservationPhotos:
    case ObjectListTypePipeObservationVideos:
        return oneOf({ObjectTypeProject, ObjectTypeSection, ObjectTypeLateral,
                      ObjectTypePipeInspection, ObjectTypePipeObservation});
    case ObjectListTypeInclinationMeasurements:
        return oneOf({ObjectTypePipeInspection});
    case ObjectListTypePipeMeasurementPoints:
        return oneOf({ObjectTypeInclinationMeasurement});
    case ObjectListTypeJobParticipantLinks:
        return oneOf({ObjectTypeJob});
    case ObjectListTypeDocumentPhotos:
    case ObjectListTypeDocumentVideos:
        return oneOf({ObjectTypeProject, ObjectTypeSection, ObjectTypeLateral,
                      ObjectTypePipeInspection});
    case ObjectListTypeNodeObservations:
        return oneOf({ObjectTypeNodeInspection});
    case ObjectListTypeNodeObservationPhotos:
    case ObjectListTypeNodeObservationVideos:
        return oneOf({ObjectTypeProject, ObjectTypeNode, ObjectTypeNodeInspection,
                      ObjectTypeNodeObservation});
    // A list type without a case here has no allowed parent, so a new type stays refused until it
    // is added.
    default:
        return false;
    }
}

// Adds the whole rows of the list's table after the columns a statement selects ("T.*", or
// "M.*" where the media are joined to their structures) and answers where they start; -1 for a
// statement of another form, whose objects are then read on their own.
int addWholeRows(QString &statement, DBTableType tableType)
{
    // Group 1 holds the selected columns, group 2 the table, group 3 the alias M if there is one.
    // "SELECT DISTINCT" does not match, because the pattern wants a comma between two words of the
    // column list.
    static const QRegularExpression select(
            QStringLiteral("^SELECT ((?:[\\w.]+, )*[\\w.]+) FROM (\\w+)( M)? "));
    const QRegularExpressionMatch match = select.match(statement);
    if (!match.hasMatch()
        || match.captured(2) != CTableDescriptors::tableNameFromTableType(tableType))
        return -1;
    const QString source = match.captured(3).isEmpty() ? match.captured(2) : QStringLiteral("M");
    // "SELECT JOB_PK, JOB_SortOrder FROM JOB " becomes "SELECT JOB_PK, JOB_SortOrder, JOB.* FROM
    // JOB ". The one comma of the old column list gives 2, the index of the first added column.
    statement.insert(match.capturedEnd(1), QStringLiteral(", ") + source + QStringLiteral(".*"));
    return match.captured(1).count(QLatin1String(", ")) + 1;
}

// Runs a list statement forward only, with its one bound value when it has one; logs a failure.
bool runListStatement(QSqlQuery &query, const QString &statement, const QString &boundValue)
{
    // Has to be set before the query is prepared; Qt then need not keep the rows that were already
    // passed.
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        CDatabaseLogger::logQueryPreparationFailure(query);
        return false;
    }
    // The statement builders clear the value when their statement has no "?", so empty means that
    // nothing is to be bound.
    if (!boundValue.isEmpty())
        query.addBindValue(boundValue);
    if (!query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return false;
    }
    return true;
}

// Values of DOC_TableDir_REF, which tells the table that a document's DOC_Record_REF points into.
// The project's value must stay in lower case, because documentStatement compares it with the
// LOWER() of the column; the inspection's value is compared with the column as it stands.
const char DocumentTableDirProject[] = "05c88654-22b8-49e1-a63a-6e52c5f2833e";
const char DocumentTableDirPipeInspection[] = "9A02C9D3-D23D-4335-B0C9-745115B73D09";

} // namespace

CObjectListLoadCommand::CObjectListLoadCommand(CDomainOperation &operation,
                                               CommandExecution execution,
                                               const CDomainObjectPointer &parent,
                                               ObjectListType listType)
    : CDomainCommand(operation, execution),
      m_parent(parent),
      m_listType(listType),
      m_objectType(CDomainObject::objectTypeFromListType(listType))
{ }

// The first parent also becomes m_parent, from which validation and buildQuery work. An empty list
// leaves m_parent null, and validateParameters then answers with invalid data.
CObjectListLoadCommand::CObjectListLoadCommand(CDomainOperation &operation,
                                               CommandExecution execution, ObjectListType listType,
                                               const QList<CDomainObjectPointer> &parents)
    : CObjectListLoadCommand(operation, execution,
                             parents.isEmpty() ? CDomainObjectPointer() : parents.first(), listType)
{
    m_parents = parents;
}

CObjectListLoadCommand::~CObjectListLoadCommand() = default;

// The null test comes first because the last test reads the parent's type. The range test relies
// on the enumeration running from ObjectListTypeJobs to ObjectListTypeNodeEntries.
int CObjectListLoadCommand::validateParameters() const
{
    if (!m_parent || m_listType < ObjectListTypeJobs || m_listType > ObjectListTypeNodeEntries
        || !listParentAllowed(m_listType, m_parent->objectType()))
        return OperationResultInvalidData;
    return OperationResultSuccess;
}

// Gives the statement for lists that need no join. "%1" stays open in the text for the columns,
// which buildQuery has written in afterwards. boundValue starts as the parent's id and is cleared
// where the statement takes no parent; runListsQuery compares it with that id to learn whether the
// rows hang on the parent's key.
QString CObjectListLoadCommand::plainStatement(QString &boundValue) const
{
    const ObjectType parentType = m_parent->objectType();
    boundValue = m_parent->id();
    switch (m_objectType) {
    case ObjectTypeJob:
        boundValue.clear();
        return QStringLiteral("SELECT %1 FROM JOB WHERE (JOB_Type = 'TVI' AND JOB_Deleted IS "
                              "NULL) ORDER BY JOB_SortOrder ASC;");
    case ObjectTypeSection:
    case ObjectTypeLateral:
        boundValue.clear();
        // Sections and laterals share one table and differ in OBJ_Type. Passing "%1" as the first
        // argument puts that placeholder back, so that only "%2" is filled here and the columns
        // can still be written later.
        return QStringLiteral("SELECT %1 FROM SECTION WHERE (OBJ_Type = '%2' AND OBJ_Deleted IS "
                              "NULL) ORDER BY OBJ_SortOrder ASC;")
                .arg(QStringLiteral("%1"), m_objectType == ObjectTypeSection
                                                   ? QStringLiteral("SEC")
                                                   : QStringLiteral("LAT"));
    case ObjectTypeNode:
        boundValue.clear();
        return QStringLiteral(
                "SELECT %1 FROM NODE WHERE (OBJ_Deleted IS NULL) ORDER BY OBJ_SortOrder ASC;");
    case ObjectTypeLocation:
        boundValue.clear();
        return QStringLiteral("SELECT %1 FROM LOCATION WHERE (LOC_Deleted IS NULL) ORDER BY "
                              "LOC_SortOrder ASC;");
    case ObjectTypePipeInspection:
        return QStringLiteral("SELECT %1 FROM SECINSP WHERE (INS_Section_FK = ? AND INS_Deleted "
                              "IS NULL) ORDER BY INS_SortOrder ASC;");
    case ObjectTypePipeObservation:
        return QStringLiteral("SELECT %1 FROM SECOBS WHERE (OBS_Inspection_FK = ? AND "
                              "OBS_Deleted IS NULL) ORDER BY OBS_SortOrder ASC;");
    case ObjectTypeNodeInspection:
        return QStringLiteral("SELECT %1 FROM NODINSP WHERE (INS_Node_FK = ? AND INS_Deleted IS "
                              "NULL) ORDER BY INS_SortOrder ASC;");
    case ObjectTypeNodeObservation:
        return QStringLiteral("SELECT %1 FROM NODOBS WHERE (OBS_Inspection_FK = ? AND "
                              "OBS_Deleted IS NULL) ORDER BY OBS_SortOrder ASC;");
    case ObjectTypeNodePart:
        return QStringLiteral("SELECT %1 FROM NODPART WHERE (NOP_Node_FK = ? AND NOP_Deleted IS "
                              "NULL) ORDER BY NOP_SortOrder ASC;");
    case ObjectTypeNodeEntry:
        return QStringLiteral("SELECT %1 FROM NODENTRY WHERE (NOE_Node_FK = ? AND NOE_Deleted IS "
                              "NULL) ORDER BY NOE_SortOrder ASC;");
    case ObjectTypeInclinationMeasurement:
        return QStringLiteral("SELECT %1 FROM SECMES WHERE (MES_Type = 'INC' AND "
                              "MES_Inspection_FK = ? AND MES_Deleted IS NULL) ORDER BY "
                              "MES_SortOrder ASC;");
    case ObjectTypePipeMeasurementPoint:
        return QStringLiteral("SELECT %1 FROM SECMP WHERE (MP_Measurement_FK = ? AND MP_Deleted "
                              "IS NULL) ORDER BY MP_SortOrder ASC;");
    case ObjectTypeJobParticipantLink:
        // Has no ORDER BY, so the links come in whatever order the database reads them, and
        // runHeadQuery refuses this list.
        return QStringLiteral("SELECT %1 FROM JOBPX WHERE (JPX_Job_FK = ? AND "
                              "JPX_Participant_REF IS NOT NULL);");
    case ObjectTypeParticipant:
        if (parentType == ObjectTypeJobParticipantLink) {
            // The key is the link's reference and not the link's own id. That difference makes
            // runListsQuery load such lists one parent at a time.
            boundValue = m_parent->readValue(JOBPX_PARTICIPANT_REF_COLUMN).toString();
            return QStringLiteral("SELECT %1 FROM PARTICIPANT WHERE (P_PK = ? AND (P_DELETED IS "
                                  "NULL)) ORDER BY P_SortOrder ASC;");
        }
        boundValue.clear();
        return QStringLiteral("SELECT %1 FROM PARTICIPANT WHERE (P_DELETED IS NULL) ORDER BY "
                              "P_SortOrder ASC;");
    case ObjectTypeContact:
        return QStringLiteral("SELECT %1 FROM CONTACT WHERE (C_Participant_FK = ? AND C_Deleted "
                              "IS NULL) ORDER BY C_SortOrder ASC;");
    case ObjectTypeOperator:
        boundValue.clear();
        return QStringLiteral(
                "SELECT %1 FROM OPERATOR WHERE (OP_DELETED IS NULL) ORDER BY OP_SortOrder ASC;");
    case ObjectTypeEquipment:
        boundValue.clear();
        return QStringLiteral(
                "SELECT %1 FROM EQUIPMENT WHERE (EQ_DELETED IS NULL) ORDER BY EQ_SortOrder ASC;");
    case ObjectTypePipeObservationPhoto:
    case ObjectTypePipeObservationVideo:
    case ObjectTypeNodeObservationPhoto:
    case ObjectTypeNodeObservationVideo: {
        // Used when the parent is the observation itself: the media table holds the observation's
        // key, so no join is needed. Parents further up go through mediaStatement.
        const bool pipe = m_objectType == ObjectTypePipeObservationPhoto
                          || m_objectType == ObjectTypePipeObservationVideo;
        const bool photos = m_objectType == ObjectTypePipeObservationPhoto
                            || m_objectType == ObjectTypeNodeObservationPhoto;
        // Photos are rows of type PI1 or PI2, and sorting by type puts PI1 before PI2. The "%1" is
        // put back for the columns, as for sections.
        return QStringLiteral("SELECT %1 FROM %2 WHERE ((OMM_Observation_FK = ?) AND %3 AND "
                              "(OMM_Deleted IS NULL)) ORDER BY OMM_Type ASC;")
                .arg(QStringLiteral("%1"),
                     pipe ? QStringLiteral("SECOBSMM") : QStringLiteral("NODOBSMM"),
                     photos ? QStringLiteral("((OMM_Type = 'PI1') OR (OMM_Type = 'PI2'))")
                            : QStringLiteral("(OMM_Type = 'CLI')"));
    }
    default:
        // The empty statement is the sign for an unsupported type; runObjectLoadQuery turns it
        // into a failure.
        boundValue.clear();
        return QString();
    }
}

QString CObjectListLoadCommand::mediaStatement(QString &boundValue) const
{
    // The list's type alone picks the pipe or the node tables. This fits the parent because
    // listParentAllowed lets pipe media stand only below sections, laterals and their inspections,
    // and node media only below nodes and theirs, apart from the project, which takes both.
    const bool pipe = m_objectType == ObjectTypePipeObservationPhoto
                      || m_objectType == ObjectTypePipeObservationVideo;
    const bool photos = m_objectType == ObjectTypePipeObservationPhoto
                        || m_objectType == ObjectTypeNodeObservationPhoto;
    const QString media = pipe ? QStringLiteral("SECOBSMM") : QStringLiteral("NODOBSMM");
    const QString observations = pipe ? QStringLiteral("SECOBS") : QStringLiteral("NODOBS");
    const QString inspections = pipe ? QStringLiteral("SECINSP") : QStringLiteral("NODINSP");
    const QString structures = pipe ? QStringLiteral("SECTION") : QStringLiteral("NODE");
    const QString structureKey =
            pipe ? QStringLiteral("INS_Section_FK") : QStringLiteral("INS_Node_FK");
    const QString kind = photos ? QStringLiteral("((M.OMM_Type = 'PI1') OR (M.OMM_Type = 'PI2'))")
                                : QStringLiteral("(M.OMM_Type = 'CLI')");
    // The inner join drops media whose observation row does not exist.
    const QString fromObservations =
            QStringLiteral(" FROM %1 M INNER JOIN %2 O ON M.OMM_Observation_FK = O.OBS_PK")
                    .arg(media, observations);
    const QString toStructures = QStringLiteral(" INNER JOIN %1 I ON O.OBS_Inspection_FK = "
                                                "I.INS_PK INNER JOIN %2 S ON I.%3 = S.OBJ_PK")
                                         .arg(inspections, structures, structureKey);
    // Rows below a deleted observation, inspection or structure are hidden with it.
    const QString undeleted = QStringLiteral("M.OMM_Deleted IS NULL AND O.OBS_Deleted IS NULL");
    const QString undeletedAbove = QStringLiteral(" AND I.INS_Deleted IS NULL AND S.OBJ_Deleted "
                                                  "IS NULL");
    switch (m_parent->objectType()) {
    case ObjectTypeProject:
        // The project takes the media of all structures, so nothing is bound, and the sort goes
        // down the tree: structure, inspection, observation, then type.
        boundValue.clear();
        return QStringLiteral("SELECT M.OMM_PK, M.OMM_Observation_FK, M.OMM_Type, "
                              "O.OBS_Inspection_FK, O.OBS_SortOrder, I.%1, I.INS_SortOrder, "
                              "S.OBJ_PK, S.OBJ_SortOrder")
                       .arg(structureKey)
               + fromObservations + toStructures + QStringLiteral(" WHERE (") + kind
               + QStringLiteral(" AND ") + undeleted + undeletedAbove
               + QStringLiteral(") ORDER BY S.OBJ_SortOrder ASC, I.INS_SortOrder ASC, "
                                "O.OBS_SortOrder ASC, M.OMM_Type ASC;");
    case ObjectTypeSection:
    case ObjectTypeLateral:
    case ObjectTypeNode:
        boundValue = m_parent->id();
        return QStringLiteral("SELECT M.OMM_PK, O.OBS_PK, S.OBJ_PK, I.INS_PK, I.INS_SortOrder, "
                              "O.OBS_SortOrder, M.OMM_Type")
               + fromObservations + toStructures + QStringLiteral(" WHERE (S.OBJ_PK = ? AND ")
               + kind + QStringLiteral(" AND ") + undeleted + undeletedAbove
               + QStringLiteral(") ORDER BY I.INS_SortOrder ASC, O.OBS_SortOrder ASC, M.OMM_Type "
                                "ASC;");
    case ObjectTypePipeInspection:
    case ObjectTypeNodeInspection:
        // OBS_Inspection_FK already holds the parent's id, so the joins to inspections and
        // structures are left out, and with them the tests on those tables.
        boundValue = m_parent->id();
        return QStringLiteral("SELECT M.OMM_PK, O.OBS_PK, O.OBS_SortOrder, M.OMM_Type")
               + fromObservations + QStringLiteral(" WHERE (O.OBS_Inspection_FK = ? AND ") + kind
               + QStringLiteral(" AND ") + undeleted
               + QStringLiteral(") ORDER BY O.OBS_SortOrder ASC, M.OMM_Type ASC;");
    default:
        boundValue.clear();
        return QString();
    }
}

// Documents refer to their owner by table and record, so this method also sets parentTableType to
// tell what the second column, DOC_Record_REF, is an id of. The value buildQuery had put there is
// replaced in each case.
QString CObjectListLoadCommand::documentStatement(QString &boundValue,
                                                  DBTableType &parentTableType) const
{
    const QString kind =
            m_objectType == ObjectTypeDocumentPhoto ? QStringLiteral("PIC") : QStringLiteral("CLI");
    // Placeholder 3 takes a further condition: empty for the whole project, a test on the section
    // for one pipe. The order follows section, inspection and document.
    const QString ofInspections =
            QStringLiteral("SELECT DISTINCT D.DOC_PK, D.DOC_Record_REF, D.DOC_SortOrder FROM DOCU "
                           "D INNER JOIN SECINSP I ON D.DOC_Record_REF = I.INS_PK INNER JOIN "
                           "SECTION S ON I.INS_Section_FK = S.OBJ_PK WHERE (D.DOC_Deleted IS "
                           "NULL AND D.DOC_Type = '%1' AND D.DOC_TableDir_REF = '%2' AND "
                           "I.INS_Deleted IS NULL AND S.OBJ_Deleted IS NULL%3) ORDER BY "
                           "S.OBJ_SortOrder ASC, I.INS_SortOrder ASC, D.DOC_SortOrder ASC;");
    const QString pipeInspectionDir = QLatin1String(DocumentTableDirPipeInspection);
    boundValue.clear();
    // Stands for the cases that read documents of inspections; the project branch below changes
    // it.
    parentTableType = DBTableTypeSecInsp;
    switch (m_parent->objectType()) {
    case ObjectTypeProject: {
        const QSharedPointer<CProjectObject> project =
                CastObject<CProjectObject>(m_parent, ObjectTypeProject);
        const bool simple = project->isSimpleProject();
        // A simple project takes all documents filed under the project, whatever record they name.
        // In other projects photos must also refer to the project's record, while videos leave
        // this branch and are gathered from the inspections.
        if (simple || m_objectType == ObjectTypeDocumentPhoto) {
            parentTableType = DBTableTypeProject;
            return QStringLiteral("SELECT DOC_PK, DOC_Record_REF, DOC_SortOrder FROM DOCU WHERE "
                                  "(DOC_Deleted IS NULL AND DOC_Type = '%1' AND "
                                  "LOWER(DOC_TableDir_REF) = '%2'%3) ORDER BY DOC_SortOrder ASC;")
                    .arg(kind, QLatin1String(DocumentTableDirProject),
                         simple ? QString()
                                : QStringLiteral(" AND DOC_Record_REF = (SELECT PRJ_PK FROM "
                                                 "PROJECT LIMIT 1)"));
        }
        return ofInspections.arg(kind, pipeInspectionDir, QString());
    }
    case ObjectTypeSection:
    case ObjectTypeLateral:
        boundValue = m_parent->id();
        // The added condition brings the statement's only "?", so boundValue is set together with
        // it.
        return ofInspections.arg(kind, pipeInspectionDir,
                                 QStringLiteral(" AND I.INS_Section_FK = ?"));
    case ObjectTypePipeInspection:
        boundValue = m_parent->id();
        // The inspection's id is in DOC_Record_REF itself, so one table is enough. The test on
        // DOC_TableDir_REF keeps out documents of other tables.
        return QStringLiteral("SELECT DOC_PK, DOC_Record_REF, DOC_SortOrder FROM DOCU WHERE "
                              "(DOC_Deleted IS NULL AND DOC_Type = '%1' AND DOC_TableDir_REF = "
                              "'%2' AND DOC_Record_REF = ?) ORDER BY DOC_SortOrder ASC;")
                .arg(kind, pipeInspectionDir);
    default:
        return QString();
    }
}

// Single source of the statement for all three ways of loading. For documents the parent table
// found first is replaced by documentStatement, so it must be set before the switch.
void CObjectListLoadCommand::buildQuery(QString &statement, QString &boundValue,
                                        DBTableType &tableType, DBTableType &parentTableType) const
{
    tableType = CDatabaseHelper::tableTypeFromObjectType(m_objectType);
    parentTableType = CTableDescriptors::parentTableTypeFromTableType(tableType);
    const ObjectType parentType = m_parent->objectType();
    // Only a direct observation parent can use the media table's own key; from higher up the path
    // to the parent needs joins.
    const bool ofObservation =
            parentType == ObjectTypePipeObservation || parentType == ObjectTypeNodeObservation;
    switch (m_objectType) {
    case ObjectTypePipeObservationPhoto:
    case ObjectTypePipeObservationVideo:
    case ObjectTypeNodeObservationPhoto:
    case ObjectTypeNodeObservationVideo:
        statement = ofObservation ? plainStatement(boundValue) : mediaStatement(boundValue);
        break;
    case ObjectTypeDocumentPhoto:
    case ObjectTypeDocumentVideo:
        statement = documentStatement(boundValue, parentTableType);
        break;
    default:
        statement = plainStatement(boundValue);
        break;
    }
    // Comes last because it works on the finished text. Changes that count on the final columns,
    // such as those of addWholeRows and runHeadQuery, are made by the callers after this.
    CDomainObjectPreloader::writeColumnsToQuery(statement, tableType);
}

// Loads the full list of m_parent. False stands for an unsupported combination as well as for a
// failed statement.
bool CObjectListLoadCommand::runObjectLoadQuery()
{
    QString statement;
    QString boundValue;
    DBTableType tableType = DBTableTypeNone;
    DBTableType parentTableType = DBTableTypeNone;
    buildQuery(statement, boundValue, tableType, parentTableType);
    if (statement.isEmpty())
        return false;
    // Index of the first column of the whole row, or -1 when the objects get just the preloaded
    // columns.
    const int rowStart = m_withRows ? addWholeRows(statement, tableType) : -1;
    QSqlQuery query(operation().runtimeData().databaseFromTableType(tableType));
    if (!runListStatement(query, statement, boundValue))
        return false;
    // The result is kept in a variable so that the query is finished after a failure too.
    const bool processed = processQuery(query, tableType, parentTableType, rowStart);
    // An open read would hold the file's shared lock against the executor's commits.
    query.finish();
    return processed;
}

bool CObjectListLoadCommand::processQuery(QSqlQuery &query, DBTableType tableType,
                                          DBTableType parentTableType, int rowStart)
{
    CDBProjectRuntimeData &runtimeData = operation().runtimeData();
    // Without an identity map an object already in memory could not be found again, and a second
    // one with the same id would be created.
    if (!CDBProjectRuntimeData::hasIdentityMap(tableType))
        return false;
    const QSharedPointer<CProjectObject> project = runtimeData.project();
    const CDomainObjectPreloader::Places preloaded =
            CDomainObjectPreloader::placesInQuery(query, tableType);
    // The whole rows' columns, as a contents load names them: one layout for all the rows.
    QStringList rowColumns;
    // With rowStart 2 and 12 columns in the record, fields 2 to 11 give ten names, and value i of
    // a row is read from column 2 + i.
    if (rowStart >= 0) {
        const QSqlRecord record = query.record();
        for (int i = rowStart; i < record.count(); ++i)
            rowColumns.append(record.fieldName(i));
    }
    CRowValues::Layout layout(rowColumns);
    CDomainObjectList list;
    while (query.next()) {
        const QString id = query.value(0).toString();
        // An object in memory is taken as it is; the values of the row are not applied to it, so
        // changes it carries are kept.
        if (CDomainObjectPointer loaded = runtimeData.objectFromId(tableType, id)) {
            list.append(loaded);
            continue;
        }
        // The parent is given by table and id from the row's second column, which for joined media
        // is the observation and not m_parent.
        const CDomainObjectPointer object = CDomainObjectFactory::createObject(
                m_objectType, id, CParentRef(parentTableType, query.value(1).toString()),
                operation().dataProvider(), operation().notificationProcessor(), project);
        // Leaves before the post-run command is created, so a partly filled list is not handed on.
        if (!object)
            return false;
        // With whole rows the new object receives all columns of its table at once; otherwise it
        // gets the few that the preloader asked for.
        if (rowStart >= 0) {
            CRowValues row(layout);
            for (int i = 0; i < rowColumns.size(); ++i)
                row.setColumn(layout, i, query.value(rowStart + i));
            row.squeeze();
            CDomainObjectPrivate::privateObjectFromDomainObject(object.data())
                    ->setValues(row, false);
        } else {
            object->setPreloadedValues(
                    CDomainObjectPreloader::readPreloadedValues(query, preloaded));
        }
        list.append(object);
    }
    // Created for an empty result as well, which keeps "no children" apart from a failed load.
    new CPostRunObjectListLoadCommand(operation(), CommandExecutionPostRun, m_parent, m_listType,
                                      list);
    return true;
}

// Builds the statement once, for m_parent, and reuses it for all parents in parts. It works with
// preloaded values only; m_withRows counts just where runEachParent takes over.
bool CObjectListLoadCommand::runListsQuery(const QList<CDomainObjectPointer> &parents)
{
    QString statement;
    QString boundValue;
    DBTableType tableType = DBTableTypeNone;
    DBTableType parentTableType = DBTableTypeNone;
    buildQuery(statement, boundValue, tableType, parentTableType);
    // A statement that selects the rows of one parent by its id alone, "(<key> = ? AND ...",
    // gives the rows of many parents with the key in a set; the others run once per parent.
    // Media and documents are joined to their parents; their second column is not the key.
    const bool joined = m_objectType == ObjectTypePipeObservationPhoto
                        || m_objectType == ObjectTypePipeObservationVideo
                        || m_objectType == ObjectTypeNodeObservationPhoto
                        || m_objectType == ObjectTypeNodeObservationVideo
                        || m_objectType == ObjectTypeDocumentPhoto
                        || m_objectType == ObjectTypeDocumentVideo;
    // Matches, for example, "(INS_Section_FK = ? AND INS_Deleted IS NULL)". It must occur exactly
    // once, as the replacement below would change every occurrence.
    const QString byKey = QStringLiteral(" = ? AND ");
    // A cleared or different boundValue shows that the rows do not hang on the parent's id. An
    // empty statement goes the same way and fails in runObjectLoadQuery.
    if (joined || statement.isEmpty() || boundValue != m_parent->id() || statement.count(byKey) != 1
        || !CDBProjectRuntimeData::hasIdentityMap(tableType))
        return runEachParent(parents);
    CDBProjectRuntimeData &runtimeData = operation().runtimeData();
    const QSharedPointer<CProjectObject> project = runtimeData.project();
    // Well under the number of parameters a statement may have.
    constexpr int chunk = 500;
    // 1200 parents make parts of 500, 500 and 200; mid cuts the last one short by itself.
    for (int first = 0; first < parents.size(); first += chunk) {
        const QList<CDomainObjectPointer> part = parents.mid(first, chunk);
        // Filled in advance with an empty list per parent. A parent without rows thus still gets
        // its empty list, and a key that is not found must come from a differing spelling.
        QHash<QString, CDomainObjectList> lists;
        QStringList marks;
        for (const CDomainObjectPointer &parent : part) {
            lists.insert(parent->id(), CDomainObjectList());
            marks.append(QStringLiteral("?"));
        }
        QString partStatement = statement;
        // Three parents turn " = ? AND " into " IN (?,?,?) AND ". There is one mark per parent of
        // the part, matching the values bound below.
        partStatement.replace(byKey,
                              QStringLiteral(" IN (%1) AND ").arg(marks.join(QLatin1Char(','))));
        QSqlQuery query(runtimeData.databaseFromTableType(tableType));
        // Prepared here and not through runListStatement, which binds one value at most.
        query.setForwardOnly(true);
        if (!query.prepare(partStatement)) {
            CDatabaseLogger::logQueryPreparationFailure(query);
            return false;
        }
        for (const CDomainObjectPointer &parent : part)
            query.addBindValue(parent->id());
        if (!query.exec()) {
            CDatabaseLogger::logQueryExecutionFailure(query);
            return false;
        }
        // The rows come in the list's order; each goes to the list of its parent's key. A key
        // the column spells otherwise than its parent (a number in a numeric column) sends the
        // part to one statement per parent.
        const CDomainObjectPreloader::Places preloaded =
                CDomainObjectPreloader::placesInQuery(query, tableType);
        bool matched = true;
        while (matched && query.next()) {
            const QString id = query.value(0).toString();
            const auto list = lists.find(query.value(1).toString());
            if (list == lists.end()) {
                matched = false;
                break;
            }
            CDomainObjectPointer object = runtimeData.objectFromId(tableType, id);
            if (!object) {
                // The parent's id is taken from the key of the list, which equals the text in the
                // row's second column at this point.
                object = CDomainObjectFactory::createObject(
                        m_objectType, id, CParentRef(parentTableType, list.key()),
                        operation().dataProvider(), operation().notificationProcessor(), project);
                if (!object)
                    return false;
                object->setPreloadedValues(
                        CDomainObjectPreloader::readPreloadedValues(query, preloaded));
            }
            list->append(object);
        }
        // Ends the read before runEachParent opens statements of its own.
        query.finish();
        if (!matched) {
            // The lists gathered so far are dropped and no post-run command exists for them yet,
            // so loading the part again does not deliver a list twice. Later parts try the key set
            // again.
            if (!runEachParent(part))
                return false;
            continue;
        }
        // Runs after all rows are sorted in, because the rows of one parent need not follow each
        // other.
        for (const CDomainObjectPointer &parent : part)
            new CPostRunObjectListLoadCommand(operation(), CommandExecutionPostRun, parent,
                                              m_listType, lists.value(parent->id()));
    }
    return true;
}

// Loads the first m_headCount objects of the list and finds out whether more follow. False also
// means that the head cannot be told reliably from this data; no way back to the full list is
// taken here, and execute reports a failure.
bool CObjectListLoadCommand::runHeadQuery()
{
    QString statement;
    QString boundValue;
    DBTableType tableType = DBTableTypeNone;
    DBTableType parentTableType = DBTableTypeNone;
    buildQuery(statement, boundValue, tableType, parentTableType);
    // Only a list ordered by one column can be cut; its values come along as the last column.
    static const QRegularExpression orderedBy(QStringLiteral(" ORDER BY (\\w+) ASC;$"));
    const QRegularExpressionMatch order = orderedBy.match(statement);
    const int from = statement.indexOf(QLatin1String(" FROM "));
    // Turns away statements without an order, with several sort columns or with a sort column
    // behind an alias, and empty ones.
    if (!order.hasMatch() || from < 0 || !CDBProjectRuntimeData::hasIdentityMap(tableType))
        return false;
    // Added behind the selected columns so that ids and preloaded columns keep their positions.
    statement.insert(from, QStringLiteral(", ") + order.captured(1));
    // Removes the closing semicolon so that LIMIT can follow.
    statement.chop(1);
    // Read along the sort order's index: the planner takes the index of the deletion marker or
    // the kind where a term names them, though they match nearly every row, and sorts them all.
    static const QRegularExpression broadTerm(
            QStringLiteral("\\b(\\w+_(?:Deleted|DELETED|Type)) (IS NULL|= ')"));
    // In SQLite a leading plus leaves the value as it is but keeps the term from using an index.
    // "JOB_Deleted IS NULL" becomes "+JOB_Deleted IS NULL"; a parent's key compared with "?" does
    // not match and can still use its index.
    statement.replace(broadTerm, QStringLiteral("+\\1 \\2"));
    // Asks for one row more than wanted: for a head of 20 the limit is 21, and row 21 only shows
    // that the list goes on.
    statement += QStringLiteral(" LIMIT %1;").arg(m_headCount + 1);
    CDBProjectRuntimeData &runtimeData = operation().runtimeData();
    QSqlQuery query(runtimeData.databaseFromTableType(tableType));
    if (!runListStatement(query, statement, boundValue))
        return false;
    const QSharedPointer<CProjectObject> project = runtimeData.project();
    const int orderColumn = query.record().count() - 1;
    const CDomainObjectPreloader::Places preloaded =
            CDomainObjectPreloader::placesInQuery(query, tableType);
    CDomainObjectList list;
    // The start value has no effect, since the comparison is skipped while the list is empty; a
    // first sort order of zero or below is accepted.
    qlonglong previous = 0;
    bool cut = true;
    while (cut && query.next()) {
        // Equal sort orders leave their order to the statement's plan, which a cut may change;
        // only strictly rising whole numbers make the head the full list's first objects.
        const QVariant value = query.value(orderColumn);
        bool number = false;
        const qlonglong sortOrder = value.toLongLong(&number);
        // toLongLong would also convert a text such as "12" or a fraction, which the database
        // sorts by other rules, so the stored type is tested too.
        const bool whole =
                value.userType() == QMetaType::LongLong || value.userType() == QMetaType::Int;
        if (!number || !whole || (!list.isEmpty() && sortOrder <= previous)) {
            cut = false;
            break;
        }
        previous = sortOrder;
        // Stands after the check, so the extra row is compared as well. With a head of 2 and sort
        // orders 5, 6, 6 the third row refuses the cut, because either of the last two could
        // belong to the head. No object is created for the extra row.
        if (list.size() == m_headCount)
            break;
        const QString id = query.value(0).toString();
        CDomainObjectPointer object = runtimeData.objectFromId(tableType, id);
        if (!object) {
            object = CDomainObjectFactory::createObject(
                    m_objectType, id, CParentRef(parentTableType, query.value(1).toString()),
                    operation().dataProvider(), operation().notificationProcessor(), project);
            if (!object)
                return false;
            object->setPreloadedValues(
                    CDomainObjectPreloader::readPreloadedValues(query, preloaded));
        }
        list.append(object);
    }
    // The query still stands on a row only if the loop stopped at the extra one; when the rows ran
    // out, isValid is false. It must be read before finish, which gives up that position.
    const bool more = cut && list.size() == m_headCount && query.isValid();
    query.finish();
    if (!cut)
        return false;
    new CPostRunObjectListLoadCommand(operation(), CommandExecutionPostRun, m_parent, m_listType,
                                      list, more);
    return true;
}

// Loads the lists one after another by putting each parent into m_parent, which buildQuery and
// processQuery read. The first failure ends the loop, and the old m_parent is put back in that
// case too.
bool CObjectListLoadCommand::runEachParent(const QList<CDomainObjectPointer> &parents)
{
    const CDomainObjectPointer first = m_parent;
    bool loaded = true;
    for (const CDomainObjectPointer &parent : parents) {
        m_parent = parent;
        loaded = runObjectLoadQuery();
        if (!loaded)
            break;
    }
    m_parent = first;
    return loaded;
}

int CObjectListLoadCommand::execute()
{
    // All parents are checked before the first query, so an unsuitable one is refused before
    // anything is loaded.
    for (const CDomainObjectPointer &parent : qAsConst(m_parents)) {
        if (!parent || !listParentAllowed(m_listType, parent->objectType()))
            return OperationResultInvalidData;
    }
    const int valid = validateParameters();
    if (valid != OperationResultSuccess)
        return valid;
    bool loaded = false;
    // The head has priority and looks at m_parent alone, even when several parents were given. A
    // single parent takes the plain way, since a key set would gain nothing.
    if (m_headCount > 0)
        loaded = runHeadQuery();
    else if (m_parents.size() <= 1)
        loaded = runObjectLoadQuery();
    else
        loaded = runListsQuery(m_parents);
    return loaded ? OperationResultSuccess : OperationResultFailed;
}

} // namespace Tavrin::Database
