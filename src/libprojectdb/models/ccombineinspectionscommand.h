#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Tavrin::Database {

class CGenericPipeObject;
class CPipeInspectionObject;
class CPipeObservationObject;

// Joins a downstream and an upstream inspection of one pipe into a new inspection of the whole
// pipe: the upstream row with the observations of both (the downstream ones reversed), their
// media rows, the joined shape and one combined inclination measurement. The sources stay as
// they are. Runs on the executor thread inside the operation's project transaction; every write,
// the raised pipe length included, is undone when the combination fails. The inclination
// measurement is an addition: a row of it that cannot be written is logged and the combination
// stands.
class LIBPROJECTDB_EXPORT CCombineInspectionsCommand : public CDomainCommand
{
public:
    using Row = QHash<QString, QVariant>;

    CCombineInspectionsCommand(CDomainOperation &operation, CommandExecution execution,
                               const QSharedPointer<CGenericPipeObject> &pipe,
                               const QString &firstInspectionId, const QString &secondInspectionId);
    ~CCombineInspectionsCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return true; }
    bool needsMetaDBTransaction() const override { return false; }

    static void copyData(Row &target, const Row &source, const QStringList &excludedKeys);
    static void copyInspectionData(Row &target, const Row &source);
    static void copyObservationData(Row &target, const Row &source);
    static void copyObservationMediaData(Row &target, const Row &source);
    static void copyInclinationData(Row &target, const Row &source);
    // 12 stays 12, any other clock position v becomes 12 - v.
    static int mirroredClockPosition(int position);

    void copyShapeWkt(const QSharedPointer<CPipeInspectionObject> &upstream,
                      const QSharedPointer<CPipeInspectionObject> &downstream);
    void copyUpstreamObservations(const QSharedPointer<CPipeInspectionObject> &upstream,
                                  double combinedLength, const QString &inspectionId);
    void copyDownstreamObservations(const QSharedPointer<CPipeInspectionObject> &downstream,
                                    double pipeLength, const QString &inspectionId);
    void copyObservationMedia(CPipeObservationObject &observation, const QString &observationId);
    int saveCombinedInspection();
    void combineInclinationMeasurements(const QString &inspectionId);
    void createMeasurementPoints(const QString &measurementId, double upstreamStart,
                                 double upstreamEnd, double downstreamStart, double downstreamEnd);

private:
    QSharedPointer<CGenericPipeObject> m_pipe;
    QString m_firstInspectionId;
    QString m_secondInspectionId;
    Row m_inspectionRow;
    QList<Row> m_observationRows;
    QList<Row> m_mediaRows;
    QSharedPointer<CPipeInspectionObject> m_upstreamInspection;
    QSharedPointer<CPipeInspectionObject> m_downstreamInspection;
    // The pipe's length once raised to the combined length: the pipe object only learns it after
    // the operation.
    double m_pipeLength = 0.0;
};

} // namespace Tavrin::Database
