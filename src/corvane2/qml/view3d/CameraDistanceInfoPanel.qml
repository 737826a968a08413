import QtQuick 2.15
import utils 1.0

// The red banner shown while the camera is too far from the inspection site.
Rectangle {
    id: panel

    property var camera

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.CameraDistanceInfoPanel" }

    visible: false
    height: text.implicitHeight + 16
    color: "red"
    opacity: 0.55

    Connections {
        target: panel.camera ? panel.camera : null
        function onTooFarFromOriginChanged() { panel.visible = panel.camera.tooFarFromOrigin }
    }
    Text {
        id: text
        anchors.fill: parent
        anchors.margins: 8
        color: "white"
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 18
        text: tr.txt("CameraTooFarMessage",
                     "3d view or map is too far from inspection area. \nPlease click compass to go back to inspection site.")
    }
    MouseArea {
        anchors.fill: parent
        onClicked: panel.visible = false
    }
}
