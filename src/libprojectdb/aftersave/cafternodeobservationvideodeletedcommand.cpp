/*
 * Removes the video bit from the parent observation's control word, reporting invalid data when
 * there is no parent.
 */
#include "libprojectdb/aftersave/cafternodeobservationvideodeletedcommand.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CAfterNodeObservationVideoDeletedCommand::CAfterNodeObservationVideoDeletedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object)
    : CAfterControlWordCommand(operation, execution, object)
{ }

CAfterNodeObservationVideoDeletedCommand::~CAfterNodeObservationVideoDeletedCommand() = default;

int CAfterNodeObservationVideoDeletedCommand::execute()
{
    const CDomainObjectPointer target = object()->parentObject();
    if (!target)
        return OperationResultInvalidData;
    const int word = currentWord(target, NODOBS_CONTROL_COLUMN);
    if (!(word & VideoBit))
        return OperationResultSuccess;
    // Only the video bit goes; the photo slot bits stay, so word 7 becomes 3. A word without the
    // bit was already answered with success.
    return writeWord(target, NODOBS_CONTROL_COLUMN, word & ~VideoBit, word);
}

} // namespace Tavrin::Database
