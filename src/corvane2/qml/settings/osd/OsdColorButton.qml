import QtQuick 2.15
import "OsdSettingsLogic.js" as Logic

// A colour cell: shows the colour, a mark for a fully transparent one and a question mark for
// the "no common colour" value; a tap opens the colour picker on it.
Rectangle {
    id: button

    property string label: ""
    property string title: ""
    property color value
    property var invalidColor: undefined
    property var picker: null

    signal colorChosen(color color)

    readonly property bool undetermined: invalidColor !== undefined
                                         && Qt.colorEqual(value, invalidColor)
    readonly property bool transparentValue: !undetermined && Logic.isTransparent(value)

    function open() {
        if (!picker)
            return
        picker.title = title
        picker.open(undetermined ? undefined : value, function(chosen) {
            button.colorChosen(chosen)
        })
    }

    width: label.length > 0 ? 150 : 32
    height: label.length > 0 ? 80 : 32
    radius: 4
    color: label.length > 0 ? "#505050" : "transparent"

    Rectangle {
        id: swatch
        width: 28
        height: 28
        anchors.verticalCenter: parent.verticalCenter
        x: button.label.length > 0 ? 8 : 2
        color: button.undetermined || button.transparentValue ? "#a0a0a0" : button.value
        border.color: "black"
        Text {
            anchors.centerIn: parent
            visible: button.undetermined || button.transparentValue
            text: button.undetermined ? "?" : "\u2298"
            font.pixelSize: 20
        }
    }

    Text {
        anchors { left: swatch.right; leftMargin: 8; right: parent.right
                  verticalCenter: parent.verticalCenter }
        visible: button.label.length > 0
        color: button.enabled ? "white" : "#808080"
        font.pixelSize: 13
        wrapMode: Text.WordWrap
        text: button.label
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.open()
    }
}
