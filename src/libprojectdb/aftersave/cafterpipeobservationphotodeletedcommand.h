#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Clears the photo slot bit of the observation whose photo was deleted.
class LIBPROJECTDB_EXPORT CAfterPipeObservationPhotoDeletedCommand : public CAfterControlWordCommand
{
public:
    CAfterPipeObservationPhotoDeletedCommand(CDomainOperation &operation,
                                             CommandExecution execution,
                                             const CDomainObjectPointer &object);
    ~CAfterPipeObservationPhotoDeletedCommand() override;

    int execute() override;
};

} // namespace Tavrin::Database
