#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Clears the video bit of the observation whose video was deleted.
class LIBPROJECTDB_EXPORT CAfterPipeObservationVideoDeletedCommand : public CAfterControlWordCommand
{
public:
    CAfterPipeObservationVideoDeletedCommand(CDomainOperation &operation,
                                             CommandExecution execution,
                                             const CDomainObjectPointer &object);
    ~CAfterPipeObservationVideoDeletedCommand() override;

    int execute() override;
};

} // namespace Tavrin::Database
