import QtQuick 2.15

// The navigation bar's button to the folder above, at the bar's height.
Item {
    id: button

    signal clicked()

    Image {
        anchors { fill: parent; margins: 6 }
        fillMode: Image.PreserveAspectFit
        source: !button.enabled ? design.icons.back.disabled
                                : area.pressed ? design.icons.back.active : design.icons.back.enabled
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
