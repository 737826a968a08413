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
        width: root.width - 1.5 - 2 * (root._border - root._frame)
        height: root.height - 1.5 - 2 * (root._border - root._frame)
        color: root.backgroudColor
        border.color: "black"
        border.width: 1
    }
    Rectangle {
        id: bar
        objectName: "valueBar"
        x: root._border
        y: root._border
        height: Math.max(0, root.height - 2 * root._border)
        width: root.fraction * Math.max(0, root.width - 2 * root._border)
        color: root.progressColor
    }
    Text {
        objectName: "valueText"
        anchors.centerIn: parent
        text: root.shownText
        color: root.textColor
        font.family: font_Regular.name
        font.pixelSize: design.misc.listItem.fontSize
    }
}
