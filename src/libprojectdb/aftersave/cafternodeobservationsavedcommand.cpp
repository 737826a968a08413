/*
 * Updates the parent inspection's control word after a node observation was saved, with
 * abandonment taking precedence over completion.
 */
#include "libprojectdb/aftersave/cafternodeobservationsavedcommand.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CAfterNodeObservationSavedCommand::CAfterNodeObservationSavedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object)
    : CAfterControlWordCommand(operation, execution, object)
{ }

CAfterNodeObservationSavedCommand::~CAfterNodeObservationSavedCommand() = default;

int CAfterNodeObservationSavedCommand::execute()
{
    const CDomainObjectPointer target = object()->parentObject();
    if (!target)
        return OperationResultSuccess;
    const int word = currentWord(target, NODINSP_CONTROL_COLUMN);
    const int flags = currentWord(object(), NODOBS_CODETYPEFLAGS_COLUMN);
    // Swaps the completed bit for the abandoned one and keeps the rest: word 6 becomes 5.
    if (flags & AbandonFlag)
        return writeWord(target, NODINSP_CONTROL_COLUMN, (word & ~CompletedBit) | AbandonedBit,
                         word);
    // Either bit already settles the inspection's state, so an ordinary observation completes it
    // only when both are clear; word 4 then becomes 6.
    if (word & (AbandonedBit | CompletedBit))
        return OperationResultSuccess;
    return writeWord(target, NODINSP_CONTROL_COLUMN, word | CompletedBit, word);
}

} // namespace Tavrin::Database
