/*
 * Lists the overlay profiles as rows and keeps track of the current one. The profile manager holds
 * the list and handles the files, while this model wraps additions and removals in row
 * notifications. setCurrentProfile announces a switch and stores the profile's path as the
 * start-up default. Saving copies the elements with their pending changes from the overlay manager
 * into a profile, writes it, and clears the pending changes only after that worked.
 */
#include "libvideooverlay/videooverlayprofilesmodel.h"

#include "libvideooverlay/cosdbuilder.h"
#include "libvideooverlay/cosdsettings.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/overlaylog.h"

#include <QHash>
#include <QSet>

namespace Tavrin::VideoOverlay {

// setProfileByName looks this text up as a profile name, so it has to match the name of the
// default profile exactly.
const char VideoOverlayProfilesModel::defaultProfileName[] = "Velk push camera system - default";

VideoOverlayProfilesModel::VideoOverlayProfilesModel(CVideoOverlayManager *manager)
    : QAbstractListModel(manager), m_manager(manager)
{
    // Registered under the fully qualified spelling, so that lookups by that name find the type.
    qRegisterMetaType<Profile *>("Tavrin::VideoOverlay::Profile*");
    // Static, so that the converter is registered once per process. It lets views show the display
    // role, a Profile pointer, as the profile's name.
    static const bool converterRegistered = QMetaType::registerConverter<Profile *, QString>(
            [](Profile *profile) { return profile ? profile->name() : QString(); });
    Q_UNUSED(converterRegistered);
}

int VideoOverlayProfilesModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_profilesManager.getProfiles().size();
}

QVariant VideoOverlayProfilesModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return QVariant::fromValue(m_profilesManager.getProfiles().at(index.row()));
    if (role == Qt::UserRole)
        return index.row();
    return QVariant();
}

QHash<int, QByteArray> VideoOverlayProfilesModel::roleNames() const
{
    QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
    roles.insert(Qt::UserRole, "index");
    return roles;
}

Profile *VideoOverlayProfilesModel::clone(Profile *profile, QString name)
{
    // Only a copy that was saved gets a row.
    Profile *copy = m_profilesManager.createClone(profile, name);
    // A null copy leaves the list and its views as they were.
    if (!copy)
        return nullptr;
    // The copy goes to the end: with 3 profiles the new row is 3.
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_profilesManager.adopt(copy);
    endInsertRows();
    return copy;
}

int VideoOverlayProfilesModel::clone(int index)
{
    if (index < 0 || index >= rowCount())
        return -1;
    if (!clone(m_profilesManager.getProfiles().at(index), QString()))
        return -1;
    // The copy was appended, so the last row is its index; -1 stands for failure.
    return rowCount() - 1;
}

bool VideoOverlayProfilesModel::remove(int index)
{
    if (index < 0 || index >= rowCount())
        return false;
    Profile *profile = m_profilesManager.getProfiles().at(index);
    if (!profile || profile->readOnly())
        return true;
    // The file goes first: the row is announced and dropped only when that worked.
    if (!m_profilesManager.removeFile(profile))
        return false;
    // No longer current before it is deleted: views that hear of the removed row read the
    // current profile.
    if (profile == m_currentProfile) {
        // Ends the rename handler, which would otherwise stay connected to a profile that is about
        // to go.
        disconnect(m_currentRenamed);
        m_currentProfile = nullptr;
    }
    beginRemoveRows(QModelIndex(), index, index);
    m_profilesManager.forget(profile);
    endRemoveRows();
    const QList<Profile *> &profiles = m_profilesManager.getProfiles();
    // Selects the profile now at the removed position, or the last one. Of 4 profiles, removing
    // index 3 selects index 2, and removing index 1 selects the profile that moved up to 1. With
    // none left, nothing is selected.
    if (!profiles.isEmpty())
        setCurrentProfile(profiles.at(qMin(index, profiles.size() - 1)));
    return true;
}

bool VideoOverlayProfilesModel::setCurrentProfileByIndex(int index)
{
    if (index >= 0 && index < rowCount())
        return setCurrentProfile(m_profilesManager.getProfiles().at(index));
    overlayLog(Logging::CLogger::Error,
               QStringLiteral("Fail to set profile by index %1").arg(index));
    return false;
}

bool VideoOverlayProfilesModel::setCurrentProfile(Profile *profile)
{
    if (!profile)
        return false;
    // Choosing the current profile again succeeds without a signal, so listeners do not load it a
    // second time.
    if (profile == m_currentProfile)
        return true;
    overlayLog(Logging::CLogger::Info,
               QStringLiteral("Switch current profile to: ") + profile->name());
    // Only the current profile's renames matter. On the first switch the connection is still empty
    // and this does nothing.
    disconnect(m_currentRenamed);
    // Set before the signal, so listeners that call currentProfile already get the new one.
    m_currentProfile = profile;
    // A renamed file would otherwise leave the start-up profile naming a file that is gone,
    // and the next start falls back to the default profile.
    m_currentRenamed = connect(profile, &Profile::captionChanged, this, [this, profile] {
        if (profile == m_currentProfile && !COsdSettings::setDefaultProfile(profile->path()))
            overlayLog(Logging::CLogger::Error,
                       QStringLiteral("Cannot store the renamed start-up profile ")
                               + profile->path());
    });
    emit currentProfileChanged(profile);
    // The result tells whether the start-up profile could be stored; the switch itself has already
    // happened either way.
    return COsdSettings::setDefaultProfile(profile->path());
}

Profile *VideoOverlayProfilesModel::currentProfile() const
{
    // Callers have to expect null here; the log entry does not replace that check.
    if (!m_currentProfile)
        overlayLog(Logging::CLogger::Error, QStringLiteral("Cannot find current profile"));
    return m_currentProfile;
}

int VideoOverlayProfilesModel::currentProfileIndex() const
{
    // Gives -1 when the current profile is not in the list.
    return m_profilesManager.getProfiles().indexOf(m_currentProfile);
}

void VideoOverlayProfilesModel::setProfileByName(const QString &name)
{
    if (Profile *profile = m_profilesManager.findProfileByName(name)) {
        setCurrentProfile(profile);
        return;
    }
    overlayLog(Logging::CLogger::Info,
               QStringLiteral("Profile ") + name
                       + QStringLiteral(" not found. Reverting to default"));
    // Tried once only. If the default is missing as well, the current profile stays as it was.
    const QString fallback = QLatin1String(defaultProfileName);
    if (Profile *profile = m_profilesManager.findProfileByName(fallback)) {
        setCurrentProfile(profile);
        return;
    }
    overlayLog(Logging::CLogger::Error,
               QStringLiteral("Profile ") + fallback + QStringLiteral(" not found."));
}

// profile must not be null, since its name is read when saving fails.
void VideoOverlayProfilesModel::saveAndReset(Profile *profile)
{
    if (!m_profilesManager.saveProfile(profile)) {
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("Saving profile ") + profile->name()
                           + QStringLiteral(" failed; changes stay pending"));
        return;
    }
    // Reached only after a successful save. Clearing earlier would make isCurrentProfileChanged
    // miss edits that were never written.
    m_manager->resetChanges();
}

// The name is used only when the current profile is read-only; a writable profile is saved under
// its own name.
void VideoOverlayProfilesModel::saveCurrentProfile(QString name)
{
    if (!m_currentProfile) {
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("Cannot save current profile. Profile not set"));
        return;
    }
    if (m_currentProfile->readOnly()) {
        overlayLog(Logging::CLogger::Info,
                   QStringLiteral("Saving default profile with new name: ") + name);
        // Copied before the changes are applied, so the edits land in the copy and the read-only
        // profile keeps its elements.
        Profile *copy = clone(m_currentProfile, name);
        if (!copy)
            return;
        applyChanges(copy);
        saveAndReset(copy);
        return;
    }
    overlayLog(Logging::CLogger::Info,
               QStringLiteral("Saving profile: ") + m_currentProfile->name());
    applyChanges(m_currentProfile);
    saveAndReset(m_currentProfile);
}

void VideoOverlayProfilesModel::revertCurrentProfile()
{
    if (!m_currentProfile)
        return;
    overlayLog(Logging::CLogger::Debug,
               QStringLiteral("Reverting current profile: ") + m_currentProfile->name());
    // Announces the same profile again, so that listeners can load its stored elements.
    // setCurrentProfile would return early here, as the profile is already current.
    emit currentProfileChanged(m_currentProfile);
}

Profile *VideoOverlayProfilesModel::applyChanges(Profile *profile)
{
    // Replaces the profile's whole element list in memory; writing the file is left to
    // saveAndReset.
    if (profile)
        profile->setElements(m_manager->getAllPropertiesWithChanges());
    return profile;
}

// Compares by id in both directions and then asks for pending edits. With ids 1 and 2 in the
// profile, an overlay holding only 1 counts as changed, as does one holding 1, 2 and a new 3.
bool VideoOverlayProfilesModel::isCurrentProfileChanged()
{
    QHash<int, ElementParam> overlay;
    // A record without an id reads as 0, and of several records with the same id the last one is
    // kept.
    for (const ElementParam &param : m_manager->getAllPropertiesWithChanges())
        overlay.insert(param.value(QStringLiteral("id")).toInt(), param);
    if (!m_currentProfile) {
        overlayLog(Logging::CLogger::Error, QStringLiteral("Current profile is null"));
        return false;
    }
    QSet<int> profileIds;
    for (const ElementParam &param : m_currentProfile->elements()) {
        if (!param.contains(QStringLiteral("id")))
            overlayLog(Logging::CLogger::Error,
                       QStringLiteral("Profile changeset doesn't have id key"));
        const int id = param.value(QStringLiteral("id")).toInt();
        // The profile still lists an element that the overlay no longer has, so it was removed.
        if (!overlay.contains(id))
            return true;
        profileIds.insert(id);
    }
    // A text or picture the operator added has no pending change of its own, yet the profile
    // lacks it: without this it is never offered for saving and is gone at the next load.
    // Only elements made from a record count; the general settings are compared below.
    for (auto it = overlay.cbegin(); it != overlay.cend(); ++it) {
        const ElementParam &param = it.value();
        if (param.contains(QStringLiteral("id")) && !param.value(QStringLiteral("general")).toBool()
            && !profileIds.contains(it.key()))
            return true;
    }
    // The same elements on both sides can still carry edited properties or general settings.
    return !m_manager->getPropertiesWithChanges().isEmpty();
}

QString VideoOverlayProfilesModel::getDefaultProfilePath()
{
    return COsdBuilder::instance()->getDefaultProfilePath();
}

void VideoOverlayProfilesModel::forwardProfileLoaded()
{
    emit profileLoaded();
}

} // namespace Tavrin::VideoOverlay
