#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QObject>

namespace Velk::CameraSettings {

class CameraProfile;

// The profiles of the camera profile folder and the file operations on them. Owns the listed
// profiles.
class LIBDEVICEBACKEND_EXPORT CameraProfilesManager : public QObject
{
    Q_OBJECT

public:
    // How many candidate names a copy tries before it gives up.
    static constexpr int MaximumCopyRounds = 100;

    CameraProfilesManager();
    ~CameraProfilesManager() override;

    QList<CameraProfile *> &getProfiles() { return m_profiles; }
    const QList<CameraProfile *> &getProfiles() const { return m_profiles; }
    QString folder() const;
    QStringList getProfilesPath() const;
    void populateProfiles();
    // A caption whose file does not exist yet; empty when none was found.
    QString checkDuplicates(const QString &caption) const;
    CameraProfile *clone(CameraProfile *profile, const QString &caption);
    CameraProfile *findProfileByName(const QString &caption) const;
    bool remove(CameraProfile *profile);

private:
    QHash<QString, QDir> m_profileFolders;
    QList<CameraProfile *> m_profiles;
};

} // namespace Velk::CameraSettings
