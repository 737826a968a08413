#pragma once

#include "libdevicebackend/camerasettings/cameraelementparam.h"
#include "libdevicebackend/libdevicebackend_export.h"

#include <QList>
#include <QObject>

namespace Velk::CameraSettings {

class CameraManager;
class CameraProfile;

// Kept for registration only; nothing calls into it.
class LIBDEVICEBACKEND_EXPORT CAbstractOsdDatasourceFactory
{
public:
    virtual ~CAbstractOsdDatasourceFactory() = default;
};

// Makes a camera profile take effect: rebuilds the manager's elements from it and applies it
// to the camera. One per process.
class LIBDEVICEBACKEND_EXPORT CameraBuilder : public QObject
{
    Q_OBJECT

public:
    static CameraBuilder *instance();

    void initialize(CameraManager *manager);
    CameraManager *manager() const { return m_manager; }
    void registerFactory(CAbstractOsdDatasourceFactory *factory);

    QString getSelectedProfilePath() const;
    bool setSelectedProfilePath(const QString &path);
    QString getDefaultProfilePath() const;

    void createElements(CameraManager *manager, const QList<CameraElementParam> &params);
    void removeElements(CameraManager *manager);

signals:
    void profileLoaded();

public slots:
    void load(Velk::CameraSettings::CameraProfile *profile);
    void loadOpticConfig();

private:
    CameraBuilder();
    bool apply(CameraProfile *profile);

    CameraManager *m_manager = nullptr;
    QList<CAbstractOsdDatasourceFactory *> m_factories;
};

} // namespace Velk::CameraSettings
