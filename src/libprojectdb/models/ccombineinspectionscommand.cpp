#include "libprojectdb/models/ccombineinspectionscommand.h"

#include "libprojectdb/commands/cdbsortorderhelper.h"
#include "libprojectdb/commands/cobjectcontentsloadcommand.h"
#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/commands/cpostrunobjectcreatecommand.h"
#include "libprojectdb/commands/cpostrunobjectlistchangeprocesscommand.h"
#include "libprojectdb/core/cparentref.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipemeasurementpointobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/io/wktparser.h"
#include "libprojectdb/models/observationtextprovider.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/tablecolumns.h"

#include "libcatalog/catalogmanager.h"
#include "liblogging/clogger.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace Tavrin::Database {

namespace {

const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd' 'HH:mm:ss.zzz");

QDateTime dateTimeOf(const QVariant &value)
{
    if (value.type() == QVariant::DateTime)
        return value.toDateTime();
    const QString text = value.toString();
    for (const QString &format :
         {dateTimeFormat, QStringLiteral("yyyy-MM-dd' 'HH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime dateTime = QDateTime::fromString(text, format);
        if (dateTime.isValid())
            return dateTime;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

// One second later, in the databases' text form.
QString oneSecondLater(const QVariant &value)
{
    return dateTimeOf(value).addSecs(1).toString(dateTimeFormat);
}

void logFailure(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error,
                                 QStringLiteral("Tavrin::Database::CombineInspectionsCommand"),
                                 text);
}

} // namespace

CCombineInspectionsCommand::CCombineInspectionsCommand(
        CDomainOperation &operation, CommandExecution execution,
        const QSharedPointer<CGenericPipeObject> &pipe, const QString &firstInspectionId,
        const QString &secondInspectionId)
    : CDomainCommand(operation, execution),
      m_pipe(pipe),
      m_firstInspectionId(firstInspectionId),
      m_secondInspectionId(secondInspectionId)
{ }

CCombineInspectionsCommand::~CCombineInspectionsCommand() = default;

void CCombineInspectionsCommand::copyData(Row &target, const Row &source,
                                          const QStringList &excludedKeys)
{
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        if (!it.value().isNull() && !excludedKeys.contains(it.key()))
            target.insert(it.key(), it.value());
    }
}

void CCombineInspectionsCommand::copyInspectionData(Row &target, const Row &source)
{
    copyData(target, source, {SECINSP_PK_COLUMN});
}

void CCombineInspectionsCommand::copyObservationData(Row &target, const Row &source)
{
    copyData(target, source, {SECOBS_PK_COLUMN, SECOBS_INSPECTION_FK_COLUMN});
}

void CCombineInspectionsCommand::copyObservationMediaData(Row &target, const Row &source)
{
    copyData(target, source, {SECOBSMM_OBSERVATION_FK_COLUMN});
}

void CCombineInspectionsCommand::copyInclinationData(Row &target, const Row &source)
{
    copyData(target, source,
             {SECMES_PK_COLUMN, SECMES_INSPECTION_FK_COLUMN, SECMES_DELETED_COLUMN});
}

int CCombineInspectionsCommand::mirroredClockPosition(int position)
{
    return position == 12 ? 12 : 12 - position;
}

int CCombineInspectionsCommand::execute()
{
    if (!m_pipe)
        return OperationResultInvalidData;
    for (const QString &id : {m_firstInspectionId, m_secondInspectionId}) {
        const auto inspection = m_pipe->findChildObjectById(ObjectTypePipeInspection, id)
                                        .dynamicCast<CPipeInspectionObject>();
        if (!inspection)
            continue;
        const int direction = inspection->inspectionDirection();
        if (direction == 1)
            m_downstreamInspection = inspection;
        else if (direction == 2)
            m_upstreamInspection = inspection;
    }
    if (!m_upstreamInspection || !m_downstreamInspection) {
        logFailure(QStringLiteral("Combining needs one downstream and one upstream inspection "
                                  "of the pipe"));
        return OperationResultInvalidData;
    }

    copyInspectionData(m_inspectionRow, m_upstreamInspection->values());
    copyShapeWkt(m_upstreamInspection, m_downstreamInspection);
    const double combinedLength =
            m_upstreamInspection->inspectedLength() + m_downstreamInspection->inspectedLength();
    const QString inspectionId = CGuidHelper::createGuid();
    m_inspectionRow.insert(SECINSP_PK_COLUMN, inspectionId);
    m_inspectionRow.insert(SECINSP_INSPECTEDLENGTH_COLUMN, combinedLength);
    m_inspectionRow.insert(SECINSP_CONTROL_COLUMN, 6);

    const QVariant upstreamDate = m_upstreamInspection->readValue(SECINSP_STARTDATE_COLUMN);
    const QVariant downstreamDate = m_downstreamInspection->readValue(SECINSP_STARTDATE_COLUMN);
    if (upstreamDate.isNull()
        || (!downstreamDate.isNull()
            && dateTimeOf(downstreamDate).date() > dateTimeOf(upstreamDate).date())) {
        m_inspectionRow.insert(SECINSP_STARTDATE_COLUMN, downstreamDate);
        const QVariant downstreamTime = m_downstreamInspection->readValue(SECINSP_STARTTIME_COLUMN);
        if (!downstreamTime.isNull())
            m_inspectionRow.insert(SECINSP_STARTTIME_COLUMN, oneSecondLater(downstreamTime));
    } else {
        m_inspectionRow.insert(SECINSP_STARTDATE_COLUMN,
                               oneSecondLater(m_inspectionRow.value(SECINSP_STARTDATE_COLUMN)));
    }

    // A longer combination raises the pipe's length in this same transaction, so a failure
    // later in the combination takes the new length back with everything else.
    double pipeLength = m_pipe->readValue(SECTION_LENGTH_COLUMN).toDouble();
    CDBChangeRecorder pipeChanges;
    if (combinedLength > pipeLength) {
        pipeChanges.addObjectValueChange(m_pipe->objectType(), m_pipe->id(), SECTION_LENGTH_COLUMN,
                                         combinedLength, m_pipe->readValue(SECTION_LENGTH_COLUMN));
        pipeLength = combinedLength;
    }
    m_pipeLength = pipeLength;

    copyUpstreamObservations(m_upstreamInspection, combinedLength, inspectionId);
    copyDownstreamObservations(m_downstreamInspection, pipeLength, inspectionId);
    const auto distanceOf = [](const Row &row) {
        const QVariant distance = row.value(SECOBS_DISTANCE_COLUMN);
        return distance.isValid() ? distance.toDouble() : -std::numeric_limits<double>::infinity();
    };
    std::stable_sort(m_observationRows.begin(), m_observationRows.end(),
                     [&distanceOf](const Row &first, const Row &second) {
                         return distanceOf(first) < distanceOf(second);
                     });
    for (int i = 0; i < m_observationRows.size(); ++i)
        m_observationRows[i].insert(SECOBS_SORTORDER_COLUMN, i);

    if (!pipeChanges.objectValueChangeRecordList().isEmpty()
        && !CObjectValueChangeRecordProcessor::writeAndUpdateObjects(
                pipeChanges.objectValueChangeRecordList(), operation())) {
        logFailure(QStringLiteral("The raised pipe length could not be written"));
        return OperationResultInvalidData;
    }
    const int saved = saveCombinedInspection();
    if (saved != OperationResultSuccess)
        return saved;
    combineInclinationMeasurements(inspectionId);

    CDBProjectRuntimeData &runtimeData = operation().runtimeData();
    const CDomainObjectPointer combined = CDomainObjectFactory::createObject(
            ObjectTypePipeInspection, inspectionId, CParentRef(DBTableTypeSection, m_pipe->id()),
            operation().dataProvider(), operation().notificationProcessor(), runtimeData.project());
    if (!combined)
        return OperationResultInvalidData;
    new CObjectContentsLoadCommand(operation(), CommandExecutionMain, *combined);
    new CPostRunObjectCreateCommand(operation(), CommandExecutionPostRun, combined);
    new CPostRunObjectListChangeProcessCommand(
            operation(), CommandExecutionPostRun, combined, QString(),
            CPostRunObjectListChangeProcessCommand::ListChangeTypeObjectCreated);
    return OperationResultSuccess;
}

void CCombineInspectionsCommand::copyShapeWkt(
        const QSharedPointer<CPipeInspectionObject> &upstream,
        const QSharedPointer<CPipeInspectionObject> &downstream)
{
    m_inspectionRow.insert(
            SECINSP_SHAPE_WKT_COLUMN,
            WktParser::toMultiWkt({upstream->readValue(SECINSP_SHAPE_WKT_COLUMN).toString(),
                                   downstream->readValue(SECINSP_SHAPE_WKT_COLUMN).toString()}));
}

void CCombineInspectionsCommand::copyUpstreamObservations(
        const QSharedPointer<CPipeInspectionObject> &upstream, double combinedLength,
        const QString &inspectionId)
{
    const int count = upstream->observationCount();
    for (int i = 0; i < count; ++i) {
        const QSharedPointer<CPipeObservationObject> source = upstream->observation(i);
        if (!source)
            continue;
        Row row;
        copyObservationData(row, source->values());
        const QString observationId = CGuidHelper::createGuid();
        row.insert(SECOBS_PK_COLUMN, observationId);
        row.insert(SECOBS_INSPECTION_FK_COLUMN, inspectionId);
        row.insert(SECOBS_DISTANCETOGO_COLUMN,
                   combinedLength - source->readValue(SECOBS_DISTANCE_COLUMN).toDouble());
        m_observationRows.append(row);
        copyObservationMedia(*source, observationId);
    }
}

void CCombineInspectionsCommand::copyDownstreamObservations(
        const QSharedPointer<CPipeInspectionObject> &downstream, double pipeLength,
        const QString &inspectionId)
{
    ObservationTextProvider textProvider;
    textProvider.setCatalog(Catalogs::CatalogManager::instance()->getCatalog(
            downstream->readValue(QStringLiteral("INS_Catalog_REF")).toString()));
    for (int i = downstream->observationCount() - 1; i >= 0; --i) {
        const QSharedPointer<CPipeObservationObject> source = downstream->observation(i);
        if (!source)
            continue;
        const double distance = source->readValue(SECOBS_DISTANCE_COLUMN).toDouble();
        Row row;
        copyObservationData(row, source->values());
        const QString observationId = CGuidHelper::createGuid();
        row.insert(SECOBS_PK_COLUMN, observationId);
        row.insert(SECOBS_INSPECTION_FK_COLUMN, inspectionId);
        row.insert(SECOBS_REVERSEINSP_COLUMN, 1);
        row.insert(SECOBS_DISTANCE_COLUMN, pipeLength - distance);
        row.insert(SECOBS_DISTANCETOGO_COLUMN, distance);
        for (const QLatin1String &column :
             {SECOBS_CLOCKPOS1_COLUMN, SECOBS_CLOCKPOS2_COLUMN, SECOBS_BENDCLKH_COLUMN}) {
            const QVariant position = source->readValue(column);
            if (!position.isNull())
                row.insert(column, mirroredClockPosition(position.toInt()));
        }
        // A joint's angular deviation is the same seen from either end: the copied value stays.
        copyObservationMedia(*source, observationId);
        if (textProvider.catalog() && textProvider.catalog()->IsValid())
            row.insert(SECOBS_OBSERVATION_COLUMN,
                       textProvider.generateObservationTextForPipeObservation(
                               row, source->readValue(QStringLiteral("OBS_Code_REF")).toString()));
        else
            row.insert(SECOBS_OBSERVATION_COLUMN, QString());
        m_observationRows.append(row);
    }
}

void CCombineInspectionsCommand::copyObservationMedia(CPipeObservationObject &observation,
                                                      const QString &observationId)
{
    const auto append = [&](const CDomainObjectPointer &media) {
        Row row;
        copyObservationMediaData(row, media->values());
        row.insert(SECOBSMM_PK_COLUMN, CGuidHelper::createGuid());
        row.insert(SECOBSMM_OBSERVATION_FK_COLUMN, observationId);
        m_mediaRows.append(row);
    };
    if (observation.photoCount() > 0) {
        for (int slot : {2, 1}) {
            const CDomainObjectPointer photo = observation.photoBySlot(slot);
            if (photo)
                append(photo);
        }
    }
    const int videos = observation.videoCount();
    for (int i = 0; i < videos; ++i) {
        const CDomainObjectPointer video = observation.video(i);
        if (video)
            append(video);
    }
}

int CCombineInspectionsCommand::saveCombinedInspection()
{
    QSqlDatabase database = operation().runtimeData().databaseFromTableType(DBTableTypeSecInsp);
    const int sortOrder =
            CDBSortOrderHelper::getNewSortOrderValue(database, DBTableTypeSecInsp, m_pipe->id());
    // A failed query (logged) answers -1, which is stored: the inspection then lists first, and
    // the combination does not fail on its place in the list.
    m_inspectionRow.insert(SECINSP_SORTORDER_COLUMN, sortOrder);
    if (!CDatabaseIO::writeNewObjectToDatabase(DBTableTypeSecInsp, m_inspectionRow, database))
        return OperationResultInvalidData;
    for (const Row &row : qAsConst(m_observationRows)) {
        if (!CDatabaseIO::writeNewObjectToDatabase(DBTableTypeSecObs, row, database))
            return OperationResultInvalidData;
    }
    for (const Row &row : qAsConst(m_mediaRows)) {
        if (!CDatabaseIO::writeNewObjectToDatabase(DBTableTypeSecObsMm, row, database))
            return OperationResultInvalidData;
    }
    return OperationResultSuccess;
}

namespace {

QSharedPointer<CInclinationMeasurementObject> firstMeasurement(
        const QSharedPointer<CPipeInspectionObject> &inspection)
{
    return inspection->inclinationMeasurementCount() > 0 ? inspection->inclinationMeasurement(0)
                                                         : nullptr;
}

double measurementValue(const QSharedPointer<CInclinationMeasurementObject> &measurement,
                        const QString &column)
{
    return measurement ? measurement->readValue(column).toDouble() : 0.0;
}

} // namespace

void CCombineInspectionsCommand::combineInclinationMeasurements(const QString &inspectionId)
{
    const auto downstream = firstMeasurement(m_downstreamInspection);
    const auto upstream = firstMeasurement(m_upstreamInspection);
    if (!downstream && !upstream)
        return;
    const auto &model = downstream ? downstream : upstream;
    const QString measurementId = CGuidHelper::createGuid();
    Row row;
    row.insert(SECMES_PK_COLUMN, measurementId);
    row.insert(SECMES_TIMESTAMP_COLUMN, CDatabaseHelper::createTimeStamp());
    row.insert(SECMES_INSPECTION_FK_COLUMN, inspectionId);
    row.insert(SECMES_TYPE_COLUMN, QStringLiteral("INC"));
    for (const QLatin1String &column :
         {SECMES_JOB_FK_COLUMN, SECMES_X_AxisUnit_COLUMN, SECMES_Y_AxisUnit_COLUMN})
        row.insert(column, model->readValue(column));
    row.insert(SECMES_X_StartRef_COLUMN,
               downstream ? downstream->readValue(SECMES_X_StartRef_COLUMN) : QVariant(0));
    const double upstreamStart = measurementValue(upstream, SECMES_X_StartRef_COLUMN);
    const double upstreamEnd = measurementValue(upstream, SECMES_X_EndRef_COLUMN);
    const double downstreamStart = measurementValue(downstream, SECMES_X_StartRef_COLUMN);
    const double downstreamEnd = measurementValue(downstream, SECMES_X_EndRef_COLUMN);
    row.insert(SECMES_X_EndRef_COLUMN, upstreamEnd + downstreamEnd);
    row.insert(SECMES_Y_StartRef_COLUMN, downstream
                                                 ? downstream->readValue(SECMES_Y_StartRef_COLUMN)
                                                 : upstream->readValue(SECMES_Y_EndRef_COLUMN));
    row.insert(SECMES_Y_EndRef_COLUMN, upstream ? upstream->readValue(SECMES_Y_StartRef_COLUMN)
                                                : downstream->readValue(SECMES_Y_EndRef_COLUMN));
    QSqlDatabase database = operation().runtimeData().databaseFromTableType(DBTableTypeSecMes);
    row.insert(SECMES_SORTORDER_COLUMN,
               CDBSortOrderHelper::getNewSortOrderValue(database, DBTableTypeSecMes, m_pipe->id()));
    // Failures are logged where they happen; points of a measurement that is not there would
    // belong to nothing.
    if (!CDatabaseIO::writeNewObjectToDatabase(DBTableTypeSecMes, row, database))
        return;
    createMeasurementPoints(measurementId, upstreamStart, upstreamEnd, downstreamStart,
                            downstreamEnd);
}

void CCombineInspectionsCommand::createMeasurementPoints(const QString &measurementId,
                                                         double upstreamStart, double upstreamEnd,
                                                         double downstreamStart,
                                                         double downstreamEnd)
{
    const auto upstream = firstMeasurement(m_upstreamInspection);
    const auto downstream = firstMeasurement(m_downstreamInspection);
    const double length = m_pipeLength;
    const double gap = length - (upstreamEnd + downstreamEnd);
    QSqlDatabase database = operation().runtimeData().databaseFromTableType(DBTableTypeSecMes);
    int number = 1;
    const auto point = [&](double x, double y) {
        Row row;
        row.insert(SECMP_PK_COLUMN, CGuidHelper::createGuid());
        row.insert(SECMP_MEASUREMENT_FK_COLUMN, measurementId);
        row.insert(SECMP_X_Value_COLUMN, x);
        row.insert(SECMP_Y_Value_COLUMN, y);
        row.insert(SECMP_SORTORDER_COLUMN, number++);
        row.insert(SECMP_TIMESTAMP_COLUMN, CDatabaseHelper::createTimeStamp());
        // Every point is tried; one that cannot be written is logged by the write.
        CDatabaseIO::writeNewObjectToDatabase(DBTableTypeSecMP, row, database);
    };
    const auto zeroRun = [&](double x) {
        for (int i = 0; i < 4; ++i)
            point(x, 0.0);
    };
    const auto points = [](const QSharedPointer<CInclinationMeasurementObject> &measurement) {
        QList<QPair<double, double>> values;
        const int count = measurement->measurementPointCount();
        for (int i = 0; i < count; ++i) {
            const CDomainObjectPointer p = measurement->measurementPoint(i);
            if (p)
                values.append({p->readValue(SECMP_X_Value_COLUMN).toDouble(),
                               p->readValue(SECMP_Y_Value_COLUMN).toDouble()});
        }
        return values;
    };

    const bool upstreamStartsAtZero = qFuzzyCompare(upstreamStart, 0.0);
    if (!upstream || !upstreamStartsAtZero)
        zeroRun(0.0);
    if (upstream) {
        if (!upstreamStartsAtZero)
            zeroRun(upstreamStart - 0.0001);
        for (const auto &value : points(upstream))
            point(value.first, value.second);
        if (gap > 0) {
            zeroRun(upstreamEnd + 0.0001);
            if (downstream)
                zeroRun(upstreamEnd + gap - 0.0001);
        }
        if (!downstream) {
            zeroRun(length);
            return;
        }
    } else if (downstream) {
        zeroRun(length - downstreamEnd - 0.0001);
    }
    if (downstream) {
        const QList<QPair<double, double>> values = points(downstream);
        for (auto it = values.crbegin(); it != values.crend(); ++it)
            point(length - it->first, -it->second);
    }
    if (!qFuzzyCompare(length - downstreamStart, length)) {
        zeroRun(length - downstreamStart + 0.0001);
        zeroRun(length);
    }
}

} // namespace Tavrin::Database
