#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/project/cabstractdatabaseloadcommand.h"

namespace Tavrin::Database {

// Opens the project database, checks its version and project rows and creates the project and
// user version objects. A failure command closes the database again.
class LIBPROJECTDB_EXPORT CProjectDatabaseLoadCommand : public CAbstractDatabaseLoadCommand
{
public:
    CProjectDatabaseLoadCommand(CDomainOperation &operation, CommandExecution execution,
                                const QString &databaseFileName);
    ~CProjectDatabaseLoadCommand() override;

    int execute() override;
    bool queryEssentialData(QSqlDatabase &database) override;
    bool validateEssentialData() override;
    virtual bool queryEssentialProjectData(QSqlDatabase &database);
    virtual bool validateEssentialProjectData();
    bool queryEssentialUsrData(QSqlDatabase &database);
    bool validateEssentialUsrData();

protected:
    QString m_projectId;
    QString m_userVersionId;
};

} // namespace Tavrin::Database
