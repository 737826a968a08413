#pragma once

#include "libprojectdb/cdomaincommand.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QList>
#include <QString>

namespace Tavrin::Database {

// Renames a project that is not loaded: its two database files, its project file, its folder
// and the key of its project row, in this order; when a step fails the steps done so far run
// backwards in reverse order. Needs no transactions. Runs on the executor thread; the steps are
// virtual so a test can make any one of them fail.
class LIBPROJECTDB_EXPORT CProjectRenameCommand : public CDomainCommand
{
public:
    CProjectRenameCommand(CDomainOperation &operation, CommandExecution execution,
                          const QString &projectPath, const QString &oldName,
                          const QString &newName);
    ~CProjectRenameCommand() override;

    // 0, 1 (also after a rollback), 7 for a name that is no single safe folder name, 9 when the
    // new name is taken.
    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

    int validateInput();
    virtual bool renameDatabaseFiles(bool backwards);
    virtual bool updateProjectFile(bool backwards);
    virtual bool renameProjectFolder(bool backwards);
    virtual bool updateDatabase();
    void rollbackChanges();

    QString newProjectPath() const;

private:
    enum class Step { DatabaseFiles, ProjectFile, ProjectFolder };

    void initializeNormalNaming();
    void initializeGlenmarNaming();

    QString m_projectPath;
    QString m_oldName;
    QString m_newName;
    QString m_oldUserDatabaseFile;
    QString m_newUserDatabaseFile;
    QString m_oldMetaDatabaseFile;
    QString m_newMetaDatabaseFile;
    QString m_oldKey;
    QString m_newKey;
    QString m_oldFolderName;
    QString m_newProjectPath;
    QList<Step> m_undoList;
};

} // namespace Tavrin::Database
