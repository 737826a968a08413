#pragma once

#include "quickitemhelper.h"
#include "uihelper.h"

#include <QObject>

#include "favoriteobshelper.h"
#include "libdevicebackend/measurement/crackscalibration.h"
#include "libdevicebackend/measurement/measurement1pointlaser.h"
#include "libdevicebackend/measurement/measurement3pointslaser.h"
#include "libdevicebackend/measurement/measurementpushstick.h"
#include "libdevicebackend/measurement/measurementtorvik.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"
#include "libdevicebackend/systemcontrol/zoomcontroller.h"
#include "libdevicebackend/update/updatedownloader.h"
#include "libdevicebackend/update/updatenotifier.h"
#include "libdevicesystem/atex/atexmonitor.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcamerapositionsensor.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkcutter.h"
#include "libdevicesystem/interfaces/ivelkpower.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libdevicesystem/monitors/systemmonitor.h"
#include "libremoteserver/runner.h"

// The one object through which QML reaches the device side ("Velk"). It hands out objects that
// live elsewhere; a device or backend object that does not exist (yet) reads as null.
class VelkQmlNamespace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Velk::Library::IVelkCamera *camera READ camera CONSTANT)
    Q_PROPERTY(Velk::Library::IVelkCapability *capability READ capability CONSTANT)
    Q_PROPERTY(Velk::Library::IVelkControlPanel *controlPanel READ controlPanel CONSTANT)
    Q_PROPERTY(Velk::Library::IVelkCrawler *crawler READ crawler CONSTANT)
    Q_PROPERTY(Velk::Library::IVelkReel *reel READ reel CONSTANT)
    Q_PROPERTY(Velk::Library::IVelkCutter *cutter READ cutter CONSTANT)
    Q_PROPERTY(Velk::Library::IVelkSystem *system READ system CONSTANT)
    Q_PROPERTY(Velk::Library::IVelkPower *power READ power CONSTANT)
    Q_PROPERTY(Velk::Library::IVelkSetting *setting READ setting CONSTANT)
    Q_PROPERTY(Velk::Library::IVelkCameraPositionSensor *cameraPositionSensor READ
                       cameraPositionSensor CONSTANT)
    Q_PROPERTY(QuickItemHelper *itemHelper READ itemHelper CONSTANT)
    Q_PROPERTY(FavoriteObsHelper *favoriteObsHelper READ favoriteObsHelper CONSTANT)
    Q_PROPERTY(UiHelper *uiHelper READ uiHelper CONSTANT)
    Q_PROPERTY(Velk::Measurement::Measurement3PointsLaser *measurement3PointsLaser READ
                       measurement3PointsLaser CONSTANT)
    Q_PROPERTY(Velk::Measurement::Measurement1PointLaser *measurement1PointLaser READ
                       measurement1PointLaser CONSTANT)
    Q_PROPERTY(
            Velk::Measurement::MeasurementTorvik *measurementTorvik READ measurementTorvik CONSTANT)
    Q_PROPERTY(
            Velk::Measurement::CracksCalibration *cracksCalibration READ cracksCalibration CONSTANT)
    Q_PROPERTY(Velk::Measurement::MeasurementPushStick *measurementPushStick READ
                       measurementPushStick CONSTANT)
    Q_PROPERTY(Velk::Library::SystemMonitor *systemMonitor READ systemMonitor CONSTANT)
    Q_PROPERTY(Velk::Atex::ATEXMonitor *atexMonitor READ atexMonitor CONSTANT)
    Q_PROPERTY(Velk::Backend::UpdateDownloader *updateDownloader READ updateDownloader CONSTANT)
    Q_PROPERTY(Velk::Backend::UpdateNotifier *updateNotifier READ updateNotifier CONSTANT)
    Q_PROPERTY(Velk::Pelagon::Runner *pelagonRunner READ pelagonRunner CONSTANT)
    Q_PROPERTY(Velk::Backend::ZoomController *zoomController READ zoomController CONSTANT)
    Q_PROPERTY(Velk::Multimedia::VideoInputController *videoInputController READ
                       videoInputController CONSTANT)

public:
    explicit VelkQmlNamespace(QObject *parent = nullptr);
    ~VelkQmlNamespace() override;

    Velk::Library::IVelkCamera *camera() const;
    Velk::Library::IVelkCapability *capability() const;
    Velk::Library::IVelkControlPanel *controlPanel() const;
    Velk::Library::IVelkCrawler *crawler() const;
    Velk::Library::IVelkReel *reel() const;
    Velk::Library::IVelkCutter *cutter() const;
    Velk::Library::IVelkSystem *system() const;
    Velk::Library::IVelkPower *power() const;
    Velk::Library::IVelkSetting *setting() const;
    Velk::Library::IVelkCameraPositionSensor *cameraPositionSensor() const;
    Velk::Atex::ATEXMonitor *atexMonitor() const;
    Velk::Library::SystemMonitor *systemMonitor() const;
    Velk::Measurement::Measurement3PointsLaser *measurement3PointsLaser() const;
    Velk::Measurement::Measurement1PointLaser *measurement1PointLaser() const;
    Velk::Measurement::MeasurementTorvik *measurementTorvik() const;
    Velk::Measurement::CracksCalibration *cracksCalibration() const;
    Velk::Measurement::MeasurementPushStick *measurementPushStick() const;
    Velk::Backend::UpdateDownloader *updateDownloader() const;
    Velk::Backend::UpdateNotifier *updateNotifier() const;
    Velk::Backend::ZoomController *zoomController() const;
    QuickItemHelper *itemHelper() { return &m_itemHelper; }
    FavoriteObsHelper *favoriteObsHelper() const { return m_favoriteObsHelper; }
    UiHelper *uiHelper() { return &m_uiHelper; }
    Velk::Pelagon::Runner *pelagonRunner() const { return m_pelagonRunner; }
    Velk::Multimedia::VideoInputController *videoInputController() const
    {
        return m_videoInputController;
    }

    void setPelagonRunner(Velk::Pelagon::Runner *runner) { m_pelagonRunner = runner; }
    void setVideoInputController(Velk::Multimedia::VideoInputController *controller)
    {
        m_videoInputController = controller;
    }

private:
    QuickItemHelper m_itemHelper;
    FavoriteObsHelper *m_favoriteObsHelper = nullptr;
    UiHelper m_uiHelper;
    Velk::Pelagon::Runner *m_pelagonRunner = nullptr;
    Velk::Multimedia::VideoInputController *m_videoInputController = nullptr;
};
