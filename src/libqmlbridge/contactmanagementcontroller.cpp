#include "libqmlbridge/contactmanagementcontroller.h"

#include "libapplogic/coreapplication.h"
#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/project/projectprototypecreator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using Tavrin::Database::CFileSystemNames;
using Tavrin::Database::ProjectPrototypeCreator;
using Tavrin::Logging::CLogger;

namespace {

const QString logSource = QStringLiteral("Tavrin::ContactManagementController");

} // namespace

bool ContactManagementController::initialize()
{
    return copyContactDatabase();
}

bool ContactManagementController::copyContactDatabase()
{
    const auto *core = Tavrin::AppLogic::CoreApplication::instance();
    const QString root =
            core ? core->projectsRootPath() : CApplicationDirectories::projectDirectory();
    return copyContactDatabase(root, CApplicationDirectories::globalLogosDirectory(),
                               ProjectPrototypeCreator::prototypePath()
                                       + CFileSystemNames::databasePathPart()
                                       + ProjectPrototypeCreator::prototypeMetaDbName());
}

bool ContactManagementController::copyContactDatabase(const QString &projectsRootPath,
                                                      const QString &logosDirectory,
                                                      const QString &prototypeMetaDatabase)
{
    const QString destination = projectsRootPath + QStringLiteral("Meta.db3");
    if (!QDir().mkpath(logosDirectory)) {
        CLogger::logMessage(CLogger::Error, logSource,
                            QStringLiteral("Could not create global [projects]/Logos directory. "));
        return false;
    }
    if (QFileInfo::exists(destination))
        return true;
    // A half-written copy must never pass for the database at the next start.
    const QString partial = destination + QStringLiteral(".part");
    QFile::remove(partial);
    const bool copied =
            QFile::copy(prototypeMetaDatabase, partial) && QFile::rename(partial, destination);
    if (!copied) {
        QFile::remove(partial);
        CLogger::logMessage(CLogger::Error, logSource,
                            QStringLiteral("Could not copy metadatabase prototype file. "));
    }
    return copied;
}
