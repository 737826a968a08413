#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Sets the photo slot bit of the observation that a saved photo belongs to.
class LIBPROJECTDB_EXPORT CAfterPipeObservationPhotoSavedCommand : public CAfterControlWordCommand
{
public:
    CAfterPipeObservationPhotoSavedCommand(CDomainOperation &operation, CommandExecution execution,
                                           const CDomainObjectPointer &object);
    ~CAfterPipeObservationPhotoSavedCommand() override;

    int execute() override;
};

} // namespace Tavrin::Database
