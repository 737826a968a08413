/*
 * Declares the pipe-specific observation, whose overrides let generic code work through
 * CObservationObject while the typed methods return the pipe classes.
 */
#pragma once

#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Forward declarations are enough for the QSharedPointer return types below; code that uses a
// returned photo or video must include its full header.
class CPipeObservationPhotoObject;
class CPipeObservationVideoObject;

// A coded finding of a pipe inspection at a distance along the pipe.
class LIBPROJECTDB_EXPORT CPipeObservationObject : public CObservationObject
{
public:
    explicit CPipeObservationObject(CDomainObjectPrivate *d);
    ~CPipeObservationObject() override;

    QString text() override;
    QString code() override;
    QString continuosDefectCode() override;
    double distanceValue() override;
    QString remark();
    // "OBS_TimeCtr" in milliseconds.
    qint64 videoTime();
    int codeTypeFlags();
    // The whole control word, in which the picture, video and dummy bits are combined; the methods
    // below test them one at a time.
    int controlFlags();
    QVariant obsRate();
    // Slots run from 1 to 6; any other number gives false.
    bool hasPicture(int slot);
    bool hasPhotoInSlot(int slot) override;
    bool hasVideo() override;
    bool isDummy() override;
    QSharedPointer<CPipeObservationPhotoObject> photoBySlot(int slot);
    QSharedPointer<CObservationPhotoObject> photoObjectBySlot(int slot) override;
    int photoCount();
    QSharedPointer<CPipeObservationPhotoObject> photo(int index);
    int indexOfPhoto(const CDomainObjectPointer &photo) const;
    int videoCount() override;
    QSharedPointer<CPipeObservationVideoObject> video(int index);
    QSharedPointer<CObservationVideoObject> videoObject(int index) override;
    int indexOfVideo(const CDomainObjectPointer &video) const;
    ObjectType photoObjectType() const override;
};

} // namespace Tavrin::Database
