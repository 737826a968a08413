#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {

class CDBChangeRecorder;
class CNodeInspectionObject;
class CPipeInspectionObject;
class CPipeObservationObject;

// Remaining distances of observations, inspected lengths and pipe lengths after an observation
// was added, moved or deleted or an inspection deleted. Changes are recorded for the calling
// command to write. Stateless; runs on the caller's thread, lists load on it on demand.
class LIBPROJECTDB_EXPORT CDBDistanceHelper
{
public:
    CDBDistanceHelper() = delete;

    static double calcInspectionLength(CPipeInspectionObject &inspection);
    static double calcDistanceBetweenObservations(CPipeInspectionObject &inspection, int a, int b);
    static double calcHypotheticalInspectionLengthUponAddition(CPipeInspectionObject &inspection,
                                                               double distance);
    static double calcHypotheticalInspectionLengthUponDeletion(CPipeInspectionObject &inspection,
                                                               int index);

    static bool updateDistancesAfterObservationAddition(
            const QString &observationId, double distance,
            const QSharedPointer<CPipeInspectionObject> &inspection, CDBChangeRecorder &recorder);
    static bool updateDepthsAfterObservationAddition(
            const QString &observationId, double depth,
            const QSharedPointer<CNodeInspectionObject> &inspection, CDBChangeRecorder &recorder);
    // A pipe's length only ever grows here.
    static bool updateSectionLengthUponInspectionLengthChange(
            const QSharedPointer<CPipeInspectionObject> &inspection, double length,
            CDBChangeRecorder &recorder);
    static bool updateDistancesUponObservationDeletion(
            const QSharedPointer<CPipeObservationObject> &observation, CDBChangeRecorder &recorder);
    static bool updateSectionLengthUponInspectionDeletion(
            const QSharedPointer<CPipeInspectionObject> &inspection, CDBChangeRecorder &recorder);

    // Equal within a relative tolerance of 1e-12; 0 equals only 0.
    static bool lengthsDiffer(double a, double b);
};

} // namespace Tavrin::Database
