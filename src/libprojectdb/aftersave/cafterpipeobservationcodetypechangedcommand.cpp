/*
 * Carries the code type flags of a pipe observation into its inspection's control word; without a
 * parent inspection it succeeds and writes nothing.
 */
#include "libprojectdb/aftersave/cafterpipeobservationcodetypechangedcommand.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CAfterPipeObservationCodeTypeChangedCommand::CAfterPipeObservationCodeTypeChangedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object)
    : CAfterControlWordCommand(operation, execution, object)
{ }

CAfterPipeObservationCodeTypeChangedCommand::~CAfterPipeObservationCodeTypeChangedCommand() =
        default;

int CAfterPipeObservationCodeTypeChangedCommand::execute()
{
    const CDomainObjectPointer target = object()->parentObject();
    if (!target)
        return OperationResultSuccess;
    const int word = currentWord(target, SECINSP_CONTROL_COLUMN);
    const int flags = currentWord(object(), SECOBS_CODETYPEFLAGS_COLUMN);
    // Checked ahead of both flags, so a later stop code cannot add the completed bit to an
    // abandoned inspection.
    if (word & AbandonedBit)
        return OperationResultSuccess;
    if (flags & AbandonFlag)
        return writeWord(target, SECINSP_CONTROL_COLUMN, word | AbandonedBit, word);
    // Reached only without the abandon flag: flags 4 turn word 0 into 2, while flags with neither
    // bit leave the word alone.
    if (flags & StopFlag)
        return writeWord(target, SECINSP_CONTROL_COLUMN, word | CompletedBit, word);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
