#include "libdevicebackend/camerasettings/cameramanager.h"

#include "libdevicebackend/camerasettings/cameraelement.h"

namespace Velk::CameraSettings {

CameraManager::CameraManager() : QObject(nullptr) { }

CameraManager::~CameraManager()
{
    clearElements();
}

QList<CameraElement *> CameraManager::elementsCopy() const
{
    QMutexLocker locker(&m_lock);
    return m_elements;
}

int CameraManager::elementsCount() const
{
    QMutexLocker locker(&m_lock);
    return m_elements.size();
}

CameraElement *CameraManager::getElement(int index) const
{
    QMutexLocker locker(&m_lock);
    return m_elements.value(index, nullptr);
}

void CameraManager::clearElements()
{
    QMutexLocker locker(&m_lock);
    qDeleteAll(m_elements);
    m_elements.clear();
}

void CameraManager::setGeneralSettings()
{
    QMutexLocker locker(&m_lock);
    m_generalSettings = CameraElementParam::generalSettings();
}

CameraElementParam CameraManager::generalSettingsGetAllProperties() const
{
    QMutexLocker locker(&m_lock);
    return m_generalSettings;
}

CameraElement *CameraManager::createCameraText()
{
    QMutexLocker locker(&m_lock);
    auto *element = new CameraElement;
    m_elements.append(element);
    return element;
}

bool CameraManager::setCameraProperties(const QString &parameterName, const QString &valueText)
{
    QMutexLocker locker(&m_lock);
    for (CameraElement *element : elementsCopy())
        element->setChangedCameraParameter(parameterName, valueText);
    return true;
}

void CameraManager::resetChanges()
{
    QMutexLocker locker(&m_lock);
    for (CameraElement *element : elementsCopy())
        element->applyChangesToOrigParams();
}

QList<CameraElementParam> CameraManager::getAllPropertiesWithChanges() const
{
    QMutexLocker locker(&m_lock);
    QList<CameraElementParam> result;
    for (CameraElement *element : elementsCopy())
        result.append(element->getAllProperties());
    return result;
}

QList<CameraElementParam> CameraManager::getPropertiesWithChanges() const
{
    QMutexLocker locker(&m_lock);
    QList<CameraElementParam> result;
    for (CameraElement *element : elementsCopy()) {
        const CameraElementParam changed = element->getChangedProperties();
        if (!changed.isEmpty())
            result.append(changed);
    }
    return result;
}

} // namespace Velk::CameraSettings
