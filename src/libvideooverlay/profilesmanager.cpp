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

Profile *ProfilesManager::clone(Profile *profile, const QString &name)
{
    if (!profile) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cloning error"));
        return nullptr;
    }
    const QFileInfo source(profile->path());
    const QString wanted =
            (name.isNull() || name.trimmed().isEmpty()) ? source.completeBaseName() : name;
    const QString newName = uniqueName(wanted);
    auto *copy = new Profile();
    copy->setElements(profile->elements());
    copy->rename(newName);
    copy->setReadOnly(false);
    copy->setPath(source.absolutePath() + QDir::separator() + newName + QLatin1Char('.')
                  + source.suffix());
    copy->save();
    m_profiles.append(copy);
    return copy;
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
