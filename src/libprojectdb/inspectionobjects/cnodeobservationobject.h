#pragma once

#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CNodeObservationPhotoObject;
class CNodeObservationVideoObject;

// A coded finding of a node inspection at a depth; photos in slots 1 and 2 only.
class LIBPROJECTDB_EXPORT CNodeObservationObject : public CObservationObject
{
public:
    explicit CNodeObservationObject(CDomainObjectPrivate *d);
    ~CNodeObservationObject() override;

    QString text() override;
    QString code() override;
    QString continuosDefectCode() override;
    double distanceValue() override;
    bool isDummy() override;
    bool hasPhotoInSlot(int slot) override;
    // Whether the video list holds a video; node observations keep no video bit.
    bool hasVideo() override;
    QSharedPointer<CNodeObservationPhotoObject> photoBySlot(int slot);
    QSharedPointer<CObservationPhotoObject> photoObjectBySlot(int slot) override;
    int photoCount();
    QSharedPointer<CNodeObservationPhotoObject> photo(int index);
    int indexOfPhoto(const CDomainObjectPointer &photo);
    int videoCount() override;
    QSharedPointer<CNodeObservationVideoObject> video(int index);
    QSharedPointer<CObservationVideoObject> videoObject(int index) override;
    int indexOfVideo(const CDomainObjectPointer &video);
    ObjectType photoObjectType() const override;

private:
    int controlFlags();
};

} // namespace Tavrin::Database
