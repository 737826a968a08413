import QtQuick 2.15

// A grey text button over the 3D view; only its face is translucent, its text stays readable.
Item {
    id: button

    property alias text: label.text
    property alias textColor: label.color
    property alias font: label.font
    property alias radius: face.radius
    signal clicked()

    height: 40
    width: Math.max(label.implicitWidth + 20, 100)

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 5
        color: "grey"
        opacity: 0.6
    }

    Text {
        id: label
        anchors.centerIn: parent
        color: "white"
        font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
        font.pixelSize: 20
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
