/*
 * Finds the profile files in the settings folder, keeps a loaded Profile for each, and clones,
 * saves and deletes them. Construction scans the folder once to fill the list, whereas the search
 * for a free name reads the folder again, so it sees the disk and not the list. Names for clones
 * pass through profileFileIn before a file is written, and saveProfile puts the path of an
 * existing profile through the same check. Cloning and removing are each split into a file step
 * and a list step; the list changes only after the file step has succeeded.
 */
#include "libvideooverlay/profilesmanager.h"

#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/overlaylog.h"
#include "libvideooverlay/profile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QRegularExpression>

#include <algorithm>

namespace Tavrin::VideoOverlay {

ProfilesManager::ProfilesManager()
    : m_folder(QDir::cleanPath(CApplicationDirectories::settingsDirectory() + QDir::separator()
                               + QStringLiteral("osd")))
{
    populateProfiles();
}

ProfilesManager::~ProfilesManager()
{
    // Pointers handed out by the find methods or getProfiles end their life here, adopted clones
    // included.
    qDeleteAll(m_profiles);
}

QStringList ProfilesManager::getProfilesPath() const
{
    // Reads the folder on every call; a folder that does not exist gives an empty list.
    QDir dir(m_folder);
    dir.setNameFilters({QStringLiteral("*.xml")});
    dir.setFilter(QDir::Files | QDir::Readable | QDir::Writable);
    QFileInfoList files = dir.entryInfoList();
    // Sorts by modification time and breaks ties by descending name: with equal times, "b.xml"
    // comes before "a.xml". This order becomes the load order of the list.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime timeA = a.lastModified();
        const QDateTime timeB = b.lastModified();
        if (timeA != timeB)
            return timeA < timeB;
        return a.fileName() > b.fileName();
    });
    QStringList names;
    for (const QFileInfo &file : qAsConst(files)) {
        overlayLog(Logging::CLogger::Debug, QStringLiteral("Profile found: ") + file.fileName());
        names.append(file.fileName());
    }
    return names;
}

void ProfilesManager::populateProfiles()
{
    const QStringList names = getProfilesPath();
    // Appends without clearing the list, so a second call would list every file again.
    for (const QString &name : names) {
        auto *profile = new Profile();
        QQmlEngine::setObjectOwnership(profile, QQmlEngine::CppOwnership);
        // A file that does not load still gets its (empty) entry.
        profile->load(QDir(m_folder).absolutePath() + QDir::separator() + name);
        // An entry whose load failed keeps an empty name and path, so it cannot be found by its
        // file.
        m_profiles.append(profile);
        overlayLog(Logging::CLogger::Info, QStringLiteral("profile found: '") + profile->name()
                                                   + QStringLiteral("'    '") + profile->path()
                                                   + QLatin1Char('\''));
    }
}

Profile *ProfilesManager::findProfileByPath(const QString &path) const
{
    // Compares the text as stored, with no path clean-up, so pass a path exactly as Profile::path
    // gave it. A miss is logged as an error.
    for (Profile *profile : m_profiles) {
        if (profile->path() == path)
            return profile;
    }
    overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot find profile path ") + path);
    return nullptr;
}

Profile *ProfilesManager::findProfileByName(const QString &name) const
{
    for (Profile *profile : m_profiles) {
        if (profile->name() == name)
            return profile;
    }
    overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot find profile name ") + name);
    return nullptr;
}

QString ProfilesManager::checkDuplicates(const QString &name) const
{
    const auto taken = [this](const QString &candidate) {
        return getProfilesPath().contains(candidate + QStringLiteral(".xml"));
    };
    if (!taken(name))
        return name;
    // Matches a copy mark only at the end of the name and captures its number, which is empty for
    // a plain "(copy)". The inverted greediness makes the quantifiers lazy, but the closing
    // bracket and the end anchor still force the whole number to be taken.
    static const QRegularExpression numbered(QStringLiteral("\\(copy\\s?([0-9]*)\\)$"),
                                             QRegularExpression::InvertedGreedinessOption);
    QString candidate = name;
    // With "Main", "Main(copy)" and "Main(copy 1)" all taken, the passes try "Main(copy)", then
    // "Main(copy 1)", then "Main(copy 2)". An existing mark is counted up and not stacked:
    // "Main(copy 4)" leads to "Main(copy 5)".
    for (int tries = 0; tries < 100; ++tries) {
        const QRegularExpressionMatch match = numbered.match(candidate);
        if (!match.hasMatch()) {
            candidate += QStringLiteral("(copy)");
        } else {
            bool ok = false;
            const int number = match.captured(1).toInt(&ok);
            // An empty number, or one too large for int, fails to parse and continues with 1. The
            // sum is done in 64 bits because adding 1 to the largest int would overflow.
            candidate.replace(match.capturedStart(), match.capturedLength(),
                              QStringLiteral("(copy %1)").arg(ok ? qint64(number) + 1 : 1));
        }
        if (!taken(candidate))
            return candidate;
    }
    return candidate;
}

QString ProfilesManager::profileFilePath(const QString &name, const QString &suffix,
                                         QString *reason) const
{
    return profileFileIn(m_folder, name, suffix, reason);
}

QString ProfilesManager::profileFileIn(const QString &folder, const QString &name,
                                       const QString &suffix, QString *reason)
{
    // The first rule broken supplies the reason. Both slash kinds are refused on every platform,
    // whichever one the system uses.
    QString problem;
    if (name.trimmed().isEmpty())
        problem = QStringLiteral("the name is blank");
    else if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
             || name.contains(QDir::separator()))
        problem = QStringLiteral("the name holds a path separator");
    else if (name.contains(QLatin1String("..")))
        problem = QStringLiteral("the name holds \"..\"");
    else if (name.startsWith(QLatin1Char('.')))
        problem = QStringLiteral("the name starts with a dot");
    QString path;
    if (problem.isEmpty()) {
        path = QDir(folder).filePath(name + QLatin1Char('.') + suffix);
        // The tests above look at the name alone; this one judges the finished path, suffix
        // included. With folder "/p/osd", name "a" and suffix "x/y", the file would lie in
        // "/p/osd/a.x", so it is refused.
        if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
            problem = QStringLiteral("the file would not lie in the profile folder");
            path.clear();
        }
    }
    // Written on success as well, where it becomes empty, so a reused string keeps no earlier
    // reason.
    if (reason)
        *reason = problem;
    // Callers test isNull to detect refusal, so failure has to return a null string.
    return problem.isEmpty() ? path : QString();
}
Profile *ProfilesManager::createClone(Profile *profile, const QString &name)
{
    if (!profile) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cloning error"));
        return nullptr;
    }
    // For an unnamed clone of a profile without a path, the base name is empty, so the request is
    // refused as blank.
    const QFileInfo source(profile->path());
    const bool named = !name.isNull() && !name.trimmed().isEmpty();
    // Unnamed, the copy takes the source's name: the base name up to the first dot, the one
    // the scan reads back from the new file.
    const QString wanted = named ? name : source.baseName();
    const QString suffix = source.suffix().isEmpty() ? QStringLiteral("xml") : source.suffix();
    QString reason;
    // A name with a separator, a leading dot or ".." is refused rather than replaced: a hidden
    // file would vanish from the next scan, and the operator learns that the name was not taken.
    if (profileFilePath(wanted, suffix, &reason).isNull()) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot clone profile as '") + wanted
                                                    + QStringLiteral("': ") + reason);
        return nullptr;
    }
    // Numbering starts only once the wanted name is accepted; the numbered name then goes through
    // the same check to get its path.
    const QString newName = checkDuplicates(wanted);
    // Always in the profile folder, where the free name was looked for.
    const QString path = profileFilePath(newName, suffix, &reason);
    if (path.isNull()) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot clone profile as '") + newName
                                                    + QStringLiteral("': ") + reason);
        return nullptr;
    }
    // The clone still carries the source's path and read-only flag. The new path must be set
    // before save, or the copy would be written over the source's file; clearing the flag makes a
    // copy of a read-only profile editable.
    Profile *copy = profile->clone();
    copy->setReadOnly(false);
    copy->setName(newName);
    copy->setPath(path);
    if (!copy->save()) {
        // Listed, it would vanish with the next start.
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot clone profile as '") + newName
                                                    + QStringLiteral("': saving it failed"));
        delete copy;
        return nullptr;
    }
    return copy;
}

void ProfilesManager::adopt(Profile *profile)
{
    // Takes ownership: from here on the destructor or forget deletes the profile, so the caller
    // must not.
    m_profiles.append(profile);
}

Profile *ProfilesManager::clone(Profile *profile, const QString &name)
{
    Profile *copy = createClone(profile, name);
    // A failed copy is never listed, and its null pointer is passed on to the caller.
    if (copy)
        adopt(copy);
    return copy;
}

bool ProfilesManager::saveProfile(Profile *profile)
{
    // The profile must not be null, as its path is read straight away.
    const QFileInfo file(profile->path());
    QString reason;
    // Rebuilds the path from its parts and compares it with the original. completeBaseName cuts at
    // the last dot only, so "a.b.xml" splits into "a.b" and "xml" and joins up again; baseName
    // would lose the ".b".
    const QString path = profileFilePath(file.completeBaseName(), file.suffix(), &reason);
    if (path.isNull() || QFileInfo(path).absoluteFilePath() != file.absoluteFilePath()) {
        overlayLog(
                Logging::CLogger::Error,
                QStringLiteral("Cannot save profile file ") + profile->path() + QStringLiteral(": ")
                        + (path.isNull() ? reason
                                         : QStringLiteral("it lies outside the profile folder")));
        return false;
    }
    return profile->save();
}

bool ProfilesManager::remove(Profile *profile)
{
    if (!profile) {
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("Cannot delete. Profile doesn't exists"));
        // A null profile counts as already gone, so the caller sees success although an error is
        // logged.
        return true;
    }
    // If the file cannot be deleted, the profile stays listed and its pointer stays valid. After a
    // successful removal the pointer must not be used again.
    if (!removeFile(profile))
        return false;
    forget(profile);
    return true;
}

bool ProfilesManager::removeFile(Profile *profile)
{
    // QFile::remove also fails for a file that no longer exists, so such a profile stays in the
    // list.
    if (QFile::remove(profile->path()))
        return true;
    overlayLog(Logging::CLogger::Error, QStringLiteral("Deleting profile file '") + profile->path()
                                                + QStringLiteral("' failed"));
    return false;
}

// Deleted here, not handed to the caller: the list is the profile's only owner, and a row
// removed from the model keeps no pointer to it.
void ProfilesManager::forget(Profile *profile)
{
    // Taken off the list before deletion, so the list never holds a dangling pointer. A profile
    // that is not listed is still deleted.
    m_profiles.removeOne(profile);
    delete profile;
}

} // namespace Tavrin::VideoOverlay
