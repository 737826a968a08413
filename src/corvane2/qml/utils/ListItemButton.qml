import QtQuick 2.15

// Small image button at the right of a form row.
Image {
    id: root

    property url icon
    property var onClickedAction: function() {}
    property bool visibilityCondition: true
    property bool mouseEnabled: true

    width: 60
    height: 60
    fillMode: Image.PreserveAspectFit
    source: icon

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (root.mouseEnabled && typeof root.onClickedAction === "function")
                root.onClickedAction()
        }
    }
}
