/*
 * Holds a process-wide map of named values and converts it to and from one binary file. Callers
 * fill the map before saving and read from it after loading; the file is touched only by the load
 * and save calls. Loading replaces the whole map, and problems are at most logged, never returned.
 */
#include "libsettings/usersettingsbackuphelper.h"

#include "liblogging/clogger.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

using Tavrin::Logging::CLogger;

namespace {

QString backupFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/userdata/");
}

// The file comes back from a USB drive with the imported user data; two short texts are far
// below this.
constexpr qint64 largestBackupFile = 64 * 1024;

} // namespace

QMap<QString, QVariant> &UserSettingsBackupHelper::valuesMap()
{
    static QMap<QString, QVariant> values;
    return values;
}

QString UserSettingsBackupHelper::backupFilePath()
{
    return backupFolder() + QStringLiteral("UserSettings.dat");
}

// An unknown key gives an invalid QVariant and adds nothing to the map.
QVariant UserSettingsBackupHelper::getBackupValueFromKey(const QString &key)
{
    return valuesMap().value(key);
}

void UserSettingsBackupHelper::setBackupValue(const QString &key, QVariant value)
{
    valuesMap().insert(key, value);
}

void UserSettingsBackupHelper::loadUserSettingsBackup()
{
    auto &values = valuesMap();
    // Cleared ahead of every check, so a missing, oversized or unreadable file leaves an empty map
    // and no values from an earlier load.
    values.clear();
    if (!QDir(backupFolder()).exists())
        return;
    QFile file(backupFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (file.size() > largestBackupFile) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("UserSettingsHelper"),
                            QStringLiteral("UserSettings.dat is larger than %1 bytes; not read")
                                    .arg(largestBackupFile));
        return;
    }
    QDataStream stream(&file);
    // Records follow each other as key and value with no count in front, so the end of the file
    // ends the list. On a broken record the ones before it stay in the map.
    while (!stream.atEnd()) {
        QString key;
        QVariant value;
        stream >> key >> value;
        if (stream.status() != QDataStream::Ok)
            break; // a truncated record is not taken
        values.insert(key, value);
    }
}

void UserSettingsBackupHelper::saveUserSettingsBackup()
{
    const QString folder = backupFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("UserSettingsHelper"),
                            QStringLiteral("Cannot create /media/userdata folder!"));
        return;
    }
    // Written beside and renamed over the old file: an interrupted save keeps the old one whole.
    QSaveFile file(backupFilePath());
    if (!file.open(QIODevice::WriteOnly)) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("UserSettingsHelper"),
                            QStringLiteral("Cannot create UserSettings.csv file!"));
        return;
    }
    QDataStream stream(&file);
    const auto &values = valuesMap();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        stream << it.key() << it.value();
    // The new file takes the old one's place only in commit(). It is skipped after a stream error,
    // and the QSaveFile then discards what was written.
    if (stream.status() != QDataStream::Ok || !file.commit()) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("UserSettingsHelper"),
                            QStringLiteral("Cannot write UserSettings.dat: ") + file.errorString());
    }
}
