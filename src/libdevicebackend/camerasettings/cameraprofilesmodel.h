/*
 * Offers camera profiles to QML as a Qt list model and lets QML clone, remove, save, revert and
 * select them through invokable methods. The current profile can be reached both as an object and
 * as a row number. Each of the two has its own change signal, so a binding to one is not refreshed
 * by the signal of the other. The model holds its CameraProfilesManager by value, while the camera
 * manager and the current profile are plain pointers.
 */
#pragma once

#include "libdevicebackend/camerasettings/cameraprofilesmanager.h"
#include "libdevicebackend/libdevicebackend_export.h"

#include <QAbstractListModel>

namespace Velk::CameraSettings {

class CameraManager;
class CameraProfile;

// The camera profiles for QML and the keeper of the current one.
class LIBDEVICEBACKEND_EXPORT CameraProfilesModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(
            Velk::CameraSettings::CameraProfile *currentCameraProfile READ getCurrentCameraProfile
                    WRITE setCurrentCameraProfile NOTIFY currentProfileCameraChanged)
    Q_PROPERTY(int currentCameraProfileIndex READ currentCameraProfileIndex WRITE
                       setCurrentCameraProfileByIndex NOTIFY currentCameraProfileIndexChanged)
    Q_PROPERTY(bool saveEnabled READ getSaveEnabled WRITE setSaveEnabled NOTIFY saveEnabledChanged)

public:
    static const QString m_defaultProfile;
    // The log source of the model's lines, the one of every camera settings class.
    static const QString LOGGING_CATEGORY;
    // Takes the first value Qt leaves to applications, so a further role has to start at
    // Qt::UserRole + 1.
    static constexpr int IndexRole = Qt::UserRole;

    explicit CameraProfilesModel(CameraManager *cameraManager);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int clone(int row);
    Q_INVOKABLE Velk::CameraSettings::CameraProfile *clone(
            Velk::CameraSettings::CameraProfile *profile, const QString &caption);
    Q_INVOKABLE Velk::CameraSettings::CameraProfile *clone(
            Velk::CameraSettings::CameraProfile *profile);
    Q_INVOKABLE bool remove(int row);
    Q_INVOKABLE void saveCurrentCameraProfile(const QString &caption);
    Q_INVOKABLE void revertCurrentCameraProfile();
    Q_INVOKABLE Velk::CameraSettings::CameraProfile *applyChanges(
            Velk::CameraSettings::CameraProfile *profile);
    Q_INVOKABLE bool setCameraParameter(const QString &parameter, const QString &value);
    Q_INVOKABLE Velk::CameraSettings::CameraProfile *getCurrentCameraProfile() const;
    // Also the WRITE function of a property, where Qt drops the returned bool. QML that needs the
    // result has to call the method instead of assigning the property.
    Q_INVOKABLE bool setCurrentCameraProfile(Velk::CameraSettings::CameraProfile *profile);
    Q_INVOKABLE bool setCurrentCameraProfileByIndex(int row);
    Q_INVOKABLE bool isCurrentCameraProfileChanged() const;

    void setCameraProfileByName(const QString &caption);
    int currentCameraProfileIndex() const;
    bool getSaveEnabled() const { return m_saveEnabled; }
    void setSaveEnabled(bool enabled);
    // Hands out the model's own member, so the reference is good only as long as the model lives.
    CameraProfilesManager &profilesManager() { return m_profilesManager; }

signals:
    void profileLoaded();
    void currentProfileCameraChanged(Velk::CameraSettings::CameraProfile *profile);
    void currentCameraProfileIndexChanged(int row);
    void saveEnabledChanged();

public slots:
    void forwardProfileLoaded();

private:
    CameraManager *m_cameraManager = nullptr;
    CameraProfilesManager m_profilesManager;
    // Starts at null, so code using it has to reckon with no current profile.
    CameraProfile *m_currentProfile = nullptr;
    bool m_saveEnabled = false;
};

} // namespace Velk::CameraSettings
