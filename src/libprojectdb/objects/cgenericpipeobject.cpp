/*
 * Gives typed access to the columns, lists and end nodes of a pipe. Inspections, photos and videos
 * follow one pattern of count, object by position and position of an object, with one list type
 * for each group. The control flags come from the companion, and the two nodes are found through
 * reference columns. The class keeps no values of its own, so its methods go through the base or
 * the companion at each call.
 */
#include "libprojectdb/objects/cgenericpipeobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/objects/cgenericpipeobjectprivate.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CGenericPipeObject::CGenericPipeObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CGenericPipeObject::~CGenericPipeObject() = default;

QString CGenericPipeObject::name()
{
    return readValue(SECTION_KEY_COLUMN).toString();
}

int CGenericPipeObject::controlFlags()
{
    // The cast is not checked at run time: the object must have been built with a
    // CGenericPipeObjectPrivate.
    return static_cast<CGenericPipeObjectPrivate *>(d_ptr)->controlFlags();
}

// The count, the access by position and the index method must name the same list type, or a
// position from one would not fit the others.
int CGenericPipeObject::inspectionCount()
{
    return d_ptr->objectCount(ObjectListTypePipeInspections);
}

QSharedPointer<CPipeInspectionObject> CGenericPipeObject::inspection(int index)
{
    return typedListObject<CPipeInspectionObject>(d_ptr, ObjectListTypePipeInspections, index);
}

int CGenericPipeObject::indexOfInspection(const CDomainObjectPointer &inspection) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeInspections, inspection);
}

int CGenericPipeObject::photoCount()
{
    // The photos come from a list of the pipe itself, not from a walk over its inspections, so an
    // index is a position in that list and not within one inspection.
    return d_ptr->objectCount(ObjectListTypePipeObservationPhotos);
}

QSharedPointer<CPipeObservationPhotoObject> CGenericPipeObject::photo(int index)
{
    return typedListObject<CPipeObservationPhotoObject>(d_ptr, ObjectListTypePipeObservationPhotos,
                                                        index);
}

int CGenericPipeObject::indexOfPhoto(const CDomainObjectPointer &photo) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeObservationPhotos, photo);
}

int CGenericPipeObject::videoCount()
{
    return d_ptr->objectCount(ObjectListTypePipeObservationVideos);
}

QSharedPointer<CPipeObservationVideoObject> CGenericPipeObject::video(int index)
{
    return typedListObject<CPipeObservationVideoObject>(d_ptr, ObjectListTypePipeObservationVideos,
                                                        index);
}

int CGenericPipeObject::indexOfVideo(const CDomainObjectPointer &video) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeObservationVideos, video);
}

double CGenericPipeObject::pipeLength()
{
    return readValue(SECTION_LENGTH_COLUMN).toDouble();
}

void CGenericPipeObject::setPipeLength(double length)
{
    updateValue(SECTION_LENGTH_COLUMN, length);
}

QSharedPointer<CNodeObject> CGenericPipeObject::fromNode()
{
    // Resolved through the reference column at each call; no node pointer is kept here.
    return CastObject<CNodeObject>(resolveExternalObject(SECTION_FROMNODE_REF_COLUMN),
                                   ObjectTypeNode);
}

QSharedPointer<CNodeObject> CGenericPipeObject::toNode()
{
    return CastObject<CNodeObject>(resolveExternalObject(SECTION_TONODE_REF_COLUMN),
                                   ObjectTypeNode);
}

} // namespace Tavrin::Database
