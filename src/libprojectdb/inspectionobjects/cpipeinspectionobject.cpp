/*
 * Gives typed access to one pipe inspection: its own columns, the nodes at both ends of its pipe,
 * and its lists of observations, photos, videos and inclination measurements. Scalar getters
 * convert what readValue returns, while counts, positions and searches go to the companion object
 * behind d_ptr, so the methods here cache nothing. The node lookup combines the inspection's
 * direction with the node references of the parent pipe. The accessors returning generic
 * observation and video pointers forward to the typed ones, so both follow the same path.
 */
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CPipeInspectionObject::CPipeInspectionObject(CDomainObjectPrivate *d) : CInspectionObject(d) { }

CPipeInspectionObject::~CPipeInspectionObject() = default;

QString CPipeInspectionObject::name()
{
    return displayName();
}

QDate CPipeInspectionObject::inspectionDate()
{
    return readValue(SECINSP_STARTDATE_COLUMN).toDate();
}

// Reads the start time column alone; no date is merged in from the start date column that
// inspectionDate uses.
QDateTime CPipeInspectionObject::inspectionDateTime()
{
    return readValue(SECINSP_STARTTIME_COLUMN).toDateTime();
}

double CPipeInspectionObject::inspectedLength()
{
    return readValue(SECINSP_INSPECTEDLENGTH_COLUMN).toDouble();
}

int CPipeInspectionObject::inspectionDirection()
{
    return readValue(SECINSP_INSPECTIONDIR_COLUMN).toInt();
}

int CPipeInspectionObject::controlFlags()
{
    // The cast is unchecked, so the object must have been constructed with a
    // CPipeInspectionObjectPrivate; dummyObservation relies on the same rule.
    return static_cast<CPipeInspectionObjectPrivate *>(d_ptr)->controlFlags();
}

// Finds a node by way of the parent: the pipe holds the node ids and its project resolves them.
// Without a parent, a project or an id the result is null.
QSharedPointer<CNodeObject> CPipeInspectionObject::pipeNode(bool start)
{
    const CDomainObjectPointer pipe = parentObject();
    if (!pipe)
        return {};
    // Direction 1 makes the from-node the start and the to-node the end. Any other value, 0
    // included, swaps them: with direction 2 and start true, the comparison true == false fails
    // and the to-node column is chosen.
    const bool downstream = inspectionDirection() == 1;
    const QLatin1String column =
            start == downstream ? SECTION_FROMNODE_REF_COLUMN : SECTION_TONODE_REF_COLUMN;
    const QString id = pipe->readValue(column).toString();
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(pipe);
    if (id.isEmpty() || !project)
        return {};
    return CastObject<CNodeObject>(project->findChildObjectById(ObjectTypeNode, id),
                                   ObjectTypeNode);
}

QSharedPointer<CNodeObject> CPipeInspectionObject::startNode()
{
    return pipeNode(true);
}

QSharedPointer<CNodeObject> CPipeInspectionObject::endNode()
{
    return pipeNode(false);
}

int CPipeInspectionObject::observationCount()
{
    return d_ptr->objectCount(ObjectListTypePipeObservations);
}

QSharedPointer<CPipeObservationObject> CPipeInspectionObject::observation(int index)
{
    return typedListObject<CPipeObservationObject>(d_ptr, ObjectListTypePipeObservations, index);
}

QSharedPointer<CObservationObject> CPipeInspectionObject::observationObject(int index)
{
    return observation(index);
}

int CPipeInspectionObject::indexOfObservation(const CDomainObjectPointer &observation) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeObservations, observation);
}

int CPipeInspectionObject::photoCount()
{
    return d_ptr->objectCount(ObjectListTypePipeObservationPhotos);
}

// The index is a position in the photo list of this inspection. CPipeObservationObject uses the
// same list type for its own photos, so a position taken from there does not apply here.
QSharedPointer<CPipeObservationPhotoObject> CPipeInspectionObject::photo(int index)
{
    return typedListObject<CPipeObservationPhotoObject>(d_ptr, ObjectListTypePipeObservationPhotos,
                                                        index);
}

int CPipeInspectionObject::indexOfPhoto(const CDomainObjectPointer &photo) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeObservationPhotos, photo);
}

int CPipeInspectionObject::videoCount()
{
    return d_ptr->objectCount(ObjectListTypePipeObservationVideos);
}

QSharedPointer<CPipeObservationVideoObject> CPipeInspectionObject::video(int index)
{
    return typedListObject<CPipeObservationVideoObject>(d_ptr, ObjectListTypePipeObservationVideos,
                                                        index);
}

QSharedPointer<CObservationVideoObject> CPipeInspectionObject::videoObject(int index)
{
    return video(index);
}

int CPipeInspectionObject::indexOfVideo(const CDomainObjectPointer &video) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeObservationVideos, video);
}

int CPipeInspectionObject::inclinationMeasurementCount()
{
    return d_ptr->objectCount(ObjectListTypeInclinationMeasurements);
}

QSharedPointer<CInclinationMeasurementObject> CPipeInspectionObject::inclinationMeasurement(
        int index)
{
    return typedListObject<CInclinationMeasurementObject>(
            d_ptr, ObjectListTypeInclinationMeasurements, index);
}

int CPipeInspectionObject::indexOfInclinationMeasurement(
        const CDomainObjectPointer &measurement) const
{
    return d_ptr->indexOfObject(ObjectListTypeInclinationMeasurements, measurement);
}

QSharedPointer<CPipeObservationObject> CPipeInspectionObject::dummyObservation()
{
    // The companion returns the base pointer type. staticCast shares ownership and keeps null as
    // null, but checks nothing, so the pipe observation list must hold CPipeObservationObject
    // instances.
    return static_cast<CPipeInspectionObjectPrivate *>(d_ptr)
            ->dummyObservation()
            .staticCast<CPipeObservationObject>();
}

QSharedPointer<CObservationObject> CPipeInspectionObject::dummyObservationObject()
{
    return dummyObservation();
}

} // namespace Tavrin::Database
