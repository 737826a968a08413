/*
 * Loads a project's database and goes on to its meta database only when the first load succeeded.
 * The two overridden query and validate methods fill and check the project id and the meta
 * database's path, and execute() hands that path to the next command. A name that leads out of the
 * project's database folder leaves the path empty, which fails the check.
 */
#include "libprojectdb/project/cprojectandmetadatabaseloadcommand.h"

#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/project/cmetadatabaseloadcommand.h"
#include "libprojectdb/project/cparticipantdeletionrecord.h"
#include "libprojectdb/project/cprojectloadcommand.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include "liblogging/clogger.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

CProjectAndMetaDatabaseLoadCommand::CProjectAndMetaDatabaseLoadCommand(
        CDomainOperation &operation, CommandExecution execution, const QString &databaseFileName,
        const QString &projectPath)
    : CProjectDatabaseLoadCommand(operation, execution, databaseFileName),
      m_projectPath(projectPath)
{ }

CProjectAndMetaDatabaseLoadCommand::~CProjectAndMetaDatabaseLoadCommand() = default;

QString CProjectAndMetaDatabaseLoadCommand::metaDatabaseFileName() const
{
    return m_metaDatabaseFileName;
}

int CProjectAndMetaDatabaseLoadCommand::execute()
{
    // The base load comes first: m_metaDatabaseFileName has to be filled by
    // queryEssentialProjectData() before the lines below use it.
    const int result = CProjectDatabaseLoadCommand::execute();
    if (result == OperationResultSuccess) {
        // The pointer is not kept: building the command with the operation is what appends it.
        new CMetaDatabaseLoadCommand(operation(), CommandExecutionMain, m_metaDatabaseFileName);
        // A participant's deletion cut short between the commit and the project file.
        CParticipantDeletionRecord::settleWhenLoaded(operation(), m_projectPath,
                                                     m_metaDatabaseFileName);
    }
    return result;
}

// The result tells only how the version query at the end went, and the version text itself is
// dropped. A missing PROJECT row or a refused name is logged here and shows up later as an empty
// member in validateEssentialProjectData().
bool CProjectAndMetaDatabaseLoadCommand::queryEssentialProjectData(QSqlDatabase &database)
{
    QSqlQuery project(database);
    project.setForwardOnly(true);
    if (!project.exec(QStringLiteral(
                "SELECT PRJ_PK, PRJ_MetaDatabase, PRJ_MetaDatabaseType FROM PROJECT LIMIT 1;"))) {
        CDatabaseLogger::logQueryExecutionFailure(project);
    } else if (project.next()) {
        m_projectId = project.value(0).toString();
        QString name = project.value(1).toString();
        const QString type =
                project.value(project.record().indexOf(QStringLiteral("PRJ_MetaDatabaseType")))
                        .toString();
        const QString extension = CFileSystemNames::sqLiteDatabaseFileExtension();
        if (!name.contains(extension, Qt::CaseInsensitive) && type == QLatin1String("SQLITE"))
            name.append(extension);
        if (!name.isEmpty()) {
            // The name comes from the project's own row: only a file of its "DB/" folder.
            m_metaDatabaseFileName = CProjectLoadCommand::databaseFileInProject(
                    m_projectPath, CFileSystemNames::databasePathPart() + name);
            if (m_metaDatabaseFileName.isEmpty())
                CLogger::logMessage(CLogger::Error, QStringLiteral("ProjectDatabaseLoadCommand"),
                                    QStringLiteral("Meta database outside the project's "
                                                   "database folder refused: ")
                                            + name);
        }
    } else {
        // Not the end of the step: the check below fails the load without an id.
        CLogger::logMessage(CLogger::Error, QStringLiteral("ProjectDatabaseLoadCommand"),
                            QStringLiteral("The project database has no PROJECT row: ")
                                    + m_databaseFileName);
    }
    // Ends the read of PROJECT, so that its statement is no longer active when the next query
    // runs.
    project.finish();
    QString version;
    return queryFirstValue(database, QStringLiteral("SELECT VER_Version FROM USRVER LIMIT 1;"),
                           version);
}

// The file must already exist, because SQLite would answer the opening of a missing one with a
// new, empty database.
bool CProjectAndMetaDatabaseLoadCommand::validateEssentialProjectData()
{
    return !m_projectId.isEmpty() && !m_metaDatabaseFileName.isEmpty()
           && QFileInfo::exists(m_metaDatabaseFileName);
}

} // namespace Tavrin::Database
