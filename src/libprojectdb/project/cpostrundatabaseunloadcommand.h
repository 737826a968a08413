/*
 * Declares a command that holds just a database file name and acts on it when its operation runs
 * it. The stage is left to whoever creates it.
 */
#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QString>

namespace Tavrin::Database {

// Closes every connection to one database file, on every thread.
class LIBPROJECTDB_EXPORT CPostRunDatabaseUnloadCommand : public CDomainCommand
{
public:
    CPostRunDatabaseUnloadCommand(CDomainOperation &operation, CommandExecution execution,
                                  const QString &databaseFileName);
    ~CPostRunDatabaseUnloadCommand() override;

    int execute() override;
    // No transaction is needed, as execute() writes nothing to a database.
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QString m_databaseFileName;
};

} // namespace Tavrin::Database
