/*
 * Works as a chain of steps that stops at the first failure. The constructor derives all old and
 * new file names and keys, so the steps and their reversal use the same values. Each step that
 * moves or rewrites files records itself in m_undoList, and rollbackChanges() empties that list
 * from its end. The order matters: the database and project files are reached through
 * m_projectPath, while updateDatabase() needs m_newProjectPath, which only the folder step sets.
 */
#include "libprojectdb/cprojectrenamecommand.h"

#include "libprojectdb/cdatabaselogger.h"
#include "libprojectdb/cdbfilesystemutils.h"
#include "libprojectdb/cfilesystemnames.h"
#include "libprojectdb/connectionmanager.h"
#include "libprojectdb/cprojectxmldata.h"
#include "libprojectdb/cprojectxmlreader.h"
#include "libprojectdb/cprojectxmlwriter.h"
#include "libprojectdb/projecttypedetection.h"

#include "liblogging/clogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

// Cuts spaces and tabs at the end only, as Windows drops trailing spaces from folder names: "Main
// " becomes "Main". A name of blanks alone becomes empty, which validateInput() rejects.
QString renameWithoutTrailingBlanks(QString name)
{
    static const QRegularExpression trailingBlanks(QStringLiteral("[ \\t]+$"));
    return name.remove(trailingBlanks);
}

} // namespace

// Only the new name is trimmed; the old one stays as given because it must match the files on
// disk.
CProjectRenameCommand::CProjectRenameCommand(CDomainOperation &operation,
                                             CommandExecution execution, const QString &projectPath,
                                             const QString &oldName, const QString &newName)
    : CDomainCommand(operation, execution),
      m_projectPath(projectPath),
      m_oldName(oldName),
      m_newName(renameWithoutTrailingBlanks(newName))
{
    const QString extension = CFileSystemNames::sqLiteDatabaseFileExtension();
    const QString meta = CFileSystemNames::metaDatabasePart() + extension;
    m_oldUserDatabaseFile = m_oldName + extension;
    m_newUserDatabaseFile = m_newName + extension;
    m_oldMetaDatabaseFile = m_oldName + meta;
    m_newMetaDatabaseFile = m_newName + meta;
    if (detectProjectType(m_projectPath) == Glenmar)
        initializeGlenmarNaming();
    else
        initializeNormalNaming();
}

CProjectRenameCommand::~CProjectRenameCommand() = default;

QString CProjectRenameCommand::newProjectPath() const
{
    return m_newProjectPath;
}

void CProjectRenameCommand::initializeNormalNaming()
{
    m_oldKey = m_oldName;
    m_newKey = m_newName;
}

// The key here is the third part of a name split at "_": "A_12_North" gives "North". Unless both
// names have exactly three parts, the whole names serve as keys.
void CProjectRenameCommand::initializeGlenmarNaming()
{
    const QStringList oldParts = m_oldName.split(QLatin1Char('_'));
    const QStringList newParts = m_newName.split(QLatin1Char('_'));
    if (oldParts.size() != 3 || newParts.size() != 3) {
        initializeNormalNaming();
        return;
    }
    m_oldKey = oldParts.at(2);
    m_newKey = newParts.at(2);
}

int CProjectRenameCommand::execute()
{
    const int invalid = validateInput();
    if (invalid != OperationResultSuccess)
        return invalid;
    // The && chain keeps later steps from running after a failure. The row update comes last and
    // has no undo step, since nothing can fail after it.
    if (renameDatabaseFiles(false) && updateProjectFile(false) && renameProjectFolder(false)
        && updateDatabase())
        return OperationResultSuccess;
    rollbackChanges();
    return OperationResultFailed;
}

// Touches nothing on disk, so a refusal needs no rollback. An invalid name takes precedence over a
// taken one, and both replace the failure of a missing parent folder.
int CProjectRenameCommand::validateInput()
{
    const QString oldName = renameWithoutTrailingBlanks(m_oldName);
    QDir parent(m_projectPath);
    int result = parent.cdUp() ? OperationResultSuccess : OperationResultFailed;
    // Both names become file names inside the project and the new one a folder beside it.
    if (m_newName.isEmpty() || !CDBFileSystemUtils::isValidProjectFolderName(m_newName)
        || !CDBFileSystemUtils::isValidProjectFolderName(oldName)) {
        result = OperationResultInvalidData;
    } else if (oldName != m_newName && QFileInfo::exists(parent.filePath(m_newName))) {
        result = OperationResultTargetExists;
    }
    return result;
}

bool CProjectRenameCommand::renameDatabaseFiles(bool backwards)
{
    QDir folder(m_projectPath + CFileSystemNames::databasePathPart());
    if (backwards) {
        return folder.rename(m_newUserDatabaseFile, m_oldUserDatabaseFile)
               && folder.rename(m_newMetaDatabaseFile, m_oldMetaDatabaseFile);
    }
    const bool renamed = folder.rename(m_oldUserDatabaseFile, m_newUserDatabaseFile)
                         && folder.rename(m_oldMetaDatabaseFile, m_newMetaDatabaseFile);
    // Recorded even on failure, because the first file may have been renamed before the second one
    // failed.
    m_undoList.append(Step::DatabaseFiles);
    return renamed;
}

// Writes key and database path for either direction. It looks for the file below m_projectPath, so
// in a rollback the folder must already have its old name back.
bool CProjectRenameCommand::updateProjectFile(bool backwards)
{
    const QString fileName = CDBFileSystemUtils::projectXMLFileNameFromProjectPath(m_projectPath);
    const QString name = backwards ? m_oldName : m_newName;
    bool written = false;
    {
        // Held over both reading and writing, so that others using the same lock file cannot
        // change the data in between; leaving the block releases it.
        QLockFile lock(fileName + QStringLiteral(".lock"));
        CProjectXMLData data;
        if (lock.lock() && CProjectXMLReader().readFile(fileName, data)) {
            data.setProjectName(backwards ? m_oldKey : m_newKey);
            // The stored path uses backslashes: a path part "DB/" and the name "Main" give
            // "DB\Main" plus the extension.
            data.setDataFilePath(QString(CFileSystemNames::databasePathPart())
                                         .replace(QLatin1Char('/'), QLatin1Char('\\'))
                                 + name + CFileSystemNames::sqLiteDatabaseFileExtension());
            written = CProjectXMLWriter().writeFile(fileName, data);
        }
    }
    // Recorded even when writing failed, since the file may have been changed partly. The backward
    // run must not record itself, or the rollback would never end.
    if (!backwards)
        m_undoList.append(Step::ProjectFile);
    return written;
}

bool CProjectRenameCommand::renameProjectFolder(bool backwards)
{
    QDir folder(backwards ? m_newProjectPath : m_projectPath);
    // Read from the path itself, as the folder may be named differently from the project; the
    // rollback restores this name.
    const QString name = folder.dirName();
    if (!folder.cdUp())
        return false;
    if (backwards)
        return folder.rename(name, m_oldFolderName);
    if (!folder.rename(name, m_newName) || !folder.cd(m_newName))
        return false;
    m_oldFolderName = name;
    // Set only after the folder has moved; the trailing slash lets updateDatabase() append the
    // database path directly.
    m_newProjectPath = folder.absolutePath() + QLatin1Char('/');
    m_undoList.append(Step::ProjectFolder);
    return true;
}

bool CProjectRenameCommand::updateDatabase()
{
    const QString databasePath =
            m_newProjectPath + CFileSystemNames::databasePathPart() + m_newUserDatabaseFile;
    bool updated = false;
    {
        // The inner block ends the query and the database handle before the connection is closed
        // below.
        QSqlDatabase database = ConnectionManager::instance()->connection(databasePath);
        if (database.isOpen()) {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            if (!query.prepare(QStringLiteral("UPDATE PROJECT SET PRJ_Key = ?, PRJ_MetaDatabase = "
                                              "? WHERE PRJ_Key = ?;"))) {
                CDatabaseLogger::logQueryPreparationFailure(query);
            } else {
                query.addBindValue(m_newKey);
                query.addBindValue(m_newMetaDatabaseFile);
                query.addBindValue(m_oldKey);
                updated = query.exec();
                if (!updated)
                    CDatabaseLogger::logQueryExecutionFailure(query);
            }
        }
    }
    // Closed after success and failure alike: on Windows an open database file would block the
    // folder rename of the rollback.
    ConnectionManager::instance()->close(databasePath);
    return updated;
}

void CProjectRenameCommand::rollbackChanges()
{
    // Last step first, so the folder is back in place before the files inside it are restored. The
    // results are ignored, and every recorded step gets its try.
    while (!m_undoList.isEmpty()) {
        switch (m_undoList.takeLast()) {
        case Step::DatabaseFiles:
            renameDatabaseFiles(true);
            break;
        case Step::ProjectFile:
            updateProjectFile(true);
            break;
        case Step::ProjectFolder:
            renameProjectFolder(true);
            break;
        }
    }
}

} // namespace Tavrin::Database
