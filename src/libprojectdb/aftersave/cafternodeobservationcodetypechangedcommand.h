/*
 * Declares the command that carries a changed observation code over to the control word of its
 * node inspection.
 */
#pragma once

#include "libprojectdb/aftersave/caftercontrolwordcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// The node inspection's form of the code-type rule.
class LIBPROJECTDB_EXPORT CAfterNodeObservationCodeTypeChangedCommand
    : public CAfterControlWordCommand
{
public:
    CAfterNodeObservationCodeTypeChangedCommand(CDomainOperation &operation,
                                                CommandExecution execution,
                                                const CDomainObjectPointer &object);
    ~CAfterNodeObservationCodeTypeChangedCommand() override;

    int execute() override;
    // Overrides the base's answer of false, so this command reports that it needs a project
    // database transaction.
    bool needsProjectDBTransaction() const override { return true; }
};

} // namespace Tavrin::Database
