#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {

class CProjectObject;

// Records a project and its database file in the operation's runtime data. Nothing in this
// library queues it; a caller that builds a project object of its own may.
class LIBPROJECTDB_EXPORT CPostRunProjectSetCommand : public CDomainCommand
{
public:
    CPostRunProjectSetCommand(CDomainOperation &operation, CommandExecution execution,
                              const QString &connectionName,
                              const QSharedPointer<CProjectObject> &project);
    ~CPostRunProjectSetCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QString m_connectionName;
    QSharedPointer<CProjectObject> m_project;
};

} // namespace Tavrin::Database
