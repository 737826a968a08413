#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// Names of the project folder layout. Folder parts are relative, use "/" and end with "/", so a
// path is the project folder (ending with "/") followed by parts by plain concatenation.
class LIBPROJECTDB_EXPORT CFileSystemNames
{
public:
    CFileSystemNames() = delete;

    static QString projectXMLFileName();
    static QString databasePathPart();
    static QString picturePathPart();
    static QString videoPathPart();
    static QString torvikPathPart();
    static QString nodePathPart();
    static QString sectionPathPart();
    static QString documentationPathPart();
    static QString documentation3DPhotosPart();
    static QString backupPathPart();
    static QString exchangePathPart();
    static QString reportPathPart();
    static QString transferPathPart();
    static QString logoPathPart();
    static QString graphics3DPathPart();
    static QString inclinationPathPart();
    static QString laserPathPart();
    static QString pressurePathPart();
    static QString vozeRaPathPart();
    static QString temperaturePathPart();
    static QString metaDatabasePart();
    static QString sqLiteDatabaseFileExtension();
    // The start of the name of the hidden folders new projects are made in.
    static QString newProjectFolderPrefix();
};

} // namespace Tavrin::Database
