#include "libdevicebackend/camerasettings/cameraprofilesmodel.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/camerasettings/cameramanager.h"
#include "libdevicebackend/camerasettings/cameraprofile.h"
#include "libdevicebackend/camerasettings/camerasettings.h"
#include "libdevicebackend/camerasettings/camerasettingslog.h"
#include "liblogging/clogger.h"

#include <QQmlEngine>

using Tavrin::Logging::CLogger;

namespace Velk::CameraSettings {

const QString CameraProfilesModel::m_defaultProfile = QStringLiteral("VelkCameraSystemDefault");
const QString CameraProfilesModel::LOGGING_CATEGORY = QStringLiteral("CameraSettingsLibrary");

namespace {

void logModel(CLogger::LogLevel level, const QString &text)
{
    CLogger::logMessage(level, CameraProfilesModel::LOGGING_CATEGORY, text);
}

} // namespace

CameraProfilesModel::CameraProfilesModel(CameraManager *cameraManager)
    : QAbstractListModel(cameraManager), m_cameraManager(cameraManager)
{
    qRegisterMetaType<CameraProfile *>("Velk::CameraSettings::CameraProfile*");
    // Views that want a text for the display role get the caption.
    static const bool converter = QMetaType::registerConverter<CameraProfile *, QString>(
            [](CameraProfile *profile) { return profile ? profile->getName() : QString(); });
    Q_UNUSED(converter)
    // The profiles belong to the manager, never to QML.
    for (CameraProfile *profile : qAsConst(m_profilesManager.getProfiles()))
        QQmlEngine::setObjectOwnership(profile, QQmlEngine::CppOwnership);
}

int CameraProfilesModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_profilesManager.getProfiles().size();
}

QVariant CameraProfilesModel::data(const QModelIndex &index, int role) const
{
    const auto &profiles = m_profilesManager.getProfiles();
    if (!index.isValid() || index.row() < 0 || index.row() >= profiles.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return QVariant::fromValue(profiles.at(index.row()));
    if (role == IndexRole)
        return index.row();
    return QVariant();
}

QHash<int, QByteArray> CameraProfilesModel::roleNames() const
{
    QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
    roles.insert(IndexRole, QByteArrayLiteral("index"));
    return roles;
}

int CameraProfilesModel::clone(int row)
{
    const auto &profiles = m_profilesManager.getProfiles();
    if (row < 0 || row >= profiles.size())
        return -1;
    CameraProfile *copy = clone(profiles.at(row), QString());
    return copy ? int(m_profilesManager.getProfiles().indexOf(copy)) : -1;
}

CameraProfile *CameraProfilesModel::clone(CameraProfile *profile, const QString &caption)
{
    auto &profiles = m_profilesManager.getProfiles();
    CameraProfile *copy = m_profilesManager.clone(profile, caption);
    if (!copy)
        return nullptr;
    // The views see the row arrive: taken back out, then appended between the announcements.
    profiles.removeAll(copy);
    const int row = profiles.size();
    beginInsertRows(QModelIndex(), row, row);
    profiles.append(copy);
    endInsertRows();
    QQmlEngine::setObjectOwnership(copy, QQmlEngine::CppOwnership);
    return copy;
}

CameraProfile *CameraProfilesModel::clone(CameraProfile *profile)
{
    return clone(profile, QString());
}

bool CameraProfilesModel::remove(int row)
{
    auto &profiles = m_profilesManager.getProfiles();
    if (row < 0 || row >= profiles.size())
        return false;
    CameraProfile *profile = profiles.at(row);
    if (profile->getReadOnly())
        return false;
    if (!m_profilesManager.remove(profile))
        return false;
    // The views see the row go: put back, then taken out between the announcements.
    profiles.insert(row, profile);
    beginRemoveRows(QModelIndex(), row, row);
    profiles.removeAt(row);
    endRemoveRows();
    const bool wasCurrent = profile == m_currentProfile;
    bool result = true;
    if (wasCurrent) {
        // Only a deleted current profile is replaced; another keeps its unsaved edits. The
        // deleted one is freed below, so it never stays current, not even as the last one.
        m_currentProfile = nullptr;
        CameraProfile *last = nullptr;
        for (CameraProfile *candidate : qAsConst(profiles)) {
            if (candidate->getProfileType() == CameraProfile::Camera)
                last = candidate;
        }
        result = last && setCurrentCameraProfile(last);
        if (!last)
            emit currentProfileCameraChanged(nullptr);
    } else if (profiles.isEmpty()) {
        result = false;
    }
    profile->deleteLater();
    return result;
}

void CameraProfilesModel::saveCurrentCameraProfile(const QString &caption)
{
    if (!m_currentProfile) {
        logModel(CLogger::Error,
                 QStringLiteral("Cannot save current camera profile. Profile not set"));
        return;
    }
    CameraProfile *target = m_currentProfile;
    if (m_currentProfile->getReadOnly()) {
        logModel(CLogger::Info, QStringLiteral("Saving default profile with new name: ")
                                        + m_currentProfile->getName());
        target = clone(m_currentProfile, caption);
        if (!target)
            return;
    } else {
        logModel(CLogger::Info, QStringLiteral("Saving profile: ") + caption);
    }
    const QList<CameraElementParam> stored = target->m_elements;
    applyChanges(target);
    setSaveEnabled(false);
    if (!target->save()) {
        // Nothing reached the file: the edits stay pending and the profile keeps what its file
        // holds, so a revert still goes back to it.
        target->m_elements = stored;
        logModel(CLogger::Error,
                 QStringLiteral("Cannot save camera profile: ") + target->getPath());
        setSaveEnabled(!m_currentProfile->getReadOnly());
        return;
    }
    m_cameraManager->resetChanges();
}

void CameraProfilesModel::revertCurrentCameraProfile()
{
    if (!m_currentProfile)
        return;
    logModel(CLogger::Debug,
             QStringLiteral("Reverting current profile: ") + m_currentProfile->getName());
    emit currentProfileCameraChanged(m_currentProfile);
}

CameraProfile *CameraProfilesModel::applyChanges(CameraProfile *profile)
{
    if (profile)
        profile->m_elements = m_cameraManager->getAllPropertiesWithChanges();
    return profile;
}

bool CameraProfilesModel::setCameraParameter(const QString &parameter, const QString &value)
{
    const bool result = m_cameraManager->setCameraProperties(parameter, value);
    setSaveEnabled(isCurrentCameraProfileChanged() && m_currentProfile
                   && !m_currentProfile->getReadOnly());
    return result;
}

CameraProfile *CameraProfilesModel::getCurrentCameraProfile() const
{
    if (!m_currentProfile)
        logModel(CLogger::Error, QStringLiteral("Cannot find current Camera profile"));
    return m_currentProfile;
}

bool CameraProfilesModel::setCurrentCameraProfile(CameraProfile *profile)
{
    if (profile == m_currentProfile && profile)
        return true;
    if (!profile)
        return false;
    logModel(CLogger::Info,
             QStringLiteral("Switch current camera profile to: ") + profile->getName());
    m_currentProfile = profile;
    setSaveEnabled(false);
    emit currentProfileCameraChanged(profile);
    return CameraSettings::setDefaultProfile(profile->getPath());
}

bool CameraProfilesModel::setCurrentCameraProfileByIndex(int row)
{
    const auto &profiles = m_profilesManager.getProfiles();
    if (row < 0 || row >= profiles.size()) {
        logModel(CLogger::Error,
                 QStringLiteral("Fail to set Camera profile by index ") + QString::number(row));
        return false;
    }
    setSaveEnabled(false);
    emit currentCameraProfileIndexChanged(row);
    return setCurrentCameraProfile(profiles.at(row));
}

bool CameraProfilesModel::isCurrentCameraProfileChanged() const
{
    return !m_cameraManager->getPropertiesWithChanges().isEmpty();
}

void CameraProfilesModel::setCameraProfileByName(const QString &caption)
{
    if (CameraProfile *profile = m_profilesManager.findProfileByName(caption)) {
        setCurrentCameraProfile(profile);
        return;
    }
    logModel(CLogger::Info, QStringLiteral("Profile camera ") + caption
                                    + QStringLiteral(" not found. Reverting to default"));
    if (CameraProfile *fallback = m_profilesManager.findProfileByName(m_defaultProfile)) {
        setCurrentCameraProfile(fallback);
        return;
    }
    logModel(CLogger::Error,
             QStringLiteral("Profile camer") + m_defaultProfile + QStringLiteral(" not found."));
}

int CameraProfilesModel::currentCameraProfileIndex() const
{
    if (!m_currentProfile)
        return -1;
    return int(m_profilesManager.getProfiles().indexOf(m_currentProfile));
}

void CameraProfilesModel::setSaveEnabled(bool enabled)
{
    m_saveEnabled = enabled;
    emit saveEnabledChanged();
}

void CameraProfilesModel::forwardProfileLoaded()
{
    emit profileLoaded();
}

} // namespace Velk::CameraSettings
