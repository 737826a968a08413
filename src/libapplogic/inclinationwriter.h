#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/sql/databaseerror.h"
#include "libprojectdb/operations/operationtypes.h"

#include <QObject>
#include <QSharedPointer>

#include <memory>

namespace Tavrin::Database {
class CPipeInspectionObject;
} // namespace Tavrin::Database

namespace Tavrin::Shared {
class Async;
} // namespace Tavrin::Shared

namespace Tavrin::AppLogic {

// Records the inclination measurement of the active pipe inspection while the crawler moves:
// one "INC" record with start and end values and its points. Lives on the GUI thread; the point
// statements run one after another on the shared pool through the writer's own runner.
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

private:
    void createInclinationMeasurement(const QString &jobId);
    void updateMeasurement();
    void finalizeInclinationMeasurement();
    void deleteExistingMeasurementPoints();
    void writeMeasurementPoint();
    void clear();
    void endRun();
    void runStatement(const QString &statement, const QMap<QString, QVariant> &values);

    int (InclinationWriter::*m_stopCondition)(double) = nullptr;
    QSharedPointer<Database::CPipeInspectionObject> m_inspection;
    Database::CDomainObjectPointer m_measurement;
    float m_currentInclination = 0.0f;
    float m_currentDistance = 0.0f;
    float m_extremeDistance = 0.0f;
    float m_lastWrittenDistance = 0.0f;
    MeasurementDirection m_direction = MeasurementDirectionNone;
    Database::OperationId m_creationOperationId = 4294967295u;
    bool m_pending = false;
    float m_minimumDistanceStep = 0.025f;
    std::unique_ptr<Shared::Async> m_runner;
    unsigned int m_pointCounter = 0;
};

} // namespace Tavrin::AppLogic
