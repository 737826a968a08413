/*
 * Declares the command that CMetaDatabaseLoadCommand queues after creating its object. It carries
 * everything it needs from the load to the later stage, so execute() takes no arguments.
 */
#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {

class CMetaDatabaseObject;

// Records a loaded meta database in the runtime data and attaches it to the project.
class LIBPROJECTDB_EXPORT CPostRunMetaDatabaseSetCommand : public CDomainCommand
{
public:
    CPostRunMetaDatabaseSetCommand(CDomainOperation &operation, CommandExecution execution,
                                   const QString &databaseFileName,
                                   const QSharedPointer<CMetaDatabaseObject> &metaDatabase);
    ~CPostRunMetaDatabaseSetCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QString m_databaseFileName;
    // Shared ownership keeps the object alive between the load that made it and the run of this
    // command.
    QSharedPointer<CMetaDatabaseObject> m_metaDatabase;
};

} // namespace Tavrin::Database
