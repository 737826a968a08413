#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QString>

namespace Tavrin::Database {

// Removes a project folder with everything in it. Only the command that made the folder may
// queue it, and only into its operation's failure list.
class LIBPROJECTDB_EXPORT CPostRunProjectDeleteCommand : public CDomainCommand
{
public:
    CPostRunProjectDeleteCommand(CDomainOperation &operation, CommandExecution execution,
                                 const QString &projectPath);
    ~CPostRunProjectDeleteCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QString m_projectPath;
};

} // namespace Tavrin::Database
