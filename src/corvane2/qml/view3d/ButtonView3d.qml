import QtQuick 2.15

// A 64 x 64 image button of the 3D view on the translucent button background. A mode button
// shows "modeSet" while the window's mode is its mode; another flashes "clicked".
Item {
    id: button

    property var icon
    property var mode
    property var action
    readonly property bool modeSet: mode !== undefined && typeof window3d !== "undefined"
                                    && window3d !== null && window3d.mode3dType === mode
    property string state3d: modeSet ? "modeSet" : (flash.running ? "clicked" : "normal")
    property bool forceModeSet: false

    signal clicked()

    width: 64
    height: 64

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: design.misc.floatingObject.backgroundColor
        opacity: design.misc.floatingObject.opacity
    }
    Image {
        anchors.fill: parent
        anchors.margins: 4
        fillMode: Image.PreserveAspectFit
        source: !button.icon ? "" : (button.state3d === "normal" && !button.forceModeSet
                                     ? button.icon.enabled : button.icon.active)
    }
    Timer { id: flash; interval: 150 }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (button.mode === undefined)
                flash.restart()
            if (typeof button.action === "function")
                button.action()
            button.clicked()
        }
    }
}
