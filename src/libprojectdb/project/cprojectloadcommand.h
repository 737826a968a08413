#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QString>

namespace Tavrin::Database {

class CProjectXMLData;

// First step of a project load: reads the project file and appends the load of the project
// database it names.
class LIBPROJECTDB_EXPORT CProjectLoadCommand : public CDomainCommand
{
public:
    CProjectLoadCommand(CDomainOperation &operation, CommandExecution execution,
                        const QString &projectPath);
    ~CProjectLoadCommand() override;

    // Forward slashes and exactly one "/" at the end.
    static QString cleanProjectPath(const QString &projectPath);
    static bool validateProjectXMLData(const CProjectXMLData &data);
    // The database file inside the folder's "DB/" folder that a relative name gives; empty for
    // a name that leads anywhere else.
    static QString databaseFileInProject(const QString &projectPath, const QString &relativeName);

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QString m_projectPath;
};

} // namespace Tavrin::Database
