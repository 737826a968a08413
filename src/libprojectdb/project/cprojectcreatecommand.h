#pragma once

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QString>

namespace Tavrin::Database {

// Makes a new project: copies the prototype into a new hidden folder beside the projects, gives
// the databases the project's names, writes the first rows, the job's participant links and the
// project file, copies the participants' logos, syncs the folder and only then renames it to the
// project's name, so that a crash never leaves a half-made project under that name; then queues
// the load of the new project. Hidden folders that earlier, interrupted creations left are
// removed first. Needs no transactions: the rows are stored at once, and the folder, which this
// command made, is removed by a failure command when this or a later command of the operation
// fails. Runs on the executor thread; the steps are virtual so a test can make any one of them
// fail.
class LIBPROJECTDB_EXPORT CProjectCreateCommand : public CDomainCommand
{
public:
    CProjectCreateCommand(CDomainOperation &operation, CommandExecution execution,
                          const QString &projectsRootPath, const CDomainObjectChangeSet &changeSet);
    ~CProjectCreateCommand() override;

    // 0, 1, 7 for a name that is no single safe folder name, 9 when the folder exists.
    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

    // Where the project is made: the hidden folder while the steps run, its own folder after.
    QString projectFolderPath() const;
    // The start of the name of the hidden folders new projects are made in.
    static QString buildFolderPrefix();
    // The file a creation puts into its build folder first and takes out once the folder is
    // in place: the cleanup of interrupted creations removes only folders that hold it.
    static QString buildFolderMarker();

    virtual bool copyProjectStructure();
    virtual bool createDatabase(const QString &databasePath);
    virtual bool createUserAndMetaDatabases();
    virtual bool writeData();
    virtual bool writeUserData();
    virtual bool writeMetaData();
    virtual bool writeJobParticipantLinks();
    virtual bool writeProjectXMLFile();
    virtual bool updateProjectLogoFiles();
    // Nothing before is synced: the whole new folder reaches the disk here, before the
    // creation is reported.
    virtual bool syncToDisk();

private:
    int runSteps();
    void setProjectFolder(const QString &folderPath);
    int moveIntoPlace();
    void removeLeftovers() const;

    QString m_projectName;
    QString m_folderName;
    QString m_projectsRootPath;
    QString m_finalFolderPath;
    QString m_projectFolderPath;
    QString m_userDatabaseFileName;
    QString m_userDatabasePath;
    QString m_metaDatabasePath;
    QString m_metaDatabaseFileName;
    CDomainObjectChangeSet m_changeSet;
    CDomainObjectChangeSet m_workingChangeSet;
    QString m_projectId;
};

} // namespace Tavrin::Database
