#include "velkqmlnamespace.h"

#include "favoriteobshelper.h"
#include "libdevicebackend/backend/cvelkbackend.h"
#include "libdevicebackend/measurement/crackscalibration.h"
#include "libdevicebackend/measurement/measurement1pointlaser.h"
#include "libdevicebackend/measurement/measurement3pointslaser.h"
#include "libdevicebackend/measurement/measurementpushstick.h"
#include "libdevicebackend/measurement/measurementtorvik.h"
#include "libdevicebackend/systemcontrol/zoomcontroller.h"
#include "libdevicebackend/update/updatedownloader.h"
#include "libdevicebackend/update/updatenotifier.h"
#include "libdevicesystem/atex/atexmonitor.h"
#include "libdevicesystem/cvelklibrary.h"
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

using Velk::Backend::CVelkBackend;
using Velk::Library::CVelkLibrary;

VelkQmlNamespace::VelkQmlNamespace(QObject *parent)
    : QObject(parent), m_favoriteObsHelper(new FavoriteObsHelper)
{ }

VelkQmlNamespace::~VelkQmlNamespace()
{
    delete m_favoriteObsHelper;
}

Velk::Library::IVelkCamera *VelkQmlNamespace::camera() const
{
    return CVelkLibrary::getCamera();
}

Velk::Library::IVelkCapability *VelkQmlNamespace::capability() const
{
    return CVelkLibrary::getCapability();
}

Velk::Library::IVelkControlPanel *VelkQmlNamespace::controlPanel() const
{
    return CVelkLibrary::getControlPanel();
}

Velk::Library::IVelkCrawler *VelkQmlNamespace::crawler() const
{
    return CVelkLibrary::getCrawler();
}

Velk::Library::IVelkReel *VelkQmlNamespace::reel() const
{
    return CVelkLibrary::getReel();
}

Velk::Library::IVelkCutter *VelkQmlNamespace::cutter() const
{
    return CVelkLibrary::getCutter();
}

Velk::Library::IVelkSystem *VelkQmlNamespace::system() const
{
    return CVelkLibrary::getSystem();
}

Velk::Library::IVelkPower *VelkQmlNamespace::power() const
{
    return CVelkLibrary::getPower();
}

Velk::Library::IVelkSetting *VelkQmlNamespace::setting() const
{
    return CVelkLibrary::getSetting();
}

Velk::Library::IVelkCameraPositionSensor *VelkQmlNamespace::cameraPositionSensor() const
{
    return CVelkLibrary::getCameraPositionSensor();
}

Velk::Atex::ATEXMonitor *VelkQmlNamespace::atexMonitor() const
{
    return CVelkLibrary::getATEXMonitor();
}

Velk::Library::SystemMonitor *VelkQmlNamespace::systemMonitor() const
{
    return CVelkLibrary::getSystemMonitor();
}

Velk::Measurement::Measurement3PointsLaser *VelkQmlNamespace::measurement3PointsLaser() const
{
    return CVelkBackend::get3point();
}

Velk::Measurement::Measurement1PointLaser *VelkQmlNamespace::measurement1PointLaser() const
{
    return CVelkBackend::get1point();
}

Velk::Measurement::MeasurementTorvik *VelkQmlNamespace::measurementTorvik() const
{
    return CVelkBackend::getTorvik();
}

Velk::Measurement::CracksCalibration *VelkQmlNamespace::cracksCalibration() const
{
    return CVelkBackend::getCrackCalibration();
}

Velk::Measurement::MeasurementPushStick *VelkQmlNamespace::measurementPushStick() const
{
    return CVelkBackend::getPushStick();
}

Velk::Backend::UpdateDownloader *VelkQmlNamespace::updateDownloader() const
{
    return CVelkBackend::getUpdateDownloader();
}

Velk::Backend::UpdateNotifier *VelkQmlNamespace::updateNotifier() const
{
    return CVelkBackend::getUpdateNotifier();
}

Velk::Backend::ZoomController *VelkQmlNamespace::zoomController() const
{
    return CVelkBackend::getZoomController();
}
