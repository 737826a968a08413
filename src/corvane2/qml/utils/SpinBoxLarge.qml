import QtQuick 2.15

// Large spin wheel for gloved use: up arrow, value, down arrow.
Item {
    id: root

    property int value: 0
    property int displayValue: value
    property int minValue: 0
    property int maxValue: 99
    property bool wrapValue: false
    property int incButtonHeight: height / 3
    property int textHeight: height / 3

    function inc() {
        if (value >= maxValue)
            value = wrapValue ? minValue : maxValue
        else
            value = value + 1
    }
    function dec() {
        if (value <= minValue)
            value = wrapValue ? maxValue : minValue
        else
            value = value - 1
    }

    Column {
        anchors.fill: parent
        Image {
            objectName: "upButton"
            width: root.width
            height: root.incButtonHeight
            source: design.icons.spinboxUp.disabled
            Rectangle { anchors.fill: parent; color: "grey"; opacity: 0.15 }
            MouseArea { anchors.fill: parent; onClicked: root.inc() }
        }
        Text {
            objectName: "valueText"
            width: root.width
            height: root.textHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: font_SemiBold.name
            font.pixelSize: 28
            text: root.displayValue
        }
        Image {
            objectName: "downButton"
            width: root.width
            height: root.incButtonHeight
            source: design.icons.spinboxDown.disabled
            Rectangle { anchors.fill: parent; color: "grey"; opacity: 0.15 }
            MouseArea { anchors.fill: parent; onClicked: root.dec() }
        }
    }
}
