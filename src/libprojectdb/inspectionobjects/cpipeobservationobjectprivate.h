#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a pipe observation: the slot, video and dummy bits of "OBS_Control" and its
// virtual flag columns.
class LIBPROJECTDB_EXPORT CPipeObservationObjectPrivate : public CDomainObjectPrivate
{
public:
    CPipeObservationObjectPrivate(const QString &id, const CParentRef &parentRef,
                                  IDomainDataProvider &dataProvider,
                                  IDomainNotificationProcessor &notificationProcessor,
                                  const QSharedPointer<CProjectObject> &project);
    CPipeObservationObjectPrivate(ObjectType type, const QString &id, const CParentRef &parentRef,
                                  IDomainDataProvider &dataProvider,
                                  IDomainNotificationProcessor &notificationProcessor,
                                  const QSharedPointer<CProjectObject> &project);
    ~CPipeObservationObjectPrivate() override;

    int controlFlags();
    bool isDummy();
    bool hasVideo();
    bool hasPicture(int slot);

    // Slots 1 to 6 are the bits 1, 2, 64, 128, 256 and 512; other slots leave the word alone.
    static bool hasPicture(int slot, int flags);
    static int setHasPicture(int slot, int flags);
    static int clearHasPicture(int slot, int flags);
    static bool hasVideo(int flags);
    static int setHasVideo(int flags);
    static int clearHasVideo(int flags);

    static int controlFlagFromKey(const QString &key);
    QVariant readVirtualValue(const QString &name) override;
    CDomainObjectPointer photoBySlot(int slot);
};

} // namespace Tavrin::Database
