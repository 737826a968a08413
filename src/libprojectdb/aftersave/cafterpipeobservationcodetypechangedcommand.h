#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Marks the pipe inspection abandoned or completed when a saved observation's code says so;
// an abandoned inspection is never touched again.
class LIBPROJECTDB_EXPORT CAfterPipeObservationCodeTypeChangedCommand
    : public CAfterControlWordCommand
{
public:
    CAfterPipeObservationCodeTypeChangedCommand(CDomainOperation &operation,
                                                CommandExecution execution,
                                                const CDomainObjectPointer &object);
    ~CAfterPipeObservationCodeTypeChangedCommand() override;

    int execute() override;
};

} // namespace Tavrin::Database
