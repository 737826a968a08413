#pragma once

#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/libdevicesystem_export.h"

namespace velk::devicelib {
class System;
}

namespace Velk::Library {

// Answers every question from the bus owner's capability registry at the moment it is asked;
// nothing is cached. All seven family signals go out whenever a node is added, so bindings
// re-read whatever the new device may have changed.
class LIBDEVICESYSTEM_EXPORT CVelkCapability : public IVelkCapability
{
    Q_OBJECT

public:
    explicit CVelkCapability(velk::devicelib::System *system);
    ~CVelkCapability() override;

    void setupConnections();

    bool isCameraInGeneralAvailable() override;
    bool isCameraAdjustableLocatorAvailable() override;
    bool isCameraLocatorFreq512HzAvailable() override;
    bool isCameraLocatorFreq640HzAvailable() override;
    bool isCameraLocatorFreq32768HzAvailable() override;
    bool isCameraAvailable() override;
    bool isCameraOperationModeCleaning() override;
    bool isCameraDigitalZoomAvailable() override;
    bool isCameraHorizontalModeAvailable() override;
    bool isCameraInfiniteFocusAvailable() override;
    bool isCameraLaserAvailable() override;
    bool isCameraLightAvailable() override;
    bool isCameraLedsAvailable() override;
    bool isCameraMacroSupportAvailable() override;
    bool isCameraOperationModeAvailable() override;
    bool isCameraOperationModePosition() override;
    bool isCameraOperationModeHorizontal() override;
    bool isCameraPanTiltSupportAvailable() override;
    bool isCameraPressureSensorAvailable() override;
    bool isCameraSwRotationAvailable() override;
    bool isCameraTemperatureSensorAvailable() override;
    bool isCameraZoomSpeedAvailable() override;
    bool isCameraFocusSpeedAvailable() override;
    bool isCameraFocusPulseAvailable() override;
    bool isCameraFocusAutoManualAvailable() override;
    bool isCameraExposureAutoManualAvailable() override;
    bool isCameraShutterUpDownAvailable() override;
    bool isCameraShutterPriorityAvailable() override;
    bool isCameraIrisUpDownAvailable() override;
    bool isCameraIrisPriorityAvailable() override;
    bool isCameraWhiteBalanceAutoManualAvailable() override;
    bool isCameraRGainUpDownAvailable() override;
    bool isCameraRGainDirectPosAvailable() override;
    bool isCameraRGainReadValueAvailable() override;
    bool isCameraBGainUpDownAvailable() override;
    bool isCameraBGainDirectPosAvailable() override;
    bool isCameraBGainReadValueAvailable() override;
    bool isCameraExposureCompOnOffAvailable() override;
    bool isCameraExposureCompUpDownAvailable() override;
    bool isCameraExposureCompDirectPosAvailable() override;
    bool isCameraExposureCompReadValueAvailable() override;
    bool isCameraSlowShutterAutoManualAvailable() override;
    bool isCameraLumiductAvailable() override;
    bool isCameraSonyModuleAvailable() override;
    bool isCameraGlobalGainAvailable() override;
    bool isCamera3dSensorAvailable() override;
    bool isCameraHDAvailable() override;
    int cameraZoomSpeedMin() override;
    int cameraZoomSpeedMax() override;
    int cameraRGainDirectPosMin() override;
    int cameraRGainDirectPosMax() override;
    int cameraBGainDirectPosMin() override;
    int cameraBGainDirectPosMax() override;
    bool isCameraSetDefaultValueAvailable() override;
    bool isCameraLaserMeasurementModeAvailable() override;
    bool isCameraKLT40Available() override;
    bool isCameraKLT60Available() override;
    bool isCamera4RadialTOFSensorsAvailable() override;
    bool isCamera1AxialTOFSenorAvailable() override;
    bool isCameraLightNearBeamAvailable() override;
    bool isCameraLightFarBeamAvailable() override;
    bool isCameraLightLateralAvailable() override;
    bool isCameraTorvikAvailable() override;
    bool isCameraHorizontalAvailable() override;
    bool isCameraVariableSpeedAvailable() override;
    bool isCameraKLT44Available() override;
    bool isCameraTamronModuleAvailable() override;
    bool isCrawlerInGeneralAvailable() override;
    bool isCrawlerExtraLightAvailable() override;
    bool isCrawlerRearViewCameraAvailable() override;
    bool isCrawlerClutchOnOffAvailable() override;
    bool isCrawlerGear1Available() override;
    bool isCrawlerGear2Available() override;
    bool isCrawlerAdjustableLocatorAvailable() override;
    bool isCrawlerLocatorFreq512HzAvailable() override;
    bool isCrawlerLocatorFreq640HzAvailable() override;
    bool isCrawlerLocatorFreq32768HzAvailable() override;
    bool isCrawlerElevatorAvailable() override;
    bool isCrawlerInclinationSensorAvailable() override;
    bool isCrawlerMotorSpeedBlocked() override;
    bool isCrawlerPitchCalibrationAvailable() override;
    bool isCrawlerRollAlternating() override;
    bool isCrawlerRollInverted() override;
    bool isCrawlerSpeedControlAvailable() override;
    bool isCrawlerAntiRollAvailable() override;
    bool isCrawlerWardaneConnected() override;
    bool isCrawlerClutchSecureAvailable() override;
    bool isCrawlerHDAvailable() override;
    bool isCrawlerSATAvailable() override;
    bool isReelInGeneralAvailable() override;
    bool isReelSpeedAvailable() override;
    bool isReelPowerAvailable() override;
    bool isReelAutoManualModeAvailable() override;
    bool isReelExternalVideoSrcAvailable() override;
    bool isReelAkku1ControlAvailable() override;
    bool isReelWithAkkuControlAvailable() override;
    bool isReelAkku2ControlAvailable() override;
    bool isReelExternalOSDAvailable() override;
    bool isReelPowerSwitchAutomaticAvailable() override;
    bool isReelDistanceCounterAvailable() override;
    bool isReelVideoSourceSwitchAvailable() override;
    bool isReelReverseModeAvailable() override;
    bool isDistanceCounter4_Used() override;
    bool isDistanceCounter1Available() override;
    bool isTemperatureSensorAvailable() override;
    bool isExtraLightInGeneralAvailable() override;
    bool isExtraLightRearViewCameraAvailable() override;
    bool isExtraLight2Available() override;
    bool isExtraLightAvailable() override;
    bool isElevatorInGeneralAvailable() override;
    bool isElevatorCalibrationAvailable() override;
    bool isElevatorAutoStopAvailable() override;
    bool isElevatorHeightValid() override;
    bool isDovrelConnected() override;
    bool isKpntConnected() override;
    bool isSatelliteControlAvailable() override;
    bool isBackyardConnected() override;
    bool isSmartLocatorAvailable() override;
    bool isControlPanelHdAvailable() override;
    bool isCutterInGeneralAvailable() override;
    bool isCutterLMC43Available() override;
    bool isCutterLMC43HDAvailable() override;
    bool isCutterLMB42Available() override;
    bool isCutterLMB42HDAvailable() override;
    bool isCutterLMA41Available() override;
    bool isCutterLMA41HDAvailable() override;
    bool isJoystickInGeneralAvaialble() override;
    bool isJoystickLeftAvaialble() override;
    bool isJoystickRightAvaialble() override;

public slots:
    void onAddedRealDeviceNodeID(velk::devicelib::CanId::NodeId deviceNodeId);

private:
    bool has(int capability) const;
    int rangeMin(int capability) const;
    int rangeMax(int capability) const;

    velk::devicelib::System *m_system;
};

} // namespace Velk::Library
