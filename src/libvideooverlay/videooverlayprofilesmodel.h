#pragma once

#include "libvideooverlay/libvideooverlay_export.h"
#include "libvideooverlay/profile.h"
#include "libvideooverlay/profilesmanager.h"

#include <QAbstractListModel>

namespace Tavrin::VideoOverlay {

class CVideoOverlayManager;

// The overlay profiles for QML: lists them, keeps the current one, clones, removes, saves and
// reverts, and tells whether the overlay differs from the stored current profile. It never
// loads a profile itself: its owner connects currentProfileChanged to the overlay builder.
// GUI thread.
class LIBVIDEOOVERLAY_EXPORT VideoOverlayProfilesModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::VideoOverlay::Profile *currentProfile READ currentProfile WRITE
                       setCurrentProfile NOTIFY currentProfileChanged)
    Q_PROPERTY(int currentProfileIndex READ currentProfileIndex WRITE setCurrentProfileByIndex
                       NOTIFY currentProfileChanged)

public:
    static const char defaultProfileName[];

    explicit VideoOverlayProfilesModel(CVideoOverlayManager *manager);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int clone(int index);
    Q_INVOKABLE Tavrin::VideoOverlay::Profile *clone(Tavrin::VideoOverlay::Profile *profile,
                                                     QString name = QString());
    Q_INVOKABLE bool remove(int index);
    Q_INVOKABLE bool setCurrentProfileByIndex(int index);
    Q_INVOKABLE bool setCurrentProfile(Tavrin::VideoOverlay::Profile *profile);
    Q_INVOKABLE Tavrin::VideoOverlay::Profile *currentProfile() const;
    Q_INVOKABLE void saveCurrentProfile(QString name = QLatin1String(""));
    Q_INVOKABLE void revertCurrentProfile();
    Q_INVOKABLE Tavrin::VideoOverlay::Profile *applyChanges(Tavrin::VideoOverlay::Profile *profile);
    Q_INVOKABLE bool isCurrentProfileChanged();

    void setProfileByName(const QString &name);
    static QString getDefaultProfilePath();
    int currentProfileIndex() const;
    const ProfilesManager &profilesManager() const { return m_profilesManager; }

public slots:
    void forwardProfileLoaded();

signals:
    void currentProfileChanged(Tavrin::VideoOverlay::Profile *profile);
    void saveCurrentProfileRequest();
    void profileLoaded();

private:
    // Saves the profile and, only when that worked, counts the overlay as unchanged.
    void saveAndReset(Profile *profile);

    CVideoOverlayManager *m_manager;
    ProfilesManager m_profilesManager;
    Profile *m_currentProfile = nullptr;
    // Keeps the stored start-up profile naming the current profile's file after a rename.
    QMetaObject::Connection m_currentRenamed;
};

} // namespace Tavrin::VideoOverlay
