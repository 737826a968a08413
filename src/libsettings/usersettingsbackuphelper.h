#pragma once

#include "libsettings/libsettings_export.h"

#include <QMap>
#include <QString>
#include <QVariant>

// Carries the current inspector and vehicle through a user data export and import, in the file
// "UserSettings.dat" under "userdata/" beside the executable. GUI thread only.
class LIBSETTINGS_EXPORT UserSettingsBackupHelper
{
public:
    UserSettingsBackupHelper() = delete;

    static QVariant getBackupValueFromKey(const QString &key);
    static void setBackupValue(const QString &key, QVariant value);
    static void loadUserSettingsBackup();
    static void saveUserSettingsBackup();

    static QString backupFilePath();
    static QMap<QString, QVariant> &valuesMap();
};
