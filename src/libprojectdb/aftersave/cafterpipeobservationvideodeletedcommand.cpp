/*
 * Takes the video mark off an observation after its video is deleted. execute() reads the parent's
 * control word and writes it back without the bit.
 */
#include "libprojectdb/aftersave/cafterpipeobservationvideodeletedcommand.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CAfterPipeObservationVideoDeletedCommand::CAfterPipeObservationVideoDeletedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object)
    : CAfterControlWordCommand(operation, execution, object)
{ }

CAfterPipeObservationVideoDeletedCommand::~CAfterPipeObservationVideoDeletedCommand() = default;

int CAfterPipeObservationVideoDeletedCommand::execute()
{
    const CDomainObjectPointer target = object()->parentObject();
    if (!target)
        return OperationResultSuccess;
    const int word = currentWord(target, SECOBS_CONTROL_COLUMN);
    // The bit is already clear, so there is nothing to write.
    if (!(word & VideoBit))
        return OperationResultSuccess;
    // The mask leaves the other bits alone; the photo slot bits live in the same column.
    return writeWord(target, SECOBS_CONTROL_COLUMN, word & ~VideoBit, word);
}

} // namespace Tavrin::Database
