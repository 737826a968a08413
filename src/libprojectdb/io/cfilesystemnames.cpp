/*
 * Supplies the fixed names from which project paths are put together, one literal per method,
 * without touching the disk or keeping state. Some are folder parts, one is a whole file name, and
 * the rest are fragments glued to a name without a separator. The name bounds measure several of
 * them in bytes, so a change here moves both the paths on disk and the longest project name
 * allowed.
 */
#include "libprojectdb/io/cfilesystemnames.h"

namespace Tavrin::Database {

QString CFileSystemNames::projectXMLFileName()
{
    return QStringLiteral("project.zd");
}

QString CFileSystemNames::databasePathPart()
{
    return QStringLiteral("DB/");
}

QString CFileSystemNames::picturePathPart()
{
    return QStringLiteral("Picture/");
}

QString CFileSystemNames::videoPathPart()
{
    return QStringLiteral("Video/");
}

QString CFileSystemNames::torvikPathPart()
{
    return QStringLiteral("Torvik/");
}

QString CFileSystemNames::nodePathPart()
{
    return QStringLiteral("Nod/");
}

QString CFileSystemNames::sectionPathPart()
{
    return QStringLiteral("Sec/");
}

QString CFileSystemNames::documentationPathPart()
{
    return QStringLiteral("Misc/Docu/");
}

// Lies inside the folder of picturePathPart() but is a literal of its own, so the two have to be
// changed together.
QString CFileSystemNames::documentation3DPhotosPart()
{
    return QStringLiteral("Picture/Project/");
}

QString CFileSystemNames::backupPathPart()
{
    return QStringLiteral("Misc/Backup/");
}

QString CFileSystemNames::exchangePathPart()
{
    return QStringLiteral("Misc/Exchange/");
}

QString CFileSystemNames::reportPathPart()
{
    return QStringLiteral("Misc/Report/");
}

QString CFileSystemNames::transferPathPart()
{
    return QStringLiteral("Misc/Transfer/");
}

QString CFileSystemNames::logoPathPart()
{
    return QStringLiteral("Misc/Logo/");
}

QString CFileSystemNames::graphics3DPathPart()
{
    return QStringLiteral("Module/3D/");
}

QString CFileSystemNames::inclinationPathPart()
{
    return QStringLiteral("Module/Inclination/");
}

QString CFileSystemNames::laserPathPart()
{
    return QStringLiteral("Module/Laser/");
}

QString CFileSystemNames::pressurePathPart()
{
    return QStringLiteral("Module/Pressure/");
}

QString CFileSystemNames::vozeRaPathPart()
{
    return QStringLiteral("Module/VozeRa/");
}

QString CFileSystemNames::temperaturePathPart()
{
    return QStringLiteral("Module/Temperature/");
}

// Stands between project name and extension: a project "Abc" gives "Abc_Meta.db3".
QString CFileSystemNames::metaDatabasePart()
{
    return QStringLiteral("_Meta");
}

QString CFileSystemNames::sqLiteDatabaseFileExtension()
{
    return QStringLiteral(".db3");
}

// The leading dot is what hides the folder. CNameBounds adds 13 bytes to the length of this prefix
// for the digits that follow it.
QString CFileSystemNames::newProjectFolderPrefix()
{
    return QStringLiteral(".corvane-new-project-");
}

} // namespace Tavrin::Database
