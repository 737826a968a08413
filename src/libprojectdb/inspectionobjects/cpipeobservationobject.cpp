/*
 * Exposes one pipe observation through typed getters. Plain columns are read and converted here,
 * while questions about the control word go through the companion, which knows the bit layout.
 * Photos and videos come from the companion's object lists by position, and photos also by picture
 * slot. Methods that return generic photo or video pointers forward to the typed versions.
 */
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/io/cdatabasedataconversionhelper.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

namespace {

// Unchecked cast shared by the flag and slot methods; it holds only if the object was constructed
// with a CPipeObservationObjectPrivate or a class derived from it.
CPipeObservationObjectPrivate *pipeObservation(CDomainObjectPrivate *d)
{
    return static_cast<CPipeObservationObjectPrivate *>(d);
}

} // namespace

CPipeObservationObject::CPipeObservationObject(CDomainObjectPrivate *d) : CObservationObject(d) { }

CPipeObservationObject::~CPipeObservationObject() = default;

QString CPipeObservationObject::text()
{
    return composedText();
}

QString CPipeObservationObject::code()
{
    return readValue(SECOBS_OPCODE_COLUMN).toString();
}

QString CPipeObservationObject::continuosDefectCode()
{
    return readValue(SECOBS_CD_Code1_COLUMN).toString();
}

double CPipeObservationObject::distanceValue()
{
    return readValue(SECOBS_DISTANCE_COLUMN).toDouble();
}

QString CPipeObservationObject::remark()
{
    return readValue(SECOBS_MEMO_COLUMN).toString();
}

qint64 CPipeObservationObject::videoTime()
{
    return CDatabaseDataConversionHelper::videoTimeFromString(
            readValue(SECOBS_TIMECTR_COLUMN).toString());
}

int CPipeObservationObject::codeTypeFlags()
{
    return readValue(SECOBS_CODETYPEFLAGS_COLUMN).toInt();
}

int CPipeObservationObject::controlFlags()
{
    return pipeObservation(d_ptr)->controlFlags();
}

QVariant CPipeObservationObject::obsRate()
{
    return readValue(SECOBS_RATEVALUE_COLUMN);
}

// Tests the slot's bit in the control word and does not search the photo list, so a true result
// alone does not prove that photoBySlot finds an object.
bool CPipeObservationObject::hasPicture(int slot)
{
    return pipeObservation(d_ptr)->hasPicture(slot);
}

bool CPipeObservationObject::hasPhotoInSlot(int slot)
{
    return hasPicture(slot);
}

bool CPipeObservationObject::hasVideo()
{
    return pipeObservation(d_ptr)->hasVideo();
}

bool CPipeObservationObject::isDummy()
{
    return pipeObservation(d_ptr)->isDummy();
}

// A search without a match may give null, which staticCast passes on unchanged, so check the
// result before use.
QSharedPointer<CPipeObservationPhotoObject> CPipeObservationObject::photoBySlot(int slot)
{
    return pipeObservation(d_ptr)->photoBySlot(slot).staticCast<CPipeObservationPhotoObject>();
}

QSharedPointer<CObservationPhotoObject> CPipeObservationObject::photoObjectBySlot(int slot)
{
    return photoBySlot(slot);
}

int CPipeObservationObject::photoCount()
{
    return d_ptr->objectCount(ObjectListTypePipeObservationPhotos);
}

// Takes a list position, not a slot number: the photo for slot 3 can be at index 0.
QSharedPointer<CPipeObservationPhotoObject> CPipeObservationObject::photo(int index)
{
    return typedListObject<CPipeObservationPhotoObject>(d_ptr, ObjectListTypePipeObservationPhotos,
                                                        index);
}

int CPipeObservationObject::indexOfPhoto(const CDomainObjectPointer &photo) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeObservationPhotos, photo);
}

int CPipeObservationObject::videoCount()
{
    return d_ptr->objectCount(ObjectListTypePipeObservationVideos);
}

QSharedPointer<CPipeObservationVideoObject> CPipeObservationObject::video(int index)
{
    return typedListObject<CPipeObservationVideoObject>(d_ptr, ObjectListTypePipeObservationVideos,
                                                        index);
}

QSharedPointer<CObservationVideoObject> CPipeObservationObject::videoObject(int index)
{
    return video(index);
}

int CPipeObservationObject::indexOfVideo(const CDomainObjectPointer &video) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeObservationVideos, video);
}

// Matches the object type that CPipeObservationPhotoObjectPrivate passes to its base, and so must
// change together with it.
ObjectType CPipeObservationObject::photoObjectType() const
{
    return ObjectTypePipeObservationPhoto;
}

} // namespace Tavrin::Database
