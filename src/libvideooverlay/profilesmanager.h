#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QList>
#include <QString>

namespace Tavrin::VideoOverlay {

class Profile;

// The overlay profiles found in the settings directory's "osd" folder, in load order; clones
// are appended. Owns the profiles. GUI thread.
class LIBVIDEOOVERLAY_EXPORT ProfilesManager
{
public:
    ProfilesManager();
    ~ProfilesManager();
    ProfilesManager(const ProfilesManager &) = delete;
    ProfilesManager &operator=(const ProfilesManager &) = delete;

    QString folder() const { return m_folder; }
    const QList<Profile *> &getProfiles() const { return m_profiles; }
    Profile *findProfileByName(const QString &name) const;
    Profile *clone(Profile *profile, const QString &name);
    bool remove(Profile *profile);
    // The two steps of remove, for a caller that announces the row change in between:
    // deleting the file (logged when it fails) and dropping the profile.
    bool removeFile(Profile *profile);
    void forget(Profile *profile);

private:
    QString uniqueName(const QString &name) const;

    QString m_folder;
    QList<Profile *> m_profiles;
};

} // namespace Tavrin::VideoOverlay
