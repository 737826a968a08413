/*
 * Declares the contract between the camera head's implementation and its users in C++ and QML.
 * State is read through getters, changed through slots or invokable methods, and announced through
 * signals; the properties tie these together for QML bindings. Nothing here stores a value or
 * checks a range, so both are up to the implementing class, which also has to emit the change
 * signals or bindings go stale. Requests that return void leave their results to signals or later
 * getter calls. Some plain virtuals are neither slots, invokable nor covered by a property, and so
 * stay out of reach of QML.
 */
#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>

namespace Velk::Library {

// The camera head: pan, tilt and rotation, lights, locator, lasers, the optical controls of the
// camera module, macros, operation modes and time-of-flight sensors. Every operation is pure and
// the declaration order is the order of the virtual table.
class LIBDEVICESYSTEM_EXPORT IVelkCamera : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSmartCameraMovement READ getSmartCameraMovement WRITE setSmartCameraMovement
                       NOTIFY onSmartCameraMovementChanged)
    Q_PROPERTY(bool laserParamValid READ getLaserCalibrationParamValid WRITE
                       setLaserCalibrationParamValid NOTIFY laserCalibrationParamValidChanged)
    Q_PROPERTY(short panPosition READ getPanPosition WRITE setPanPosition NOTIFY panPositionChanged)
    Q_PROPERTY(short pan360Position READ getPan360Position NOTIFY pan360PositionChanged)
    Q_PROPERTY(short tiltPosition READ getTiltPosition WRITE setTiltPosition NOTIFY
                       tiltPositionChanged)
    Q_PROPERTY(uchar lightIntensity READ getLightIntensity WRITE setLightIntensity NOTIFY
                       lightIntensityChanged)
    Q_PROPERTY(double verticalFOV READ getVerticalFOV NOTIFY verticalFOVChanged)
    Q_PROPERTY(uchar ring1Intensity READ getRing1Intensity NOTIFY ringsIntensityChanged)
    Q_PROPERTY(uchar ring2Intensity READ getRing2Intensity NOTIFY ringsIntensityChanged)
    Q_PROPERTY(uchar ring3Intensity READ getRing3Intensity NOTIFY ringsIntensityChanged)
    Q_PROPERTY(uchar ring4Intensity READ getRing4Intensity NOTIFY ringsIntensityChanged)
    Q_PROPERTY(
            bool locatorState READ getLocatorState WRITE setLocatorState NOTIFY locatorStateChanged)
    Q_PROPERTY(LocatorFrequency locatorFrequency READ getLocatorFrequency WRITE setLocatorFrequency
                       NOTIFY locatorFrequencyChanged)
    Q_PROPERTY(ActiveCamera activeCamera READ getActiveCamera WRITE setActiveCamera NOTIFY
                       activeCameraChanged)
    Q_PROPERTY(uchar extraLightIntensity READ getExtraLightIntensity WRITE setExtraLightIntensity
                       NOTIFY extraLightIntensityChanged)
    Q_PROPERTY(bool laserState READ getLaserState WRITE setLaserState NOTIFY laserStateChanged)
    Q_PROPERTY(LaserIntensity laserIntensity READ getLaserIntensity WRITE setLaserIntensity NOTIFY
                       laserIntensityChanged)
    Q_PROPERTY(
            int pictureAngle READ getPictureAngle WRITE setPictureAngle NOTIFY pictureAngleChanged)
    Q_PROPERTY(bool display360RotationActivated READ getDisplay360RotationActivated WRITE
                       setDisplay360RotationActivated NOTIFY display360RotationActivatedChanged)
    Q_PROPERTY(OperationModeState operationModeState READ getOperationModeState WRITE
                       setOperationModeState NOTIFY operationModeStateChanged)
    Q_PROPERTY(double zoomPosition READ getZoomPosition WRITE setZoomPosition NOTIFY
                       zoomPositionChanged)
    Q_PROPERTY(int zoomSpeed READ getZoomSpeed WRITE setZoomSpeed NOTIFY zoomSpeedChanged)
    Q_PROPERTY(int focusSpeed READ getFocusSpeed WRITE setFocusSpeed NOTIFY focusSpeedChanged)
    Q_PROPERTY(int rGainValue READ getRGainValue WRITE setRGainValue NOTIFY rGainValueChanged)
    Q_PROPERTY(int bGainValue READ getBGainValue WRITE setBGainValue NOTIFY bGainValueChanged)
    Q_PROPERTY(
            int shutterValue READ getShutterValue WRITE setShutterValue NOTIFY shutterValueChanged)
    Q_PROPERTY(int irisValue READ getIrisValue WRITE setIrisValue NOTIFY irisValueChanged)
    Q_PROPERTY(int gainValue READ getGainValue WRITE setGainValue NOTIFY gainValueChanged)
    Q_PROPERTY(int exposureCompValue READ getExposureCompValue WRITE setExposureCompValue NOTIFY
                       exposureCompValueChanged)
    Q_PROPERTY(FocusMode focusMode READ getFocusMode WRITE setFocusMode NOTIFY focusModeChanged)
    Q_PROPERTY(FocusMode focusModeTune READ getFocusModeTune WRITE setFocusModeTune NOTIFY
                       focusModeTuneChanged)
    Q_PROPERTY(WhiteBalanceMode whiteBalanceMode READ getWhiteBalanceMode WRITE setWhiteBalanceMode
                       NOTIFY whiteBalanceModeChanged)
    Q_PROPERTY(AutoExposureMode autoExposureMode READ getAutoExposureMode WRITE setAutoExposureMode
                       NOTIFY autoExposureModeChanged)
    Q_PROPERTY(ExposureCompMode exposureCompMode READ getExposureCompMode WRITE setExposureCompMode
                       NOTIFY exposureCompModeChanged)
    Q_PROPERTY(bool ledsAutomaticMode READ getLedsAutomaticMode WRITE setLedsAutomaticMode NOTIFY
                       ledsAutomaticModeChanged)
    Q_PROPERTY(int ledsIntensityNear READ getLedsIntensityNear WRITE setLedsIntensityNear NOTIFY
                       ledsIntensityNearChanged)
    Q_PROPERTY(int ledsIntensityFar READ getLedsIntensityFar WRITE setLedsIntensityFar NOTIFY
                       ledsIntensityFarChanged)
    Q_PROPERTY(int ledsIntensityLateral READ getLedsIntensityLateral WRITE setLedsIntensityLateral
                       NOTIFY ledsIntensityLateralChanged)
    Q_PROPERTY(int ledsSwitchAngle READ getLedsSwitchAngle WRITE setLedsSwitchAngle NOTIFY
                       ledsSwitchAngleChanged)
    Q_PROPERTY(bool autoFlipRotationActivated READ getAutoFlipRotationActivated WRITE
                       setAutoFlipRotationActivated NOTIFY autoFlipRotationActivatedChanged)
    Q_PROPERTY(bool autoWhiteBalanceActivated READ getAutoWhiteBalanceActivated WRITE
                       setAutoWhiteBalanceActivated NOTIFY autoWhiteBalanceActivatedChanged)
    Q_PROPERTY(bool exposureModeActivated READ getExposureModeActivated WRITE
                       setExposureModeActivated NOTIFY exposureModeActivatedChanged)
    Q_PROPERTY(int gGainValue READ getGGainValue WRITE setGGainValue NOTIFY gGainValueChanged)
    Q_PROPERTY(bool cameraDefaultValue READ isCameraDefaultValue WRITE setCameraDefaultValue NOTIFY
                       cameraDefaultValueChanged)
    Q_PROPERTY(bool cameraHD READ isCameraHD WRITE setCameraHD NOTIFY cameraHDChanged)
    Q_PROPERTY(bool laserMeasurementMode READ getLaserMeasurementMode WRITE setLaserMeasurementMode
                       NOTIFY laserMeasurementModeChanged)
    Q_PROPERTY(bool orangePipeSettingsActive READ getOrangePipeSettingsActive WRITE
                       setOrangePipeSettingsActive NOTIFY orangePipeSettingsActiveChanged)
    Q_PROPERTY(uchar cameraSpeedJoystick READ getCameraSpeedJoystick WRITE setCameraSpeedJoystick
                       NOTIFY cameraSpeedJoystickChanged)
    Q_PROPERTY(uchar cameraSpeedRotation READ getCameraSpeedRotation WRITE setCameraSpeedRotation
                       NOTIFY cameraSpeedRotationChanged)
    Q_PROPERTY(uchar cameraSpeedPosition READ getCameraSpeedPosition WRITE setCameraSpeedPosition
                       NOTIFY cameraSpeedPositionChanged)
    Q_PROPERTY(uchar cameraSpeedTorvik READ getCameraSpeedTorvik WRITE setCameraSpeedTorvik NOTIFY
                       cameraSpeedTorvikChanged)
    Q_PROPERTY(TOFCenterElevatorResponse tofCenterElevatorStatus READ getTOFCenterElevatorStatus
                       NOTIFY tofCenterElevatorStatusChanged)

public:
    // The named bits 1, 2 and 4 do not overlap, so a set such as 1 | 4 = 5 stays distinct from
    // each single value. As a scoped enum it needs explicit casts to combine or test them.
    enum class ViscaPullType : quint16 {
        VPT_NON = 0,
        VPT_WhiteBalance = 1,
        VPT_ExposureSandardValues = 2,
        VPT_ExposureExtendedValues = 4
    };
    Q_ENUM(ViscaPullType)

    enum FocusMode {
        // Numbering starts at 2, so a zero-initialised FocusMode matches no enumerator;
        // implementations need an explicit starting value.
        FocusMode_Auto = 2,
        FocusMode_Manual = 3,
        FocusMode_allover = 4,
        FocusMode_gDN300 = 5,
        FocusMode_lDN300 = 6
    };
    Q_ENUM(FocusMode)

    enum WhiteBalanceMode { WhiteBalanceMode_Auto = 0, WhiteBalanceMode_Manual = 5 };
    // Auto is 0 and Manual is 5, so a mode used as a truth value means "not automatic".
    Q_ENUM(WhiteBalanceMode)

    enum AutoExposureMode {
        // The values have gaps, so a list index cannot be cast to a mode: the third entry, index
        // 2, is AE_ShutterPriority with value 10.
        AE_FullAuto = 0,
        AE_Manual = 3,
        AE_ShutterPriority = 10,
        AE_IrisPriority = 11,
        AE_Bright = 13
    };
    Q_ENUM(AutoExposureMode)

    enum ExposureCompMode { ExposureCompMode_On = 2, ExposureCompMode_Off = 3 };
    // On is 2 and Off is 3, so both convert to true; compare with the enumerators instead of
    // testing the value.
    Q_ENUM(ExposureCompMode)

    // Not contiguous: the values are the crawler's video source codes.
    enum ActiveCamera {
        ActiveCameraFrontView = 0,
        ActiveCameraRearView = 1,
        ActiveCameraRearView2 = 2,
        ActiveCameraRearViewSAT = 3,
        // Counting from 0 to 9 would pass through 4, 5, 6 and 8, which name no camera; loops and
        // range checks have to list the enumerators.
        ActiveCameraFrontSAT = 7,
        ActiveCameraCutter = 9
    };
    Q_ENUM(ActiveCamera)

    enum LocatorFrequency {
        // Unscoped enumerators live in the class scope, so this one is IVelkCamera::Off and no
        // other unscoped enum in the class can use the name again.
        Off = 0,
        // The value is a code and not the number in the name: selecting 512 means passing 5, so a
        // frequency must not be cast to this type.
        LocatorFrequency_512 = 5,
        LocatorFrequency_640 = 6,
        LocatorFrequency_32768 = 9,
        LocatorFrequency_Default = 255
    };
    Q_ENUM(LocatorFrequency)

    enum OperationModeState {
        // These values run without gaps from 0 to 3, unlike the camera and exposure codes above.
        OperationModeStandard = 0,
        OperationModeCleaning = 1,
        OperationModeHorizontal = 2,
        OperationModePosition = 3
    };
    Q_ENUM(OperationModeState)

    enum LaserIntensity {
        // Level and value agree from 0 to 4, so a number in that range can be cast directly; 5 and
        // above have no enumerator.
        LaserIntensity0 = 0,
        LaserIntensity1 = 1,
        LaserIntensity2 = 2,
        LaserIntensity3 = 3,
        LaserIntensity4 = 4
    };
    Q_ENUM(LaserIntensity)

    enum TOFMeasurementParameter {
        // The same selector serves requestTOFMeasurement() and setTOFControlParameter(), so an
        // implementation has to decide for both calls what to do with every entry.
        Mode = 0,
        CycleTime = 1,
        CircularMeasurement = 2,
        NoncircularMeasurement = 3,
        FastMeterCounter = 4,
        AutoCenter = 5,
        FastMeasurement = 6
    };
    Q_ENUM(TOFMeasurementParameter)

    enum TOFCenterElevatorResponse { Successfull = 0, Error = 1, Proceeding = 2 };
    // Success is 0 and therefore false as a truth value, while Error and Proceeding are both true;
    // compare with the enumerators. QML sees the names exactly as spelled here.
    Q_ENUM(TOFCenterElevatorResponse)

    using QObject::QObject;
    // Overrides QObject's virtual destructor, so deleting through a QObject pointer, as a parent
    // object does, reaches the derived class.
    ~IVelkCamera() override;

    virtual short getPanPosition() const = 0;
    // The pan360Position property has no WRITE function, so QML cannot assign to it; the separate
    // slot setPan360Position() is the way to change it.
    virtual short getPan360Position() const = 0;
    virtual short getTiltPosition() const = 0;
    virtual double getVerticalFOV() const = 0;
    // Not const, unlike the getters around it, so it cannot be called through a pointer to const;
    // overrides must leave out const as well or they do not override it.
    virtual uchar getLightIntensity() = 0;
    virtual uchar getRing1Intensity() const = 0;
    virtual uchar getRing2Intensity() const = 0;
    virtual uchar getRing3Intensity() const = 0;
    virtual uchar getRing4Intensity() const = 0;
    // The ring properties are read-only, so QML changes rings through this call, which takes all
    // four values at once. To change one ring, pass the current values of the other three.
    Q_INVOKABLE virtual bool setRingsIntensity(uchar ring1, uchar ring2, uchar ring3,
                                               uchar ring4) = 0;
    virtual bool getLocatorState() const = 0;
    virtual LocatorFrequency getLocatorFrequency() const = 0;
    virtual ActiveCamera getActiveCamera() const = 0;
    // Being const, this method can emit only signals that are const themselves, which is why the
    // activeCamera() signal is declared const.
    virtual void notifyActiveCamera() const = 0;
    virtual uchar getExtraLightIntensity() const = 0;
    virtual bool getDisplay360RotationActivated() const = 0;
    // Has neither a property nor a change signal of its own, so users have to poll it.
    virtual short getOsdCurrentPanRotation() const = 0;
    virtual OperationModeState getOperationModeState() const = 0;
    virtual bool getLaserState() const = 0;
    virtual LaserIntensity getLaserIntensity() const = 0;
    // The macro calls return nothing, so a caller cannot tell from the call whether the macro was
    // accepted or has finished; macroStateChanged() is the signal for macro progress.
    Q_INVOKABLE virtual void executeMacro90Left() = 0;
    Q_INVOKABLE virtual void executeMacro90Right() = 0;
    Q_INVOKABLE virtual void executeMacroFlip90Left() = 0;
    Q_INVOKABLE virtual void executeMacroFlip90Right() = 0;
    Q_INVOKABLE virtual void executeMacro90Up() = 0;
    Q_INVOKABLE virtual void executeMacro90Down() = 0;
    Q_INVOKABLE virtual void executeMacroRotationLeft() = 0;
    Q_INVOKABLE virtual void executeMacroRotationRight() = 0;
    Q_INVOKABLE virtual void executeMacroRotationRightCurrentPosition() = 0;
    Q_INVOKABLE virtual void executeMacroRotationRightPicture() = 0;
    Q_INVOKABLE virtual void executeMacroDiameterMeasurement() = 0;
    Q_INVOKABLE virtual void executeMacroTorvikMeasurement() = 0;
    Q_INVOKABLE virtual void setFocusPulsePlus() = 0;
    Q_INVOKABLE virtual void setFocusPulseMinus() = 0;
    // The speed is signed, so a direction can be carried in its sign. There is no matching getter
    // or property to read it back.
    Q_INVOKABLE virtual void setPanSpeed(short speed) = 0;
    // Stands apart from the red and blue gain getters; grouping them would shift the virtual table
    // and break separately built users until they are recompiled.
    virtual int getGGainValue() const = 0;
    virtual double getZoomPosition() const = 0;
    virtual int getZoomSpeed() const = 0;
    // Returns the line's two coefficients through the references and a separate bool as the
    // result. Initialise both variables before the call, since the signature does not promise that
    // they are written.
    virtual bool getLocalLaserCalibrationLinearity(double &slope, double &yIntersection) const = 0;
    virtual void setLaserCalibrationLinearity(double slope, double yIntersection) = 0;
    virtual int getFocusSpeed() const = 0;
    virtual int getRGainValue() const = 0;
    virtual int getBGainValue() const = 0;
    virtual int getShutterValue() const = 0;
    virtual int getIrisValue() const = 0;
    virtual int getGainValue() const = 0;
    virtual int getExposureCompValue() const = 0;
    virtual FocusMode getFocusMode() const = 0;
    // Uses the same enum as getFocusMode() but belongs to a separate property with its own signal,
    // so a change to one does not notify bindings on the other.
    virtual FocusMode getFocusModeTune() const = 0;
    virtual WhiteBalanceMode getWhiteBalanceMode() = 0;
    virtual AutoExposureMode getAutoExposureMode() const = 0;
    virtual ExposureCompMode getExposureCompMode() const = 0;
    virtual bool getLedsAutomaticMode() const = 0;
    virtual int getLedsIntensityNear() const = 0;
    virtual int getLedsIntensityFar() const = 0;
    virtual int getLedsIntensityLateral() const = 0;
    virtual int getLedsSwitchAngle() const = 0;
    virtual int getPictureAngle() const = 0;
    // No property covers this value: QML can call the setter slot and listen to
    // pullViscaValuesChanged(), but cannot call this getter.
    virtual ViscaPullType getPullViscaValues() const = 0;
    // This getter and its setter are plain C++ virtuals without a change signal, so a user that
    // caches the flag is not told when it changes.
    virtual bool getHasVantrelHw() const = 0;
    virtual void setHasVantrelHw(bool hasVantrelHw) = 0;
    virtual bool getAutoWhiteBalanceActivated() const = 0;
    virtual bool getExposureModeActivated() const = 0;
    virtual bool getAutoFlipRotationActivated() const = 0;
    // Returns no values; callers read them afterwards through the getters or follow the change
    // signals.
    virtual void sendInquireExpositionValues() = 0;
    virtual void recallOpticalParameters() = 0;
    virtual void saveCurrentOpticalParameters() = 0;
    virtual void setManualOpticalParameters() = 0;
    virtual bool getLaserMeasurementMode() = 0;
    // The call itself returns nothing. The signal laserCalibrationParamReceived() carries a slope
    // and intersection pair, so connect to it before making the request.
    virtual void requestLaserCalibrationLinearity() = 0;
    virtual bool getLaserCalibrationParamValid() = 0;
    virtual bool getSmartCameraMovement() const = 0;
    virtual bool getOrangePipeSettingsActive() const = 0;
    // Has no change signal, so a QML binding on this call is not re-evaluated when availability
    // changes.
    Q_INVOKABLE virtual bool isBRC35Available() = 0;
    // The answer cannot come from the call itself. Circular results have a signal with one
    // diameter, noncircular ones a signal with height and width, so a listener needs the one that
    // fits the parameter.
    Q_INVOKABLE virtual void requestTOFMeasurement(TOFMeasurementParameter parameter) = 0;
    // The value is unsigned and 16 bits wide: a C++ caller passing -1 would hand over 65535, so
    // negative settings cannot be expressed.
    Q_INVOKABLE virtual void setTOFControlParameter(TOFMeasurementParameter parameter,
                                                    ushort value) = 0;
    virtual uchar getCameraSpeedJoystick() = 0;
    virtual uchar getCameraSpeedRotation() = 0;
    virtual uchar getCameraSpeedPosition() = 0;
    virtual uchar getCameraSpeedTorvik() = 0;
    // Neither a slot nor invokable, although the macros can be started from QML; stopping one
    // through this method takes C++ code.
    virtual void stopMacro() = 0;
    virtual TOFCenterElevatorResponse getTOFCenterElevatorStatus() = 0;
    // Read directly or learned from cameraIdAvailable(); there is no property, so QML only has the
    // signal.
    virtual uint getCameraId() = 0;

public slots:
    // The enum type is written with its full scope because moc records signatures as text.
    // String-based connections compare that text, so a shortened name would no longer match.
    virtual void setPullViscaValues(Velk::Library::IVelkCamera::ViscaPullType types) = 0;
    // As slots, the setters serve as property WRITE functions and can also be called as methods
    // from QML or connected to signals.
    virtual void setPanPosition(short panPosition) = 0;
    virtual void setPan360Position(short panPosition) = 0;
    virtual void setTiltPosition(short tiltPosition) = 0;
    virtual void setLightIntensity(uchar lightIntensity) = 0;
    virtual void setLocatorState(bool locatorState) = 0;
    virtual void setLocatorFrequency(Velk::Library::IVelkCamera::LocatorFrequency frequency) = 0;
    // Bindings on the property refresh only through activeCameraChanged(), so an implementation
    // that changes the camera has to emit that signal.
    virtual void setActiveCamera(Velk::Library::IVelkCamera::ActiveCamera activeCamera) = 0;
    virtual void setExtraLightIntensity(uchar extraLightIntensity) = 0;
    virtual void setLaserState(bool laserState) = 0;
    virtual void setOperationModeState(Velk::Library::IVelkCamera::OperationModeState state) = 0;
    virtual void setDisplay360RotationActivated(bool activated) = 0;
    virtual void setLaserIntensity(Velk::Library::IVelkCamera::LaserIntensity intensity) = 0;
    // Takes no target and has no getter or signal of its own; callers only state the intent.
    virtual void setCleaningPosition() = 0;
    virtual void setZoomPosition(double zoomPosition) = 0;
    virtual void setZoomSpeed(int zoomSpeed) = 0;
    virtual void setFocusSpeed(int focusSpeed) = 0;
    virtual void setRGainValue(int value) = 0;
    virtual void setBGainValue(int value) = 0;
    virtual void setShutterValue(int value) = 0;
    virtual void setIrisValue(int value) = 0;
    virtual void setGainValue(int value) = 0;
    virtual void setFocusMode(Velk::Library::IVelkCamera::FocusMode mode) = 0;
    virtual void setFocusModeTune(Velk::Library::IVelkCamera::FocusMode mode) = 0;
    virtual void setWhiteBalanceMode(Velk::Library::IVelkCamera::WhiteBalanceMode mode) = 0;
    virtual void setAutoExposureMode(Velk::Library::IVelkCamera::AutoExposureMode mode) = 0;
    virtual void setExposureCompMode(Velk::Library::IVelkCamera::ExposureCompMode mode) = 0;
    virtual void setExposureCompValue(int value) = 0;
    virtual void setLedsAutomaticMode(bool enabled) = 0;
    // The unit is given only by the parameter name. An int admits 120 or -5 as well, and nothing
    // in the interface clamps it, so the implementation has to handle such values.
    virtual void setLedsIntensityNear(int percent) = 0;
    virtual void setLedsIntensityFar(int percent) = 0;
    virtual void setLedsIntensityLateral(int percent) = 0;
    // An angle in degrees, unlike the percent values of its neighbours; passing one for the other
    // would compile without complaint.
    virtual void setLedsSwitchAngle(int degrees) = 0;
    virtual void setPictureAngle(int degrees) = 0;
    virtual void setGGainValue(int value) = 0;
    virtual void setAutoWhiteBalanceActivated(bool activated) = 0;
    virtual void setExposureModeActivated(bool activated) = 0;
    virtual void setAutoFlipRotationActivated(bool activated) = 0;
    // This reader and isCameraHD() are declared among the slots, so QML can call them as methods
    // besides reading the properties.
    virtual bool isCameraDefaultValue() = 0;
    virtual void setCameraDefaultValue(bool value) = 0;
    virtual bool isCameraHD() = 0;
    virtual void setCameraHD(bool value) = 0;
    virtual void setLaserMeasurementMode(bool enabled) = 0;
    virtual void setLaserCalibrationParamValid(bool valid) = 0;
    virtual void setSmartCameraMovement(bool enabled) = 0;
    virtual void setOrangePipeSettingsActive(bool active) = 0;
    // The speeds are uchar, so only 0 to 255 arrive. A C++ caller passing 300 would silently hand
    // over 300 - 256 = 44; limit the value before the call.
    virtual void setCameraSpeedJoystick(uchar speed) = 0;
    virtual void setCameraSpeedRotation(uchar speed) = 0;
    virtual void setCameraSpeedPosition(uchar speed) = 0;
    virtual void setCameraSpeedTorvik(uchar speed) = 0;

signals:
    void verticalFOVChanged();
    // The signal carries the new position for direct listeners, while QML bindings ignore the
    // argument and call the getter again. The stored value therefore has to be updated before
    // emitting.
    void panPositionChanged(short position);
    void pan360PositionChanged(short position);
    void tiltPositionChanged(short position);
    // Carries an int although the getter returns uchar; string-based connections must name the int
    // signature.
    void lightIntensityChanged(int lightIntensity);
    // Shared by the four ring properties and without arguments, so one emission makes bindings on
    // every ring read their value again.
    void ringsIntensityChanged();
    void locatorStateChanged();
    void locatorFrequencyChanged();
    // Shares its name with the property; bindings follow activeCameraChanged.
    void activeCamera() const;
    void activeCameraChanged();
    void extraLightIntensityChanged();
    void laserStateChanged();
    void operationModeStateChanged();
    void display360RotationActivatedChanged();
    void laserIntensityChanged();
    // Carries no state, and the interface has no getter for it; listeners learn only that
    // something about a macro changed.
    void macroStateChanged();
    void zoomPositionChanged(double value);
    void zoomSpeedChanged(int value);
    void focusSpeedChanged(int value);
    void rGainValueChanged(int value);
    void bGainValueChanged(int value);
    void shutterValueChanged(int value);
    void irisValueChanged(int value);
    void gainValueChanged(int value);
    void exposureCompValueChanged(int value);
    void focusModeChanged(Velk::Library::IVelkCamera::FocusMode mode);
    void focusModeTuneChanged(Velk::Library::IVelkCamera::FocusMode mode);
    void whiteBalanceModeChanged(Velk::Library::IVelkCamera::WhiteBalanceMode mode);
    void autoExposureModeChanged(Velk::Library::IVelkCamera::AutoExposureMode mode);
    void exposureCompModeChanged(bool mode);
    void ledsAutomaticModeChanged(bool enabled);
    void ledsIntensityNearChanged(int percent);
    void ledsIntensityFarChanged(int percent);
    void ledsIntensityLateralChanged(int percent);
    void ledsSwitchAngleChanged(int degrees);
    void pictureAngleChanged(int degrees);
    // The argument has no name, so QML handlers get no implicit variable for it.
    void laserCalibrationParamValidChanged(bool);
    // Pressure and temperature are available only through these two signals. A listener that
    // connects late has no getter to catch up with and must wait for the next emission.
    void cameraPressureChanged(int pressureMbar);
    void cameraTemperatureChanged(int temperatureCelsius);
    void pullViscaValuesChanged(Velk::Library::IVelkCamera::ViscaPullType pullValues);
    void gGainValueChanged(int value);
    void autoWhiteBalanceActivatedChanged(bool autoWhiteBalanceActivatedValues);
    void autoFlipRotationActivatedChanged(bool autoFlipRotationActivatedValues);
    void exposureModeActivatedChanged(bool exposureModeActivatedValues);
    void cameraDefaultValueChanged(bool value);
    void cameraHDChanged(bool value);
    void laserMeasurementModeChanged(bool enabled);
    // The name begins with "on", yet it is a signal and the NOTIFY of isSmartCameraMovement; both
    // places must keep the same name.
    void onSmartCameraMovementChanged();
    // Uses the same order of slope and intersection as setLaserCalibrationLinearity(), so the two
    // can be connected directly.
    void laserCalibrationParamReceived(double slope, double yIntersection);
    void orangePipeSettingsActiveChanged(bool orangePipeSettingsActivated);
    void circularTOFMeasurementChanged(ushort diameter);
    // Height comes before width; both are ushort, so swapped arguments would go unnoticed by the
    // compiler.
    void noncircularTOFMeasurementChanged(ushort height, ushort width);
    void cameraSpeedJoystickChanged(uchar speed);
    void cameraSpeedRotationChanged(uchar speed);
    void cameraSpeedPositionChanged(uchar speed);
    void cameraSpeedTorvikChanged(uchar speed);
    // One signal serves several sensors, so listeners must sort readings by tofId. The time is a
    // 64-bit integer; QML holds numbers as doubles, which are exact only up to 2^53.
    void tofDataReceived(ushort angle, ushort distance, uchar tofId, qulonglong hwTime);
    // Carries no status; receivers call getTOFCenterElevatorStatus(), so the new status must be in
    // place before this is emitted.
    void tofCenterElevatorStatusChanged();
    void cameraIdAvailable(uint cameradId);
};

} // namespace Velk::Library
