/*
 * Clears the picture mark of a deleted photo in its pipe observation's control word, leaving the
 * slot's bit layout to CPipeObservationObjectPrivate.
 */
#include "libprojectdb/aftersave/cafterpipeobservationphotodeletedcommand.h"

#include "libprojectdb/inspectionobjects/cpipeobservationobjectprivate.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CAfterPipeObservationPhotoDeletedCommand::CAfterPipeObservationPhotoDeletedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object)
    : CAfterControlWordCommand(operation, execution, object)
{ }

CAfterPipeObservationPhotoDeletedCommand::~CAfterPipeObservationPhotoDeletedCommand() = default;

int CAfterPipeObservationPhotoDeletedCommand::execute()
{
    const CDomainObjectPointer target = object()->parentObject();
    // A photo without a parent observation has no word to update, which counts as success here,
    // unlike in the node observation's command.
    if (!target)
        return OperationResultSuccess;
    const int word = currentWord(target, SECOBS_CONTROL_COLUMN);
    const int slot = pictureSlotOf(object());
    // The test and the clearing must use the same helper class, so that both agree on which bit
    // belongs to a slot.
    if (!CPipeObservationObjectPrivate::hasPicture(slot, word))
        return OperationResultSuccess;
    return writeWord(target, SECOBS_CONTROL_COLUMN,
                     CPipeObservationObjectPrivate::clearHasPicture(slot, word), word);
}

} // namespace Tavrin::Database
