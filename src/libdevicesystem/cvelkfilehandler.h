#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QString>

namespace Velk::Library {

// The unit's fixed folders and the copies of the settings transfer. Every absolute path of the
// unit lies under one root prefix: "/" on the unit, a fixture tree elsewhere (environment
// variable CORVANE_ROOT). Listings leave out hidden entries (names starting with a dot).
class LIBDEVICESYSTEM_EXPORT CVelkFileHandler
{
public:
    CVelkFileHandler() = delete;

    static const QString rt850SettingsDir; // "RT850_settings"
    static const QString osdSettingsFile; // "OsdSettings.xml"
    static const QString sdCardDir; // "sdcard"
    static const QString userDataDir; // "userdata"
    static const QString projectLogosDir; // "Logos"
    static const QString contactbookFile; // "Meta.db3"
    static const QString usbDirPath; // "/media/usbdrive"
    static const QString cameraProfilePath; // "/media/userdata/camera"

    // The root prefix without a trailing slash but for "/" itself.
    static QString rootPrefix();
    // The unit's absolute path placed under the root prefix.
    static QString unitPath(const QString &path);
    static QString userDataDirPath(); // "/media/userdata"
    static QString sdCardDirPath(); // "/media/sdcard"
    static QString corvaneDir(); // "/usr/local/corvane2"

    // False without the source folder or when the copy fails; a copy never replaces a file
    // unless overwrite is set.
    static bool copyFile(const QString &fileName, const QString &sourceDir,
                         const QString &targetDir, bool overwrite);
    // Empties the folder but for its hidden entries; a link goes, never what it points to.
    static void clearDir(const QString &path);
    // True when every entry was copied; a missing source copies nothing and is true. Files
    // already in the target stay as they are (and count as failures) unless it is cleared.
    // Links to folders are left out; a link in the target's place is replaced, never followed.
    static bool copyDirRecursively(const QString &source, const QString &target, bool clearTarget);
};

// Moves the external value lists (".mdb" files) between the unit's settings and a drive.
class LIBDEVICESYSTEM_EXPORT CExternalListsTransferHelper
{
public:
    CExternalListsTransferHelper() = delete;

    static QString prepareExportDirectory(const QString &path);
    static bool exportToDirectory(const QString &path);
    static bool importFromDirectory(const QString &path);
};

} // namespace Velk::Library
