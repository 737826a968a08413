import QtQuick 2.15
import "FormControlsLogic.js" as Logic

// A progress bar: the filled share from the left and the value in percent.
Rectangle {
    id: bar

    property real minValue: 0
    property real maxValue: 100
    property real value: 0
    property string fontFamily: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
    property int fontSize: design.misc.button.fontSize
    readonly property real fraction: Logic.progressFraction(value, minValue, maxValue)

    color: "white"

    Rectangle {
        objectName: "progressFill"
        height: parent.height
        width: parent.width * bar.fraction
        visible: bar.maxValue !== bar.minValue
        color: design.controls.progressBar.foregroundColor
        radius: design.controls.progressBar.innerCornerRadius
    }
    Text {
        objectName: "progressText"
        anchors.centerIn: parent
        text: Logic.progressText(bar.value)
        color: "black"
        font.family: bar.fontFamily
        font.pointSize: bar.fontSize
    }
}
