#include "libprojectdb/models/cregenerateobservationpicturenumberingcommand.h"

#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include <QSqlQuery>

namespace Tavrin::Database {

namespace {

// The photos of one kind of pipe, in numbering order; %1 is the pipe type and %2 an extra
// condition.
const char pipePhotoStatement[] =
        "SELECT M.OMM_PK, M.OMM_Observation_FK, M.OMM_Key, M.OMM_Type FROM SECOBSMM M "
        "JOIN SECOBS O ON O.OBS_PK = M.OMM_Observation_FK "
        "JOIN SECINSP I ON I.INS_PK = O.OBS_Inspection_FK "
        "JOIN SECTION P ON P.OBJ_PK = I.INS_Section_FK "
        "WHERE M.OMM_Deleted IS NULL AND O.OBS_Deleted IS NULL AND I.INS_Deleted IS NULL "
        "AND P.OBJ_Deleted IS NULL AND P.OBJ_Type = '%1'%2 AND M.OMM_Type IN ('PI1', 'PI2') "
        "ORDER BY P.OBJ_SortOrder, I.INS_SortOrder, O.OBS_Distance, O.OBS_SortOrder, "
        "O.OBS_TimeStamp, O.OBS_PK, M.OMM_SortOrder, M.OMM_TimeStamp, M.OMM_PK";

const QString sectionPhotoStatement =
        QString::fromLatin1(pipePhotoStatement)
                .arg(QStringLiteral("SEC"),
                     QStringLiteral(" AND UPPER(IFNULL(O.OBS_OpCode, '')) <> 'UMFO'"));
const QString lateralPhotoStatement =
        QString::fromLatin1(pipePhotoStatement).arg(QStringLiteral("LAT"), QString());
const QString nodePhotoStatement = QStringLiteral(
        "SELECT M.OMM_PK, M.OMM_Observation_FK, M.OMM_Key, M.OMM_Type FROM NODOBSMM M "
        "JOIN NODOBS O ON O.OBS_PK = M.OMM_Observation_FK "
        "JOIN NODINSP I ON I.INS_PK = O.OBS_Inspection_FK "
        "JOIN NODE N ON N.OBJ_PK = I.INS_Node_FK "
        "WHERE M.OMM_Deleted IS NULL AND O.OBS_Deleted IS NULL AND I.INS_Deleted IS NULL "
        "AND N.OBJ_Deleted IS NULL AND M.OMM_Type IN ('PI1', 'PI2') "
        "ORDER BY N.OBJ_SortOrder, I.INS_SortOrder, O.OBS_Depth, O.OBS_SortOrder, "
        "O.OBS_TimeStamp, O.OBS_PK, M.OMM_SortOrder, M.OMM_TimeStamp, M.OMM_PK");

} // namespace

CRegenerateObservationPictureNumberingCommand::CRegenerateObservationPictureNumberingCommand(
        CDomainOperation &operation, CommandExecution execution)
    : CDomainCommand(operation, execution)
{ }

CRegenerateObservationPictureNumberingCommand::~CRegenerateObservationPictureNumberingCommand() =
        default;

QString CRegenerateObservationPictureNumberingCommand::alphabeticSuffix(int n)
{
    QString suffix;
    while (n > 0) {
        --n;
        suffix.prepend(QLatin1Char(char('a' + n % 26)));
        n /= 26;
    }
    return suffix;
}

QString CRegenerateObservationPictureNumberingCommand::suffixForPhoto(int photoIndex)
{
    return photoIndex <= 0 ? QString() : alphabeticSuffix(photoIndex + 1);
}

QString CRegenerateObservationPictureNumberingCommand::keyForPhoto(int observationNumber,
                                                                   int photoIndex)
{
    return QString::number(observationNumber) + suffixForPhoto(photoIndex);
}

bool CRegenerateObservationPictureNumberingCommand::appendPhotoChanges(const QString &statement,
                                                                       ObjectType photoType,
                                                                       const QString &keyColumn,
                                                                       CDBChangeRecorder &recorder)
{
    QSqlQuery query(operation().runtimeData().databaseFromTableType(DBTableTypeSecObsMm));
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return false;
    }
    QString previousObservation;
    int observationNumber = 0;
    while (query.next()) {
        const QString photoId = query.value(0).toString();
        const QString observationId = query.value(1).toString();
        const QString currentKey = query.value(2).toString();
        const QString type = query.value(3).toString();
        if (observationId != previousObservation) {
            previousObservation = observationId;
            ++observationNumber;
        }
        const int photoIndex = type.compare(QLatin1String("PI2"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        const QString key = keyForPhoto(observationNumber, photoIndex);
        if (currentKey != key)
            recorder.addObjectValueChange(photoType, photoId, keyColumn, key, currentKey);
    }
    return true;
}

bool CRegenerateObservationPictureNumberingCommand::appendSectionPhotoChanges(
        CDBChangeRecorder &recorder)
{
    return appendPhotoChanges(sectionPhotoStatement, ObjectTypePipeObservationPhoto,
                              SECOBSMM_KEY_COLUMN, recorder)
           && appendPhotoChanges(lateralPhotoStatement, ObjectTypePipeObservationPhoto,
                                 SECOBSMM_KEY_COLUMN, recorder);
}

bool CRegenerateObservationPictureNumberingCommand::appendNodePhotoChanges(
        CDBChangeRecorder &recorder)
{
    return appendPhotoChanges(nodePhotoStatement, ObjectTypeNodeObservationPhoto,
                              NODOBSMM_KEY_COLUMN, recorder);
}

int CRegenerateObservationPictureNumberingCommand::execute()
{
    CDBChangeRecorder recorder;
    if (!appendSectionPhotoChanges(recorder) || !appendNodePhotoChanges(recorder))
        return OperationResultFailed;
    const QList<CObjectValueChangeRecord> &records = recorder.objectValueChangeRecordList();
    if (records.isEmpty())
        return OperationResultSuccess;
    if (!CObjectValueChangeRecordProcessor::writeObjectValueChangeRecordsToDatabase(records,
                                                                                    operation()))
        return OperationResultFailed;
    CObjectValueChangeRecordProcessor::createObjectValueUpdateCommand(records, operation());
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
