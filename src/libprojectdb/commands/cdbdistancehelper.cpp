/*
 * Keeps three derived lengths in step: the remaining distance of observations, the inspected
 * length of their inspection and the length of the pipe. The calc functions work out a length from
 * the observation list, and the update functions record what follows from it, from observations up
 * to inspection and pipe. Nothing is written here: changes go to the recorder. A false result can
 * come after some changes were already recorded, so the caller has to heed it before writing them.
 */
#include "libprojectdb/commands/cdbdistancehelper.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/schema/tablecolumns.h"

#include <QtMath>

#include <algorithm>

namespace Tavrin::Database {

namespace {

// A missing observation counts as distance 0 instead of stopping the calculation.
double observationDistanceAt(CPipeInspectionObject &inspection, int index)
{
    const QSharedPointer<CPipeObservationObject> observation = inspection.observation(index);
    return observation ? observation->distanceValue() : 0.0;
}

// Reads the stored value, not a pending edit; an empty column converts to 0.
double storedLengthValue(const CDomainObjectPointer &object, const QString &column)
{
    return object->readOriginalValue(column).toDouble();
}

// Every observation of the list gets its remaining distance (depth) against the length.
void recordRemaining(CDBChangeRecorder &recorder, const CDomainObjectList &observations,
                     ObjectType type, const QString &column, const QString &toGoColumn,
                     double length, int skipIndex = -1)
{
    // With a length of 50, an observation stored at 12 gets 38 to go. The skipped index refers to
    // this same list, so the caller has to take it from the same order.
    for (int i = 0; i < observations.size(); ++i) {
        if (i == skipIndex || !observations.at(i))
            continue;
        const CDomainObjectPointer &observation = observations.at(i);
        recorder.addObjectValueChange(type, observation->id(), toGoColumn,
                                      length - storedLengthValue(observation, column));
    }
}

// The longest other inspection of the pipe, or the start value; false without pipe or list.
bool longestOtherInspection(const QSharedPointer<CPipeInspectionObject> &inspection, double start,
                            CDomainObjectPointer &pipe, double &length)
{
    pipe = inspection ? inspection->parentObject() : CDomainObjectPointer();
    if (!pipe)
        return false;
    const CDomainObjectListPointer inspections =
            pipe->requestObjectList(ObjectListTypePipeInspections);
    if (!inspections)
        return false;
    length = start;
    // The inspection's own entry still holds its old length and is left out; the start value
    // stands in for it. When the inspection is not in the list, indexOf gives -1 and every entry
    // is compared.
    const int own = inspections->indexOf(inspection.staticCast<CDomainObject>());
    for (int i = 0; i < inspections->size(); ++i) {
        // A start of 40 with other inspections of 35 and 52 gives 52.
        if (i != own && inspections->at(i))
            length = std::max(
                    length, storedLengthValue(inspections->at(i), SECINSP_INSPECTEDLENGTH_COLUMN));
    }
    return true;
}

// Against the stored length: one the operator typed and has not saved is not what the row
// holds, and comparing with it could shorten the stored pipe.
void growPipe(const CDomainObjectPointer &pipe, double length, CDBChangeRecorder &recorder)
{
    // Only a shorter pipe gets a record; an equal or longer one is left alone.
    if (storedLengthValue(pipe, SECTION_LENGTH_COLUMN) < length)
        recorder.addObjectValueChange(pipe->objectType(), pipe->id(), SECTION_LENGTH_COLUMN,
                                      length);
}

} // namespace

bool CDBDistanceHelper::lengthsDiffer(double a, double b)
{
    // The difference is scaled instead of dividing by a length, so 0 needs no special case:
    // against 0 the right side is 0 and any difference counts. For 0.1 + 0.2 and 0.3 the
    // difference of about 5.6e-17 becomes 5.6e-5, below 0.3, so they count as equal.
    return qAbs(a - b) * 1e12 > std::min(qAbs(a), qAbs(b));
}

// Measures from the first to the last observation and so expects the list in order of distance:
// first at 2 and last at 30 give 28. A single observation counts from 0.
double CDBDistanceHelper::calcInspectionLength(CPipeInspectionObject &inspection)
{
    const int count = inspection.observationCount();
    if (count == 0)
        return 0.0;
    if (count == 1)
        return qAbs(observationDistanceAt(inspection, 0));
    return qAbs(observationDistanceAt(inspection, count - 1)
                - observationDistanceAt(inspection, 0));
}

// Gives 0 when either index has no observation, which callers cannot tell from two observations at
// the same place.
double CDBDistanceHelper::calcDistanceBetweenObservations(CPipeInspectionObject &inspection, int a,
                                                          int b)
{
    const QSharedPointer<CPipeObservationObject> first = inspection.observation(a);
    const QSharedPointer<CPipeObservationObject> second = inspection.observation(b);
    if (!first || !second)
        return 0.0;
    return qAbs(first->distanceValue() - second->distanceValue());
}

// Tells how long the inspection would be with one more observation at the given distance, without
// changing it. Only the first and last entries are compared, so the list has to be in order of
// distance.
double CDBDistanceHelper::calcHypotheticalInspectionLengthUponAddition(
        CPipeInspectionObject &inspection, double distance)
{
    const int count = inspection.observationCount();
    if (count == 0)
        return qAbs(distance);
    // The length runs from the start of the pipe: it covers the farthest observation's distance
    // too, so no remaining distance turns negative.
    const double first = qAbs(observationDistanceAt(inspection, 0));
    if (count == 1)
        return std::max(first, qAbs(distance));
    const double last = qAbs(observationDistanceAt(inspection, count - 1));
    // With observations at 5 and 30, a new one at 10 gives 30, not the 25 between them, and a new
    // one at 45 gives 45.
    return std::max({qAbs(distance), calcDistanceBetweenObservations(inspection, 0, count - 1),
                     first, last});
}

// Expects the observation to be still in the list, as the count includes it. Removing the only one
// leaves 0, and removing one of two leaves the distance of the other.
double CDBDistanceHelper::calcHypotheticalInspectionLengthUponDeletion(
        CPipeInspectionObject &inspection, int index)
{
    const int count = inspection.observationCount();
    if (count < 2)
        return 0.0;
    if (count == 2)
        return qAbs(observationDistanceAt(inspection, index == 0 ? 1 : 0));
    // An inner observation does not bound the length, so the present value is returned unaltered;
    // the deletion update depends on that to find that nothing changed.
    if (index != 0 && index != count - 1)
        return inspection.inspectedLength();
    // As for an addition: the length runs from the start of the pipe and covers the farthest
    // observation left, so no remaining distance turns negative.
    const int first = index == 0 ? 1 : 0;
    // These are the ends of the list once the entry is gone. Deleting the last of 0, 10 and 30
    // leaves indexes 0 and 1, and the length becomes 10.
    const int last = index == 0 ? count - 1 : count - 2;
    return std::max({calcDistanceBetweenObservations(inspection, first, last),
                     qAbs(observationDistanceAt(inspection, first)),
                     qAbs(observationDistanceAt(inspection, last))});
}

// Other observations are touched only when the inspected length changes. With observations at 0
// and 30 and a length of 30, a new one at 12 records just its own 18 to go; a new one at 45 sets
// the length to 45, gives the one at 30 a rest of 15 and may lengthen the pipe.
bool CDBDistanceHelper::updateDistancesAfterObservationAddition(
        const QString &observationId, double distance,
        const QSharedPointer<CPipeInspectionObject> &inspection, CDBChangeRecorder &recorder)
{
    if (!inspection)
        return false;
    const double length = inspection->inspectedLength();
    const double hypothetical = calcHypotheticalInspectionLengthUponAddition(*inspection, distance);
    bool result = true;
    if (lengthsDiffer(hypothetical, length)) {
        const CDomainObjectListPointer observations =
                inspection->requestObjectList(ObjectListTypePipeObservations);
        if (!observations) {
            result = false;
        } else {
            // One record for each listed observation and one for the inspection's length.
            recorder.reserveValueChangeRecords(observations->size() + 1);
            recordRemaining(recorder, *observations, ObjectTypePipeObservation,
                            SECOBS_DISTANCE_COLUMN, SECOBS_DISTANCETOGO_COLUMN, hypothetical);
            recorder.addObjectValueChange(ObjectTypePipeInspection, inspection->id(),
                                          SECINSP_INSPECTEDLENGTH_COLUMN, hypothetical);
            result = updateSectionLengthUponInspectionLengthChange(inspection, hypothetical,
                                                                   recorder);
        }
    }
    // Recorded whether or not the length changed, and after the loop over the list. It is also
    // recorded when that list could not be loaded, though the result is then false.
    recorder.addObjectValueChange(ObjectTypePipeObservation, observationId,
                                  SECOBS_DISTANCETOGO_COLUMN, hypothetical - distance);
    return result;
}

// The node counterpart of the distance update, with no step for a parent's length. With a length
// of 3, a new depth of 4.5 raises the length to 4.5, an observation stored at 1 gets 3.5 to go and
// the new one gets 0.
bool CDBDistanceHelper::updateDepthsAfterObservationAddition(
        const QString &observationId, double depth,
        const QSharedPointer<CNodeInspectionObject> &inspection, CDBChangeRecorder &recorder)
{
    if (!inspection)
        return false;
    const double length = inspection->readValue(NODINSP_INSPECTEDLENGTH_COLUMN).toDouble();
    // The comparison starts from the present length, so a new observation can deepen the
    // inspection but never make it shallower.
    const double deepest = std::max(length, qAbs(depth));
    bool result = true;
    if (lengthsDiffer(deepest, length)) {
        const CDomainObjectListPointer observations =
                inspection->requestObjectList(ObjectListTypeNodeObservations);
        if (!observations) {
            result = false;
        } else {
            recorder.reserveValueChangeRecords(observations->size() + 1);
            recordRemaining(recorder, *observations, ObjectTypeNodeObservation, NODOBS_DEPTH_COLUMN,
                            NODOBS_DEPTHTOGO_COLUMN, deepest);
            recorder.addObjectValueChange(ObjectTypeNodeInspection, inspection->id(),
                                          NODINSP_INSPECTEDLENGTH_COLUMN, deepest);
        }
    }
    recorder.addObjectValueChange(ObjectTypeNodeObservation, observationId, NODOBS_DEPTHTOGO_COLUMN,
                                  deepest - depth);
    return result;
}

// The new length is passed in because the row still holds the old one. It competes with the stored
// lengths of the pipe's other inspections, and the longest is compared with the pipe.
bool CDBDistanceHelper::updateSectionLengthUponInspectionLengthChange(
        const QSharedPointer<CPipeInspectionObject> &inspection, double length,
        CDBChangeRecorder &recorder)
{
    CDomainObjectPointer pipe;
    double longest = 0.0;
    if (!longestOtherInspection(inspection, length, pipe, longest))
        return false;
    growPipe(pipe, longest, recorder);
    return true;
}

// Has to run before the observation leaves the list: its index and the count both refer to the
// list that still contains it.
bool CDBDistanceHelper::updateDistancesUponObservationDeletion(
        const QSharedPointer<CPipeObservationObject> &observation, CDBChangeRecorder &recorder)
{
    const CDomainObjectPointer parent =
            observation ? observation->parentObject() : CDomainObjectPointer();
    if (!parent)
        return false;
    // A pipe observation under a node inspection has no distances to keep.
    const QSharedPointer<CPipeInspectionObject> inspection =
            CastObject<CPipeInspectionObject>(parent, ObjectTypePipeInspection);
    if (!inspection)
        return true;
    const int index = inspection->indexOfObservation(observation);
    const double length = inspection->inspectedLength();
    const double hypothetical = calcHypotheticalInspectionLengthUponDeletion(*inspection, index);
    // An exact comparison is enough here, since deleting an inner observation returns the very
    // same value. Only a change at either end goes on to rewrite the remaining distances.
    if (hypothetical == length)
        return true;
    const CDomainObjectListPointer observations =
            inspection->requestObjectList(ObjectListTypePipeObservations);
    if (!observations)
        return false;
    // The deleted observation is skipped, so no change is recorded for a row that is going away.
    recordRemaining(recorder, *observations, ObjectTypePipeObservation, SECOBS_DISTANCE_COLUMN,
                    SECOBS_DISTANCETOGO_COLUMN, hypothetical, index);
    recorder.addObjectValueChange(ObjectTypePipeInspection, inspection->id(),
                                  SECINSP_INSPECTEDLENGTH_COLUMN, hypothetical);
    return updateSectionLengthUponInspectionLengthChange(inspection, hypothetical, recorder);
}

// Starts from 0, so the deleted inspection's own length plays no part. Others of 20 and 35
// lengthen a pipe of 30 to 35, while a pipe of 60 stays at 60: deleting never shortens it.
bool CDBDistanceHelper::updateSectionLengthUponInspectionDeletion(
        const QSharedPointer<CPipeInspectionObject> &inspection, CDBChangeRecorder &recorder)
{
    CDomainObjectPointer pipe;
    double longest = 0.0;
    if (!longestOtherInspection(inspection, 0.0, pipe, longest))
        return false;
    growPipe(pipe, longest, recorder);
    return true;
}

} // namespace Tavrin::Database
