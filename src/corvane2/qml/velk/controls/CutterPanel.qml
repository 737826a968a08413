import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.screens 1.0

// The cutter's own controls: its motor on and off with its speed, its light, the automatic axis
// mode of its arm and the camera cleaning fan.
Row {
    id: control

    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var cutter: velk && velk.cutter ? velk.cutter : null
    // Cutter modes: Inactive 0, Active 1, Activating 2, Deactivating 3; fan modes: manual 0.
    readonly property bool cutterActive: cutter !== null && cutter.cutterMode === 1

    Translator { id: tr; translationClassName: "Velk.Corvane.App.CutterPanel" }

    CommandBase {
        id: motor
        text: tr.txt("CutterOnOff", "Cutter\nOn/Off")
        icon: design.icons.cutter.buttonEnableCutter
        hasActiveState: true
        active: control.cutterActive
        executionEnabled: control.cutter !== null
        // Starting asks the operator on the message bus first; stopping acts at once.
        function run() {
            control.cutter.setCutterMode(control.cutter.cutterMode === 0 ? 1 : 0)
            running = false
        }
    }
    CommandBase {
        id: axisAuto
        text: tr.txt("CutterAxisAuto", "Cutter\nAxis\nAuto")
        icon: design.icons.cutter.buttonCutterAxisAuto
        hasActiveState: true
        active: control.cutter !== null && control.cutter.cutterAxisAuto === true
        executionEnabled: control.cutter !== null
        function run() {
            control.cutter.setCutterAxisAuto(!control.cutter.cutterAxisAuto)
            running = false
        }
    }
    CommandBase {
        id: fan
        text: tr.txt("CutterFanOnOff", "Camera\nFan\nOn/Off")
        icon: design.icons.cutter.buttonCameraCleaning
        hasActiveState: true
        active: control.cutter !== null && control.cutter.isFanEnabled === true
        executionEnabled: control.cutterActive && control.cutter.fanMode === 0
        function run() {
            control.cutter.setFanEnabled(!control.cutter.isFanEnabled)
            running = false
        }
    }

    Column {
        CommandButton { objectName: "cutterMotor"; commandObject: motor }
        CommandButton { objectName: "cutterAxisAuto"; commandObject: axisAuto }
        CommandButton { objectName: "cutterFan"; commandObject: fan }
    }
    Slider {
        objectName: "cutterSpeedSlider"
        width: Raster.rasterSize
        height: Raster.calcHeight(3)
        minimumValue: 0
        maximumValue: 100
        stepSize: 1
        extendedValueBoxText: " %"
        extendedValueDigits: 0
        text: tr.txt("CutterSpeedSlider", "Cutter speed")
        handleIcon: design.icons.cutter.cutterSpeedSlider
        enabled: control.cutterActive
        value: control.cutter ? control.cutter.cutterTargetSpeed : 0
        onValueChanged: if (isSliderPressed && control.cutter)
                            control.cutter.cutterTargetSpeed = value
    }
    Slider {
        objectName: "cutterLightSlider"
        width: Raster.rasterSize
        height: Raster.calcHeight(3)
        minimumValue: 0
        maximumValue: 100
        stepSize: 1
        extendedValueBoxText: " %"
        extendedValueDigits: 0
        text: tr.txt("CutterLightSlider", "Cutter light")
        handleIcon: design.icons.cutter.cutterLightSlider
        enabled: control.cutter !== null
        value: control.cutter ? control.cutter.lightIntensity : 0
        onValueChanged: if (isSliderPressed && control.cutter)
                            control.cutter.lightIntensity = value
    }
}
