#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Sets the photo slot bit (slot 1 or 2) of the node observation of a saved photo.
class LIBPROJECTDB_EXPORT CAfterNodeObservationPhotoSavedCommand : public CAfterControlWordCommand
{
public:
    CAfterNodeObservationPhotoSavedCommand(CDomainOperation &operation, CommandExecution execution,
                                           const CDomainObjectPointer &object);
    ~CAfterNodeObservationPhotoSavedCommand() override;

    int execute() override;
};

} // namespace Tavrin::Database
