/*
 * Renumbers observation photo keys in two phases: the photo queries are walked first and each key
 * that differs from the computed one is recorded, then the recorded changes are written together.
 * A key follows from the row order, which drives the observation number, and from the picture
 * slot, which drives the letter. A query that fails ends the command before anything is written.
 */
#include "libprojectdb/models/cregenerateobservationpicturenumberingcommand.h"

#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include <QSqlQuery>

namespace Tavrin::Database {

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
        // The decrement makes the digits run from 1 to 26 instead of 0 to 25, so there is no zero
        // letter: 2 gives "b", 26 gives "z" and 27 gives "aa".
        --n;
        suffix.prepend(QLatin1Char(char('a' + n % 26)));
        n /= 26;
    }
    return suffix;
}

QString CRegenerateObservationPictureNumberingCommand::suffixForPhoto(int photoIndex)
{
    // The first photo has no letter, and the shift by one makes index 1 come out as "b", so "a" is
    // never used alone.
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
    // The counter is local, so section, lateral and node photos each start again at 1.
    int observationNumber = 0;
    while (query.next()) {
        const QString photoId = query.value(0).toString();
        const QString observationId = query.value(1).toString();
        const QString currentKey = query.value(2).toString();
        const QString type = query.value(3).toString();
        // Relies on the statement returning the photos of one observation in adjacent rows; a
        // scattered observation would get several numbers. Two photos of the third observation
        // become "3" and "3b".
        if (observationId != previousObservation) {
            previousObservation = observationId;
            ++observationNumber;
        }
        // Only the type PI2, in either case, is the second slot; other types get the plain number.
        const int photoIndex = type.compare(QLatin1String("PI2"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        const QString key = keyForPhoto(observationNumber, photoIndex);
        // The new key is passed before the old one. Unchanged keys are left out, so a second run
        // over the same data records nothing.
        if (currentKey != key)
            recorder.addObjectValueChange(photoType, photoId, keyColumn, key, currentKey);
    }
    return true;
}

bool CRegenerateObservationPictureNumberingCommand::appendSectionPhotoChanges(
        CDBChangeRecorder &recorder)
{
    return appendPhotoChanges(Sql::SectionObservationPhotos, ObjectTypePipeObservationPhoto,
                              SECOBSMM_KEY_COLUMN, recorder)
           && appendPhotoChanges(Sql::LateralObservationPhotos, ObjectTypePipeObservationPhoto,
                                 SECOBSMM_KEY_COLUMN, recorder);
}

bool CRegenerateObservationPictureNumberingCommand::appendNodePhotoChanges(
        CDBChangeRecorder &recorder)
{
    return appendPhotoChanges(Sql::NodeObservationPhotos, ObjectTypeNodeObservationPhoto,
                              NODOBSMM_KEY_COLUMN, recorder);
}

int CRegenerateObservationPictureNumberingCommand::execute()
{
    CDBChangeRecorder recorder;
    if (!appendSectionPhotoChanges(recorder) || !appendNodePhotoChanges(recorder))
        return OperationResultFailed;
    const QList<CObjectValueChangeRecord> &records = recorder.objectValueChangeRecordList();
    // Numbering that is already right counts as success, without a write.
    if (records.isEmpty())
        return OperationResultSuccess;
    if (!CObjectValueChangeRecordProcessor::writeObjectValueChangeRecordsToDatabase(records,
                                                                                    operation()))
        return OperationResultFailed;
    // Reached only after the write succeeded, so no update command is created for values the
    // database did not take.
    CObjectValueChangeRecordProcessor::createObjectValueUpdateCommand(records, operation());
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
