#include "libvideooverlay/profilesmanager.h"

#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/overlaylog.h"
#include "libvideooverlay/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Tavrin::VideoOverlay {

ProfilesManager::ProfilesManager()
    : m_folder(
            QDir::cleanPath(CApplicationDirectories::settingsDirectory() + QStringLiteral("osd")))
{
    const QDir dir(m_folder);
    const QStringList files = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (Profile *profile = Profile::load(dir.filePath(file)))
            m_profiles.append(profile);
    }
}

ProfilesManager::~ProfilesManager()
{
    qDeleteAll(m_profiles);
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

QString ProfilesManager::uniqueName(const QString &name) const
{
    const QDir dir(m_folder);
    const auto taken = [&](const QString &candidate) {
        return dir.exists(candidate + QStringLiteral(".xml"));
    };
    QString candidate = name;
    if (!taken(candidate))
        return candidate;
    candidate += QStringLiteral("(copy)");
    static const QRegularExpression numbered(QStringLiteral("\\(copy (\\d+)\\)$"));
    for (int tries = 1; tries < 100 && taken(candidate); ++tries) {
        const QRegularExpressionMatch match = numbered.match(candidate);
        if (match.hasMatch()) {
            const int next = match.captured(1).toInt() + 1;
            candidate.replace(match.capturedStart(), match.capturedLength(),
                              QStringLiteral("(copy %1)").arg(next));
        } else if (candidate.endsWith(QLatin1String("(copy)"))) {
            candidate.chop(6);
            candidate += QStringLiteral("(copy 1)");
        }
    }
    return candidate;
}

QString ProfilesManager::profileFilePath(const QString &name, const QString &suffix,
                                         QString *reason) const
{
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
        path = QDir(m_folder).filePath(name + QLatin1Char('.') + suffix);
        if (QFileInfo(path).absolutePath() != QFileInfo(m_folder).absoluteFilePath()) {
            problem = QStringLiteral("the file would not lie in the profile folder");
            path.clear();
        }
    }
    if (reason)
        *reason = problem;
    return problem.isEmpty() ? path : QString();
}

Profile *ProfilesManager::createClone(Profile *profile, const QString &name)
{
    if (!profile) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cloning error"));
        return nullptr;
    }
    const QFileInfo source(profile->path());
    const bool named = !name.isNull() && !name.trimmed().isEmpty();
    const QString wanted = named ? name : source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QStringLiteral("xml") : source.suffix();
    QString reason;
    if (profileFilePath(wanted, suffix, &reason).isNull()) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot clone profile as '") + wanted
                                                    + QStringLiteral("': ") + reason);
        return nullptr;
    }
    const QString newName = uniqueName(wanted);
    // Always in the profile folder, where the free name was looked for.
    const QString path = profileFilePath(newName, suffix, &reason);
    if (path.isNull()) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot clone profile as '") + newName
                                                    + QStringLiteral("': ") + reason);
        return nullptr;
    }
    auto *copy = new Profile();
    copy->setElements(profile->elements());
    copy->rename(newName);
    copy->setReadOnly(false);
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
    m_profiles.append(profile);
}

Profile *ProfilesManager::clone(Profile *profile, const QString &name)
{
    Profile *copy = createClone(profile, name);
    if (copy)
        adopt(copy);
    return copy;
}

bool ProfilesManager::saveProfile(Profile *profile)
{
    const QFileInfo file(profile->path());
    QString reason;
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
        return true;
    }
    if (!removeFile(profile))
        return false;
    forget(profile);
    return true;
}

bool ProfilesManager::removeFile(Profile *profile)
{
    if (QFile::remove(profile->path()))
        return true;
    overlayLog(Logging::CLogger::Error, QStringLiteral("Deleting profile file '") + profile->path()
                                                + QStringLiteral("' failed"));
    return false;
}

void ProfilesManager::forget(Profile *profile)
{
    m_profiles.removeOne(profile);
    delete profile;
}

} // namespace Tavrin::VideoOverlay
