import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC
import "FormControlsLogic.js" as Logic

// A slider with a value box (reel power and speed, light, zoom): a large handle with an icon,
// or its help text in help mode.
Item {
    id: control

    property alias value: slider.value
    property alias minimumValue: slider.from
    property alias maximumValue: slider.to
    property alias stepSize: slider.stepSize
    property alias updateValueWhileDragging: slider.live
    property int orientation: Qt.Vertical
    property var handleIcon: null
    property string text: ""
    property bool textVisible: typeof globalCommands !== "undefined" && globalCommands !== null
                               && globalCommands.toggleHelp.active
    property url imageBackgroundSource: design.misc.slider.handleButton
    property bool useBackgroundImage: true
    readonly property bool isSliderPressed: slider.pressed
    property bool showValueBox: true
    property string extendedValueBoxText: ""
    property int extendedValueDigits: 1
    property var valueModifier: null
    readonly property var modValue: typeof valueModifier === "function" ? valueModifier(value)
                                                                        : value
    property bool redValue: false
    readonly property string valueText: Logic.sliderValueText(modValue, extendedValueDigits,
                                                               extendedValueBoxText)
    readonly property bool _vertical: orientation === Qt.Vertical
    property alias slider: slider

    function _colourful() {
        return typeof merivane !== "undefined" && merivane && merivane.appSettings
                && merivane.appSettings.buttonsColorMode === "ON"
    }
    function selectCameraBackground() {
        return _colourful() ? design.misc.slider.handleButtonBlue : design.misc.slider.handleButton
    }
    function selectCrawlerOrReelBackground() {
        return _colourful() ? design.misc.slider.handleButtonGreen : design.misc.slider.handleButton
    }
    function selectPhotoVideoOrObservationBackground() {
        return _colourful() ? design.misc.slider.handleButtonPurple : design.misc.slider.handleButton
    }
    function selectMeasurementBackground() {
        return _colourful() ? design.misc.slider.handleButtonOrange : design.misc.slider.handleButton
    }

    QQC.Slider {
        id: slider
        objectName: "slider"
        anchors.fill: parent
        orientation: control.orientation

        background: Item {
            Image {
                anchors.fill: parent
                visible: control.useBackgroundImage
                source: control._vertical ? design.misc.slider.backgroundVertical
                                          : design.misc.slider.backgroundHorizontal
            }
            Rectangle {
                color: "black"
                width: control._vertical ? 6 : parent.width - 94
                height: control._vertical ? parent.height - 94 : 6
                anchors.centerIn: parent
            }
        }

        handle: Item {
            objectName: "sliderHandle"
            width: 94
            height: 94
            x: slider.leftPadding + (control._vertical ? (slider.availableWidth - width) / 2
                                                       : slider.visualPosition * (slider.availableWidth - width))
            y: slider.topPadding + (control._vertical ? slider.visualPosition * (slider.availableHeight - height)
                                                      : (slider.availableHeight - height) / 2)
            Image {
                anchors.fill: parent
                source: control.imageBackgroundSource
            }
            Image {
                objectName: "sliderHandleIcon"
                anchors.centerIn: parent
                rotation: control._vertical ? 90 : 0
                visible: control.handleIcon !== null && (!control.textVisible || control.text === "")
                source: control.handleIcon ? (slider.pressed ? control.handleIcon.active
                                                             : control.handleIcon.enabled) : ""
            }
            Text {
                objectName: "sliderHandleText"
                anchors.centerIn: parent
                rotation: control._vertical ? 90 : 0
                visible: (control.textVisible && control.text !== "") || control.handleIcon === null
                text: control.text.toUpperCase()
                color: slider.pressed ? design.colors.green : "white"
                font.family: typeof font_SemiBold !== "undefined" ? font_SemiBold.name : "DejaVu Sans"
                font.pointSize: design.misc.slider.fontSize
            }
        }
    }

    component ValueBox: Rectangle {
        property alias label: boxText
        // Wide enough for a signed value with its unit ("+50 %").
        width: Math.max(80, boxText.implicitWidth + 12)
        radius: 5
        color: "black"
        border.width: 1
        border.color: control.redValue ? "red" : "white"
        visible: control.showValueBox
        Text {
            id: boxText
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: control.valueText
            color: control.redValue ? "red" : "white"
            font.pointSize: design.misc.slider.valueFontSize
        }
    }

    // Horizontal: one box right of the slider. Vertical: one at the top, a second at the bottom
    // while the handle is held.
    ValueBox {
        id: mainBox
        objectName: "valueBox"
        height: 35
        x: control._vertical ? (control.width - width) / 2 : control.width + 5
        y: control._vertical ? 0 : (control.height - height) / 2
    }
    ValueBox {
        id: heldBox
        objectName: "valueBoxHeld"
        height: 40
        visible: control.showValueBox && control._vertical && slider.pressed
        x: (control.width - width) / 2
        y: control.height - height - 5
        label.topPadding: 10
        label.verticalAlignment: Text.AlignTop
    }
}
