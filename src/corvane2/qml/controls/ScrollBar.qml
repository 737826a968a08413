import QtQuick 2.15

Item {
    id: root

    property bool active: false
    property real position: 0
    property real pageSize: 0
    property int orientation: Qt.Vertical

    width: design.controls.scrollBar.size
    opacity: active ? 1 : 0

    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    Rectangle {
        objectName: "scroller"
        anchors.horizontalCenter: parent.horizontalCenter
        width: design.controls.scrollBar.scrollerSize
        y: root.position * root.height
        height: root.pageSize * root.height
        radius: design.controls.scrollBar.cornerRadius
        color: design.controls.scrollBar.color
    }
}
