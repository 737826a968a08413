#include "libdevicebackend/camerasettings/cameraprofilesmanager.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/camerasettings/cameraprofile.h"
#include "libdevicebackend/camerasettings/camerasettings.h"
#include "libdevicebackend/camerasettings/camerasettingslog.h"
#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

using Tavrin::Logging::CLogger;

namespace Velk::CameraSettings {

namespace {

const QString CameraFolderKey = QStringLiteral("Camera");

} // namespace

CameraProfilesManager::CameraProfilesManager() : QObject(nullptr)
{
    m_profileFolders.insert(CameraFolderKey, QDir(CApplicationDirectories::settingsDirectory()
                                                  + QStringLiteral("camera")));
    populateProfiles();
}

CameraProfilesManager::~CameraProfilesManager()
{
    qDeleteAll(m_profiles);
}

QString CameraProfilesManager::folder() const
{
    return m_profileFolders.value(CameraFolderKey).absolutePath();
}

QStringList CameraProfilesManager::getProfilesPath() const
{
    const QDir dir = m_profileFolders.value(CameraFolderKey);
    QFileInfoList entries =
            dir.entryInfoList({QStringLiteral("*.xml")},
                              QDir::Files | QDir::Readable | QDir::Writable | QDir::NoDotAndDotDot);
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        if (ta != tb)
            return ta < tb;
        return a.fileName() > b.fileName();
    });
    QStringList names;
    for (const QFileInfo &entry : qAsConst(entries)) {
        logCameraSettings(CLogger::Debug, QStringLiteral("Profile found: ") + entry.fileName());
        names.append(entry.fileName());
    }
    return names;
}

void CameraProfilesManager::populateProfiles()
{
    const QString base = folder();
    for (const QString &name : getProfilesPath()) {
        auto *profile = new CameraProfile;
        profile->load(base + QLatin1Char('/') + name);
        m_profiles.append(profile);
        logCameraSettings(CLogger::Info, QStringLiteral("profile camera found: '")
                                                 + profile->getName() + QStringLiteral("'    '")
                                                 + profile->getPath() + QLatin1Char('\''));
    }
}

QString CameraProfilesManager::checkDuplicates(const QString &caption) const
{
    const QString base = folder();
    // Any file of the name counts, listed or not: a read-only profile is not listed.
    const auto taken = [&base](const QString &candidate) {
        return QFileInfo::exists(base + QLatin1Char('/') + candidate + QStringLiteral(".xml"));
    };
    if (!taken(caption))
        return caption;
    const QRegularExpression pattern(QStringLiteral("\\(copy\\s?([0-9]*)\\)$"),
                                     QRegularExpression::InvertedGreedinessOption);
    if (!pattern.isValid()) {
        logCameraSettings(CLogger::Debug, QStringLiteral("checkDuplicates error in regexp : ")
                                                  + pattern.errorString());
        return caption;
    }
    QString candidate = caption;
    for (int round = 0; round < MaximumCopyRounds; ++round) {
        const QRegularExpressionMatch match = pattern.match(candidate);
        if (!match.hasMatch()) {
            candidate += QStringLiteral("(copy)");
        } else {
            // Digits past what a number holds start the count again, as no digits do.
            bool ok = false;
            const qlonglong number = match.captured(1).toLongLong(&ok);
            const qlonglong next = ok && number >= 0 && number < LLONG_MAX ? number + 1 : 1;
            candidate.replace(match.capturedStart(), match.capturedLength(),
                              QStringLiteral("(copy %1)").arg(next));
        }
        if (!taken(candidate))
            return candidate;
    }
    // Reusing the last candidate would overwrite its file.
    logCameraSettings(CLogger::Error, QStringLiteral("No free name for a copy of ") + caption);
    return QString();
}

CameraProfile *CameraProfilesManager::clone(CameraProfile *profile, const QString &caption)
{
    if (!profile) {
        logCameraSettings(CLogger::Error, QStringLiteral("Cloning error"));
        return nullptr;
    }
    if (profile->getProfileType() != CameraProfile::Camera) {
        logCameraSettings(CLogger::Error, QStringLiteral("ProfileType unknown, Cloning error"));
        return nullptr;
    }
    const QFileInfo source(profile->getPath());
    const bool ownCaption = caption.isNull() || caption.trimmed().isEmpty();
    const QString base = ownCaption ? source.baseName() : caption;
    // A source's own name may be a copy's, longer than an entered caption.
    if (!CameraProfile::isSafeCaption(base, ownCaption ? CameraProfile::MaximumCopyCaptionLength
                                                       : CameraProfile::MaximumCaptionLength)) {
        logCameraSettings(CLogger::Error, QStringLiteral("Refused camera profile name: ") + base);
        return nullptr;
    }
    const QString free = checkDuplicates(base);
    if (free.isEmpty())
        return nullptr;
    const QString suffix = source.fileName().section(QLatin1Char('.'), -1);
    const QString path = CameraProfile::pathInFolder(source.absolutePath(), free, suffix,
                                                     CameraProfile::MaximumCopyCaptionLength);
    if (path.isEmpty()) {
        logCameraSettings(CLogger::Error, QStringLiteral("Refused camera profile name: ") + free);
        return nullptr;
    }
    // Written whole under a hidden name that is never listed, then moved in without replacing
    // a file: a kill at any point leaves no empty or half profile under the copy's name, and a
    // file made meanwhile keeps its content.
    const QString scratch =
            source.absolutePath() + QStringLiteral("/.") + free + QStringLiteral(".new");
    CameraProfile *copy = profile->clone();
    copy->setReadOnly(false);
    // The caption is the new file's base name, as loading it again at the next start gives:
    // a caption with a dot (Day.2) is shown as Day, never as a name the list later loses.
    copy->setName(QFileInfo(path).baseName());
    copy->setPath(scratch);
    // A copy that is not on disk could never be removed again: it is not listed.
    if (!copy->save()
        || CameraProfile::renameWithoutReplacing(QFile::encodeName(scratch),
                                                 QFile::encodeName(path))
                   != 0) {
        QFile::remove(scratch);
        delete copy;
        logCameraSettings(CLogger::Error, QStringLiteral("Cannot save profile file: ") + path);
        return nullptr;
    }
    copy->setPath(path);
    m_profiles.append(copy);
    return copy;
}

CameraProfile *CameraProfilesManager::findProfileByName(const QString &caption) const
{
    for (CameraProfile *profile : m_profiles) {
        if (profile->getName() == caption)
            return profile;
    }
    logCameraSettings(CLogger::Error, QStringLiteral("Cannot find profile name ") + caption);
    return nullptr;
}

bool CameraProfilesManager::remove(CameraProfile *profile)
{
    if (!profile) {
        logCameraSettings(CLogger::Error, QStringLiteral("Cannot delete. Profile doesn't exists"));
        return false;
    }
    if (!QFile::remove(profile->getPath())) {
        logCameraSettings(CLogger::Error, QStringLiteral("Deleting profile file '")
                                                  + profile->getPath()
                                                  + QStringLiteral("' failed"));
        return false;
    }
    m_profiles.removeAll(profile);
    if (CameraSettings::getDefaultProfile() == profile->getPath())
        CameraSettings::setDefaultProfile(CameraSettings::xmlDefaultCameraProfilePath());
    return true;
}

} // namespace Velk::CameraSettings
