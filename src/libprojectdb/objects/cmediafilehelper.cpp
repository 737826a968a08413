#include "libprojectdb/objects/cmediafilehelper.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/cprojectobjectprivate.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "liblogging/clogger.h"
#include "libsharedbase/files/cdurablefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

const QString &mediaLogSource()
{
    static const QString source = QStringLiteral("DatabaseLibrary::DomainReader");
    return source;
}

// The file's second name: how a rename keeps the file reachable under the name its row holds
// while the row changes. An existing second name counts when it is the same file, left by a rename
// that was cut short. False with `unsupported` set: the file system has no hard links.
bool linkSecondName(const QString &from, const QString &to, bool &unsupported)
{
    unsupported = false;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    struct stat sourceStatus = {};
    struct stat targetStatus = {};
    if (::lstat(target.constData(), &targetStatus) == 0) {
        return ::lstat(source.constData(), &sourceStatus) == 0 && S_ISREG(sourceStatus.st_mode)
               && sourceStatus.st_dev == targetStatus.st_dev
               && sourceStatus.st_ino == targetStatus.st_ino;
    }
    if (::link(source.constData(), target.constData()) != 0) {
        unsupported = errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK;
        return false;
    }
    if (Shared::CDurableFiles::syncFolder(QFileInfo(to).absolutePath()))
        return true;
    ::unlink(target.constData());
    return false;
}

} // namespace

bool CMediaFileHelper::isBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool CMediaFileHelper::isProjectSubFolder(const QString &folder)
{
    if (folder.isEmpty() || QDir::isAbsolutePath(folder) || folder.startsWith(QLatin1Char('\\')))
        return false;
    const QStringList segments = QString(folder)
                                         .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                         .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &segment : segments) {
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
        for (const QChar c : segment) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return false;
        }
    }
    return true;
}

bool CMediaFileHelper::isInsideProjectFolder(const QString &projectPath, const QString &filePath)
{
    const QString root = QFileInfo(projectPath).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QFileInfo folder(QFileInfo(filePath).absolutePath());
    if (!folder.exists() && !folder.isSymLink())
        return true;
    const QString canonicalFolder = folder.canonicalFilePath();
    return !canonicalFolder.isEmpty()
           && (canonicalFolder == root || canonicalFolder.startsWith(root + QLatin1Char('/')));
}

QString CMediaFileHelper::fullFileName(const CDomainObject &object, const QString &folder,
                                       const QString &fileName)
{
    const CProjectObject *project = CDomainObject::projectFromObject(&object);
    if (fileName.isEmpty() || !project)
        return QString();
    if (!isBareFileName(fileName) || !isProjectSubFolder(folder)) {
        CLogger::logMessage(CLogger::Error, mediaLogSource(),
                            QStringLiteral("File outside the project folder refused: ") + folder
                                    + fileName);
        return QString();
    }
    return project->projectPath() + folder + fileName;
}

bool CMediaFileHelper::renameFile(CDomainObject &object, const QString &fileNameColumn,
                                  const QString &fileName, const QString &fullPath,
                                  const QString &newName)
{
    if (!isBareFileName(newName)) {
        CLogger::logMessage(CLogger::Error, mediaLogSource(),
                            QStringLiteral("Invalid new file name refused: ") + newName);
        return false;
    }
    if (fileName.isEmpty() || fullPath.isEmpty() || !fullPath.endsWith(fileName))
        return false;
    const CProjectObject *project = CDomainObject::projectFromObject(&object);
    if (project && !isInsideProjectFolder(project->projectPath(), fullPath)) {
        CLogger::logMessage(CLogger::Error, mediaLogSource(),
                            QStringLiteral("File outside the project folder refused: ") + fullPath);
        return false;
    }
    const QString newPath = fullPath.left(fullPath.size() - fileName.size()) + newName;
    // The file carries both names while its row changes, so a kill at any moment leaves the row
    // naming a file that is there. Without hard links the file moves before the row changes.
    // The same name again is taken already; its "second name" would be the file itself.
    if (newPath == fullPath)
        return false;
    const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(object.objectType());
    const QString database =
            project ? static_cast<const CProjectObjectPrivate *>(
                              CDomainObjectPrivate::privateObjectFromDomainObject(project))
                              ->databaseFileName()
                    : QString();
    const QSqlDatabase connection = database.isEmpty()
                                            ? QSqlDatabase()
                                            : ConnectionManager::instance()->connection(database);
    // Another row naming the same file keeps the old name; a file that cannot carry two names
    // is not taken from it.
    bool shared = false;
    if (project) {
        QSqlQuery others(connection);
        others.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :name AND %3 <> :id LIMIT 1")
                               .arg(CTableDescriptors::tableNameFromTableType(tableType),
                                    fileNameColumn,
                                    CTableDescriptors::primaryKeyFieldFromTable(tableType)));
        others.bindValue(QStringLiteral(":name"), fileName);
        others.bindValue(QStringLiteral(":id"), object.id());
        if (!others.exec()) {
            CDatabaseLogger::logQueryExecutionFailure(others);
            return false;
        }
        shared = others.next();
    }
    bool unsupported = false;
    const bool linked = linkSecondName(fullPath, newPath, unsupported);
    if (!linked
        && (!unsupported || shared || QFileInfo::exists(newPath)
            || !Shared::CDurableFiles::move(fullPath, newPath, false)))
        return false;

    bool updated = false;
    if (project) {
        QSqlQuery query(connection);
        query.prepare(QStringLiteral("UPDATE %1 SET %2 = :name WHERE %3 = :id")
                              .arg(CTableDescriptors::tableNameFromTableType(tableType),
                                   fileNameColumn,
                                   CTableDescriptors::primaryKeyFieldFromTable(tableType)));
        query.bindValue(QStringLiteral(":name"), newName);
        query.bindValue(QStringLiteral(":id"), object.id());
        if (!query.exec())
            CDatabaseLogger::logQueryExecutionFailure(query);
        // An update that reaches no row leaves the row naming a file that no longer exists.
        updated = query.isActive() && query.numRowsAffected() == 1;
    }
    if (!updated) {
        // Logged for every kind of media: a file left under a name no row holds is otherwise
        // lost without a trace.
        if (!(linked ? Shared::CDurableFiles::remove(newPath)
                     : Shared::CDurableFiles::move(newPath, fullPath, false)))
            CLogger::logMessage(CLogger::Error, mediaLogSource(),
                                QStringLiteral("Cannot restore file name"));
        return false;
    }
    // The row names the new file: the old name is a second name only, and one left is harmless.
    if (linked && !shared && !Shared::CDurableFiles::remove(fullPath))
        CLogger::logMessage(CLogger::Warning, mediaLogSource(),
                            QStringLiteral("Cannot remove the old file name: ") + fullPath);
    object.reloadObject();
    return true;
}

bool CMediaFileHelper::isFileNamedInTable(const CProjectObject &project, DBTableType table,
                                          const QString &fileNameColumn, const QString &fileName)
{
    const QString database = static_cast<const CProjectObjectPrivate *>(
                                     CDomainObjectPrivate::privateObjectFromDomainObject(&project))
                                     ->databaseFileName();
    if (database.isEmpty() || fileName.isEmpty())
        return false;
    QSqlQuery query(ConnectionManager::instance()->connection(database));
    query.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :name LIMIT 1")
                          .arg(CTableDescriptors::tableNameFromTableType(table), fileNameColumn));
    query.bindValue(QStringLiteral(":name"), fileName);
    if (!query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return false;
    }
    return query.next();
}

} // namespace Tavrin::Database
