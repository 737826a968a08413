import QtQuick 2.15

// Small image button at the right of a form row. The button images are drawn for the dark
// buttons of the command columns: the image sits on a dark face, readable on the light rows.
Item {
    id: root

    property url icon
    property var onClickedAction: function() {}
    property bool visibilityCondition: true
    property bool mouseEnabled: true

    width: 60
    height: 60

    Rectangle {
        objectName: "listItemButtonFace"
        anchors.fill: parent
        anchors.margins: 5
        radius: 6
        color: area.pressed && root.mouseEnabled ? "#C1E737" : "#3E3E3D"
        visible: String(root.icon) !== ""

        Image {
            anchors.centerIn: parent
            width: 40
            height: 40
            fillMode: Image.PreserveAspectFit
            source: root.icon
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: {
            if (root.mouseEnabled && typeof root.onClickedAction === "function")
                root.onClickedAction()
        }
    }
}
