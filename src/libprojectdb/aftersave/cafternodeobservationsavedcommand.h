#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// A saved node observation marks its inspection completed, or abandoned (no longer
// completed) when its code abandons the inspection.
class LIBPROJECTDB_EXPORT CAfterNodeObservationSavedCommand : public CAfterControlWordCommand
{
public:
    CAfterNodeObservationSavedCommand(CDomainOperation &operation, CommandExecution execution,
                                      const CDomainObjectPointer &object);
    ~CAfterNodeObservationSavedCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return true; }
};

} // namespace Tavrin::Database
