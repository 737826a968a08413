/*
 * Takes the slot of a deleted photo out of its observation's control word, and fails when the
 * parent or a valid slot is missing.
 */
#include "libprojectdb/aftersave/cafternodeobservationphotodeletedcommand.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CAfterNodeObservationPhotoDeletedCommand::CAfterNodeObservationPhotoDeletedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object)
    : CAfterControlWordCommand(operation, execution, object)
{ }

CAfterNodeObservationPhotoDeletedCommand::~CAfterNodeObservationPhotoDeletedCommand() = default;

int CAfterNodeObservationPhotoDeletedCommand::execute()
{
    const CDomainObjectPointer target = object()->parentObject();
    if (!target)
        return OperationResultFailed;
    const int word = currentWord(target, NODOBS_CONTROL_COLUMN);
    const int slot = pictureSlotOf(object());
    // The slot number doubles as the bit mask, which holds only for 1 and 2; a 3 would cover both
    // bits. Clearing slot 2 in word 7 leaves 5.
    if (slot != 1 && slot != 2)
        return OperationResultFailed;
    if (!(word & slot))
        return OperationResultSuccess;
    return writeWord(target, NODOBS_CONTROL_COLUMN, word & ~slot, word);
}

} // namespace Tavrin::Database
