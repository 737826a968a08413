/*
 * Puts the video mark on an observation after a video save, by reading its control word and
 * writing it back with the bit added.
 */
#include "libprojectdb/aftersave/cafterpipeobservationvideosavedcommand.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

// The observation is handed in by the caller; execute() does not look it up through the saved
// object's parent.
CAfterPipeObservationVideoSavedCommand::CAfterPipeObservationVideoSavedCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object,
        const CDomainObjectPointer &observation)
    : CAfterControlWordCommand(operation, execution, object), m_observation(observation)
{ }

CAfterPipeObservationVideoSavedCommand::~CAfterPipeObservationVideoSavedCommand() = default;

int CAfterPipeObservationVideoSavedCommand::execute()
{
    const CDomainObjectPointer target = m_observation;
    if (!target)
        return OperationResultSuccess;
    const int word = currentWord(target, SECOBS_CONTROL_COLUMN);
    // A word that already has the bit needs no write.
    if (word & VideoBit)
        return OperationResultSuccess;
    return writeWord(target, SECOBS_CONTROL_COLUMN, word | VideoBit, word);
}

} // namespace Tavrin::Database
