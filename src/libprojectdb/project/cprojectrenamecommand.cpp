#include "libprojectdb/project/cprojectrenamecommand.h"

#include "libmisc/wholefile.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/io/cnamebounds.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cnewfoldertree.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libprojectdb/project/projecttypedetection.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/connectionmanager.h"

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

const QByteArray RecordHeader = QByteArrayLiteral("corvane2 project rename 1");
constexpr qint64 MaxRecordSize = 16 * 1024;

QString renameSource()
{
    return QStringLiteral("Tavrin::Database::ProjectRenameCommand");
}

QString renameWithoutTrailingBlanks(QString name)
{
    static const QRegularExpression trailingBlanks(QStringLiteral("[ \\t]+$"));
    return name.remove(trailingBlanks);
}

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The old and the new names of one rename; every step below brings its part to one side and
// may run again on a part that is already there.
struct RenameNames
{
    QString oldName;
    QString newName;
    QString oldKey;
    QString newKey;
    // The row's meta database entry before the rename, which need not be the file's name.
    QString oldMetaEntry;

    QString name(bool newer) const { return newer ? newName : oldName; }
    QString key(bool newer) const { return newer ? newKey : oldKey; }
    QString userFile(bool newer) const
    {
        return name(newer) + CFileSystemNames::sqLiteDatabaseFileExtension();
    }
    QString metaFile(bool newer) const
    {
        return name(newer) + CFileSystemNames::metaDatabasePart()
               + CFileSystemNames::sqLiteDatabaseFileExtension();
    }
};

QString databaseFolder(const QString &folder)
{
    return withSlash(folder) + CFileSystemNames::databasePathPart();
}

// A row whose key is not the one renamed keeps its key, but the meta database file is renamed
// all the same: the row must name it, or the project no longer loads.
bool setMetaEntry(QSqlDatabase &database, const QString &metaEntry)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("UPDATE PROJECT SET PRJ_MetaDatabase = ?;"))) {
        CDatabaseLogger::logQueryPreparationFailure(query);
        return false;
    }
    query.addBindValue(metaEntry);
    if (!query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return false;
    }
    return true;
}

bool setProjectRow(const QString &databasePath, const RenameNames &names, bool toNew)
{
    bool updated = false;
    {
        QSqlDatabase database = ConnectionManager::instance()->connection(databasePath);
        if (database.isOpen()) {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            if (!query.prepare(QStringLiteral("UPDATE PROJECT SET PRJ_Key = ?, PRJ_MetaDatabase = "
                                              "? WHERE PRJ_Key = ?;"))) {
                CDatabaseLogger::logQueryPreparationFailure(query);
            } else {
                const QString metaEntry = toNew || names.oldMetaEntry.isEmpty()
                                                  ? names.metaFile(true)
                                                  : names.oldMetaEntry;
                query.addBindValue(names.key(toNew));
                query.addBindValue(metaEntry);
                query.addBindValue(names.key(!toNew));
                updated = query.exec();
                if (!updated)
                    CDatabaseLogger::logQueryExecutionFailure(query);
                else if (query.numRowsAffected() == 0)
                    updated = setMetaEntry(database, metaEntry);
            }
        }
    }
    ConnectionManager::instance()->close(databasePath);
    return updated;
}

// The row in whichever of the two user database files is there.
bool setProjectRowIn(const QString &folder, const RenameNames &names, bool toNew)
{
    const QString databases = databaseFolder(folder);
    const QString old = databases + names.userFile(false);
    const QString renamed = databases + names.userFile(true);
    return setProjectRow(QFileInfo::exists(old) ? old : renamed, names, toNew);
}

bool renameFile(QDir folder, const QString &from, const QString &to)
{
    if (folder.exists(from) && !folder.exists(to) && !folder.rename(from, to))
        return false;
    return folder.exists(to);
}

bool renameDatabaseFilesIn(const QString &folder, const RenameNames &names, bool toNew)
{
    const QDir databases(databaseFolder(folder));
    return renameFile(databases, names.userFile(!toNew), names.userFile(toNew))
           && renameFile(databases, names.metaFile(!toNew), names.metaFile(toNew));
}

bool setProjectFile(const QString &folder, const RenameNames &names, bool toNew)
{
    const QString fileName = CDBFileSystemUtils::projectXMLFileNameFromProjectPath(folder);
    const QString dataFilePath = QString(CFileSystemNames::databasePathPart())
                                         .replace(QLatin1Char('/'), QLatin1Char('\\'))
                                 + names.userFile(toNew);
    const QString lockFileName = fileName + QStringLiteral(".lock");
    QLockFile lock(lockFileName);
    CProjectXMLData data;
    if (!CProjectXMLWriter::lockProjectFile(lock, lockFileName)
        || !CProjectXMLReader().readFile(fileName, data))
        return false;
    if (data.projectName() == names.key(toNew) && data.dataFilePath() == dataFilePath)
        return true;
    data.setProjectName(names.key(toNew));
    data.setDataFilePath(dataFilePath);
    return CProjectXMLWriter().writeFile(fileName, data);
}

// Only the folder's own name can have changed: a record stays valid wherever the folder moves.
bool completeOrUndo(const QString &folder, const RenameNames &names, bool toNew)
{
    if (toNew) {
        return setProjectRowIn(folder, names, true) && renameDatabaseFilesIn(folder, names, true)
               && setProjectFile(folder, names, true);
    }
    // The row last: its file has its old name again, where a crash in the middle of the
    // update left its journal.
    return setProjectFile(folder, names, false) && renameDatabaseFilesIn(folder, names, false)
           && setProjectRowIn(folder, names, false);
}

bool isValidKey(const QString &key)
{
    for (const QChar c : key) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return !key.isEmpty();
}

// The record comes with the folder, which may come from elsewhere: it is bounded, and names only
// single safe folder names.
bool readRecord(const QString &path, RenameNames &names)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxRecordSize)
        return false;
    const QList<QByteArray> lines = file.read(MaxRecordSize).split('\n');
    if (lines.size() < 6 || lines.at(0) != RecordHeader)
        return false;
    names.oldName = QString::fromUtf8(lines.at(1));
    names.newName = QString::fromUtf8(lines.at(2));
    names.oldKey = QString::fromUtf8(lines.at(3));
    names.newKey = QString::fromUtf8(lines.at(4));
    names.oldMetaEntry = QString::fromUtf8(lines.at(5));
    return CDBFileSystemUtils::isValidProjectFolderName(names.oldName)
           && CDBFileSystemUtils::isValidProjectFolderName(names.newName)
           && isValidKey(names.oldKey) && isValidKey(names.newKey)
           && names.oldMetaEntry.size() <= 255;
}

// The project row's meta database entry; empty when there is no row.
QString readMetaEntry(const QString &databasePath)
{
    QString entry;
    {
        QSqlDatabase database = ConnectionManager::instance()->connection(databasePath);
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (database.isOpen()
            && query.exec(QStringLiteral("SELECT PRJ_MetaDatabase FROM PROJECT LIMIT 1;"))
            && query.next())
            entry = query.value(0).toString();
    }
    ConnectionManager::instance()->close(databasePath);
    return entry;
}

bool removeRecordIn(const QString &folder)
{
    const QString path = withSlash(folder) + CProjectRenameCommand::renameRecordFileName();
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    CNewFolderTree::syncPath(folder);
    return true;
}

RenameNames namesOf(const QString &oldName, const QString &newName, const QString &oldKey,
                    const QString &newKey, const QString &oldMetaEntry)
{
    return RenameNames{oldName, newName, oldKey, newKey, oldMetaEntry};
}

} // namespace

CProjectRenameCommand::CProjectRenameCommand(CDomainOperation &operation,
                                             CommandExecution execution, const QString &projectPath,
                                             const QString &oldName, const QString &newName)
    : CDomainCommand(operation, execution),
      m_projectPath(withSlash(projectPath)),
      m_oldName(oldName),
      m_newName(renameWithoutTrailingBlanks(newName))
{
    initializeFileNames();
    if (detectProjectType(m_projectPath) == Glenmar)
        initializeGlenmarNaming();
    else
        initializeNormalNaming();
}

CProjectRenameCommand::~CProjectRenameCommand() = default;

QString CProjectRenameCommand::renameRecordFileName()
{
    return QStringLiteral(".rename");
}

QString CProjectRenameCommand::newProjectPath() const
{
    return m_newProjectPath;
}

void CProjectRenameCommand::initializeFileNames()
{
    const QString extension = CFileSystemNames::sqLiteDatabaseFileExtension();
    const QString meta = CFileSystemNames::metaDatabasePart() + extension;
    m_oldUserDatabaseFile = m_oldName + extension;
    m_newUserDatabaseFile = m_newName + extension;
    m_oldMetaDatabaseFile = m_oldName + meta;
    m_newMetaDatabaseFile = m_newName + meta;
}

void CProjectRenameCommand::initializeNormalNaming()
{
    m_oldKey = m_oldName;
    m_newKey = m_newName;
}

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
    // What an earlier, interrupted rename of this folder left is settled first.
    if (!recoverInterruptedRename(m_projectPath))
        return OperationResultFailed;
    const int invalid = validateInput();
    if (invalid != OperationResultSuccess)
        return invalid;
    if (renameWithoutTrailingBlanks(m_oldName) == m_newName)
        return OperationResultFailed;
    if (!settleDatabaseFiles() || !writeRenameRecord())
        return OperationResultFailed;
    m_undoList.clear();
    if (updateDatabase(false) && renameDatabaseFiles(false) && updateProjectFile(false)
        && renameProjectFolder(false)) {
        // The folder's new name made the rename; the record is only clean-up from here on.
        removeRenameRecord(m_newProjectPath);
        return OperationResultSuccess;
    }
    rollbackChanges();
    // Whatever a backward step could not undo, the record's recovery finishes.
    recoverInterruptedRename(m_newProjectPath.isEmpty() || !QFileInfo::exists(m_newProjectPath)
                                     ? m_projectPath
                                     : m_newProjectPath);
    return OperationResultFailed;
}

int CProjectRenameCommand::validateInput()
{
    const QString oldName = renameWithoutTrailingBlanks(m_oldName);
    QDir parent(m_projectPath);
    int result = parent.cdUp() ? OperationResultSuccess : OperationResultFailed;
    // Both names become file names inside the project and the new one a folder beside it; the
    // record holds them one a line.
    if (m_newName.isEmpty() || !CDBFileSystemUtils::isValidNewProjectName(m_newName)
        || !CDBFileSystemUtils::isValidProjectFolderName(oldName) || !isValidKey(m_oldKey)
        || !isValidKey(m_newKey)) {
        result = OperationResultInvalidData;
    } else if (oldName != m_newName
               && !CNameBounds::projectNameFits(parent.absolutePath(), m_newName)) {
        result = OperationResultNameTooLong;
    } else if (oldName != m_newName) {
        // A name that looks the same in another Unicode form counts as taken; only the
        // project's own folder may look like the new name.
        const QString ownName = QDir(m_projectPath).dirName();
        for (const QString &entry :
             CDBFileSystemUtils::entriesNamedAlike(parent.absolutePath(), m_newName)) {
            if (entry != ownName)
                result = OperationResultTargetExists;
        }
    }
    return result;
}

bool CProjectRenameCommand::settleDatabaseFiles() const
{
    // A file that already carries a new name would be taken for the renamed database while the
    // project's own stayed under the old name.
    for (const QString &file : {m_newUserDatabaseFile, m_newMetaDatabaseFile}) {
        const QString path = databaseFolder(m_projectPath) + file;
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            CLogger::logMessage(CLogger::Error, renameSource(),
                                QStringLiteral("Not renamed: the database folder already holds ")
                                        + path);
            return false;
        }
    }
    // A journal left by an earlier crash belongs to its file's name and place: each file is
    // opened, which rolls such a journal back, before anything is renamed.
    for (const QString &file : {m_oldUserDatabaseFile, m_oldMetaDatabaseFile}) {
        const QString path = databaseFolder(m_projectPath) + file;
        if (!QFileInfo::exists(path))
            return false;
        bool read = false;
        {
            QSqlDatabase database = ConnectionManager::instance()->connection(path);
            QSqlQuery query(database);
            read = database.isOpen()
                   && query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master;"));
        }
        ConnectionManager::instance()->close(path);
        if (!read)
            return false;
    }
    return true;
}

bool CProjectRenameCommand::writeRenameRecord()
{
    const QString metaEntry = readMetaEntry(databaseFolder(m_projectPath) + m_oldUserDatabaseFile);
    const QByteArray text = RecordHeader + '\n' + m_oldName.toUtf8() + '\n' + m_newName.toUtf8()
                            + '\n' + m_oldKey.toUtf8() + '\n' + m_newKey.toUtf8() + '\n'
                            + metaEntry.toUtf8() + '\n';
    m_oldMetaEntry = metaEntry;
    if (!Misc::WholeFile::write(m_projectPath + renameRecordFileName(), text))
        return false;
    // The record must be on the disk before the first name changes.
    return CNewFolderTree::syncPath(m_projectPath);
}

bool CProjectRenameCommand::removeRenameRecord(const QString &folder) const
{
    return removeRecordIn(folder);
}

bool CProjectRenameCommand::updateDatabase(bool backwards)
{
    if (!backwards)
        m_undoList.append(Step::Database);
    return setProjectRowIn(m_projectPath,
                           namesOf(m_oldName, m_newName, m_oldKey, m_newKey, m_oldMetaEntry),
                           !backwards);
}

bool CProjectRenameCommand::renameDatabaseFiles(bool backwards)
{
    if (!backwards)
        m_undoList.append(Step::DatabaseFiles);
    return renameDatabaseFilesIn(m_projectPath,
                                 namesOf(m_oldName, m_newName, m_oldKey, m_newKey, m_oldMetaEntry),
                                 !backwards);
}

bool CProjectRenameCommand::updateProjectFile(bool backwards)
{
    if (!backwards)
        m_undoList.append(Step::ProjectFile);
    return setProjectFile(m_projectPath,
                          namesOf(m_oldName, m_newName, m_oldKey, m_newKey, m_oldMetaEntry),
                          !backwards);
}

bool CProjectRenameCommand::renameProjectFolder(bool backwards)
{
    QDir folder(backwards ? m_newProjectPath : m_projectPath);
    const QString name = folder.dirName();
    if (!folder.cdUp())
        return false;
    const QString parent = folder.absolutePath();
    if (backwards) {
        const bool renamed = folder.rename(name, QDir(m_projectPath).dirName());
        CNewFolderTree::syncPath(parent);
        return renamed;
    }
    if (!folder.rename(name, m_newName) || !folder.cd(m_newName))
        return false;
    m_newProjectPath = folder.absolutePath() + QLatin1Char('/');
    m_undoList.append(Step::ProjectFolder);
    // The new name holds once it is on the disk.
    return CNewFolderTree::syncPath(parent);
}

void CProjectRenameCommand::rollbackChanges()
{
    while (!m_undoList.isEmpty()) {
        switch (m_undoList.takeLast()) {
        case Step::Database:
            updateDatabase(true);
            break;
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

bool CProjectRenameCommand::recoverInterruptedRename(const QString &projectPath)
{
    const QString folder = withSlash(QDir::cleanPath(projectPath));
    const QString record = folder + renameRecordFileName();
    if (!QFileInfo::exists(record) && !QFileInfo(record).isSymLink())
        return true;
    RenameNames names;
    if (!QFileInfo(record).isFile() || QFileInfo(record).isSymLink()
        || !readRecord(record, names)) {
        CLogger::logMessage(CLogger::Error, renameSource(),
                            QStringLiteral("Unreadable rename record left as it is: ") + record);
        return false;
    }
    const bool completed = QDir(folder).dirName() == names.newName;
    if (!completeOrUndo(folder, names, completed) || !removeRecordIn(folder)) {
        CLogger::logMessage(CLogger::Error, renameSource(),
                            QStringLiteral("Interrupted rename of %1 to %2 not finished in %3")
                                    .arg(names.oldName, names.newName, folder));
        return false;
    }
    CLogger::logMessage(CLogger::Warning, renameSource(),
                        (completed ? QStringLiteral("Interrupted rename of %1 to %2 completed")
                                   : QStringLiteral("Interrupted rename of %1 to %2 undone"))
                                .arg(names.oldName, names.newName));
    return true;
}

} // namespace Tavrin::Database
