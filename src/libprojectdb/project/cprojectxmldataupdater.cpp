#include "libprojectdb/project/cprojectxmldataupdater.h"

#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/project/cprojectxmldata.h"

namespace Tavrin::Database {

void CProjectXMLDataUpdater::initializeData(CProjectXMLData &data,
                                            const QSharedPointer<CProjectObject> &project,
                                            const QString &databaseFileName)
{
    data.setFileCreationDate(QDateTime::currentDateTime());
    data.setApplicationName(CDatabaseLibrary::hostApplicationName());
    data.setApplicationVersion(CDatabaseLibrary::hostApplicationVersion());
    data.setFileType(QStringLiteral("TavrinZDProjectfile"));
    data.setDataFilePath(
            CFileSystemNames::databasePathPart().replace(QLatin1Char('/'), QLatin1Char('\\'))
            + databaseFileName);
    data.setMachineName(QString());
    data.setUserName(QString());
    updateData(data, project);
}

void CProjectXMLDataUpdater::updateData(CProjectXMLData &data,
                                        const QSharedPointer<CProjectObject> &project)
{
    if (!project)
        return;
    data.setProjectName(project->projectName());
    data.setProjectId(project->id());
    data.setProjectVersion(project->projectVersion());
    data.setDescription(project->description());
    data.setProjectCreationDate(project->creationDate());
    const QSharedPointer<CJobObject> job = project->job(0);
    const QSharedPointer<CParticipantObject> client = job ? job->client() : nullptr;
    const QSharedPointer<CParticipantObject> contractor = job ? job->contractor() : nullptr;
    data.setClientName(client ? client->participantName() : QString());
    data.setContractorName(contractor ? contractor->participantName() : QString());
    data.setProjectPath(QString());
    data.setLoginData(QString());
    data.setTavrinSysDatabasePath(QString());
    data.setTavrinUserDatabasePath(QString());
}

} // namespace Tavrin::Database
