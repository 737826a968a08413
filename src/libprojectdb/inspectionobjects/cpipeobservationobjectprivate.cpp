/*
 * Interprets the control word of a pipe observation. The static functions test, set or clear bits
 * in a word handed to them and store nothing, so a caller that changes a flag must write the
 * returned word back itself. The instance methods read the control column on each call and test
 * the result. Virtual column names map to bits of the same word, while photos are looked up in the
 * photo list.
 */
#include "libprojectdb/inspectionobjects/cpipeobservationobjectprivate.h"

#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

namespace {

constexpr int PipeObservationVideoFlag = 4;

int pictureSlotBit(int slot)
{
    // Slots 3 to 6 continue at 64 because 4, 8, 16 and 32 belong to the clip, open defect and scan
    // flags in controlFlagFromKey. The range check protects the array index, and 0 stands for an
    // invalid slot.
    static const int bits[] = {1, 2, 64, 128, 256, 512};
    return slot >= 1 && slot <= 6 ? bits[slot - 1] : 0;
}

} // namespace

// Fixes the type to pipe observation; the constructor below takes the type as a parameter, so
// another object type can share this flag handling.
CPipeObservationObjectPrivate::CPipeObservationObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CPipeObservationObjectPrivate(ObjectTypePipeObservation, id, parentRef, dataProvider,
                                    notificationProcessor, project)
{ }

CPipeObservationObjectPrivate::CPipeObservationObjectPrivate(
        ObjectType type, const QString &id, const CParentRef &parentRef,
        IDomainDataProvider &dataProvider, IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(type, id, parentRef, dataProvider, notificationProcessor)
{
    setProject(project.toWeakRef());
}

CPipeObservationObjectPrivate::~CPipeObservationObjectPrivate() = default;

int CPipeObservationObjectPrivate::controlFlags()
{
    return readValue(SECOBS_CONTROL_COLUMN).toInt();
}

bool CPipeObservationObjectPrivate::isDummy()
{
    return (controlFlags() & CObservationObject::DummyFlag) != 0;
}

bool CPipeObservationObjectPrivate::hasVideo()
{
    return hasVideo(controlFlags());
}

bool CPipeObservationObjectPrivate::hasPicture(int slot)
{
    return hasPicture(slot, controlFlags());
}

bool CPipeObservationObjectPrivate::hasPicture(int slot, int flags)
{
    // For slot 3 and flags 68 (64 + 4) the bit is 64 and the result true; slot 7 gives bit 0 and
    // false.
    const int bit = pictureSlotBit(slot);
    return bit != 0 && (flags & bit) != 0;
}

int CPipeObservationObjectPrivate::setHasPicture(int slot, int flags)
{
    return flags | pictureSlotBit(slot);
}

int CPipeObservationObjectPrivate::clearHasPicture(int slot, int flags)
{
    // For an invalid slot the mask is ~0, all ones, so the word comes back unchanged.
    return flags & ~pictureSlotBit(slot);
}

bool CPipeObservationObjectPrivate::hasVideo(int flags)
{
    return (flags & PipeObservationVideoFlag) != 0;
}

int CPipeObservationObjectPrivate::setHasVideo(int flags)
{
    return flags | PipeObservationVideoFlag;
}

int CPipeObservationObjectPrivate::clearHasVideo(int flags)
{
    return flags & ~PipeObservationVideoFlag;
}

// Among the picture slots only 1 and 2 have a key here. Unlisted keys yield 0, the default int
// value of the lookup.
int CPipeObservationObjectPrivate::controlFlagFromKey(const QString &key)
{
    static const QHash<QString, int> flags = {
            {QStringLiteral("V_OBS_Picture1"), 1}, {QStringLiteral("V_OBS_Picture2"), 2},
            {QStringLiteral("V_OBS_Clip"), 4},     {QStringLiteral("V_OBS_OpenContDefect"), 8},
            {QStringLiteral("V_OBS_Scan"), 16},    {QStringLiteral("V_OBS_LaserScan"), 32},
    };
    return flags.value(key);
}

QVariant CPipeObservationObjectPrivate::readVirtualValue(const QString &name)
{
    // With bit 0 no flag is wanted, so the control column is not read.
    const int bit = controlFlagFromKey(name);
    return virtualFlag(bit == 0 ? 0 : controlFlags(), bit);
}

CDomainObjectPointer CPipeObservationObjectPrivate::photoBySlot(int slot)
{
    return CObservationObject::photoWithSlot(requestObjectList(ObjectListTypePipeObservationPhotos),
                                             slot);
}

} // namespace Tavrin::Database
