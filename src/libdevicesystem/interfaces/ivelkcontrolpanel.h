/*
 * Joins the panel hardware to the user interface. Readings come in through slots such as
 * on_io_ctrl_data and on_sensor_6d_position_data and go out as properties and signals, while
 * settings travel the other way, from a property write or slot call into a setter. An
 * implementation has to store a new value before it emits the NOTIFY signal, because directly
 * connected bindings call the getter during the emit. The IVelkSetting header is needed for the
 * orientation enum that one slot takes.
 */
#pragma once

#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>

namespace Velk::Library {

// The control panel: joysticks and buttons, orientation, temperatures, analogue video output,
// the SD card with its repairs. Every operation is pure and the declaration order is the order
// of the virtual table.
class LIBDEVICESYSTEM_EXPORT IVelkControlPanel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bPanelOrientationReverse READ isPanelOrientationReverse WRITE
                       setPanelOrientationReverse NOTIFY panelOrientationChanged)
    Q_PROPERTY(bool joystickEnabled READ isJoystickEnabled WRITE setJoystickEnabled NOTIFY
                       joystickEnabledChanged)
    Q_PROPERTY(int joystickLeft_X READ getJoystickLeft_X NOTIFY joystickLeft_X_changed)
    Q_PROPERTY(int leftJoystick_Y READ getJoystickLeft_Y NOTIFY joystickLeft_Y_changed)
    Q_PROPERTY(int rightJoystick_X READ getJoystickRight_X NOTIFY joystickRight_X_changed)
    Q_PROPERTY(int rightJoystick_Y READ getJoystickRight_Y NOTIFY joystickRight_Y_changed)
    Q_PROPERTY(bool buttonJoystickLeftPressed READ isButtonJoystickLeftPressed NOTIFY
                       buttonJoystickLeftChanged)
    Q_PROPERTY(bool buttonJoystickRightPressed READ isButtonJoystickRightPressed NOTIFY
                       buttonJoystickRightChanged)
    Q_PROPERTY(
            bool buttonHardware1Pressed READ isButtonHardware1Pressed NOTIFY buttonHardware1Changed)
    Q_PROPERTY(
            bool buttonHardware2Pressed READ isButtonHardware2Pressed NOTIFY buttonHardware2Changed)
    // int over the signed 8-bit readers: QML would show a signed char as a character.
    Q_PROPERTY(int panelTemperature READ getPanelTemperature NOTIFY panelTemperatureChanged)
    Q_PROPERTY(int processorTemperature READ getProcessorTemperature NOTIFY
                       processorTemperatureChanged)
    Q_PROPERTY(bool zoomCtrlEnabled READ isZoomCtrlEnabled WRITE setZoomCtrlEnabled NOTIFY
                       zoomCtrlEnabledChanged)
    Q_PROPERTY(bool analogVideoOutBypassCPU READ getAnalogVideoOutBypassCPU WRITE
                       setAnalogVideoOutBypassCPU NOTIFY analogVideoOutBypassCPUChanged)
    Q_PROPERTY(SDCardStatus sdcardStatus READ getSdcardStatus NOTIFY sdcardStatusChanged)
    Q_PROPERTY(bool joystickAssignment READ getJoystickAssignment WRITE setJoystickAssignment NOTIFY
                       joystickAssignmentChanged)
    Q_PROPERTY(LeftJoystickControls leftJoystickActiveControl READ getLeftJoystickActiveControl
                       NOTIFY leftJoystickActiveControlChanged)

public:
    // Zero is the parser error, so a value-initialised status reads as a failure and not as a
    // usable card. Test for the wanted state by name, since the numbers are not ordered by
    // severity: 4 and 6 are single partitions of a known type, but 5 between them is not.
    enum SDCardStatus {
        SDCardStatus_ParserError = 0,
        SDCardStatus_NotFound = 1,
        SDCardStatus_NotFormatted = 2,
        SDCardStatus_MultiplePartitions = 3,
        SDCardStatus_SinglePartitionFat = 4,
        SDCardStatus_SinglePartitionUnknownType = 5,
        SDCardStatus_SinglePartitionExt = 6,
        SDCardStatus_FileSystemExtCorrupted = 7
    };
    // Registers the enumerators with the meta-object system and has to follow the enum
    // declaration. QML reaches them only because they begin with a capital letter.
    Q_ENUM(SDCardStatus)
    enum LeftJoystickControls { CameraControl = 0, InsertionControl = 1, CutterControl = 2 };
    Q_ENUM(LeftJoystickControls)

    using QObject::QObject;
    ~IVelkControlPanel() override;

    // The repair calls return nothing, so a caller cannot tell from the call whether one worked;
    // the card state is published by sdcardStatus and its signal.
    Q_INVOKABLE virtual void fixSDcardFileSystem() = 0;
    Q_INVOKABLE virtual void remountSDcard() = 0;
    Q_INVOKABLE virtual void fixMultiplePartition() = 0;
    Q_INVOKABLE virtual void fixNotFormatted() = 0;
    Q_INVOKABLE virtual bool isButtonHardware1Pressed() = 0;
    Q_INVOKABLE virtual bool isButtonHardware2Pressed() = 0;
    // The numbered buttons have signals but no properties, whereas the left and right ones have
    // both. Which number belongs to which side is not fixed here, so do not swap one pair for the
    // other.
    virtual bool isButtonJoystick1Pressed() = 0;
    virtual bool isButtonJoystick2Pressed() = 0;
    virtual bool isButtonJoystickLeftPressed() = 0;
    virtual bool isButtonJoystickRightPressed() = 0;
    virtual bool isPanelOrientationReverse() const = 0;
    virtual bool isJoystickEnabled() const = 0;
    virtual int getJoystickLeft_X() const = 0;
    virtual int getJoystickLeft_Y() const = 0;
    virtual int getJoystickRight_X() const = 0;
    virtual int getJoystickRight_Y() const = 0;
    // Eight bits signed, so -128 to 127. QML should use the int property and not the argument of
    // the change signal, which still has the narrow type.
    virtual signed char getPanelTemperature() const = 0;
    virtual signed char getProcessorTemperature() const = 0;
    virtual bool isZoomCtrlEnabled() const = 0;
    virtual bool getAnalogVideoOutBypassCPU() const = 0;
    virtual SDCardStatus getSdcardStatus() const = 0;
    virtual bool getJoystickAssignment() const = 0;
    // Takes the same five values in the same order as brrStatusChanged. It is neither a slot nor
    // invokable, so QML and string-based connections cannot call it.
    virtual void sendBrrDiagnoseState(uchar portId, uchar linkState, uchar sqi, uchar errorId,
                                      ushort errorCounterValue) = 0;
    virtual LeftJoystickControls getLeftJoystickActiveControl() = 0;

public slots:
    virtual void setPanelOrientationReverse(bool reverse) = 0;
    virtual void setJoystickEnabled(bool enabled) = 0;
    virtual void setZoomCtrlEnabled(bool enabled) = 0;
    virtual void setJoystickAssignment(bool rotated) = 0;
    virtual void on_sensor_6d_position_data(int cOrientation) = 0;
    // One call delivers both sticks and all four buttons together. Four int and four bool
    // parameters in a row mean that swapped arguments compile without complaint, so check the
    // order at each call.
    virtual void on_io_ctrl_data(int scJoystick1_X, int scJoystick1_Y, int scJoystick2_X,
                                 int scJoystick2_Y, bool bBtnJoystick1Pressed,
                                 bool bBtnJoystick2Pressed, bool bBtnHardware1Pressed,
                                 bool bBtnHardware2Pressed) = 0;
    virtual void setAnalogVideoOutBypassCPU(bool bypassCPU) = 0;
    // The enum is written with its full scope because moc records parameter types as text, and
    // string-based connections compare that text.
    virtual void onDisplayOrientationChanged(Velk::Library::IVelkSetting::OrientationMode mode) = 0;
    // The property leftJoystickActiveControl has no WRITE clause, so QML changes the control by
    // calling this slot and not by assignment.
    virtual void setLeftJoystickActiveControl(
            Velk::Library::IVelkControlPanel::LeftJoystickControls mode) = 0;

signals:
    void buttonJoystick1changed(bool isPressed);
    void buttonJoystick2changed(bool isPressed);
    void buttonHardware1Changed(bool isPressed);
    void buttonHardware2Changed(bool isPressed);
    void buttonJoystickLeftChanged(bool isPressed);
    void buttonJoystickRightChanged(bool isPressed);
    // A request without a value: it belongs to no property and does not say which orientation is
    // wanted. panelOrientationChanged reports the result.
    void requestToChangePanelOrientation();
    void panelOrientationChanged(bool bPanelOrientationReverse);
    void joystickEnabledChanged();
    void joystickLeft_X_changed(int joystickLeft_X);
    void joystickLeft_Y_changed(int leftJoystick_Y);
    void joystickRight_X_changed(int rightJoystick_X);
    void joystickRight_Y_changed(int rightJoystick_Y);
    // Delivers both axes in one call, for listeners that need a matching pair. The single-axis
    // signals above are the ones that refresh the properties.
    void joystickLeftChanged(int left_x, int left_y);
    void joystickRightChanged(int right_x, int right_y);
    void panelTemperatureChanged(signed char panelTemperature);
    void processorTemperatureChanged(signed char processorTemperature);
    void zoomCtrlEnabledChanged(bool zoomCtrlEnabled);
    void analogVideoOutBypassCPUChanged(bool bypassCPU);
    void sdcardStatusChanged(Velk::Library::IVelkControlPanel::SDCardStatus fileSystem);
    void joystickAssignmentChanged(bool isRotated);
    void brrStatusChanged(uchar portId, uchar linkState, uchar sqi, uchar errorId,
                          ushort errorCounterValue);
    void leftJoystickActiveControlChanged();
};

} // namespace Velk::Library
