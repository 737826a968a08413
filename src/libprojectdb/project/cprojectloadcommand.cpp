#include "libprojectdb/project/cprojectloadcommand.h"

#include "libprojectdb/project/cdbfilesystemhelper.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cprojectandmetadatabaseloadcommand.h"
#include "libprojectdb/project/cprojectrenamecommand.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"

#include "liblogging/clogger.h"

#include <QDir>
#include <QFileInfo>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

CProjectLoadCommand::CProjectLoadCommand(CDomainOperation &operation, CommandExecution execution,
                                         const QString &projectPath)
    : CDomainCommand(operation, execution), m_projectPath(cleanProjectPath(projectPath))
{ }

CProjectLoadCommand::~CProjectLoadCommand() = default;

QString CProjectLoadCommand::cleanProjectPath(const QString &projectPath)
{
    QString path = QDir::fromNativeSeparators(projectPath);
    // Exactly one trailing "/": folders are compared in this form.
    while (path.endsWith(QLatin1String("//")))
        path.chop(1);
    if (!path.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('/'));
    return path;
}

bool CProjectLoadCommand::validateProjectXMLData(const CProjectXMLData &data)
{
    return !data.projectId().isEmpty() && !data.projectName().isEmpty();
}

QString CProjectLoadCommand::databaseFileInProject(const QString &projectPath,
                                                   const QString &relativeName)
{
    const QString databaseFolder = QDir::cleanPath(
            CDBFileSystemHelper::projectDatabasePathFromProjectPath(cleanProjectPath(projectPath)));
    const QString relative = QString(relativeName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return QString();
    const QString file = QDir::cleanPath(cleanProjectPath(projectPath) + relative);
    if (!file.startsWith(databaseFolder + QLatin1Char('/')))
        return QString();
    // A link in an imported folder may lead to a database elsewhere on the unit.
    const QFileInfo info(file);
    if (info.exists() || info.isSymLink()) {
        const QString root = QFileInfo(projectPath).canonicalFilePath();
        const QString target = info.canonicalFilePath();
        if (root.isEmpty() || target.isEmpty() || !target.startsWith(root + QLatin1Char('/')))
            return QString();
    }
    return file;
}

int CProjectLoadCommand::execute()
{
    // A rename cut short by a crash is undone or completed before anything is read; what cannot
    // be settled is logged there and the load goes on with the folder as it is.
    CProjectRenameCommand::recoverInterruptedRename(m_projectPath);
    CProjectXMLData data;
    CProjectXMLReader reader;
    if (!reader.readFile(CDBFileSystemUtils::projectXMLFileNameFromProjectPath(m_projectPath), data)
        || !validateProjectXMLData(data))
        return OperationResultFileAccessFailed;
    // The file comes with the project folder: it may only name a database of that folder.
    const QString databaseFile = databaseFileInProject(m_projectPath, data.dataFilePath());
    if (databaseFile.isEmpty()) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("ProjectLoadCommand"),
                            QStringLiteral("Project database outside the project's database "
                                           "folder refused: ")
                                    + data.dataFilePath());
        return OperationResultFileAccessFailed;
    }
    new CProjectAndMetaDatabaseLoadCommand(operation(), CommandExecutionMain, databaseFile,
                                           m_projectPath);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
