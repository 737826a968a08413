/*
 * Raises the abandoned or completed bit of the parent inspection from the code type flags of a
 * node observation, reading both words through currentWord.
 */
#include "libprojectdb/aftersave/cafternodeobservationcodetypechangedcommand.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CAfterNodeObservationCodeTypeChangedCommand::CAfterNodeObservationCodeTypeChangedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object)
    : CAfterControlWordCommand(operation, execution, object)
{ }

CAfterNodeObservationCodeTypeChangedCommand::~CAfterNodeObservationCodeTypeChangedCommand() =
        default;

int CAfterNodeObservationCodeTypeChangedCommand::execute()
{
    const CDomainObjectPointer target = object()->parentObject();
    if (!target)
        return OperationResultSuccess;
    const int word = currentWord(target, NODINSP_CONTROL_COLUMN);
    const int flags = currentWord(object(), NODOBS_CODETYPEFLAGS_COLUMN);
    // An abandoned inspection keeps its word, whatever the new flags say.
    if (word & AbandonedBit)
        return OperationResultSuccess;
    // Tested before the stop flag, so flags 5, which hold both, mark the inspection abandoned:
    // word 0 becomes 1, not 2.
    if (flags & AbandonFlag)
        return writeWord(target, NODINSP_CONTROL_COLUMN, word | AbandonedBit, word);
    if (flags & StopFlag)
        return writeWord(target, NODINSP_CONTROL_COLUMN, word | CompletedBit, word);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
