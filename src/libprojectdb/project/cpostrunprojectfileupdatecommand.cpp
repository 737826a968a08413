/*
 * Carries a committed change of project data into the project file as well. Two static checks go
 * with it: mirrorsIntoProjectFile() tells whether a change set concerns that file at all,
 * canUpdateProjectFile() whether the file can be written. execute() makes neither check itself and
 * hands the stored change set to CProjectXMLWriter.
 */
#include "libprojectdb/project/cpostrunprojectfileupdatecommand.h"

#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"

#include "liblogging/clogger.h"

#include <QFileInfo>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

CPostRunProjectFileUpdateCommand::CPostRunProjectFileUpdateCommand(
        CDomainOperation &operation, CommandExecution execution, DBTableType tableType,
        const CDomainObjectChangeSet &changeSet, const QString &projectPath)
    : CDomainCommand(operation, execution),
      m_tableType(tableType),
      m_changeSet(changeSet),
      m_projectPath(projectPath)
{ }

CPostRunProjectFileUpdateCommand::~CPostRunProjectFileUpdateCommand() = default;

bool CPostRunProjectFileUpdateCommand::mirrorsIntoProjectFile(
        DBTableType tableType, const CDomainObjectChangeSet &changeSet)
{
    if (tableType != DBTableTypeProject)
        return false;
    const CDomainObjectChangeSetPrivate *payload =
            CDomainObjectChangeSetPrivate::fromChangeSet(changeSet);
    // The columns may be filed under either table. A set that holds only the client, under the
    // participant table, is missed in the first round and found in the second.
    for (DBTableType table : {DBTableTypeProject, DBTableTypeParticipant}) {
        for (const QString &column : {QString(PROJECT_DESCRIPTION_COLUMN), QString(V_CLIENT_REF),
                                      QString(V_CONTRACTOR_REF)}) {
            if (payload->containsValue(table, column))
                return true;
        }
    }
    return false;
}

// Only looks and changes nothing. The folder must be writable too, not just the file.
bool CPostRunProjectFileUpdateCommand::canUpdateProjectFile(const QString &projectPath)
{
    const QFileInfo file(CDBFileSystemUtils::projectXMLFileNameFromProjectPath(projectPath));
    const QFileInfo folder(file.path());
    return file.isFile() && file.isReadable() && file.isWritable() && folder.isWritable();
}

// A failed update is logged with the project path and returned as a file access failure.
int CPostRunProjectFileUpdateCommand::execute()
{
    if (CProjectXMLWriter::updateProjectZDFile(
                m_tableType, *CDomainObjectChangeSetPrivate::fromChangeSet(m_changeSet),
                m_projectPath))
        return OperationResultSuccess;
    CLogger::logMessage(CLogger::Error, QStringLiteral("Tavrin::Database::ProjectFileUpdate"),
                        QStringLiteral("Project file not updated: ") + m_projectPath);
    return OperationResultFileAccessFailed;
}

} // namespace Tavrin::Database
