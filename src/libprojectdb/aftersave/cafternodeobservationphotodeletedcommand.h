#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Clears the photo slot bit (slot 1 or 2) of the node observation of a deleted photo.
class LIBPROJECTDB_EXPORT CAfterNodeObservationPhotoDeletedCommand : public CAfterControlWordCommand
{
public:
    CAfterNodeObservationPhotoDeletedCommand(CDomainOperation &operation,
                                             CommandExecution execution,
                                             const CDomainObjectPointer &object);
    ~CAfterNodeObservationPhotoDeletedCommand() override;

    int execute() override;
};

} // namespace Tavrin::Database
