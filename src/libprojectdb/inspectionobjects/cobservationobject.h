#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CObservationPhotoObject;
class CObservationVideoObject;

// What pipe and node observations share, for the observation list, the photo capture, the 3D
// view and the reports.
class LIBPROJECTDB_EXPORT CObservationObject : public CDomainObject
{
public:
    explicit CObservationObject(CDomainObjectPrivate *d);
    ~CObservationObject() override;

    // The stored text, with " / " and the remark appended when the catalog text lacks it.
    virtual QString text() = 0;
    virtual QString code() = 0;
    virtual QString continuosDefectCode() = 0;
    virtual double distanceValue() = 0;
    virtual QSharedPointer<CObservationPhotoObject> photoObjectBySlot(int slot) = 0;
    virtual bool hasPhotoInSlot(int slot) = 0;
    virtual ObjectType photoObjectType() const = 0;
    virtual int videoCount() = 0;
    virtual QSharedPointer<CObservationVideoObject> videoObject(int index) = 0;
    virtual bool hasVideo() = 0;
    virtual bool isDummy() = 0;

    // Bit 15 of "OBS_Control".
    static constexpr int DummyFlag = 0x8000;

    // The first photo of the list whose "OMM_Type" is "PI" and the slot number.
    static CDomainObjectPointer photoWithSlot(const CDomainObjectListPointer &photos, int slot);

protected:
    QString composedText();
};

} // namespace Tavrin::Database
