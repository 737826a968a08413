#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Sets the video bit of the observation that now owns a video.
class LIBPROJECTDB_EXPORT CAfterPipeObservationVideoSavedCommand : public CAfterControlWordCommand
{
public:
    CAfterPipeObservationVideoSavedCommand(CDomainOperation &operation, CommandExecution execution,
                                           const CDomainObjectPointer &object,
                                           const CDomainObjectPointer &observation);
    ~CAfterPipeObservationVideoSavedCommand() override;

    int execute() override;

private:
    CDomainObjectPointer m_observation;
};

} // namespace Tavrin::Database
