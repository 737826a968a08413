#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/project/cprojectdatabaseloadcommand.h"

namespace Tavrin::Database {

// The project database load of a project folder: also finds the project's meta database and,
// once the project database loaded, appends its load.
class LIBPROJECTDB_EXPORT CProjectAndMetaDatabaseLoadCommand : public CProjectDatabaseLoadCommand
{
public:
    CProjectAndMetaDatabaseLoadCommand(CDomainOperation &operation, CommandExecution execution,
                                       const QString &databaseFileName, const QString &projectPath);
    ~CProjectAndMetaDatabaseLoadCommand() override;

    QString metaDatabaseFileName() const;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }
    bool queryEssentialProjectData(QSqlDatabase &database) override;
    bool validateEssentialProjectData() override;

private:
    QString m_projectPath;
    QString m_metaDatabaseFileName;
};

} // namespace Tavrin::Database
