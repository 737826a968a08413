/*
 * Adds the video bit to the control word of an observation handed over at construction.
 */
#include "libprojectdb/aftersave/cafternodeobservationvideosavedcommand.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CAfterNodeObservationVideoSavedCommand::CAfterNodeObservationVideoSavedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object,
        const CDomainObjectPointer &observation)
    : CAfterControlWordCommand(operation, execution, object), m_observation(observation)
{ }

CAfterNodeObservationVideoSavedCommand::~CAfterNodeObservationVideoSavedCommand() = default;

int CAfterNodeObservationVideoSavedCommand::execute()
{
    // The target is the stored observation, not the parent of object() as in the delete command; a
    // null one counts as success with nothing written.
    const CDomainObjectPointer target = m_observation;
    if (!target)
        return OperationResultSuccess;
    const int word = currentWord(target, NODOBS_CONTROL_COLUMN);
    if (word & VideoBit)
        return OperationResultSuccess;
    // Keeps the photo slot bits: word 3 becomes 7.
    return writeWord(target, NODOBS_CONTROL_COLUMN, word | VideoBit, word);
}

} // namespace Tavrin::Database
