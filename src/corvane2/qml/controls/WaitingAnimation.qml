import QtQuick 2.15

// Turning wheel that also blocks the controls under it.
Rectangle {
    id: root

    property alias timer: turnTimer

    color: design.controls.waitingAnimation.backgroundColor
    opacity: 0.5
    z: 2

    Image {
        id: wheel
        objectName: "wheel"
        anchors.centerIn: parent
        source: design.controls.waitingAnimation.image
    }
    Timer {
        id: turnTimer
        interval: 80
        repeat: true
        running: root.visible
        onTriggered: {
            var angle = wheel.rotation + 12
            wheel.rotation = angle >= 348 ? 0 : angle
        }
    }
    MouseArea {
        anchors.fill: parent
    }
}
