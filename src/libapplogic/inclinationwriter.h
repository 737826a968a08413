#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/sql/databaseerror.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QVariant>

#include <functional>
#include <memory>

namespace Tavrin::Database {
class CPipeInspectionObject;
class SqlResult;
} // namespace Tavrin::Database

namespace Tavrin::Shared {
class Async;
} // namespace Tavrin::Shared

namespace Tavrin::AppLogic {

// Records the inclination measurement of the active pipe inspection while the crawler moves:
// one "INC" record with start and end values and its points. Lives on the GUI thread; the point
// statements run one after another on the shared pool through the writer's own runner.
// Record operations (creation, start and end values) and point statements never overlap: an
// operation that reads before it writes is refused while another connection writes the file.
class LIBAPPLOGIC_EXPORT InclinationWriter : public QObject
{
    Q_OBJECT

public:
    enum MeasurementDirection {
        MeasurementDirectionNone = 0,
        MeasurementDirectionForward = 1,
        MeasurementDirectionBackward = 2,
    };

    // Results of the stop conditions.
    enum StopResult { StopNewExtreme = 0, StopIgnored = 1, StopEnd = 2 };

    explicit InclinationWriter(QObject *parent = nullptr);
    ~InclinationWriter() override;

    void setInspection(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection);
    void startMeasurement(MeasurementDirection direction);
    void stopMeasurement();
    bool isMeasurementPending() const;
    MeasurementDirection measurementDirection() const { return m_direction; }
    bool activeInspHasInclinationMeasurement() const;
    // The last distance the section counter reported.
    float currentDistance() const { return m_currentDistance; }
    // The last inclination the crawler reported, as a slope in percent.
    float currentInclination() const { return m_currentInclination; }

    int backwardInclinationStopCondition(double distance);
    int forwardInclinationStopCondition(double distance);

    // The reference inclination is one value per process; tests start from a fresh one.
    static void resetReferenceInclination();

signals:
    void inclinationPendingChanged();

public slots:
    void onInclinationChanged(float inclinationY);
    void onDistanceChanged(float distance);
    void onInclinationMeasurementCreated(Tavrin::Database::OperationId operationId,
                                         Tavrin::Database::Error error,
                                         Tavrin::Database::CDomainObjectPointer object);
    void onRecordWritten(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error);

private:
    void createInclinationMeasurement(const QString &jobId);
    void updateMeasurement(float startDistance, float startInclination);
    void finalizeInclinationMeasurement();
    void deleteExistingMeasurementPoints();
    void writeMeasurementPoint();
    void clear();
    void endRun();
    void cancelAwaitedStart();
    // A statement on the database file of the measurement's project.
    struct Statement
    {
        QString database;
        QString text;
        QMap<QString, QVariant> values;
    };

    void runStatement(const QString &statement, const QMap<QString, QVariant> &values);
    void startStatement(const Statement &statement);
    void onStatementDone(const Tavrin::Database::SqlResult &result);
    // Queues a record operation; it starts once no statement and no other operation runs.
    void queueRecordOperation(const std::function<Database::OperationId()> &operation);
    void startNextRecordOperation();
    void recordOperationDone(Database::OperationId operationId);
    void startHeldStatements();

    int (InclinationWriter::*m_stopCondition)(double) = nullptr;
    QSharedPointer<Database::CPipeInspectionObject> m_inspection;
    Database::CDomainObjectPointer m_measurement;
    float m_currentInclination = 0.0f;
    float m_currentDistance = 0.0f;
    float m_extremeDistance = 0.0f;
    float m_lastWrittenDistance = 0.0f;
    MeasurementDirection m_direction = MeasurementDirectionNone;
    Database::OperationId m_creationOperationId = 4294967295u;
    // The inspection whose record is being created; whether a start waits for that record, and
    // the values of a later start on it.
    QSharedPointer<Database::CPipeInspectionObject> m_recordInspection;
    bool m_startAwaited = false;
    bool m_restartedWhileAwaited = false;
    float m_startDistance = 0.0f;
    float m_startInclination = 0.0f;
    bool m_pending = false;
    float m_minimumDistanceStep = 0.025f;
    std::unique_ptr<Shared::Async> m_runner;
    unsigned int m_pointCounter = 0;
    int m_statementsRunning = 0;
    Database::OperationId m_recordOperation = 0;
    QList<std::function<Database::OperationId()>> m_recordOperations;
    QList<Statement> m_heldStatements;
};

} // namespace Tavrin::AppLogic
