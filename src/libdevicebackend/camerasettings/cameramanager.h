#pragma once

#include "libdevicebackend/camerasettings/cameraelementparam.h"
#include "libdevicebackend/libdevicebackend_export.h"

#include <QList>
#include <QObject>
#include <QRecursiveMutex>

namespace Velk::CameraSettings {

class CameraElement;
class CameraProfilesModel;

// The elements of the active profile and the general settings record. Its lock is taken before
// any element's.
class LIBDEVICEBACKEND_EXPORT CameraManager : public QObject
{
    Q_OBJECT

public:
    CameraManager();
    ~CameraManager() override;

    CameraProfilesModel *getCameraProfilesModel() const { return m_profilesModel; }
    void setCameraProfilesModel(CameraProfilesModel *model) { m_profilesModel = model; }

    int elementsCount() const;
    CameraElement *getElement(int index) const;
    QList<CameraElement *> &getElementList() { return m_elements; }
    // Deletes every element, under the lock.
    void clearElements();
    QRecursiveMutex *mutex() const { return &m_lock; }

    void setGeneralSettings();
    CameraElementParam generalSettingsGetAllProperties() const;
    CameraElement *createCameraText();
    bool setCameraProperties(const QString &parameterName, const QString &valueText);
    void resetChanges();
    QList<CameraElementParam> getAllPropertiesWithChanges() const;
    QList<CameraElementParam> getPropertiesWithChanges() const;

private:
    QList<CameraElement *> elementsCopy() const;

    mutable QRecursiveMutex m_lock;
    QList<CameraElement *> m_elements;
    CameraProfilesModel *m_profilesModel = nullptr;
    CameraElementParam m_generalSettings;
};

} // namespace Velk::CameraSettings
