/*
 * Lets QML bindings and C++ callers ask one QObject what the attached hardware can do without
 * knowing the class that answers. A QML read goes from the property to the function in its READ
 * clause and from there through the virtual call to the implementation; no value is stored here.
 * An implementation has to update what its getters return before it emits a family signal, because
 * directly connected bindings call the getters again during the emit. The NOTIFY clause decides
 * the family, and it can differ from what the getter's name suggests. A concrete class must
 * override each pure getter before it can be instantiated.
 */
#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>

namespace Velk::Library {

// Which devices are connected and which features they offer, as read-only flags and ranges;
// each property is notified by the signal of its device family. Every operation is pure and
// the declaration order is the order of the virtual table.
class LIBDEVICESYSTEM_EXPORT IVelkCapability : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool cameraInGeneralAvailable READ isCameraInGeneralAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraAdjustableLocatorAvailable READ isCameraAdjustableLocatorAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraLocatorFreq512HzAvailable READ isCameraLocatorFreq512HzAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraLocatorFreq640HzAvailable READ isCameraLocatorFreq640HzAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraLocatorFreq32768HzAvailable READ isCameraLocatorFreq32768HzAvailable
                       NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraAvailable READ isCameraAvailable NOTIFY cameraChanged)
    Q_PROPERTY(
            bool cameraDigitalZoomAvailable READ isCameraDigitalZoomAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraHorizontalModeAvailable READ isCameraHorizontalModeAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraInfiniteFocusAvailable READ isCameraInfiniteFocusAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraLaserAvailable READ isCameraLaserAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraLightAvailable READ isCameraLightAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraLedsAvailable READ isCameraLedsAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraMacroSupportAvailable READ isCameraMacroSupportAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraOperationModeAvailable READ isCameraOperationModeAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraOperationModeCleaning READ isCameraOperationModeCleaning NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraOperationModeHorizontal READ isCameraOperationModeHorizontal NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraOperationModePosition READ isCameraOperationModePosition NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraPanTiltSupportAvailable READ isCameraPanTiltSupportAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraPressureSensorAvailable READ isCameraPressureSensorAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraSwRotationAvailable READ isCameraSwRotationAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraTemperatureSensorAvailable READ isCameraTemperatureSensorAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraLumiductAvailable READ isCameraLumiductAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraZoomSpeedAvailable READ isCameraZoomSpeedAvailable NOTIFY cameraChanged)
    Q_PROPERTY(int cameraZoomSpeedMin READ cameraZoomSpeedMin NOTIFY cameraChanged)
    Q_PROPERTY(int cameraZoomSpeedMax READ cameraZoomSpeedMax NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraFocusSpeedAvailable READ isCameraFocusSpeedAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraHDAvailable READ isCameraHDAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraFocusPulseAvailable READ isCameraFocusPulseAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraFocusAutoManualAvailable READ isCameraFocusAutoManualAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraExposureAutoManualAvailable READ isCameraExposureAutoManualAvailable
                       NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraShutterUpDownAvailable READ isCameraShutterUpDownAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraShutterPriorityAvailable READ isCameraShutterPriorityAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraIrisUpDownAvailable READ isCameraIrisUpDownAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraIrisPriorityAvailable READ isCameraIrisPriorityAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraWhiteBalanceAutoManualAvailable READ
                       isCameraWhiteBalanceAutoManualAvailable NOTIFY cameraChanged)
    Q_PROPERTY(
            bool cameraRGainUpDownAvailable READ isCameraRGainUpDownAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraRGainDirectPosAvailable READ isCameraRGainDirectPosAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraRGainReadValueAvailable READ isCameraRGainReadValueAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(int cameraRGainDirectPosMin READ cameraRGainDirectPosMin NOTIFY cameraChanged)
    Q_PROPERTY(int cameraRGainDirectPosMax READ cameraRGainDirectPosMax NOTIFY cameraChanged)
    Q_PROPERTY(
            bool cameraBGainUpDownAvailable READ isCameraBGainUpDownAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraBGainDirectPosAvailable READ isCameraBGainDirectPosAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraBGainReadValueAvailable READ isCameraBGainReadValueAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(int cameraBGainDirectPosMin READ cameraBGainDirectPosMin NOTIFY cameraChanged)
    Q_PROPERTY(int cameraBGainDirectPosMax READ cameraBGainDirectPosMax NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraExposureCompOnOffAvailable READ isCameraExposureCompOnOffAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraExposureCompUpDownAvailable READ isCameraExposureCompUpDownAvailable
                       NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraExposureCompDirectPosAvailable READ isCameraExposureCompDirectPosAvailable
                       NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraExposureCompReadValueAvailable READ isCameraExposureCompReadValueAvailable
                       NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraSlowShutterAutoManualAvailable READ isCameraSlowShutterAutoManualAvailable
                       NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraSonyModuleAvailable READ isCameraSonyModuleAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraGlobalGainAvailable READ isCameraGlobalGainAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool camera3dSensorAvailable READ isCamera3dSensorAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraSetDefaultValueAvailable READ isCameraSetDefaultValueAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraLaserMeasurementModeAvailable READ isCameraLaserMeasurementModeAvailable
                       NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraKLT40Available READ isCameraKLT40Available NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraKLT60Available READ isCameraKLT60Available NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraKLT44Available READ isCameraKLT44Available NOTIFY cameraChanged)
    Q_PROPERTY(bool camera4RadialTOFSensorsAvailable READ isCamera4RadialTOFSensorsAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool camera1AxialTOFSenorAvailable READ isCamera1AxialTOFSenorAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraLightNearBeamAvailable READ isCameraLightNearBeamAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraLightFarBeamAvailable READ isCameraLightFarBeamAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraLightLateralAvailable READ isCameraLightLateralAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraTorvikAvailable READ isCameraTorvikAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraHorizontalAvailable READ isCameraHorizontalAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool cameraVariableSpeedAvailable READ isCameraVariableSpeedAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool cameraTamronModuleAvailable READ isCameraTamronModuleAvailable NOTIFY
                       cameraChanged)
    Q_PROPERTY(bool extraLightAvailable READ isExtraLightAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool extraLight2Available READ isExtraLight2Available NOTIFY cameraChanged)
    Q_PROPERTY(
            bool crawlerInGeneralAvailable READ isCrawlerInGeneralAvailable NOTIFY crawlerChanged)
    Q_PROPERTY(
            bool crawlerExtraLightAvailable READ isCrawlerExtraLightAvailable NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerRearViewCameraAvailable READ isCrawlerRearViewCameraAvailable NOTIFY
                       crawlerChanged)
    Q_PROPERTY(bool crawlerClutchOnOffAvailable READ isCrawlerClutchOnOffAvailable NOTIFY
                       crawlerChanged)
    Q_PROPERTY(bool crawlerGear1Available READ isCrawlerGear1Available NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerGear2Available READ isCrawlerGear2Available NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerAdjustableLocatorAvailable READ isCrawlerAdjustableLocatorAvailable
                       NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerLocatorFreq512HzAvailable READ isCrawlerLocatorFreq512HzAvailable NOTIFY
                       crawlerChanged)
    Q_PROPERTY(bool crawlerLocatorFreq640HzAvailable READ isCrawlerLocatorFreq640HzAvailable NOTIFY
                       crawlerChanged)
    Q_PROPERTY(bool crawlerLocatorFreq32768HzAvailable READ isCrawlerLocatorFreq32768HzAvailable
                       NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerElevatorAvailable READ isCrawlerElevatorAvailable NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerInclinationSensorAvailable READ isCrawlerInclinationSensorAvailable
                       NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerMotorSpeedBlocked READ isCrawlerMotorSpeedBlocked NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerPitchCalibrationAvailable READ isCrawlerPitchCalibrationAvailable NOTIFY
                       crawlerChanged)
    Q_PROPERTY(bool crawlerRollAlternating READ isCrawlerRollAlternating NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerRollInverted READ isCrawlerRollInverted NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerSpeedControlAvailable READ isCrawlerSpeedControlAvailable NOTIFY
                       crawlerChanged)
    Q_PROPERTY(bool crawlerAntiRollAvailable READ isCrawlerAntiRollAvailable NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerWardaneConnected READ isCrawlerWardaneConnected NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerClutchSecureAvailable READ isCrawlerClutchSecureAvailable NOTIFY
                       crawlerChanged)
    Q_PROPERTY(bool smartLocatorAvailable READ isSmartLocatorAvailable NOTIFY crawlerChanged)
    Q_PROPERTY(bool crawlerSATAvailable READ isCrawlerSATAvailable NOTIFY crawlerChanged)
    Q_PROPERTY(bool elevatorCalibrationAvailable READ isElevatorCalibrationAvailable NOTIFY
                       crawlerChanged)
    Q_PROPERTY(
            bool elevatorAutoStopAvailable READ isElevatorAutoStopAvailable NOTIFY crawlerChanged)
    Q_PROPERTY(bool reelInGeneralAvailable READ isReelInGeneralAvailable NOTIFY reelChanged)
    Q_PROPERTY(bool reelSpeedAvailable READ isReelSpeedAvailable NOTIFY reelChanged)
    Q_PROPERTY(bool reelPowerAvailable READ isReelPowerAvailable NOTIFY reelChanged)
    Q_PROPERTY(
            bool reelAutoManualModeAvailable READ isReelAutoManualModeAvailable NOTIFY reelChanged)
    Q_PROPERTY(bool reelExternalVideoSrcAvailable READ isReelExternalVideoSrcAvailable NOTIFY
                       reelChanged)
    Q_PROPERTY(bool reelAkku1ControlAvailable READ isReelAkku1ControlAvailable NOTIFY reelChanged)
    Q_PROPERTY(bool reelWithAkkuControlAvailable READ isReelWithAkkuControlAvailable NOTIFY
                       reelChanged)
    Q_PROPERTY(bool reelAkku2ControlAvailable READ isReelAkku2ControlAvailable NOTIFY reelChanged)
    Q_PROPERTY(bool reelExternalOSDAvailable READ isReelExternalOSDAvailable NOTIFY reelChanged)
    Q_PROPERTY(bool reelDistanceCounterAvailable READ isReelDistanceCounterAvailable NOTIFY
                       reelChanged)
    Q_PROPERTY(bool reelPowerSwitchAutomaticAvailable READ isReelPowerSwitchAutomaticAvailable
                       NOTIFY reelChanged)
    Q_PROPERTY(bool reelVideoSourceSwitchAvailable READ isReelVideoSourceSwitchAvailable NOTIFY
                       reelChanged)
    Q_PROPERTY(bool distanceCounter4_Used READ isDistanceCounter4_Used NOTIFY reelChanged)
    Q_PROPERTY(bool distanceCounter1Available READ isDistanceCounter1Available NOTIFY reelChanged)
    Q_PROPERTY(bool reelReverseModeAvailable READ isReelReverseModeAvailable NOTIFY systemChanged)
    Q_PROPERTY(bool extraLightInGeneralAvailable READ isExtraLightInGeneralAvailable NOTIFY
                       systemChanged)
    Q_PROPERTY(bool extraLightRearViewCameraAvailable READ isExtraLightRearViewCameraAvailable
                       NOTIFY systemChanged)
    Q_PROPERTY(
            bool elevatorInGeneralAvailable READ isElevatorInGeneralAvailable NOTIFY systemChanged)
    Q_PROPERTY(bool elevatorHeightValid READ isElevatorHeightValid NOTIFY systemChanged)
    Q_PROPERTY(bool dovrelConnected READ isDovrelConnected NOTIFY systemChanged)
    Q_PROPERTY(bool kpntConnected READ isKpntConnected NOTIFY systemChanged)
    Q_PROPERTY(bool satelliteControlAvailable READ isSatelliteControlAvailable NOTIFY systemChanged)
    Q_PROPERTY(bool backyardConnected READ isBackyardConnected NOTIFY systemChanged)
    Q_PROPERTY(bool controlPanelHdAvailable READ isControlPanelHdAvailable NOTIFY systemChanged)
    Q_PROPERTY(bool objectTemperatureSensor READ isTemperatureSensorAvailable NOTIFY kelmChanged)
    Q_PROPERTY(bool cutterInGeneralAvailable READ isCutterInGeneralAvailable NOTIFY cutterChanged)
    Q_PROPERTY(bool cutterLMC43Available READ isCutterLMC43Available NOTIFY cutterChanged)
    Q_PROPERTY(bool cutterLMB42Available READ isCutterLMB42Available NOTIFY cutterChanged)
    Q_PROPERTY(bool cutterLMA41Available READ isCutterLMA41Available NOTIFY cutterChanged)
    Q_PROPERTY(bool cutterLMC43HDAvailable READ isCutterLMC43HDAvailable NOTIFY cutterChanged)
    Q_PROPERTY(bool cutterLMB42HDAvailable READ isCutterLMB42HDAvailable NOTIFY cutterChanged)
    Q_PROPERTY(bool cutterLMA41HDAvailable READ isCutterLMA41HDAvailable NOTIFY cutterChanged)
    Q_PROPERTY(bool joystickInGeneralAvailable READ isJoystickInGeneralAvaialble NOTIFY
                       joystickChanged)
    Q_PROPERTY(bool joystickLeftAvailable READ isJoystickLeftAvaialble NOTIFY joystickChanged)
    Q_PROPERTY(bool joystickRightAvailable READ isJoystickRightAvaialble NOTIFY joystickChanged)

public:
    using QObject::QObject;
    // Constructors are inherited from QObject, so an implementation can pass a parent through. A
    // parent deletes its children, so an instance that has one must not also be owned by a smart
    // pointer.
    ~IVelkCapability() override;

    // The getters of this class are not const. An override marked const would have another
    // signature and leave the derived class abstract, and none of the getters can be called
    // through a const pointer or reference. Writing override on the implementation turns such a
    // mismatch into a compile error at the right place.
    virtual bool isCameraInGeneralAvailable() = 0;
    // The camera locator flags are separate from the crawler ones further down and refresh on
    // cameraChanged, not crawlerChanged. Code that offers a locator choice has to ask the device
    // it means.
    virtual bool isCameraAdjustableLocatorAvailable() = 0;
    virtual bool isCameraLocatorFreq512HzAvailable() = 0;
    virtual bool isCameraLocatorFreq640HzAvailable() = 0;
    // Each frequency has a flag of its own and nothing makes them exclusive, so test 512, 640 and
    // 32768 Hz one by one instead of stopping at the first that is true.
    virtual bool isCameraLocatorFreq32768HzAvailable() = 0;
    // Not interchangeable with isCameraInGeneralAvailable: the two are published as separate
    // properties and an implementation may answer them differently, so keep whichever one a caller
    // already uses.
    virtual bool isCameraAvailable() = 0;
    // Declared apart from the other operation mode queries, and its table slot follows from this
    // place. Moving it down beside them would renumber the slots in between, and each user of the
    // class would have to be rebuilt together with the library.
    virtual bool isCameraOperationModeCleaning() = 0;
    virtual bool isCameraDigitalZoomAvailable() = 0;
    // Three flags have similar names: this one, isCameraOperationModeHorizontal and
    // isCameraHorizontalAvailable. Each backs its own property, so a binding on the wrong one
    // still compiles and loads but follows another answer.
    virtual bool isCameraHorizontalModeAvailable() = 0;
    virtual bool isCameraInfiniteFocusAvailable() = 0;
    virtual bool isCameraLaserAvailable() = 0;
    virtual bool isCameraLightAvailable() = 0;
    virtual bool isCameraLedsAvailable() = 0;
    virtual bool isCameraMacroSupportAvailable() = 0;
    // The operation mode is spread over independent booleans, this one plus Cleaning, Position and
    // Horizontal, and not held in an enum. The type therefore allows none or several of them to be
    // true, and a caller that picks a mode needs a branch for both cases.
    virtual bool isCameraOperationModeAvailable() = 0;
    virtual bool isCameraOperationModePosition() = 0;
    virtual bool isCameraOperationModeHorizontal() = 0;
    virtual bool isCameraPanTiltSupportAvailable() = 0;
    virtual bool isCameraPressureSensorAvailable() = 0;
    virtual bool isCameraSwRotationAvailable() = 0;
    virtual bool isCameraTemperatureSensorAvailable() = 0;
    // Tells whether zoom speed is offered, while the permitted values come from cameraZoomSpeedMin
    // and cameraZoomSpeedMax. The interface does not say what the range returns while this flag is
    // false, so check the flag first.
    virtual bool isCameraZoomSpeedAvailable() = 0;
    // Unlike zoom speed, focus speed has no minimum and maximum here; a caller that needs limits
    // has to get them elsewhere.
    virtual bool isCameraFocusSpeedAvailable() = 0;
    virtual bool isCameraFocusPulseAvailable() = 0;
    virtual bool isCameraFocusAutoManualAvailable() = 0;
    virtual bool isCameraExposureAutoManualAvailable() = 0;
    // Shutter and iris each have an UpDown flag and a Priority flag. One being true does not imply
    // the other, so each control on a page should be bound to the flag that matches it.
    virtual bool isCameraShutterUpDownAvailable() = 0;
    virtual bool isCameraShutterPriorityAvailable() = 0;
    virtual bool isCameraIrisUpDownAvailable() = 0;
    virtual bool isCameraIrisPriorityAvailable() = 0;
    virtual bool isCameraWhiteBalanceAutoManualAvailable() = 0;
    // Stepping, setting a direct position and reading the value back are answered separately for
    // the red gain. A camera may, for example, accept steps without reporting the result, and then
    // a display of the current value has nothing to show although the step buttons work.
    virtual bool isCameraRGainUpDownAvailable() = 0;
    virtual bool isCameraRGainDirectPosAvailable() = 0;
    virtual bool isCameraRGainReadValueAvailable() = 0;
    // The blue gain repeats the three red gain questions with its own flags and its own range. Do
    // not reuse the red answers, as nothing here forces the two channels to agree.
    virtual bool isCameraBGainUpDownAvailable() = 0;
    virtual bool isCameraBGainDirectPosAvailable() = 0;
    virtual bool isCameraBGainReadValueAvailable() = 0;
    // Exposure compensation is split into four questions: switching, stepping, direct position and
    // read back. It differs from the gains in that no range getters accompany the direct position
    // flag.
    virtual bool isCameraExposureCompOnOffAvailable() = 0;
    virtual bool isCameraExposureCompUpDownAvailable() = 0;
    virtual bool isCameraExposureCompDirectPosAvailable() = 0;
    virtual bool isCameraExposureCompReadValueAvailable() = 0;
    virtual bool isCameraSlowShutterAutoManualAvailable() = 0;
    // The matching property stands much earlier in the list than this getter does among the
    // methods. That is harmless, since moc links the two by the name in the READ clause; only the
    // order of the methods affects the virtual table.
    virtual bool isCameraLumiductAvailable() = 0;
    virtual bool isCameraSonyModuleAvailable() = 0;
    virtual bool isCameraGlobalGainAvailable() = 0;
    virtual bool isCamera3dSensorAvailable() = 0;
    virtual bool isCameraHDAvailable() = 0;
    // Both ends of a range refresh on the same cameraChanged, but QML evaluates each binding by
    // itself. If the range goes from 0..7 to 10..20, a control may briefly hold the new minimum 10
    // with the old maximum 7, so it must tolerate a minimum above the maximum until both bindings
    // have run.
    virtual int cameraZoomSpeedMin() = 0;
    virtual int cameraZoomSpeedMax() = 0;
    // Range for the direct position of the red gain, to be read together with
    // isCameraRGainDirectPosAvailable. The stepping flag does not tell whether these limits mean
    // anything.
    virtual int cameraRGainDirectPosMin() = 0;
    virtual int cameraRGainDirectPosMax() = 0;
    // Kept separate from the red range even where the numbers happen to be equal, so that a camera
    // with different limits per channel can be described.
    virtual int cameraBGainDirectPosMin() = 0;
    virtual int cameraBGainDirectPosMax() = 0;
    virtual bool isCameraSetDefaultValueAvailable() = 0;
    virtual bool isCameraLaserMeasurementModeAvailable() = 0;
    virtual bool isCameraKLT40Available() = 0;
    virtual bool isCameraKLT60Available() = 0;
    virtual bool isCamera4RadialTOFSensorsAvailable() = 0;
    // The property carries the same spelling, camera1AxialTOFSenorAvailable. QML looks properties
    // up by name at run time, so a rename has to cover the QML users as well; the C++ compiler
    // does not report the ones left behind.
    virtual bool isCamera1AxialTOFSenorAvailable() = 0;
    // Near beam, far beam and lateral light are individual flags beside the broader
    // isCameraLightAvailable. Nothing in the interface derives the broad flag from these three, so
    // an implementation has to keep the four answers consistent.
    virtual bool isCameraLightNearBeamAvailable() = 0;
    virtual bool isCameraLightFarBeamAvailable() = 0;
    virtual bool isCameraLightLateralAvailable() = 0;
    virtual bool isCameraTorvikAvailable() = 0;
    virtual bool isCameraHorizontalAvailable() = 0;
    virtual bool isCameraVariableSpeedAvailable() = 0;
    // Stands away from KLT40 and KLT60 although the three properties are neighbours. Its slot
    // depends on this position, so leave it here when tidying up.
    virtual bool isCameraKLT44Available() = 0;
    virtual bool isCameraTamronModuleAvailable() = 0;
    // The getters from here to isCrawlerSATAvailable refresh on crawlerChanged, apart from
    // isCrawlerHDAvailable, which no property reads.
    virtual bool isCrawlerInGeneralAvailable() = 0;
    virtual bool isCrawlerExtraLightAvailable() = 0;
    virtual bool isCrawlerRearViewCameraAvailable() = 0;
    virtual bool isCrawlerClutchOnOffAvailable() = 0;
    // One flag per gear, so both, one or neither can be reported. A gear selector has to test each
    // gear it wants to offer, and must not conclude from the second that the first is there.
    virtual bool isCrawlerGear1Available() = 0;
    virtual bool isCrawlerGear2Available() = 0;
    virtual bool isCrawlerAdjustableLocatorAvailable() = 0;
    virtual bool isCrawlerLocatorFreq512HzAvailable() = 0;
    virtual bool isCrawlerLocatorFreq640HzAvailable() = 0;
    virtual bool isCrawlerLocatorFreq32768HzAvailable() = 0;
    // Refreshes on crawlerChanged, whereas isElevatorInGeneralAvailable refreshes on
    // systemChanged. A binding that combines the two may therefore run once per signal and see one
    // answer updated ahead of the other.
    virtual bool isCrawlerElevatorAvailable() = 0;
    virtual bool isCrawlerInclinationSensorAvailable() = 0;
    // Here true reports a restriction, not an offered feature, so a control that is enabled by the
    // other flags needs this one negated.
    virtual bool isCrawlerMotorSpeedBlocked() = 0;
    virtual bool isCrawlerPitchCalibrationAvailable() = 0;
    // Alternating and inverted are two independent booleans, which gives four combinations. Code
    // that interprets the roll has to combine both and not treat them as alternatives.
    virtual bool isCrawlerRollAlternating() = 0;
    virtual bool isCrawlerRollInverted() = 0;
    virtual bool isCrawlerSpeedControlAvailable() = 0;
    virtual bool isCrawlerAntiRollAvailable() = 0;
    // Reports a connection, not a feature. Like the other flags it can change while the program
    // runs, so a caller should not keep the result beyond the next crawlerChanged.
    virtual bool isCrawlerWardaneConnected() = 0;
    virtual bool isCrawlerClutchSecureAvailable() = 0;
    // Has no property and is not invokable, so QML cannot reach it; C++ callers use it directly.
    // Making it visible to QML needs a Q_PROPERTY with crawlerChanged as its signal, and no change
    // to the virtual table.
    virtual bool isCrawlerHDAvailable() = 0;
    virtual bool isCrawlerSATAvailable() = 0;
    virtual bool isReelInGeneralAvailable() = 0;
    virtual bool isReelSpeedAvailable() = 0;
    virtual bool isReelPowerAvailable() = 0;
    virtual bool isReelAutoManualModeAvailable() = 0;
    virtual bool isReelExternalVideoSrcAvailable() = 0;
    // The rechargeable battery support is described by three flags: one for each of the numbered
    // batteries and isReelWithAkkuControlAvailable between them. The interface does not compute
    // the middle one from the other two.
    virtual bool isReelAkku1ControlAvailable() = 0;
    virtual bool isReelWithAkkuControlAvailable() = 0;
    virtual bool isReelAkku2ControlAvailable() = 0;
    virtual bool isReelExternalOSDAvailable() = 0;
    virtual bool isReelPowerSwitchAutomaticAvailable() = 0;
    virtual bool isReelDistanceCounterAvailable() = 0;
    virtual bool isReelVideoSourceSwitchAvailable() = 0;
    // The exception in the reel family: its property is notified by systemChanged. An
    // implementation that emits only reelChanged after this answer changes leaves QML showing the
    // old value.
    virtual bool isReelReverseModeAvailable() = 0;
    // Asks whether the counter is in use, while its neighbour asks whether counter 1 is available.
    // Both refresh on reelChanged, but the answers are of a different kind and should not be
    // compared as if they were alternatives.
    virtual bool isDistanceCounter4_Used() = 0;
    virtual bool isDistanceCounter1Available() = 0;
    // Published under another name, objectTemperatureSensor, and not to be confused with
    // isCameraTemperatureSensorAvailable. It is the one property behind kelmChanged.
    virtual bool isTemperatureSensorAvailable() = 0;
    // Extra light flags are spread over three signals. This one and the rear view camera flag
    // follow systemChanged, the two after them follow cameraChanged, and
    // isCrawlerExtraLightAvailable follows crawlerChanged.
    virtual bool isExtraLightInGeneralAvailable() = 0;
    virtual bool isExtraLightRearViewCameraAvailable() = 0;
    virtual bool isExtraLight2Available() = 0;
    virtual bool isExtraLightAvailable() = 0;
    virtual bool isElevatorInGeneralAvailable() = 0;
    // Calibration and automatic stop refresh on crawlerChanged, while the general elevator flag
    // and the height validity refresh on systemChanged. When an elevator appears or disappears, an
    // implementation has to emit both signals, or half of the elevator display stays out of date.
    virtual bool isElevatorCalibrationAvailable() = 0;
    virtual bool isElevatorAutoStopAvailable() = 0;
    // Qualifies a reading instead of naming a feature: it can be false even while
    // isElevatorInGeneralAvailable is true, so check it separately before showing a height.
    virtual bool isElevatorHeightValid() = 0;
    virtual bool isDovrelConnected() = 0;
    virtual bool isKpntConnected() = 0;
    virtual bool isSatelliteControlAvailable() = 0;
    virtual bool isBackyardConnected() = 0;
    // Placed among the system queries but notified by crawlerChanged. The NOTIFY clause of the
    // property is what counts, not the neighbours in this list.
    virtual bool isSmartLocatorAvailable() = 0;
    virtual bool isControlPanelHdAvailable() = 0;
    // The cutter answers are one general flag and a pair for each model. The general flag is not
    // derived here, so a new model means a further getter and property as well as a look at how
    // the implementation answers this one.
    virtual bool isCutterInGeneralAvailable() = 0;
    virtual bool isCutterLMC43Available() = 0;
    // Plain and HD variants have separate flags. The interface does not say whether an HD unit
    // also sets the plain flag, so a caller that accepts either has to test both.
    virtual bool isCutterLMC43HDAvailable() = 0;
    virtual bool isCutterLMB42Available() = 0;
    virtual bool isCutterLMB42HDAvailable() = 0;
    virtual bool isCutterLMA41Available() = 0;
    virtual bool isCutterLMA41HDAvailable() = 0;
    // The READ clause uses exactly this spelling, while the property itself is called
    // joystickInGeneralAvailable. Renaming the getter means changing the clause and each override
    // in the same step; QML users are not affected.
    virtual bool isJoystickInGeneralAvaialble() = 0;
    virtual bool isJoystickLeftAvaialble() = 0;
    virtual bool isJoystickRightAvaialble() = 0;

signals:
    // Carries no argument, as do the other signals, so a listener has to call the getters again to
    // learn what is new. One emit refreshes every binding on the properties of that family, so
    // several changes are best stored first and announced once.
    void systemChanged();
    // Also stands for isExtraLightAvailable and isExtraLight2Available, so a change of those
    // lights has to be announced here even if the camera itself stayed the same.
    void cameraChanged();
    // Covers the smart locator and the elevator's calibration and automatic stop in addition to
    // the crawler's own flags.
    void crawlerChanged();
    void reelChanged();
    void kelmChanged();
    void cutterChanged();
    void joystickChanged();
};

} // namespace Velk::Library
