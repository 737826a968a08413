#include "libprojectdb/project/cprojectcreatecommand.h"

#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/core/cdummynotificationprocessor.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/io/cnamebounds.h"
#include "libprojectdb/io/cparticipanthelper.h"
#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdomaindataprovider.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/csingledbruntimedataprovider.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cnewfoldertree.h"
#include "libprojectdb/project/cpostrundatabaseunloadcommand.h"
#include "libprojectdb/project/cpostrunprojectdeletecommand.h"
#include "libprojectdb/project/cprojectloadcommand.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmldataupdater.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "liblogging/clogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

void logCreateError(const QString &text)
{
    CLogger::logMessage(CLogger::Error, QStringLiteral("Tavrin::Database::ProjectCreateCommand"),
                        text);
}

CDomainObjectChangeSetPrivate &createPayload(CDomainObjectChangeSet &changeSet)
{
    return *CDomainObjectChangeSetPrivate::fromChangeSet(changeSet);
}

QSqlDatabase createConnectionTo(const QString &databasePath)
{
    return ConnectionManager::instance()->connection(databasePath);
}

// Writes without journal file and syncs while it lives, then sets the connection back.
class FastWrites
{
public:
    explicit FastWrites(QSqlDatabase &database) : m_database(database)
    {
        m_journalMode = pragma(QStringLiteral("journal_mode"), QStringLiteral("MEMORY"));
        m_synchronous = pragma(QStringLiteral("synchronous"), QStringLiteral("OFF"));
    }
    ~FastWrites()
    {
        pragma(QStringLiteral("synchronous"), m_synchronous);
        pragma(QStringLiteral("journal_mode"), m_journalMode);
    }

private:
    // Sets a pragma and answers its former value.
    QString pragma(const QString &name, const QString &value)
    {
        QSqlQuery query(m_database);
        QString former;
        if (query.exec(QStringLiteral("PRAGMA ") + name + QLatin1Char(';')) && query.next())
            former = query.value(0).toString();
        if (!value.isEmpty())
            query.exec(QStringLiteral("PRAGMA %1 = %2;").arg(name, value));
        return former;
    }

    QSqlDatabase &m_database;
    QString m_journalMode;
    QString m_synchronous;
};

} // namespace

CProjectCreateCommand::CProjectCreateCommand(CDomainOperation &operation,
                                             CommandExecution execution,
                                             const QString &projectsRootPath,
                                             const CDomainObjectChangeSet &changeSet)
    : CDomainCommand(operation, execution),
      m_projectName(changeSet.readValue(ObjectTypeProject, PROJECT_KEY_COLUMN).toString()),
      m_changeSet(changeSet)
{
    m_folderName = changeSet.containsValue(ObjectTypeProject, V_GLENMAR_FULLNAME)
                           ? changeSet.readValue(ObjectTypeProject, V_GLENMAR_FULLNAME).toString()
                           : m_projectName;
    m_projectsRootPath = projectsRootPath;
    if (!m_projectsRootPath.endsWith(QLatin1Char('/')))
        m_projectsRootPath.append(QLatin1Char('/'));
    const QString extension = CFileSystemNames::sqLiteDatabaseFileExtension();
    m_userDatabaseFileName = m_folderName + extension;
    m_metaDatabaseFileName = m_folderName + CFileSystemNames::metaDatabasePart() + extension;
    m_finalFolderPath = m_projectsRootPath + m_folderName + QLatin1Char('/');
    setProjectFolder(m_finalFolderPath);
}

void CProjectCreateCommand::setProjectFolder(const QString &folderPath)
{
    m_projectFolderPath = folderPath;
    const QDir databaseFolder(m_projectFolderPath + CFileSystemNames::databasePathPart());
    m_userDatabasePath = databaseFolder.absoluteFilePath(m_userDatabaseFileName);
    m_metaDatabasePath = databaseFolder.absoluteFilePath(m_metaDatabaseFileName);
}

QString CProjectCreateCommand::buildFolderPrefix()
{
    return CFileSystemNames::newProjectFolderPrefix();
}

QString CProjectCreateCommand::buildFolderMarker()
{
    return QStringLiteral(".corvane-unfinished-project");
}

CProjectCreateCommand::~CProjectCreateCommand() = default;

QString CProjectCreateCommand::projectFolderPath() const
{
    return m_projectFolderPath;
}

int CProjectCreateCommand::execute()
{
    if (m_projectName.isEmpty()) {
        logCreateError(QStringLiteral("Project Name cannot be empty."));
        return OperationResultFailed;
    }
    // The name becomes a folder beside other projects and the names of its files.
    if (!CDBFileSystemUtils::isValidNewProjectName(m_folderName)) {
        logCreateError(QStringLiteral("Project name is not a valid folder name: ") + m_folderName);
        return OperationResultInvalidData;
    }
    // SQLite could not open its files, nor the file system hold their names.
    if (!CNameBounds::projectNameFits(m_projectsRootPath, m_folderName)) {
        logCreateError(QStringLiteral("Project name is too long for the projects folder: ")
                       + m_folderName);
        return OperationResultNameTooLong;
    }
    // A name that looks the same in another Unicode form is taken as well.
    if (!CDBFileSystemUtils::entriesNamedAlike(m_projectsRootPath, m_folderName).isEmpty()) {
        logCreateError(
                QStringLiteral("Project directory already exists: %1. Aborting to prevent data "
                               "loss.")
                        .arg(m_finalFolderPath));
        return OperationResultTargetExists;
    }
    // The SQL tasks' current databases change with the load queued once the project is in
    // place, and only when that succeeds: a failed creation leaves them on the open project.
    if (!QDir().mkpath(m_projectsRootPath)) {
        logCreateError(QStringLiteral("Could not create the project directory: ")
                       + m_finalFolderPath);
        return OperationResultFailed;
    }
    removeLeftovers();
    // Made here and only here, under a new unique name: the removal queued below can only ever
    // remove this command's own folder.
    QString build;
    for (int attempt = 0; attempt < 16 && build.isEmpty(); ++attempt) {
        const QString candidate = m_projectsRootPath + buildFolderPrefix()
                                  + QString::number(QRandomGenerator::global()->generate64(), 36);
        if (QDir().mkdir(candidate))
            build = candidate;
    }
    if (!build.isEmpty()) {
        QFile marker(build + QLatin1Char('/') + buildFolderMarker());
        if (!marker.open(QIODevice::WriteOnly)) {
            QDir().rmdir(build);
            build.clear();
        }
    }
    if (build.isEmpty()) {
        logCreateError(QStringLiteral("Could not create the project directory: ")
                       + m_finalFolderPath);
        return OperationResultFailed;
    }
    setProjectFolder(build + QLatin1Char('/'));
    // Failure commands run last first: the connections close before the folder goes.
    new CPostRunProjectDeleteCommand(operation(), CommandExecutionFailure, m_projectFolderPath);
    new CPostRunDatabaseUnloadCommand(operation(), CommandExecutionFailure, m_metaDatabasePath);
    new CPostRunDatabaseUnloadCommand(operation(), CommandExecutionFailure, m_userDatabasePath);

    int result = OperationResultFailed;
    try {
        result = runSteps();
    } catch (const ConnectionManager::ConnectionManagerException &exception) {
        logCreateError(exception.getMessage());
    }
    if (result == OperationResultSuccess && !syncToDisk()) {
        logCreateError(QStringLiteral("Could not store the new project on the disk: ")
                       + m_finalFolderPath);
        result = OperationResultFailed;
    }
    if (result == OperationResultSuccess)
        result = moveIntoPlace();
    return result;
}

int CProjectCreateCommand::runSteps()
{
    if (!copyProjectStructure() || !createUserAndMetaDatabases() || !writeData()
        || !writeProjectXMLFile())
        return OperationResultFailed;
    updateProjectLogoFiles();
    return OperationResultSuccess;
}

int CProjectCreateCommand::moveIntoPlace()
{
    // Connections are named after their files: none may outlive the files' old names.
    ConnectionManager::instance()->closeAllByName(m_userDatabasePath + QStringLiteral("_conid_"));
    ConnectionManager::instance()->closeAllByName(m_metaDatabasePath + QStringLiteral("_conid_"));
    const QString build = QDir::cleanPath(m_projectFolderPath);
    // One rename: the project appears whole under its name or not at all. rename(2) would
    // replace an empty folder that appeared meanwhile; QDir refuses any existing target.
    if (!QDir().rename(build, QDir::cleanPath(m_finalFolderPath))) {
        const bool exists = QFileInfo::exists(m_finalFolderPath);
        logCreateError((exists ? QStringLiteral("Project directory already exists: ")
                               : QStringLiteral("Could not create the project directory: "))
                       + m_finalFolderPath);
        return exists ? OperationResultTargetExists : OperationResultFailed;
    }
    setProjectFolder(m_finalFolderPath);
    // In place it is the user's project: no later cleanup may take it for a leftover.
    QFile::remove(m_projectFolderPath + buildFolderMarker());
    new CPostRunProjectDeleteCommand(operation(), CommandExecutionFailure, m_projectFolderPath);
    new CPostRunDatabaseUnloadCommand(operation(), CommandExecutionFailure, m_metaDatabasePath);
    new CPostRunDatabaseUnloadCommand(operation(), CommandExecutionFailure, m_userDatabasePath);
    if (!CNewFolderTree::syncPath(m_projectsRootPath)) {
        logCreateError(QStringLiteral("Could not store the new project on the disk: ")
                       + m_finalFolderPath);
        return OperationResultFailed;
    }
    new CProjectLoadCommand(operation(), CommandExecutionMain, m_projectFolderPath);
    return OperationResultSuccess;
}

void CProjectCreateCommand::removeLeftovers() const
{
    // Creations run one at a time on this thread: a build folder found here is one that a
    // crash interrupted. Only folders a creation made are taken: they hold its marker, or
    // nothing when the crash came right after the folder was made. A project that merely has
    // such a name keeps its media.
    const QDir root(m_projectsRootPath);
    const QStringList candidates =
            root.entryList({buildFolderPrefix() + QLatin1Char('*')},
                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &candidate : candidates) {
        QDir folder(root.absoluteFilePath(candidate));
        const bool ours = QFileInfo(folder.filePath(buildFolderMarker())).isFile()
                          || folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System
                                            | QDir::NoDotAndDotDot);
        if (ours && !folder.removeRecursively())
            logCreateError(QStringLiteral("Could not remove an unfinished project folder: ")
                           + folder.absolutePath());
    }
}

bool CProjectCreateCommand::copyProjectStructure()
{
    const bool copied = ProjectPrototypeCreator::copyPrototype(m_projectFolderPath);
    if (!copied)
        logCreateError(QStringLiteral("Failed to copy Project structure from prototype."));
    return copied;
}

bool CProjectCreateCommand::createDatabase(const QString &databasePath)
{
    // The prototype's file is chosen by the role of the target, never by its name: a project
    // name may itself contain "_Meta".
    const bool meta = databasePath == m_metaDatabasePath;
    const QString source = m_projectFolderPath + CFileSystemNames::databasePathPart()
                           + (meta ? ProjectPrototypeCreator::prototypeMetaDbName()
                                   : ProjectPrototypeCreator::prototypeUserDbName());
    QFile::rename(source, databasePath);
    // Opening a missing file would make an empty database.
    // Stays open for the first rows and the load that follows; a failure closes it.
    const bool open = QFileInfo::exists(databasePath) && createConnectionTo(databasePath).isOpen();
    if (!open) {
        logCreateError((meta ? QStringLiteral("Meta") : QStringLiteral("User"))
                       + QStringLiteral(" database was not created: ") + databasePath);
    }
    return open;
}

bool CProjectCreateCommand::createUserAndMetaDatabases()
{
    return createDatabase(m_userDatabasePath) && createDatabase(m_metaDatabasePath);
}

bool CProjectCreateCommand::writeData()
{
    m_workingChangeSet = m_changeSet;
    // One transaction per file, so the first rows arrive whole. Nobody sees the new files yet,
    // and a failure removes them: they are written without journal file or syncs and synced
    // once when the command is done.
    QSqlDatabase user = createConnectionTo(m_userDatabasePath);
    QSqlDatabase meta = createConnectionTo(m_metaDatabasePath);
    const FastWrites fastUser(user);
    const FastWrites fastMeta(meta);
    if (!user.transaction() || !meta.transaction()) {
        user.rollback();
        logCreateError(QStringLiteral("Could not begin writing the first rows."));
        return false;
    }
    if (writeUserData() && writeMetaData() && writeJobParticipantLinks() && user.commit()
        && meta.commit())
        return true;
    user.rollback();
    meta.rollback();
    return false;
}

bool CProjectCreateCommand::writeUserData()
{
    CDomainObjectChangeSetPrivate::forceDeepCopy(m_workingChangeSet);
    CDomainObjectChangeSetPrivate &values = createPayload(m_workingChangeSet);
    values.writeValue(ObjectTypeProject, PROJECT_METADATABASE_COLUMN, m_metaDatabaseFileName);
    values.writeValue(ObjectTypeProject, PROJECT_STATUS_COLUMN, 0);
    values.writeValue(ObjectTypeProject, PROJECT_USAGE_COLUMN, 0);
    values.writeValue(ObjectTypeProject, PROJECT_METAAUTHENTICATION_COLUMN, 3);
    QSqlDatabase database = createConnectionTo(m_userDatabasePath);
    const bool written = CDatabaseFileCreator::writeProjectDatabaseData(database, values);
    if (written)
        m_projectId = values.readValue(ObjectTypeProject, PROJECT_PK_COLUMN).toString();
    else
        logCreateError(QStringLiteral("Writing user changeset to database failed."));
    return written;
}

bool CProjectCreateCommand::writeMetaData()
{
    CDomainObjectChangeSetPrivate::forceDeepCopy(m_workingChangeSet);
    QSqlDatabase database = createConnectionTo(m_metaDatabasePath);
    const bool written = CDatabaseFileCreator::writeMetaDatabaseData(
            database, createPayload(m_workingChangeSet));
    if (!written)
        logCreateError(QStringLiteral("Writing meta changeset to database failed."));
    return written;
}

bool CProjectCreateCommand::writeJobParticipantLinks()
{
    QSqlDatabase database = createConnectionTo(m_userDatabasePath);
    CDomainObjectChangeSetPrivate &values = createPayload(m_workingChangeSet);
    return CParticipantHelper::writeJobClientLinkData(values, database)
           && CParticipantHelper::writeJobContractorLinkData(values, database)
           && CParticipantHelper::writeJobMangerLinkData(values, database);
}

bool CProjectCreateCommand::writeProjectXMLFile()
{
    // A private object context: the project's values load on demand from the new files.
    CSingleDBRuntimeDataProvider runtimeDataProvider;
    CDummyNotificationProcessor notificationProcessor;
    CDomainDataProvider dataProvider(runtimeDataProvider, notificationProcessor);
    const QSharedPointer<CProjectObject> project =
            CDomainObjectFactory::createObject(ObjectTypeProject, m_projectId, CParentRef(),
                                               dataProvider, notificationProcessor, {})
                    .staticCast<CProjectObject>();
    if (!project)
        return false;
    CDBProjectRuntimeData &runtimeData = runtimeDataProvider.runtimeData();
    runtimeData.setProject(project);
    runtimeData.setConnectionName(m_userDatabasePath);
    runtimeData.setMetaDBConnectionName(m_metaDatabasePath);

    CProjectXMLData data;
    CProjectXMLDataUpdater::initializeData(data, project, m_userDatabaseFileName);
    const CDomainObjectChangeSetPrivate &values = createPayload(m_workingChangeSet);
    if (values.containsValue(ObjectTypeParticipant, V_CLIENT_REF)) {
        data.setClientName(
                values.readValue(ObjectTypeParticipant, V_CLIENT_REF)
                        .toMap()
                        .value(MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_NAME1_COLUMN))
                        .toString());
    }
    // In place: the folder is new, synced whole at the end and removed on failure.
    const bool written = CProjectXMLWriter().writeNewFile(
            CDBFileSystemUtils::projectXMLFileNameFromProjectPath(m_projectFolderPath), data);
    runtimeData.setProject({});
    return written;
}

bool CProjectCreateCommand::syncToDisk()
{
    return CNewFolderTree::sync(m_projectFolderPath);
}

bool CProjectCreateCommand::updateProjectLogoFiles()
{
    CDomainObjectChangeSetPrivate::forceDeepCopy(m_workingChangeSet);
    return CParticipantHelper::copyGlobalLogosToProject(createPayload(m_workingChangeSet),
                                                        m_projectFolderPath);
}

} // namespace Tavrin::Database
