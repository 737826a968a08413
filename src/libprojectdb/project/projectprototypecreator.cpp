#include "libprojectdb/project/projectprototypecreator.h"

#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libprojectdb/project/cnewfoldertree.h"

#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

const QString prototypeFolderName = QStringLiteral("ProjectPrototype");

void logPrototypeError(const QString &text)
{
    CLogger::logMessage(CLogger::Error, QStringLiteral("Tavrin::Database::ProjectPrototypeCreator"),
                        text);
}

} // namespace

const QString &ProjectPrototypeCreator::prototypePath()
{
    static const QString path = QDir(CApplicationDirectories::applicationDirectory()).absolutePath()
                                + QLatin1Char('/') + prototypeFolderName + QLatin1Char('/');
    return path;
}

QString ProjectPrototypeCreator::prototypeUserDbName()
{
    return prototypeFolderName + CFileSystemNames::sqLiteDatabaseFileExtension();
}

QString ProjectPrototypeCreator::prototypeMetaDbName()
{
    return prototypeFolderName + CFileSystemNames::metaDatabasePart()
           + CFileSystemNames::sqLiteDatabaseFileExtension();
}

bool ProjectPrototypeCreator::create()
{
    return createDirectoryStructure() && createPrototypeDatabases();
}

bool ProjectPrototypeCreator::createDirectoryStructure()
{
    QDir prototype(prototypePath());
    const bool created = (!prototype.exists() || prototype.removeRecursively())
                         && QDir().mkpath(prototypePath())
                         && CDBFileSystemUtils::createProjectStructure(prototypePath());
    if (!created) {
        logPrototypeError(
                QStringLiteral("Failed to create Project Prototype directory structure used in "
                               "project creation. Project creation may fail."));
    }
    return created;
}

bool ProjectPrototypeCreator::createPrototypeDatabases()
{
    const QString folder = prototypePath() + CFileSystemNames::databasePathPart();
    const bool created = CDatabaseFileCreator::createDatabases(folder + prototypeUserDbName(),
                                                               folder + prototypeMetaDbName());
    if (!created)
        logPrototypeError(QStringLiteral("Failed to create user or meta database."));
    return created;
}

bool ProjectPrototypeCreator::copyPrototype(const QString &destination)
{
    if (!QFileInfo(prototypePath()).isDir())
        create();
    return copyRecursively(prototypePath(), destination);
}

bool ProjectPrototypeCreator::copyRecursively(const QString &source, const QString &destination)
{
    return CNewFolderTree::copy(source, destination);
}

} // namespace Tavrin::Database
