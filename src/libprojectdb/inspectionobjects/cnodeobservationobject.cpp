/*
 * Gives typed access to a node observation's columns, photos and videos. The dummy mark and the
 * photo slots are bits of one control value, while photo and video objects come from child lists
 * requested by type. Methods ending in the base types forward to the typed ones, so both views
 * return the same objects.
 */
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodeObservationObject::CNodeObservationObject(CDomainObjectPrivate *d) : CObservationObject(d) { }

CNodeObservationObject::~CNodeObservationObject() = default;

QString CNodeObservationObject::text()
{
    return composedText();
}

QString CNodeObservationObject::code()
{
    return readValue(NODOBS_OPCODE_COLUMN).toString();
}

QString CNodeObservationObject::continuosDefectCode()
{
    return readValue(NODOBS_CD_Code1_COLUMN).toString();
}

double CNodeObservationObject::distanceValue()
{
    // A missing or non-numeric depth reads as 0 and cannot be told from a real depth of 0.
    return readValue(NODOBS_DEPTH_COLUMN).toDouble();
}

int CNodeObservationObject::controlFlags()
{
    return readValue(NODOBS_CONTROL_COLUMN).toInt();
}

bool CNodeObservationObject::isDummy()
{
    // A control value of 0x8001 marks a dummy and also has the bit of photo slot 1 set.
    return (controlFlags() & DummyFlag) != 0;
}

bool CNodeObservationObject::hasPhotoInSlot(int slot)
{
    // The slot number doubles as the bit mask below, which works only for 1 (bit 0) and 2 (bit 1).
    // Slot 3 would test both bits at once, so other numbers are turned away.
    if (slot != 1 && slot != 2)
        return false;
    // Answers from the control value without requesting the photo list; photoBySlot searches the
    // list instead and does not look at this bit.
    return (controlFlags() & slot) != 0;
}

bool CNodeObservationObject::hasVideo()
{
    return videoCount() > 0;
}

QSharedPointer<CNodeObservationPhotoObject> CNodeObservationObject::photoBySlot(int slot)
{
    // Null when there is no list or no photo of that slot; an unknown slot number simply matches
    // nothing.
    return photoWithSlot(requestObjectList(ObjectListTypeNodeObservationPhotos), slot)
            .staticCast<CNodeObservationPhotoObject>();
}

QSharedPointer<CObservationPhotoObject> CNodeObservationObject::photoObjectBySlot(int slot)
{
    return photoBySlot(slot);
}

int CNodeObservationObject::photoCount()
{
    const CDomainObjectListPointer photos = requestObjectList(ObjectListTypeNodeObservationPhotos);
    return photos ? photos->size() : 0;
}

QSharedPointer<CNodeObservationPhotoObject> CNodeObservationObject::photo(int index)
{
    return typedListObject<CNodeObservationPhotoObject>(d_ptr, ObjectListTypeNodeObservationPhotos,
                                                        index);
}

int CNodeObservationObject::indexOfPhoto(const CDomainObjectPointer &photo)
{
    const CDomainObjectListPointer photos = requestObjectList(ObjectListTypeNodeObservationPhotos);
    // The match is left to the list's own indexOf. A null photo or missing list gives -1.
    return photo && photos ? photos->indexOf(photo) : -1;
}

int CNodeObservationObject::videoCount()
{
    const CDomainObjectListPointer videos = requestObjectList(ObjectListTypeNodeObservationVideos);
    return videos ? videos->size() : 0;
}

QSharedPointer<CNodeObservationVideoObject> CNodeObservationObject::video(int index)
{
    return typedListObject<CNodeObservationVideoObject>(d_ptr, ObjectListTypeNodeObservationVideos,
                                                        index);
}

QSharedPointer<CObservationVideoObject> CNodeObservationObject::videoObject(int index)
{
    return video(index);
}

int CNodeObservationObject::indexOfVideo(const CDomainObjectPointer &video)
{
    const CDomainObjectListPointer videos = requestObjectList(ObjectListTypeNodeObservationVideos);
    // This index counts within this observation alone, unlike CNodeInspectionObject::indexOfVideo,
    // which counts across all observations and compares ids.
    return video && videos ? videos->indexOf(video) : -1;
}

ObjectType CNodeObservationObject::photoObjectType() const
{
    // Lets code that holds only the base class learn which photo type belongs to this observation.
    return ObjectTypeNodeObservationPhoto;
}

} // namespace Tavrin::Database
