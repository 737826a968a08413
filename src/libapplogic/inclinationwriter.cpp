#include "libapplogic/inclinationwriter.h"

#include "liblogging/clogger.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/tasks/async.h"

#include <QDateTime>

#include <cfloat>
#include <cmath>

namespace Tavrin::AppLogic {

using namespace Tavrin::Database;

namespace {

const QString logSource = QStringLiteral("Tavrin::AppLogic::InclinationWriter");

// Set by the first inclination of a run after program start, then follows the larger changes.
bool referenceSet = false;
float referenceInclination = 0.0f;

void logError(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error, logSource, text);
}

// The value as the point table has always kept it: six significant digits.
double sixDigits(float value)
{
    return QString::number(double(value), 'g', 6).toDouble();
}

CProjectDBAccessManager &accessManager()
{
    return *CDatabaseLibrary::dbAccessManager();
}

} // namespace

InclinationWriter::InclinationWriter(QObject *parent)
    : QObject(parent), m_runner(std::make_unique<Shared::Async>(Shared::Async::Queued))
{ }

InclinationWriter::~InclinationWriter()
{
    // Points held behind a record operation still go to the file, and so do the record
    // operations queued behind it (the end values of a run stopped just before the program
    // ends): the access manager runs what it was handed after this writer is gone.
    startHeldStatements();
    // The queued record operations follow the points, as they would have while the writer
    // lived: the two run on different connections, and overlapping writes lock each other out.
    m_runner->waitDone();
    while (CDatabaseLibrary::dbAccessManager() && !m_recordOperations.isEmpty())
        m_recordOperations.takeFirst()();
}

void InclinationWriter::resetReferenceInclination()
{
    referenceSet = false;
    referenceInclination = 0.0f;
}

void InclinationWriter::setInspection(const QSharedPointer<CPipeInspectionObject> &inspection)
{
    if (!inspection) {
        if (isMeasurementPending())
            stopMeasurement();
        cancelAwaitedStart();
    }
    m_inspection = inspection;
}

// A start whose record is still on its way no longer begins a run once that record comes:
// the crawler may be in another pipe by then.
void InclinationWriter::cancelAwaitedStart()
{
    m_startAwaited = false;
    m_restartedWhileAwaited = false;
}

bool InclinationWriter::isMeasurementPending() const
{
    return m_pending && m_measurement;
}

bool InclinationWriter::activeInspHasInclinationMeasurement() const
{
    return m_inspection && m_inspection->inclinationMeasurementCount() > 0;
}

void InclinationWriter::startMeasurement(MeasurementDirection direction)
{
    m_direction = direction;
    m_lastWrittenDistance = direction == MeasurementDirectionForward ? FLT_MIN : FLT_MAX;
    if (!m_inspection) {
        logError(QStringLiteral("Inspection is null, cannot start measurement."));
        return;
    }
    if (direction != MeasurementDirectionForward && direction != MeasurementDirectionBackward) {
        logError(QStringLiteral("Unknown measurement direction."));
        return;
    }
    // The record belongs to the project's first job: a project without one cannot take it.
    const QSharedPointer<CProjectObject> project =
            CDomainObject::projectFromObject(m_inspection.staticCast<CDomainObject>());
    if (!project || project->jobCount() < 1 || !project->job(0)) {
        logError(QStringLiteral("The project of the inspection has no job, cannot start "
                                "measurement: ")
                 + m_inspection->id());
        return;
    }
    m_stopCondition = direction == MeasurementDirectionForward
                              ? &InclinationWriter::forwardInclinationStopCondition
                              : &InclinationWriter::backwardInclinationStopCondition;
    m_extremeDistance = m_currentDistance;

    if (m_inspection->inclinationMeasurementCount() < 1) {
        // The record asked for by an earlier start is still on its way: the run takes that one,
        // with this start's values.
        if (m_recordInspection == m_inspection) {
            m_startAwaited = true;
            m_restartedWhileAwaited = true;
            m_startDistance = m_currentDistance;
            m_startInclination = m_currentInclination;
            return;
        }
        createInclinationMeasurement(project->job(0)->id());
        return;
    }
    m_measurement = m_inspection->inclinationMeasurement(0);
    updateMeasurement(m_currentDistance, m_currentInclination);
    deleteExistingMeasurementPoints();
    m_pending = true;
    emit inclinationPendingChanged();
}

void InclinationWriter::createInclinationMeasurement(const QString &jobId)
{
    // A record still awaited for another inspection no longer starts the run.
    m_creationOperationId = 4294967295u;
    m_recordInspection = m_inspection;
    m_startAwaited = true;
    m_restartedWhileAwaited = false;
    connect(&accessManager(), &CProjectDBAccessManager::objectCreated, this,
            &InclinationWriter::onInclinationMeasurementCreated, Qt::UniqueConnection);
    // The unit the section counter gives its distances in: a project that names none takes the
    // device's, which the project's own locale data leaves unknown.
    const QString unit = Shared::CLocaleSupport::getDistanceUnit() == Base::Feet
                                 ? QStringLiteral("ft")
                                 : QStringLiteral("m");
    QHash<QString, QVariant> values;
    values.insert(SECMES_PK_COLUMN, CGuidHelper::createGuid());
    values.insert(SECMES_JOB_FK_COLUMN, jobId);
    values.insert(SECMES_INSPECTION_FK_COLUMN, m_inspection->id());
    values.insert(SECMES_TYPE_COLUMN, QStringLiteral("INC"));
    values.insert(SECMES_X_AxisUnit_COLUMN, unit);
    values.insert(SECMES_X_StartRef_COLUMN, m_currentDistance);
    values.insert(SECMES_Y_AxisUnit_COLUMN, unit);
    values.insert(SECMES_Y_StartRef_COLUMN, m_currentInclination);
    CDomainObjectChangeSet changeSet;
    changeSet.writeValues(ObjectTypeInclinationMeasurement, values);
    const QSharedPointer<CPipeInspectionObject> inspection = m_inspection;
    queueRecordOperation([this, inspection, changeSet]() {
        const OperationId id = accessManager().createObject(ObjectTypeInclinationMeasurement,
                                                            inspection, changeSet);
        if (inspection != m_recordInspection)
            return id;
        m_creationOperationId = id;
        if (id == 0) {
            m_recordInspection.reset();
            cancelAwaitedStart();
            logError(QStringLiteral("Failed to create SECMES record for inspection: ")
                     + inspection->id());
        }
        return id;
    });
}

void InclinationWriter::onInclinationMeasurementCreated(OperationId operationId, Error error,
                                                        CDomainObjectPointer object)
{
    // Creations of this writer run one at a time as its record operation; one that was
    // replaced by a start on another inspection only frees the queue, and one whose start was
    // called off makes the record without a run.
    if (operationId == 0 || operationId != m_recordOperation)
        return;
    if (operationId == m_creationOperationId) {
        m_creationOperationId = 4294967295u;
        const QSharedPointer<CPipeInspectionObject> inspection = m_recordInspection;
        m_recordInspection.reset();
        if (error != 0 || !object) {
            logError(QStringLiteral("Failed to create SECMES record for inspection: ")
                     + (inspection ? inspection->id() : QString()));
        } else if (m_startAwaited) {
            m_measurement = object;
            if (m_restartedWhileAwaited)
                updateMeasurement(m_startDistance, m_startInclination);
            m_pending = true;
            emit inclinationPendingChanged();
        }
        cancelAwaitedStart();
    }
    if (m_recordOperations.isEmpty() && m_recordInspection.isNull())
        disconnect(&accessManager(), &CProjectDBAccessManager::objectCreated, this,
                   &InclinationWriter::onInclinationMeasurementCreated);
    recordOperationDone(operationId);
}

void InclinationWriter::onRecordWritten(OperationId operationId, Error error)
{
    if (operationId != m_recordOperation || operationId == 0)
        return;
    if (error != 0)
        logError(QStringLiteral("Failed to write the SECMES record, error: ")
                 + QString::number(int(error)));
    recordOperationDone(operationId);
}

void InclinationWriter::queueRecordOperation(const std::function<OperationId()> &operation)
{
    m_recordOperations.append(operation);
    startNextRecordOperation();
}

void InclinationWriter::startNextRecordOperation()
{
    while (m_recordOperation == 0 && m_statementsRunning == 0 && !m_recordOperations.isEmpty()) {
        connect(&accessManager(), &CProjectDBAccessManager::objectChangeSetWritten, this,
                &InclinationWriter::onRecordWritten, Qt::UniqueConnection);
        // 0: nothing to write (no signal follows).
        m_recordOperation = m_recordOperations.takeFirst()();
    }
    if (m_recordOperation == 0 && m_recordOperations.isEmpty())
        startHeldStatements();
}

void InclinationWriter::recordOperationDone(OperationId operationId)
{
    if (operationId != m_recordOperation)
        return;
    m_recordOperation = 0;
    // Points that waited go first; a further record operation follows once they are done.
    if (!m_heldStatements.isEmpty())
        startHeldStatements();
    else
        startNextRecordOperation();
}

void InclinationWriter::updateMeasurement(float startDistance, float startInclination)
{
    m_measurement->updateValue(SECMES_X_StartRef_COLUMN, startDistance);
    m_measurement->updateValue(SECMES_Y_StartRef_COLUMN, startInclination);
    const CDomainObjectPointer record = m_measurement;
    queueRecordOperation([record]() { return accessManager().updateObject(record, -1); });
}

void InclinationWriter::stopMeasurement()
{
    if (!isMeasurementPending()) {
        cancelAwaitedStart();
        return;
    }
    endRun();
}

void InclinationWriter::endRun()
{
    m_direction = MeasurementDirectionNone;
    m_pending = false;
    finalizeInclinationMeasurement();
    clear();
    emit inclinationPendingChanged();
}

void InclinationWriter::finalizeInclinationMeasurement()
{
    m_measurement->updateValue(SECMES_X_EndRef_COLUMN, m_currentDistance);
    m_measurement->updateValue(SECMES_Y_EndRef_COLUMN, m_currentInclination);
    const CDomainObjectPointer record = m_measurement;
    queueRecordOperation([record]() { return accessManager().updateObject(record, -1); });
}

void InclinationWriter::clear()
{
    m_measurement.reset();
    m_pointCounter = 0;
}

void InclinationWriter::onInclinationChanged(float inclinationY)
{
    // A reading that is no number would write a point no chart can place.
    const double slope = std::tan(double(inclinationY) * 0.017453292) * 100.0;
    if (!std::isfinite(slope))
        return;
    m_currentInclination = float(slope);
    if (!isMeasurementPending())
        return;
    if (!referenceSet) {
        referenceSet = true;
        referenceInclination = m_currentInclination;
    }
    if (std::fabs(referenceInclination - m_currentInclination) <= 0.4f)
        return;
    if (std::fabs(m_lastWrittenDistance - m_currentDistance) > m_minimumDistanceStep)
        writeMeasurementPoint();
    referenceInclination = m_currentInclination;
}

void InclinationWriter::onDistanceChanged(float distance)
{
    if (!std::isfinite(distance))
        return;
    if (!isMeasurementPending()) {
        m_currentDistance = distance;
        return;
    }
    switch ((this->*m_stopCondition)(double(distance))) {
    case StopNewExtreme:
        m_currentDistance = distance;
        if (std::fabs(distance - m_lastWrittenDistance) > m_minimumDistanceStep)
            writeMeasurementPoint();
        break;
    case StopEnd:
        m_currentDistance = distance;
        stopMeasurement();
        break;
    default:
        break;
    }
}

int InclinationWriter::forwardInclinationStopCondition(double distance)
{
    if (double(m_extremeDistance) < distance) {
        m_extremeDistance = float(distance);
        return StopNewExtreme;
    }
    return StopIgnored;
}

int InclinationWriter::backwardInclinationStopCondition(double distance)
{
    if (distance <= 0.0)
        return StopEnd;
    if (double(m_extremeDistance) > distance) {
        m_extremeDistance = float(distance);
        return StopNewExtreme;
    }
    return StopIgnored;
}

void InclinationWriter::writeMeasurementPoint()
{
    ++m_pointCounter;
    // Every value is bound: the measurement id comes from the project database.
    QMap<QString, QVariant> values;
    values.insert(QStringLiteral(":pk"), CGuidHelper::createGuid());
    values.insert(QStringLiteral(":measurement"), m_measurement->id());
    values.insert(QStringLiteral(":x"), sixDigits(m_currentDistance));
    values.insert(QStringLiteral(":y"), sixDigits(m_currentInclination));
    values.insert(QStringLiteral(":sort"), m_pointCounter);
    values.insert(QStringLiteral(":time"),
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    runStatement(QStringLiteral("INSERT INTO SECMP(MP_PK, MP_Measurement_FK, MP_X_Value, "
                                "MP_Y_Value, MP_SortOrder, MP_TimeStamp) VALUES (:pk, "
                                ":measurement, :x, :y, :sort, :time)"),
                 values);
    m_lastWrittenDistance = m_currentDistance;
}

void InclinationWriter::deleteExistingMeasurementPoints()
{
    QMap<QString, QVariant> values;
    values.insert(QStringLiteral(":measurement"), m_measurement->id());
    runStatement(QStringLiteral("DELETE FROM SECMP WHERE MP_Measurement_FK=:measurement"), values);
}

void InclinationWriter::runStatement(const QString &statement,
                                     const QMap<QString, QVariant> &values)
{
    // The measurement's own project, named now: another loaded project may be the one the data
    // role names, and a held statement must not follow a later inspection elsewhere.
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(m_measurement);
    if (!project || project->databaseFileName().isEmpty()) {
        logError(QStringLiteral("The inclination measurement has no project database, the "
                                "statement is not run"));
        return;
    }
    const Statement held{project->databaseFileName(), statement, values};
    if (m_recordOperation != 0 || !m_recordOperations.isEmpty()) {
        m_heldStatements.append(held);
        return;
    }
    startStatement(held);
}

void InclinationWriter::startStatement(const Statement &statement)
{
    ++m_statementsRunning;
    m_runner->run<SqlResult>(
            SqlUserTask::createAsyncTask(statement.text, statement.values, statement.database),
            this, &InclinationWriter::onStatementDone);
}

void InclinationWriter::startHeldStatements()
{
    const auto held = m_heldStatements;
    m_heldStatements.clear();
    for (const Statement &statement : held)
        startStatement(statement);
}

void InclinationWriter::onStatementDone(const SqlResult &result)
{
    if (!result.isValid())
        logError(QStringLiteral("Failed to write an inclination point: ") + result.error().text());
    if (--m_statementsRunning == 0)
        startNextRecordOperation();
}

} // namespace Tavrin::AppLogic
