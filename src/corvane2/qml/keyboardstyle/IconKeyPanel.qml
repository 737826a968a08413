import QtQuick 2.15
import QtQuick.VirtualKeyboard.Styles 2.1

// A function key that shows one icon at its natural size times the icon scale.
KeyPanel {
    id: panel

    property var keyStyle
    property url iconSource
    property real iconWidth: 0
    property real iconHeight: 0
    property real pressedContentOpacity: 0.6

    Rectangle {
        id: background
        radius: 5
        color: panel.keyStyle.keyBackground
        anchors.fill: panel
        anchors.margins: panel.keyStyle.keyBackgroundMargin
        Image {
            id: icon
            anchors.centerIn: parent
            smooth: false
            sourceSize.width: panel.iconWidth * panel.keyStyle.keyIconScale
            sourceSize.height: panel.iconHeight * panel.keyStyle.keyIconScale
            source: panel.iconSource
        }
    }
    states: [
        State {
            name: "pressed"
            when: control.pressed
            PropertyChanges { target: background; opacity: 0.80 }
            PropertyChanges { target: icon; opacity: panel.pressedContentOpacity }
        },
        State {
            name: "disabled"
            when: !control.enabled
            PropertyChanges { target: background; opacity: 0.8 }
            PropertyChanges { target: icon; opacity: 0.2 }
        }
    ]
}
