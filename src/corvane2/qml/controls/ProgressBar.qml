import QtQuick 2.15

Item {
    id: root

    property real minValue: 0
    property real maxValue: 100
    property real value: 50
    property color progressColor: design.controls.progressBar.foregroundColor
    property color backgroudColor: "transparent"
    property string barReady
    property color textColor: "black"
    readonly property real fraction: maxValue === minValue
                                     ? 0 : Math.max(0, Math.min(1, Math.abs(value - minValue) / (maxValue - minValue)))
    readonly property string shownText: barReady !== "" && value === maxValue ? barReady : value + "%"

    readonly property int _border: design.controls.progressBar.border.width
    readonly property int _frame: design.controls.progressBar.valueBarFrame.width
    // The design's 20 pixel border would leave no fill in its 30 pixel bar: the inset takes at
    // most a quarter of each extent.
    readonly property int _insetX: Math.min(_border, Math.floor(width / 4))
    readonly property int _insetY: Math.min(_border, Math.floor(height / 4))

    height: design.controls.progressBar.height

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: "transparent"
        border.width: root._border
    }
    Rectangle {
        objectName: "valueFrame"
        anchors.centerIn: parent
        width: Math.max(0, root.width - 1.5 - 2 * (root._insetX - root._frame))
        height: Math.max(0, root.height - 1.5 - 2 * (root._insetY - root._frame))
        color: root.backgroudColor
        border.color: "black"
        border.width: 1
    }
    Rectangle {
        id: bar
        objectName: "valueBar"
        x: root._insetX
        y: root._insetY
        height: Math.max(0, root.height - 2 * root._insetY)
        width: root.fraction * Math.max(0, root.width - 2 * root._insetX)
        color: root.progressColor
    }
    Text {
        objectName: "valueText"
        anchors.centerIn: parent
        text: root.shownText
        color: root.textColor
        // Light text stays readable where it lies over the light fill.
        style: Text.Outline
        styleColor: root.textColor.hslLightness > 0.5 ? "black" : "transparent"
        font.family: font_Regular.name
        font.pixelSize: design.misc.listItem.fontSize
    }
}
