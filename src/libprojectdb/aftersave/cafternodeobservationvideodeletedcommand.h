#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Clears the video bit of the node observation whose video was deleted.
class LIBPROJECTDB_EXPORT CAfterNodeObservationVideoDeletedCommand : public CAfterControlWordCommand
{
public:
    CAfterNodeObservationVideoDeletedCommand(CDomainOperation &operation,
                                             CommandExecution execution,
                                             const CDomainObjectPointer &object);
    ~CAfterNodeObservationVideoDeletedCommand() override;

    int execute() override;
};

} // namespace Tavrin::Database
