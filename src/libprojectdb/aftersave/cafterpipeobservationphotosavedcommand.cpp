/*
 * Marks an observation's photo slot as filled after a photo save. execute() goes from the photo to
 * its parent object, reads that object's control word with the base class helpers, and writes it
 * back only when the slot's bit is missing.
 */
#include "libprojectdb/aftersave/cafterpipeobservationphotosavedcommand.h"

#include "libprojectdb/inspectionobjects/cpipeobservationobjectprivate.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CAfterPipeObservationPhotoSavedCommand::CAfterPipeObservationPhotoSavedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object)
    : CAfterControlWordCommand(operation, execution, object)
{ }

CAfterPipeObservationPhotoSavedCommand::~CAfterPipeObservationPhotoSavedCommand() = default;

int CAfterPipeObservationPhotoSavedCommand::execute()
{
    const CDomainObjectPointer target = object()->parentObject();
    // A photo without a parent has no control word to update, which counts as success.
    if (!target)
        return OperationResultSuccess;
    const int word = currentWord(target, SECOBS_CONTROL_COLUMN);
    const int slot = pictureSlotOf(object());
    // Saving a photo again finds its bit already set and ends without a write.
    if (CPipeObservationObjectPrivate::hasPicture(slot, word))
        return OperationResultSuccess;
    return writeWord(target, SECOBS_CONTROL_COLUMN,
                     CPipeObservationObjectPrivate::setHasPicture(slot, word), word);
}

} // namespace Tavrin::Database
