#include "libdevicesystem/fronts/cvelkcapability.h"

#include "libdevicebus/devices/system.h"

namespace Velk::Library {

using velk::devicelib::Device;

CVelkCapability::CVelkCapability(velk::devicelib::System *system) : m_system(system)
{
    connect(m_system, &velk::devicelib::System::addedRealDeviceNodeID, this,
            &CVelkCapability::onAddedRealDeviceNodeID);
}

CVelkCapability::~CVelkCapability() = default;

void CVelkCapability::setupConnections() { }

void CVelkCapability::onAddedRealDeviceNodeID(velk::devicelib::CanId::NodeId deviceNodeId)
{
    Q_UNUSED(deviceNodeId)
    emit systemChanged();
    emit cameraChanged();
    emit crawlerChanged();
    emit reelChanged();
    emit kelmChanged();
    emit cutterChanged();
    emit joystickChanged();
}

bool CVelkCapability::has(int capability) const
{
    return m_system && m_system->hasCapability(Device::Capability(capability));
}

int CVelkCapability::rangeMin(int capability) const
{
    return m_system ? m_system->getSpecificSettingRangeMin(Device::Capability(capability)) : 0;
}

int CVelkCapability::rangeMax(int capability) const
{
    return m_system ? m_system->getSpecificSettingRangeMax(Device::Capability(capability)) : 0;
}

bool CVelkCapability::isCameraInGeneralAvailable()
{
    return has(Device::Capability_Camera);
}

bool CVelkCapability::isCameraAdjustableLocatorAvailable()
{
    return has(Device::Capability_CameraAdjustableLocator);
}

bool CVelkCapability::isCameraLocatorFreq512HzAvailable()
{
    return has(Device::Capability_CameraLocatorFreq512Hz);
}

bool CVelkCapability::isCameraLocatorFreq640HzAvailable()
{
    return has(Device::Capability_CameraLocatorFreq640Hz);
}

bool CVelkCapability::isCameraLocatorFreq32768HzAvailable()
{
    return has(Device::Capability_CameraLocatorFreq32768Hz);
}

bool CVelkCapability::isCameraAvailable()
{
    return has(Device::Capability_Camera);
}

bool CVelkCapability::isCameraOperationModeCleaning()
{
    return has(Device::Capability_CameraOperationModeCleaning);
}

bool CVelkCapability::isCameraDigitalZoomAvailable()
{
    return has(Device::Capability_CameraDigitalZoom);
}

bool CVelkCapability::isCameraHorizontalModeAvailable()
{
    return false;
}

bool CVelkCapability::isCameraInfiniteFocusAvailable()
{
    return has(Device::Capability_CameraInfiniteFocus);
}

bool CVelkCapability::isCameraLaserAvailable()
{
    return has(Device::Capability_CameraLaser);
}

bool CVelkCapability::isCameraLightAvailable()
{
    return has(Device::Capability_CameraLight);
}

bool CVelkCapability::isCameraLedsAvailable()
{
    return has(Device::Capability_CameraLeds);
}

bool CVelkCapability::isCameraMacroSupportAvailable()
{
    return has(Device::Capability_CameraAutoMacroSupport);
}

bool CVelkCapability::isCameraOperationModeAvailable()
{
    return has(Device::Capability_CameraOperationModeAvailable);
}

bool CVelkCapability::isCameraOperationModePosition()
{
    return has(Device::Capability_CameraOperationModePosition);
}

bool CVelkCapability::isCameraOperationModeHorizontal()
{
    return has(Device::Capability_CameraOperationModeHorizontal);
}

bool CVelkCapability::isCameraPanTiltSupportAvailable()
{
    return has(Device::Capability_CameraPanTiltSupport);
}

bool CVelkCapability::isCameraPressureSensorAvailable()
{
    return has(Device::Capability_CameraPressureSensor);
}

bool CVelkCapability::isCameraSwRotationAvailable()
{
    return has(Device::Capability_CameraSWRotation);
}

bool CVelkCapability::isCameraTemperatureSensorAvailable()
{
    return has(Device::Capability_CameraTemperatureSensor);
}

bool CVelkCapability::isCameraZoomSpeedAvailable()
{
    return has(Device::Capability_CameraZoomSpeed);
}

bool CVelkCapability::isCameraFocusSpeedAvailable()
{
    return has(Device::Capability_CameraFocusSpeed);
}

bool CVelkCapability::isCameraFocusPulseAvailable()
{
    return has(Device::Capability_CameraFocusPulse);
}

bool CVelkCapability::isCameraFocusAutoManualAvailable()
{
    return has(Device::Capability_CameraFocusAutoManual);
}

bool CVelkCapability::isCameraExposureAutoManualAvailable()
{
    return has(Device::Capability_CameraExposureAutoManual);
}

bool CVelkCapability::isCameraShutterUpDownAvailable()
{
    return has(Device::Capability_CameraShutterUpDown);
}

bool CVelkCapability::isCameraShutterPriorityAvailable()
{
    return has(Device::Capability_CameraShutterPriority);
}

bool CVelkCapability::isCameraIrisUpDownAvailable()
{
    return has(Device::Capability_CameraIrisUpDown);
}

bool CVelkCapability::isCameraIrisPriorityAvailable()
{
    return has(Device::Capability_CameraIrisPriority);
}

bool CVelkCapability::isCameraWhiteBalanceAutoManualAvailable()
{
    return has(Device::Capability_CameraWhiteBalanceAutoManual);
}

bool CVelkCapability::isCameraRGainUpDownAvailable()
{
    return has(Device::Capability_CameraRGainUpDown);
}

bool CVelkCapability::isCameraRGainDirectPosAvailable()
{
    return has(Device::Capability_CameraRGainDirectPos);
}

bool CVelkCapability::isCameraRGainReadValueAvailable()
{
    return has(Device::Capability_CameraRGainReadValue);
}

bool CVelkCapability::isCameraBGainUpDownAvailable()
{
    return has(Device::Capability_CameraBGainUpDown);
}

bool CVelkCapability::isCameraBGainDirectPosAvailable()
{
    return has(Device::Capability_CameraBGainDirectPos);
}

bool CVelkCapability::isCameraBGainReadValueAvailable()
{
    return has(Device::Capability_CameraBGainReadValue);
}

bool CVelkCapability::isCameraExposureCompOnOffAvailable()
{
    return has(Device::Capability_CameraExposureCompOnOff);
}

bool CVelkCapability::isCameraExposureCompUpDownAvailable()
{
    return has(Device::Capability_CameraExposureCompUpDown);
}

bool CVelkCapability::isCameraExposureCompDirectPosAvailable()
{
    return has(Device::Capability_CameraExposureCompDirectPos);
}

bool CVelkCapability::isCameraExposureCompReadValueAvailable()
{
    return has(Device::Capability_CameraExposureCompReadValue);
}

bool CVelkCapability::isCameraSlowShutterAutoManualAvailable()
{
    return has(Device::Capability_CameraSlowShutterAutoManual);
}

bool CVelkCapability::isCameraLumiductAvailable()
{
    return has(Device::Capability_LumiductCamera);
}

bool CVelkCapability::isCameraSonyModuleAvailable()
{
    return has(Device::Capability_CameraSonyModule);
}

bool CVelkCapability::isCameraGlobalGainAvailable()
{
    return has(Device::Capability_CameraGlobalGain);
}

bool CVelkCapability::isCamera3dSensorAvailable()
{
    return has(Device::Capability_Camera3dSensor);
}

bool CVelkCapability::isCameraHDAvailable()
{
    return has(Device::Capability_CameraHD);
}

int CVelkCapability::cameraZoomSpeedMin()
{
    return rangeMin(Device::Capability_CameraZoomSpeed);
}

int CVelkCapability::cameraZoomSpeedMax()
{
    return rangeMax(Device::Capability_CameraZoomSpeed);
}

int CVelkCapability::cameraRGainDirectPosMin()
{
    return rangeMin(Device::Capability_CameraRGainDirectPos);
}

int CVelkCapability::cameraRGainDirectPosMax()
{
    return rangeMax(Device::Capability_CameraRGainDirectPos);
}

int CVelkCapability::cameraBGainDirectPosMin()
{
    return rangeMin(Device::Capability_CameraBGainDirectPos);
}

int CVelkCapability::cameraBGainDirectPosMax()
{
    return rangeMax(Device::Capability_CameraBGainDirectPos);
}

bool CVelkCapability::isCameraSetDefaultValueAvailable()
{
    return has(Device::Capability_CameraSetDefaultValue);
}

bool CVelkCapability::isCameraLaserMeasurementModeAvailable()
{
    return has(Device::Capability_CameraLaserMeasurementModeAvailable);
}

bool CVelkCapability::isCameraKLT40Available()
{
    return has(Device::Capability_CameraKLT40);
}

bool CVelkCapability::isCameraKLT60Available()
{
    return has(Device::Capability_CameraKLT60);
}

bool CVelkCapability::isCamera4RadialTOFSensorsAvailable()
{
    return has(Device::Capability_Camera4RadialTofSensors);
}

bool CVelkCapability::isCamera1AxialTOFSenorAvailable()
{
    return has(Device::Capability_Camera1AxialTofSensor);
}

bool CVelkCapability::isCameraLightNearBeamAvailable()
{
    return has(Device::Capability_CameraLightNearBeam);
}

bool CVelkCapability::isCameraLightFarBeamAvailable()
{
    return has(Device::Capability_CameraLightFarBeam);
}

bool CVelkCapability::isCameraLightLateralAvailable()
{
    return has(Device::Capability_CameraLightLateral);
}

bool CVelkCapability::isCameraTorvikAvailable()
{
    return has(Device::Capability_CameraTorvik);
}

bool CVelkCapability::isCameraHorizontalAvailable()
{
    return has(Device::Capability_CameraHorizontal);
}

bool CVelkCapability::isCameraVariableSpeedAvailable()
{
    return has(Device::Capability_CameraVariableSpeed);
}

bool CVelkCapability::isCameraKLT44Available()
{
    return has(Device::Capability_CameraKLT44);
}

bool CVelkCapability::isCameraTamronModuleAvailable()
{
    return has(Device::Capability_CameraTamronModule);
}

bool CVelkCapability::isCrawlerInGeneralAvailable()
{
    return has(Device::Capability_Crawler);
}

bool CVelkCapability::isCrawlerExtraLightAvailable()
{
    return has(Device::Capability_CrawlerExtraLight);
}

bool CVelkCapability::isCrawlerRearViewCameraAvailable()
{
    return has(Device::Capability_CrawlerRearViewCamera);
}

bool CVelkCapability::isCrawlerClutchOnOffAvailable()
{
    return has(Device::Capability_CrawlerClutchOnOff);
}

bool CVelkCapability::isCrawlerGear1Available()
{
    return has(Device::Capability_CrawlerGear1);
}

bool CVelkCapability::isCrawlerGear2Available()
{
    return has(Device::Capability_CrawlerGear2);
}

bool CVelkCapability::isCrawlerAdjustableLocatorAvailable()
{
    return has(Device::Capability_CrawlerAdjustableLocator);
}

bool CVelkCapability::isCrawlerLocatorFreq512HzAvailable()
{
    return has(Device::Capability_CrawlerLocatorFreq512Hz);
}

bool CVelkCapability::isCrawlerLocatorFreq640HzAvailable()
{
    return has(Device::Capability_CrawlerLocatorFreq640Hz);
}

bool CVelkCapability::isCrawlerLocatorFreq32768HzAvailable()
{
    return has(Device::Capability_CrawlerLocatorFreq32768Hz);
}

bool CVelkCapability::isCrawlerElevatorAvailable()
{
    return has(Device::Capability_CrawlerElevator);
}

bool CVelkCapability::isCrawlerInclinationSensorAvailable()
{
    return has(Device::Capability_CrawlerInclinationSensor);
}

bool CVelkCapability::isCrawlerMotorSpeedBlocked()
{
    return has(Device::Capability_CrawlerMotorSpeedBlocked);
}

bool CVelkCapability::isCrawlerPitchCalibrationAvailable()
{
    return has(Device::Capability_CrawlerPitchCalibration);
}

bool CVelkCapability::isCrawlerRollAlternating()
{
    return has(Device::Capability_CrawlerRollAlternation);
}

bool CVelkCapability::isCrawlerRollInverted()
{
    return has(Device::Capability_CrawlerRollInverted);
}

bool CVelkCapability::isCrawlerSpeedControlAvailable()
{
    return has(Device::Capability_CrawlerSpeedControl);
}

bool CVelkCapability::isCrawlerAntiRollAvailable()
{
    return has(Device::Capability_CrawlerAntiRoll);
}

bool CVelkCapability::isCrawlerWardaneConnected()
{
    return has(Device::Capability_CrawlerWardane);
}

bool CVelkCapability::isCrawlerClutchSecureAvailable()
{
    return has(Device::Capability_CrawlerClutchSecure);
}

bool CVelkCapability::isCrawlerHDAvailable()
{
    return has(Device::Capability_Crawler_HD);
}

bool CVelkCapability::isCrawlerSATAvailable()
{
    return has(Device::Capability_CrawlerSAT);
}

bool CVelkCapability::isReelInGeneralAvailable()
{
    return has(Device::Capability_Reel);
}

bool CVelkCapability::isReelSpeedAvailable()
{
    return has(Device::Capability_ReelSpeed);
}

bool CVelkCapability::isReelPowerAvailable()
{
    return has(Device::Capability_ReelPower);
}

bool CVelkCapability::isReelAutoManualModeAvailable()
{
    return has(Device::Capability_ReelAutoManualMode);
}

bool CVelkCapability::isReelExternalVideoSrcAvailable()
{
    return has(Device::Capability_ReelExternalVideoSrc);
}

bool CVelkCapability::isReelAkku1ControlAvailable()
{
    return has(Device::Capability_ReelAkku1Control);
}

bool CVelkCapability::isReelWithAkkuControlAvailable()
{
    return has(Device::Capability_ReelWithAkkuControl);
}

bool CVelkCapability::isReelAkku2ControlAvailable()
{
    return has(Device::Capability_ReelAkku2Control);
}

bool CVelkCapability::isReelExternalOSDAvailable()
{
    return has(Device::Capability_ReelExternalOSD);
}

bool CVelkCapability::isReelPowerSwitchAutomaticAvailable()
{
    return has(Device::Capability_ReelPowerSwitchAutomatic);
}

bool CVelkCapability::isReelDistanceCounterAvailable()
{
    return has(Device::Capability_ReelDistanceCounter);
}

bool CVelkCapability::isReelVideoSourceSwitchAvailable()
{
    return has(Device::Capability_ReelVideoSourceSwitch);
}

bool CVelkCapability::isReelReverseModeAvailable()
{
    return has(Device::Capability_ReelReverseMode);
}

bool CVelkCapability::isDistanceCounter4_Used()
{
    return has(Device::Capability_MeterCounter4Used);
}

bool CVelkCapability::isDistanceCounter1Available()
{
    return has(Device::Capability_MeterCounter1);
}

bool CVelkCapability::isTemperatureSensorAvailable()
{
    return has(Device::Capability_kelmTemperatureSensor);
}

bool CVelkCapability::isExtraLightInGeneralAvailable()
{
    return has(Device::Capability_ExtraLight);
}

bool CVelkCapability::isExtraLightRearViewCameraAvailable()
{
    return has(Device::Capability_ExtraLightRearViewCamera);
}

bool CVelkCapability::isExtraLight2Available()
{
    return has(Device::Capability_ExtraLight2);
}

bool CVelkCapability::isExtraLightAvailable()
{
    return has(Device::Capability_ExtraLight);
}

bool CVelkCapability::isElevatorInGeneralAvailable()
{
    return has(Device::Capability_Elevator);
}

bool CVelkCapability::isElevatorCalibrationAvailable()
{
    return has(Device::Capability_ElevatorCalibration);
}

bool CVelkCapability::isElevatorAutoStopAvailable()
{
    return has(Device::Capability_ElevatorAutoStop);
}

bool CVelkCapability::isElevatorHeightValid()
{
    return has(Device::Capability_ElevatorHeightValid);
}

bool CVelkCapability::isDovrelConnected()
{
    return has(Device::Capability_DovrelConnected);
}

bool CVelkCapability::isKpntConnected()
{
    return has(Device::Capability_KPNT_HD);
}

bool CVelkCapability::isSatelliteControlAvailable()
{
    return has(Device::Capability_SatelliteControl);
}

bool CVelkCapability::isBackyardConnected()
{
    return has(Device::Capability_Backyard);
}

bool CVelkCapability::isSmartLocatorAvailable()
{
    return has(Device::Capability_SmartLocator);
}

bool CVelkCapability::isControlPanelHdAvailable()
{
    return has(Device::Capability_ControlPanelHD);
}

bool CVelkCapability::isCutterInGeneralAvailable()
{
    return has(Device::Capability_Cutter);
}

bool CVelkCapability::isCutterLMC43Available()
{
    return has(Device::Capability_CutterLMC43);
}

bool CVelkCapability::isCutterLMC43HDAvailable()
{
    return has(Device::Capability_CutterLMC43_HD);
}

bool CVelkCapability::isCutterLMB42Available()
{
    return has(Device::Capability_CutterLMB42);
}

bool CVelkCapability::isCutterLMB42HDAvailable()
{
    return has(Device::Capability_CutterLMB42_HD);
}

bool CVelkCapability::isCutterLMA41Available()
{
    return has(Device::Capability_CutterLMA41);
}

bool CVelkCapability::isCutterLMA41HDAvailable()
{
    return has(Device::Capability_CutterLMA41_HD);
}

bool CVelkCapability::isJoystickInGeneralAvaialble()
{
    return has(Device::Capability_Joystick);
}

bool CVelkCapability::isJoystickLeftAvaialble()
{
    return has(Device::Capability_JoystickLeft);
}

bool CVelkCapability::isJoystickRightAvaialble()
{
    return has(Device::Capability_JoystickRight);
}

} // namespace Velk::Library
