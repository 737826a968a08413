#pragma once

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QString>

namespace Tavrin::Database {

// Mirrors a written project change set (description, client, contractor) into the project file
// once the databases committed, so the file never shows a change that was rolled back. The
// writing command checks beforehand that the file can be rewritten.
class LIBPROJECTDB_EXPORT CPostRunProjectFileUpdateCommand : public CDomainCommand
{
public:
    CPostRunProjectFileUpdateCommand(CDomainOperation &operation, CommandExecution execution,
                                     DBTableType tableType, const CDomainObjectChangeSet &changeSet,
                                     const QString &projectPath);
    ~CPostRunProjectFileUpdateCommand() override;

    // 8 when the file could not be rewritten (logged).
    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

    // Whether the change set holds values the project file mirrors.
    static bool mirrorsIntoProjectFile(DBTableType tableType,
                                       const CDomainObjectChangeSet &changeSet);
    // The file and its folder can be written (the file is replaced through a temporary file).
    static bool canUpdateProjectFile(const QString &projectPath);

private:
    DBTableType m_tableType;
    CDomainObjectChangeSet m_changeSet;
    QString m_projectPath;
};

} // namespace Tavrin::Database
