#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QList>
#include <QString>

namespace Tavrin::Database {

// Renames a project that is not loaded: the key of its project row, its two database files, its
// project file and, last, its folder. A rename record in the folder names the old and the new
// names while the steps run: renaming the folder is the one step that makes the new name hold, so
// a rename interrupted before it is undone and one interrupted after it is completed
// (recoverInterruptedRename, which the load and the repair run first). An in-process failure
// undoes at once. Needs no transactions. Runs on the executor thread; the steps are virtual so a
// test can make any one of them fail.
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
    virtual bool updateDatabase(bool backwards);
    virtual bool renameDatabaseFiles(bool backwards);
    virtual bool updateProjectFile(bool backwards);
    virtual bool renameProjectFolder(bool backwards);
    void rollbackChanges();

    QString newProjectPath() const;

    // Finishes what a rename record in the folder says: undone while the folder has not got its
    // new name, completed once it has. True when no record is left (also when there was none).
    static bool recoverInterruptedRename(const QString &projectPath);
    // The name of the rename record inside a project folder.
    static QString renameRecordFileName();

private:
    enum class Step { Database, DatabaseFiles, ProjectFile, ProjectFolder };

    void initializeNormalNaming();
    void initializeGlenmarNaming();
    void initializeFileNames();
    bool writeRenameRecord();
    bool removeRenameRecord(const QString &folder) const;
    bool settleDatabaseFiles() const;

    QString m_projectPath;
    QString m_oldName;
    QString m_newName;
    QString m_oldUserDatabaseFile;
    QString m_newUserDatabaseFile;
    QString m_oldMetaDatabaseFile;
    QString m_newMetaDatabaseFile;
    QString m_oldKey;
    QString m_newKey;
    QString m_oldMetaEntry;
    QString m_newProjectPath;
    QList<Step> m_undoList;
};

} // namespace Tavrin::Database
