#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QList>
#include <QString>
#include <QStringList>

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
    // The profile files of the folder that may be read and written, without folder: oldest
    // first, files of the same time in descending name order.
    QStringList getProfilesPath() const;
    void populateProfiles();
    // The name, or the first "(copy)", "(copy n)" form of it, with no profile file yet.
    QString checkDuplicates(const QString &name) const;
    Profile *findProfileByPath(const QString &path) const;
    Profile *findProfileByName(const QString &name) const;
    // A saved copy of the profile under the given name (blank: the source's), made free with
    // a "(copy)" suffix, appended to the list. Null, with the cause logged, for a null profile,
    // a name that profileFilePath refuses, or a copy that cannot be saved.
    Profile *clone(Profile *profile, const QString &name);
    // The two steps of clone, for a caller that announces the row change in between: the
    // saved copy, not yet listed (the caller owns it until adopt), and listing it.
    Profile *createClone(Profile *profile, const QString &name);
    void adopt(Profile *profile);
    // Saves the profile when its file lies in the profile folder under an acceptable name;
    // false, with the cause logged, otherwise or when writing fails.
    bool saveProfile(Profile *profile);
    // The file in the profile folder for a profile name the operator gave: a null string when
    // the name is blank, holds a path separator or "..", or starts with a dot, and whenever
    // the result would not lie directly in the folder. The reason, when asked for, says why.
    QString profileFilePath(const QString &name, const QString &suffix = QStringLiteral("xml"),
                            QString *reason = nullptr) const;
    // The same check for any folder (a profile renamed beside its file).
    static QString profileFileIn(const QString &folder, const QString &name, const QString &suffix,
                                 QString *reason = nullptr);
    bool remove(Profile *profile);
    // The two steps of remove, for a caller that announces the row change in between:
    // deleting the file (logged when it fails) and dropping the profile.
    bool removeFile(Profile *profile);
    void forget(Profile *profile);

private:
    QString m_folder;
    QList<Profile *> m_profiles;
};

} // namespace Tavrin::VideoOverlay
