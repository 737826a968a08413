#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/project/cabstractdatabaseloadcommand.h"

namespace Tavrin::Database {

// Opens the meta database of a project and creates its object, which is attached to the
// project once the whole load succeeded.
class LIBPROJECTDB_EXPORT CMetaDatabaseLoadCommand : public CAbstractDatabaseLoadCommand
{
public:
    CMetaDatabaseLoadCommand(CDomainOperation &operation, CommandExecution execution,
                             const QString &databaseFileName);
    ~CMetaDatabaseLoadCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }
    bool queryEssentialData(QSqlDatabase &database) override;
    bool validateEssentialData() override;

private:
    QString m_metaDatabaseId;
};

} // namespace Tavrin::Database
