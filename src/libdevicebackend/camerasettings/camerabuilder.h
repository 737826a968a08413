#pragma once

#include "libdevicebackend/camerasettings/cameraelementparam.h"
#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicesystem/fronts/cameraprofilebuilder.h"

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
// to the camera. One per process. Once it has a manager, the camera front object calls it to
// apply the current profile again whenever the camera module comes back.
class LIBDEVICEBACKEND_EXPORT CameraBuilder : public QObject, public Library::ICameraProfileBuilder
{
    Q_OBJECT

public:
    static CameraBuilder *instance();

    void initialize(CameraManager *manager);
    CameraManager *manager() const { return m_manager; }
    void registerFactory(CAbstractOsdDatasourceFactory *factory);

    QString getSelectedProfilePath() const override;
    bool setSelectedProfilePath(const QString &path);
    QString getDefaultProfilePath() const override;

    void createElements(CameraManager *manager, const QList<CameraElementParam> &params);
    void removeElements(CameraManager *manager);

signals:
    void profileLoaded();

public slots:
    void load(Velk::CameraSettings::CameraProfile *profile);
    void loadOpticConfig() override;

private:
    CameraBuilder();
    ~CameraBuilder() override;
    bool apply(CameraProfile *profile);

    CameraManager *m_manager = nullptr;
    QList<CAbstractOsdDatasourceFactory *> m_factories;
};

} // namespace Velk::CameraSettings
