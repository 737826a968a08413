/*
 * Reads a node inspection's columns and presents the videos of all its observations as one
 * numbered sequence. videoLists gathers one list per observation, and counting, lookup by index
 * and search by id all walk these lists in the same order, so their positions agree. Nothing is
 * cached here: each call gathers the lists again, and an index holds only while observations and
 * videos stay unchanged.
 */
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobjectprivate.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

// The companion passed in must be a CNodeInspectionObjectPrivate, because dummyObservation
// downcasts d_ptr without a check.
CNodeInspectionObject::CNodeInspectionObject(CDomainObjectPrivate *d) : CInspectionObject(d) { }

CNodeInspectionObject::~CNodeInspectionObject() = default;

QString CNodeInspectionObject::name()
{
    return displayName();
}

QDate CNodeInspectionObject::inspectionDate()
{
    return readValue(NODINSP_STARTDATE_COLUMN).toDate();
}

QDateTime CNodeInspectionObject::inspectionDateTime()
{
    // This column is separate from the start date; displayName uses only its time part.
    return readValue(NODINSP_STARTTIME_COLUMN).toDateTime();
}

QString CNodeInspectionObject::inspectionKey()
{
    return readValue(NODINSP_KEY_COLUMN).toString();
}

int CNodeInspectionObject::controlFlags()
{
    return readValue(NODINSP_CONTROL_COLUMN).toInt();
}

QSharedPointer<CNodeObject> CNodeInspectionObject::parentNode()
{
    // The direct parent is preferred, and its type is checked first because staticCast checks
    // nothing at run time.
    const CDomainObjectPointer parent = parentObject();
    if (parent && parent->objectType() == ObjectTypeNode)
        return parent.staticCast<CNodeObject>();
    // With another parent or none, the node is looked up in the project by the foreign key.
    const QString id = readValue(NODINSP_NODE_FK_COLUMN).toString();
    // The project is held weakly and may be gone, so it is pinned for the lookup and tested.
    const QSharedPointer<CProjectObject> project = d_ptr->project().toStrongRef();
    if (id.isEmpty() || !project)
        return {};
    return CastObject<CNodeObject>(project->findChildObjectById(ObjectTypeNode, id),
                                   ObjectTypeNode);
}

int CNodeInspectionObject::observationCount()
{
    return d_ptr->objectCount(ObjectListTypeNodeObservations);
}

QSharedPointer<CNodeObservationObject> CNodeInspectionObject::observation(int index)
{
    return typedListObject<CNodeObservationObject>(d_ptr, ObjectListTypeNodeObservations, index);
}

QSharedPointer<CObservationObject> CNodeInspectionObject::observationObject(int index)
{
    // A separate name from observation is needed because shared pointers cannot serve as covariant
    // return types of an override.
    return observation(index);
}

QList<CDomainObjectListPointer> CNodeInspectionObject::videoLists()
{
    QList<CDomainObjectListPointer> lists;
    const CDomainObjectListPointer observations = requestObjectList(ObjectListTypeNodeObservations);
    if (!observations)
        return lists;
    for (const CDomainObjectPointer &observation : *observations) {
        // Observations without a list are skipped, so callers can dereference each entry; empty
        // lists may remain.
        if (const CDomainObjectListPointer videos =
                    observation->requestObjectList(ObjectListTypeNodeObservationVideos))
            lists.append(videos);
    }
    return lists;
}

int CNodeInspectionObject::videoCount()
{
    int count = 0;
    for (const CDomainObjectListPointer &videos : videoLists())
        count += videos->size();
    return count;
}

QSharedPointer<CNodeObservationVideoObject> CNodeInspectionObject::video(int index)
{
    if (index < 0)
        return {};
    // Counts the videos in the lists already passed. With lists of 2, 0 and 3 videos, index 3
    // passes the first two lists with before at 2, then matches 3 < 5 and takes entry 1 of the
    // third. An index past the end falls through to null.
    int before = 0;
    for (const CDomainObjectListPointer &videos : videoLists()) {
        if (index < before + videos->size())
            return videos->at(index - before).staticCast<CNodeObservationVideoObject>();
        before += videos->size();
    }
    return {};
}

QSharedPointer<CObservationVideoObject> CNodeInspectionObject::videoObject(int index)
{
    return video(index);
}

int CNodeInspectionObject::indexOfVideo(const CDomainObjectPointer &video)
{
    if (!video)
        return -1;
    int position = 0;
    for (const CDomainObjectListPointer &videos : videoLists()) {
        for (const CDomainObjectPointer &candidate : *videos) {
            // Ids are compared, so another object for the same row is found too. The position
            // counts across lists, which makes it a valid argument for video: entry 1 after lists
            // of 2 and 0 is 3.
            if (candidate->id() == video->id())
                return position;
            ++position;
        }
    }
    return -1;
}

QSharedPointer<CNodeObservationObject> CNodeInspectionObject::dummyObservation()
{
    // A null result stays null through the cast.
    return static_cast<CNodeInspectionObjectPrivate *>(d_ptr)
            ->dummyObservation()
            .staticCast<CNodeObservationObject>();
}

QSharedPointer<CObservationObject> CNodeInspectionObject::dummyObservationObject()
{
    return dummyObservation();
}

} // namespace Tavrin::Database
