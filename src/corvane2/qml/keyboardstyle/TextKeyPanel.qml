import QtQuick 2.15
import QtQuick.VirtualKeyboard.Styles 2.1

// Symbol and mode keys: the key text, small and upper case; the mode key marks its mode.
KeyPanel {
    id: panel

    property var keyStyle
    property bool modeIndicator: false

    Rectangle {
        id: background
        radius: 5
        color: panel.keyStyle.keyBackground
        anchors.fill: panel
        anchors.margins: panel.keyStyle.keyBackgroundMargin
        Text {
            id: label
            text: control.displayText
            color: panel.keyStyle.keyText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            anchors.fill: parent
            anchors.margins: panel.keyStyle.keyContentMargin
            font.family: panel.keyStyle.fontFamily
            font.pixelSize: panel.keyStyle.smallFontSize
            font.capitalization: Font.AllUppercase
        }
        Rectangle {
            visible: panel.modeIndicator && control.mode === true
            color: panel.keyStyle.highlight
            radius: 3
            height: parent.height * 0.1
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: parent.width * 0.4
            anchors.rightMargin: parent.width * 0.4
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height * 0.12
        }
    }
    states: [
        State {
            name: "pressed"
            when: control.pressed
            PropertyChanges { target: background; opacity: 0.80 }
            PropertyChanges { target: label; opacity: 0.6 }
        },
        State {
            name: "disabled"
            when: !control.enabled
            PropertyChanges { target: background; opacity: 0.8 }
            PropertyChanges { target: label; opacity: 0.2 }
        }
    ]
}
